// A dock controller for tests: records every call, changes the state the way
// the real one would for the calls the application relies on, and lets a test
// hold it borrowed.
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "parvel_ui/dock/controller.hpp"

namespace parvel_ui::testing_dock {

// Stands in for the dock in tests. The controller logs calls as text in the order they arrive, and
// its setters also write the new value into the inherited state, so a test can check both the log
// and the result. The window it owns answers from plain fields that a test sets directly.
class RecordingDockWindow final : public dock::controller::DockWindow {
 public:
  bool active = true;
  bool concealed = false;
  int drawn = 0;
  bool is_active() const override { return active; }
  bool concealing() const override { return concealed; }
  // Clears the flag at once rather than at a later draw; drawn counts these calls.
  void conceal_until_drawn() override {
    ++drawn;
    concealed = false;
  }
};

class RecordingController final : public dock::controller::Controller {
 public:
  std::vector<std::string> calls;
  int changes = 0;
  RecordingDockWindow chat_window;

  RecordingController() {
    // The handler captures this, so the object must stay at its address. The overrides below don't
    // call on_change, so a setter alone leaves the count unchanged.
    on_change = [this] { ++changes; };
  }

  void update(dock::controller::Instant) override { calls.emplace_back("update"); }
  void bring_front_at(dock::controller::Instant) override { calls.emplace_back("bring_front_at"); }
  void set_mode(dock::settings::Mode mode) override {
    // Enums are logged as their numbers, so reordering the enumerators changes the expected texts.
    calls.push_back(fmt::format("set_mode {}", static_cast<int>(mode)));
    state.settings.mode = mode;
  }
  void set_side(dock::Side side) override {
    calls.push_back(fmt::format("set_side {}", static_cast<int>(side)));
    state.settings.side = side;
  }
  void set_width(double points) override {
    calls.push_back(fmt::format("set_width {}", points));
    state.settings.width = points;
  }
  void set_calibration(std::optional<dock::settings::Calibration> calibration) override {
    // An empty calibration is logged as none and also clears the stored one.
    calls.push_back(calibration ? fmt::format("set_calibration {} {}", calibration->top, calibration->bottom)
                                : std::string("set_calibration none"));
    state.calibration = calibration;
  }
  void set_collapsed(bool collapsed) override {
    calls.push_back(fmt::format("set_collapsed {}", collapsed));
    state.collapsed = collapsed;
  }
  void set_auto_collapse(bool on) override {
    calls.push_back(fmt::format("set_auto_collapse {}", on));
    state.settings.auto_collapse = on;
  }
  void hide_by_choice() override {
    calls.emplace_back("hide_by_choice");
    state.status = dock::DockStatus{dock::DockStatus::Hidden{}};
  }
  void save() override { calls.emplace_back("save"); }
  void open_permission_settings() override { calls.emplace_back("open_permission_settings"); }
  // The reference points into this controller and is valid only as long as it lives.
  dock::controller::DockWindow& window() override { return chat_window; }
};

}  // namespace parvel_ui::testing_dock
