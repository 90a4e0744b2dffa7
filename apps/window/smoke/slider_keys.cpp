// The strength slider in the real program under Xvfb beside server-peer and
// plugin-peer, keys and pointer through XTest:
//   - stepped by the arrow keys one press at a time: after the turn lifts the
//     exposure to +0.50, Tab reaches the slider, a quick run of Left presses
//     settles it at 96 % (+0.48), then Left pressed a second apart moves the
//     value shown on each time, whether or not its rounded exposure differs
//     from the photo's, and the plug-in's exposure follows once it does;
//   - undone: a click on the track at 150 % lifts the exposure to +0.75, Undo
//     takes it back to +0.50 and leaves the slider at 100 %, a second Undo
//     takes the edit back and the slider goes; after a second turn's edit and
//     another click at 150 %, Revert (confirmed) takes everything back. That
//     run's home sits on a drive of its own under 2 GB, so its chat opens
//     with the note that the disk is almost full.
// Pictures go to SCREENS-DIR. Exit 77 when Xvfb is missing.
//
//   window_slider_keys SCREENS-DIR
#include <sched.h>
#include <sys/mount.h>

#include <chrono>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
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

// The slider's track: 2 points inside either end of the logged slider.
struct SliderTrack {
  int left = 0, width = 0, y = 0;
  int at(int percent) const { return left + static_cast<int>(std::lround(width * percent / 200.0)); }
};

std::optional<SliderTrack> slider_track(const smoke::WindowRun& run, const smoke::XDisplay::Window& window) {
  const auto slider = smoke::logged_widget(run.log(), "Strength");
  if (!slider) return std::nullopt;
  return SliderTrack{window.frame.x + slider->x + 2, slider->width - 4, window.frame.y + slider->y + slider->height / 2};
}

// The lines of the last whole list of widgets.
std::vector<std::string> slider_last_list(const smoke::WindowRun& run) {
  const std::string log = run.log();
  const auto end = log.rfind("\nwidgets end");
  if (end == std::string::npos) return {};
  const auto start = log.rfind("\nwidgets ", end == 0 ? 0 : end - 1);
  std::istringstream text(log.substr(start == std::string::npos ? 0 : start + 1, end - start));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(std::move(line));
  return lines;
}

// Whether the last list of widgets holds the slider, enabled or not.
bool slider_drawn(const smoke::WindowRun& run) {
  for (const auto& line : slider_last_list(run))
    if (line.starts_with("widget ") && line.ends_with(" Strength")) return true;
  return false;
}

// Whether a text of the last list of widgets holds the words.
bool slider_text_drawn(const smoke::WindowRun& run, std::string_view words) {
  for (const auto& line : slider_last_list(run))
    if (line.starts_with("text ") && line.find(words) != std::string::npos) return true;
  return false;
}

// Until the slider shows `percent` (none: until it is gone), within the time.
bool slider_wait_shown(const smoke::WindowRun& run, std::optional<int> percent, std::chrono::seconds within) {
  for (const auto deadline = SliderClock::now() + within;; std::this_thread::sleep_for(100ms)) {
    const bool gone = percent ? !smoke::logged_widget(run.log(), "Strength") : !slider_drawn(run);
    if (percent ? !gone && slider_shown(run) == percent : gone) return true;
    if (SliderClock::now() >= deadline) return false;
  }
}

std::string slider_state(const smoke::WindowRun& run) {
  if (!slider_drawn(run)) return "gone";
  if (!smoke::logged_widget(run.log(), "Strength")) return "disabled";
  const auto shown = slider_shown(run);
  return shown ? fmt::format("at {} %", *shown) : "without a value";
}

// The enabled button of that name lowest in the window: a dialog's, below
// the header's button of the same name.
std::optional<smoke::LoggedWidget> slider_lowest(const smoke::WindowRun& run, const std::string& name) {
  std::optional<smoke::LoggedWidget> found;
  for (auto& w : smoke::logged_widgets(run.log()))
    if (w.name == name && (!found || w.y > found->y)) found = w;
  return found;
}

bool slider_press(smoke::XDisplay& x, const smoke::WindowRun& run, const smoke::XDisplay::Window& window,
                  const std::string& name) {
  const auto button = slider_lowest(run, name);
  if (!button) return false;
  x.click(window.frame.x + button->x + button->width / 2, window.frame.y + button->y + button->height / 2);
  std::this_thread::sleep_for(300ms);
  return true;
}

// A click on the track at `percent`: the slider shows it and the exposure follows.
bool slider_click_at(smoke::XDisplay& x, const smoke::WindowRun& run, const smoke::XDisplay::Window& window,
                     int percent, double exposure) {
  const auto track = slider_track(run, window);
  if (!track) {
    slider_findings.fault(fmt::format("undo: no strength slider to click at {} %", percent));
    return false;
  }
  x.click(track->at(percent), track->y);
  if (!run.wait_exposure(exposure, 20s)) {
    slider_findings.fault(fmt::format("undo: a click at {} % left the exposure at {}, not {}", percent,
                                      run.exposure().value_or(-99), exposure));
    return false;
  }
  run.wait_rest();
  if (!slider_wait_shown(run, percent, 10s))
    slider_findings.fault(fmt::format("undo: after a click at {} % the slider is {}", percent, slider_state(run)));
  return true;
}

// One press of Undo, or Revert and its dialog's Revert: the exposure goes
// back to `exposure` and the slider shows `percent`, or is gone.
void slider_take_back(smoke::XDisplay& x, const smoke::WindowRun& run, const smoke::XDisplay::Window& window,
                      const fs::path& screens, bool revert, double exposure, std::optional<int> percent,
                      const std::string& shot) {
  const std::string what = revert ? "Revert" : "Undo";
  if (!slider_press(x, run, window, what)) return slider_findings.fault("undo: no " + what + " button");
  if (revert) {
    run.wait_rest();
    if (!slider_text_drawn(run, "Revert all of Parvel"))
      return slider_findings.fault("undo: Revert asked nothing before reverting");
    slider_findings.save(x, window, screens, "window-slider-revert-asks");
    if (!slider_press(x, run, window, "Revert")) return slider_findings.fault("undo: no Revert button in the dialog");
  }
  if (!run.wait_exposure(exposure, 30s))
    return slider_findings.fault(fmt::format("undo: after {} the exposure is {}, not {}", what,
                                             run.exposure().value_or(-99), exposure));
  run.wait_rest();
  if (!slider_wait_shown(run, percent, 10s))
    slider_findings.fault(fmt::format("undo: after {} at exposure {} the slider is {}, not {}", what, exposure,
                                      slider_state(run), percent ? fmt::format("at {} %", *percent) : "gone"));
  else
    slider_findings.note(fmt::format("{}: exposure {}, the slider {}", what, exposure, slider_state(run)));
  slider_findings.save(x, window, screens, shot);
}

// A drive of its own, 1 GB, mounted over a folder while the run lasts; in
// this program's own mount namespace, so it goes with the program.
class SliderSmallDrive {
 public:
  explicit SliderSmallDrive(fs::path at) : at_(std::move(at)) {
    fs::create_directories(at_);
    if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=1g") == 0) mounted_ = true;
    else error_ = std::strerror(errno);
  }
  ~SliderSmallDrive() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  SliderSmallDrive(const SliderSmallDrive&) = delete;
  SliderSmallDrive& operator=(const SliderSmallDrive&) = delete;
  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }

 private:
  fs::path at_;
  bool mounted_ = false;
  std::string error_;
};

bool slider_own_mounts = false;  // this program has a mount namespace of its own

// The scripted answers twice over: each of two turns lifts the exposure to
// +0.50, under ids of its own.
bool slider_write_streams(const fs::path& dir) {
  fs::create_directories(dir);
  const fs::path from = fs::path(SLIDER_STAND_INS) / "streams";
  const std::string edit = smoke::read_text(from / "1-edit.sse"), done = smoke::read_text(from / "2-done.sse");
  if (edit.empty() || done.empty()) return false;
  const auto renamed = [](std::string text, int turn) {
    for (const std::string id : {"msg_1", "msg_2", "toolu_edit_1"}) {
      const std::string to = id.substr(0, id.size() - 1) + std::to_string(id.back() - '0' + 2 * turn);
      for (auto at = text.find(id); at != std::string::npos; at = text.find(id, at + to.size())) text.replace(at, id.size(), to);
    }
    return text;
  };
  std::ofstream(dir / "1-edit.sse") << edit;
  std::ofstream(dir / "2-done.sse") << done;
  std::ofstream(dir / "3-edit.sse") << renamed(edit, 1);
  std::ofstream(dir / "4-done.sse") << renamed(done, 1);
  return fs::file_size(dir / "4-done.sse") > 0;
}

void slider_undo_run(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  const fs::path dir = root / "undo";
  if (!slider_write_streams(dir / "streams")) return slider_findings.fault("undo: the scripted answers could not be written");
  std::optional<SliderSmallDrive> drive;
  if (slider_own_mounts) drive.emplace(dir / "home");
  if (!drive || !drive->mounted())
    slider_findings.note("undo: no drive of its own for the home (" + (drive ? drive->error() : "no mount namespace") +
                         "): the low-disk note is not checked");
  smoke::WindowRun run(dir, {.window = SLIDER_WINDOW,
                             .server_peer = SLIDER_SERVER_PEER,
                             .plugin_peer = SLIDER_PLUGIN_PEER,
                             .account = fs::path(SLIDER_STAND_INS) / "account.json",
                             .token = slider_token,
                             .streams = dir / "streams",
                             .plugin_settings = true});
  const auto window = smoke::start_for_keys(x, run, slider_findings);
  if (!window) return;
  if (drive && drive->mounted()) {
    if (!slider_text_drawn(run, "is almost full"))
      slider_findings.fault("undo: the chat opened on a nearly full drive without the low-disk note");
    slider_findings.save(x, *window, screens, "window-slider-low-disk");
  }

  x.type("Brighten it a bit");
  x.key("Return");
  if (!run.wait_exposure(0.5, 90s)) return slider_findings.fault("undo: the turn never brought the exposure to +0.5");
  run.wait_rest();
  if (!slider_wait_shown(run, 100, 30s))
    return slider_findings.fault("undo: after the turn the slider is " + slider_state(run) + ", not at 100 %");
  if (!slider_click_at(x, run, *window, 150, 0.75)) return;
  slider_take_back(x, run, *window, screens, false, 0.5, 100, "window-slider-undone-strength");
  slider_take_back(x, run, *window, screens, false, 0.0, std::nullopt, "window-slider-undone-edit");

  x.type("Brighter again");
  x.key("Return");
  if (!run.wait_exposure(0.5, 90s))
    return slider_findings.fault("undo: the second turn never brought the exposure to +0.5");
  run.wait_rest();
  if (!slider_wait_shown(run, 100, 30s))
    return slider_findings.fault("undo: after the second turn the slider is " + slider_state(run) + ", not at 100 %");
  if (!slider_click_at(x, run, *window, 150, 0.75)) return;
  slider_take_back(x, run, *window, screens, true, 0.0, std::nullopt, "window-slider-reverted");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path screens = argc > 1 ? fs::path(argv[1]) : fs::path("build/screens");
  // Mounts of this program's own (while it has no other thread), kept from
  // the rest of the system.
  slider_own_mounts =
      ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  auto stage = smoke::set_stage("window_slider_keys", screens);
  if (!stage) return stage.error();
  slider_run(*stage->x, stage->root, screens);
  slider_undo_run(*stage->x, stage->root, screens);
  stage->x.reset();
  stage->xvfb.process.stop();
  return slider_findings.finish(stage->root, "the run's logs", "all checks passed");
}
