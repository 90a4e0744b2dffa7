// Kept out of unity batches: Xlib's macros (None, Status, Bool) clash with
// names in other headers.
#include "x_screen.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

// Reads the root window's pixels and drives the pointer and keyboard focus, each call over a short
// X connection of its own. Without a display the input calls do nothing and the picture is empty.
// The requested area must lie inside the root window, or the server answers with an error.
std::vector<std::uint8_t> sdl_screen_shot(int width, int height) {
  std::vector<std::uint8_t> rgba;
  Display* x = XOpenDisplay(nullptr);
  if (!x) return rgba;
  XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image) {
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
      for (int xx = 0; xx < width; ++xx) {
        const unsigned long p = XGetPixel(image, xx, y);
        // Red is taken from bits 16 to 23 of the pixel, so 0x336699 becomes 51, 102, 153, 255.
        auto* out = &rgba[(static_cast<std::size_t>(y) * width + xx) * 4];
        out[0] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
        out[1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
        out[2] = static_cast<std::uint8_t>(p & 0xFF);
        out[3] = 255;
      }
    }
    XDestroyImage(image);
  }
  XCloseDisplay(x);
  return rgba;
}

namespace {

// Does `what` on $DISPLAY and waits until the server has done it.
template <class F>
void sdl_x_do(F what) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  what(d);
  XSync(d, False);
  XCloseDisplay(d);
}

}  // namespace

void sdl_x_pointer(int x, int y, std::optional<bool> press) {
  sdl_x_do([&](Display* d) {
    // The motion goes first on the same connection, so the press lands at the new point.
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    if (press) XTestFakeButtonEvent(d, 1, *press ? True : False, CurrentTime);
  });
}

void sdl_x_button(bool press) {
  sdl_x_do([&](Display* d) { XTestFakeButtonEvent(d, 1, press ? True : False, CurrentTime); });
}

void sdl_x_warp(int x, int y) {
  // None as the source window sets no condition on where the pointer is now.
  sdl_x_do([&](Display* d) { XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y); });
}

void sdl_x_focus_root() {
  sdl_x_do([](Display* d) { XSetInputFocus(d, DefaultRootWindow(d), RevertToNone, CurrentTime); });
}
