// Helpers shared by the tool files: answers and blocks.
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

}  // namespace tandel_core::agent::session::kit
