// One docking step of the controller on in-memory doubles of the tracker and
// the chat window (30 child windows, 3 displays): the goal is under 20 µs.
// The floor is the same step's layout alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "parvel_ui/dock/controller.hpp"
#include "parvel_ui/dock/platform.hpp"

namespace {

namespace platform = parvel_ui::dock::platform;
using parvel_ui::dock::geometry::Rect;
namespace layout = parvel_ui::dock::layout;

// Builds a new vector on each call, a cost the floor repeats by calling it too. On the first
// display the second rectangle starts 25 down and is 25 shorter (25 + 1055 = 1080); the third
// display lies at negative x, left of the origin.
std::vector<layout::Display> dock_bench_displays() {
  return {{{0, 0, 1920, 1080}, {0, 25, 1920, 1055}},
          {{1920, 0, 2560, 1440}, {1920, 0, 2560, 1440}},
          {{-1280, 0, 1280, 1024}, {-1280, 0, 1280, 1024}}};
}

// Hands out a copy of a fixed state and drops the listener, so no step is started from here: the
// benchmark loop calls update itself.
class BenchTracker final : public platform::TargetWindowTracker {
 public:
  platform::TargetState state;
  bool permission() override { return false; }
  void open_permission_settings() override {}
  platform::TargetState snapshot() override { return state; }
  void pause() override {}
  void set_listener(std::function<void()>) override {}
};

// Remembers the last frame it was given, so a later step reads back the controller's own placement
// and not the starting rectangle.
class BenchWindow final : public platform::DockWindow {
 public:
  std::optional<Rect> current = Rect{100, 100, 560, 760};
  bool visible = true;
  void set_docked(bool) override {}
  void set_frame(const Rect& r) override { current = r; }
  std::optional<Rect> frame() override { return current; }
  void set_stacking(const platform::Stacking& s) override {
    // Any stacking other than Hidden counts as shown.
    visible = !std::holds_alternative<platform::Stacking::Hidden>(s.kind);
  }
  bool is_visible() override { return visible; }
  bool on_active_space() override { return true; }
  std::vector<layout::Display> displays() override { return dock_bench_displays(); }
  bool is_active() override { return false; }
  void bring_front() override {}
  std::optional<platform::Point> pointer() override { return std::nullopt; }
  void set_app_hidden(bool) override {}
};

void BM_DockControllerUpdate(benchmark::State& state) {
  auto tracker = std::make_unique<BenchTracker>();
  platform::TargetWindow w;
  w.id = 7;
  w.top_id = 7;
  w.on_screen = true;
  w.frame = Rect{200, 100, 1400, 900};
  for (int i = 0; i < 28; ++i) w.children.push_back(Rect{300.0 + i, 200.0 + i, 200, 150});
  // Two tall strips flush with the frame's sides bring the children to 30: one starts at x = 200,
  // the other ends at 1300 + 300 = 1600, which is 200 + 1400.
  w.children.push_back(Rect{200, 150, 250, 700});
  w.children.push_back(Rect{1300, 150, 300, 700});
  tracker->state = platform::TargetState{w};
  parvel_ui::dock::controller::Wiring wiring;
  // The state must be filled in before this move, which leaves the local pointer null.
  wiring.tracker = std::move(tracker);
  wiring.window = std::make_unique<BenchWindow>();
  wiring.settings.mode = parvel_ui::dock::settings::Mode::Sidecar;
  parvel_ui::dock::controller::Controller controller(std::move(wiring));
  auto now = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // The clock is stepped by hand, so the controller sees 16 ms pass per update however fast the
    // loop runs.
    now += std::chrono::milliseconds(16);
    controller.update(now);
  }
}

// Runs without a controller: it copies the state, builds the display list and classifies 30 small
// children.
void BM_DockControllerFloor(benchmark::State& state) {
  platform::TargetWindow w;
  w.frame = Rect{200, 100, 1400, 900};
  for (int i = 0; i < 30; ++i) w.children.push_back(Rect{300.0 + i, 200.0 + i, 200, 150});
  const platform::TargetState held{w};
  for (auto _ : state) {
    platform::TargetState copy = held;  // the snapshot the step takes
    auto displays = dock_bench_displays();
    const auto found = parvel_ui::dock::regions::classify(w.frame, copy.window()->children);
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(displays);
  }
}

BENCHMARK(BM_DockControllerUpdate);
BENCHMARK(BM_DockControllerFloor);

}  // namespace
