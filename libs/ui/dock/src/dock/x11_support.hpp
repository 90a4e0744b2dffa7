// Xlib helpers shared by the tracker's backend and the mover: the EWMH atoms,
// property reads, and an error handler that keeps a vanished window from
// ending the program. Only x11_*.cpp include this (Xlib's macros).
#pragma once

// Docking's own headers come before Xlib's, whose Above and Below macros
// would otherwise rename the stacking's variants.
#include "parvel_ui/dock/platform.hpp"
#include "parvel_ui/dock/x11.hpp"

#include <X11/Xlib.h>
#undef Above
#undef Below

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parvel_ui::dock::x11 {

struct Atoms {
  explicit Atoms(Display* display);
  Atom client_list, client_list_stacking, active_window, current_desktop, supporting_wm_check;
  Atom wm_pid, wm_desktop, wm_window_type, wm_state, frame_extents, window_opacity, restack_window;
  Atom type_normal, type_desktop, type_dock, type_toolbar, type_menu, type_utility, type_splash, type_dialog,
      type_dropdown_menu, type_popup_menu, type_tooltip, type_notification, type_combo, type_dnd;
  Atom state_hidden, state_fullscreen, state_above, state_below;
  Atom cardinal, window, atom;
};

// A 32-bit property as numbers; none when it is missing, of another type, or
// the window is gone.
std::optional<std::vector<unsigned long>> read_longs(Display* display, Window window, Atom property, Atom type);

// The left, right, top and bottom decoration sizes; zeros when not set.
struct Extents {
  long left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const Extents&) const = default;
};
Extents read_extents(Display* display, const Atoms& atoms, Window window);

// Errors on a display registered here are ignored (the window they name has
// gone; the call that met them reports failure itself); others go to the
// handler that was there before.
void ignore_errors_on(Display* display);
void stop_ignoring_errors_on(Display* display);

// Stack modes of a restack request (X's Above and Below), sent with source 2:
// a pager, whose requests window managers carry out.
inline constexpr long restack_above = 0;
inline constexpr long restack_below = 1;

// An EWMH client message to the root window, as pagers send them.
void send_to_root(Display* display, Window about, Atom message, long l0, long l1 = 0, long l2 = 0, long l3 = 0,
                  long l4 = 0);

}  // namespace parvel_ui::dock::x11
