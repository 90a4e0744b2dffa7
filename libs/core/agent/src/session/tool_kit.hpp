// Small pieces shared by the tool files: answers, blocks and the ToolDone events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tandel_core/agent/session.hpp"

namespace tandel_core::agent::session::kit {

inline ContentBlock text_part(std::string text) {
  return ContentBlock{anthropic::types::TextBlock{std::move(text), std::nullopt, {}}};
}

inline ToolAnswer answer_text(std::string text, bool failed) {
  return ToolAnswer{anthropic::types::ToolResultContent{std::move(text)}, failed};
}

inline ToolAnswer answer_blocks(std::vector<ContentBlock> blocks, bool failed) {
  return ToolAnswer{anthropic::types::ToolResultContent{std::move(blocks)}, failed};
}

// A ToolDone of a call that ran.
inline AgentEvent done_ran(std::string_view name, std::string text, std::optional<lines::StepLine> line) {
  return AgentEvent{AgentEvent::ToolDone{std::string(name), std::move(text), std::move(line), true}};
}

// A ToolDone of a call that was refused or failed; the step line's "why" is the reason.
inline AgentEvent done_refused(std::string_view name, std::string reason) {
  lines::StepLine line;
  if (name == "measure")
    line = lines::StepLine{lines::StepLine::NotMeasured{reason}};
  else if (lines::is_lookup(name))
    line = lines::StepLine{lines::StepLine::Failed{reason}};
  else
    line = lines::StepLine{lines::StepLine::NotApplied{reason}};
  return AgentEvent{AgentEvent::ToolDone{std::string(name), std::move(reason), std::move(line), false}};
}

}  // namespace tandel_core::agent::session::kit
