// Panels, popups, scroll areas, layers and cursors of the view kit.
#include <imgui.h>
#include <imgui_internal.h>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/view/kit.hpp"

namespace parvel_ui::view::kit {

Layer current_layer() { return {}; }
std::optional<Layer> topmost_at(float, float) { return std::nullopt; }
std::optional<Layer> topmost_modal() { return std::nullopt; }

Panel::Panel(gui::Ui&, std::string_view, Rect rect, const Look& look) : rect_(rect), look_(look) {}
Panel::~Panel() {
  (void)memory_;
  (void)begun_;
}
// The rectangle less its margins: 200 x 100 with margins of 12 leaves 176 x 76, starting 12 in and
// 12 down. Margins larger than the panel give a size of 0, not a negative one.
Rect Panel::inner() const {
  return {rect_.x + look_.margin.left, rect_.y + look_.margin.top,
          std::max(0.0F, rect_.w - look_.margin.left - look_.margin.right),
          std::max(0.0F, rect_.h - look_.margin.top - look_.margin.bottom)};
}

// Two candidates: the bottom left corner set a gap over the anchor, or the top left corner set a
// gap under it. Screen y grows downwards, hence the minus for the place above.
Placement Placement::above_or_below(Rect anchor, float gap) {
  return {{anchor.x, anchor.y - gap}, Corner::BottomLeft, Point{anchor.x, anchor.bottom() + gap}, Corner::TopLeft};
}
// Hangs from the anchor's right edge by its top right corner. The empty optional means there is no
// second place to try.
Placement Placement::below_right(Rect anchor, float gap) {
  return {{anchor.right(), anchor.bottom() + gap}, Corner::TopRight, std::nullopt, Corner::TopLeft};
}
Rect place(const Placement& placement, float width, float height, Rect) {
  return {placement.at.x, placement.at.y, width, height};
}

Popup::Popup(gui::Ui& ui, std::string_view, const PopupOptions& options) : ui_(&ui), options_(options) {}
Popup::~Popup() {
  (void)ui_;
  (void)memory_;
}
bool Popup::topmost() const { return false; }

PopupOptions dimming_modal(float width, const Look& look) {
  PopupOptions options;
  options.width = width;
  options.look = look;
  options.modal = true;
  // Black at alpha 150 of 255, so about 59 percent dark.
  options.backdrop = gui::Color{0, 0, 0, 150};
  return options;
}

void soft_shadow(Rect, float, const theme::Shadow&) {}
void placed_tooltip(gui::Ui&, const gui::Job&, Point, Corner) {}

ScrollArea::ScrollArea(gui::Ui&, std::string_view, const ScrollOptions& options) : options_(options) {}
ScrollArea::~ScrollArea() {
  (void)memory_;
  (void)stuck_;
  (void)begun_;
}

void set_cursor(gui::Ui& ui, gui::Cursor cursor) { ui.kit().request_cursor(cursor); }

}  // namespace parvel_ui::view::kit
