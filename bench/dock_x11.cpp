// Following Lightroom's window on X11 (Xvfb, openbox and fake-lightroom of
// the dock's tests): a snapshot on the tracker's quick path beside its floor,
// one bare XGetGeometry round trip to the same window; and the time from a
// move of fake-lightroom's window to the chat window's new frame.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cmath>
#include <cstdio>
#include <thread>
#include <memory>

#include "dock_stage.hpp"
#include "follower.hpp"
#include "parvel_ui/dock/x11.hpp"

namespace {

using parvel_ui::dock::geometry::Rect;
namespace layout = parvel_ui::dock::layout;
namespace regions = parvel_ui::dock::regions;
namespace tracker = parvel_ui::dock::tracker;

// The real backend with the button always held, so every snapshot after the
// first takes the quick path; the pointer is still asked.
class HeldButton final : public tracker::Backend {
 public:
  // Takes ownership of the wrapped backend and hands each call on unchanged, except that
  // button_down's answer is replaced.
  explicit HeldButton(std::unique_ptr<tracker::Backend> inner) : inner_(std::move(inner)) {}
  bool trusted() override { return inner_->trusted(); }
  bool prompt_permission() override { return inner_->prompt_permission(); }
  void open_permission_pane() override { inner_->open_permission_pane(); }
  std::optional<std::int32_t> running(std::string_view b) override { return inner_->running(b); }
  bool active(std::int32_t pid) override { return inner_->active(pid); }
  bool hidden(std::int32_t pid) override { return inner_->hidden(pid); }
  bool attach(std::int32_t pid, tracker::NoticeSink sink) override { return inner_->attach(pid, std::move(sink)); }
  void detach() override { inner_->detach(); }
  void watch(tracker::Element w) override { inner_->watch(w); }
  void unwatch(tracker::Element w) override { inner_->unwatch(w); }
  std::vector<tracker::Element> windows() override { return inner_->windows(); }
  bool standard(tracker::Element w) override { return inner_->standard(w); }
  std::optional<bool> minimized(tracker::Element w) override { return inner_->minimized(w); }
  std::optional<bool> fullscreen(tracker::Element w) override { return inner_->fullscreen(w); }
  std::optional<Rect> frame(tracker::Element w) override { return inner_->frame(w); }
  std::vector<tracker::Listed> windows_of(std::int32_t pid) override { return inner_->windows_of(pid); }
  std::optional<tracker::Listed> window(std::uint64_t n) override { return inner_->window(n); }
  // The inner call stays although its answer is dropped, so a timed snapshot still includes the
  // cost of asking for the pointer.
  bool button_down() override {
    inner_->button_down();
    return true;
  }

 private:
  std::unique_ptr<tracker::Backend> inner_;
};

// Shared by the benchmarks of this file. An empty failure means that both pointers are set and
// usable. The members are destroyed in reverse order, so the fake goes before the stage whose root
// holds its log.
struct X11Bench {
  std::unique_ptr<dock_stage::Stage> stage;
  std::unique_ptr<dock_stage::FakeLightroom> fake;
  std::string failure;
};

// Built on the first call and kept until the program ends. A failed setup is kept too, so a later
// benchmark skips with the same message instead of trying again.
X11Bench& x11_bench() {
  static X11Bench b = [] {
    X11Bench out;
    auto stage = dock_stage::set_stage("bench_dock_x11");
    if (!stage) {
      out.failure = "no Xvfb or openbox";
      return out;
    }
    // The stage moves into the result first, because the path of the fake's log is read from
    // out.stage just below.
    out.stage = std::move(*stage);
    out.fake = std::make_unique<dock_stage::FakeLightroom>(
        FAKE_LIGHTROOM, std::vector<std::string>{"--at", "60", "60", "800", "700", "--no-panels"},
        out.stage->root / "fake.log");
    if (!out.fake->ready()) out.failure = "fake-lightroom did not start";
    return out;
  }();
  return b;
}

// Times both calls in each iteration with its own clock readings. The framework's time covers the
// pair together, so only the counters tell the snapshot from its floor.
void BM_QuickSnapshotAndFloor(benchmark::State& state) {
  auto& b = x11_bench();
  if (!b.failure.empty()) {
    state.SkipWithError(b.failure.c_str());
    return;
  }
  // Declared before the backend and the tracker, which are both given this queue, so it is
  // destroyed after them.
  tracker::TimerQueue timers;
  auto backend = parvel_ui::dock::x11::make_backend(parvel_ui::dock::x11::lightroom_bundle, timers);
  tracker::Tracker t(std::string(parvel_ui::dock::x11::lightroom_bundle),
                     std::make_unique<HeldButton>(std::move(backend)), timers);
  auto first = t.snapshot();
  // Tries up to 100 times, 30 ms apart, so about three seconds, for the window to appear. These
  // snapshots also take the slower first pass out of the timed loop.
  for (int i = 0; i < 100 && first.window() == nullptr; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    first = t.snapshot();
  }
  const auto* w = first.window();
  // The id becomes the X window of the floor's query, so an id of 0, which is None in X, is as
  // useless here as no window.
  if (w == nullptr || w->id == 0) {
    std::fprintf(stderr, "bench_dock_x11: %s, id %llu\n", std::string(parvel_ui::dock::platform::variant_name(first)).c_str(),
                 static_cast<unsigned long long>(w != nullptr ? w->id : 0));
    state.SkipWithError("the tracker found no window");
    return;
  }
  Display* floor_display = XOpenDisplay(nullptr);
  const Window target = static_cast<Window>(w->id);
  double quick_ns = 0, floor_ns = 0;
  std::int64_t rounds = 0;
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(t.snapshot());
    // One reading ends the snapshot's span and starts the floor's, so no time between them is lost
    // or counted twice.
    const auto m = std::chrono::steady_clock::now();
    Window root = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    benchmark::DoNotOptimize(XGetGeometry(floor_display, target, &root, &x, &y, &width, &height, &border, &depth));
    const auto e = std::chrono::steady_clock::now();
    quick_ns += std::chrono::duration<double, std::nano>(m - a).count();
    floor_ns += std::chrono::duration<double, std::nano>(e - m).count();
    ++rounds;
  }
  XCloseDisplay(floor_display);
  // Without a finished round there is nothing to divide by. Otherwise the mean goes from
  // nanoseconds to microseconds: 2,000,000 ns over 100 rounds is 20,000 ns, shown as 20.
  if (rounds > 0) {
    state.counters["quick_us"] = quick_ns / static_cast<double>(rounds) / 1000.0;
    state.counters["floor_us"] = floor_ns / static_cast<double>(rounds) / 1000.0;
    state.counters["ratio"] = floor_ns > 0 ? quick_ns / floor_ns : 0;
  }
}
BENCHMARK(BM_QuickSnapshotAndFloor)->Unit(benchmark::kMicrosecond);

// Works out where the layout would put the chat window for each new frame, moves the fake's window
// there, and runs the follower until the X server reports the chat window at that place.
void BM_MoveToNewFrame(benchmark::State& state) {
  auto& b = x11_bench();
  if (!b.failure.empty()) {
    state.SkipWithError(b.failure.c_str());
    return;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("SDL has no video");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("Parvel", 900, 100, 360, 600, SDL_WINDOW_SHOWN);
  parvel_ui::dock::settings::DockSettings chosen;
  chosen.mode = parvel_ui::dock::settings::Mode::Sidecar;
  double total_ms = 0;
  std::int64_t moves = 0;
  {
    // The enclosing block ends the follower before SDL_DestroyWindow takes away the window it was
    // given.
    dock_stage::Follower follower(window, chosen);
    SDL_SysWMinfo info;
    // SDL fills the structure only if the caller has first written the version it was compiled
    // with.
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(window, &info);
    const unsigned long chat = info.info.x11.window;
    const auto first = b.fake->command("frame");
    if (!follower.ready() || !first) {
      state.SkipWithError("no tracker, mover or fake-lightroom");
    } else {
      Rect frame = first->frame;
      // Asks the same layout code for the expected place, with no regions and the benchmark's
      // settings. The result is empty when the layout gives anything but a placement.
      auto wanted_for = [&](const Rect& f) {
        std::vector<layout::Display> displays = parvel_ui::dock::sdl::displays_of();
        const layout::Input input{regions::Regions{}, f, false};
        const auto p = layout::place(input, displays, chosen);
        const auto* placed = std::get_if<layout::Placement::Placed>(&p.kind);
        return placed != nullptr ? std::optional<Rect>(placed->rect) : std::nullopt;
      };
      // Compares x, y and height, each within one pixel, so a wanted y of 90 accepts 89 to 91. The
      // width is left out, and a window without a readable rectangle counts as not there.
      auto at = [&](const Rect& want) {
        const auto r = dock_stage::client_rect(chat);
        return r && std::abs(r->x - want.x) <= 1 && std::abs(r->y - want.y) <= 1 && std::abs(r->h - want.h) <= 1;
      };
      // Lets the first docking finish, for at most ten seconds, so that it does not count towards
      // the first measured move.
      if (const auto w0 = wanted_for(frame)) follower.run_until([&] { return at(*w0); }, std::chrono::seconds(10));
      Display* mover = XOpenDisplay(nullptr);
      // fake-lightroom's main window: the managed client of its class.
      tracker::TimerQueue probe_timers;
      // This second tracker serves only to find the window's id. It is reset before the loop, so
      // it does no work during the timing.
      auto probe = parvel_ui::dock::x11::make_tracker(parvel_ui::dock::x11::lightroom_bundle, probe_timers);
      const auto seen = probe->snapshot();
      const Window main = seen.window() != nullptr ? static_cast<Window>(seen.window()->id) : None;
      probe.reset();
      int step = 0;
      for (auto _ : state) {
        // Step 0 gives 90, step 1 gives 60, step 2 gives 90 again, so each iteration asks for a
        // place 30 pixels from the last.
        frame.y = (step++ % 2 == 0) ? 90 : 60;
        // Worked out before the clock starts, so the benchmark's own layout call is not part of
        // the result.
        const auto want = wanted_for(frame);
        const auto a = std::chrono::steady_clock::now();
        XMoveWindow(mover, main, static_cast<int>(frame.x), static_cast<int>(frame.y));
        // XMoveWindow only queues the request. Nothing else in the loop would send it on this
        // connection, so without the flush the follower could wait in vain.
        XFlush(mover);
        // With no wanted place the wait is not entered and the move counts as failed at once.
        const bool ok = want && follower.run_until([&] { return at(*want); }, std::chrono::seconds(5));
        const auto e = std::chrono::steady_clock::now();
        if (!ok) {
          const auto r = dock_stage::client_rect(chat);
          std::fprintf(stderr, "bench_dock_x11: wanted %g,%g %gx%g, at %g,%g %gx%g, main %lx\n", want ? want->x : -1,
                       want ? want->y : -1, want ? want->w : -1, want ? want->h : -1, r ? r->x : -1, r ? r->y : -1,
                       r ? r->w : -1, r ? r->h : -1, main);
          state.SkipWithError("the chat window did not follow");
          // Leaves before the sums below, so a move that timed out does not enter the mean.
          break;
        }
        total_ms += std::chrono::duration<double, std::milli>(e - a).count();
        ++moves;
      }
      XCloseDisplay(mover);
    }
  }
  SDL_DestroyWindow(window);
  if (moves > 0) state.counters["move_to_frame_ms"] = total_ms / static_cast<double>(moves);
}
// A fixed 40 iterations make 20 moves to each of the two heights.
BENCHMARK(BM_MoveToNewFrame)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
