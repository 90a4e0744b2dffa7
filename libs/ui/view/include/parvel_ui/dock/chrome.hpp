// The dock's chrome: the edge strip with its collapse tab, the whole window
// as the tab, the width and calibration handles, the Calibrate button and the
// dock's banners. Painters only: they read the chat state's dock view and
// push `Dock` actions.
#pragma once

#include <optional>
#include <string_view>

#include "parvel_ui/dock.hpp"
#include "parvel_ui/view/action.hpp"
#include "parvel_ui/view/kit/areas.hpp"

namespace parvel_ui::gui {
class Ui;
}
namespace parvel_ui::state {
class ChatState;
}

namespace parvel_ui::view::dock {

// The strip along the docked edge with its collapse tab, drawn only while
// docked; answers its rectangle, which the chat's panels leave free.
std::optional<kit::Rect> edge_strip(gui::Ui& ui, const state::ChatState& state, Actions& actions);
void collapsed_tab(gui::Ui& ui, const state::ChatState& state, Actions& actions);
void handles(gui::Ui& ui, const state::ChatState& state, Actions& actions);
void calibrate_button(gui::Ui& ui, std::string_view label, std::string_view tooltip, Actions& actions);
void banners(gui::Ui& ui, const state::ChatState& state, Actions& actions);

// The strip's width, in points.
inline constexpr float strip_width = 16;
// Where the strip lies in the window: none unless docked.
std::optional<kit::Rect> strip_place(const parvel_ui::dock::DockStatus& status, kit::Rect window);
// Where the width handle lies in the window: a strip 6 points wide along the
// free edge, in a layer above the chat; none unless docked with one.
std::optional<kit::Rect> width_handle_place(const parvel_ui::dock::DockView& view, kit::Rect window);

// Tab kinds: the strip's tab with its arrow pointing right (0) or left (1),
// and the collapsed window (2).
inline constexpr int tab_kind_strip_right = 0;
inline constexpr int tab_kind_strip_left = 1;
inline constexpr int tab_kind_collapsed = 2;

// One tab; answers whether it was clicked this frame.
bool tab(gui::Ui& ui, kit::Rect rect, parvel_ui::dock::Side side, int kind, bool working, bool unread,
         std::string_view label);
// The tab's own press-and-release logic over the frame's primary-button
// events: a press and its release in one frame still count once.
bool pressed_and_released(gui::Ui& ui, kit::Rect rect, bool strip, bool activated);

// The toolkit's double-click interval: a tab does not act again within it.
inline constexpr double tab_again_seconds = 0.3;

}  // namespace parvel_ui::view::dock
