// The server-peer program run as a child process for end-to-end chats, the
// lines of a streamed answer, and bridge timings short enough for tests.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "tandel_core/bridge/live.hpp"

extern char** environ;

namespace agent_e2e {

using namespace std::chrono_literals;

// The server-peer program, its address read from its first line.
class SpawnedServer {
 public:
  explicit SpawnedServer(std::vector<std::string> args) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    args.insert(args.begin(), TANDEL_SERVER_PEER);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, TANDEL_SERVER_PEER, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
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
  ~SpawnedServer() { stop(); }
  SpawnedServer(const SpawnedServer&) = delete;
  SpawnedServer& operator=(const SpawnedServer&) = delete;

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

inline std::string event(std::string_view type, std::string_view data) {
  return fmt::format("event: {}\ndata: {}\n\n", type, data);
}

inline tandel_core::bridge::Timings short_timings() {
  tandel_core::bridge::Timings t;
  t.handshake = 1500ms;
  t.connect = 1s;
  t.hello = 1s;
  t.read = 2s;
  t.apply = 2s;
  t.apply_ai = 2s;
  t.update_ai = 2s;
  t.preview = 4s;
  t.export_ = 4s;
  t.ai_status = 1s;
  t.develop_preview = 4s;
  return t;
}

}  // namespace agent_e2e
