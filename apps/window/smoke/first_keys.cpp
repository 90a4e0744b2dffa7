// The first keys typed as the window appears, in the real program under Xvfb
// beside server-peer and plugin-peer, keys through XTest: a message typed
// the moment the window is mapped (given the keyboard as a window manager
// gives it to a window it maps) lands whole in the message box, and Return
// once the window rests sends all of it. Typed before Lightroom has a photo
// selected, with Return pressed too, the words wait and land in the box once
// the photo shows, and nothing is sent until Return is pressed again.
// Pictures go to SCREENS-DIR. Exit 77 when Xvfb is missing.
//
//   window_first_keys SCREENS-DIR
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "processes.hpp"
#include "window_run.hpp"
#include "x_display.hpp"
#include "xvfb.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using FirstClock = std::chrono::steady_clock;

namespace {

const std::string first_token = "tndl_" + std::string(43, 'f');
const std::string first_words = "Brighten it a bit please";
smoke::Findings first("window_first_keys");

// The window the moment X maps it, looked for every few milliseconds; none
// when it ended or never showed within 60 s.
std::optional<smoke::XDisplay::Window> first_mapped(smoke::XDisplay& x, const smoke::WindowRun& run) {
  for (const auto deadline = FirstClock::now() + 60s; FirstClock::now() < deadline;) {
    auto windows = x.windows_of(run.window_pid());
    if (!windows.empty()) return windows.front();
    std::this_thread::sleep_for(5ms);
  }
  return std::nullopt;
}

// Until the window has drawn a few frames and then rests: its first frame
// can come a second after it is mapped, with the keys still waiting.
bool first_wait_drawn(const smoke::WindowRun& run) {
  for (const auto deadline = FirstClock::now() + 60s; run.frames() < 3 && FirstClock::now() < deadline;)
    std::this_thread::sleep_for(50ms);
  return run.frames() >= 3 && run.wait_rest();
}

const std::string first_hint = "Ask Parvel to edit this photo, or ask about it";

// One run: the window started, the words typed as soon as it is mapped (and,
// when the photo comes late, Return pressed before it shows), then Return
// once the box shows the words; the message sent must be the words, whole.
void first_run(smoke::XDisplay& x, const fs::path& root, const fs::path& screens, const std::string& name,
               bool photo_late) {
  std::vector<std::string> plugin_options;
  if (photo_late) plugin_options = {"--select-after", "8000"};
  smoke::WindowRun run(root / name, {.window = FIRST_WINDOW,
                                     .server_peer = FIRST_SERVER_PEER,
                                     .plugin_peer = FIRST_PLUGIN_PEER,
                                     .account = fs::path(FIRST_STAND_INS) / "account.json",
                                     .token = first_token,
                                     .streams = fs::path(FIRST_STAND_INS) / "streams",
                                     .plugin_settings = true,
                                     .plugin_options = plugin_options});
  if (!run.ready()) return first.fault(name + ": the stand-ins did not start");
  const auto window = first_mapped(x, run);
  if (!window) return first.fault(name + ": the window was never mapped");
  x.move(window->frame.x + window->frame.width + 40, window->frame.y + 40);
  x.focus(window->id);
  const std::size_t frames_at_map = run.frames();
  x.type(first_words);
  if (photo_late) x.key("Return");
  first.note(fmt::format("{}: typed from frame {} to frame {} of the window", name, frames_at_map, run.frames()));
  if (!first_wait_drawn(run)) first.fault(name + ": the window did not come to rest after the typing");
  if (photo_late) {
    if (smoke::logged_widget(run.log(), first_hint))
      return first.fault(name + ": the photo showed before the typing was done");
    first.save(x, *window, screens, "window-first-keys-waiting");
    for (const auto deadline = FirstClock::now() + 30s;
         !smoke::logged_widget(run.log(), first_hint) && FirstClock::now() < deadline;)
      std::this_thread::sleep_for(100ms);
    if (!first_wait_drawn(run)) first.fault(name + ": the window did not come to rest once the photo showed");
  }
  const auto field = smoke::logged_widget(run.log(), first_hint);
  if (!field) return first.fault(name + ": no message field for the photo");
  if (!run.sent().empty()) return first.fault(name + ": a message went out before Return");
  first.save(x, *window, screens, "window-first-keys-" + name);
  const smoke::Rect box{window->frame.x + field->x, window->frame.y + field->y, field->width, field->height};
  const std::size_t typed = x.root_shot().greys_in(box, 170, 255);
  first.note(fmt::format("{}: {} pixels of typed words in the message box", name, typed));
  if (typed < 150) first.fault(name + ": the typed words do not show in the message box");
  x.key("Return");
  if (!run.wait_exposure(0.5, 90s)) first.fault(name + ": the turn never brought the exposure to +0.5");
  const auto sent = run.sent();
  if (sent.size() != 1 || sent.front() != first_words) {
    const std::string what = sent.empty() ? "nothing" : fmt::format("\"{}\"", fmt::join(sent, "\", \""));
    return first.fault(fmt::format("{}: sent {}, not \"{}\"", name, what, first_words));
  }
  first.note(fmt::format("{}: sent \"{}\" whole", name, sent.front()));
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path screens = argc > 1 ? fs::path(argv[1]) : fs::path("build/screens");
  auto stage = smoke::set_stage("window_first_keys", screens);
  if (!stage) return stage.error();
  // The fault came in three runs of three: three runs here too.
  for (const char* name : {"mapped-1", "mapped-2", "mapped-3"}) first_run(*stage->x, stage->root, screens, name, false);
  first_run(*stage->x, stage->root, screens, "photo-late", true);
  stage->x.reset();
  stage->xvfb.process.stop();
  return first.finish(stage->root, "the runs' logs", "all checks passed");
}
