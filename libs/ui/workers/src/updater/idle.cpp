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

std::optional<std::uint64_t> idle_of(Display* display) {
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  if (info == nullptr) return std::nullopt;
  std::optional<std::uint64_t> secs;
  if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info) != 0) secs = info->idle / 1000;
  XFree(info);
  return secs;
}

bool has_extension(Display* display) {
  int event_base = 0;
  int error_base = 0;
  return XScreenSaverQueryExtension(display, &event_base, &error_base) != 0;
}

// One connection for the process: the question is asked every frame while a
// version is staged. Null when there is no display or no extension.
struct IdleDisplay {
  std::mutex mutex;
  Display* display = nullptr;
  IdleDisplay() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return;
    display = XOpenDisplay(name);
    if (display != nullptr && !has_extension(display)) {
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
  return idle_of(idle.display);
}

std::optional<std::uint64_t> idle_secs_on(const std::string& display_name) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return std::nullopt;
  auto secs = has_extension(display) ? idle_of(display) : std::nullopt;
  XCloseDisplay(display);
  return secs;
}

}  // namespace parvel_ui::updater::platform
