// Kept out of unity batches: Xlib's macros (None, Status, Bool) clash with
// names in other headers.
#include "try_display.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace search_e2e {

namespace {

// One property of 32-bit items, as longs; empty when it is missing.
std::vector<unsigned long> longs_of(Display* d, ::Window w, const char* name, Atom kind) {
  std::vector<unsigned long> out;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so at most 4096 items come back. A property of another type
  // than `kind` yields no items, the same as a missing one.
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 4096, False, kind, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && format == 32) {
    // Xlib hands over format 32 items as C longs, 8 bytes each on 64-bit Linux, so reading them as
    // 32-bit integers would split each one.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    out.assign(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return out;
}

// Takes the UTF-8 title first, up to 4096 bytes, and falls back to the older WM_NAME when that is
// missing or empty.
std::string title_of(Display* d, ::Window w) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 8)
    title.assign(reinterpret_cast<const char*>(data), count);
  if (data != nullptr) XFree(data);
  if (title.empty()) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name != nullptr) title = name;
    if (name != nullptr) XFree(name);
  }
  return title;
}

}  // namespace

std::vector<ShownWindow> shown_windows() {
  std::vector<ShownWindow> out;
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return out;
  const ::Window root = DefaultRootWindow(d);
  std::vector<unsigned long> ids = longs_of(d, root, "_NET_CLIENT_LIST", XA_WINDOW);
  // A missing list and an empty one look alike here; both lead to the root's children.
  if (ids.empty()) {
    ::Window parent = 0, *children = nullptr;
    ::Window root_back = 0;
    unsigned int count = 0;
    if (XQueryTree(d, root, &root_back, &parent, &children, &count) && children != nullptr)
      ids.assign(children, children + count);
    if (children != nullptr) XFree(children);
  }
  for (const unsigned long id : ids) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(d, id, &attributes) || attributes.map_state != IsViewable) continue;
    int x = 0, y = 0;
    ::Window child = 0;
    // The attributes' x and y count from the parent, which may be a window manager's frame. With a
    // frame at 100,50 and the client 4,24 inside it, they say 4,24 while this gives 104,74.
    if (!XTranslateCoordinates(d, id, root, 0, 0, &x, &y, &child)) continue;
    const auto pid = longs_of(d, id, "_NET_WM_PID", XA_CARDINAL);
    out.push_back(ShownWindow{pid.empty() ? 0 : static_cast<int>(pid.front()),
                              {id, title_of(d, id), smoke::Rect{x, y, attributes.width, attributes.height}}});
  }
  XCloseDisplay(d);
  return out;
}

bool window_manager_runs() {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return false;
  // Only the property's presence counts; the window it names is not looked up.
  const bool runs = !longs_of(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
  XCloseDisplay(d);
  return runs;
}

}  // namespace search_e2e
