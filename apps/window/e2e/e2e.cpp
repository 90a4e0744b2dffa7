// The window end to end under Xvfb, as separate processes in a temporary HOME:
//
//   window_e2e sign-in SCREENS-DIR       signed out → Sign in → approval at the
//                                        stand-in server → credits → Settings ›
//                                        Account › Sign out
//   window_e2e install-tree SCREENS-DIR  a staged version is handed to the
//                                        updater at start; the updater reopens
//                                        the window
//   window_e2e install-updater SCREENS-DIR  the same with the real updater: it
//                                        stages a signed app from the download
//                                        host, installs it at the hand-off and
//                                        starts the new window
//   window_e2e relaunch SCREENS-DIR      a window reopened behind after an
//                                        update, not started by Lightroom:
//                                        shown, not kept out of sight
//   window_e2e update-check SCREENS-DIR  the start-up check of the updater:
//                                        none while updates are turned off
//
// Exit 77 when Xvfb is missing.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "bridge_client/portfile.hpp"
#include "window_run.hpp"
#include "processes.hpp"
#include "tandel_base/json.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_update/status.hpp"
#include "tandel_update/version.hpp"
#include "x_display.hpp"
#include "xvfb.hpp"

#if E2E_REAL_UPDATER
#include "parvel_updater/agent.hpp"
#include "parvel_updater/linux_tools.hpp"
#include "parvel_updater/verify.hpp"
#include "tandel_testing/test_apps.hpp"
#include "tandel_testing/update_host.hpp"
#endif

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using E2eClock = std::chrono::steady_clock;

namespace {

smoke::Findings e2e("window_e2e");

bool e2e_wait_for(std::chrono::milliseconds within, const std::function<bool()>& done) {
  for (const auto deadline = E2eClock::now() + within; E2eClock::now() < deadline;) {
    if (done()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return done();
}

std::optional<tandel_base::json::Value> e2e_json_file(const fs::path& path) {
  auto parsed = tandel_base::json::parse(smoke::read_text(path));
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return std::move(*parsed);
}

// One run: a HOME of its own, the stand-in server, then the window.
class E2eRun {
 public:
  E2eRun(const fs::path& root, const std::string& name) : dir_(root / name), home_(dir_ / "home") {
    fs::create_directories(home_);
    server_ = smoke::Child({E2E_SERVER_PEER, {"--account", E2E_ACCOUNT}, "", {}, dir_ / "server.log"});
    const auto line = smoke::first_line(dir_ / "server.log", 15s);
    const std::string prefix = "server-peer: listening on ";
    if (line && line->starts_with(prefix)) url_ = line->substr(prefix.size());
    // The window's support folder, as the window finds it under this HOME.
    ::setenv("HOME", home_.c_str(), 1);
    if (auto support = bridge_client::portfile::support_dir(bridge_client::portfile::Env::current()))
      support_ = *support;
  }
  ~E2eRun() {
    window_.stop();
    server_.stop();
  }

  bool ready() const { return !url_.empty() && !support_.empty(); }

  void start_window(const std::string& program, std::map<std::string, std::string> env) {
    env.merge(std::map<std::string, std::string>{{"HOME", home_.string()},
                                                 {"ZIV_TANDEL_SERVER", url_},
                                                 {"ZIV_TANDEL_WEB", url_},
                                                 {"ZIV_TANDEL_TOKEN", ""},
                                                 {"PARVEL_LOG_FRAMES", "1"},
                                                 {"PARVEL_LOG_WIDGETS", "1"},
                                                 // Not a Lightroom another test starts and stops beside this one.
                                                 {"ZIV_TANDEL_TEST_LIGHTROOM_NAME", "no Lightroom in this test"},
                                                 {"ASAN_OPTIONS", "detect_leaks=0"}});
    window_ = smoke::Child(as_user({program, {}, "", env, dir_ / "window.log"}));
  }

  // Programs started from now on run under `prefix` (e.g. setpriv as another user).
  void run_as(std::vector<std::string> prefix) { prefix_ = std::move(prefix); }
  smoke::Launch as_user(smoke::Launch launch) const {
    if (prefix_.empty()) return launch;
    std::vector<std::string> args(prefix_.begin() + 1, prefix_.end());
    args.push_back(launch.program);
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    launch.program = prefix_.front();
    launch.args = std::move(args);
    return launch;
  }

  std::optional<smoke::XDisplay::Window> wait_window(smoke::XDisplay& x) {
    std::optional<smoke::XDisplay::Window> found;
    e2e_wait_for(60s, [&] {
      if (window_.wait_exit(0ms)) return true;
      auto windows = x.windows_of(window_.pid());
      if (!windows.empty() && frames() >= 2) found = windows.front();
      return found.has_value();
    });
    return found;
  }

  // Until no frame was drawn for 800 ms.
  bool wait_rest() {
    std::size_t last = frames();
    auto since = E2eClock::now();
    return e2e_wait_for(30s, [&] {
      const std::size_t now = frames();
      if (now != last) {
        last = now;
        since = E2eClock::now();
      }
      return E2eClock::now() - since >= 800ms;
    });
  }

  std::size_t frames() const { return smoke::logged_frames(smoke::read_text(dir_ / "window.log")); }

  // The rectangle (in the window) of the enabled widget named `name` in the
  // window's last logged list of widgets.
  std::optional<smoke::LoggedWidget> widget(const std::string& name) const {
    return smoke::logged_widget(smoke::read_text(dir_ / "window.log"), name);
  }

  // The window's lines other than frames and widgets, for a fault's context.
  void dump_log() const {
    const std::string log = smoke::read_text(dir_ / "window.log");
    std::string shown;
    for (std::size_t at = 0; at < log.size();) {
      const auto end = std::min(log.find('\n', at), log.size());
      const std::string line = log.substr(at, end - at);
      if (!line.starts_with("frame ") && !line.starts_with("widget")) shown += "  | " + line + "\n";
      at = end + 1;
    }
    std::fprintf(stderr, "window_e2e: the window said:\n%s", shown.c_str());
  }

  // A request to the stand-in server through curl; the answer's body, none when it failed.
  std::optional<std::string> call(const std::string& path, const std::optional<std::string>& post = std::nullopt) {
    const fs::path out = dir_ / "curl.out", body = dir_ / "curl.body";
    std::error_code ec;
    fs::remove(out, ec);
    std::vector<std::string> args = {"-sS", "-o", out.string(), url_ + path};
    if (post) {
      if (!tandel_reports::files::write_atomic(body, *post)) return std::nullopt;
      args.insert(args.begin(), {"-X", "POST", "-H", "Content-Type: application/json", "--data-binary", "@" + body.string()});
    }
    smoke::Child curl({"/usr/bin/env", [&] { args.insert(args.begin(), "curl"); return args; }(), "", {}, dir_ / "curl.log"});
    if (curl.wait_exit(20s) != 0) return std::nullopt;
    return smoke::read_text(out);
  }

  std::optional<std::int64_t> count(const std::string& name) {
    auto text = call("/test/counts");
    if (!text) return std::nullopt;
    auto parsed = tandel_base::json::parse(*text);
    if (!parsed || !parsed->is_object() || !parsed->contains(name) || !(*parsed)[name].is_number_integer())
      return std::nullopt;
    return (*parsed)[name].get<std::int64_t>();
  }

  const fs::path& dir() const { return dir_; }
  const fs::path& home() const { return home_; }
  const fs::path& support() const { return support_; }
  smoke::Child& window() { return window_; }

 private:
  fs::path dir_, home_, support_;
  std::string url_;
  std::vector<std::string> prefix_;
  smoke::Child server_, window_;
};

void e2e_shoot(smoke::XDisplay& x, const fs::path& screens, const std::string& name) {
  const smoke::Shot shot = x.root_shot();
  if (shot.rgba.empty()) return e2e.fault(name + ": the root window could not be read");
  const auto path = smoke::write_shot(shot, screens, name);
  if (!path) return e2e.fault(path.error());
  e2e.note("saved " + path->string());
}

std::uint32_t e2e_colour(const smoke::Shot& shot, int x, int y) {
  const auto* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
  return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

// A point inside the lowest button wearing the default fill (#5e5e5e): the
// confirm dialog's answer, which stands right of Cancel.
std::optional<std::pair<int, int>> e2e_default_button_at(const smoke::Shot& shot, const smoke::Rect& f) {
  for (int y = std::min(shot.height, f.y + f.height) - 1; y >= std::max(0, f.y); --y) {
    int run = 0;
    for (int px = std::max(0, f.x); px < std::min(shot.width, f.x + f.width); ++px) {
      run = e2e_colour(shot, px, y) == 0x5e5e5e ? run + 1 : 0;
      if (run == 8) return std::pair{px - 4, y - 3};
    }
  }
  return std::nullopt;
}

bool e2e_click_default_button(smoke::XDisplay& x, const smoke::XDisplay::Window& window, const std::string& what) {
  x.focus(window.id);
  const auto at = e2e_default_button_at(x.root_shot(), window.frame);
  if (!at) {
    e2e.fault(what + ": no default button seen in the window");
    return false;
  }
  e2e.note(fmt::format("{}: clicking the default button at {},{}", what, at->first, at->second));
  x.click(at->first, at->second);
  return true;
}

// How many pixels differ between two shots inside the area.
std::size_t e2e_changed(const smoke::Shot& a, const smoke::Shot& b, const smoke::Rect& area) {
  std::size_t changed = 0;
  for (int y = std::max(0, area.y); y < std::min({a.height, b.height, area.y + area.height}); ++y)
    for (int x = std::max(0, area.x); x < std::min({a.width, b.width, area.x + area.width}); ++x)
      if (e2e_colour(a, x, y) != e2e_colour(b, x, y)) ++changed;
  return changed;
}

const std::string e2e_token = "tndl_" + std::string(40, 'e') + "2e_";

// Clicks the middle of the window's widget of that name, as its last logged
// list of widgets placed it.
bool e2e_click_widget(smoke::XDisplay& x, const smoke::XDisplay::Window& window, const E2eRun& run,
                      const std::string& name) {
  x.focus(window.id);
  const auto at = run.widget(name);
  if (!at) {
    e2e.fault(name + ": no such button in the window");
    return false;
  }
  e2e.note(fmt::format("{}: clicking the button at {},{} {}x{}", name, at->x, at->y, at->width, at->height));
  x.click(window.frame.x + at->x + at->width / 2, window.frame.y + at->y + at->height / 2);
  return true;
}

void e2e_sign_in(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  E2eRun run(root, "sign-in");
  if (!run.ready()) return e2e.fault("sign-in: the stand-in server did not start");
  // The browser: a recorder first on PATH.
  const fs::path bin = run.dir() / "bin", opened = run.dir() / "opened.txt";
  fs::create_directories(bin);
  (void)tandel_reports::files::write_atomic(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + opened.string() + "\"\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  run.start_window(E2E_WINDOW, {{"PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin")},
                                {"ZIV_TANDEL_UPDATE_CHECK", "off"}});
  auto window = run.wait_window(x);
  if (!window) {
    run.dump_log();
    return e2e.fault("sign-in: the window did not open");
  }
  // The first account check ends in the signed-out line.
  std::this_thread::sleep_for(2s);
  run.wait_rest();
  e2e_shoot(x, screens, "e2e-signed-out");
  const smoke::Shot signed_out = x.root_shot();
  if (!e2e_click_widget(x, *window, run, "Sign in")) return;

  if (!e2e_wait_for(20s, [&] { return !smoke::read_text(opened).empty(); })) {
    run.dump_log();
    e2e_shoot(x, run.dir(), "after-sign-in");
    return e2e.fault("sign-in: the browser was never asked to open the sign-in page");
  }
  const std::string page = smoke::read_text(opened);
  e2e.note("the browser was asked to open " + page.substr(0, page.find('\n')));
  if (page.find('\n') != page.size() - 1) e2e.fault("sign-in: the browser was asked more than once: " + page);

  const std::string account = smoke::read_text(E2E_ACCOUNT);
  if (!run.call("/test/approve", fmt::format("{{\"token\":\"{}\",\"account\":{}}}", e2e_token, account)))
    return e2e.fault("sign-in: the stand-in server did not take the approval");

  const fs::path server_json = run.support() / "server.json";
  if (!e2e_wait_for(40s, [&] { return smoke::read_text(server_json).find(e2e_token) != std::string::npos; })) {
    run.dump_log();
    return e2e.fault("sign-in: server.json never held the approved token");
  }
  const auto mode = fs::status(server_json).permissions() & fs::perms::all;
  if (mode != (fs::perms::owner_read | fs::perms::owner_write))
    e2e.fault(fmt::format("sign-in: server.json has mode {:o}, not 600", static_cast<unsigned>(mode)));

  // The credits arrive with the check that follows the sign-in: the footer's
  // line (credits, account) at the window's bottom changes then.
  const smoke::Rect footer{window->frame.x, window->frame.y + window->frame.height - 60, window->frame.width, 56};
  const bool footer_changed = e2e_wait_for(30s, [&] {
    run.wait_rest();
    return e2e_changed(signed_out, x.root_shot(), footer) >= 20;
  });
  e2e_shoot(x, screens, "e2e-signed-in");
  if (!footer_changed) e2e.fault("sign-in: the footer did not change after signing in");

  // Sign out lives in Settings › Account. A loaded machine can take seconds
  // to answer a click: each step waits for what it opens and clicks again
  // only when that never came (a second click on Settings would close it).
  const auto e2e_step = [&](const std::string& name, const std::function<bool()>& shown, const std::string& what) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!e2e_click_widget(x, *window, run, name)) return false;
      if (e2e_wait_for(15s, shown)) {
        run.wait_rest();
        return true;
      }
    }
    e2e.fault(fmt::format("sign-in: {} did not show {}", name, what));
    return false;
  };
  const auto shows = [&](const std::string& name) { return [&run, name] { return run.widget(name).has_value(); }; };
  // The confirm dialog is up when its Cancel is.
  if (!e2e_step("Settings", shows("Account"), "Account") || !e2e_step("Account", shows("Sign out"), "Sign out") ||
      !e2e_step("Sign out", shows("Cancel"), "the confirm dialog"))
    return;
  e2e_shoot(x, screens, "e2e-sign-out-confirm");
  if (!e2e_click_default_button(x, *window, "Sign out, confirmed")) return;
  if (!e2e_wait_for(20s, [&] { return run.count("revoke") >= 1; })) {
    run.dump_log();
    return e2e.fault("sign-in: Sign out revoked nothing");
  }
  std::this_thread::sleep_for(2s);
  if (const auto revokes = run.count("revoke"); revokes != 1)
    e2e.fault(fmt::format("sign-in: {} revokes after one Sign out", revokes.value_or(-1)));
  if (smoke::read_text(server_json).find(e2e_token) != std::string::npos)
    e2e.fault("sign-in: server.json still holds the token after Sign out");
  run.wait_rest();
  e2e_shoot(x, screens, "e2e-signed-out-again");
}

bool e2e_alive(pid_t pid) { return ::kill(pid, 0) == 0; }

// An installed app's tree in `dir`: the window as its program and the
// stand-in updater as its helper. Returns the window's path in it.
fs::path e2e_app_tree(const fs::path& dir) {
  const fs::path tree = dir / "Parvel.app" / "Contents";
  fs::create_directories(tree / "MacOS");
  fs::create_directories(tree / "Helpers");
  const fs::path program = tree / "MacOS" / "parvel-window";
  fs::copy_file(E2E_WINDOW, program);
  fs::copy_file(E2E_UPDATER_PEER, tree / "Helpers" / "parvel-updater");
  for (const auto& p : {program, tree / "Helpers" / "parvel-updater"}) fs::permissions(p, fs::perms::owner_all);
  return program;
}

// `front`: the window opens in front (started by hand) or behind (reopened
// behind by an earlier update, as its relaunch record says); only a window in
// front asks to be reopened in front.
void e2e_install_tree(smoke::XDisplay& x, const fs::path& root, bool front) {
  E2eRun run(root, front ? "install-tree-front" : "install-tree-behind");
  if (!run.ready()) return e2e.fault("install-tree: the stand-in server did not start");
  const fs::path program = e2e_app_tree(run.dir());

  // The updater staged a newer version a moment ago.
  const auto unix_now = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  tandel_update::status::Status status;
  status.staged_version = tandel_update::version::Version::parse("99.0.0");
  status.record_success(unix_now, tandel_update::status::Outcome::staged, "staged");
  fs::create_directories(run.support());
  if (!status.write_atomic(run.support() / "status.json")) return e2e.fault("install-tree: could not stage a version");
  if (!front &&
      !tandel_reports::files::write_atomic(run.support() / "update.json",
                                           fmt::format("{{\"relaunch_at\":{},\"relaunch_background\":true}}\n", unix_now)))
    return e2e.fault("install-tree: could not write the relaunch record");

  const fs::path updater_log = run.dir() / "updater.jsonl";
  run.start_window(program.string(), {{"ZIV_TANDEL_UPDATER_PEER_LOG", updater_log.string()},
                                      {"ZIV_TANDEL_UPDATE_CHECK", ""}});
  const pid_t first = run.window().pid();
  const auto status_code = run.window().wait_exit(60s);
  if (!status_code) {
    run.dump_log();
    return e2e.fault("install-tree: the window did not quit for the hand-off");
  }
  if (*status_code != 0) {
    run.dump_log();
    e2e.fault(fmt::format("install-tree: the window ended with status {} at the hand-off", *status_code));
  }

  // The updater's run: exactly --apply --relaunch <pid>, in a session of its own, no terminal.
  std::optional<tandel_base::json::Value> apply;
  e2e_wait_for(30s, [&] {
    const std::string log = smoke::read_text(updater_log);
    for (std::size_t at = 0; at < log.size();) {
      const auto end = std::min(log.find('\n', at), log.size());
      auto line = tandel_base::json::parse(log.substr(at, end - at));
      if (line && line->is_object() && line->contains("waited_for")) apply = std::move(*line);
      at = end + 1;
    }
    return apply.has_value();
  });
  if (!apply) {
    run.dump_log();
    return e2e.fault("install-tree: the updater was never started with --apply");
  }
  std::vector<std::string> want = {"--apply", "--relaunch", std::to_string(first)};
  auto got = (*apply)["argv"].get<std::vector<std::string>>();
  // Xvfb runs no window manager: the keyboard goes to whichever window X
  // gives it, so a window started behind may still have it.
  if (!front && got.size() == 4 && got.back() == "--activate") {
    e2e.note("the window started behind had the keyboard focus all the same");
    got.pop_back();
  }
  if (front) want.emplace_back("--activate");
  if (got != want) e2e.fault("install-tree: the updater's arguments were " + (*apply)["argv"].dump());
  if ((*apply)["sid"] != (*apply)["pid"] || (*apply)["sid"].get<std::int64_t>() == ::getsid(0))
    e2e.fault("install-tree: the updater does not lead a session of its own: " + apply->dump());
  for (const auto& stream : (*apply)["stdio"])
    if (stream.get<std::string>() != "/dev/null") e2e.fault("install-tree: the updater's stdio: " + apply->dump());
  if (!(*apply)["parent_gone"].get<bool>()) e2e.fault("install-tree: the window was still running when the updater went on");

  // The attempt is on record.
  if (auto update = e2e_json_file(run.support() / "update.json")) {
    if (!update->contains("handoff_version") || (*update)["handoff_version"] != "99.0.0" ||
        !update->contains("handoff_at") || (*update)["handoff_at"].get<std::uint64_t>() < unix_now)
      e2e.fault("install-tree: update.json holds no attempt for 99.0.0: " + update->dump());
  } else {
    e2e.fault("install-tree: no update.json after the hand-off");
  }

  // The reopened window: another process, which takes the relaunch record.
  pid_t second = 0;
  const bool reopened = e2e_wait_for(60s, [&] {
    const std::string text = smoke::read_text(run.support() / "window.pid");
    second = static_cast<pid_t>(std::atoi(text.c_str()));
    return second > 0 && second != first && e2e_alive(second) && !x.windows_of(second).empty();
  });
  if (!reopened) {
    e2e.fault("install-tree: the updater did not reopen the window");
  } else {
    e2e.note(fmt::format("the window was reopened as process {}", second));
    if (!e2e_wait_for(20s, [&] {
          auto update = e2e_json_file(run.support() / "update.json");
          return update && !update->contains("relaunch_at");
        }))
      e2e.fault("install-tree: the reopened window left the relaunch record in update.json");
    // Not a child of ours: stopped by its process id.
    ::kill(second, SIGTERM);
    if (!e2e_wait_for(10s, [&] { return !e2e_alive(second); })) ::kill(second, SIGKILL);
  }
}

// The updater in the install tree and its channel file: while it says "off"
// the window starts no check; while it names a channel, or there is none (the
// updater's default channel), one at start (and perhaps one more for a
// version the web app names).
void e2e_update_check(smoke::XDisplay& x, const fs::path& root) {
  struct Case {
    std::string name;
    std::optional<std::string> channel;
    int checks;
  };
  for (const auto& [label, channel, checks] :
       {Case{"off", "off", 0}, Case{"stable", "stable", 1}, Case{"missing", std::nullopt, 1}}) {
    const std::string name = "update-check-" + label;
    E2eRun run(root, name);
    if (!run.ready()) return e2e.fault(name + ": the stand-in server did not start");
    const fs::path program = e2e_app_tree(run.dir());
    fs::create_directories(run.support() / "Updater");
    if (channel && !tandel_reports::files::write_atomic(run.support() / "Updater" / "channel", *channel + "\n"))
      return e2e.fault(name + ": could not write the channel file");

    const fs::path updater_log = run.dir() / "updater.jsonl";
    const auto checks_started = [&] {
      int n = 0;
      const std::string log = smoke::read_text(updater_log);
      for (std::size_t at = 0; at < log.size();) {
        const auto end = std::min(log.find('\n', at), log.size());
        auto line = tandel_base::json::parse(log.substr(at, end - at));
        at = end + 1;
        if (line && line->is_object() && line->contains("argv") &&
            (*line)["argv"].get<std::vector<std::string>>() == std::vector<std::string>{"--check"})
          ++n;
      }
      return n;
    };
    run.start_window(program.string(), {{"ZIV_TANDEL_UPDATER_PEER_LOG", updater_log.string()},
                                        {"ZIV_TANDEL_UPDATE_CHECK", ""}});
    if (!run.wait_window(x)) {
      run.dump_log();
      return e2e.fault(name + ": the window never showed");
    }
    run.wait_rest();
    // A check is started with the first frame; the stand-in logs at once.
    e2e_wait_for(checks > 0 ? 20s : 3s, [&] { return checks_started() >= std::max(checks, 1); });
    if (const int started = checks_started(); checks == 0 ? started != 0 : started < checks) {
      run.dump_log();
      e2e.fault(fmt::format("{}: the window started {} update checks{}", name, started,
                            checks == 0 ? " while updates are off" : ", none at start"));
    }
  }
}

// Only a window Lightroom started waits out of sight for "Open Parvel"; one
// the updater reopened behind the others comes back shown, on the free frame.
void e2e_relaunch(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  E2eRun run(root, "relaunch");
  if (!run.ready()) return e2e.fault("relaunch: the stand-in server did not start");
  const auto unix_now = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  fs::create_directories(run.support());
  if (!tandel_reports::files::write_atomic(run.support() / "update.json",
                                           fmt::format("{{\"relaunch_at\":{},\"relaunch_background\":true}}\n", unix_now)))
    return e2e.fault("relaunch: could not write the relaunch record");
  run.start_window(E2E_WINDOW, {{"ZIV_TANDEL_UPDATE_CHECK", "off"}});
  const auto window = run.wait_window(x);
  if (!window) {
    run.dump_log();
    return e2e.fault("relaunch: the reopened window never showed");
  }
  // Docking takes its first steps with the first frames: the window is still
  // shown once it has come to rest.
  run.wait_rest();
  const auto shown = x.windows_of(run.window().pid());
  if (shown.empty()) {
    run.dump_log();
    return e2e.fault("relaunch: the reopened window was hidden once docking started");
  }
  if (x.shot_showing(shown.front().frame).colours_in(shown.front().frame) < 8) e2e.fault("relaunch: the reopened window is blank");
  e2e_shoot(x, screens, "e2e-relaunched-behind");
  auto update = e2e_json_file(run.support() / "update.json");
  if (update && update->contains("relaunch_at")) e2e.fault("relaunch: the window left the relaunch record in update.json");
}

#if E2E_REAL_UPDATER
// Field 22 of /proc/<pid>/stat: the start time the agent's state file records.
std::string e2e_start_ticks(pid_t pid) {
  const std::string stat = smoke::read_text(fmt::format("/proc/{}/stat", pid));
  std::string_view rest = std::string_view(stat).substr(stat.rfind(')') + 2);
  for (int field = 3; field < 22; ++field) rest.remove_prefix(rest.find(' ') + 1);
  return std::string(rest.substr(0, rest.find(' ')));
}

// The real updater in the install tree: a signed app holding the real window
// and updater is installed under the temporary HOME; the download host
// publishes 99.0.0, a signed app holding the same window. The updater stages
// it while the window runs; the window started again hands off; the updater
// installs and starts the new window, which takes the relaunch record.
void e2e_install_real_updater(smoke::XDisplay& x, const fs::path& root) {
  namespace apps = tandel_testing::test_apps;
  namespace host = tandel_testing::update_host;
  E2eRun run(root, "install-updater");
  if (!run.ready()) return e2e.fault("install-updater: the stand-in server did not start");
  const auto started = E2eClock::now();

  const apps::Team team = apps::make_team();
  const host::KeyPair release_key = host::make_key_pair();
  host::Host download;
  const fs::path ca = run.dir() / "ca.pem";
  if (!tandel_reports::files::write_atomic(ca, download.ca_pem())) return e2e.fault("install-updater: no CA file");

  apps::AppRecipe recipe;
  recipe.version = "1.0.0";
  recipe.window = E2E_WINDOW;
  recipe.helper = E2E_UPDATER;
  const fs::path app = run.home() / "Applications" / "Parvel.app";
  try {
    apps::build_app(run.home() / "Applications", recipe);
    apps::sign_app(app, team, recipe);
    const fs::path modules = run.home() / "Library/Application Support/Adobe/Lightroom/Modules";
    fs::create_directories(modules);
    fs::copy(app / "Contents/Resources/Parvel.lrplugin", modules / "Parvel.lrplugin", fs::copy_options::recursive);
    apps::AppRecipe newer = recipe;
    newer.version = "99.0.0";
    newer.stored = true;  // the window is a large program: no time spent deflating it
    fs::create_directories(run.dir() / "release");
    apps::publish(download, release_key, apps::make_artifact(run.dir() / "release", newer, team), "stable", 10, "1.0");
  } catch (const std::exception& e) {
    return e2e.fault(fmt::format("install-updater: the test apps could not be made: {}", e.what()));
  }
  e2e.note(fmt::format("install-updater: apps made and published in {} ms",
                       std::chrono::duration_cast<std::chrono::milliseconds>(E2eClock::now() - started).count()));

  // The agent looks loaded (a stand-in process in its state file), so a run
  // starts no runner of its own.
  smoke::Child holder({"/bin/sleep", {"3600"}, "", {}, run.dir() / "agent-holder.log"});
  const fs::path plist = parvel_updater::agent::AgentFiles::in_home(run.home()).plist;
  fs::create_directories(plist.parent_path());
  e2e_wait_for(5s, [&] { return smoke::read_text(fmt::format("/proc/{}/cmdline", holder.pid())).starts_with("sleep"); });
  if (!tandel_reports::files::write_atomic(parvel_updater::agent::LinuxAgentHost::state_file(plist),
                                           fmt::format("{} {} waiting\n", holder.pid(), e2e_start_ticks(holder.pid()))))
    return e2e.fault("install-updater: could not write the agent's state");

  // The test signing values and the download host reach the updater through
  // the window's environment.
  std::map<std::string, std::string> seams = {
      {"ZIV_TANDEL_UPDATER_TEST_DOWNLOAD_BASE", download.base()},
      {"ZIV_TANDEL_UPDATER_TEST_KEYS", release_key.table_entry()},
      {"ZIV_TANDEL_UPDATER_TEST_CA_FILE", ca.string()},
  };
  for (const auto& [name, value] : apps::team_env(team)) seams[name] = value;
  // The updater refuses root: as root, the window (and so the updater it
  // starts) runs as another user over a HOME handed to that user.
  if (::geteuid() == 0) {
    constexpr uid_t other = 65534;
    for (const fs::path& p : {root, run.dir()}) ::chmod(p.c_str(), 0755);
    ::lchown(run.home().c_str(), other, other);
    for (const auto& e : fs::recursive_directory_iterator(run.home())) ::lchown(e.path().c_str(), other, other);
    run.run_as({"/usr/bin/setpriv", fmt::format("--reuid={}", other), fmt::format("--regid={}", other), "--clear-groups"});
  }
  const fs::path program = app / "Contents/MacOS/parvel-window";
  const fs::path helper = app / "Contents/Helpers/parvel-updater";
  const fs::path status_file = run.support() / "status.json";

  // 1.0.0 runs; the updater's run stages 99.0.0 instead of installing under it.
  auto quiet = seams;
  quiet["ZIV_TANDEL_UPDATE_CHECK"] = "off";
  run.start_window(program.string(), quiet);
  if (!run.wait_window(x)) {
    run.dump_log();
    return e2e.fault("install-updater: the installed window did not open");
  }
  auto env = seams;
  env["HOME"] = run.home().string();
  env["ASAN_OPTIONS"] = "detect_leaks=0";
  smoke::Child stage(run.as_user({helper.string(), {"run", "--now"}, "", env, run.dir() / "updater-run.log"}));
  const auto staged_code = stage.wait_exit(120s);
  using tandel_update::status::Outcome;
  const auto staged = tandel_update::status::Status::read(status_file);
  if (staged_code != 0 || staged.last_result != Outcome::staged ||
      staged.staged_version != tandel_update::version::Version::parse("99.0.0")) {
    std::fprintf(stderr, "window_e2e: the updater said:\n%s\n", smoke::read_text(run.dir() / "updater-run.log").c_str());
    return e2e.fault(fmt::format("install-updater: 99.0.0 was not staged (exit {}): {}", staged_code.value_or(-1),
                                 smoke::read_text(status_file)));
  }
  e2e.note(fmt::format("install-updater: 99.0.0 staged at {} ms", std::chrono::duration_cast<std::chrono::milliseconds>(E2eClock::now() - started).count()));
  run.window().stop();

  // Started again, the window hands 99.0.0 to the updater and quits.
  run.start_window(program.string(), seams);
  const pid_t first = run.window().pid();
  const auto code = run.window().wait_exit(60s);
  if (code != 0) {
    run.dump_log();
    return e2e.fault(fmt::format("install-updater: the window did not quit cleanly for the hand-off ({})",
                                 code ? std::to_string(*code) : std::string("still running")));
  }
  if (auto update = e2e_json_file(run.support() / "update.json");
      !update || !update->contains("handoff_version") || (*update)["handoff_version"] != "99.0.0")
    e2e.fault("install-updater: update.json holds no hand-off to 99.0.0: " + smoke::read_text(run.support() / "update.json"));

  // The updater waits for the window, installs and starts the new window.
  const fs::path log = run.home() / "Library/Logs/Parvel/updater.log";
  if (!e2e_wait_for(120s, [&] {
        return tandel_update::status::Status::read(status_file).last_result == Outcome::installed;
      })) {
    std::fprintf(stderr, "window_e2e: the updater's log:\n%s\n", smoke::read_text(log).c_str());
    return e2e.fault("install-updater: the updater did not install 99.0.0: " + smoke::read_text(status_file));
  }
  e2e.note(fmt::format("install-updater: installed at {} ms", std::chrono::duration_cast<std::chrono::milliseconds>(E2eClock::now() - started).count()));
  const auto installed = tandel_update::status::Status::read(status_file);
  if (installed.window_version != tandel_update::version::Version::parse("99.0.0") || installed.staged_version)
    e2e.fault("install-updater: status.json after the install: " + smoke::read_text(status_file));
  {
    apps::TrustTeam trust(team);
    parvel_updater::macos::LinuxTools tools;
    const auto verdict = parvel_updater::macos::codesign_verify(tools, app);
    if (!verdict || !verdict->success)
      e2e.fault("install-updater: the installed app does not verify: " + (verdict ? verdict->std_err : verdict.error()));
  }
  if (!smoke::read_text(app / "Contents/Resources/version.txt").starts_with("99.0.0"))
    e2e.fault("install-updater: the installed app is not 99.0.0");
  if (smoke::read_text(log).find(fmt::format("--apply: the window (process {}) has quit", first)) == std::string::npos)
    e2e.fault("install-updater: the updater's log does not say it waited for the window:\n" + smoke::read_text(log));

  pid_t second = 0;
  const bool reopened = e2e_wait_for(60s, [&] {
    second = static_cast<pid_t>(std::atoi(smoke::read_text(run.support() / "window.pid").c_str()));
    return second > 0 && second != first && e2e_alive(second) && !x.windows_of(second).empty();
  });
  if (!reopened) return e2e.fault("install-updater: the updater did not start the new window");
  e2e.note(fmt::format("install-updater: the new window runs as process {}", second));
  if (fs::read_symlink(fmt::format("/proc/{}/exe", second)) != program)
    e2e.fault("install-updater: the new window is not the installed program");
  if (!e2e_wait_for(20s, [&] {
        auto update = e2e_json_file(run.support() / "update.json");
        return update && !update->contains("relaunch_at");
      }))
    e2e.fault("install-updater: the new window left the relaunch record in update.json");
  ::kill(second, SIGTERM);
  if (!e2e_wait_for(10s, [&] { return !e2e_alive(second); })) ::kill(second, SIGKILL);
  e2e.note(fmt::format("install-updater: done in {} ms",
                       std::chrono::duration_cast<std::chrono::milliseconds>(E2eClock::now() - started).count()));
}
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: window_e2e sign-in|install-tree|install-updater|relaunch|update-check [SCREENS-DIR]\n", stderr);
    return 2;
  }
  const std::string which = argv[1];
  const fs::path screens = argc > 2 ? fs::path(argv[2]) : fs::path("build/screens");
  if (which != "sign-in" && which != "install-tree" && which != "install-updater" && which != "relaunch" &&
      which != "update-check") {
    std::fprintf(stderr, "window_e2e: no run %s\n", which.c_str());
    return 2;
  }
  auto stage = smoke::set_stage("window_e2e", screens);
  if (!stage) return stage.error();
  const fs::path root = stage->root;
  auto& x = stage->x;
  auto& xvfb = stage->xvfb;
  if (which == "sign-in") {
    e2e_sign_in(*x, root, screens);
  } else if (which == "relaunch") {
    e2e_relaunch(*x, root, screens);
  } else if (which == "update-check") {
    e2e_update_check(*x, root);
  } else if (which == "install-updater") {
#if E2E_REAL_UPDATER
    e2e_install_real_updater(*x, root);
#else
    std::fputs("window_e2e: the real updater's run needs the test-source build\n", stderr);
    return 77;
#endif
  } else {
    e2e_install_tree(*x, root, false);
    e2e_install_tree(*x, root, true);
  }
  x.reset();
  xvfb.process.stop();
  return e2e.finish(root, "the run's logs", "passed");
}
