// The image viewer's frame around the image: its keys, the bar at the top
// (Back or Cancel, the shown image's title, Mark points or Done) and, while
// marking, the picker panel under the image. `view::viewer` and
// `view::draw_picker` (view.hpp) draw the whole of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/view/action.hpp"

namespace parvel_ui::gui {
class Layouter;
class Ui;
}  // namespace parvel_ui::gui
namespace parvel_ui::state {
class ChatState;
}

namespace parvel_ui::view {

// The content band of the chat window's column: at most 440 points wide,
// 12 points in from each side, centred; `left` is from the area's left edge.
struct Band {
  float left = 0;
  float width = 0;
};
Band column_band(float available);

inline constexpr float viewer_bar_height = 48;

// The shown image's title and the second line's wordings, longest first
// (never empty).
struct ViewerWords {
  std::string title;
  std::vector<std::string> alternatives;
  friend bool operator==(const ViewerWords&, const ViewerWords&) = default;
};
ViewerWords viewer_words(const state::ChatState& state, std::string_view path);

// The list rows the picker panel shows in a window whose content area is
// `height` points tall: between 2 and 6.
int picker_rows(float height);
// Done may be used: the picker holds points, or it may clear the chat's
// points marked on the same image.
bool done_allowed(const state::ChatState& state);
// The left button's width, the same for Back and Cancel so the bar keeps
// its layout when marking begins or ends.
float viewer_left_width(gui::Layouter& measure);

// The top bar's content; `path` is the open image.
void viewer_bar(gui::Ui& ui, bool marking, const state::ChatState& state, std::string_view path, Actions& actions);
// The two-line title in the bar's middle, as wide as the area's available width.
void viewer_title(gui::Ui& ui, const state::ChatState& state, std::string_view path);

}  // namespace parvel_ui::view
