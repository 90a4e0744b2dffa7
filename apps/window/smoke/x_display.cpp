// Xlib and XTest for the smoke test. Kept out of unity batches: Xlib's macros
// (None, Status, Bool) clash with names in other headers.
#include "x_display.hpp"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <map>
#include <tuple>
#include <set>
#include <thread>

namespace smoke {

// Stops at the cap, so a large colourful area costs little. The area is cut to the shot's edges,
// and one wholly outside gives 0.
std::size_t Shot::colours_in(const Rect& area, std::size_t cap) const {
  std::set<std::uint32_t> seen;
  for (int y = std::max(0, area.y); y < std::min(height, area.y + area.height); ++y) {
    for (int x = std::max(0, area.x); x < std::min(width, area.x + area.width); ++x) {
      const auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      seen.insert(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
      if (seen.size() >= cap) return cap;
    }
  }
  return seen.size();
}

std::size_t Shot::greys_in(const Rect& area, int low, int high) const {
  std::size_t n = 0;
  for (int y = std::max(0, area.y); y < std::min(height, area.y + area.height); ++y)
    for (int x = std::max(0, area.x); x < std::min(width, area.x + area.width); ++x) {
      const auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      if (p[0] == p[1] && p[1] == p[2] && p[0] >= low && p[0] <= high) ++n;
    }
  return n;
}

// Where the message box is: the widest band of one colour other than the
// window's own in the lower half of the window (buttons are narrower, text is
// never one colour). Found on the screen, so the test follows the layout.
std::optional<std::pair<int, int>> message_box_at(const smoke::Shot& shot, const smoke::Rect& frame) {
  auto colour = [&](int x, int y) {
    const auto* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
  };
  // Inside the window's border lines, which are as wide as the window.
  const int left = std::max(0, frame.x + 4), right = std::min(shot.width, frame.x + frame.width - 4);
  // Only the lower half is searched: a frame at y = 0 and 300 high gives rows 150 to 295.
  const int top = std::max(0, frame.y + frame.height / 2), bottom = std::min(shot.height, frame.y + frame.height - 4);
  if (right - left < 10 || bottom <= top) return std::nullopt;
  // The window's own colour: the commonest in the area.
  std::map<std::uint32_t, int> counts;
  for (int y = top; y < bottom; y += 3)
    for (int x = left; x < right; x += 3) ++counts[colour(x, y)];
  std::uint32_t background = 0;
  int most = 0;
  for (const auto& [c, n] : counts)
    if (n > most) std::tie(background, most) = std::pair{c, n};
  int best_run = 0, best_y = -1, best_x = 0;
  // Rows go from the bottom up and only a longer run replaces the best, so of equally wide rows
  // the lowest wins.
  for (int y = bottom - 1; y >= top; --y) {
    int run = 0;
    for (int x = left + 1; x < right; ++x) {
      const std::uint32_t c = colour(x, y);
      // A run counts equal neighbours, so it is one less than its pixels. For a box from x = 10 to
      // 20 it reaches 10 at x = 20, and best_x becomes 20 - 5 = 15, the middle.
      run = c != background && c == colour(x - 1, y) ? run + 1 : 0;
      if (run > best_run) {
        best_run = run;
        best_y = y;
        best_x = x - run / 2;
      }
    }
  }
  // A window 400 wide needs a run of at least 200; with anything shorter, no box is reported.
  if (best_y < 0 || best_run < frame.width / 2) return std::nullopt;
  return std::pair{best_x, best_y};
}

// Holds the connection and the atoms that open() looks up once. It does not close the connection
// itself: XDisplay's destructor does, and so does open() where XTest is missing.
struct XDisplay::Impl {
  Display* x = nullptr;
  Atom pid_atom = 0;
  Atom name_atom = 0;
  Atom utf8_atom = 0;

  // XSync waits until the server has handled the requests, not until the program under test has
  // reacted; the short sleep gives it time for that. False keeps the queued events.
  void settle() {
    XSync(x, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }

  // Takes the UTF-8 title first, and the older WM_NAME when that property gives no data. The
  // length 1024 is in units of 4 bytes, so at most 4096 bytes are read. Empty when neither is
  // there.
  std::string title(::Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(x, w, name_atom, 0, 1024, False, utf8_atom, &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
      text.assign(reinterpret_cast<char*>(data), count);
      XFree(data);
      return text;
    }
    char* name = nullptr;
    if (XFetchName(x, w, &name) && name != nullptr) {
      text = name;
      XFree(name);
    }
    return text;
  }

  std::optional<int> pid_of(::Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) != Success ||
        data == nullptr)
      return std::nullopt;
    std::optional<int> pid;
    // Xlib hands over format 32 data as longs, even where a long has 64 bits, so it is read as one
    // and then narrowed.
    if (count == 1 && format == 32) pid = static_cast<int>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
    return pid;
  }

  // XTest presses for one character: its keycode and whether Shift is needed.
  void press_char(char c) {
    // Letters and digits are their own keysym names; a space and the marks below go by a word. A
    // character with no keysym or no key is left out, and the caller is not told.
    const std::string name = c == ' ' ? "space" : std::string(1, c);
    KeySym sym = XStringToKeysym(name.c_str());
    if (sym == NoSymbol) {
      static const std::pair<char, const char*> marks[] = {{'.', "period"}, {',', "comma"}, {'?', "question"},
                                                           {'!', "exclam"}, {'-', "minus"}, {'\'', "apostrophe"}};
      for (const auto& [mark, sym_name] : marks)
        if (mark == c) sym = XStringToKeysym(sym_name);
    }
    if (sym == NoSymbol) return;
    const KeyCode code = XKeysymToKeycode(x, sym);
    if (code == 0) return;
    // The key's plain level tells whether Shift is needed: for 'A' the key gives 'a' there, which
    // differs, so Shift goes down first and comes up last.
    const bool shift = XkbKeycodeToKeysym(x, code, 0, 0) != sym;
    const KeyCode shift_code = XKeysymToKeycode(x, XK_Shift_L);
    if (shift) XTestFakeKeyEvent(x, shift_code, True, CurrentTime);
    XTestFakeKeyEvent(x, code, True, CurrentTime);
    XTestFakeKeyEvent(x, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(x, shift_code, False, CurrentTime);
    settle();
  }
};

XDisplay::XDisplay(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

XDisplay::~XDisplay() {
  if (impl_ && impl_->x) XCloseDisplay(impl_->x);
}

namespace {

// Windows come and go while a test looks at them (a window hands off and
// quits, a dialog closes): a request about one that is gone fails with
// BadWindow, which Xlib's default handler answers by ending the process. Here
// the request just fails, and the caller skips that window.
int x_display_ignore_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

// XOpenDisplay with null takes the display from DISPLAY. The error handler holds for the whole
// process, not just this connection. The result is null without a display or without XTest, on
// which the fake input depends.
std::unique_ptr<XDisplay> XDisplay::open() {
  auto impl = std::make_unique<Impl>();
  impl->x = XOpenDisplay(nullptr);
  if (!impl->x) return nullptr;
  XSetErrorHandler(&x_display_ignore_error);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(impl->x, &event, &error, &major, &minor)) {
    XCloseDisplay(impl->x);
    return nullptr;
  }
  impl->pid_atom = XInternAtom(impl->x, "_NET_WM_PID", False);
  impl->name_atom = XInternAtom(impl->x, "_NET_WM_NAME", False);
  impl->utf8_atom = XInternAtom(impl->x, "UTF8_STRING", False);
  return std::unique_ptr<XDisplay>(new XDisplay(std::move(impl)));
}

// Looks only at the root's direct children, which makes their positions screen positions. A window
// that a window manager has put into a frame is missed unless the frame carries the pid too. The
// result follows the stacking order, lowest first.
std::vector<XDisplay::Window> XDisplay::windows_of(int pid) {
  std::vector<Window> found;
  Display* x = impl_->x;
  ::Window root = DefaultRootWindow(x), parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(x, root, &root, &parent, &children, &count)) return found;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    if (impl_->pid_of(children[i]) != pid) continue;
    found.push_back(Window{children[i], impl_->title(children[i]),
                           Rect{attributes.x, attributes.y, attributes.width, attributes.height}});
  }
  if (children) XFree(children);
  return found;
}

Shot XDisplay::root_shot() {
  Display* x = impl_->x;
  XSync(x, False);
  XWindowAttributes attributes;
  XGetWindowAttributes(x, DefaultRootWindow(x), &attributes);
  Shot shot;
  XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return shot;
  shot.width = attributes.width;
  shot.height = attributes.height;
  shot.rgba.resize(static_cast<std::size_t>(shot.width) * shot.height * 4);
  for (int y = 0; y < shot.height; ++y) {
    for (int xx = 0; xx < shot.width; ++xx) {
      const unsigned long p = XGetPixel(image, xx, y);
      auto* out = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + xx) * 4];
      // The colours are taken from fixed bits, so the root needs 8 bits for each in this order:
      // 0x1E90FF gives 30, 144, 255.
      out[0] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
      out[1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
      out[2] = static_cast<std::uint8_t>(p & 0xFF);
      out[3] = 255;
    }
  }
  XDestroyImage(image);
  return shot;
}

// The first picture is taken at once, later ones 500 ms apart. The last one is returned even when
// the area is still blank, so callers have to check it; an unreadable screen ends the wait.
Shot XDisplay::shot_showing(const Rect& area, std::size_t least_colours, std::chrono::milliseconds patience) {
  Shot shot = root_shot();
  for (const auto until = std::chrono::steady_clock::now() + patience;
       !shot.rgba.empty() && shot.colours_in(area) < least_colours && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    shot = root_shot();
  }
  return shot;
}

// The server refuses the focus to a window that is not viewable; with the error handler above,
// that passes unnoticed.
void XDisplay::focus(unsigned long window) {
  XSetInputFocus(impl_->x, window, RevertToParent, CurrentTime);
  impl_->settle();
}

void XDisplay::raise(unsigned long window) {
  XRaiseWindow(impl_->x, window);
  impl_->settle();
}

void XDisplay::move(int x, int y) {
  XTestFakeMotionEvent(impl_->x, DefaultScreen(impl_->x), x, y, CurrentTime);
  impl_->settle();
}

void XDisplay::warp(int x, int y) {
  XWarpPointer(impl_->x, None, DefaultRootWindow(impl_->x), 0, 0, 0, 0, x, y);
  impl_->settle();
}

// Press and release are separate calls, so moves can come between them. Each press needs its
// release, or the button stays down on the server.
void XDisplay::button(bool down) {
  XTestFakeButtonEvent(impl_->x, 1, down ? True : False, CurrentTime);
  impl_->settle();
}

// Presses are held for a few frames: a toolkit that reads the button or key
// state once per frame misses a press released before its frame.
void XDisplay::click(int x, int y) {
  move(x, y);
  XTestFakeButtonEvent(impl_->x, 1, True, CurrentTime);
  impl_->settle();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  XTestFakeButtonEvent(impl_->x, 1, False, CurrentTime);
  impl_->settle();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

// Nothing is waited for between press and release, so both can reach the program within one frame,
// unlike in click().
void XDisplay::tap(int x, int y) {
  move(x, y);
  XTestFakeButtonEvent(impl_->x, 1, True, CurrentTime);
  XTestFakeButtonEvent(impl_->x, 1, False, CurrentTime);
  impl_->settle();
}

// Goes byte by byte, so a character of several bytes is not sent as one.
void XDisplay::type(const std::string& text) {
  for (char c : text) impl_->press_char(c);
}

// Takes a keysym name such as Tab or Return; an unknown name or one without a key sends nothing.
// Shift is the caller's choice here, not worked out from the keyboard as in press_char(). The key
// stays down for at least 180 ms, settle() included.
void XDisplay::key(const std::string& keysym_name, bool shift) {
  const KeySym sym = XStringToKeysym(keysym_name.c_str());
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(impl_->x, sym);
  if (code == 0) return;
  const KeyCode shift_code = XKeysymToKeycode(impl_->x, XK_Shift_L);
  if (shift) XTestFakeKeyEvent(impl_->x, shift_code, True, CurrentTime);
  XTestFakeKeyEvent(impl_->x, code, True, CurrentTime);
  impl_->settle();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  XTestFakeKeyEvent(impl_->x, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(impl_->x, shift_code, False, CurrentTime);
  impl_->settle();
}

}  // namespace smoke
