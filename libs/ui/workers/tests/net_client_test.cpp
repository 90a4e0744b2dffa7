// The shared client and the live model: a model call takes the client as it is
// when the call starts, a swap never cuts a call in flight, and the record of
// the newest versions outlives every swap.
#include <fmt/format.h>

#include "account_support.hpp"
#include "parvel_ui/account/live_model.hpp"

namespace account_test {
namespace {

namespace peer_ns = tandel_testing::server_peer;
namespace model = tandel_core::agent::model;
using parvel_ui::account::LiveModel;
using parvel_ui::account::SharedClient;

// The blank line at the end closes a server-sent event; without it the reader would go on waiting
// for more fields. The data must be a single line, since only its first line gets the prefix.
std::string net_event(std::string_view type, std::string_view data) {
  return fmt::format("event: {}\ndata: {}\n\n", type, data);
}

// A complete reply in the order a streaming client expects: the message opens, one text block
// opens, fills and closes, then the stop reason and the closing event follow.
std::string net_stream() {
  return net_event("message_start",
                   R"({"type":"message_start","message":{"id":"msg_1","type":"message","role":"assistant","model":"m-1","content":[],"stop_reason":null,"stop_sequence":null,"usage":{"input_tokens":10,"output_tokens":1}}})") +
         net_event("content_block_start", R"({"type":"content_block_start","index":0,"content_block":{"type":"text","text":""}})") +
         net_event("content_block_delta", R"({"type":"content_block_delta","index":0,"delta":{"type":"text_delta","text":"Done."}})") +
         net_event("content_block_stop", R"({"type":"content_block_stop","index":0})") +
         net_event("message_delta", R"({"type":"message_delta","delta":{"stop_reason":"end_turn","stop_sequence":null},"usage":{"output_tokens":7}})") +
         net_event("message_stop", R"({"type":"message_stop"})");
}

tandel_protocol::AgentMessagesRequest net_request() {
  tandel_protocol::AgentMessagesRequest r;
  r.client = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");
  r.session_id = "s1";
  // Each request gets a new call id, while the session id is the same for all of them.
  r.call_id = tandel_protocol::new_call_id();
  return r;
}

// An empty token makes a signed-out client, whose calls carry no authorization header. Failure
// throws because gtest's fatal assertions work only in functions that return void.
tandel_api_client::Client net_client(const peer_ns::ServerPeer& peer, std::optional<std::string> token) {
  auto c = tandel_api_client::Client::create(peer.url(), std::move(token));
  if (!c) throw std::runtime_error(c.error().display());
  return std::move(*c);
}

// Keeps the order of arrival and skips other paths. A request without the header still adds an
// empty entry, so a signed-out call can be told from one that was never made.
std::vector<std::optional<std::string>> net_bearers(const peer_ns::ServerPeer& peer) {
  std::vector<std::optional<std::string>> out;
  for (const auto& r : peer.requests())
    if (r.path == "/v1/agent/messages") out.push_back(r.header("authorization"));
  return out;
}

TEST(LiveModel, EachCallTakesTheClientAsItIsThenAndASwapNeverCutsOne) {
  peer_ns::ServerPeer peer;
  peer_ns::Answer paced = peer_ns::Answer::json(200, net_stream());
  paced.content_type = "text/event-stream";
  // Small pieces with a pause between them stretch the reply, so the first call is still reading
  // when the sink swaps the client.
  paced.piece = 64;
  paced.pace = std::chrono::milliseconds(10);
  peer.script("/v1/agent/messages", paced);
  peer.set_streams({net_stream()});

  SharedClient shared(net_client(peer, device_token_of('a')));
  LiveModel live(shared);
  bool swapped = false;
  // Runs inside the first send, so the swap happens in the middle of that call. The flag limits it
  // to the first event; later events leave the client alone.
  const auto sink = [&](const model::ModelEvent&) {
    if (swapped) return;
    swapped = true;  // a sign-in lands while the first call streams
    shared.set(net_client(peer, device_token_of('b')));
  };
  // The call must go on with the client it started with, although the shared one has changed
  // before it returns.
  const auto first = live.send(net_request(), sink, model::Cancel());
  ASSERT_TRUE(first) << "the call in flight finished with its own client";
  EXPECT_TRUE(swapped);
  ASSERT_TRUE(live.send(net_request(), [](const model::ModelEvent&) {}, model::Cancel()));
  shared.set(net_client(peer, std::nullopt));  // signed out
  (void)live.send(net_request(), [](const model::ModelEvent&) {}, model::Cancel());
  // The tokens show which client each call used: the first keeps 'a' despite the swap during it,
  // the second picks up 'b', and the third, after the sign-out, sends none.
  EXPECT_EQ(net_bearers(peer), (std::vector<std::optional<std::string>>{"Bearer " + device_token_of('a'),
                                                                       "Bearer " + device_token_of('b'), std::nullopt}));
}

TEST(LiveModel, TheHelpIsNeverAsked) {
  peer_ns::ServerPeer peer;
  SharedClient shared(net_client(peer, device_token_of('a')));
  LiveModel live(shared);
  // Tried with and without a language, because neither form may lead to a request.
  for (auto lang : {std::optional<std::string_view>(), std::optional<std::string_view>("de")}) {
    const auto result = live.manual("graduated filter", lang);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "Lightroom's help cannot be searched from here");
  }
  // The refusal must be made locally; the same error text after a round trip to the server would
  // fail here.
  EXPECT_TRUE(peer.requests().empty());
}

TEST(SharedClient, TheRecordOfNewestVersionsTakenAtStartOutlivesEverySwap) {
  peer_ns::ServerPeer peer;
  SharedClient shared(net_client(peer, std::nullopt));
  // Taken before any swap, from a signed-out client, and kept to the end, as a long-lived reader
  // would hold it.
  const auto record = shared.latest_record();
  ASSERT_TRUE(record);
  shared.set(net_client(peer, device_token_of('a')));
  shared.set(net_client(peer, device_token_of('b')));
  EXPECT_EQ(shared.latest_record(), record);
  peer.add_account(device_token_of('b'), me_json("me@example.com", 1));
  // The version arrives in a response header beside the normal account answer, so an ordinary call
  // is enough to fill the record.
  peer.script("/v1/me", peer_ns::Answer::json(200, me_json("me@example.com", 1)).with("x-ziv-tandel-latest", "mac=1.12.0"));
  // This call goes through the third client, yet its result must appear in the record obtained
  // from the first one.
  ASSERT_TRUE(shared.get()->me(tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3")));
  const auto seen = record->get();
  // The record can be empty, and so can its mac entry, so both are checked before the version is
  // read.
  ASSERT_TRUE(seen && seen->mac);
  EXPECT_EQ(seen->mac->to_string(), "1.12.0");
  // A copy taken before a swap shares the record too.
  const auto before = shared.get();
  shared.set(net_client(peer, std::nullopt));
  // The older client stays usable after being replaced, and what it learns still reaches the same
  // record.
  EXPECT_EQ(before->latest(), record);
}

}  // namespace
}  // namespace account_test
