// The App on the recording runner with a fake clock and doubles of the agent
// and account threads, for the frame-loop tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "parvel_ui/app.hpp"
#include "parvel_ui/dock/controller.hpp"
#include "dock_double.hpp"
#include "parvel_ui/lightroom.hpp"
#include "parvel_ui/l10n.hpp"
#include "tandel_testing/recording_textures.hpp"

namespace app_core_fixture {

using namespace std::chrono_literals;
namespace app = parvel_ui::app;
namespace gui = parvel_ui::gui;
namespace w = parvel_ui::worker;
namespace account = parvel_ui::account;

// Moves only when the test moves it; the App and the test share it.
struct TestClock {
  std::chrono::steady_clock::time_point at = std::chrono::steady_clock::time_point{} + 24h;
  std::int64_t unix = 1'800'000'000;
  void advance(std::chrono::milliseconds d) {
    at += d;
    unix += std::chrono::duration_cast<std::chrono::seconds>(d).count();
  }
};

// Commands the App sent, and updates the test queues for it.
struct FakeAgent final : app::AgentLink {
  std::vector<w::Command> sent;
  std::deque<w::Update> updates;
  int cancels = 0;
  bool paused = false;
  bool send(w::Command command) override {
    sent.push_back(std::move(command));
    return true;
  }
  void cancel() override { ++cancels; }
  std::optional<w::Update> try_recv() override {
    if (updates.empty()) return std::nullopt;
    w::Update next = std::move(updates.front());
    updates.pop_front();
    return next;
  }
  void set_paused(bool p) override { paused = p; }

  template <class K>
  std::size_t count() const {
    std::size_t n = 0;
    for (const auto& c : sent) n += std::holds_alternative<K>(c.kind) ? 1 : 0;
    return n;
  }
};

struct FakeAccount final : app::AccountLink {
  std::vector<account::AccountRequest> requests;
  std::deque<account::AccountUpdate> updates;
  void request(account::AccountRequest r) override { requests.push_back(std::move(r)); }
  std::optional<account::AccountUpdate> try_recv() override {
    if (updates.empty()) return std::nullopt;
    auto next = std::move(updates.front());
    updates.pop_front();
    return next;
  }
};

// A dock controller that records what the App asked of it.
// The doubles exist before the controller that is built on them.
struct DockDoubleHeld {
  std::unique_ptr<parvel_ui::testing_dock::DockDoubles> doubles = std::make_unique<parvel_ui::testing_dock::DockDoubles>();
};
struct DockDouble final : DockDoubleHeld, parvel_ui::dock::controller::Controller {
  int updates = 0;
  int fronts = 0;
  int saves = 0;
  DockDouble() : Controller(parvel_ui::testing_dock::dock_fake_wiring(*doubles)) { doubles_window().active = true; }
  parvel_ui::testing_dock::FakeDockWindow& doubles_window() { return *doubles->window; }
  void update(parvel_ui::dock::controller::Instant) override { ++updates; }
  void bring_front_at(parvel_ui::dock::controller::Instant) override { ++fronts; }
  void set_mode(parvel_ui::dock::settings::Mode) override {}
  void set_side(parvel_ui::dock::Side) override {}
  void set_width(double) override {}
  void set_calibration(std::optional<parvel_ui::dock::settings::Calibration>) override {}
  void set_collapsed(bool value) override { collapsed = value; }
  void set_auto_collapse(bool) override {}
  void hide_by_choice() override {
    hidden_by_choice = true;
    status = parvel_ui::dock::DockStatus{parvel_ui::dock::DockStatus::Hidden{}};
  }
  void save() override { ++saves; }
  void open_permission_settings() override {}
};

// Lightroom Classic running or not, as the test says.
struct LightroomDouble final : parvel_ui::lightroom::System {
  parvel_ui::lightroom::Answer answer = parvel_ui::lightroom::Running{1234};
  parvel_ui::lightroom::Answer lightroom() const override { return answer; }
  int signal_zero(std::int64_t) const override { return 0; }
};

// One App on the recording runner; the doubles stay reachable through raw
// pointers (the App owns them).
struct AppRig {
  tandel_testing::RecordingTextures textures;
  gui::RecordingRunner runner{textures};
  std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
  FakeAgent* agent = nullptr;
  FakeAccount* account = nullptr;

  explicit AppRig(app::AppSetup setup = {}) {
    parvel_ui::l10n::testing::reset();
    auto agent_double = std::make_unique<FakeAgent>();
    auto account_double = std::make_unique<FakeAccount>();
    agent = agent_double.get();
    account = account_double.get();
    setup.worker = std::move(agent_double);
    setup.account = std::move(account_double);
    auto shared = clock;
    setup.clock = app::AppClock{[shared] { return shared->at; }, [shared] { return shared->unix; }};
    runner.create([&](gui::Creation& creation) { return std::make_unique<app::App>(creation, std::move(setup)); });
  }
  ~AppRig() { parvel_ui::l10n::testing::reset(); }

  app::App& app() { return *static_cast<app::App*>(runner.app()); }

  // A frame of a focused 560 x 760 window.
  bool frame(bool focused = true, bool close = false) {
    gui::FrameInput input;
    input.main.focused = focused;
    input.main.close_requested = close;
    input.main.inner = gui::Rect{0, 0, 560, 760};
    return runner.frame(input);
  }
};

}  // namespace app_core_fixture
