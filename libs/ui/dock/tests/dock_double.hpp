// Doubles for docking: a scripted tracker of Lightroom's window, a chat window
// that records what it is told, a clock the test moves, and a controller that
// records what the App asked of it.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "parvel_ui/dock/controller.hpp"
#include "parvel_ui/dock/platform.hpp"

namespace parvel_ui::testing_dock {

namespace platform = dock::platform;
using dock::controller::Instant;
using dock::geometry::Rect;

// A monotonic clock that moves only when told.
struct FakeDockClock {
  Instant at = Instant{} + std::chrono::hours(1);
  void advance(std::chrono::nanoseconds by) { at += by; }
};

// Scripted states and permission answers; records `pause` and
// `open_permission_settings`.
class ScriptedTracker final : public platform::TargetWindowTracker {
 public:
  // Answers of `permission` (true: missing), one per call; the last repeats.
  std::deque<bool> missing{false};
  platform::TargetState state;
  int permission_asks = 0;
  int pauses = 0;
  int settings_opened = 0;
  int snapshots = 0;
  std::function<void()> listener;

  bool permission() override {
    ++permission_asks;
    const bool answer = missing.front();
    if (missing.size() > 1) missing.pop_front();
    return answer;
  }
  void open_permission_settings() override { ++settings_opened; }
  platform::TargetState snapshot() override {
    ++snapshots;
    return state;
  }
  void pause() override { ++pauses; }
  void set_listener(std::function<void()> l) override { listener = std::move(l); }
};

// The chat window: keeps the frame, visibility and stacking it is given and
// records every call; answers as scripted.
class FakeDockWindow final : public platform::DockWindow {
 public:
  std::vector<std::string> calls;
  std::optional<Rect> current = Rect{100, 100, 560, 760};
  bool visible = true;
  bool active_space = true;
  bool active = false;
  bool placed = true;  // `in_place` answers
  bool raise_first = false;
  bool docked = false;
  bool app_hidden = false;
  std::optional<platform::Stacking> stacking;
  std::vector<dock::layout::Display> screens{{{0, 0, 1920, 1080}, {0, 25, 1920, 1055}}};
  std::optional<platform::Point> where;
  int shape_changes = 0;
  int fronts = 0;

  void set_docked(bool d) override {
    calls.push_back(fmt::format("set_docked {}", d));
    docked = d;
  }
  void set_frame(const Rect& r) override {
    calls.push_back("set_frame " + dock::geometry::debug_text(r));
    current = r;
  }
  std::optional<Rect> frame() override { return current; }
  void set_stacking(const platform::Stacking& s) override {
    calls.push_back("set_stacking " + platform::describe(s));
    stacking = s;
    visible = !std::holds_alternative<platform::Stacking::Hidden>(s.kind);
    if (visible) active_space = true;
  }
  bool is_visible() override { return visible; }
  bool on_active_space() override { return active_space; }
  std::vector<dock::layout::Display> displays() override { return screens; }
  bool is_active() override { return active; }
  void bring_front() override {
    calls.emplace_back("bring_front");
    ++fronts;
    visible = true;
  }
  std::optional<platform::Point> pointer() override { return where; }
  bool in_place(const platform::Stacking&) override { return placed; }
  void shape_changed() override { ++shape_changes; }
  bool raises_first() override { return raise_first; }
  void set_app_hidden(bool hidden) override {
    calls.push_back(fmt::format("set_app_hidden {}", hidden));
    app_hidden = hidden;
  }

  std::size_t count(std::string_view prefix) const {
    std::size_t n = 0;
    for (const auto& c : calls) n += c.starts_with(prefix) ? 1 : 0;
    return n;
  }
};

// A controller on the two doubles; both stay reachable through the raw
// pointers (the controller owns them).
struct DockDoubles {
  ScriptedTracker* tracker = nullptr;
  FakeDockWindow* window = nullptr;
  int repaints = 0;
};

inline dock::controller::Wiring dock_fake_wiring(DockDoubles& out, std::shared_ptr<FakeDockClock> clock = {}) {
  auto tracker = std::make_unique<ScriptedTracker>();
  auto window = std::make_unique<FakeDockWindow>();
  out.tracker = tracker.get();
  out.window = window.get();
  dock::controller::Wiring wiring;
  wiring.tracker = std::move(tracker);
  wiring.window = std::move(window);
  wiring.repaint = [&out] { ++out.repaints; };
  if (clock) wiring.clock = [clock] { return clock->at; };
  return wiring;
}

// The real controller on the doubles, recording the calls the App makes (the
// calls the controller makes of itself are not recorded).
class RecordingController final : public dock::controller::Controller {
 public:
  std::vector<std::string> calls;
  std::unique_ptr<DockDoubles> doubles;

  RecordingController() : RecordingController(std::make_unique<DockDoubles>()) {}

  void update(Instant now) override { record("update", [&] { Controller::update(now); }); }
  void bring_front_at(Instant now) override {
    record("bring_front_at", [&] { Controller::bring_front_at(now); });
  }
  void set_mode(dock::settings::Mode mode) override {
    record(fmt::format("set_mode {}", static_cast<int>(mode)), [&] { Controller::set_mode(mode); });
  }
  void set_side(dock::Side side) override {
    record(fmt::format("set_side {}", static_cast<int>(side)), [&] { Controller::set_side(side); });
  }
  void set_width(double points) override {
    record(fmt::format("set_width {}", points), [&] { Controller::set_width(points); });
  }
  void set_calibration(std::optional<dock::settings::Calibration> c) override {
    record(c ? fmt::format("set_calibration {} {}", c->top, c->bottom) : std::string("set_calibration none"),
           [&] { Controller::set_calibration(c); });
  }
  void set_collapsed(bool value) override {
    record(fmt::format("set_collapsed {}", value), [&] { Controller::set_collapsed(value); });
  }
  void set_auto_collapse(bool on) override {
    record(fmt::format("set_auto_collapse {}", on), [&] { Controller::set_auto_collapse(on); });
  }
  void hide_by_choice() override { record("hide_by_choice", [&] { Controller::hide_by_choice(); }); }
  void save() override { record("save", [&] { Controller::save(); }); }
  void open_permission_settings() override {
    record("open_permission_settings", [&] { Controller::open_permission_settings(); });
  }

 private:
  explicit RecordingController(std::unique_ptr<DockDoubles> wiring)
      : Controller(dock_fake_wiring(*wiring)), doubles(std::move(wiring)) {
    doubles->window->active = true;
  }

  template <class F>
  void record(std::string call, F&& run) {
    if (depth_ == 0) calls.push_back(std::move(call));
    ++depth_;
    run();
    --depth_;
  }
  int depth_ = 0;
};

}  // namespace parvel_ui::testing_dock
