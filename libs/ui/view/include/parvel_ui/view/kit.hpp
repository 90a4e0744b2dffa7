// The view kit: the app's push button, its vector icons, the busy spinner,
// the two standard labels, and the small toolkit the views stand on beyond
// ImGui's own (frame input with consumed keys, disabled scopes, the keyboard
// focus order, per-id memory and the pass counter; rows, panels, popups,
// scroll areas, layers and cursors in view/kit/areas.hpp). Text routines are
// in view/text.hpp.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/gui/text.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/view/kit/areas.hpp"
#include "parvel_ui/view/kit/input.hpp"

namespace parvel_ui::gui {
class Kit;
}

namespace parvel_ui::view {

// The eleven vector icons; None draws nothing.
enum class Icon : std::uint8_t {
  ChevronLeft = 0, Diamond, CrossSmall, Cross, Person, Panel, Magnifier, Gear, Sliders, Power, ChevronRight,
  None = 255,
};


// The app's push button, built afresh each frame; it owns nothing.
struct Push {
  std::string_view label;  // also its accessible name when not drawn
  // What the button is known by from frame to frame; the label when empty.
  // A button that keeps the focus across a change of language needs one.
  std::string_view id;
  Icon icon = Icon::None;
  bool icon_only = false;
  bool quiet = false;  // no background until hovered or focused
  bool wrap = false;
  float max_width = 0;  // read only with `wrap`
  std::array<float, 2> min_size = {0, 24};  // a NaN bound is ignored
  std::array<std::uint8_t, 4> corner_radius = {3, 3, 3, 3};

  gui::Response ui(gui::Ui& ui) const;
};

// A Push's size before it is placed.
struct PushSize {
  float width = 0;
  float height = 0;
  float label_width = 0;
  float icon_room = 0;
  std::size_t rows = 0;
};
PushSize measure(gui::Layouter& measure, const Push& push);

// The label fonts and colours of the kit.
inline constexpr gui::FontId push_font{gui::Family::InterMedium, 12.0F};
inline constexpr gui::FontId notice_font{gui::Family::Proportional, 12.0F};
inline constexpr gui::FontId caption_font{gui::Family::Proportional, 11.0F};
inline constexpr gui::Color quiet_label = gui::Color::grey(181);

// The string as styled text in the font and colour.
gui::Job text(std::string_view string, gui::FontId font, gui::Color colour);
// One label wrapping at the available width, after `prose`.
gui::Response notice_text(gui::Ui& ui, std::string_view text);
// 2 points down, then a label after `typeset`, wrapping as the area does.
gui::Response caption(gui::Ui& ui, std::string_view text, bool wrap = true);

void paint_icon_scaled(gui::Ui& ui, Icon icon, gui::Color colour, Point centre, float scale);
// A 12 x 17 point busy indicator turning with the toolkit's time.
gui::Response spinner(gui::Ui& ui);

// --- the toolkit ---
namespace kit {

// Makes `input` the frame's input: feeds it to the kit's ImGui context (call
// before Kit::begin_frame) and lends it to the views until the scope ends.
class InputScope {
 public:
  InputScope(gui::Kit& kit, FrameInput& input);
  ~InputScope();
  InputScope(const InputScope&) = delete;
  InputScope& operator=(const InputScope&) = delete;

 private:
  FrameInput* previous_;
};
// The input lent by the innermost scope (an empty one without a scope).
FrameInput& input();
// Consumes the key from the frame's input and hides it from ImGui's widgets
// for the rest of the frame.
bool consume_key(Key key, Mods mods);
// Typing that came while nothing held the keyboard and the message box could
// not take it yet (the views could not draw, a control the pointer holds):
// this frame's text and the keys that edit at its end are kept, in order.
void hold_typing();
// Puts the typing kept before this frame's input, for the field that now
// holds the keyboard (the box, or a field that what the control opened
// gives the keyboard); false when none was kept.
bool give_held_typing();
// Forgets the typing kept: what the control opened has the keyboard and no
// field to take it.
void drop_held_typing();
// Whether typing is kept: it is the photographer's unsent words as much as
// the draft is.
bool typing_held();

// Everything drawn inside takes no clicks, is painted faded and holds no
// stop of the focus order.
class Disabled {
 public:
  Disabled(gui::Ui& ui, bool disabled = true);
  ~Disabled();
  Disabled(const Disabled&) = delete;
  Disabled& operator=(const Disabled&) = delete;

 private:
  gui::Ui* ui_;
  bool disabled_;
  bool was_enabled_;
};

// Inside the scope, Pushes wear these fills at rest, hovered and pressed,
// with one label colour, in place of the theme's looks (a group's default
// button).
class PushColours {
 public:
  PushColours(gui::Color idle, gui::Color hovered, gui::Color pressed, gui::Color label);
  ~PushColours();
  PushColours(const PushColours&) = delete;
  PushColours& operator=(const PushColours&) = delete;

  gui::Color idle, hovered, pressed, label;

 private:
  const PushColours* previous_;
};

// A row laid out from its right edge: each item is measured first, then
// placed left of the one before, centred on the row's height.
class RightToLeft {
 public:
  RightToLeft(float left, float right, float top, float height);
  ~RightToLeft();
  RightToLeft(const RightToLeft&) = delete;
  RightToLeft& operator=(const RightToLeft&) = delete;

  // The width still free between the row's left end and its placed items.
  float available() const { return right_ - left_; }
  float left() const { return left_; }
  float right() const { return right_; }
  float top() const { return top_; }
  float height() const { return height_; }
  // Moves the cursor to the top-left corner of an item of this size and
  // takes its room.
  void place(float width, float item_height);
  void space(float width) { right_ -= width; }
  // The innermost row, or none.
  static RightToLeft* current();

 private:
  float left_, right_, top_, height_;
  RightToLeft* previous_;
};

// Narrows the area's right edge (what `available_width` reads) until the
// scope ends.
class RightEdge {
 public:
  RightEdge(float right);
  ~RightEdge();
  RightEdge(const RightEdge&) = delete;
  RightEdge& operator=(const RightEdge&) = delete;

 private:
  float work_, content_;
};

// The free width where the next item goes: the innermost right-to-left row's,
// or the area's.
float available_width(gui::Ui& ui);
// Moves the cursor down by `height` (taken as room, so the area grows with it).
void vertical_space(float height);

// The hover text for a widget, through the theme's tip look.
void tip_when_hovered(gui::Ui& ui, const gui::Response& response, std::string text);

// --- keyboard focus ---
//
// Every control that takes clicks is a stop of its window's focus order, in
// the order the controls are drawn. Tab moves the keyboard focus to the next
// stop and Shift+Tab to the one before, wrapping around; in an open menu the
// up and down arrows do the same. Space or Enter presses the focused control;
// a focused control wears its focus look. The order a key moves through is
// the one drawn in the frame before. Disabled controls are no stops. While a
// modal or a menu is open only its own stops are reached (a focus left under
// it waits there, inert, until it closes); closed, it gives the focus back
// to the control that opened it (FocusPart). A pointer press takes the focus
// from a control. A control that is no longer drawn (used and gone, disabled)
// hands the focus to its neighbour in the order of its own window, among
// those in sight: a control drawn in its place, else a text field right
// beside it (which takes the keyboard), else the next control, else the one
// before; with none left there, the focus is dropped. A text field keeps the
// toolkit's own focus (the active item) and is told by `field_stop` when the
// focus comes to it or leaves it.

// A control's place in the order, registered where it is drawn (before
// ImGui::ItemAdd, so that a control scrolled out of sight is still reached;
// the focus brings it into view).
struct Stop {
  bool focused = false;    // has the keyboard focus: its own keys go to it
  bool shown = false;      // the focus came from the keyboard: the focus look shows
  bool activated = false;  // Space or Enter pressed it in this frame (taken from the input)
};
Stop stop(std::uint32_t id, Rect rect);

// A part drawn before and passed over now (a transcript row out of sight)
// keeps its stops: `stop_mark` before drawing it and `stops_since` after give
// the controls' stops it registered, and `stand_in` registers one again at
// the place it would have now, without drawing it. The order and the focus
// keep it there, and Tab reaching it brings it into view, where it is drawn
// and takes the focus.
struct StopPlace {
  std::uint32_t id = 0;
  Rect rect;
};
std::size_t stop_mark();
std::vector<StopPlace> stops_since(std::size_t mark);
void stand_in(std::uint32_t id, Rect rect);

// ImGui's item with its button behaviour for a control at `rect`, joined to
// the focus order: clicked by the pointer or pressed from the keyboard.
struct Pressable {
  bool shown = false;  // ImGui did not clip it
  bool clicked = false;
  bool hovered = false;
  bool held = false;
  bool focused = false;  // keyboard focus shown: the control wears its focus look
};
Pressable pressable(std::uint32_t id, Rect rect);

// What a text field does with the focus in this frame. The field calls
// `field_stop` once a frame before it is drawn, in drawing order, saying
// whether it holds the keyboard now. A field that asks for the keyboard by
// itself calls `focus` with its id (not shown) as it asks, also on `Free`:
// the focus is the field's from that frame on, which may be the last before
// the window rests, so the next Tab goes on from it. A field found holding
// the keyboard while a control has the focus keeps it when a pointer press
// gave it (the source of ImGui's active item, when the field's id is that
// item) and lets it go otherwise: a request of its own that landed after Tab
// moved on.
enum class FieldFocus : std::uint8_t {
  Free,       // no control has the focus: the field may ask for it itself
  Elsewhere,  // another control has it: the field leaves it there
  Held,       // the field has it (or is taking it): nothing to do
  Take,       // the keyboard brought it here: the field takes the keyboard now
  Leave,      // the keyboard took it elsewhere: the field lets the keyboard go now
};
FieldFocus field_stop(std::uint32_t id, bool holds);

// Gives the control the focus now (shown: wearing the focus look; a pointer
// press that gives a slider its keys gives it quietly).
void focus(std::uint32_t id, bool shown = true);
// The control with the focus in this window; 0 for none.
std::uint32_t focused();
// The focus came from the keyboard and shows; false for one given quietly
// (a slider the pointer pressed) or none.
bool focus_shown();

// A dialog, popover or view drawn over or in place of the control that
// opened it (its opener: the control with the focus as it came). The kit's
// modals and menus are such parts by themselves; a view that is none marks
// its part by holding a FocusPart while it draws it, each frame it shows.
// When the part goes with the focus left in it (or dropped with it), the
// focus goes back to the opener where that is drawn in sight, shown as it
// was; else the rules above hold. A pointer press leaves the focus to the
// pointer, so a dialog closed by the pointer gives nothing back. `confine`
// keeps Tab and Shift+Tab among the part's own layer's stops while it shows,
// as a modal does, for a popover that lets clicks through.
class FocusPart {
 public:
  explicit FocusPart(std::uint32_t id, bool confine = false);
  ~FocusPart();
  FocusPart(const FocusPart&) = delete;
  FocusPart& operator=(const FocusPart&) = delete;

 private:
  std::uint32_t previous_;
};

// The toolkit's running count of frame passes.
std::uint64_t pass();
// Memory that lasts between frames, per identifier (within the current window).
std::uint32_t id_of(std::string_view name, std::uint32_t seed);
std::int64_t recall(std::uint32_t id, std::int64_t otherwise = 0);
void remember(std::uint32_t id, std::int64_t value);

}  // namespace kit

// Whether an input-method composition is in progress in the text field
// `field` (or confirmed a candidate this frame); call once a frame while
// the field has keyboard focus.
bool composing(std::uint32_t field);
// Removes every plain Enter press (repeats too) from this frame's input;
// true when one was removed. Enter with a modifier stays for the field.
bool consume_plain_enter();

}  // namespace parvel_ui::view
