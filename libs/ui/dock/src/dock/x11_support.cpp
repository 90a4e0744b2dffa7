// Xlib helpers of docking: atoms, property reads, the error filter and root
// client messages.
#include "dock/x11_support.hpp"

#include <X11/Xatom.h>

#include <algorithm>
#include <mutex>

namespace parvel_ui::dock::x11 {

namespace {

// Wraps the Xlib calls docking needs: it looks up atoms, copies 32-bit properties into vectors,
// silences protocol errors on chosen displays and sends client messages to the root window. An
// Atoms value comes first, since read_extents takes it and the other calls are handed single
// atoms. Xlib has one error handler per process, so the filter works on static state: a list of
// quiet displays under one mutex, and the handler it replaced. Once installed, the filter stays;
// unregistering a display just shortens the list.
Atom x11_intern(Display* d, const char* name) { return XInternAtom(d, name, False); }

std::mutex& x11_error_mutex() {
  static std::mutex m;
  return m;
}
std::vector<Display*>& x11_quiet_displays() {
  static std::vector<Display*> v;
  return v;
}
XErrorHandler x11_previous_handler = nullptr;
bool x11_handler_installed = false;

// The lock covers the lookup and is released before the previous handler runs. std::mutex is not
// recursive, so a previous handler that called ignore_errors_on would otherwise deadlock.
int x11_filter_error(Display* display, XErrorEvent* event) {
  {
    std::lock_guard lock(x11_error_mutex());
    const auto& quiet = x11_quiet_displays();
    if (std::find(quiet.begin(), quiet.end(), display) != quiet.end()) return 0;
  }
  return x11_previous_handler != nullptr ? x11_previous_handler(display, event) : 0;
}

}  // namespace

// x11_intern passes False for only-if-exists, so a name the server does not know yet is created. A
// lookup can cost a round trip, so build this once per display and keep it. The last three are
// predefined constants.
Atoms::Atoms(Display* d)
    : client_list(x11_intern(d, "_NET_CLIENT_LIST")),
      client_list_stacking(x11_intern(d, "_NET_CLIENT_LIST_STACKING")),
      active_window(x11_intern(d, "_NET_ACTIVE_WINDOW")),
      current_desktop(x11_intern(d, "_NET_CURRENT_DESKTOP")),
      supporting_wm_check(x11_intern(d, "_NET_SUPPORTING_WM_CHECK")),
      wm_pid(x11_intern(d, "_NET_WM_PID")),
      wm_desktop(x11_intern(d, "_NET_WM_DESKTOP")),
      wm_window_type(x11_intern(d, "_NET_WM_WINDOW_TYPE")),
      wm_state(x11_intern(d, "_NET_WM_STATE")),
      frame_extents(x11_intern(d, "_NET_FRAME_EXTENTS")),
      window_opacity(x11_intern(d, "_NET_WM_WINDOW_OPACITY")),
      restack_window(x11_intern(d, "_NET_RESTACK_WINDOW")),
      type_normal(x11_intern(d, "_NET_WM_WINDOW_TYPE_NORMAL")),
      type_desktop(x11_intern(d, "_NET_WM_WINDOW_TYPE_DESKTOP")),
      type_dock(x11_intern(d, "_NET_WM_WINDOW_TYPE_DOCK")),
      type_toolbar(x11_intern(d, "_NET_WM_WINDOW_TYPE_TOOLBAR")),
      type_menu(x11_intern(d, "_NET_WM_WINDOW_TYPE_MENU")),
      type_utility(x11_intern(d, "_NET_WM_WINDOW_TYPE_UTILITY")),
      type_splash(x11_intern(d, "_NET_WM_WINDOW_TYPE_SPLASH")),
      type_dialog(x11_intern(d, "_NET_WM_WINDOW_TYPE_DIALOG")),
      type_dropdown_menu(x11_intern(d, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU")),
      type_popup_menu(x11_intern(d, "_NET_WM_WINDOW_TYPE_POPUP_MENU")),
      type_tooltip(x11_intern(d, "_NET_WM_WINDOW_TYPE_TOOLTIP")),
      type_notification(x11_intern(d, "_NET_WM_WINDOW_TYPE_NOTIFICATION")),
      type_combo(x11_intern(d, "_NET_WM_WINDOW_TYPE_COMBO")),
      type_dnd(x11_intern(d, "_NET_WM_WINDOW_TYPE_DND")),
      state_hidden(x11_intern(d, "_NET_WM_STATE_HIDDEN")),
      state_fullscreen(x11_intern(d, "_NET_WM_STATE_FULLSCREEN")),
      state_above(x11_intern(d, "_NET_WM_STATE_ABOVE")),
      state_below(x11_intern(d, "_NET_WM_STATE_BELOW")),
      cardinal(XA_CARDINAL),
      window(XA_WINDOW),
      atom(XA_ATOM) {}

// Reads from offset 0, at most 4096 32-bit units. A type mismatch still comes back as Success, so
// the type and format tests below are what turn it into nullopt.
std::optional<std::vector<unsigned long>> read_longs(Display* display, Window window, Atom property, Atom type) {
  Atom actual_type = None;
  int actual_format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, property, 0, 4096, False, type, &actual_type,
                                        &actual_format, &count, &after, &data);
  if (status != Success) return std::nullopt;
  std::optional<std::vector<unsigned long>> out;
  if (data != nullptr && actual_type == type && actual_format == 32) {
    // Format 32 comes as an array of longs, whatever the size of long.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    out.emplace(values, values + count);
  }
  // The vector holds its own copy by now. The buffer is freed after a mismatch too, where out
  // stays empty.
  if (data != nullptr) XFree(data);
  return out;
}

Extents read_extents(Display* display, const Atoms& atoms, Window window) {
  const auto v = read_longs(display, window, atoms.frame_extents, atoms.cardinal);
  if (!v || v->size() < 4) return {};
  return Extents{static_cast<long>((*v)[0]), static_cast<long>((*v)[1]), static_cast<long>((*v)[2]),
                 static_cast<long>((*v)[3])};
}

void ignore_errors_on(Display* display) {
  std::lock_guard lock(x11_error_mutex());
  // Installing twice would make XSetErrorHandler return x11_filter_error as the previous handler,
  // and the filter would then call itself without end.
  if (!x11_handler_installed) {
    x11_previous_handler = XSetErrorHandler(&x11_filter_error);
    x11_handler_installed = true;
  }
  x11_quiet_displays().push_back(display);
}

void stop_ignoring_errors_on(Display* display) {
  std::lock_guard lock(x11_error_mutex());
  // Removes every entry of this display, so one call undoes several registrations.
  std::erase(x11_quiet_displays(), display);
}

void send_to_root(Display* display, Window about, Atom message, long l0, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.serial = 0;
  e.xclient.send_event = True;
  e.xclient.display = display;
  e.xclient.window = about;
  e.xclient.message_type = message;
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  // A window manager selects substructure redirection on the root window, so these masks make the
  // server deliver the message to it.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  // No reply is awaited, so without the flush the request could wait in Xlib's output buffer.
  XFlush(display);
}

}  // namespace parvel_ui::dock::x11
