#pragma once
// What the record server's tests and its load benchmark start for themselves:
// a temporary folder, a self-signed certificate, a PostgreSQL cluster of their
// own on a free port (run by an unprivileged user when they run as root), and
// the server's own process.
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace records_test {

namespace fs = std::filesystem;

inline int Shell(const std::string& cmd) {
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A port that was free a moment ago (the kernel's pick for port 0).
inline int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// A fresh folder of its own under /tmp (short, and open to the cluster's user).
inline fs::path MakeTempDir(const std::string& tag) {
  std::string pattern = "/tmp/rf-records-" + tag + "-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const char* made = ::mkdtemp(buf.data());
  return made ? fs::path(made) : fs::path();
}

// A self-signed pair for 127.0.0.1 and localhost in `dir`: cert.pem, key.pem.
inline bool MakeCertificate(const fs::path& dir) {
  return Shell(
             "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=localhost"
             " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
             (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() + "' >/dev/null 2>&1") == 0;
}

// The newest installed PostgreSQL's programs.
inline fs::path PostgresBin() {
  fs::path best;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    fs::path bin = e.path() / "bin";
    if (fs::exists(bin / "initdb") &&
        (best.empty() || e.path().filename().string() > best.parent_path().filename().string()))
      best = bin;
  }
  return best;
}

// A PostgreSQL cluster in a temporary folder, stopped and removed with this object.
class PgCluster {
 public:
  // `durable` keeps fsync on (benchmarks); tests run without it.
  explicit PgCluster(bool durable = false) {
    bin_ = PostgresBin();
    if (bin_.empty()) {
      error_ = "PostgreSQL is not installed (/usr/lib/postgresql/*/bin/initdb)";
      return;
    }
    dir_ = MakeTempDir("pg");
    port_ = FreePort();
    // The server refuses to run as root: as root, hand the folder to an unprivileged user.
    if (::geteuid() == 0) {
      const char* user = ::getpwnam("postgres") ? "postgres" : "nobody";
      prefix_ = std::string("runuser -u ") + user + " -- ";
      Shell("chown " + std::string(user) + " '" + dir_.string() + "'");
    }
    std::string data = (dir_ / "data").string();
    if (Run("initdb -D '" + data + "' -U records --auth=trust -E UTF8 --no-sync >'" + (dir_ / "initdb.log").string() +
            "' 2>&1") != 0) {
      error_ = "initdb failed: " + ReadFile(dir_ / "initdb.log");
      return;
    }
    if (Run("pg_ctl -D '" + data + "' -l '" + (dir_ / "server.log").string() + "' -w -t 60 -o \"-p " +
            std::to_string(port_) + " -k '" + dir_.string() + "' -c listen_addresses=127.0.0.1 -c max_connections=300" +
            (durable ? "" : " -c fsync=off") + "\" start >/dev/null 2>&1") != 0) {
      error_ = "pg_ctl start failed: " + ReadFile(dir_ / "server.log");
      return;
    }
    started_ = true;
  }
  ~PgCluster() {
    if (started_) Run("pg_ctl -D '" + (dir_ / "data").string() + "' -m fast -w stop >/dev/null 2>&1");
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  PgCluster(const PgCluster&) = delete;
  PgCluster& operator=(const PgCluster&) = delete;

  bool ok() const { return started_; }
  const std::string& error() const { return error_; }
  std::string Url() const { return "postgresql://records@127.0.0.1:" + std::to_string(port_) + "/postgres"; }

 private:
  int Run(const std::string& cmd) { return Shell(prefix_ + "'" + (bin_ / "").string() + "'" + cmd); }

  fs::path bin_;
  fs::path dir_;
  std::string prefix_;
  std::string error_;
  int port_ = 0;
  bool started_ = false;
};

// The server's own process, stopped (SIGTERM) with this object. Its standard
// error goes to `logFile`; Port() is read from its "listening on" line.
class ServerProcess {
 public:
  ServerProcess(const std::string& binary, const std::vector<std::string>& args, const fs::path& logFile) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      ::dup2(log, 2);
      ::close(out[0]);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(binary.c_str()));
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    char c = 0;
    // The first line says where it listens; end of file means it gave up.
    while (::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    ::close(out[0]);
    size_t colon = line.rfind(':');
    if (line.rfind("listening on https://", 0) == 0 && colon != std::string::npos)
      port_ = std::atoi(line.c_str() + colon + 1);
  }
  ~ServerProcess() { Stop(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int Port() const { return port_; }
  // Stops it and returns its exit code.
  int Stop() {
    if (pid_ <= 0) return exitCode_;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exitCode_;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  int exitCode_ = -1;
};

}  // namespace records_test
