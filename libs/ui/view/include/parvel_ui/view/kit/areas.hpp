// Areas of the view kit beyond ImGui's own: wrapping rows, exact panels,
// anchored popups and the dimming modal, placed tooltips, the soft shadow,
// sticky and shrinking scroll areas, the topmost layer at a point, and
// cursors. Sizes are points, screen coordinates, top-left origin.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "parvel_ui/gui/cursor.hpp"
#include "parvel_ui/gui/text.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/theme.hpp"

namespace parvel_ui::view {

struct Point {
  float x = 0, y = 0;
};

}  // namespace parvel_ui::view

namespace parvel_ui::view::kit {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  // Edges included.
  bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Margins {
  float left = 0, right = 0, top = 0, bottom = 0;
  static constexpr Margins all(float m) { return {m, m, m, m}; }
  friend bool operator==(const Margins&, const Margins&) = default;
};

// How an area paints itself: fill, border drawn inside its edge, corner
// radius, inner margin, and an optional soft shadow under it.
struct Look {
  gui::Color fill{0, 0, 0, 0};
  float border_width = 0;
  gui::Color border{0, 0, 0, 0};
  float radius = 0;
  Margins margin;
  std::optional<theme::Shadow> shadow;
};

// A drawing layer of the window: the root ImGui window (the main window with
// its panels, a popup, a modal) things are drawn in. Layers that are the same
// compare equal across frames.
struct Layer {
  std::uint32_t id = 0;
  friend bool operator==(Layer, Layer) = default;
};
// The layer the current area draws in.
Layer current_layer();
// The layer on top at the point, as the pointer would meet it: a modal's
// backdrop covers everything under it. None when no layer is there.
std::optional<Layer> topmost_at(float x, float y);
// The modal on top, if any.
std::optional<Layer> topmost_modal();
// Whether the layer is `outer` or a popup begun inside it.
bool layer_within(Layer layer, Layer outer);

// A row that flows left to right and wraps at the width: each item is
// measured first, then placed; a line is as tall as its tallest item.
class WrapRow {
 public:
  // Spans from the cursor to the area's right edge (or `width` when given).
  WrapRow(gui::Ui& ui, float spacing_x, float spacing_y, std::optional<float> width = std::nullopt);
  ~WrapRow();  // the cursor goes below the last line
  WrapRow(const WrapRow&) = delete;
  WrapRow& operator=(const WrapRow&) = delete;

  // Moves the cursor to where an item of this size goes (the next line when
  // it does not fit on this one, unless the line is empty) and takes its room.
  void place(float width, float height);
  // The width an item may have on the current line.
  float available() const;
  float left() const { return left_; }
  float right() const { return right_; }
  // Lines begun so far (1 after the first item).
  int lines() const { return lines_; }
  // The innermost wrapping row, or none.
  static WrapRow* current();

 private:
  float left_, right_, top_;
  float spacing_x_, spacing_y_;
  float x_, line_top_, line_height_ = 0;
  int lines_ = 0;
  WrapRow* previous_;
};

// A child area at an exact rectangle with its own clip, look and memory
// (scroll offset), drawn in the current layer.
class Panel {
 public:
  Panel(gui::Ui& ui, std::string_view id, Rect rect, const Look& look = {});
  ~Panel();
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  Rect rect() const { return rect_; }
  // The rectangle inside the margins.
  Rect inner() const;
  // The height the content took in the last frame (0 at first), margins
  // included: a panel as tall as its content uses it for its next rectangle.
  float content_height() const { return content_height_; }

 private:
  Rect rect_;
  Look look_;
  float content_height_ = 0;
  bool begun_ = false;
};

// Center puts the popup's centre on the point.
enum class Corner : std::uint8_t { TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Where a popup goes: its `corner` on the point `at`; when it would leave the
// screen vertically there and `or_at` is given, its `or_corner` on `or_at`
// instead (above an anchor, else below it). Then it is moved to stay on the
// screen (the top-left corner wins when it is larger than the screen).
struct Placement {
  Point at;
  Corner corner = Corner::TopLeft;
  std::optional<Point> or_at;
  Corner or_corner = Corner::TopLeft;

  // Above `anchor` with left edges aligned, `gap` apart; below it when there
  // is no room above.
  static Placement above_or_below(Rect anchor, float gap);
  // Below `anchor` with right edges aligned, `gap` apart.
  static Placement below_right(Rect anchor, float gap);
};
// The rectangle of a popup of this size placed on the screen.
Rect place(const Placement& placement, float width, float height, Rect screen);

struct PopupOptions {
  Placement placement;
  // The content's width, inside the margins; 0 sizes to the content.
  float width = 0;
  Look look;
  // Blocks the pointer everywhere outside the popup (a modal area) and
  // paints `backdrop` over the window under it.
  bool modal = false;
  gui::Color backdrop{0, 0, 0, 0};
  // Its name for assistive technology, when it has one.
  std::string_view name;
};

// A popup drawn this frame at a placement, kept on the screen, above what
// was drawn before it. It is immediate: it shows in the frames that draw it.
// Its size is the one its content took in the frame before (the first frame
// lays it out once more at once).
class Popup {
 public:
  Popup(gui::Ui& ui, std::string_view id, const PopupOptions& options);
  ~Popup();
  Popup(const Popup&) = delete;
  Popup& operator=(const Popup&) = delete;

  // The content is drawn inside (false: nothing to draw into this frame).
  bool open() const { return open_; }
  Rect rect() const { return rect_; }
  Layer layer() const { return layer_; }
  bool topmost() const;
  // The primary or any other button was pressed and released outside the
  // popup this frame.
  bool clicked_outside() const { return clicked_outside_; }

 private:
  gui::Ui* ui_;
  PopupOptions options_;
  Rect rect_;
  Layer layer_;
  bool open_ = false;
  bool clicked_outside_ = false;
};

// The dimming modal: a popup centred on the screen over a backdrop of black
// at alpha 150 that takes every click outside it.
PopupOptions dimming_modal(float width, const Look& look);

// A soft shadow under a rectangle: stacked translucent rectangles growing
// outwards, painted in the current area before the rectangle itself.
void soft_shadow(Rect rect, float radius, const theme::Shadow& shadow);

// A tooltip whose `corner` sits on the point `at` (kept on the screen),
// holding the job wrapped within the kit's tooltip width.
void placed_tooltip(gui::Ui& ui, const gui::Job& job, Point at, Corner corner);

struct ScrollOptions {
  // Stays at the end while the content grows, until the photographer
  // scrolls up; scrolling back to the end holds it there again.
  bool stick_to_bottom = false;
  // The height is min(content, max_height); otherwise it fills max_height
  // (or the rest of the area when that is unbounded).
  bool shrink_height = false;
  float max_height = std::numeric_limits<float>::infinity();
  // The width fills the available width unless given.
  std::optional<float> width;
};

// A vertical scroll area with its offset kept under its id. Its bar floats
// over the content's right edge (the theme's floating bar): the content has
// the whole width whether it scrolls or not.
class ScrollArea {
 public:
  ScrollArea(gui::Ui& ui, std::string_view id, const ScrollOptions& options);
  ~ScrollArea();
  ScrollArea(const ScrollArea&) = delete;
  ScrollArea& operator=(const ScrollArea&) = delete;

  Rect rect() const { return rect_; }
  float offset() const { return offset_; }
  // At the end (or nothing to scroll) as this frame began.
  bool at_bottom() const { return at_bottom_; }

 private:
  ScrollOptions options_;
  Rect rect_;
  std::uint32_t memory_ = 0;
  float offset_ = 0;
  bool at_bottom_ = true;
};

// The current window's scroll bar as the theme has it: a handle only,
// floating over the content's right edge, 4 points wide at rest and 6 while
// the pointer is on it or drags it, and taking a press anywhere on those 6
// points. For a window begun without ImGui's own bar; call after the
// content, before `drag_to_scroll`. The scroll area draws its own.
// `clear_right`: points of the window's right edge that something above it
// takes (the docked window's width handle); the bar ends where they begin,
// in place of its margin inside the edge when they are wider.
void floating_bar(float clear_right = 0);
// The id of the current window's bar when a press at the point takes it
// (the window scrolls and the point is on the bar's 6 points); else 0.
std::uint32_t floating_bar_at(float x, float y);

// Scrolls the current window by dragging its content: a primary press inside
// it that no widget took (none became active in this frame), then moving,
// moves the content with the pointer until the release. Call after the
// content, before the window ends; the scroll area does so itself.
void drag_to_scroll();

// Asks for this pointer shape for the rest of the frame (the last ask wins);
// the native runner shows it.
void set_cursor(gui::Ui& ui, gui::Cursor cursor);

}  // namespace parvel_ui::view::kit
