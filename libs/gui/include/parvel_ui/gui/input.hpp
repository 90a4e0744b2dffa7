// The frame's raw input in order, as the views see it: pointer moves, presses
// and releases, focus lost, wheel steps, keys with repeat and modifiers, and
// the input method's preedit and commit. A view may consume a key press; a
// consumed key is hidden from ImGui's widgets for the rest of the frame.
// Command is Control and Option is Alt here.
//
// The native runner builds these from its SDL events; the headless harness
// scripts them.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace parvel_ui::gui {

enum class Key : std::uint8_t {
  Enter, Escape, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, PageUp, PageDown, Space,
  A, C, V, X, Z, Comma, Minus, Equals, Digit0, Digit1,
};

struct Mods {
  bool shift = false;
  bool command = false;
  bool option = false;
  bool none() const { return !shift && !command && !option; }
  friend bool operator==(Mods, Mods) = default;
};

struct KeyEvent {
  Key key = Key::Enter;
  bool pressed = true;
  bool repeat = false;
  Mods mods;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};
struct PointerMove {
  float x = 0, y = 0;
  friend bool operator==(const PointerMove&, const PointerMove&) = default;
};
struct PointerButton {
  int button = 0;  // 0 primary, 1 secondary, 2 middle
  bool pressed = true;
  float x = 0, y = 0;
  friend bool operator==(const PointerButton&, const PointerButton&) = default;
};
struct FocusLost {
  friend bool operator==(const FocusLost&, const FocusLost&) = default;
};
enum class WheelUnit : std::uint8_t { Lines, Pages, Points };
struct Wheel {
  WheelUnit unit = WheelUnit::Lines;
  float dx = 0, dy = 0;  // positive dy scrolls towards the top
  friend bool operator==(const Wheel&, const Wheel&) = default;
};
struct TextInput {  // typed characters
  std::string text;
  friend bool operator==(const TextInput&, const TextInput&) = default;
};
struct Preedit {  // the input method's text being composed
  std::string text;
  friend bool operator==(const Preedit&, const Preedit&) = default;
};
struct Commit {  // the input method's chosen text
  std::string text;
  friend bool operator==(const Commit&, const Commit&) = default;
};

using InputEvent = std::variant<KeyEvent, PointerMove, PointerButton, FocusLost, Wheel, TextInput, Preedit, Commit>;

// One frame's events with the consume operations.
class InputEvents {
 public:
  InputEvents() = default;
  explicit InputEvents(std::vector<InputEvent> events) : events_(std::move(events)) {}

  // The events not consumed, in order.
  const std::vector<InputEvent>& events() const { return events_; }
  void push(InputEvent event) { events_.push_back(std::move(event)); }
  // Puts events that came earlier before this frame's own.
  void prepend(std::vector<InputEvent> earlier) {
    earlier.insert(earlier.end(), std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
    events_ = std::move(earlier);
  }

  // Removes every press (repeats included) of the key with exactly these
  // modifiers; true when one was removed. Its key is then hidden from ImGui.
  bool consume_key(Key key, Mods mods);
  // A press of the key with exactly these modifiers is still here.
  bool pressed(Key key, Mods mods) const;
  // Keys consumed in this frame.
  const std::vector<Key>& consumed() const { return consumed_; }

 private:
  std::vector<InputEvent> events_;
  std::vector<Key> consumed_;
};

// The SDL2 scancode of a key: the index ImGui's SDL backend uses too.
int scancode(Key key);

}  // namespace parvel_ui::gui
