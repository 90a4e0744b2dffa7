// The tracker of Lightroom's main window over a small backend with two
// halves: the application (its process, windows and their attributes) and the
// window list, front to back. The X11 backend is in x11.hpp; tests script one.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/dock/platform.hpp"

namespace parvel_ui::dock::tracker {

using platform::Instant;
using platform::Rect;

// One window as the application's half names it (an X window here); 0 is none.
using Element = std::uint64_t;

// What the application's half reports, by meaning; `element` is the window it concerns.
enum class Notice {
  WindowCreated,
  FocusedWindowChanged,
  MainWindowChanged,
  ApplicationActivated,
  ApplicationDeactivated,
  ApplicationHidden,
  ApplicationShown,
  Moved,
  Resized,
  WindowMiniaturized,
  WindowDeminiaturized,
  ElementDestroyed,
};
using NoticeSink = std::function<void(Notice notice, Element element)>;

// The application: its process, its windows and their attributes.
class AppSide {
 public:
  virtual ~AppSide() = default;
  // Whether this program may read other applications' windows.
  virtual bool trusted() = 0;
  // Shows the system's own prompt; answers whether the permission is there.
  virtual bool prompt_permission() = 0;
  virtual void open_permission_pane() = 0;
  // The process of the first running application of that bundle.
  virtual std::optional<std::int32_t> running(std::string_view bundle) = 0;
  virtual bool active(std::int32_t pid) = 0;
  virtual bool hidden(std::int32_t pid) = 0;
  // Starts the application's notices; false when the process cannot be followed.
  virtual bool attach(std::int32_t pid, NoticeSink sink) = 0;
  virtual void detach() = 0;
  // The notices of one window (moved, resized, minimised and back, destroyed).
  virtual void watch(Element window) = 0;
  virtual void unwatch(Element window) = 0;
  virtual std::vector<Element> windows() = 0;
  // A standard window (not a dialog, palette or panel).
  virtual bool standard(Element window) = 0;
  virtual std::optional<bool> minimized(Element window) = 0;
  virtual std::optional<bool> fullscreen(Element window) = 0;
  virtual std::optional<Rect> frame(Element window) = 0;
};

// One entry of the window list.
struct Listed {
  std::uint64_t number = 0;
  Rect bounds;
  std::int64_t layer = 0;  // 0: the normal window level
  double alpha = 1.0;
  std::int32_t pid = 0;
  bool on_screen = false;
  bool operator==(const Listed&) const = default;
};

// The window list, front to back, and the pointer's left button.
class WindowList {
 public:
  virtual ~WindowList() = default;
  virtual std::vector<Listed> windows_of(std::int32_t pid) = 0;
  virtual std::optional<Listed> window(std::uint64_t number) = 0;
  virtual bool button_down() = 0;
};

class Backend : public AppSide, public WindowList {};

inline constexpr auto poll_period = std::chrono::microseconds(250'000);
inline constexpr auto fast_period = std::chrono::microseconds(16'667);
inline constexpr auto held_period = std::chrono::microseconds(8'333);

class Tracker final : public platform::TargetWindowTracker {
 public:
  // Starts the slow poll; contacts nothing until the first snapshot.
  Tracker(std::string bundle, std::unique_ptr<Backend> backend, platform::Timers& timers);
  ~Tracker() override;
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;

  bool permission() override;
  void open_permission_settings() override;
  platform::TargetState snapshot() override;
  void pause() override;
  void set_listener(std::function<void()> listener) override;

  // For tests: which timers run, and whether the tracker is attached.
  bool fast_running() const { return fast_timer_ != 0; }
  bool held_running() const { return held_timer_ != 0; }
  bool poll_running() const { return poll_timer_ != 0; }
  std::optional<std::int32_t> attached_pid() const;

 private:
  struct Attached {
    std::int32_t pid = 0;
    bool trusted = false;
    std::optional<Element> window;
    std::uint64_t window_id = 0;
    std::uint64_t top_id = 0;
    bool on_screen = true;
    std::optional<Rect> frame;
    std::vector<Rect> children;
    std::optional<Instant> children_read_at;
    bool running = false;  // the application was read on a full path
    std::optional<platform::TargetWindow> last;
    std::optional<Instant> read_at;
  };

  void on_notice(Notice notice, Element element);
  void call_listener();
  bool attach(std::int32_t pid);
  void detach();
  std::optional<platform::TargetState> quick(Instant now);
  platform::TargetState full(Instant now);
  std::optional<Element> main_window();
  void read_children(const Rect& frame, Instant now);
  void pace(const std::optional<Rect>& frame, Instant now);
  void hold(platform::TargetState& state, bool button, Instant now);
  void start_timer(platform::Timers::Id& id, std::chrono::nanoseconds period);
  void stop_timer(platform::Timers::Id& id);

  std::string bundle_;
  std::unique_ptr<Backend> backend_;
  platform::Timers& timers_;

  std::optional<Rect> last_frame_;
  std::optional<Instant> moved_at_;
  std::optional<Attached> attached_;

  std::optional<Element> watched_;
  std::function<void()> listener_;
  bool replacing_listener_ = false;
  std::optional<Instant> held_at_;
  std::optional<Rect> held_frame_;
  bool windows_changed_ = false;
  bool main_changed_ = false;
  bool other_event_ = false;

  platform::Timers::Id poll_timer_ = 0;
  platform::Timers::Id fast_timer_ = 0;
  platform::Timers::Id held_timer_ = 0;
};

// Timers on a clock of the caller's choice, run by the main loop: each turn
// calls `run_due`, then waits no longer than `next_due`.
class TimerQueue final : public platform::Timers {
 public:
  using Clock = std::function<Instant()>;
  // `wake` (any thread) makes the main loop turn; the steady clock when `clock` is empty.
  explicit TimerQueue(std::function<void()> wake = {}, Clock clock = {});

  Instant now() const override;
  Id start(std::chrono::nanoseconds period, std::function<void()> fire) override;
  void stop(Id id) override;
  void post(std::function<void()> task) override;

  // Runs the posted tasks, then every timer due by now (each at most once).
  void run_due();
  std::optional<Instant> next_due() const;
  std::size_t running() const { return timers_.size(); }

 private:
  struct Entry {
    std::chrono::nanoseconds period;
    Instant due;
    std::shared_ptr<std::function<void()>> fire;
  };
  std::function<void()> wake_;
  Clock clock_;
  Id next_id_ = 1;
  std::map<Id, Entry> timers_;
  mutable std::mutex posted_mutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace parvel_ui::dock::tracker
