// Pictures of the settings popover from the real program under Xvfb beside
// server-peer and plugin-peer: the list, General, Window, Photo search before
// and after turning it on, and Account signed in and signed out. Each page is
// reached the way a photographer reaches it, by clicking the widgets by name
// (as PARVEL_LOG_WIDGETS lists them). Exit 77 when Xvfb is missing.
//
//   settings_shots SCREENS-DIR
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "parvel_ui/gui/harness.hpp"
#include "processes.hpp"
#include "tandel_reports/files.hpp"
#include "x_display.hpp"
#include "xvfb.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ShotsClock = std::chrono::steady_clock;

namespace {

const std::string shots_token = "tndl_" + std::string(43, 'p');
std::vector<std::string> shots_faults;

void shots_fault(const std::string& what) {
  std::fprintf(stderr, "settings_shots: FAULT: %s\n", what.c_str());
  shots_faults.push_back(what);
}
void shots_note(const std::string& what) { std::fprintf(stderr, "settings_shots: %s\n", what.c_str()); }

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
class ShotsRun {
 public:
  ShotsRun(const fs::path& root, const std::string& name, bool signed_in, bool search_on = false)
      : dir_(root / name), home_(dir_ / "home") {
    fs::create_directories(home_);
    std::vector<std::string> server_args = {"--account", std::string(SHOTS_STAND_INS) + "/account.json"};
    if (signed_in) server_args.insert(server_args.begin(), {"--token", shots_token});
    server_ = smoke::Child({SHOTS_SERVER_PEER, server_args, "", {}, dir_ / "server.log"});
    const auto line = smoke::first_line(dir_ / "server.log", 15s);
    const std::string prefix = "server-peer: listening on ";
    if (line && line->starts_with(prefix)) url_ = line->substr(prefix.size());
    plugin_ = smoke::Child({SHOTS_PLUGIN_PEER,
                            {"--home", home_.string(), "--photos", "3", "--select", "1", "--language", "en"},
                            "",
                            {{"HOME", home_.string()}},
                            dir_ / "plugin.log"});
    const auto plugin_line = smoke::first_line(dir_ / "plugin.log", 15s);
    ready_ = !url_.empty() && plugin_line.has_value();
    if (!ready_) return;
    // Photo search already on: its settings file in the support folder, where
    // the port file lies.
    const std::string port_file_mark = ", port file ";
    if (search_on && plugin_line->find(port_file_mark) != std::string::npos) {
      const fs::path support =
          fs::path(plugin_line->substr(plugin_line->find(port_file_mark) + port_file_mark.size())).parent_path();
      ready_ = tandel_reports::files::write_atomic(support / "search.json", "{\"enabled\": true}\n").has_value();
    }
    window_ = smoke::Child({SHOTS_WINDOW,
                            {},
                            "",
                            {{"HOME", home_.string()},
                             {"ZIV_TANDEL_SERVER", url_},
                             {"ZIV_TANDEL_WEB", url_},
                             {"ZIV_TANDEL_TOKEN", signed_in ? shots_token : ""},
                             {"ZIV_TANDEL_UPDATE_CHECK", "off"},
                             {"PARVEL_LOG_FRAMES", "1"},
                             {"PARVEL_LOG_WIDGETS", "1"},
                             // Not a Lightroom another test starts and stops beside this one.
                             {"ZIV_TANDEL_TEST_LIGHTROOM_NAME", "no Lightroom in this test"},
                             {"ASAN_OPTIONS", "detect_leaks=0"}},
                            dir_ / "window.log"});
  }
  ~ShotsRun() {
    window_.stop();
    plugin_.stop();
    server_.stop();
  }

  bool ready() const { return ready_; }
  std::string log() const { return smoke::read_text(dir_ / "window.log"); }
  std::size_t frames() const {
    const std::string text = log();
    std::size_t count = 0;
    for (std::size_t at = 0; (at = text.find("frame ", at)) != std::string::npos; at += 6)
      if (at == 0 || text[at - 1] == '\n') ++count;
    return count;
  }

  std::optional<smoke::XDisplay::Window> wait_window(smoke::XDisplay& x) {
    for (const auto deadline = ShotsClock::now() + 60s; ShotsClock::now() < deadline;) {
      if (window_.wait_exit(0ms)) return std::nullopt;
      auto windows = x.windows_of(window_.pid());
      if (!windows.empty() && frames() >= 2) return windows.front();
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  // Until no frame was drawn for 800 ms (at most 30 s).
  void wait_rest() {
    std::size_t last = frames();
    auto since = ShotsClock::now();
    for (const auto deadline = ShotsClock::now() + 30s; ShotsClock::now() < deadline;) {
      std::this_thread::sleep_for(50ms);
      const std::size_t now = frames();
      if (now != last) {
        last = now;
        since = ShotsClock::now();
      } else if (ShotsClock::now() - since >= 800ms) {
        return;
      }
    }
  }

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
    shots_fault(fmt::format("{}: {}", name, then_shown.empty() ? "no such widget" : "did not lead to " + then_shown));
    return false;
  }

  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_, home_;
  std::string url_;
  bool ready_ = false;
  smoke::Child server_, plugin_, window_;
};

void shots_save(smoke::XDisplay& x, const smoke::XDisplay::Window& window, const fs::path& screens,
                const std::string& name) {
  const smoke::Shot shot = x.root_shot();
  if (shot.rgba.empty()) return shots_fault(name + ": the root window could not be read");
  if (shot.colours_in(window.frame) < 8) shots_fault(name + ": the window's area is blank");
  const fs::path path = screens / (name + ".png");
  if (auto written = tandel_reports::files::write_atomic(path, parvel_ui::gui::encode_png(shot.rgba, shot.width, shot.height));
      !written)
    return shots_fault(fmt::format("{}: {}", path.string(), written.error().display()));
  shots_note("saved " + path.string());
}

void shots_signed_in(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  ShotsRun run(root, "signed-in", true);
  if (!run.ready()) return shots_fault("signed in: the stand-ins did not start");
  const auto window = run.wait_window(x);
  if (!window) return shots_fault("signed in: the window did not open");
  std::this_thread::sleep_for(2s);  // the account check and the credits
  run.wait_rest();
  if (!run.click(x, *window, "Settings", "General")) return;
  shots_save(x, *window, screens, "settings-list");
  struct Page {
    std::string row, shown, picture;
  };
  for (const Page& page : {Page{"General", "Back", "settings-general"}, Page{"Window", "Back", "settings-window"}}) {
    if (!run.click(x, *window, page.row, page.shown)) continue;
    shots_save(x, *window, screens, page.picture);
    run.click(x, *window, "Back", "General");
  }
  // Only buttons are logged: a page is known by its Back button.
  if (run.click(x, *window, "Photo search", "Back")) {
    shots_save(x, *window, screens, "settings-search-off");
    run.click(x, *window, "Back", "General");
  }
  if (run.click(x, *window, "Account", "Devices")) shots_save(x, *window, screens, "settings-account-signed-in");
}

void shots_search_on(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  ShotsRun run(root, "search-on", true, true);
  if (!run.ready()) return shots_fault("search on: the stand-ins did not start");
  const auto window = run.wait_window(x);
  if (!window) return shots_fault("search on: the window did not open");
  std::this_thread::sleep_for(3s);  // the account check and the search thread's first snapshots
  run.wait_rest();
  if (!run.click(x, *window, "Settings", "Photo search")) return;
  if (run.click(x, *window, "Photo search", "Back"))
    shots_save(x, *window, screens, "settings-search-on");
}

void shots_signed_out(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  ShotsRun run(root, "signed-out", false);
  if (!run.ready()) return shots_fault("signed out: the stand-ins did not start");
  const auto window = run.wait_window(x);
  if (!window) return shots_fault("signed out: the window did not open");
  std::this_thread::sleep_for(2s);
  run.wait_rest();
  if (!run.click(x, *window, "Settings", "Account")) return;
  if (run.click(x, *window, "Account", "Sign up")) shots_save(x, *window, screens, "settings-account-signed-out");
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
  if (!shots_faults.empty()) {
    std::fprintf(stderr, "settings_shots: %zu fault(s); the runs' logs are in %s\n", shots_faults.size(),
                 stage->root.c_str());
    return 1;
  }
  std::error_code ec;
  fs::remove_all(stage->root, ec);
  shots_note("all pictures taken");
  return 0;
}
