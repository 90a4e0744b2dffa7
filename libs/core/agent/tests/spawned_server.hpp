// The server-peer program run as a child process for end-to-end chats, the
// lines of a streamed answer, and bridge timings short enough for tests.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "tandel_core/bridge/live.hpp"
#include "tandel_testing/server_peer_process.hpp"

namespace agent_e2e {

using namespace std::chrono_literals;

// The server-peer program, its address read from its first line.
class SpawnedServer : public tandel_testing::ServerPeerProcess {
 public:
  explicit SpawnedServer(std::vector<std::string> args) : ServerPeerProcess(TANDEL_SERVER_PEER, std::move(args)) {}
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
