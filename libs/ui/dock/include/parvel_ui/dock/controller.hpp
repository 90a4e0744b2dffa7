// The dock controller: keeps the chat window beside Lightroom's main window,
// over one of its panel columns, or free, as the photographer chose. Each
// `update` reads Lightroom's window through the tracker, decides a status and
// places, stacks, hides or frees the chat window through the mover. UI thread
// only; shared as a single-threaded cell whose users skip their work while
// another holds it (`Borrow`).
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "parvel_ui/dock.hpp"
#include "parvel_ui/dock/geometry.hpp"
#include "parvel_ui/dock/layout.hpp"
#include "parvel_ui/dock/platform.hpp"
#include "parvel_ui/dock/settings.hpp"

namespace parvel_ui::dock::controller {

using Instant = std::chrono::steady_clock::time_point;
using geometry::Rect;
using platform::Stacking;
using settings::Calibration;
using settings::DockSettings;
using settings::Mode;

// A frame this narrow is the collapsed tab, never a free window's frame.
inline constexpr double tab_limit = 17;

// Lightroom's frame and its panels as one update saw them.
struct Seen {
  Rect frame;
  regions::Regions regions;
};

// What the controller is built from: the tracker and the window it moves, the
// way to ask for a new frame and the clock.
struct Wiring {
  std::unique_ptr<platform::TargetWindowTracker> tracker;
  std::unique_ptr<platform::DockWindow> window;
  std::function<void()> repaint;
  std::function<Instant()> clock;  // the steady clock when empty
  std::optional<std::filesystem::path> settings_dir;
  DockSettings settings;
};

class Controller {
 public:
  explicit Controller(Wiring wiring);
  virtual ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // The docking step.
  virtual void update(Instant now);
  virtual void set_mode(Mode mode);
  virtual void set_side(Side side);
  virtual void set_width(double width);
  virtual void set_calibration(std::optional<Calibration> calibration);
  virtual void set_auto_collapse(bool on);
  virtual void set_collapsed(bool collapsed);
  virtual void hide_by_choice();
  virtual void bring_front_at(Instant now);
  // Writes "dock.json"; a failure writes its own line to standard error.
  virtual void save();
  // The tracker's way to the permission settings; the next update asks again.
  virtual void open_permission_settings();

  // Opens "dock.log" (appending up to 1 MiB, else anew) and logs "started".
  void log_events_to(const std::filesystem::path& path);
  void event(std::string_view text);
  void stack(const Stacking& stacking);
  void go_free();
  void style();
  void free_unless_silent(Instant now);
  void set_frame(const Rect& frame);

  // Makes the next update ask for the permission again, unless it was granted.
  void forget_permission_check();
  void dismiss_notice();
  void ask_repaint();

  platform::DockWindow& window() { return *window_; }
  platform::TargetWindowTracker& tracker() { return *tracker_; }
  Instant now() const;

  DockSettings settings;
  std::optional<Rect> last_frame;
  std::optional<Rect> lightroom;
  std::optional<Seen> seen;
  std::optional<Stacking> stacked;
  std::optional<Stacking> restacked;
  std::optional<std::filesystem::path> settings_dir;
  // Present only when the event echo is on: the last tracker description.
  std::optional<std::string> trace;
  std::optional<Instant> save_at;
  std::optional<Instant> gone_since;
  std::optional<Instant> front_until;
  bool permission_missing = false;
  std::optional<Instant> permission_checked_at;
  DockStatus status;
  std::optional<DockNotice> notice;
  bool docked = false;
  bool collapsed = false;
  bool tab_shown = false;
  bool silent = false;
  bool hidden_by_choice = false;
  bool lightroom_gone = false;
  bool lightroom_was_front = true;
  bool closed_seen = false;
  bool shown_once = false;
  bool was_away = false;
  bool quitting = false;
  bool over_panel = false;
  // Set by the App when Lightroom quit while work was under way.
  bool lightroom_closed = false;

  // Lightroom's frame and the inner edges of its panels, for placing the picker.
  struct Area {
    Rect frame;
    std::optional<double> left, top, right, bottom;
  };
  std::optional<Area> lightroom_area() const;

  // Shared with its own listener on the UI thread: each use borrows it, and a
  // use that finds it borrowed is skipped, never waits.
  class Borrow {
   public:
    explicit Borrow(Controller* controller) : controller_(controller) {
      if (controller_ != nullptr && controller_->borrowed_) controller_ = nullptr;
      if (controller_ != nullptr) controller_->borrowed_ = true;
    }
    ~Borrow() {
      if (controller_ != nullptr) controller_->borrowed_ = false;
    }
    Borrow(const Borrow&) = delete;
    Borrow& operator=(const Borrow&) = delete;
    explicit operator bool() const { return controller_ != nullptr; }
    Controller* operator->() const { return controller_; }
    Controller& operator*() const { return *controller_; }

   private:
    Controller* controller_;
  };
  bool borrowed() const { return borrowed_; }

 private:
  void schedule_save();
  void apply_stacking(const Stacking& stacking, std::string_view reason, bool moved_out);
  void remember_free_frame(const Rect& frame);
  void echo(std::string_view line);
  void step_window(const platform::TargetWindow& w, Instant now, bool active);
  void place_docked(const platform::TargetWindow& w, const layout::Input& input, bool front, bool trigger);
  Stacking docked_stacking(const platform::TargetWindow& w, bool front, bool beside) const;

  std::unique_ptr<platform::TargetWindowTracker> tracker_;
  std::unique_ptr<platform::DockWindow> window_;
  std::function<void()> repaint_;
  std::function<Instant()> clock_;
  std::FILE* log_ = nullptr;
  std::vector<layout::Display> displays_;  // of the current update only
  bool borrowed_ = false;
};

}  // namespace parvel_ui::dock::controller

namespace parvel_ui::dock {

// Copies the controller's state into the chat state's dock view.
void refresh(DockView& view, controller::Controller& controller);

}  // namespace parvel_ui::dock
