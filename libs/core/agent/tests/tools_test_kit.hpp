// What the tool tests share: parsing a call as the model sends it and reading an answer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "session_fixture.hpp"
#include "tandel_core/agent/tools.hpp"

namespace tool_tests {

namespace tools = tandel_core::agent::tools;
using session_tests::Block;

inline tools::ToolCall parsed_call(std::string_view name, std::string_view input) {
  auto value = tandel_base::json::parse(input);
  EXPECT_TRUE(value);
  auto call = tools::parse(name, *value);
  EXPECT_TRUE(call) << call.error();
  return std::move(*call);
}

// The answer's text: the whole text, or its first block's.
inline std::string answer_words(const tandel_core::agent::session::ToolAnswer& answer) {
  if (const auto* text = std::get_if<std::string>(&answer.content.kind)) return *text;
  const auto& blocks = std::get<std::vector<Block>>(answer.content.kind);
  const auto* t = blocks.empty() ? nullptr : blocks.front().as<anthropic::types::TextBlock>();
  return t ? t->text : std::string();
}

}  // namespace tool_tests
