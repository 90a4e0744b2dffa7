// Pictures of the settings popover from the real program under Xvfb beside
// server-peer and plugin-peer: the list, General, Window, Photo search before
// and after turning it on, and Account signed in and signed out. Each page is
// reached the way a photographer reaches it, by clicking the widgets by name
// (as PARVEL_LOG_WIDGETS lists them). Exit 77 when Xvfb is missing.
//
//   settings_shots SCREENS-DIR
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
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
using ShotsClock = std::chrono::steady_clock;

namespace {

const std::string shots_token = "tndl_" + std::string(43, 'p');
smoke::Findings shots("settings_shots");

// The enabled widget of that name in the last logged list, a button first;
// a name ending in "*" matches the names it begins.
std::optional<smoke::LoggedWidget> shots_widget(const std::string& log, const std::string& name) {
  const bool prefix = name.ends_with('*');
  const std::string wanted = prefix ? name.substr(0, name.size() - 1) : name;
  std::optional<smoke::LoggedWidget> other;
  for (smoke::LoggedWidget& widget : smoke::logged_widgets(log)) {
    if (prefix ? !widget.name.starts_with(wanted) : widget.name != wanted) continue;
    if (widget.kind == 1) return widget;  // a button
    if (!other) other = std::move(widget);
  }
  return other;
}

// The window with its two stand-ins in a HOME of its own; signed in with a
// token, or signed out without one.
class ShotsRun : public smoke::WindowRun {
 public:
  ShotsRun(const fs::path& root, const std::string& name, bool signed_in, bool search_on = false)
      : WindowRun(root / name, {.window = SHOTS_WINDOW,
                                .server_peer = SHOTS_SERVER_PEER,
                                .plugin_peer = SHOTS_PLUGIN_PEER,
                                .account = fs::path(SHOTS_STAND_INS) / "account.json",
                                .token = signed_in ? shots_token : "",
                                .search_on = search_on}) {}

  // Whether the widget shows within the time.
  bool wait_for(const std::string& name, std::chrono::seconds within) {
    for (const auto deadline = ShotsClock::now() + within; ShotsClock::now() < deadline;) {
      if (shots_widget(log(), name)) return true;
      std::this_thread::sleep_for(200ms);
    }
    return shots_widget(log(), name).has_value();
  }

  // Clicks the widget named `name`, waits for the next widget to show and for
  // the window to settle. A loaded machine can take seconds to answer a
  // click, so the click is tried again only when the next widget never
  // showed (a second click on Settings would close it).
  bool click(smoke::XDisplay& x, const smoke::XDisplay::Window& window, const std::string& name,
             const std::string& then_shown) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      const auto at = shots_widget(log(), name);
      if (!at) break;
      x.focus(window.id);
      x.click(window.frame.x + at->x + at->width / 2, window.frame.y + at->y + at->height / 2);
      std::this_thread::sleep_for(300ms);
      if (!then_shown.empty() && !wait_for(then_shown, 20s)) continue;
      wait_rest();
      // The pointer moves off the widget so that the window draws (and
      // shows) the page once more before its picture is taken.
      x.move(window.frame.x + window.frame.width - 3, window.frame.y + window.frame.height - 3);
      std::this_thread::sleep_for(300ms);
      wait_rest();
      return true;
    }
    shots.fault(fmt::format("{}: {}", name, then_shown.empty() ? "no such widget" : "did not lead to " + then_shown));
    return false;
  }
};

void shots_signed_in(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  ShotsRun run(root, "signed-in", true);
  if (!run.ready()) return shots.fault("signed in: the stand-ins did not start");
  const auto window = run.wait_window(x);
  if (!window) return shots.fault("signed in: the window did not open");
  std::this_thread::sleep_for(2s);  // the account check and the credits
  run.wait_rest();
  if (!run.click(x, *window, "Settings", "General")) return;
  shots.save(x, *window, screens, "settings-list");
  struct Page {
    std::string row, shown, picture;
  };
  for (const Page& page : {Page{"General", "Back", "settings-general"}, Page{"Window", "Back", "settings-window"}}) {
    if (!run.click(x, *window, page.row, page.shown)) continue;
    shots.save(x, *window, screens, page.picture);
    run.click(x, *window, "Back", "General");
  }
  // Only buttons are logged: a page is known by its Back button.
  if (run.click(x, *window, "Photo search", "Back")) {
    shots.save(x, *window, screens, "settings-search-off");
    run.click(x, *window, "Back", "General");
  }
  if (run.click(x, *window, "Account", "Devices")) shots.save(x, *window, screens, "settings-account-signed-in");
}

void shots_search_on(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  ShotsRun run(root, "search-on", true, true);
  if (!run.ready()) return shots.fault("search on: the stand-ins did not start");
  const auto window = run.wait_window(x);
  if (!window) return shots.fault("search on: the window did not open");
  std::this_thread::sleep_for(3s);  // the account check and the search thread's first snapshots
  run.wait_rest();
  if (!run.click(x, *window, "Settings", "Photo search")) return;
  if (run.click(x, *window, "Photo search", "Back"))
    shots.save(x, *window, screens, "settings-search-on");
}

void shots_signed_out(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  ShotsRun run(root, "signed-out", false);
  if (!run.ready()) return shots.fault("signed out: the stand-ins did not start");
  const auto window = run.wait_window(x);
  if (!window) return shots.fault("signed out: the window did not open");
  std::this_thread::sleep_for(2s);
  run.wait_rest();
  if (!run.click(x, *window, "Settings", "Account")) return;
  if (run.click(x, *window, "Account", "Sign up")) shots.save(x, *window, screens, "settings-account-signed-out");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path screens = argc > 1 ? fs::path(argv[1]) : fs::path("build/screenshots");
  auto stage = smoke::set_stage("settings_shots", screens);
  if (!stage) return stage.error();
  shots_signed_in(*stage->x, stage->root, screens);
  shots_search_on(*stage->x, stage->root, screens);
  shots_signed_out(*stage->x, stage->root, screens);
  stage->x.reset();
  stage->xvfb.process.stop();
  return shots.finish(stage->root, "the runs' logs", "all pictures taken");
}
