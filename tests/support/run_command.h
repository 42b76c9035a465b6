#pragma once
// Runs a shell command the way a test runs the game's executable: what it
// printed (standard output and, when the command says 2>&1, errors too) and
// its exit code.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace rf::testing_support {

struct CommandResult {
  int code = -1;
  std::string out;
};

inline CommandResult RunCommand(const std::string& cmd) {
  CommandResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  r.code = WEXITSTATUS(pclose(p));
  return r;
}

// Where the last line of `out` that starts with "{" (the game's --summary
// line) begins; npos when there is none.
inline size_t LastJsonLineStart(const std::string& out) {
  size_t start = out.rfind("\n{");
  return start == std::string::npos ? out.find('{') : start + 1;
}

}  // namespace rf::testing_support
