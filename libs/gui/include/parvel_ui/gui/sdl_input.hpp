// The native runner's SDL events as the views' input events, in order.
#pragma once

#include <vector>

#include "parvel_ui/gui/input.hpp"

union SDL_Event;

namespace parvel_ui::gui {

class SdlInputReader {
 public:
  // Appends what the main window's event means to the views; false when it
  // means nothing to them. Text typed while the input method composes is its
  // commit; text that comes of a shortcut (Control with a key) is not typing.
  bool read(const SDL_Event& event, std::vector<InputEvent>& out);

 private:
  bool composing_ = false;
  bool shortcut_ = false;  // the last key pressed was one of a shortcut
};

}  // namespace parvel_ui::gui
