// The window's start: from making the App to the end of its first drawn
// frame, in English and in Japanese (whose fonts are the largest), beside the
// floor: creating the same SDL window with its GL context and drawing one
// empty ImGui frame. Both run through the native runner on an Xvfb display of
// the run's own and are timed up to the moment the second frame begins, so
// that tearing the window down is left out of both.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "parvel_ui/app.hpp"
#include "parvel_ui/gui/harness.hpp"
#include "parvel_ui/gui/runner.hpp"
#include "parvel_ui/l10n/setting.hpp"

namespace {

namespace gui = parvel_ui::gui;
using StartClock = std::chrono::steady_clock;

// Wraps the App under test (none for the floor): draws its frames and notes
// the time when the last one wanted has ended, then closes the window. The
// first frame, or with `settle` the first frame drawn in the fonts the App
// chose (they take effect one frame after they are set, and a frame that met
// characters the atlas lacked asks for one more).
class FirstFrame final : public gui::App {
 public:
  FirstFrame(std::unique_ptr<gui::App> inner, bool settle, std::optional<StartClock::time_point>& ended)
      : inner_(std::move(inner)), settle_(settle), ended_(ended) {}
  void logic(gui::Frame& frame) override {
    const auto n = frame.input().frame_number;
    if (n >= 1 && (!settle_ || (n >= 2 && !kit_wanted_) || n >= 8)) {
      if (!ended_) ended_ = StartClock::now();
      frame.send(gui::ViewportCommand::Close);
      done_ = true;
      return;
    }
    if (inner_) inner_->logic(frame);
  }
  void ui(gui::Frame& frame) override {
    if (done_) return;
    if (inner_) inner_->ui(frame);
    kit_wanted_ = frame.kit().wants_repaint();
    frame.request_repaint();
  }

 private:
  std::unique_ptr<gui::App> inner_;
  bool settle_;
  std::optional<StartClock::time_point>& ended_;
  bool kit_wanted_ = false;
  bool done_ = false;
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
std::optional<double> start_once(Make make, bool settle = false,
                                 std::optional<StartClock::time_point> began = std::nullopt) {
  std::optional<StartClock::time_point> ended;
  auto run = gui::run_native(start_options(), [&](gui::Creation& creation) -> std::unique_ptr<gui::App> {
    return std::make_unique<FirstFrame>(make(creation, began), settle, ended);
  });
  if (!run || !began || !ended) return std::nullopt;
  return std::chrono::duration<double>(*ended - *began).count();
}

// The threads as doubles: nothing comes back, every command is taken.
struct QuietAgent final : parvel_ui::app::AgentLink {
  bool send(parvel_ui::worker::Command) override { return true; }
  void cancel() override {}
  std::optional<parvel_ui::worker::Update> try_recv() override { return std::nullopt; }
  void set_paused(bool) override {}
};

struct QuietAccount final : parvel_ui::app::AccountLink {
  void request(parvel_ui::account::AccountRequest) override {}
  std::optional<parvel_ui::account::AccountUpdate> try_recv() override { return std::nullopt; }
};

// A support folder whose language setting chooses `tag`.
std::filesystem::path start_support(const std::string& tag) {
  const auto dir = std::filesystem::temp_directory_path() / ("bench-window-start-" + tag + "-" + std::to_string(::getpid()));
  parvel_ui::l10n::setting::LanguageSetting setting;
  setting.choice = tag;
  (void)setting.save(dir);
  return dir;
}

void window_app(benchmark::State& bench, const std::string& tag, bool settle) {
  if (!start_display()) return bench.SkipWithError("no Xvfb display");
  const auto support = start_support(tag);
  for (auto _ : bench) {
    auto seconds = start_once([&](gui::Creation& creation, std::optional<StartClock::time_point>& began) {
      began = StartClock::now();
      parvel_ui::app::AppSetup setup;
      setup.worker = std::make_unique<QuietAgent>();
      setup.account = std::make_unique<QuietAccount>();
      setup.support_dir = support;
      return std::unique_ptr<gui::App>(std::make_unique<parvel_ui::app::App>(creation, std::move(setup)));
    }, settle);
    if (!seconds) return bench.SkipWithError("the window did not run");
    bench.SetIterationTime(*seconds);
  }
  std::error_code ec;
  std::filesystem::remove_all(support, ec);
}
BENCHMARK_CAPTURE(window_app, english, std::string("en"), false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(window_app, japanese, std::string("ja"), false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
// Up to the first frame in the language's own fonts.
BENCHMARK_CAPTURE(window_app, english_settled, std::string("en"), true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(window_app, japanese_settled, std::string("ja"), true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void window_floor(benchmark::State& bench) {
  if (!start_display()) return bench.SkipWithError("no Xvfb display");
  for (auto _ : bench) {
    // The floor begins before the window is made; the App's side begins at App::new.
    auto seconds = start_once([](gui::Creation&, std::optional<StartClock::time_point>&) { return std::unique_ptr<gui::App>(); },
                              false, StartClock::now());
    if (!seconds) return bench.SkipWithError("the window did not run");
    bench.SetIterationTime(*seconds);
  }
}
BENCHMARK(window_floor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
