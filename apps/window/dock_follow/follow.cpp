// The chat window follows fake-lightroom on a real X server: the dock
// controller on the X11 tracker and the SDL2 mover keeps an SDL window beside
// Lightroom's window after each move and resize, hides it while Lightroom is
// minimised, keeps it hidden when Lightroom quits and frees it after the
// grace (the controller's clock is moved on rather than waited out). Prints
// how long each move or resize took to reach the chat window's new frame.
// Usage: dock_follow (exit 77 without Xvfb or openbox).
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include <string>

#include "dock_stage.hpp"
#include "follower.hpp"
#include "parvel_ui/dock/layout.hpp"
#include "parvel_ui/dock/x11.hpp"

namespace {

using namespace std::chrono_literals;
using parvel_ui::dock::geometry::Rect;
namespace layout = parvel_ui::dock::layout;
namespace regions = parvel_ui::dock::regions;
namespace settings = parvel_ui::dock::settings;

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
  SDL_Window* window = SDL_CreateWindow("Parvel", 900, 100, 360, 600, SDL_WINDOW_SHOWN);  // fixed size: docking must still size it
  const unsigned long xid = window != nullptr ? follow_xid(window) : 0;
  int status = 0;
  {
    settings::DockSettings chosen;
    chosen.mode = settings::Mode::Sidecar;
    dock_stage::Follower loop(window, chosen, (*stage)->root / "support");
    if (xid == 0 || !loop.ready()) {
      std::fprintf(stderr, "dock_follow: no X11 window, tracker or mover\n");
      status = 1;
    } else {
      // Returns how long the window took from `since` to settle.
      auto settle_at = [&](const dock_stage::Report& report, const std::string& what,
                           std::chrono::steady_clock::time_point since) -> std::optional<double> {
        const auto wanted = follow_wanted(report, chosen);
        if (!wanted) {
          follow_check(false, what + ": the layout places nothing");
          return std::nullopt;
        }
        const bool settled = loop.run_until(
            [&] { return dock_stage::viewable(xid) && follow_close(dock_stage::client_rect(xid), *wanted); }, 10s);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
        follow_check(settled, what + ": wanted " + follow_text(*wanted) + ", the window is at " +
                                  follow_text(dock_stage::client_rect(xid)));
        if (!settled) return std::nullopt;
        return ms;
      };
      settle_at(*first, "docks beside Lightroom", std::chrono::steady_clock::now());
      follow_check(loop.controller().status.docked() != nullptr, "the controller reports docked");
      std::vector<double> took;
      for (const char* command : {"move 80 100", "resize 760 640", "move 40 30", "move 420 120", "resize 820 700"}) {
        const auto sent = std::chrono::steady_clock::now();
        const auto report = fake.command(command);
        if (!report) {
          follow_check(false, std::string(command) + ": fake-lightroom did not answer");
          break;
        }
        if (const auto ms = settle_at(*report, command, sent)) took.push_back(*ms);
      }
      if (!took.empty()) {
        std::sort(took.begin(), took.end());
        std::fprintf(stderr, "dock_follow: move or resize to the new frame: median %.1f ms, slowest %.1f ms (%zu)\n",
                     took[took.size() / 2], took.back(), took.size());
      }
      fake.command("minimise");
      follow_check(loop.run_until([&] { return !dock_stage::viewable(xid); }, 10s), "minimising hides the window");
      const auto back = fake.command("restore");
      if (back) settle_at(*back, "restore", std::chrono::steady_clock::now());

      follow_check(fake.quit(), "fake-lightroom quits");
      follow_check(loop.run_until([&] { return !dock_stage::viewable(xid); }, 5s), "quitting hides the window");
      // Through most of the grace: the tracker's polls keep updating, the
      // window stays hidden and docked.
      loop.skip(10s);
      loop.run_until([] { return false; }, 800ms);
      follow_check(!dock_stage::viewable(xid) && loop.controller().docked,
                   "still hidden, 10 s after Lightroom quit");
      loop.skip(3s);
      follow_check(loop.run_until([&] { return dock_stage::viewable(xid); }, 10s), "then free and shown again");
      const auto& after = loop.controller();
      follow_check(!after.docked && after.status.is<parvel_ui::dock::DockStatus::WaitingForLightroom>() &&
                       after.notice == parvel_ui::dock::DockNotice::LightroomClosed,
                   "free, waiting for Lightroom, with the closed notice");
      status = follow_failures == 0 ? 0 : 1;
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
