// The time since the last input on the display, from the X screen-saver
// extension (standing in for the Mac's HID idle time).
#include "parvel_ui/updater/platform.hpp"

#include <cstdlib>
#include <mutex>

// Last: Xlib's macros (Status, None, Bool...) would spoil the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace parvel_ui::updater::platform {

namespace {

// One connection for the process: the question is asked every frame while a
// version is staged. Null when there is no display or no extension.
struct IdleDisplay {
  std::mutex mutex;
  Display* display = nullptr;
  IdleDisplay() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return;
    display = XOpenDisplay(name);
    int event_base = 0;
    int error_base = 0;
    if (display != nullptr && XScreenSaverQueryExtension(display, &event_base, &error_base) == 0) {
      XCloseDisplay(display);
      display = nullptr;
    }
  }
};

}  // namespace

std::optional<std::uint64_t> system_idle_secs() {
  static IdleDisplay idle;
  if (idle.display == nullptr) return std::nullopt;
  std::lock_guard lock(idle.mutex);
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  if (info == nullptr) return std::nullopt;
  std::optional<std::uint64_t> secs;
  if (XScreenSaverQueryInfo(idle.display, DefaultRootWindow(idle.display), info) != 0) secs = info->idle / 1000;
  XFree(info);
  return secs;
}

}  // namespace parvel_ui::updater::platform
