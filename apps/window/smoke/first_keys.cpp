// The first keys typed as the window appears, in the real program under Xvfb
// beside server-peer and plugin-peer, keys through XTest: a message typed
// the moment the window is mapped (given the keyboard as a window manager
// gives it to a window it maps) lands whole in the message box, and Return
// once the window rests sends all of it. Typed before Lightroom has a photo
// selected, with Return pressed too, the words wait and land in the box once
// the photo shows, and nothing is sent until Return is pressed again; typed
// then while the thumbs down under the answer is held, they are the
// popover's words, and Escape leaves them out of the box. Typed while
// Lightroom has no photo selected and none comes, the words show in the box
// as they are typed; they keep the window open when Lightroom quits, in
// sight, and can be cleared there; typed while the gear is held, they go
// nowhere.
// Pictures go to SCREENS-DIR. Exit 77 when Xvfb is missing.
//
//   window_first_keys SCREENS-DIR
#include <unistd.h>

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
const std::string first_feedback_hint = "What went wrong? (optional)";
// Pixels of typed words (#e6e6e6) and of the caret alone in a field.
constexpr std::size_t first_words_show = 60;
constexpr std::size_t first_caret_at_most = 20;

// Pixels of typed words in the logged field as the window shows it now; none
// when the field is not in the log.
std::optional<std::size_t> first_typed_in(smoke::XDisplay& x, const smoke::WindowRun& run,
                                          const smoke::XDisplay::Window& window, const std::string& field_name) {
  const auto field = smoke::logged_widget(run.log(), field_name);
  if (!field) return std::nullopt;
  const smoke::Rect box{window.frame.x + field->x, window.frame.y + field->y, field->width, field->height};
  return x.root_shot().greys_in(box, 170, 255);
}

// The pointer pressed on the control and held while the words are typed,
// then let go and moved off the window.
void first_type_holding(smoke::XDisplay& x, const smoke::XDisplay::Window& window, const smoke::LoggedWidget& control,
                        const std::string& words) {
  x.move(window.frame.x + control.x + control.width / 2, window.frame.y + control.y + control.height / 2);
  std::this_thread::sleep_for(300ms);
  x.button(true);
  std::this_thread::sleep_for(300ms);
  x.type(words);
  std::this_thread::sleep_for(300ms);
  x.button(false);
  x.move(window.frame.x + window.frame.width + 40, window.frame.y + 40);
}

// Typed while the thumbs down is held: the words are in the popover's field
// once it opens, and Escape, which drops them, leaves the box without them.
void first_held_thumb(smoke::XDisplay& x, const smoke::WindowRun& run, const smoke::XDisplay::Window& window,
                      const fs::path& screens, const std::string& name) {
  for (const auto deadline = FirstClock::now() + 30s;
       !smoke::logged_widget(run.log(), "Bad answer") && FirstClock::now() < deadline;)
    std::this_thread::sleep_for(100ms);
  if (!run.wait_rest()) first.fault(name + ": the window did not come to rest after the answer");
  const auto thumb = smoke::logged_widget(run.log(), "Bad answer");
  if (!thumb) return first.fault(name + ": no thumbs down under the answer");
  first_type_holding(x, window, *thumb, "the colours are off");
  if (!run.wait_rest()) first.fault(name + ": the window did not come to rest once the popover opened");
  first.save(x, window, screens, "window-first-keys-held-thumb");
  const auto in_popover = first_typed_in(x, run, window, first_feedback_hint);
  if (!in_popover) return first.fault(name + ": the thumbs down opened no popover");
  first.note(fmt::format("{}: {} pixels of typed words in the popover's field", name, *in_popover));
  if (*in_popover < first_words_show) first.fault(name + ": what was typed on the held thumb is not in the popover");
  run.press(x, "Escape");
  if (!run.wait_rest()) first.fault(name + ": the window did not come to rest once the popover closed");
  const auto in_box = first_typed_in(x, run, window, first_hint);
  first.note(fmt::format("{}: {} pixels of typed words in the box after Escape", name, in_box.value_or(0)));
  if (!in_box || *in_box > first_caret_at_most) first.fault(name + ": the popover's words came to the box");
}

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
  if (photo_late) first_held_thumb(x, run, *window, screens, name);
}

const std::string first_waiting_hint = "Waiting for a photo…";
const std::string first_unsent = "make it warmer";

// No photo is selected in Lightroom and none comes: the words typed show in
// the box; Lightroom quits and the window stays for them, still showing them,
// and they can be cleared there.
void first_no_photo(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  const std::string name = "no-photo";
  smoke::WindowRun run(root / name, {.window = FIRST_WINDOW,
                                     .server_peer = FIRST_SERVER_PEER,
                                     .plugin_peer = FIRST_PLUGIN_PEER,
                                     .account = fs::path(FIRST_STAND_INS) / "account.json",
                                     .token = first_token,
                                     .plugin_options = {"--select-after", "3600000"},
                                     .lightroom = fmt::format("Lightroom of first keys {}", ::getpid())});
  if (!run.ready()) return first.fault(name + ": the stand-ins did not start");
  const auto window = run.wait_window(x);
  if (!window) return first.fault(name + ": the window did not open");
  x.move(window->frame.x + window->frame.width + 40, window->frame.y + 40);
  x.focus(window->id);
  for (const auto deadline = FirstClock::now() + 30s;
       run.log().find("No photo is selected in Lightroom") == std::string::npos && FirstClock::now() < deadline;)
    std::this_thread::sleep_for(100ms);
  if (run.log().find("No photo is selected in Lightroom") == std::string::npos)
    return first.fault(name + ": the window never said that no photo is selected");
  if (!run.wait_rest()) first.fault(name + ": the window did not come to rest without a photo");
  x.type(first_unsent);
  if (!run.wait_rest()) first.fault(name + ": the window did not come to rest after the typing");
  first.save(x, *window, screens, "window-first-keys-no-photo");
  const auto typed = first_typed_in(x, run, *window, first_waiting_hint);
  if (!typed) return first.fault(name + ": no message field waiting for a photo");
  first.note(fmt::format("{}: {} pixels of typed words in the message box", name, *typed));
  if (*typed < first_words_show) first.fault(name + ": the typed words do not show in the message box");

  run.end_lightroom();
  const std::string stays = "staying open for what is under way or unsent";
  for (const auto deadline = FirstClock::now() + 30s;
       run.log().find(stays) == std::string::npos && FirstClock::now() < deadline;)
    if (run.wait_window_exit(100ms)) break;
  if (run.wait_window_exit(1s)) return first.fault(name + ": the window closed with the words in its box");
  if (run.log().find(stays) == std::string::npos)
    return first.fault(name + ": the window never logged that it stays for the words as Lightroom quit");
  if (!run.wait_rest()) first.fault(name + ": the window did not come to rest once Lightroom quit");
  first.save(x, *window, screens, "window-first-keys-no-photo-lightroom-gone");
  const auto kept = first_typed_in(x, run, *window, first_waiting_hint);
  if (!kept || *kept < first_words_show) first.fault(name + ": the words that keep the window open do not show");
  x.key("Home", true);
  x.key("BackSpace");
  if (!run.wait_rest()) first.fault(name + ": the window did not come to rest after the clearing");
  const auto cleared = first_typed_in(x, run, *window, first_waiting_hint);
  first.note(fmt::format("{}: {} pixels of typed words in the box once cleared", name, cleared.value_or(0)));
  if (!cleared || *cleared > first_caret_at_most) first.fault(name + ": the words were not cleared from the box");
  first.save(x, *window, screens, "window-first-keys-no-photo-cleared");

  // Typed while the gear is held down: the settings open, which have no field
  // for the words, and once they close the words are in the box neither.
  const auto gear = smoke::logged_widget(run.log(), "Settings");
  if (!gear) return first.fault(name + ": no settings button");
  first_type_holding(x, *window, *gear, "colours");
  if (!run.wait_rest()) first.fault(name + ": the window did not come to rest once the settings opened");
  if (!smoke::logged_widget(run.log(), "Close")) first.fault(name + ": the settings did not open from the gear");
  first.save(x, *window, screens, "window-first-keys-no-photo-settings");
  run.press(x, "Escape");
  if (!run.wait_rest()) first.fault(name + ": the window did not come to rest once the settings closed");
  const auto after = first_typed_in(x, run, *window, first_waiting_hint);
  first.note(fmt::format("{}: {} pixels of typed words in the box after the settings", name, after.value_or(0)));
  if (!after || *after > first_caret_at_most) first.fault(name + ": what was typed on the held gear came to the box");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path screens = argc > 1 ? fs::path(argv[1]) : fs::path("build/screens");
  auto stage = smoke::set_stage("window_first_keys", screens);
  if (!stage) return stage.error();
  // The fault came in three runs of three: three runs here too.
  for (const char* name : {"mapped-1", "mapped-2", "mapped-3"}) first_run(*stage->x, stage->root, screens, name, false);
  first_run(*stage->x, stage->root, screens, "photo-late", true);
  first_no_photo(*stage->x, stage->root, screens);
  stage->x.reset();
  stage->xvfb.process.stop();
  return first.finish(stage->root, "the runs' logs", "all checks passed");
}
