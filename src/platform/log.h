#pragma once
// The game's log: info, warning and error lines to stderr and, once a data
// folder is known, to "ringfire.log" in it.
#include <string>
#include <string_view>
#include <vector>

namespace rf::log {

enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);

// Also append every line to this file (opened in append mode). Empty path stops file output.
bool SetFile(const std::string& path);
// Lines below this level are dropped from stderr (the file gets everything).
void SetStderrLevel(Level level);
// Stops (false) or restarts every stderr line; a tool that prints its own
// one-line verdict keeps the log in its file.
void SetStderrEnabled(bool on);
// Keeps the last lines written (up to 1000) in memory so tests can look at
// them. Captured lines read like "[warning] message", without the timestamp
// that the file lines start with.
void SetCapture(bool on);
std::vector<std::string> Captured();
void ClearCaptured();

}  // namespace rf::log
