// The chat window follows fake-lightroom on a real X server: the X11 tracker
// and the SDL2 mover, driven by a small docking loop of this test (snapshot,
// layout::place, mover), keep an SDL window beside Lightroom's window after
// each move and resize, hide it while Lightroom is minimised, keep it hidden
// when Lightroom quits and free it after the grace.
// Usage: dock_follow (exit 77 without Xvfb or openbox).
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "dock_stage.hpp"
#include "parvel_ui/dock/layout.hpp"
#include "parvel_ui/dock/x11.hpp"

namespace {

using namespace std::chrono_literals;
using parvel_ui::dock::geometry::Rect;
using parvel_ui::dock::platform::Stacking;
using parvel_ui::dock::platform::TargetState;
namespace layout = parvel_ui::dock::layout;
namespace regions = parvel_ui::dock::regions;
namespace settings = parvel_ui::dock::settings;

constexpr auto follow_grace = 12s;
int follow_failures = 0;

void follow_check(bool ok, const std::string& what) {
  std::fprintf(stderr, "dock_follow: %s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++follow_failures;
}

std::string follow_text(const std::optional<Rect>& r) {
  if (!r) return "none";
  return std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->w) + "x" + std::to_string(r->h);
}

bool follow_close(const std::optional<Rect>& a, const Rect& b) {
  return a && std::abs(a->x - b.x) <= 1 && std::abs(a->y - b.y) <= 1 && std::abs(a->w - b.w) <= 1 &&
         std::abs(a->h - b.h) <= 1;
}

// The docking step of this test: what the controller does for a visible
// Lightroom beside which the window docks, reduced to placing and hiding.
class FollowLoop {
 public:
  FollowLoop(SDL_Window* window, settings::DockSettings chosen)
      : chosen_(chosen),
        wake_event_(SDL_RegisterEvents(1)),
        timers_([this] { wake(); }),
        tracker_(parvel_ui::dock::x11::make_tracker(parvel_ui::dock::x11::lightroom_bundle, timers_)),
        mover_(parvel_ui::dock::sdl::make_dock_window(window)) {
    if (tracker_) tracker_->set_listener([this] { dirty_ = true; });
  }

  bool ready() const { return tracker_ != nullptr && mover_ != nullptr; }

  // Runs the loop until `done` holds or the deadline passes.
  template <class Done>
  bool run_until(Done done, std::chrono::steady_clock::duration within) {
    const auto until = std::chrono::steady_clock::now() + within;
    dirty_ = true;
    while (std::chrono::steady_clock::now() < until) {
      turn();
      if (done()) return true;
    }
    return false;
  }

  std::optional<Rect> expected;  // where the last step placed the window

 private:
  void wake() {
    SDL_Event e{};
    e.type = wake_event_;
    SDL_PushEvent(&e);
  }

  void turn() {
    int wait_ms = 20;
    if (const auto next = timers_.next_due()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*next - timers_.now()).count();
      wait_ms = static_cast<int>(std::clamp<long long>(left, 0, 20));
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, wait_ms) != 0) {
      while (SDL_PollEvent(&e) != 0) {
      }
    }
    timers_.run_due();
    if (dirty_) {
      dirty_ = false;
      step();
    }
  }

  void step() {
    const TargetState state = tracker_->snapshot();
    const auto now = std::chrono::steady_clock::now();
    if (std::holds_alternative<TargetState::NotRunning>(state.kind) && docked_) {
      if (!gone_since_) gone_since_ = now;
      if (now - *gone_since_ < follow_grace) {
        mover_->set_stacking(Stacking{Stacking::Hidden{}});
        return;
      }
      // The grace is over: a free window again.
      mover_->set_docked(false);
      docked_ = false;
      const auto displays = mover_->displays();
      if (const auto free = layout::free_fallback(std::nullopt, std::nullopt, displays)) mover_->set_frame(*free);
      mover_->set_stacking(Stacking{Stacking::Normal{}});
      expected.reset();
      return;
    }
    gone_since_.reset();
    const auto* w = state.window();
    if (w == nullptr) return;
    if (!w->on_screen || w->minimized || w->hidden) {
      mover_->set_stacking(Stacking{Stacking::Hidden{}});
      return;
    }
    const auto displays = mover_->displays();
    const layout::Input input{regions::classify(w->frame, w->children), w->frame, w->fullscreen};
    const auto placement = layout::place(input, displays, chosen_);
    const auto* placed = std::get_if<layout::Placement::Placed>(&placement.kind);
    if (placed == nullptr) {
      mover_->set_stacking(Stacking{Stacking::Hidden{}});
      return;
    }
    if (!docked_) {
      mover_->set_docked(true);
      docked_ = true;
    }
    const auto now_frame = mover_->frame();
    if (!now_frame || !parvel_ui::dock::geometry::near(*now_frame, placed->rect)) mover_->set_frame(placed->rect);
    expected = placed->rect;
    mover_->set_stacking(w->moving ? Stacking{Stacking::Hidden{}} : Stacking{Stacking::Above{w->top_id}});
  }

  settings::DockSettings chosen_;
  Uint32 wake_event_;
  parvel_ui::dock::tracker::TimerQueue timers_;
  std::unique_ptr<parvel_ui::dock::platform::TargetWindowTracker> tracker_;
  std::unique_ptr<parvel_ui::dock::platform::DockWindow> mover_;
  bool dirty_ = true;
  bool docked_ = false;
  std::optional<std::chrono::steady_clock::time_point> gone_since_;
};

unsigned long follow_xid(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

// Where the window should be for what fake-lightroom reports, worked out here
// from its own numbers.
std::optional<Rect> follow_wanted(const dock_stage::Report& r, const settings::DockSettings& chosen) {
  std::vector<layout::Display> displays;
  for (const auto& d : parvel_ui::dock::sdl::displays_of()) displays.push_back(d);
  const layout::Input input{regions::classify(r.frame, r.panels), r.frame, false};
  const auto placement = layout::place(input, displays, chosen);
  if (const auto* p = std::get_if<layout::Placement::Placed>(&placement.kind)) return p->rect;
  return std::nullopt;
}

}  // namespace

int main() {
  auto stage = dock_stage::set_stage("dock_follow");
  if (!stage) return stage.error();
  dock_stage::FakeLightroom fake(FAKE_LIGHTROOM, {"--at", "60", "60", "800", "700"}, (*stage)->root / "fake.log");
  auto first = fake.ready();
  if (!first) {
    std::fprintf(stderr, "dock_follow: fake-lightroom did not start\n");
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "dock_follow: SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Parvel", 900, 100, 360, 600, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  const unsigned long xid = window != nullptr ? follow_xid(window) : 0;
  int status = 0;
  {
    settings::DockSettings chosen;
    chosen.mode = settings::Mode::Sidecar;
    FollowLoop loop(window, chosen);
    if (xid == 0 || !loop.ready()) {
      std::fprintf(stderr, "dock_follow: no X11 window, tracker or mover\n");
      status = 1;
    } else {
      auto settle_at = [&](const dock_stage::Report& report, const std::string& what) {
        const auto wanted = follow_wanted(report, chosen);
        if (!wanted) {
          follow_check(false, what + ": the layout places nothing");
          return;
        }
        const bool settled = loop.run_until(
            [&] { return dock_stage::viewable(xid) && follow_close(dock_stage::client_rect(xid), *wanted); }, 10s);
        follow_check(settled, what + ": wanted " + follow_text(*wanted) + ", the window is at " +
                                  follow_text(dock_stage::client_rect(xid)));
      };
      settle_at(*first, "docks beside Lightroom");
      for (const char* command : {"move 80 100", "resize 760 640", "move 40 30", "move 420 120", "resize 820 700"}) {
        const auto report = fake.command(command);
        if (!report) {
          follow_check(false, std::string(command) + ": fake-lightroom did not answer");
          break;
        }
        settle_at(*report, command);
      }
      fake.command("minimise");
      follow_check(loop.run_until([&] { return !dock_stage::viewable(xid); }, 10s), "minimising hides the window");
      const auto back = fake.command("restore");
      if (back) settle_at(*back, "restore");

      follow_check(fake.quit(), "fake-lightroom quits");
      const auto quit_at = std::chrono::steady_clock::now();
      follow_check(loop.run_until([&] { return !dock_stage::viewable(xid); }, 5s), "quitting hides the window");
      loop.run_until([&] { return std::chrono::steady_clock::now() - quit_at > follow_grace - 2s; }, follow_grace);
      follow_check(!dock_stage::viewable(xid), "still hidden shortly before the grace ends");
      follow_check(loop.run_until([&] { return dock_stage::viewable(xid); }, 10s), "then free and shown again");
      status = follow_failures == 0 ? 0 : 1;
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
