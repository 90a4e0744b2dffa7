// The dock controller as the window's application uses it: the state it reads
// and writes, and the calls it makes. The program has no controller yet (the
// application takes its own branches for that); tests give a double.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "parvel_ui/dock.hpp"
#include "parvel_ui/dock/settings.hpp"

namespace parvel_ui::dock::controller {

using Instant = std::chrono::steady_clock::time_point;
using settings::Calibration;
using settings::Mode;
using settings::Rect;

// Lightroom's main window with the inner edges of its usable area, where known.
struct UsableArea {
  Rect frame;
  std::optional<double> left, top, right, bottom;
  bool operator==(const UsableArea&) const = default;
};

// The chat window as the controller sees it.
class DockWindow {
 public:
  virtual ~DockWindow() = default;
  virtual bool is_active() const = 0;
  // Whether the window is hidden until its first frame has been drawn.
  virtual bool concealing() const = 0;
  // Counts one drawn frame towards showing a concealed window.
  virtual void conceal_until_drawn() = 0;
};

// State the application reads or writes directly.
struct ControllerState {
  DockStatus status;
  bool collapsed = false;
  bool lightroom_closed = false;  // Lightroom quit; the banner says so
  bool closing = false;           // the window is quitting
  bool notice = false;            // a notice is shown until dismissed
  std::optional<Calibration> calibration;
  std::optional<Rect> chat_frame;
  std::optional<Rect> lightroom_frame;
  std::optional<UsableArea> lightroom_area;  // for the picker's placement
  bool lightroom_window_gone = false;
  // The tracker's remembered answer on the accessibility permission.
  std::optional<bool> permission;
  settings::DockSettings settings;
};

class Controller {
 public:
  virtual ~Controller() = default;

  ControllerState state;
  // Called after the application changes the state above.
  std::function<void()> on_change;

  virtual void update(Instant now) = 0;
  virtual void bring_front_at(Instant now) = 0;
  virtual void set_mode(Mode mode) = 0;
  virtual void set_side(Side side) = 0;
  virtual void set_width(double points) = 0;
  virtual void set_calibration(std::optional<Calibration> calibration) = 0;
  virtual void set_collapsed(bool collapsed) = 0;
  virtual void set_auto_collapse(bool on) = 0;
  virtual void hide_by_choice() = 0;
  // Writes "dock.json"; a failure writes its own line.
  virtual void save() = 0;
  // The tracker's way to the system's accessibility settings.
  virtual void open_permission_settings() = 0;
  virtual DockWindow& window() = 0;

  void changed() {
    if (on_change) on_change();
  }

  // Shared with its own timers on the UI thread: each use borrows it, and a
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
  bool borrowed_ = false;
};

}  // namespace parvel_ui::dock::controller
