// The server-peer program run as a child process for a test; its first line
// names its address. Stopped (SIGTERM, then waited for) when the object goes.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace tandel_testing {

class ServerPeerProcess {
 public:
  ServerPeerProcess(std::string program, std::vector<std::string> args) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    FILE* f = ::fdopen(out[0], "r");
    char line[256] = {};
    if (f && std::fgets(line, sizeof line, f)) {
      const std::string first = line, prefix = "server-peer: listening on ";
      if (first.starts_with(prefix)) url_ = first.substr(prefix.size());
      while (!url_.empty() && url_.back() == '\n') url_.pop_back();
    }
    if (f) std::fclose(f);
  }
  ~ServerPeerProcess() { stop(); }
  ServerPeerProcess(const ServerPeerProcess&) = delete;
  ServerPeerProcess& operator=(const ServerPeerProcess&) = delete;

  // Stops the program and waits for it; true when it ended cleanly.
  bool stop() {
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  const std::string& url() const { return url_; }

 private:
  pid_t pid_ = -1;
  std::string url_;
};

}  // namespace tandel_testing
