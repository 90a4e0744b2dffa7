// The smoke test's hands and eyes on the X display: finding the program's
// windows, reading the root window's pixels, and pointer and keys through
// XTest. Xlib stays inside x_display.cpp (its macros clash with other headers).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace smoke {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows top first
  // How many different colours the area holds (capped at `cap`): a blank area has one.
  std::size_t colours_in(const Rect& area, std::size_t cap = 64) const;
  // How many pixels of the area are greys from `low` to `high`: words typed
  // in #e6e6e6 are the greys from 170 up, brighter than any hint.
  std::size_t greys_in(const Rect& area, int low, int high) const;
};

// Where the window's message box is on the screen: a point on the widest band
// of one colour other than the window's own in its lower half; none when
// there is no such band at least half the window wide.
std::optional<std::pair<int, int>> message_box_at(const Shot& shot, const Rect& frame);

class XDisplay {
 public:
  // $DISPLAY; none when it cannot be opened or XTest is missing.
  static std::unique_ptr<XDisplay> open();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // Mapped top-level windows of the process, with their titles, in stacking order.
  struct Window {
    unsigned long id = 0;
    std::string title;
    Rect frame;
  };
  std::vector<Window> windows_of(int pid);

  // Gives the window the keyboard focus, as a window manager does on a click
  // (Xvfb runs none).
  void focus(unsigned long window);
  // Brings the window above the others, as a window manager does on a click.
  void raise(unsigned long window);
  Shot root_shot();
  // The root window once `area` holds at least `least_colours` colours,
  // looked at again for up to `patience`: under load the screen can show a
  // frame a moment after the window drew it. A picture still short of them
  // after that is returned as it is, for the caller to call blank; empty when
  // the root window cannot be read.
  Shot shot_showing(const Rect& area, std::size_t least_colours = 8,
                    std::chrono::milliseconds patience = std::chrono::seconds(20));
  void click(int x, int y);
  // A press released at once, as a quick tap on a touchpad is: both reach
  // the window together.
  void tap(int x, int y);
  void move(int x, int y);
  // Presses (true) or releases (false) the primary button where the pointer
  // is: a drag is a press, moves, and a release.
  void button(bool down);
  // Moves the pointer as remote desktops and some input tools do, by warping
  // it: the window hears the move, but no raw input is generated.
  void warp(int x, int y);
  // Types ASCII text (letters, digits, space and common marks).
  void type(const std::string& text);
  // A key pressed and released, with Shift held around it when asked.
  void key(const std::string& keysym_name, bool shift = false);

  struct Impl;

 private:
  explicit XDisplay(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace smoke
