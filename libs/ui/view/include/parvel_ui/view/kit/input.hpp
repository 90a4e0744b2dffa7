// The frame's raw input as the views see it (gui/input.hpp): the native
// runner builds it from its events and the headless harness scripts it.
#pragma once

#include "parvel_ui/gui/input.hpp"

namespace parvel_ui::view::kit {

using gui::Commit;
using gui::FocusLost;
using gui::InputEvent;
using gui::Key;
using gui::KeyEvent;
using gui::Mods;
using gui::PointerButton;
using gui::PointerMove;
using gui::Preedit;
using gui::TextInput;
using gui::Wheel;
using gui::WheelUnit;
using FrameInput = gui::InputEvents;

}  // namespace parvel_ui::view::kit
