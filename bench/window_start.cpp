// The window's start: from making the App to the end of its first drawn
// frame, in English and in Japanese (whose fonts are the largest), beside the
// floor: creating the same SDL window with its GL context and drawing one
// empty ImGui frame. Both run through the native runner on an Xvfb display of
// the run's own and are timed up to the moment the second frame begins, so
// that tearing the window down is left out of both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "parvel_ui/gui/harness.hpp"
#include "parvel_ui/gui/runner.hpp"

namespace {

namespace gui = parvel_ui::gui;
using StartClock = std::chrono::steady_clock;

// Wraps the App under test (none for the floor): the first frame draws it,
// the second notes the time and closes the window.
class FirstFrame final : public gui::App {
 public:
  FirstFrame(std::unique_ptr<gui::App> inner, std::optional<StartClock::time_point>& ended)
      : inner_(std::move(inner)), ended_(ended) {}
  void logic(gui::Frame& frame) override {
    if (frame.input().frame_number >= 1) {
      if (!ended_) ended_ = StartClock::now();
      frame.send(gui::ViewportCommand::Close);
      return;
    }
    if (inner_) inner_->logic(frame);
  }
  void ui(gui::Frame& frame) override {
    if (frame.input().frame_number >= 1) return;
    if (inner_) inner_->ui(frame);
    frame.request_repaint();
  }

 private:
  std::unique_ptr<gui::App> inner_;
  std::optional<StartClock::time_point>& ended_;
};

gui::TestDisplay* start_display() {
  static std::unique_ptr<gui::TestDisplay> display = [] {
    auto started = gui::TestDisplay::start();
    return started ? std::move(*started) : nullptr;
  }();
  return display.get();
}

gui::RunOptions start_options() {
  gui::RunOptions options;
  options.app_name = "Parvel";
  options.window.title = "Parvel";
  return options;
}

// One run of the runner whose creator makes `make`'s App; seconds from the
// start of the run to the end of the first frame, or none when it failed.
template <class Make>
std::optional<double> start_once(Make make, std::optional<StartClock::time_point> began = std::nullopt) {
  std::optional<StartClock::time_point> ended;
  auto run = gui::run_native(start_options(), [&](gui::Creation& creation) -> std::unique_ptr<gui::App> {
    return std::make_unique<FirstFrame>(make(creation, began), ended);
  });
  if (!run || !began || !ended) return std::nullopt;
  return std::chrono::duration<double>(*ended - *began).count();
}

void window_floor(benchmark::State& bench) {
  if (!start_display()) return bench.SkipWithError("no Xvfb display");
  for (auto _ : bench) {
    // The floor begins before the window is made; the App's side begins at App::new.
    auto seconds = start_once([](gui::Creation&, std::optional<StartClock::time_point>&) { return std::unique_ptr<gui::App>(); },
                              StartClock::now());
    if (!seconds) return bench.SkipWithError("the window did not run");
    bench.SetIterationTime(*seconds);
  }
}
BENCHMARK(window_floor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
