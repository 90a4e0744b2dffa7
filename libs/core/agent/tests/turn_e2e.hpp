// One whole chat turn end to end, shared by the tests that check the turn and
// the chat it leaves behind: the stand-in plug-in plays Lightroom in process
// with one raw photo, the server-peer program plays the product's server with
// scripted answers (an edit, then the final words with suggested replies), and
// the real bridge, editor, client and model service carry the turn.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "log_entry_name.hpp"
#include "spawned_server.hpp"
#include "tandel_api_client/client.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/agent/feedback.hpp"
#include "tandel_core/agent/model.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_core/journal.hpp"
#include "tandel_testing/fake_photo_search.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace turn_e2e {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace session = tandel_core::agent::session;
namespace model = tandel_core::agent::model;
namespace log = tandel_core::agent::log;
namespace peer = tandel_testing::plugin_peer;
using agent_e2e::event;
using Value = tandel_base::json::Value;

// Runs a complete chat turn against a plug-in peer and a spawned server, and gathers what it left
// behind into one Outcome for tests to inspect. The small builders put together the server's event
// streams, which are written to numbered files before the server starts. The turn then runs
// through bridge, editor, client and agent, and its results are read from the agent, the plug-in,
// the disk and the server's request record. Setup failures are reported and end the run early,
// leaving the remaining fields at their defaults.
inline std::string message_start(std::string_view id) {
  return event("message_start",
               fmt::format(R"({{"type":"message_start","message":{{"id":"{}","type":"message","role":"assistant","model":"m-1","content":[],"stop_reason":null,"stop_sequence":null,"usage":{{"input_tokens":1200,"output_tokens":1}}}}}})",
                           id));
}

inline std::string text_block(int index, std::string_view json_text) {
  return event("content_block_start",
               fmt::format(R"({{"type":"content_block_start","index":{},"content_block":{{"type":"text","text":""}}}})", index)) +
         event("content_block_delta",
               fmt::format(R"({{"type":"content_block_delta","index":{},"delta":{{"type":"text_delta","text":{}}}}})", index,
                           json_text)) +
         event("content_block_stop", fmt::format(R"({{"type":"content_block_stop","index":{}}})", index));
}

// The stop reason decides how the turn goes on: "tool_use" has the client run the tool and call
// again, "end_turn" closes the answer.
inline std::string message_end(std::string_view stop) {
  return event("message_delta",
               fmt::format(R"({{"type":"message_delta","delta":{{"stop_reason":"{}","stop_sequence":null}},"usage":{{"output_tokens":30}}}})",
                           stop)) +
         event("message_stop", R"({"type":"message_stop"})");
}

// Call 1: a few words, then the edit.
inline std::string edit_stream() {
  // The tool block takes index 1 because the text before it holds index 0. Its input starts as an
  // empty object and arrives as a delta, a JSON text inside a JSON string, hence the doubled
  // escaping.
  return message_start("msg_1") + text_block(0, R"("I'll lift the exposure a little.")") +
         event("content_block_start",
               R"({"type":"content_block_start","index":1,"content_block":{"type":"tool_use","id":"toolu_edit_1","name":"apply_develop_settings","input":{}}})") +
         event("content_block_delta",
               R"({"type":"content_block_delta","index":1,"delta":{"type":"input_json_delta","partial_json":"{\"adjustments\":[{\"name\":\"Exposure\",\"value\":0.5}]}"}})") +
         event("content_block_stop", R"({"type":"content_block_stop","index":1})") + message_end("tool_use");
}

// Call 2: the last words with suggested replies.
inline std::string final_stream() {
  return message_start("msg_2") +
         text_block(0, R"("Done.\n<suggested_replies>\n- A bit more\n- Undo it\n</suggested_replies>")") +
         message_end("end_turn");
}

// The first call's answer, broken off before it ends.
inline std::string broken_stream() { return message_start("msg_0") + text_block(0, R"("I'll lift")"); }

enum class Variant { Plain, BrokenFirstStream, StopDuringApply };

// A default value can mean that a step was never reached: a run that ends early keeps empty lists
// and zero counts. The undo fields are filled only by a plain run with undo on, so zero journal
// steps after undo prove nothing by themselves.
struct Outcome {
  session::TurnReport report;
  std::vector<std::string> entries;
  std::vector<Value> requests;  // the bodies of the model calls
  std::vector<std::string> call_ids;
  std::vector<std::string> client_headers;
  std::optional<double> exposure_after;
  std::optional<double> exposure_after_undo;
  std::size_t journal_steps_after = 0;
  std::size_t journal_steps_after_undo = 0;
  bool journal_held_step_at_apply = false;
  std::size_t images_on_disk = 0;
  tandel_core::agent::feedback::LatestTurn latest;
  std::vector<log::Entry::Message> messages;
  std::vector<session::AgentEvent> events;  // as the window was told them
  std::optional<fs::path> chat;             // the chat's folder, kept until the outcome goes
  // Holds the folder that the chat and the journal live in; sharing it lets copies of the outcome
  // keep the chat's path usable.
  std::shared_ptr<tandel_testing::TempDir> data;
};

// Empty both for an unknown photo and for one without the setting, so a caller cannot tell the two
// apart.
inline std::optional<double> exposure_of(const peer::Peer& plugin, std::int64_t id) {
  auto photo = plugin.photo(id);
  if (!photo || !photo->settings.contains("Exposure2012")) return std::nullopt;
  return photo->settings["Exposure2012"].get<double>();
}

// `undo`: after a plain turn, undo its edit through the agent as well.
inline Outcome run_turn(Variant variant, bool undo = true) {
  Outcome out;
  tandel_testing::TempDir home, streams;
  out.data = std::make_shared<tandel_testing::TempDir>();
  const tandel_testing::TempDir& data = *out.data;
  const fs::path record = streams.path() / "requests.jsonl";
  // The broken answer takes the first number and moves the others up by one, so the resent call
  // gets the edit as 2.sse and the closing words come as 3.sse.
  if (variant == Variant::BrokenFirstStream) {
    tandel_testing::write_file(streams.path() / "1.sse", broken_stream());
    tandel_testing::write_file(streams.path() / "2.sse", edit_stream());
    tandel_testing::write_file(streams.path() / "3.sse", final_stream());
  } else {
    tandel_testing::write_file(streams.path() / "1.sse", edit_stream());
    tandel_testing::write_file(streams.path() / "2.sse", final_stream());
  }

  model::Cancel cancel;
  std::atomic<bool> apply_started = false;
  peer::Options options;
  options.home = home.path();
  peer::Peer plugin(options);
  auto photo = peer::sample_photo(1);
  // A known start of 0.0 makes the edit's effect, and its undo, visible in the setting.
  photo.settings["Exposure2012"] = 0.0;
  const std::int64_t photo_id = photo.id;
  plugin.add_photo(photo);
  auto bridge = tandel_core::bridge::LiveBridge::create(plugin.port_file(), agent_e2e::short_timings());
  EXPECT_TRUE(bridge) << bridge.error().display();
  // The check above only records a failure, and gtest's fatal checks cannot be used in a function
  // that returns a value, so each setup step returns by hand before its missing result is used.
  if (!bridge) return out;
  auto editor = tandel_core::editor::Editor::pin_current(*bridge, data.path());
  EXPECT_TRUE(editor) << editor.error().display();
  if (!editor) return out;
  editor->render_side = 256;
  // Worked out now because the editor is moved into the agent later, while the handler below still
  // needs the path during the turn.
  const fs::path journal_file = editor->journal.folder / tandel_core::journal::JOURNAL_FILE;

  // Inside Lightroom's apply the undo journal must already hold the step.
  plugin.on("develop.apply", [&](peer::Peer& p, const peer::Call& call) {
    // The exchange gives back the old value, so only the first apply looks at the journal; a later
    // one, such as for an undo, cannot overwrite the answer.
    if (!apply_started.exchange(true)) {
      auto journal = tandel_base::json::parse(tandel_testing::read_file(journal_file));
      // Exactly one step is expected because the data folder is new and this is its first edit.
      out.journal_held_step_at_apply = journal && (*journal)["steps"].size() == 1;
    }
    if (variant == Variant::StopDuringApply) {
      cancel.cancel();  // the photographer presses Stop while Lightroom works
      // Holds the apply open after the cancel, so the stop is seen while the plug-in is still
      // busy. The standard handling runs afterwards all the same, so the plug-in does carry out
      // the edit.
      std::this_thread::sleep_for(300ms);
    }
    return p.standard(call);
  });

  agent_e2e::SpawnedServer server({"--streams", streams.path().string(), "--record", record.string()});
  EXPECT_TRUE(server.url().starts_with("http://127.0.0.1:")) << server.url();
  auto client = tandel_api_client::Client::create(server.url(), "tndl_token");
  EXPECT_TRUE(client) << client.error().display();
  if (!client) return out;
  model::ServerModel server_model(*client);

  auto chat = log::SessionLog::create(data.path(), editor->photo().photo_id);
  EXPECT_TRUE(chat) << chat.error().display();
  if (!chat) return out;
  session::AgentConfig config;
  config.client = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");
  config.glossary = std::make_shared<tandel_core::glossary::Glossary>();
  // Editor and chat are moved in here; from now on they are reached only as agent.editor and
  // agent.log.
  auto agent = session::Agent::make(std::move(*editor), server_model, std::move(*chat), config);
  auto search = std::make_shared<tandel_testing::FakePhotoSearch>();
  search->status_answer = tandel_core::search::SearchStatus{
      tandel_core::search::SearchStatus::On{tandel_core::search::Activity{tandel_core::search::Activity::UpToDate}, 0, 0,
                                            10, 10}};
  agent.search = search;

  out.report = agent.send_with("  Brighten it a bit ", std::nullopt,
                               [&](session::AgentEvent e) { out.events.push_back(std::move(e)); }, cancel);
  out.chat = agent.log.folder();
  out.exposure_after = exposure_of(plugin, photo_id);
  // Read before the undo below, as are the setting, the entries and the messages, so these fields
  // describe the turn alone.
  out.journal_steps_after = agent.editor.journal.file.steps.size();
  for (const auto& e : agent.log.entries()) {
    const auto name = agent_log_names::entry_name(e);
    if (name != "framing") out.entries.push_back(name);
    if (const auto* m = std::get_if<log::Entry::Message>(&e.kind)) out.messages.push_back(*m);
  }
  out.latest = tandel_core::agent::feedback::latest_answered(agent.log.entries());
  if (agent.log.folder()) {
    // With the error code, a missing images folder gives an empty walk instead of an exception,
    // and the count stays 0.
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(*agent.log.folder() / "images", ec))
      out.images_on_disk += f.path().extension() == ".jpg";
  }

  if (variant == Variant::Plain && undo) {
    auto undone = agent.undo(1, false);
    EXPECT_TRUE(undone) << (undone ? "" : undone.error().display());
    out.exposure_after_undo = exposure_of(plugin, photo_id);
    out.journal_steps_after_undo = agent.editor.journal.file.steps.size();
  }

  // The server is stopped before its record is read, so no request can still be added to it.
  EXPECT_TRUE(server.stop());
  const auto lines = tandel_testing::read_file(record);
  std::size_t at = 0;
  while (at < lines.size()) {
    const auto end = lines.find('\n', at);
    auto line = tandel_base::json::parse(lines.substr(at, end - at));
    // A last line without a line break is still read: for "a\nb" the first pass takes "a" and
    // moves to 2, the second finds no break, takes "b" and moves to the end, which stops the loop.
    at = end == std::string::npos ? lines.size() : end + 1;
    if (!line || (*line)["path"] != "/v1/agent/messages") continue;
    // A missing header adds an empty string, so client headers and call ids keep one entry per
    // model call and line up by index.
    out.client_headers.push_back((*line)["headers"].value("x-ziv-tandel-client", ""));
    out.call_ids.push_back((*line)["headers"].value("x-ziv-tandel-call-id", ""));
    // The body is recorded as a string inside the line's JSON and needs a second parse. One that
    // does not parse is left out, which makes the list of requests shorter than that of the call
    // ids.
    auto body = tandel_base::json::parse((*line)["body"].get<std::string>());
    if (body) out.requests.push_back(std::move(*body));
  }
  return out;
}

}  // namespace turn_e2e
