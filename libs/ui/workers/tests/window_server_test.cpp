// The window's index server follows the account's client from call to call:
// a new server or a sign-out takes effect at the next call.
#include <gtest/gtest.h>

#include "parvel_ui/search/window_server.hpp"
#include "tandel_testing/index_service.hpp"
#include "tandel_testing/server_peer.hpp"

namespace parvel_ui::search {
namespace {

using namespace std::chrono_literals;
using tandel_search::indexer::server::ServerError;
using tandel_testing::server_peer::Answer;
using tandel_testing::server_peer::ServerPeer;

// Checks that a WindowServer asks the shared holder for its client at each call and does not keep
// an earlier one. The test swaps clients in the holder between calls to two local peers, then
// counts the status requests each has received. This helper turns retries off, so a call is sent
// once and the counts stay exact.
tandel_api_client::Client window_server_client(const std::string& url, std::optional<std::string> token) {
  tandel_api_client::ClientPolicy policy;
  policy.retries = 0;
  policy.timeout_retries = 0;
  policy.call_timeout = 5s;
  return tandel_api_client::Client::create(url, std::move(token), policy).value();
}

TEST(WindowServer, EveryCallUsesTheClientOfTheMoment) {
  ServerPeer first, second;
  tandel_testing::server_peer::add_index_service(first);
  tandel_testing::server_peer::add_index_service(second);
  const std::string token = "tndl_" + std::string(43, 'b');
  account::SharedClient holder(std::nullopt);
  // Starting with an empty holder is allowed: calls fail as unreachable, while the name and
  // version can already be read.
  WindowServer server("ziv-tandel-window", "1.11.3", holder, net::Net::make().value());

  EXPECT_EQ(server.status("cat-1").error(), ServerError::unavailable("unreachable")) << "no server yet";
  EXPECT_FALSE(server.api().has_value());
  EXPECT_EQ(server.client().name, "ziv-tandel-window");
  EXPECT_EQ(server.client().version, "1.11.3");

  holder.set(window_server_client(first.url(), token));
  ASSERT_TRUE(server.status("cat-1"));
  EXPECT_EQ(first.count("/v1/index/status"), 1u);

  holder.set(window_server_client(second.url(), token));
  ASSERT_TRUE(server.status("cat-1"));
  // Still 1 from the earlier call, so the second call went to the new server alone.
  EXPECT_EQ(first.count("/v1/index/status"), 1u);
  EXPECT_EQ(second.count("/v1/index/status"), 1u);

  // Signed out: the next call goes without the token, and the server's 401 says so.
  holder.set(window_server_client(second.url(), std::nullopt));
  // Scripted before the call, so that the next status request gets the refusal.
  second.script("/v1/index/status", Answer::error(401, "authentication_error", "no token"));
  EXPECT_EQ(server.status("cat-1").error(), ServerError::signed_out());
  // The refused request is the last one recorded. It still names the client and its version,
  // although it carries no token.
  auto last = second.requests().back();
  EXPECT_FALSE(last.header("authorization").has_value());
  EXPECT_EQ(last.header("x-ziv-tandel-client"), "ziv-tandel-window/1.11.3");
}

}  // namespace
}  // namespace parvel_ui::search
