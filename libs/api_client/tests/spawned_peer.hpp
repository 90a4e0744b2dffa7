// The server-peer program spawned for a test; its first line names its address.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tandel_testing/server_peer_process.hpp"

namespace tandel_api_client::testing {

class SpawnedPeer : public tandel_testing::ServerPeerProcess {
 public:
  explicit SpawnedPeer(std::vector<std::string> args = {}) : ServerPeerProcess(TANDEL_SERVER_PEER, std::move(args)) {}
};

}  // namespace tandel_api_client::testing
