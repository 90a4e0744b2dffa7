// SDL events to the views' input events.
#include "parvel_ui/gui/sdl_input.hpp"

#include <SDL2/SDL.h>

#include <optional>

namespace parvel_ui::gui {

namespace {

// Turns SDL events into the views' input events, appending at most one per call; read() returns
// true exactly when it appended. Two flags carry over between calls: composing_ tells committed
// text from typed text, and shortcut_ drops the text of a Control chord. Events must therefore
// arrive in SDL's order, with one reader for each stream.
std::optional<Key> sdl_key_of(SDL_Scancode code) {
  static constexpr Key keys[] = {
      Key::Enter, Key::Escape, Key::Tab, Key::Backspace, Key::Delete, Key::Left, Key::Right, Key::Up,
      Key::Down,  Key::Home,   Key::End, Key::PageUp,    Key::PageDown, Key::Space, Key::A, Key::C,
      Key::V,     Key::X,      Key::Z,   Key::Comma,     Key::Minus,  Key::Equals, Key::Digit0, Key::Digit1,
  };
  // Searches scancode() backwards, so the numbers stand in one place; a key added there must join
  // this list too, or its events are dropped.
  for (Key key : keys) {
    if (scancode(key) == static_cast<int>(code)) return key;
  }
  if (code == SDL_SCANCODE_KP_ENTER) return Key::Enter;
  return std::nullopt;
}

Mods sdl_mods_of(Uint16 mod) {
  return Mods{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

int sdl_button_of(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // SDL counts from 1 with the middle button second, so the first three are reordered above and
    // the rest shift down: button 4 becomes 3.
    default: return button - 1;
  }
}

}  // namespace

bool SdlInputReader::read(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Control without Alt makes a shortcut; X11 still makes text of some
      // (the comma of Control+comma), which is dropped below.
      if (e.type == SDL_KEYDOWN) shortcut_ = (e.key.keysym.mod & KMOD_CTRL) != 0 && (e.key.keysym.mod & KMOD_ALT) == 0;
      const auto key = sdl_key_of(e.key.keysym.scancode);
      if (!key) return false;
      out.push_back(KeyEvent{*key, e.type == SDL_KEYDOWN, e.key.repeat != 0, sdl_mods_of(e.key.keysym.mod)});
      return true;
    }
    case SDL_MOUSEMOTION:
      out.push_back(PointerMove{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.push_back(PointerButton{sdl_button_of(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                  static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      return true;
    case SDL_MOUSEWHEEL: {
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
      out.push_back(Wheel{WheelUnit::Lines, e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      return true;
    }
    case SDL_TEXTEDITING:
      // An empty edit text means the composition has ended or was cancelled.
      composing_ = e.edit.text[0] != '\0';
      out.push_back(Preedit{e.edit.text});
      return true;
    case SDL_TEXTINPUT:
      // shortcut_ dates from the last key press, as releases leave it alone. Text that ends a
      // composition passes even while it is set.
      if (!composing_ && shortcut_) return false;
      if (composing_) {
        composing_ = false;
        out.push_back(Commit{e.text.text});
      } else {
        out.push_back(TextInput{e.text.text});
      }
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      // Without this, the first text typed after the focus returns would be taken for a commit.
      composing_ = false;
      out.push_back(FocusLost{});
      return true;
    default: return false;
  }
}

}  // namespace parvel_ui::gui
