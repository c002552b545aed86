#pragma once
// The real data server as a child process on 127.0.0.1: a database made from
// the bundled sample, "serve --port 0", and the port read from its first line.
// Every wait is bounded; the process is ended in the destructor.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mg::test {

class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Runs one admin command to its end (at most 30 s); its exit code, or -1.
  static int admin(const std::vector<std::string>& args, std::string* output = nullptr);

  // Starts "serve" on the database; false (with the reason) when it did not
  // say where it listens within 10 s.
  bool start(const std::filesystem::path& db, std::string& error);
  int port() const { return port_; }
  void stop();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int port_ = 0;
};

}  // namespace mg::test
