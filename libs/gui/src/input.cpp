// One frame's input events and their consume operations.
#include "parvel_ui/gui/input.hpp"

#include <algorithm>

namespace parvel_ui::gui {

namespace {
// Answers key queries over one frame's events and gives each key its scancode. Consuming takes the
// matching presses out of events_, so a later pressed() for the same chord is false. Modifiers
// must be equal, not just included: Control+Shift+Z does not answer a query for Control+Z.
bool input_is_press(const InputEvent& event, Key key, Mods mods) {
  const auto* k = std::get_if<KeyEvent>(&event);
  return k && k->pressed && k->key == key && k->mods == mods;
}
}  // namespace

// Two presses and one release of a chord leave just the release, and the key enters consumed_
// once.
bool InputEvents::consume_key(Key key, Mods mods) {
  const std::size_t before = events_.size();
  std::erase_if(events_, [&](const InputEvent& e) { return input_is_press(e, key, mods); });
  if (events_.size() == before) return false;
  consumed_.push_back(key);
  return true;
}

bool InputEvents::pressed(Key key, Mods mods) const {
  return std::any_of(events_.begin(), events_.end(), [&](const InputEvent& e) { return input_is_press(e, key, mods); });
}

// These are USB HID usage numbers, which SDL's scancodes share, so sdl_key_of can compare them
// directly.
int scancode(Key key) {
  switch (key) {
    case Key::Enter: return 40;
    case Key::Escape: return 41;
    case Key::Backspace: return 42;
    case Key::Tab: return 43;
    case Key::Space: return 44;
    case Key::Minus: return 45;
    case Key::Equals: return 46;
    case Key::Comma: return 54;
    case Key::Home: return 74;
    case Key::PageUp: return 75;
    case Key::Delete: return 76;
    case Key::End: return 77;
    case Key::PageDown: return 78;
    case Key::Right: return 79;
    case Key::Left: return 80;
    case Key::Down: return 81;
    case Key::Up: return 82;
    case Key::A: return 4;
    case Key::C: return 6;
    case Key::V: return 25;
    case Key::X: return 27;
    case Key::Z: return 29;
    case Key::Digit1: return 30;
    case Key::Digit0: return 39;
  }
  return 0;
}

}  // namespace parvel_ui::gui
