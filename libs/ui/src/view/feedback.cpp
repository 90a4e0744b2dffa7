// The thumbs and the feedback popover.
#include "parvel_ui/view/feedback.hpp"

#include "parvel_ui/gui/ui.hpp"

namespace parvel_ui::view::feedback {

// Draws nothing and queues no action; the caller gets a default Anchor.
Anchor row(gui::Ui&, const state::OfferedFeedback&, Actions&) { return {}; }
gui::Response thumb_button(gui::Ui&, bool, bool, bool, std::string_view) { return {}; }
void paint_thumb(ImDrawList*, bool, bool, gui::Color, zoom::Point, float) {}
void popover(gui::Ui&, state::ChatState&, const Anchor&, float, Actions&) {}
// Both arguments are ignored, so the width is 320 in every case.
float popover_width(float, float) { return 320; }
bool unsent(const state::FeedbackRow&) { return false; }
// The string is left as it came, whatever the count.
void keep_first_characters(std::string&, std::size_t) {}

}  // namespace parvel_ui::view::feedback
