// Placeholder bodies while the tools are written.
#include "tandel_core/agent/session.hpp"
#include "tool_kit.hpp"

namespace tandel_core::agent::session {

// Gives the tool methods bodies that do no work: they ignore their arguments, send nothing to the
// sink and return an empty text with the flag that refusals carry in tools_look.cpp. write_overlay
// reports that it has no result. C++ allows one definition of a member function in a program, so a
// body here and the one with the same signature in tools_look.cpp cannot both be linked; a tool
// that gets its real body has to leave this list.
ToolAnswer Agent::run_crop(std::string_view, const tools::ToolCall::Crop&, const Sink&, Turn&) { return kit::answer_text("", true); }
std::optional<std::string> Agent::write_overlay(std::string_view, std::span<const std::uint8_t>) { return std::nullopt; }
ToolAnswer Agent::run_measure(const tools::ToolCall::Measure&, const Sink&, Turn&) { return kit::answer_text("", true); }
ToolAnswer Agent::run_measure_level(const tools::ToolCall::MeasureLevel&, const Sink&, Turn&) { return kit::answer_text("", true); }
ToolAnswer Agent::run_look_closer(const tools::ToolCall::LookCloser&, const Sink&, Turn&) { return kit::answer_text("", true); }
ToolAnswer Agent::run_find_profiles(const tools::ToolCall::FindProfiles&, const Sink&, Turn&) { return kit::answer_text("", true); }
ToolAnswer Agent::run_search(const tools::ToolCall::SearchPhotos&, const Sink&, Turn&) { return kit::answer_text("", true); }
ToolAnswer Agent::run_return_from_search(const Sink&, Turn&) { return kit::answer_text("", true); }
ToolAnswer Agent::run_photo_description(const tools::ToolCall::PhotoDescription&, const Sink&, Turn&) { return kit::answer_text("", true); }
ToolAnswer Agent::run_compare(const Sink&, Turn&) { return kit::answer_text("", true); }
ToolAnswer Agent::run_manual(const tools::ToolCall::LightroomManual&, const HelpLookup&, const Sink&) { return kit::answer_text("", true); }

}  // namespace tandel_core::agent::session
