// The thumbs under the agent's latest answer and the popover a thumbs down
// opens for words on what went wrong. The views only report clicks and keys;
// the popover edits the chat's feedback words in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "parvel_ui/gui/text.hpp"
#include "parvel_ui/view/action.hpp"
#include "parvel_ui/zoom.hpp"

struct ImDrawList;

namespace parvel_ui::gui {
class Ui;
struct Response;
}  // namespace parvel_ui::gui
namespace parvel_ui::state {
class ChatState;
struct FeedbackRow;
struct OfferedFeedback;
}  // namespace parvel_ui::state

namespace parvel_ui::view::feedback {

// Where the thumbs were drawn this frame: the rectangle around both and the
// layer (window) they are on.
struct Anchor {
  zoom::Rect rect;
  std::uint32_t layer = 0;
  bool operator==(const Anchor&) const = default;
};

// The words' limit, in Unicode characters.
inline constexpr std::size_t max_words = 2000;

// Thumbs up and down in a row; appends `RateUp` or `RateDown`.
Anchor row(gui::Ui& ui, const state::OfferedFeedback& offered, Actions& actions);

// One 24 x 24 thumb button.
gui::Response thumb_button(gui::Ui& ui, bool up, bool chosen, bool open, std::string_view label);

// The thumb glyph around `centre`; a thumbs down is the thumbs up turned over.
void paint_thumb(ImDrawList* painter, bool up, bool chosen, gui::Color colour, zoom::Point centre, float scale);

// The popover beside the anchor, when the feedback words are open; appends
// `SendFeedback` or `CancelFeedback`. `content_right` is the right edge of
// the window's content area.
void popover(gui::Ui& ui, state::ChatState& state, const Anchor& anchor, float content_right, Actions& actions);

// The popover's width for a window content edge and the thumbs' left edge.
float popover_width(float content_right, float anchor_left);
// The open words hold something not sent yet.
bool unsent(const state::FeedbackRow& row);

}  // namespace parvel_ui::view::feedback
