// Whole turns over the session fixture: the scripted model's answers, the
// chat's Stop token, and the order of the events and log entries a turn makes,
// each named in a few words so a test can compare whole sequences.
#pragma once

#include <fmt/format.h>

#include "log_entry_name.hpp"
#include "session_fixture.hpp"

namespace session_tests {

using agent_log_names::entry_name;

using Scripted = tandel_testing::ScriptedModel;
using anthropic::types::StopReason;
using anthropic::types::ToolResultBlock;

// One event in a few words: "CallStarted 1", "ToolDone measure ran" …
inline std::string event_name(const AgentEvent& e) {
  using A = AgentEvent;
  if (const auto* k = e.as<A::CallStarted>()) return fmt::format("CallStarted {}", k->n);
  if (const auto* k = e.as<A::StreamStarted>()) return fmt::format("StreamStarted {}", k->n);
  if (e.as<A::ReplyText>()) return "ReplyText";
  if (e.as<A::Thinking>()) return "Thinking";
  if (const auto* k = e.as<A::ToolNamed>()) return "ToolNamed " + k->name;
  if (e.as<A::Resending>()) return "Resending";
  if (const auto* k = e.as<A::ToolStarted>()) return "ToolStarted " + k->name;
  if (const auto* k = e.as<A::ToolDone>()) return fmt::format("ToolDone {} {}", k->name, k->ran ? "ran" : "refused");
  if (e.as<A::CropProposed>()) return "CropProposed";
  if (e.as<A::Noted>()) return "Noted";
  if (e.as<A::Measured>()) return "Measured";
  if (e.as<A::ImageShown>()) return "ImageShown";
  if (const auto* k = e.as<A::CallFinished>()) return fmt::format("CallFinished {}", k->n);
  if (e.as<A::Restoring>()) return "Restoring";
  if (e.as<A::Restored>()) return "Restored";
  if (e.as<A::ContextPruned>()) return "ContextPruned";
  return "Progress";
}

class TurnTest : public SessionTest {
 protected:
  session::TurnReport send(std::string_view text = "Brighten it") {
    return agent->send_with(text, std::nullopt, sink(), cancel);
  }

  // The entries after the latest turn's message, in order.
  std::vector<std::string> entries_after_message() const {
    std::vector<std::string> out;
    for (const auto& e : agent->log.entries()) {
      const auto name = entry_name(e);
      if (name == "turn start") out.clear();
      else if (name != "framing") out.push_back(name);
    }
    return out;
  }
  std::vector<std::string> entry_names() const {
    std::vector<std::string> out;
    for (const auto& e : agent->log.entries()) out.push_back(entry_name(e));
    return out;
  }

  // The events from the first model call on, progress and images left out.
  std::vector<std::string> call_events() const {
    std::vector<std::string> out;
    bool calling = false;
    for (const auto& e : events) {
      calling = calling || e.as<AgentEvent::CallStarted>();
      const auto name = event_name(e);
      if (calling && name != "Progress" && name != "ImageShown" && name != "ReplyText") out.push_back(name);
    }
    return out;
  }

  // The results of the user message that answered the tools of the latest answer.
  std::vector<ToolResultBlock> last_results() const {
    std::vector<ToolResultBlock> out;
    for (const auto& b : last_message().content)
      if (const auto* r = b.as<ToolResultBlock>()) out.push_back(*r);
    return out;
  }

  // The text a result answers with; "<blocks>" for a list of blocks.
 public:
  static std::string text_of(const ToolResultBlock& r) {
    if (!r.content) return {};
    if (const auto* s = std::get_if<std::string>(&r.content->kind)) return *s;
    return "<blocks>";
  }

 protected:
  static Scripted::Reply tools_reply(std::vector<Block> blocks, StopReason stop = StopReason::ToolUse) {
    return Scripted::reply_of(std::move(blocks), stop);
  }

  tandel_testing::ScriptedModel::Cancel cancel;
};

}  // namespace session_tests
