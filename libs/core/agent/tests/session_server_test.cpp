// A chat end to end: the stand-in plug-in plays Lightroom in process, the
// server-peer program plays the product's server. A new chat writes the
// photographer's message, its conversation is rebuilt from the log and sent
// through the server's model service, and what the server received is read
// back from the file the program writes when it stops.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <fmt/format.h>

#include "tandel_api_client/client.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/agent/context.hpp"
#include "tandel_core/agent/model.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/bridge/live.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "spawned_server.hpp"

namespace {

using namespace std::chrono_literals;
using agent_e2e::event;
using agent_e2e::short_timings;
using agent_e2e::SpawnedServer;
namespace fs = std::filesystem;
namespace session = tandel_core::agent::session;
namespace model = tandel_core::agent::model;
namespace peer = tandel_testing::plugin_peer;
using Value = tandel_base::json::Value;

// An answer with a thought, two bits of text in one block, and a tool call.
std::string answer_stream() {
  // The stream has three blocks, at index 0, 1 and 2. The text comes in two deltas to show that
  // pieces are passed on as they arrive, and the tool's input starts empty and is filled by a
  // later delta.
  return event("message_start",
               R"({"type":"message_start","message":{"id":"msg_e2e","type":"message","role":"assistant","model":"m-1","content":[],"stop_reason":null,"stop_sequence":null,"usage":{"input_tokens":900,"output_tokens":1}}})") +
         event("content_block_start",
               R"({"type":"content_block_start","index":0,"content_block":{"type":"thinking","thinking":"","signature":""}})") +
         event("content_block_delta",
               R"({"type":"content_block_delta","index":0,"delta":{"type":"thinking_delta","thinking":"Dark shadows."}})") +
         event("content_block_stop", R"({"type":"content_block_stop","index":0})") +
         event("content_block_start", R"({"type":"content_block_start","index":1,"content_block":{"type":"text","text":""}})") +
         event("content_block_delta",
               R"({"type":"content_block_delta","index":1,"delta":{"type":"text_delta","text":"Lift the "}})") +
         event("content_block_delta",
               R"({"type":"content_block_delta","index":1,"delta":{"type":"text_delta","text":"shadows."}})") +
         event("content_block_stop", R"({"type":"content_block_stop","index":1})") +
         event("content_block_start",
               R"({"type":"content_block_start","index":2,"content_block":{"type":"tool_use","id":"toolu_1","name":"measure","input":{}}})") +
         event("content_block_delta",
               R"({"type":"content_block_delta","index":2,"delta":{"type":"input_json_delta","partial_json":"{}"}})") +
         event("content_block_stop", R"({"type":"content_block_stop","index":2})") +
         event("message_delta",
               R"({"type":"message_delta","delta":{"stop_reason":"tool_use","stop_sequence":null},"usage":{"output_tokens":40}})") +
         event("message_stop", R"({"type":"message_stop"})");
}

TEST(ChatEndToEnd, MessageThenOneModelCall) {
  // Declared first and so destroyed last: the plug-in, the server and the log all use these
  // folders until the test ends.
  tandel_testing::TempDir home, data, streams;
  const fs::path record = streams.path() / "requests.jsonl";
  // Written before the server starts, so the answer is in place when the first request comes.
  tandel_testing::write_file(streams.path() / "1.sse", answer_stream());

  peer::Options options;
  options.home = home.path();
  peer::Peer plugin(options);
  // The photo has to be there before pin_current below, which ties the editor to the photo
  // Lightroom has open.
  plugin.add_photo(peer::sample_photo(1));
  auto bridge = tandel_core::bridge::LiveBridge::create(plugin.port_file(), short_timings());
  ASSERT_TRUE(bridge) << bridge.error().display();
  auto editor = tandel_core::editor::Editor::pin_current(*bridge, data.path());
  ASSERT_TRUE(editor) << editor.error().display();
  editor->render_side = 256;

  SpawnedServer server({"--streams", streams.path().string(), "--record", record.string()});
  ASSERT_TRUE(server.url().starts_with("http://127.0.0.1:")) << server.url();
  // The client can be made only now, because the address, with its port, is known once the server
  // runs.
  auto client = tandel_api_client::Client::create(server.url(), "tndl_token");
  ASSERT_TRUE(client) << client.error().display();
  // Declared ahead of the agent, so it is destroyed after it.
  model::ServerModel server_model(*client);

  // The photo id is read here, while the editor is still this test's own; it is moved into the
  // agent below and must then be reached through agent.editor.
  auto log = tandel_core::agent::log::SessionLog::create(data.path(), editor->photo().photo_id);
  ASSERT_TRUE(log) << log.error().display();
  session::AgentConfig config;
  config.client = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");
  config.glossary = std::make_shared<tandel_core::glossary::Glossary>();
  auto agent = session::Agent::make(std::move(*editor), server_model, std::move(*log), config);

  std::vector<session::AgentEvent> events;
  session::Turn turn;
  // This renders the photo and logs the message but doesn't call the model, so the request is put
  // together by hand below.
  auto written = agent.message("Brighten the shadows", std::nullopt,
                               [&](session::AgentEvent e) { events.push_back(std::move(e)); }, turn);
  ASSERT_TRUE(written) << written.error().detail;

  tandel_protocol::AgentMessagesRequest request;
  request.client = agent.config.client;
  request.session_id = agent.session_id;
  request.photo_id = std::to_string(agent.editor.photo().photo_id);
  // Kept in the request so that the header the server received can be compared with it afterwards.
  request.call_id = tandel_protocol::new_call_id();
  // The log refers to images by file name; the callback fetches their bytes so that the
  // conversation can carry the picture itself.
  request.messages = tandel_core::agent::context::build(
      agent.log.entries(), [&](std::string_view name) { return agent.log.image(name); });
  request.reply_suggestions = true;

  std::vector<model::ModelEvent> got;
  // The cancel token is new and never set, so the call runs to the end of the stream.
  auto reply = agent.model().send(request, [&](const model::ModelEvent& e) { got.push_back(e); }, model::Cancel());
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->request_id, "req_stream");
  // Thirteen stream events become five. The tool is told by name as soon as its block starts; its
  // input, the block ends and the closing events bring nothing more.
  const std::vector<model::ModelEvent> expected = {
      {model::ModelEvent::Started{}},          {model::ModelEvent::Thinking{"Dark shadows."}},
      {model::ModelEvent::Text{"Lift the "}}, {model::ModelEvent::Text{"shadows."}},
      {model::ModelEvent::ToolNamed{"measure"}},
  };
  EXPECT_EQ(got, expected) << "events in stream order";

  // The server must be stopped before the record is read, or the file may not be there yet.
  ASSERT_TRUE(server.stop());
  const auto lines = tandel_testing::read_file(record);
  ASSERT_FALSE(lines.empty());
  // The record holds one JSON object per line and the first line is the first request. If there is
  // no line break, find gives npos and substr takes the whole text.
  auto recorded = tandel_base::json::parse(lines.substr(0, lines.find('\n')));
  ASSERT_TRUE(recorded);
  EXPECT_EQ((*recorded)["path"], "/v1/agent/messages");
  const auto& headers = (*recorded)["headers"];
  // Name and version of config.client are joined by a slash in the header, while the body carries
  // the name in a field of its own.
  EXPECT_EQ(headers["x-ziv-tandel-client"], "ziv-tandel-window/1.11.3");
  EXPECT_EQ(headers["x-ziv-tandel-call-id"], request.call_id->to_string());
  EXPECT_EQ(headers["authorization"], "Bearer tndl_token");

  // The body was recorded as a string inside the line's JSON, so it needs a second parse.
  auto body = tandel_base::json::parse((*recorded)["body"].get<std::string>());
  ASSERT_TRUE(body) << body.error().display();
  const auto& messages = (*body)["messages"];
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["role"], "user");
  const auto& content = messages[0]["content"];
  ASSERT_EQ(content.size(), 2u) << "the render, then the words";
  EXPECT_EQ(content[0]["type"], "image");
  EXPECT_EQ(content[0]["source"]["type"], "base64");
  EXPECT_EQ(content[0]["source"]["media_type"], "image/jpeg");
  const auto& data64 = content[0]["source"]["data"].get_ref<const std::string&>();
  // The first three bytes of a JPEG, FF D8 FF, are /9j/ in Base64, so the start of the data is
  // enough to tell the format.
  EXPECT_TRUE(data64.starts_with("/9j/")) << "a Base64 JPEG";
  EXPECT_FALSE(content[0].contains("cache_control"));
  EXPECT_EQ(content[1]["type"], "text");
  const auto& text = content[1]["text"].get_ref<const std::string&>();
  const auto state = text.find("The photo right now (render above; read just now");
  const auto words = text.find("\n\nThe photographer says:\nBrighten the shadows");
  // Both positions are checked before they are compared: npos is the largest value, so missing
  // words would otherwise pass as coming later.
  ASSERT_NE(state, std::string::npos) << text;
  ASSERT_NE(words, std::string::npos) << text;
  EXPECT_LT(state, words) << "the photographer's words come after the photo's state";
  EXPECT_TRUE(text.ends_with("Brighten the shadows"));
  EXPECT_EQ(content[1]["cache_control"]["type"], "ephemeral") << "the last block carries the cache breakpoint";
  EXPECT_EQ((*body)["client"]["name"], "ziv-tandel-window");
  EXPECT_EQ((*body)["session_id"], agent.session_id);
}

}  // namespace
