// fake-lightroom: a stand-in for Lightroom Classic's window on X11, for the
// dock's tests. A main window of class and title "Adobe Lightroom Classic",
// and its two panel columns and filmstrip as separate undecorated transient
// windows laid over its edges (as Lightroom's panels appear in the window
// list). It obeys one command a line on standard input:
//   move X Y      the outer frame's top-left corner
//   resize W H    the outer frame's size
//   minimise | restore | raise | quit
//   frame         report only
// and after each one, once the window manager has settled, writes
//   frame X Y W H          the main window's outer frame
//   panel X Y W H          each panel (left, right, filmstrip)
//   ok
// Options: --at X Y W H (the first frame), --no-panels.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Drives one X11 window, with optional panel windows around it, from text commands and reports
// where they ended up. Startup maps the main window, waits for its frame to settle and builds the
// panels from that frame. An accepted command sends any X request it needs, waits in settle until
// the frame holds still, lays the panels out again if the main window is viewable, and prints the
// result. Reported positions are outer frames in root coordinates, so the code converts between
// these and the client area that X requests work with.
struct Box {
  long x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Box&) const = default;
};

// As wide as Lightroom's panels usually are: a chat window over one is drawn in
// full (narrower than 300 pt it would be only the tab).
constexpr long panel_width = 320;
constexpr long filmstrip_height = 110;
constexpr long toolbar_height = 40;

struct Fake {
  Display* d = nullptr;
  Window root = None;
  Window main = None;
  std::vector<Window> panels;
  Atom extents_atom = None;
  bool managed = false;  // a window manager runs: its decorations must show first

  // Stays at four zeros when the property is missing or is not four 32-bit values.
  std::array<long, 4> extents() const {
    std::array<long, 4> e{0, 0, 0, 0};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, main, extents_atom, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 32 && count == 4) {
      // Xlib hands back format-32 data as an array of long, 8 bytes each on 64-bit Linux, so it
      // must not be read as 32-bit integers.
      const auto* v = reinterpret_cast<const unsigned long*>(data);
      for (int i = 0; i < 4; ++i) e[static_cast<std::size_t>(i)] = static_cast<long>(v[i]);
    }
    if (data != nullptr) XFree(data);
    return e;  // left, right, top, bottom
  }

  std::optional<Box> outer() const {
    Window r = None, child = None;
    int x = 0, y = 0, rx = 0, ry = 0;
    unsigned w = 0, h = 0, bw = 0, depth = 0;
    if (XGetGeometry(d, main, &r, &x, &y, &w, &h, &bw, &depth) == 0) return std::nullopt;
    // The x and y from XGetGeometry are relative to the parent, which may be the window manager's
    // frame, so the root position is asked for separately.
    if (XTranslateCoordinates(d, main, root, 0, 0, &rx, &ry, &child) == 0) return std::nullopt;
    const auto e = extents();
    // With extents 4, 4, 28, 4 and a 1000 by 700 client area at 104, 108, the frame is 100, 80,
    // 1008, 732.
    return Box{rx - e[0], ry - e[2], static_cast<long>(w) + e[0] + e[1], static_cast<long>(h) + e[2] + e[3]};
  }

  bool viewable() const {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, main, &a) != 0 && a.map_state == IsViewable;
  }

  // Throws events away unread: settle polls the state instead, and the selected events would
  // otherwise pile up in the queue.
  void drain() const {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
    }
  }

  // Waits until the frame is where it was asked (when asked) and holds still.
  Box settle(const std::optional<Box>& want) const {
    // The window manager may refuse or alter a request, so the wait is bounded and the last frame
    // seen is returned even if it is not the one wanted.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    std::optional<Box> last;
    int still = 0;
    while (std::chrono::steady_clock::now() < until) {
      XSync(d, False);
      drain();
      const auto now = outer();
      // Three equal comparisons in a row are needed, that is four matching samples about 15 ms
      // apart; any change starts the count again.
      if (now && last && *now == *last) {
        ++still;
      } else {
        still = 0;
      }
      last = now;
      // A negative x in want skips the position check and a negative w skips the size check, so a
      // move need not know the size, nor a resize the position.
      const bool there = !want || (now && (want->x < 0 || (now->x == want->x && now->y == want->y)) &&
                                   (want->w < 0 || (now->w == want->w && now->h == want->h)));
      const auto e = extents();
      // Under a window manager, a viewable window may hold still before its decorations are
      // announced; stopping then would report the bare client area. A minimised window is not held
      // to this.
      const bool decorated = !managed || !viewable() || e[0] + e[1] + e[2] + e[3] > 0;
      if (there && decorated && still >= 3) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return last.value_or(Box{});
  }

  // Left column, right column, then filmstrip. For a frame at 100, 80 of 1000 by 700, the columns
  // start at y 150 and the strip at 670, so the panels are 100 150 320 520, 780 150 320 520 and
  // 100 670 1000 110.
  std::vector<Box> panel_boxes(const Box& f) const {
    const long column_top = f.y + toolbar_height + 30;
    const long strip_top = f.y + f.h - filmstrip_height;
    return {Box{f.x, column_top, panel_width, strip_top - column_top},
            Box{f.x + f.w - panel_width, column_top, panel_width, strip_top - column_top},
            Box{f.x, strip_top, f.w, filmstrip_height}};
  }

  // Relies on panels being filled in panel_boxes order, so that one index serves both.
  void place_panels(const Box& f) const {
    const auto boxes = panel_boxes(f);
    for (std::size_t i = 0; i < panels.size(); ++i) {
      XMoveResizeWindow(d, panels[i], static_cast<int>(boxes[i].x), static_cast<int>(boxes[i].y),
                        static_cast<unsigned>(boxes[i].w), static_cast<unsigned>(boxes[i].h));
    }
    XSync(d, False);
  }

  void report(const Box& f) const {
    std::printf("frame %ld %ld %ld %ld\n", f.x, f.y, f.w, f.h);
    if (!panels.empty() && viewable()) {
      for (const auto& b : panel_boxes(f)) std::printf("panel %ld %ld %ld %ld\n", b.x, b.y, b.w, b.h);
    }
    std::printf("ok\n");
    // Output to a pipe is buffered, so without the flush a test waiting for the reply would hang.
    std::fflush(stdout);
  }

  void set_identity(Window w, const char* title, const char* type) const {
    XClassHint hint{};
    std::string name = "lightroom";
    std::string klass = "Adobe Lightroom Classic";
    // XClassHint takes writable char pointers, hence the local strings, which must outlive the
    // XSetClassHint call.
    hint.res_name = name.data();
    hint.res_class = klass.data();
    XSetClassHint(d, w, &hint);
    XStoreName(d, w, title);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));
    // Xlib reads format-32 properties as long, so the pid is widened first; passing a 4-byte value
    // would be read past its end.
    const long pid = getpid();
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    // A pid identifies a process only together with its host, so the client machine is set as
    // well. The last byte stays zero, which keeps a cut-off name terminated.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    XTextProperty machine{};
    char* host_ptr = host;
    if (XStringListToTextProperty(&host_ptr, 1, &machine) != 0) {
      XSetWMClientMachine(d, w, &machine);
      XFree(machine.value);
    }
    const long type_atom = static_cast<long>(XInternAtom(d, type, False));
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type_atom), 1);
  }

  Window make(const Box& b, unsigned long colour) const {
    XSetWindowAttributes a{};
    a.background_pixel = colour;
    const Window w = XCreateWindow(d, root, static_cast<int>(b.x), static_cast<int>(b.y), static_cast<unsigned>(b.w),
                                   static_cast<unsigned>(b.h), 0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWBackPixel, &a);
    XSizeHints* hints = XAllocSizeHints();
    // These hints are in place before the window is mapped, when the window manager reads them.
    // With north-west gravity the requested position means the frame's top-left corner, which is
    // what settle compares.
    hints->flags = USPosition | USSize | PWinGravity;
    hints->x = static_cast<int>(b.x);
    hints->y = static_cast<int>(b.y);
    hints->width = static_cast<int>(b.w);
    hints->height = static_cast<int>(b.h);
    hints->win_gravity = NorthWestGravity;
    XSetWMNormalHints(d, w, hints);
    XFree(hints);
    return w;
  }

  void activate() const {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = main;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;
    e.xclient.data.l[1] = CurrentTime;
    // Sent to the root window with these masks so that the window manager receives it and does the
    // raising and focusing.
    XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
  }
};

}  // namespace

int main(int argc, char** argv) {
  Box first{100, 80, 1000, 700};
  bool with_panels = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // All four values must follow; with fewer, the option falls through to the unknown-option
    // error.
    if (a == "--at" && i + 4 < argc) {
      first = Box{std::atol(argv[i + 1]), std::atol(argv[i + 2]), std::atol(argv[i + 3]), std::atol(argv[i + 4])};
      i += 4;
    } else if (a == "--no-panels") {
      with_panels = false;
    } else {
      std::fprintf(stderr, "fake-lightroom: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  Fake f;
  f.d = XOpenDisplay(nullptr);
  if (f.d == nullptr) {
    std::fprintf(stderr, "fake-lightroom: no X display\n");
    return 1;
  }
  f.root = DefaultRootWindow(f.d);
  f.extents_atom = XInternAtom(f.d, "_NET_FRAME_EXTENTS", False);
  {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A window manager that follows EWMH sets this property on the root window, so its presence
    // tells settle to wait for decorations.
    f.managed = XGetWindowProperty(f.d, f.root, XInternAtom(f.d, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                                   AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
                data != nullptr && count == 1;
    if (data != nullptr) XFree(data);
  }
  f.main = f.make(first, 0x303030);
  f.set_identity(f.main, "Adobe Lightroom Classic", "_NET_WM_WINDOW_TYPE_NORMAL");
  XSelectInput(f.d, f.main, StructureNotifyMask | PropertyChangeMask);
  XMapWindow(f.d, f.main);
  // Only the position is awaited: the window was made with the requested size as its client area,
  // and decorations add to that.
  Box frame = f.settle(Box{first.x, first.y, -1, -1});

  if (with_panels) {
    const Atom motif = XInternAtom(f.d, "_MOTIF_WM_HINTS", False);
    const long no_decorations[5] = {2, 0, 0, 0, 0};  // flags: decorations; none
    const unsigned long colours[3] = {0x505050, 0x505050, 0x404040};
    const auto boxes = f.panel_boxes(frame);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Window p = f.make(boxes[i], colours[i]);
      f.set_identity(p, "Adobe Lightroom Classic panel", "_NET_WM_WINDOW_TYPE_UTILITY");
      // Ties the panel to the main window, so a window manager normally keeps it above.
      XSetTransientForHint(f.d, p, f.main);
      XChangeProperty(f.d, p, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(no_decorations),
                      5);
      XMapWindow(f.d, p);
      f.panels.push_back(p);
    }
    XSync(f.d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Placed again once mapped, since a window manager may choose its own position for a new
    // window.
    f.place_panels(frame);
  }
  frame = f.settle(std::nullopt);
  f.report(frame);

  std::string line;
  while (std::getline(std::cin, line)) {
    char word[32] = {};
    long a = 0, b = 0;
    // n tells how many fields were read. A blank line gives less than 1 and gets no reply; "move
    // 10" gives 2, fails the n == 3 test and ends as an unknown command.
    const int n = std::sscanf(line.c_str(), "%31s %ld %ld", word, &a, &b);
    if (n < 1) continue;
    const std::string command = word;
    std::optional<Box> want;
    if (command == "move" && n == 3) {
      XMoveWindow(f.d, f.main, static_cast<int>(a), static_cast<int>(b));
      want = Box{a, b, -1, -1};
    } else if (command == "resize" && n == 3) {
      const auto e = f.extents();
      // X resizes the client area, so the decorations are taken off first: with extents 4, 4, 28,
      // 4, "resize 1008 732" asks for 1000 by 700.
      XResizeWindow(f.d, f.main, static_cast<unsigned>(a - e[0] - e[1]), static_cast<unsigned>(b - e[2] - e[3]));
      want = Box{-1, -1, a, b};
    } else if (command == "minimise") {
      XIconifyWindow(f.d, f.main, DefaultScreen(f.d));
    } else if (command == "restore") {
      XMapWindow(f.d, f.main);
      f.activate();
    } else if (command == "raise") {
      f.activate();
    } else if (command == "quit") {
      break;
    } else if (command != "frame") {
      // This line is the whole reply: no frame and no ok follow.
      std::printf("error unknown command\n");
      std::fflush(stdout);
      continue;
    }
    XFlush(f.d);
    frame = f.settle(want);
    // Minimising may have unmapped the panels along with the main window, so they are mapped
    // again; for a panel already mapped this changes nothing.
    if (!f.panels.empty() && f.viewable()) {
      // Lightroom's panels are part of its window: they go where it goes.
      for (Window p : f.panels) XMapWindow(f.d, p);
      f.place_panels(frame);
    }
    f.report(frame);
  }
  XCloseDisplay(f.d);
  return 0;
}
