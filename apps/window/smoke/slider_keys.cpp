// The strength slider stepped by the arrow keys one press at a time, in the
// real program under Xvfb beside server-peer and plugin-peer, keys through
// XTest: after the turn lifts the exposure to +0.50, Tab reaches the slider,
// a quick run of Left presses settles it at 96 % (+0.48), then Left pressed
// a second apart moves the value shown on each time, whether or not its
// rounded exposure differs from the photo's, and the plug-in's exposure
// follows once it does. Pictures go to SCREENS-DIR. Exit 77 when Xvfb is
// missing.
//
//   window_slider_keys SCREENS-DIR
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "processes.hpp"
#include "window_run.hpp"
#include "x_display.hpp"
#include "xvfb.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SliderClock = std::chrono::steady_clock;

namespace {

const std::string slider_token = "tndl_" + std::string(43, 's');
smoke::Findings slider_findings("window_slider_keys");

// The percent the slider's value text shows: the last list of widgets' text
// that stands right of the slider on its row and reads as a percent.
std::optional<int> slider_shown(const smoke::WindowRun& run) {
  const std::string log = run.log();
  const auto slider = smoke::logged_widget(log, "Strength");
  if (!slider) return std::nullopt;
  auto block = log.rfind("\nwidgets ");
  while (block != std::string::npos && log.compare(block, 12, "\nwidgets end") == 0)
    block = block == 0 ? std::string::npos : log.rfind("\nwidgets ", block - 1);
  if (block == std::string::npos) return std::nullopt;
  std::istringstream lines(log.substr(block + 1));
  std::string line;
  while (std::getline(lines, line) && line != "widgets end") {
    int kind = 0, enabled = 0, used = 0;
    float x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(line.c_str(), "text %d %d %f %f %f %f %n", &kind, &enabled, &x, &y, &w, &h, &used) != 6 || used == 0)
      continue;
    if (x < slider->x + slider->width || std::abs(y + h / 2 - (slider->y + slider->height / 2.0F)) > 12) continue;
    int percent = 0;
    if (std::sscanf(line.c_str() + used, "%d", &percent) == 1 && line.ends_with("%")) return percent;
  }
  return std::nullopt;
}

void slider_run(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  smoke::WindowRun run(root / "slider", {.window = SLIDER_WINDOW,
                                         .server_peer = SLIDER_SERVER_PEER,
                                         .plugin_peer = SLIDER_PLUGIN_PEER,
                                         .account = fs::path(SLIDER_STAND_INS) / "account.json",
                                         .token = slider_token,
                                         .streams = fs::path(SLIDER_STAND_INS) / "streams",
                                         .plugin_settings = true});
  const auto window = smoke::start_for_keys(x, run, slider_findings);
  if (!window) return;

  x.type("Brighten it a bit");
  x.key("Return");
  if (!run.wait_exposure(0.5, 90s)) return slider_findings.fault("the turn never brought the exposure to +0.5");
  run.wait_rest();
  for (const auto deadline = SliderClock::now() + 30s;
       !smoke::logged_widget(run.log(), "Strength") && SliderClock::now() < deadline;)
    std::this_thread::sleep_for(100ms);
  for (int i = 0; i < 40 && !run.focused("Strength"); ++i) run.press(x, "Tab");
  if (!run.focused("Strength")) return slider_findings.fault("Tab never reached the strength slider");

  // A quick run of four presses goes out as one value: 96 %, +0.48.
  for (int i = 0; i < 4; ++i) run.press(x, "Left");
  if (!run.wait_exposure(0.48, 20s))
    return slider_findings.fault(fmt::format("four quick presses of Left left the exposure at {}",
                                             run.exposure().value_or(-99)));
  run.wait_rest();
  if (slider_shown(run) != 96)
    slider_findings.fault(fmt::format("the slider shows {} % after the quick presses, not 96 %",
                                      slider_shown(run).value_or(-1)));

  // Then one press a second apart: the value shown moves on each time.
  struct Step {
    int shown;
    double exposure;
  };
  const Step steps[] = {{95, 0.48}, {94, 0.47}, {93, 0.47}, {92, 0.46}};
  for (const auto& step : steps) {
    run.press(x, "Left");
    std::this_thread::sleep_for(1s);
    run.wait_rest();
    if (!run.wait_exposure(step.exposure, 10s))
      slider_findings.fault(fmt::format("at {} % the exposure is {}, not {}", step.shown, run.exposure().value_or(-99),
                                        step.exposure));
    const auto shown = slider_shown(run);
    if (shown != step.shown)
      slider_findings.fault(fmt::format("Left pressed alone shows {} %, not {} %", shown.value_or(-1), step.shown));
    else
      slider_findings.note(fmt::format("{} %: exposure {}", step.shown, run.exposure().value_or(-99)));
    if (step.shown == 95) slider_findings.save(x, *window, screens, "window-slider-keys-95");
  }
  if (!run.focused("Strength")) slider_findings.fault("the slider lost the keyboard focus on the way");
  slider_findings.save(x, *window, screens, "window-slider-keys-92");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path screens = argc > 1 ? fs::path(argv[1]) : fs::path("build/screens");
  auto stage = smoke::set_stage("window_slider_keys", screens);
  if (!stage) return stage.error();
  slider_run(*stage->x, stage->root, screens);
  stage->x.reset();
  stage->xvfb.process.stop();
  return slider_findings.finish(stage->root, "the run's logs", "all checks passed");
}
