#include "tests/e2e/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace mg::test {

namespace {

using Clock = std::chrono::steady_clock;

// Spawns the server binary with args, its stdout on a pipe; -1 on failure.
pid_t spawnServer(const std::vector<std::string>& args, int& readEnd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::vector<std::string> all{MG_SERVER_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, MG_SERVER_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return -1;
  }
  readEnd = fds[0];
  return pid;
}

// Reads what is there within the deadline; false once the pipe is closed.
bool readSome(int fd, std::string& into, Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) return false;
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
  char buffer[512];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n <= 0) return false;
  into.append(buffer, static_cast<std::size_t>(n));
  return true;
}

int waitExit(pid_t pid, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

}  // namespace

ServerProcess::~ServerProcess() { stop(); }

int ServerProcess::admin(const std::vector<std::string>& args, std::string* output) {
  int fd = -1;
  const pid_t pid = spawnServer(args, fd);
  if (pid < 0) return -1;
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  std::string text;
  while (readSome(fd, text, deadline)) {
  }
  close(fd);
  if (output) *output = text;
  return waitExit(pid, deadline);
}

bool ServerProcess::start(const std::filesystem::path& db, std::string& error) {
  pid_ = spawnServer({"serve", "--db", db.string(), "--bind", "127.0.0.1", "--port", "0"}, out_);
  if (pid_ < 0) {
    error = "cannot start " MG_SERVER_BINARY;
    return false;
  }
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  std::string text;
  const std::string prefix = "listening on 127.0.0.1:";
  while (text.find('\n') == std::string::npos && readSome(out_, text, deadline)) {
  }
  const auto at = text.find(prefix);
  if (at == std::string::npos) {
    error = "the server did not say where it listens: " + text;
    return false;
  }
  port_ = std::atoi(text.c_str() + at + prefix.size());
  return port_ > 0;
}

void ServerProcess::stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitExit(pid_, Clock::now() + std::chrono::seconds(5));
    pid_ = -1;
  }
  if (out_ >= 0) {
    close(out_);
    out_ = -1;
  }
}

}  // namespace mg::test
