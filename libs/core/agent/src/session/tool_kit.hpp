// Helpers shared by the tool files: answers, blocks and the words of the
// editor's errors.
#pragma once

#include <string>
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

// A refusal's problems on one line, each as "subject: message", joined with
// "; ". The error's display is a paragraph addressed to the model ("Send one
// corrected batch ..."), which must not reach a step line or another sentence.
std::string problem_texts(const editor::EditorError::Problems& refused);
// The same with the messages alone, where the subject goes without saying
// (every crop problem is the crop's).
std::string problem_messages(const editor::EditorError::Problems& refused);

}  // namespace tandel_core::agent::session::kit
