// The tracker's backend on X11, through the window manager's EWMH hints: the
// application is the set of managed clients whose WM_CLASS class stands for
// the bundle, its process from _NET_WM_PID; the window list is
// _NET_CLIENT_LIST_STACKING from the top. A waker thread only watches the
// connection and posts a drain to the UI thread, where every event is read.
#include "dock/x11_support.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace parvel_ui::dock::x11 {

namespace {

using platform::Rect;
using tracker::Element;
using tracker::Listed;
using tracker::Notice;

// What the backend keeps of one client between reads.
struct Client {
  // Zero means not known yet, and the identity is then asked for again at the next read.
  std::int32_t pid = 0;
  // Only running() uses this, to find the process; after that, windows are matched by pid alone.
  bool of_class = false;
  bool selected = false;  // our events are selected on it
  bool viewable = false;
  int width = 0, height = 0;
  // Widths of the window manager's decorations, which outer_frame() adds around the client.
  Extents extents;
  bool state_hidden = false;
  bool state_fullscreen = false;
};

// Keeps a cache of the managed clients, filled by reads and kept up to date by events on the
// clients of the attached process. Each event changes the cache first and then becomes a notice to
// the tracker's sink. Apart from the waker, which only polls the connection's descriptor,
// everything runs on the UI thread, so the cache needs no lock; wake_mutex_ guards just drained_
// and stopping_.
class X11Backend final : public tracker::Backend {
 public:
  X11Backend(Display* display, std::string window_class, platform::Timers& timers)
      : display_(display),
        root_(DefaultRootWindow(display)),
        atoms_(display),
        class_(std::move(window_class)),
        timers_(timers),
        alive_(std::make_shared<int>(0)) {
    // A client can vanish between being listed and being queried, and Xlib's default error handler
    // would end the process.
    ignore_errors_on(display_);
    // Property changes on the root window announce a new active window and a changed client list.
    XSelectInput(display_, root_, PropertyChangeMask);
    XFlush(display_);
    // Without the pipe the thread could not be woken to stop, so it is not started; events are
    // then read only by button_down() and by the drains posted after round trips.
    if (pipe(stop_pipe_) == 0) waker_ = std::thread([this] { wake_loop(); });
  }

  // The waker may be waiting on the condition or sitting in poll, so both the flag and the byte
  // are needed. It must be joined before the pipe and the display it uses are closed.
  ~X11Backend() override {
    {
      std::lock_guard lock(wake_mutex_);
      stopping_ = true;
    }
    wake_cv_.notify_all();
    if (waker_.joinable()) {
      const char byte = 0;
      (void)!write(stop_pipe_[1], &byte, 1);
      waker_.join();
    }
    if (stop_pipe_[0] >= 0) close(stop_pipe_[0]);
    if (stop_pipe_[1] >= 0) close(stop_pipe_[1]);
    stop_ignoring_errors_on(display_);
    XCloseDisplay(display_);
  }

  X11Backend(const X11Backend&) = delete;
  X11Backend& operator=(const X11Backend&) = delete;

  // No permission guards other windows on X11.
  bool trusted() override { return true; }
  // Returning true ends Tracker::open_permission_settings() here, so it does not go on to the
  // pane.
  bool prompt_permission() override { return true; }
  void open_permission_pane() override {}

  // Refreshes the client list and the active window as well; full() calls it first, and the later
  // queries build on both. The argument is unused because the class was fixed at construction.
  std::optional<std::int32_t> running(std::string_view /*bundle*/) override {
    read_clients();
    if (const auto v = read_longs(display_, root_, atoms_.active_window, atoms_.window); v && !v->empty()) {
      active_ = static_cast<Window>((*v)[0]);
    } else {
      active_ = 0;
    }
    after_round_trips();
    for (Window w : clients_) {
      const Client& c = clients_info_[w];
      // The first client in list order with the right class and a known pid decides the process.
      if (c.of_class && c.pid > 0) return c.pid;
    }
    return std::nullopt;
  }

  // Compares processes, so a dialog of the application counts as well as its main window.
  bool active(std::int32_t pid) override {
    if (active_ == 0) return false;
    const auto it = clients_info_.find(active_);
    return it != clients_info_.end() && it->second.pid == pid;
  }

  bool hidden(std::int32_t pid) override {
    for (Window w : clients_) {
      auto& c = clients_info_[w];
      if (c.pid != pid) continue;
      // No events keep an unselected client's map state current, so it is read here. A process
      // without clients counts as hidden.
      if (!c.selected) refresh_client(w, c);
      if (c.viewable) return false;
    }
    return true;
  }

  bool attach(std::int32_t pid, tracker::NoticeSink sink) override {
    pid_ = pid;
    sink_ = std::move(sink);
    // Clients that appear later are selected in handle_root_property().
    for (Window w : clients_) select_if_app(w);
    XFlush(display_);
    return true;
  }

  void detach() override {
    for (auto& [w, c] : clients_info_) {
      if (!c.selected) continue;
      XSelectInput(display_, w, NoEventMask);
      c.selected = false;
    }
    XFlush(display_);
    pid_.reset();
    sink_ = nullptr;
    watched_ = 0;
  }

  void watch(Element window) override { watched_ = static_cast<Window>(window); }
  void unwatch(Element window) override {
    // Clears only a matching watch, so unwatching an older window cannot drop a newer one.
    if (watched_ == static_cast<Window>(window)) watched_ = 0;
  }

  std::vector<Element> windows() override {
    std::vector<Element> out;
    if (!pid_) return out;
    for (Window w : clients_) {
      if (clients_info_[w].pid == *pid_) out.push_back(w);
    }
    return out;
  }

  bool standard(Element element) override {
    const auto w = static_cast<Window>(element);
    const auto types = read_longs(display_, w, atoms_.wm_window_type, atoms_.atom);
    after_round_trips();
    // EWMH lists types in order of preference; only the first is looked at.
    if (types && !types->empty()) return static_cast<Atom>((*types)[0]) == atoms_.type_normal;
    // Without a type, EWMH counts a window normal unless it is transient.
    Window parent = None;
    return XGetTransientForHint(display_, w, &parent) == 0;
  }

  std::optional<bool> minimized(Element element) override {
    auto states = read_states(static_cast<Window>(element));
    if (!states) return std::nullopt;
    return states->first;
  }

  std::optional<bool> fullscreen(Element element) override {
    auto states = read_states(static_cast<Window>(element));
    if (!states) return std::nullopt;
    return states->second;
  }

  std::optional<Rect> frame(Element element) override {
    const auto w = static_cast<Window>(element);
    auto& c = clients_info_[w];
    // Decorations are read afresh here, unlike in window(), which relies on events for a selected
    // client.
    c.extents = read_extents(display_, atoms_, w);
    auto r = outer_frame(w, c, std::nullopt);
    after_round_trips();
    return r;
  }

  std::vector<Listed> windows_of(std::int32_t pid) override {
    std::vector<Listed> out;
    const auto stacking = read_longs(display_, root_, atoms_.client_list_stacking, atoms_.window);
    if (!stacking) return out;
    // The stacking list runs bottom to top; the window list front to back.
    for (auto it = stacking->rbegin(); it != stacking->rend(); ++it) {
      const auto w = static_cast<Window>(*it);
      auto& c = clients_info_[w];
      // The stacking list can name a window that the last read of the client list did not include.
      if (c.pid == 0) read_identity(w, c);
      if (c.pid != pid) continue;
      refresh_client(w, c);
      c.extents = read_extents(display_, atoms_, w);
      const auto bounds = outer_frame(w, c, std::nullopt);
      // A window that vanished during the loop is left out.
      if (!bounds) continue;
      Listed entry;
      entry.number = w;
      entry.bounds = *bounds;
      entry.layer = layer_of(w);
      entry.alpha = alpha_of(w);
      entry.pid = pid;
      entry.on_screen = c.viewable;
      out.push_back(entry);
    }
    after_round_trips();
    return out;
  }

  // The tracker's quick path. For a selected client, events keep the map state and the decorations
  // current, so only the geometry is asked. Layer and alpha keep their defaults, since the tracker
  // does not use them from this entry.
  std::optional<Listed> window(std::uint64_t number) override {
    if (number == 0) return std::nullopt;
    const auto w = static_cast<Window>(number);
    auto& c = clients_info_[w];
    if (!c.selected) {
      refresh_client(w, c);
      c.extents = read_extents(display_, atoms_, w);
    }
    std::optional<std::pair<int, int>> origin;
    if (pointer_origin_ && pointer_origin_->first == w) origin = pointer_origin_->second;
    // The origin belongs to the pointer query of this snapshot; dropping it makes any later call
    // ask the server again.
    pointer_origin_.reset();
    const auto bounds = outer_frame(w, c, origin);
    after_round_trips();
    if (!bounds) return std::nullopt;
    Listed entry;
    entry.number = w;
    entry.bounds = *bounds;
    entry.pid = c.pid;
    entry.on_screen = c.viewable;
    return entry;
  }

  // snapshot() calls this before it chooses a path, and the origin stored here is for the window()
  // call that follows.
  bool button_down() override {
    // Events already read by earlier replies are handled first, so the flags
    // they set count for this snapshot.
    drain();
    Window root_back = None, child = None;
    int root_x = 0, root_y = 0, win_x = 0, win_y = 0;
    unsigned int mask = 0;
    // Asked relative to the watched window, the same reply gives its origin
    // on the root window, which saves the quick path a round trip.
    const Window relative = watched_ != 0 ? watched_ : root_;
    pointer_origin_.reset();
    if (XQueryPointer(display_, relative, &root_back, &child, &root_x, &root_y, &win_x, &win_y, &mask) == 0) {
      // XQueryPointer also returns zero when the pointer is on another screen, but then it still
      // reports a root window and the button mask.
      if (root_back != None || relative == root_) return (mask & Button1Mask) != 0;  // another screen
      // The watched window is gone: ask about the root window alone.
      XQueryPointer(display_, root_, &root_back, &child, &root_x, &root_y, &win_x, &win_y, &mask);
      return (mask & Button1Mask) != 0;
    }
    // The pointer's root position minus its position in the window is the window's origin: 500 on
    // the root and 120 in the window give 380. Decorations are not yet included.
    if (relative != root_) pointer_origin_ = std::pair{relative, std::pair{root_x - win_x, root_y - win_y}};
    return (mask & Button1Mask) != 0;
  }

 private:
  void wake_loop() {
    const int fd = ConnectionNumber(display_);
    for (;;) {
      pollfd fds[2] = {{fd, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
      // A failed poll, such as one interrupted by a signal, is simply tried again.
      if (poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents != 0) return;
      if (fds[0].revents == 0) continue;
      {
        std::lock_guard lock(wake_mutex_);
        if (stopping_) return;
        // Must be cleared before the post: a drain that finished first would have its true
        // overwritten, and the wait below would not end.
        drained_ = false;
      }
      post_drain();
      std::unique_lock lock(wake_mutex_);
      // Until the UI thread has read the socket, poll would return at once, and the loop would
      // post one drain after another.
      wake_cv_.wait(lock, [this] { return drained_ || stopping_; });
      if (stopping_) return;
    }
  }

  void post_drain() {
    // The timer queue can outlive the backend, so the task holds only a weak reference and does
    // nothing once the backend is gone.
    timers_.post([this, alive = std::weak_ptr<int>(alive_)] {
      if (alive.expired()) return;
      // Cleared before draining, so that round trips made by the event handlers can post another
      // drain.
      drain_posted_ = false;
      drain();
    });
  }

  // Events queued by Xlib while it waited for a reply no longer show on the
  // socket, so the waker would not see them: drain them at the next turn.
  void after_round_trips() {
    // XQLength counts the events Xlib already holds, without touching the socket. One posted drain
    // is enough for them all.
    if (drain_posted_ || XQLength(display_) == 0) return;
    drain_posted_ = true;
    post_drain();
  }

  void drain() {
    // XPending also sends buffered requests. Handlers may make round trips that queue more events,
    // and the loop picks those up too.
    while (XPending(display_) > 0) {
      XEvent e;
      XNextEvent(display_, &e);
      handle(e);
    }
    {
      std::lock_guard lock(wake_mutex_);
      drained_ = true;
    }
    wake_cv_.notify_all();
  }

  void notify(Notice notice, Window w) {
    if (sink_) {
      // A copy, because the notice can lead the tracker to detach, which clears sink_ while it is
      // running.
      auto sink = sink_;
      sink(notice, w);
    }
  }

  // False for every window while nothing is attached.
  bool is_app(Window w) const {
    if (!pid_) return false;
    const auto it = clients_info_.find(w);
    return it != clients_info_.end() && it->second.pid == *pid_;
  }

  bool app_viewable() const {
    for (Window w : clients_) {
      const auto it = clients_info_.find(w);
      if (it != clients_info_.end() && pid_ && it->second.pid == *pid_ && it->second.viewable) return true;
    }
    return false;
  }

  void handle(const XEvent& e) {
    switch (e.type) {
      case PropertyNotify: {
        const auto& p = e.xproperty;
        if (p.window == root_) {
          handle_root_property(p.atom);
        } else if (is_app(p.window)) {
          handle_client_property(p.window, p.atom);
        }
        break;
      }
      case ConfigureNotify: {
        const auto& c = e.xconfigure;
        if (!is_app(c.window)) break;
        auto& info = clients_info_[c.window];
        // The server sends the same event for moves and resizes, so the cached size tells them
        // apart: 800 by 600 again means Moved, 900 by 600 means Resized.
        const bool resized = c.width != info.width || c.height != info.height;
        info.width = c.width;
        info.height = c.height;
        notify(resized ? Notice::Resized : Notice::Moved, c.window);
        break;
      }
      case MapNotify: {
        const Window w = e.xmap.window;
        if (!is_app(w)) break;
        // Asked before the flag is set: if no window was viewable until now, the whole application
        // has just appeared.
        const bool was_shown = app_viewable();
        clients_info_[w].viewable = true;
        notify(was_shown ? Notice::WindowCreated : Notice::ApplicationShown, w);
        break;
      }
      case UnmapNotify: {
        const Window w = e.xunmap.window;
        if (!is_app(w)) break;
        // Cleared before the test below, so the last window to go reads as the application being
        // hidden.
        clients_info_[w].viewable = false;
        notify(app_viewable() ? Notice::FocusedWindowChanged : Notice::ApplicationHidden, w);
        break;
      }
      case DestroyNotify: {
        const Window w = e.xdestroywindow.window;
        // Asked before the erase, since is_app() needs the cached pid.
        const bool app = is_app(w);
        clients_info_.erase(w);
        std::erase(clients_, w);
        if (app && w == watched_) notify(Notice::ElementDestroyed, w);
        break;
      }
      default: break;
    }
  }

  void handle_root_property(Atom atom) {
    if (atom == atoms_.active_window) {
      const Window before = active_;
      const auto v = read_longs(display_, root_, atoms_.active_window, atoms_.window);
      active_ = v && !v->empty() ? static_cast<Window>((*v)[0]) : 0;
      const bool was = is_app(before), now = is_app(active_);
      // Only crossing between the application and others activates or deactivates it; a switch
      // between two of its own windows is a change of focus.
      if (was != now) {
        notify(now ? Notice::ApplicationActivated : Notice::ApplicationDeactivated, 0);
      } else if (now && before != active_) {
        notify(Notice::FocusedWindowChanged, active_);
      }
    } else if (atom == atoms_.client_list) {
      // Copied before read_clients() replaces the list, so that the new windows can be told from
      // the known ones.
      const std::set<Window> before(clients_.begin(), clients_.end());
      read_clients();
      if (!pid_) return;
      for (Window w : clients_) {
        if (before.contains(w) || !is_app(w)) continue;
        select_if_app(w);
        notify(Notice::WindowCreated, w);
      }
    }
  }

  void handle_client_property(Window w, Atom atom) {
    auto& c = clients_info_[w];
    if (atom == atoms_.wm_state) {
      // read_states() overwrites the cached flags, so the old values are kept here for comparison.
      const bool hidden = c.state_hidden, full = c.state_fullscreen;
      read_states(w);
      if (w != watched_) {
        // For an unwatched window only a change of full screen matters; Resized makes the tracker
        // read the children again.
        if (full != c.state_fullscreen) notify(Notice::Resized, w);
      } else if (hidden != c.state_hidden) {
        notify(c.state_hidden ? Notice::WindowMiniaturized : Notice::WindowDeminiaturized, w);
      } else if (full != c.state_fullscreen) {
        notify(Notice::Resized, w);
      }
    } else if (atom == atoms_.frame_extents) {
      c.extents = read_extents(display_, atoms_, w);
      // The outer frame includes the decorations, so a change of theirs changes its size even if
      // the client keeps its own.
      notify(Notice::Resized, w);
    } else if (atom == atoms_.wm_window_type) {
      notify(Notice::MainWindowChanged, w);
    }
  }

  void read_clients() {
    const auto list = read_longs(display_, root_, atoms_.client_list, atoms_.window);
    std::vector<Window> now;
    // If the list cannot be read it counts as empty, and every cached client is forgotten.
    if (list) {
      for (unsigned long v : *list) now.push_back(static_cast<Window>(v));
    }
    // Forget the clients that left; learn the new ones once.
    for (auto it = clients_info_.begin(); it != clients_info_.end();) {
      if (std::find(now.begin(), now.end(), it->first) == now.end()) {
        it = clients_info_.erase(it);
      } else {
        ++it;
      }
    }
    clients_ = std::move(now);
    for (Window w : clients_) {
      auto& c = clients_info_[w];
      // Asked again while the pid is zero, which catches a client that sets its pid late.
      if (c.pid == 0) read_identity(w, c);
    }
  }

  void read_identity(Window w, Client& c) {
    if (const auto pid = read_longs(display_, w, atoms_.wm_pid, atoms_.cardinal); pid && !pid->empty()) {
      c.pid = static_cast<std::int32_t>((*pid)[0]);
    }
    XClassHint hint{};
    if (XGetClassHint(display_, w, &hint) != 0) {
      // Only the class part of WM_CLASS is compared, and it must match exactly. Xlib allocates
      // both strings, so both are freed below.
      c.of_class = hint.res_class != nullptr && class_ == hint.res_class;
      if (hint.res_name != nullptr) XFree(hint.res_name);
      if (hint.res_class != nullptr) XFree(hint.res_class);
    }
  }

  void select_if_app(Window w) {
    auto& c = clients_info_[w];
    if (!pid_ || c.pid != *pid_ || c.selected) return;
    // Events are selected before the state is read, so a change after the reads still arrives as
    // an event. The selected flag makes repeated calls harmless.
    XSelectInput(display_, w, StructureNotifyMask | PropertyChangeMask);
    c.selected = true;
    refresh_client(w, c);
    c.extents = read_extents(display_, atoms_, w);
    read_states(w);
  }

  // Map state and size, read afresh.
  void refresh_client(Window w, Client& c) {
    XWindowAttributes a{};
    // Zero means the window could not be read; it then counts as not viewable.
    if (XGetWindowAttributes(display_, w, &a) == 0) {
      c.viewable = false;
      return;
    }
    c.viewable = a.map_state == IsViewable;
    c.width = a.width;
    c.height = a.height;
  }

  // (minimised, full screen) from _NET_WM_STATE; none when the window is gone.
  std::optional<std::pair<bool, bool>> read_states(Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, w, atoms_.wm_state, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                           &data) != Success) {
      return std::nullopt;
    }
    bool hidden = false, full = false;
    // A window without the property still gives Success, but with no type, so both flags stay
    // false. Xlib hands out 32-bit items as an array of longs, whatever the size of a long.
    if (data != nullptr && type == XA_ATOM && format == 32) {
      const auto* atoms = reinterpret_cast<const unsigned long*>(data);
      for (unsigned long i = 0; i < count; ++i) {
        hidden = hidden || static_cast<Atom>(atoms[i]) == atoms_.state_hidden;
        full = full || static_cast<Atom>(atoms[i]) == atoms_.state_fullscreen;
      }
    }
    if (data != nullptr) XFree(data);
    auto& c = clients_info_[w];
    // The cache is refreshed for direct queries too, so a change already read here brings no
    // second notice when its event arrives.
    c.state_hidden = hidden;
    c.state_fullscreen = full;
    return std::pair{hidden, full};
  }

  // The tracker keeps only layer 0 among the children, so any other value takes the window out. A
  // type listed here wins over the above and below states.
  std::int64_t layer_of(Window w) {
    if (const auto types = read_longs(display_, w, atoms_.wm_window_type, atoms_.atom); types && !types->empty()) {
      const auto t = static_cast<Atom>((*types)[0]);
      if (t == atoms_.type_desktop) return -2147483623;
      if (t == atoms_.type_dock) return 20;
      if (t == atoms_.type_dropdown_menu || t == atoms_.type_popup_menu || t == atoms_.type_menu ||
          t == atoms_.type_combo) {
        return 101;
      }
      if (t == atoms_.type_tooltip || t == atoms_.type_notification || t == atoms_.type_dnd) return 500;
    }
    if (const auto states = read_longs(display_, w, atoms_.wm_state, atoms_.atom)) {
      for (unsigned long s : *states) {
        if (static_cast<Atom>(s) == atoms_.state_above) return 3;
        if (static_cast<Atom>(s) == atoms_.state_below) return -1;
      }
    }
    return 0;
  }

  double alpha_of(Window w) {
    const auto v = read_longs(display_, w, atoms_.window_opacity, atoms_.cardinal);
    if (!v || v->empty()) return 1.0;
    // The opacity is a 32-bit fraction of full: 0xFFFFFFFF gives 1.0 and 0x80000000 about 0.5. A
    // window without the property counts as opaque.
    return static_cast<double>((*v)[0] & 0xFFFFFFFFUL) / 4294967295.0;
  }

  // The client's rectangle on the root window grown by the decorations. With
  // `origin` known (from the pointer query), only the size is asked.
  std::optional<Rect> outer_frame(Window w, Client& c, std::optional<std::pair<int, int>> origin) {
    Window root_back = None;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (XGetGeometry(display_, w, &root_back, &x, &y, &width, &height, &border, &depth) == 0) return std::nullopt;
    if (!origin) {
      Window child = None;
      int rx = 0, ry = 0;
      // XGetGeometry gives a position relative to the parent, which may be the window manager's
      // frame, so the client's corner is translated to root coordinates.
      if (XTranslateCoordinates(display_, w, root_, 0, 0, &rx, &ry, &child) == 0) return std::nullopt;
      origin = std::pair{rx, ry};
    }
    c.width = static_cast<int>(width);
    c.height = static_cast<int>(height);
    const Extents& e = c.extents;
    // A client at (105, 130) of 800 by 600, with extents of 5 left, 5 right, 30 top and 5 bottom,
    // gives (100, 100) and 810 by 635.
    return Rect{static_cast<double>(origin->first - e.left), static_cast<double>(origin->second - e.top),
                static_cast<double>(width + e.left + e.right), static_cast<double>(height + e.top + e.bottom)};
  }

  Display* display_;
  Window root_;
  Atoms atoms_;
  std::string class_;
  platform::Timers& timers_;
  std::shared_ptr<int> alive_;  // posted drains check it

  std::vector<Window> clients_;  // _NET_CLIENT_LIST order
  // Lookups with [] may add a window that is not in clients_; the next read_clients() drops it
  // again.
  std::map<Window, Client> clients_info_;
  Window active_ = 0;
  std::optional<std::int32_t> pid_;
  tracker::NoticeSink sink_;
  Window watched_ = 0;
  // Filled by button_down() and used up by the next call to window().
  std::optional<std::pair<Window, std::pair<int, int>>> pointer_origin_;
  bool drain_posted_ = false;

  // The value -1 tells the destructor that there is nothing to close.
  int stop_pipe_[2] = {-1, -1};
  std::thread waker_;
  std::mutex wake_mutex_;
  std::condition_variable wake_cv_;
  bool drained_ = true;
  bool stopping_ = false;
};

}  // namespace

std::string window_class_for(std::string_view bundle) {
  // Other bundle names serve as the window class unchanged.
  if (bundle == lightroom_bundle) return "Adobe Lightroom Classic";
  return std::string(bundle);
}

std::unique_ptr<tracker::Backend> make_backend(std::string_view bundle, platform::Timers& timers) {
  // A connection of the backend's own, which its destructor closes. Without a display there is no
  // backend, and make_tracker() returns null as well.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return nullptr;
  return std::make_unique<X11Backend>(display, window_class_for(bundle), timers);
}

std::unique_ptr<platform::TargetWindowTracker> make_tracker(std::string_view bundle, platform::Timers& timers) {
  auto backend = make_backend(bundle, timers);
  if (!backend) return nullptr;
  // The tracker owns the backend, and both use the timers up to their destruction, so the timers
  // must outlive the tracker.
  return std::make_unique<tracker::Tracker>(std::string(bundle), std::move(backend), timers);
}

}  // namespace parvel_ui::dock::x11
