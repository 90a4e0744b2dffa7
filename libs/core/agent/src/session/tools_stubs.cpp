// Placeholder bodies while the tools are written.
#include "tandel_core/agent/session.hpp"
#include "tool_kit.hpp"

namespace tandel_core::agent::session {

ToolAnswer Agent::run_crop(std::string_view, const tools::ToolCall::Crop&, const Sink&, Turn&) { return kit::answer_text("", true); }
std::optional<std::string> Agent::write_overlay(std::string_view, std::span<const std::uint8_t>) { return std::nullopt; }

}  // namespace tandel_core::agent::session
