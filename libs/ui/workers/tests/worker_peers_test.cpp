// The worker end to end: the stand-in plug-in and the stand-in server run as
// programs of their own; the worker opens the selected photo, runs a turn
// whose scripted answer lifts the exposure, undoes it and keeps a rating.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "parvel_ui/account/client.hpp"
#include "parvel_ui/worker.hpp"
#include "tandel_core/agent/feedback.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_testing/server_peer_process.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
namespace w = parvel_ui::worker;
using namespace std::chrono_literals;
using Update = w::Update;

// Drives a spawned worker against two separate processes and checks each step from outside:
// through the updates it sends, the exposure read back over the bridge, and the files it leaves.
// The helpers build the server's answers as server-sent events, a type line and a data line closed
// by a blank line. The test writes these streams before it starts the server, then sends one
// command at a time and waits for its update before the next, since each step builds on the state
// the last one left.
std::string peers_event(std::string_view type, std::string_view data) {
  return fmt::format("event: {}\ndata: {}\n\n", type, data);
}

// The doubled braces are fmt's escape for literal ones; only the single {} is filled, with the
// message id.
std::string peers_start(std::string_view id) {
  return peers_event("message_start",
                     fmt::format(R"({{"type":"message_start","message":{{"id":"{}","type":"message","role":"assistant","model":"m-1","content":[],"stop_reason":null,"stop_sequence":null,"usage":{{"input_tokens":1200,"output_tokens":1}}}}}})",
                                 id));
}

// json_text goes in unescaped and must already be a JSON string with its own quotes, which is why
// callers pass R"("Done.")". The index is the block's position within the message.
std::string peers_text(int index, std::string_view json_text) {
  return peers_event("content_block_start",
                     fmt::format(R"({{"type":"content_block_start","index":{},"content_block":{{"type":"text","text":""}}}})", index)) +
         peers_event("content_block_delta",
                     fmt::format(R"({{"type":"content_block_delta","index":{},"delta":{{"type":"text_delta","text":{}}}}})",
                                 index, json_text)) +
         peers_event("content_block_stop", fmt::format(R"({{"type":"content_block_stop","index":{}}})", index));
}

// The stop reason steers the turn: "tool_use" makes the worker run the tool and ask the server
// again, "end_turn" finishes it.
std::string peers_end(std::string_view stop) {
  return peers_event("message_delta",
                     fmt::format(R"({{"type":"message_delta","delta":{{"stop_reason":"{}","stop_sequence":null}},"usage":{{"output_tokens":30}}}})",
                                 stop)) +
         peers_event("message_stop", R"({"type":"message_stop"})");
}

// Block 0 is the text and block 1 the tool call. The tool's input travels as JSON inside a JSON
// string, hence the escaped quotes; decoded, it sets Exposure to 0.5.
std::string peers_edit_stream() {
  return peers_start("msg_1") + peers_text(0, R"("I'll lift the exposure a little.")") +
         peers_event("content_block_start",
                     R"({"type":"content_block_start","index":1,"content_block":{"type":"tool_use","id":"toolu_edit_1","name":"apply_develop_settings","input":{}}})") +
         peers_event("content_block_delta",
                     R"({"type":"content_block_delta","index":1,"delta":{"type":"input_json_delta","partial_json":"{\"adjustments\":[{\"name\":\"Exposure\",\"value\":0.5}]}"}})") +
         peers_event("content_block_stop", R"({"type":"content_block_stop","index":1})") + peers_end("tool_use");
}

// Answers the second request of the same turn, the one that carries the tool's result.
std::string peers_final_stream() { return peers_start("msg_2") + peers_text(0, R"("Done.")") + peers_end("end_turn"); }

// The next update of the wanted kind within the time, skipping others.
template <class K>
std::optional<K> peers_wait(w::Worker& worker, std::chrono::seconds within) {
  // One deadline covers the whole wait, so skipped updates do not extend it. They are consumed,
  // though: a later wait cannot find an update that this one passed over.
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (auto u = worker.recv_until(deadline))
    if (auto* k = u->as<K>()) return std::move(*k);
  return std::nullopt;
}

TEST(WorkerPeers, OpenTurnUndoAndRating) {
  tandel_testing::TempDir home, data, support, streams;
  const fs::path port_file = home.path() / "bridge.json";
  tandel_testing::ServerPeerProcess plugin(
      TANDEL_PLUGIN_PEER, {"--home", home.path().string(), "--port-file", port_file.string(), "--photos", "1"});
  ASSERT_TRUE(fs::exists(port_file));
  // One user message takes two streams, because the tool call in the first leads to a second
  // request.
  tandel_testing::write_file(streams.path() / "1.sse", peers_edit_stream());
  tandel_testing::write_file(streams.path() / "2.sse", peers_final_stream());
  tandel_testing::ServerPeerProcess server(TANDEL_SERVER_PEER, {"--streams", streams.path().string()});
  ASSERT_TRUE(server.url().starts_with("http://127.0.0.1:")) << server.url();

  auto live = tandel_core::bridge::LiveBridge::create(port_file);
  ASSERT_TRUE(live.has_value());
  tandel_core::bridge::Shared bridge(std::move(*live));
  auto client = tandel_api_client::Client::create(server.url(), "tndl_token");
  ASSERT_TRUE(client.has_value());
  auto shared_client = std::make_shared<parvel_ui::account::SharedClient>(std::move(*client));

  w::WorkerConfig config;
  config.data_dir = data.path();
  config.queue_dir = support.path();
  config.agent.client = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");
  config.agent.glossary = std::make_shared<tandel_core::glossary::Glossary>();
  auto worker = w::Worker::spawn(std::move(config), bridge, shared_client, nullptr);
  worker.set_paused(true);  // the selection poll is not what this test watches

  // Reads the value from the plug-in and not from the worker's own account of it. A missing photo
  // or setting gives nullopt, which the comparisons tell apart from a real 0.0. The tool's
  // "Exposure" is stored under the key "Exposure2012".
  auto exposure = [&]() -> std::optional<double> {
    auto photo = bridge.with([](tandel_core::bridge::LiveBridge& b) { return b.current_photo(); });
    if (!photo) return std::nullopt;
    auto settings = bridge.with([&](tandel_core::bridge::LiveBridge& b) { return b.develop_get(photo->photo_ref()); });
    if (!settings || !settings->contains("Exposure2012")) return std::nullopt;
    return (*settings)["Exposure2012"].get<double>();
  };
  // The starting value that the undo has to bring back.
  ASSERT_EQ(exposure(), 0.0);

  worker.send(w::Command{w::Command::Open{std::nullopt, false}});
  auto opened = peers_wait<Update::Opened>(worker, 30s);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->steps, 0u);
  ASSERT_TRUE(opened->folder.has_value());

  worker.send(w::Command{w::Command::Send{"Brighten it a bit", std::nullopt}});
  auto done = peers_wait<Update::TurnDone>(worker, 60s);
  ASSERT_TRUE(done.has_value());
  EXPECT_TRUE(std::holds_alternative<w::TurnEnd::Answered>(done->end.kind));
  // The one tool call counts as one step to undo; the text and the closing answer add none.
  EXPECT_EQ(done->steps, 1u);
  EXPECT_EQ(exposure(), 0.5);
  // Arrives after TurnDone, so waiting in this order loses neither. Its chat value is needed for
  // the rating below.
  auto rateable = peers_wait<Update::Rateable>(worker, 10s);
  ASSERT_TRUE(rateable.has_value());
  ASSERT_TRUE(rateable->rateable.has_value());
  EXPECT_EQ(rateable->rateable->turn, 1u);

  worker.send(w::Command{w::Command::Undo{false, false}});
  auto undone = peers_wait<Update::Undone>(worker, 30s);
  ASSERT_TRUE(undone.has_value());
  // Both must return to the start: the step count from 1 to 0 and the exposure from 0.5 to 0.0.
  EXPECT_EQ(undone->steps, 0u);
  EXPECT_EQ(exposure(), 0.0);

  // Sent after the undo on purpose of order: the turn can still be rated although its edit has
  // been taken back.
  worker.send(w::Command{w::Command::Rate{rateable->rateable->chat, std::string("nice"), 1, false}});
  auto rated = peers_wait<Update::Rated>(worker, 10s);
  ASSERT_TRUE(rated.has_value());
  EXPECT_EQ(rated->turn, 1u);
  // Loaded afresh from the chat's folder, so this checks what was written to disk and not only the
  // update.
  auto kept = tandel_core::agent::feedback::Ratings::load(*opened->folder).get(1);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->text, "nice");
  EXPECT_TRUE(fs::exists(fs::path(*opened->folder) / "feedback.json"));
  std::error_code ec;
  EXPECT_FALSE(fs::is_empty(support.path() / "feedback", ec));
  // Ends the worker's thread while both processes and the temporary folders still exist.
  worker.join();
}

}  // namespace
