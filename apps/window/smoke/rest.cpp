// The real program at rest and under quick clicks, under Xvfb beside
// server-peer and plugin-peer:
//   - each settings page, once open and settled, rests on a frame laid out to
//     the end and draws no more frames over ten seconds than the chat at
//     rest does (the frames come from PARVEL_LOG_FRAMES; the CPU the window
//     took is noted beside them);
//   - a press released before the next frame (a tap) on the header's
//     Settings button opens the settings;
//   - the language menu's entry clicked the moment the menu shows is taken;
//   - the sign-in banner's Cancel clicked the moment the banner is drawn acts.
// Pictures of each settled page go to SCREENS-DIR. Exit 77 when Xvfb is
// missing.
//
//   window_rest SCREENS-DIR [pages|banner]   (both when neither is named)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "processes.hpp"
#include "tandel_reports/files.hpp"
#include "window_run.hpp"
#include "x_display.hpp"
#include "xvfb.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using RestClock = std::chrono::steady_clock;

namespace {

const std::string rest_token = "tndl_" + std::string(43, 'r');
smoke::Findings rest("window_rest");

// CPU seconds the process has used so far (user and system).
double rest_cpu_seconds(pid_t pid) {
  const std::string stat = smoke::read_text(fmt::format("/proc/{}/stat", pid));
  // After the name in parentheses: utime and stime are the 12th and 13th fields.
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i)
    if (i >= 12) ticks += std::stod(field);
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

struct RestSetup {
  bool signed_in = true;
  bool search_on = false;
  std::map<std::string, std::string> env;
};

// The window with its two stand-ins in a HOME of its own.
class RestRun : public smoke::WindowRun {
 public:
  RestRun(const fs::path& root, const std::string& name, const RestSetup& setup)
      : WindowRun(root / name, {.window = REST_WINDOW,
                                .server_peer = REST_SERVER_PEER,
                                .plugin_peer = REST_PLUGIN_PEER,
                                .account = fs::path(REST_STAND_INS) / "account.json",
                                .token = setup.signed_in ? rest_token : "",
                                .search_on = setup.search_on,
                                .env = setup.env}) {}

  // The enabled widget of that name in the last logged list, once it shows
  // (looked for every 20 ms, so that a click can follow its first drawing).
  std::optional<smoke::LoggedWidget> wait_widget(const std::string& name, std::chrono::seconds within) const {
    for (const auto deadline = RestClock::now() + within; RestClock::now() < deadline;) {
      if (auto widget = smoke::logged_widget(log(), name)) return widget;
      std::this_thread::sleep_for(20ms);
    }
    return smoke::logged_widget(log(), name);
  }

  // Frames drawn and the share of a core the window used over the time.
  std::pair<std::size_t, double> measure(std::chrono::seconds over) const {
    const std::size_t before = frames();
    const double cpu = rest_cpu_seconds(window_pid());
    std::this_thread::sleep_for(over);
    return {frames() - before, (rest_cpu_seconds(window_pid()) - cpu) / static_cast<double>(over.count())};
  }
};

// The last logged widgets, one "name x y w h" line each.
std::string rest_layout(const std::string& log) {
  std::string out;
  for (const auto& w : smoke::logged_widgets(log)) out += fmt::format("{} {} {} {} {}\n", w.name, w.x, w.y, w.width, w.height);
  return out;
}

// The widget's middle on the screen.
std::pair<int, int> rest_centre(const smoke::XDisplay::Window& window, const smoke::LoggedWidget& widget) {
  return {window.frame.x + widget.x + widget.width / 2, window.frame.y + widget.y + widget.height / 2};
}

// One click (held for a few frames, as a person's is) on the widget as last logged.
bool rest_click(smoke::XDisplay& x, const RestRun& run, const smoke::XDisplay::Window& window,
                const std::string& name) {
  const auto widget = run.wait_widget(name, 20s);
  if (!widget) return false;
  const auto [at_x, at_y] = rest_centre(window, *widget);
  x.focus(window.id);
  x.click(at_x, at_y);
  return true;
}

// The pointer off every widget, in the window's bottom-right corner.
void rest_pointer_away(smoke::XDisplay& x, const smoke::XDisplay::Window& window) {
  x.move(window.frame.x + window.frame.width - 3, window.frame.y + window.frame.height - 3);
}

// The chat at rest, then each settings page: no page draws more than the chat.
void rest_pages(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  RestRun run(root, "pages", {.signed_in = true, .search_on = true});
  if (!run.ready()) return rest.fault("pages: the stand-ins did not start");
  const auto window = run.wait_window(x);
  if (!window) return rest.fault("pages: the window did not open");
  std::this_thread::sleep_for(3s);  // the account check, the credits, the search thread's first snapshots
  rest_pointer_away(x, *window);
  if (!run.wait_rest()) rest.fault("pages: the chat never came to rest");
  // Twice, keeping the larger count: a loaded machine that delays the chat's
  // own timers in one stretch must not make a page's frames look many.
  std::size_t chat_frames = 0;
  for (int i = 0; i < 2; ++i) {
    const auto [frames, cpu] = run.measure(10s);
    rest.note(fmt::format("the chat at rest: {} frames over 10 s, {:.0f}% of a core", frames, cpu * 100));
    chat_frames = std::max(chat_frames, frames);
  }

  // A tap: the press released at once, before the window's next frame.
  const auto settings = run.wait_widget("Settings", 20s);
  if (!settings) return rest.fault("pages: no Settings button");
  x.focus(window->id);
  const auto [tap_x, tap_y] = rest_centre(*window, *settings);
  x.tap(tap_x, tap_y);
  if (!run.wait_widget("General", 10s)) {
    rest.fault("pages: a tap on Settings did not open the settings");
    if (!rest_click(x, run, *window, "Settings") || !run.wait_widget("General", 20s))
      return rest.fault("pages: Settings did not open the settings");
  }

  struct Page {
    std::string row;  // empty: the list itself
    std::string picture;
  };
  for (const Page& page : {Page{"", "rest-settings-list"}, Page{"General", "rest-settings-general"},
                           Page{"Window", "rest-settings-window"}, Page{"Photo search", "rest-settings-search"},
                           Page{"Account", "rest-settings-account"}}) {
    const std::string name = page.row.empty() ? "the list" : page.row;
    if (!page.row.empty() && (!rest_click(x, run, *window, page.row) || !run.wait_widget("Back", 20s))) {
      rest.fault(fmt::format("pages: {} did not open its page", name));
      continue;
    }
    rest_pointer_away(x, *window);
    if (!run.wait_rest()) rest.fault(fmt::format("pages: {} never came to rest", name));
    // The frame it rested on was laid out to the end: a frame more (the
    // pointer moved) moves nothing.
    const std::string rested = rest_layout(run.log());
    x.move(window->frame.x + window->frame.width - 8, window->frame.y + window->frame.height - 8);
    run.wait_rest();
    if (rest_layout(run.log()) != rested)
      rest.fault(fmt::format("pages: {} rested on a frame whose layout the next one changed", name));
    const auto [frames, cpu] = run.measure(10s);
    rest.note(fmt::format("{}: {} frames over 10 s, {:.0f}% of a core", name, frames, cpu * 100));
    // A timer of the chat's that fell once more into this page's ten seconds.
    if (frames > chat_frames + 1)
      rest.fault(fmt::format("pages: {} drew {} frames over 10 s at rest, the chat {}", name, frames, chat_frames));
    rest.save(x, *window, screens, page.picture);
    if (!page.row.empty() && (!rest_click(x, run, *window, "Back") || !run.wait_widget("General", 20s)))
      return rest.fault(fmt::format("pages: Back on {} did not lead to the list", name));
  }

  // The language menu's entry, clicked as soon as the menu lists it.
  if (!rest_click(x, run, *window, "General") || !run.wait_widget("Back", 20s))
    return rest.fault("language: General did not open its page");
  if (!rest_click(x, run, *window, "Window language")) return rest.fault("language: no Window language menu");
  if (!rest_click(x, run, *window, "Deutsch")) return rest.fault("language: the menu did not list Deutsch");
  if (!run.wait_widget("Zurück", 20s)) rest.fault("language: the first click on Deutsch did not switch the window");
  rest_pointer_away(x, *window);
  run.wait_rest();
  rest.save(x, *window, screens, "rest-settings-general-de");
}

// Signed out, at rest: Sign in turns the banner into the one that waits for
// the approval; its Cancel, clicked the moment that banner is drawn, acts
// (the banner goes back to Sign in). The browser is a recorder first on PATH.
void rest_banner(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  const fs::path bin = root / "banner-bin", opened = root / "opened.txt";
  fs::create_directories(bin);
  (void)tandel_reports::files::write_atomic(bin / "xdg-open",
                                            "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + opened.string() + "\"\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  RestRun run(root, "banner",
              {.signed_in = false, .env = {{"PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin")}}});
  if (!run.ready()) return rest.fault("banner: the stand-ins did not start");
  const auto window = run.wait_window(x);
  if (!window) return rest.fault("banner: the window did not open");
  if (!run.wait_widget("Sign in", 30s)) return rest.fault("banner: no Sign in button appeared");
  std::this_thread::sleep_for(1s);
  rest_pointer_away(x, *window);
  run.wait_rest();
  if (!rest_click(x, run, *window, "Sign in")) return rest.fault("banner: Sign in went away");
  // The waiting banner is known by its second button; Cancel is clicked at once.
  if (!run.wait_widget("Open the page again", 30s)) return rest.fault("banner: Sign in did not start signing in");
  if (!rest_click(x, run, *window, "Cancel")) return rest.fault("banner: the waiting banner has no Cancel");
  bool back = false;
  for (const auto deadline = RestClock::now() + 20s; !back && RestClock::now() < deadline;) {
    std::this_thread::sleep_for(100ms);
    back = !smoke::logged_widget(run.log(), "Cancel") && smoke::logged_widget(run.log(), "Sign in");
  }
  if (!back) rest.fault("banner: the first click on Cancel, right after the banner appeared, did nothing");
  if (smoke::read_text(opened).empty()) rest.fault("banner: the browser was never asked to open the sign-in page");
  rest_pointer_away(x, *window);
  run.wait_rest();
  rest.save(x, *window, screens, "rest-banner-cancelled");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path screens = argc > 1 ? fs::path(argv[1]) : fs::path("build/screens");
  auto stage = smoke::set_stage("window_rest", screens);
  if (!stage) return stage.error();
  const std::string only = argc > 2 ? argv[2] : "";
  if (only != "banner") rest_pages(*stage->x, stage->root, screens);
  if (only != "pages") rest_banner(*stage->x, stage->root, screens);
  stage->x.reset();
  stage->xvfb.process.stop();
  return rest.finish(stage->root, "the runs' logs", "all checks passed");
}
