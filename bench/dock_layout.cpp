// Docking's geometry per tracker event: classifying 30 child windows and
// placing the chat window and its tab on 3 displays, beside its floor, a bare
// loop reading the same rectangles. Heap allocations are counted: the layout
// may make at most the one copy of the display list (full screen only).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "parvel_ui/dock/layout.hpp"

namespace {

// Constant-initialized, so it is already zero if another static initializer allocates first.
// Relaxed counting is enough, as no other data is ordered by it.
std::atomic<std::size_t> dock_bench_allocations{0};

}  // namespace

// Replaces the global operator for the whole program, so allocations inside the layout code and
// its vectors are counted as well. A size of 0 becomes 1 because malloc(0) may return null, which
// would be taken here for exhausted memory.
void* operator new(std::size_t size) {
  dock_bench_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Both forms must be replaced along with new, since the memory comes from malloc and has to go
// back through free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using parvel_ui::dock::Side;
using parvel_ui::dock::geometry::Rect;
namespace layout = parvel_ui::dock::layout;
namespace regions = parvel_ui::dock::regions;

struct DockBenchScene {
  Rect frame{200, 100, 1600, 900};
  std::vector<Rect> children;
  std::vector<layout::Display> displays{{{0, 0, 1920, 1080}, {0, 25, 1920, 1055}},
                                        {{1920, 0, 2560, 1440}, {1920, 0, 2560, 1440}},
                                        {{-1280, 0, 1280, 1024}, {-1280, 0, 1280, 1024}}};
  parvel_ui::dock::settings::DockSettings settings;

  explicit DockBenchScene(bool fullscreen_mode) {
    settings.mode = parvel_ui::dock::settings::Mode::Sidecar;
    for (int i = 0; i < 27; ++i) children.push_back(Rect{300.0 + i, 200.0 + i, 200, 150});
    // Three strips flush with the default frame complete the 30 children: left at x = 200, right
    // ending at 1500 + 300 = 1800, bottom ending at 880 + 120 = 1000. Full screen changes the
    // frame alone, to the first display's whole area; the children stay put.
    children.push_back(Rect{200, 150, 250, 700});
    children.push_back(Rect{1500, 150, 300, 700});
    children.push_back(Rect{200, 880, 1600, 120});
    if (fullscreen_mode) frame = Rect{0, 0, 1920, 1080};
  }
};

void dock_event(benchmark::State& state, bool fullscreen) {
  const DockBenchScene scene(fullscreen);
  // Read after the scene is built, so the scene's own vectors stay out of the count.
  const std::size_t before = dock_bench_allocations.load();
  for (auto _ : state) {
    const auto found = regions::classify(scene.frame, scene.children);
    const layout::Input input{found, scene.frame, fullscreen};
    auto placed = layout::place(input, scene.displays, scene.settings);
    auto tab = layout::tab_place(input, Side::Right, scene.settings, scene.displays);
    benchmark::DoNotOptimize(placed);
    benchmark::DoNotOptimize(tab);
  }
  // Divided here by the iterations run, so 1,000 allocations over 1,000 events show as 1.
  state.counters["allocs_per_event"] = benchmark::Counter(
      static_cast<double>(dock_bench_allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_DockEventBeside(benchmark::State& state) { dock_event(state, false); }
void BM_DockEventFullScreen(benchmark::State& state) { dock_event(state, true); }

// The floor: every rectangle read once.
void BM_DockEventFloor(benchmark::State& state) {
  const DockBenchScene scene(false);
  for (auto _ : state) {
    double sum = scene.frame.x + scene.frame.y + scene.frame.w + scene.frame.h;
    for (const Rect& c : scene.children) sum += c.x + c.y + c.w + c.h;
    for (const auto& d : scene.displays) sum += d.visible.x + d.visible.y + d.visible.w + d.visible.h;
    // Using the sum keeps the compiler from dropping the loops above.
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_DockEventBeside);
BENCHMARK(BM_DockEventFullScreen);
BENCHMARK(BM_DockEventFloor);

}  // namespace
