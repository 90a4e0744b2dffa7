// The windows on a display as its window manager lists them: where one runs,
// its clients sit inside frames of its own, out of reach of a look at the
// root window's children. Xlib stays inside try_display.cpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "x_display.hpp"

namespace search_e2e {

struct ShownWindow {
  int pid = 0;                     // _NET_WM_PID; 0 when the window names none
  smoke::XDisplay::Window window;  // its place on the root window, without decorations
};

// The viewable top-level windows of $DISPLAY: the window manager's clients
// when one runs, else the root window's children.
std::vector<ShownWindow> shown_windows();

// Whether a window manager has announced itself on $DISPLAY.
bool window_manager_runs();

}  // namespace search_e2e
