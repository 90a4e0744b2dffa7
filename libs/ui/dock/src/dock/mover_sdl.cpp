// The chat window's mover on an SDL2 window under X11: styled, framed and
// ordered through SDL where it has the call, and through the window manager's
// EWMH messages on SDL's own connection where it has not (restacking next to
// another client, desktops). Frames are outer frames: the decorations the
// window manager reports in _NET_FRAME_EXTENTS are added to the client area.
#include "dock/x11_support.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cmath>

namespace parvel_ui::dock::sdl {

namespace {

using platform::Rect;
using platform::Stacking;
using x11::Extents;

int mover_round(double v) { return static_cast<int>(std::lround(v)); }

class SdlDockWindow final : public platform::DockWindow {
 public:
  SdlDockWindow(SDL_Window* window, Display* display, Window xid)
      : window_(window), display_(display), xid_(xid), atoms_(display) {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    start_bordered_ = (flags & SDL_WINDOW_BORDERLESS) == 0;
    start_resizable_ = (flags & SDL_WINDOW_RESIZABLE) != 0;
    SDL_GetWindowMinimumSize(window_, &start_min_w_, &start_min_h_);
    x11::ignore_errors_on(display_);
  }
  ~SdlDockWindow() override { x11::stop_ignoring_errors_on(display_); }
  SdlDockWindow(const SdlDockWindow&) = delete;
  SdlDockWindow& operator=(const SdlDockWindow&) = delete;

  void set_docked(bool docked) override {
    const auto before = frame();
    if (docked) {
      SDL_SetWindowBordered(window_, SDL_FALSE);
      // A window of fixed size would refuse the frames docking gives it.
      SDL_SetWindowResizable(window_, SDL_TRUE);
      SDL_SetWindowMinimumSize(window_, 1, 1);
    } else {
      SDL_SetWindowMinimumSize(window_, std::max(start_min_w_, 1), std::max(start_min_h_, 1));
      SDL_SetWindowBordered(window_, start_bordered_ ? SDL_TRUE : SDL_FALSE);
      SDL_SetWindowResizable(window_, start_resizable_ ? SDL_TRUE : SDL_FALSE);
      set_above(false);
    }
    docked_ = docked;
    if (before) set_frame(*before);
  }

  void set_frame(const Rect& r) override {
    const Extents e = extents();
    const int x = mover_round(r.x);
    const int y = mover_round(r.y);
    const int w = std::max(1, mover_round(r.w) - static_cast<int>(e.left + e.right));
    const int h = std::max(1, mover_round(r.h) - static_cast<int>(e.top + e.bottom));
    Window root = None;
    int cx = 0, cy = 0;
    unsigned int cw = 0, ch = 0, border = 0, depth = 0;
    const bool known = XGetGeometry(display_, xid_, &root, &cx, &cy, &cw, &ch, &border, &depth) != 0;
    // The window manager puts the outer top-left corner where the client asks
    // (north-west gravity); a move alone keeps the size, so nothing redraws.
    if (known && static_cast<int>(cw) == w && static_cast<int>(ch) == h) {
      XMoveWindow(display_, xid_, x, y);
    } else {
      // The size through SDL, so that its idea of the window's size (the
      // next frame's) changes with it even while the window is hidden, when
      // no configure event would tell it.
      SDL_SetWindowSize(window_, w, h);
      XMoveWindow(display_, xid_, x, y);
    }
    XFlush(display_);
  }

  std::optional<Rect> frame() override {
    Window root = None, child = None;
    int x = 0, y = 0, rx = 0, ry = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (XGetGeometry(display_, xid_, &root, &x, &y, &w, &h, &border, &depth) == 0) return std::nullopt;
    if (XTranslateCoordinates(display_, xid_, DefaultRootWindow(display_), 0, 0, &rx, &ry, &child) == 0) {
      return std::nullopt;
    }
    const Extents e = extents();
    return Rect{static_cast<double>(rx - e.left), static_cast<double>(ry - e.top),
                static_cast<double>(w + e.left + e.right), static_cast<double>(h + e.top + e.bottom)};
  }

  void set_stacking(const Stacking& s) override {
    if (std::holds_alternative<Stacking::Hidden>(s.kind)) {
      SDL_HideWindow(window_);
      return;
    }
    if (std::holds_alternative<Stacking::Normal>(s.kind)) {
      set_above(false);
      if (!is_visible()) front_regardless();
      return;
    }
    if (std::holds_alternative<Stacking::Floating>(s.kind)) {
      set_above(true);
      front_regardless();
      return;
    }
    set_above(false);
    const bool below = std::holds_alternative<Stacking::Below>(s.kind);
    const std::uint64_t id = below ? std::get<Stacking::Below>(s.kind).id : std::get<Stacking::Above>(s.kind).id;
    if (!on_active_space()) {
      front_regardless();
      to_current_desktop();
    }
    SDL_ShowWindow(window_);
    x11::send_to_root(display_, xid_, atoms_.restack_window, 2, static_cast<long>(id),
                      below ? x11::restack_below : x11::restack_above);
  }

  bool is_visible() override {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    return (flags & SDL_WINDOW_SHOWN) != 0 && (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
  }

  bool on_active_space() override {
    const auto current = x11::read_longs(display_, DefaultRootWindow(display_), atoms_.current_desktop,
                                         atoms_.cardinal);
    const auto mine = x11::read_longs(display_, xid_, atoms_.wm_desktop, atoms_.cardinal);
    if (!current || current->empty() || !mine || mine->empty()) return true;
    const unsigned long desktop = (*mine)[0] & 0xFFFFFFFFUL;
    return desktop == 0xFFFFFFFFUL || desktop == ((*current)[0] & 0xFFFFFFFFUL);
  }

  std::vector<layout::Display> displays() override { return displays_of(); }

  bool is_active() override { return SDL_GetKeyboardFocus() != nullptr; }

  void bring_front() override {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
  }

  // Asked of the X server: SDL's global pointer is refreshed only by raw
  // input, and stays put while the pointer is warped (remote desktops).
  std::optional<platform::Point> pointer() override {
    Window root = None, child = None;
    int x = 0, y = 0, in_x = 0, in_y = 0;
    unsigned int mask = 0;
    if (XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &in_x, &in_y, &mask) == False)
      return std::nullopt;  // on another screen
    return platform::Point{static_cast<double>(x), static_cast<double>(y)};
  }

  void set_app_hidden(bool hidden) override {
    if (hidden) {
      SDL_HideWindow(window_);
    } else {
      SDL_ShowWindow(window_);
    }
  }

 private:
  // The decorations: none while docked; while free the window manager's, or
  // the last ones seen while it has not yet put them back after docking.
  Extents extents() {
    if (docked_) return {};
    const Extents now = x11::read_extents(display_, atoms_, xid_);
    if (now != Extents{}) {
      seen_extents_ = now;
      return now;
    }
    return start_bordered_ ? seen_extents_ : Extents{};
  }

  void set_above(bool above) {
    if (above_ == above) return;
    SDL_SetWindowAlwaysOnTop(window_, above ? SDL_TRUE : SDL_FALSE);
    above_ = above;
  }

  // Shown and on top of its layer without taking the focus.
  void front_regardless() {
    SDL_ShowWindow(window_);
    x11::send_to_root(display_, xid_, atoms_.restack_window, 2, None, x11::restack_above);
  }

  void to_current_desktop() {
    const auto current = x11::read_longs(display_, DefaultRootWindow(display_), atoms_.current_desktop,
                                         atoms_.cardinal);
    if (!current || current->empty()) return;
    x11::send_to_root(display_, xid_, atoms_.wm_desktop, static_cast<long>((*current)[0]), 2);
  }

  SDL_Window* window_;
  Display* display_;
  Window xid_;
  x11::Atoms atoms_;
  bool start_bordered_ = true;
  bool start_resizable_ = true;
  int start_min_w_ = 1, start_min_h_ = 1;
  bool docked_ = false;
  bool above_ = false;
  Extents seen_extents_;
};

SDL_Window* mover_window_titled(std::string_view title) {
  // SDL numbers its windows from 1 and has no list of them.
  for (Uint32 id = 1; id < 256; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w == nullptr) continue;
    const char* t = SDL_GetWindowTitle(w);
    if (t != nullptr && title == t) return w;
  }
  return nullptr;
}

bool mover_x11_of(SDL_Window* window, Display*& display, Window& xid) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xid = info.info.x11.window;
  return display != nullptr && xid != None;
}

}  // namespace

std::unique_ptr<platform::DockWindow> make_dock_window(SDL_Window* window) {
  if (window == nullptr) return nullptr;
  Display* display = nullptr;
  Window xid = None;
  if (!mover_x11_of(window, display, xid)) return nullptr;
  return std::make_unique<SdlDockWindow>(window, display, xid);
}

std::vector<layout::Display> displays_of() {
  std::vector<layout::Display> out;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return out;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect whole, usable;
    if (SDL_GetDisplayBounds(i, &whole) != 0) continue;
    if (SDL_GetDisplayUsableBounds(i, &usable) != 0) usable = whole;
    layout::Display d;
    d.frame = Rect{double(whole.x), double(whole.y), double(whole.w), double(whole.h)};
    d.visible = Rect{double(usable.x), double(usable.y), double(usable.w), double(usable.h)};
    out.push_back(d);
  }
  return out;
}

void keep_picker_with_chat(std::string_view picker_title, std::string_view chat_title, bool keep) {
  SDL_Window* picker = mover_window_titled(picker_title);
  if (picker == nullptr) return;
  if ((SDL_GetWindowFlags(picker) & SDL_WINDOW_FULLSCREEN) != 0) return;
  SDL_Window* chat = mover_window_titled(chat_title);
  const bool chat_above = chat != nullptr && (SDL_GetWindowFlags(chat) & SDL_WINDOW_ALWAYS_ON_TOP) != 0;
  const bool want_above = keep && chat_above;
  const bool is_above = (SDL_GetWindowFlags(picker) & SDL_WINDOW_ALWAYS_ON_TOP) != 0;
  if (want_above == is_above) return;
  SDL_SetWindowAlwaysOnTop(picker, want_above ? SDL_TRUE : SDL_FALSE);
  Display* display = nullptr;
  Window picker_xid = None, chat_xid = None;
  if (keep && chat != nullptr && mover_x11_of(picker, display, picker_xid) &&
      mover_x11_of(chat, display, chat_xid)) {
    const x11::Atoms atoms(display);
    x11::send_to_root(display, picker_xid, atoms.restack_window, 2, static_cast<long>(chat_xid), x11::restack_above);
  }
}

}  // namespace parvel_ui::dock::sdl
