// The photo-search runs of the window end to end: one run's catalogue, its
// two stand-ins and the window in a HOME of its own, the window's log of
// widgets read as it grows, and what the footer's search line says.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "processes.hpp"
#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_reports/files.hpp"
#include "x_display.hpp"

namespace search_e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SearchE2eClock = std::chrono::steady_clock;

inline constexpr std::uint64_t search_e2e_photos = 500;
inline const std::string search_e2e_token = "tndl_" + std::string(43, 'q');

// Every fault of the program's run; written to standard error as it is found.
extern std::vector<std::string> search_e2e_faults;
void search_e2e_fault(const std::string& what);
void search_e2e_note(const std::string& what);
double search_e2e_seconds(SearchE2eClock::time_point since);

// One logged widget or text: its kind, place and name.
struct LoggedItem {
  bool control = false;  // a "widget" line; texts are "text" lines
  bool enabled = false;
  int kind = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::string name;
  std::string value;  // a text's value: a row's caption or figure
};

// The window's log read as it grows: every completed list of widgets in turn.
class WidgetLog {
 public:
  explicit WidgetLog(fs::path path) : path_(std::move(path)) {}

  // Reads what was added; calls `each` for every list completed since.
  void follow(const std::function<void(const std::vector<LoggedItem>&)>& each) {
    // Only what was added since: the log of frames grows all run long.
    std::ifstream in(path_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(read_));
    std::ostringstream added;
    added << in.rdbuf();
    const std::string text = added.str();
    std::size_t at = 0;
    for (;;) {
      const auto end = text.find('\n', at);
      if (end == std::string::npos) break;
      take(std::string_view(text).substr(at, end - at), each);
      at = end + 1;
    }
    read_ += at;
  }

  const std::vector<LoggedItem>& last() const { return last_; }

 private:
  void take(std::string_view line, const std::function<void(const std::vector<LoggedItem>&)>& each) {
    if (line == "widgets end") {
      last_ = std::move(block_);
      block_.clear();
      in_block_ = false;
      each(last_);
      return;
    }
    if (line.starts_with("widgets ")) {
      block_.clear();
      in_block_ = true;
      return;
    }
    if (!in_block_) return;
    if (line.starts_with("value ")) {
      if (!block_.empty()) block_.back().value = line.substr(6);
      return;
    }
    const bool control = line.starts_with("widget ");
    if (!control && !line.starts_with("text ")) return;
    LoggedItem item;
    item.control = control;
    int enabled = 0, used = 0;
    float x = 0, y = 0, w = 0, h = 0;
    const std::string copy(line.substr(control ? 7 : 5));
    if (std::sscanf(copy.c_str(), "%d %d %f %f %f %f %n", &item.kind, &enabled, &x, &y, &w, &h, &used) != 6 ||
        used <= 0)
      return;
    item.enabled = enabled != 0;
    item.x = static_cast<int>(x);
    item.y = static_cast<int>(y);
    item.width = static_cast<int>(w);
    item.height = static_cast<int>(h);
    item.name = copy.substr(static_cast<std::size_t>(used));
    block_.push_back(std::move(item));
  }

  fs::path path_;
  std::size_t read_ = 0;
  bool in_block_ = false;
  std::vector<LoggedItem> block_, last_;
};

// What the footer's search line says about indexing, by its English words.
// Paused is any other pause ("Indexing paused: by you"): not indexing, and
// not up to date either.
enum class FooterState { None, Reading, Indexing, Waiting, NoCredits, Paused, Other };

struct FooterLine {
  FooterState state = FooterState::None;
  std::string words;
  LoggedItem item;  // the line's button
};

FooterLine search_e2e_footer(const std::vector<LoggedItem>& items);

// A window whose log of widgets is followed as it grows. `window_` is the
// process that ends with the window: the window itself, or what runs it.
class FollowedWindow {
 public:
  explicit FollowedWindow(fs::path log) : log_path_(log), log_(std::move(log)) {}

  // Follows the log until `done` holds for a list of widgets, within the time;
  // every footer state seen on the way is kept in order.
  bool wait_for(std::chrono::seconds within, const std::function<bool(const std::vector<LoggedItem>&)>& done) {
    bool met = false;
    for (const auto deadline = SearchE2eClock::now() + within; !met && SearchE2eClock::now() < deadline;) {
      if (window_.wait_exit(0ms)) return false;
      log_.follow([&](const std::vector<LoggedItem>& items) {
        const FooterLine line = search_e2e_footer(items);
        if (seen_.empty() || seen_.back().words != line.words) seen_.push_back(line);
        if (!met && done(items)) met = true;
      });
      if (!met) std::this_thread::sleep_for(50ms);
    }
    return met;
  }

  FooterLine footer() const { return search_e2e_footer(log_.last()); }
  const std::vector<LoggedItem>& widgets() const { return log_.last(); }
  const std::vector<FooterLine>& seen() const { return seen_; }
  double since_start() const { return search_e2e_seconds(started_); }

  // The window's lines other than frames, widgets and texts, for a fault's context.
  void dump_log() const {
    const std::string log = smoke::read_text(log_path_);
    std::string shown;
    for (std::size_t at = 0; at < log.size();) {
      const auto end = std::min(log.find('\n', at), log.size());
      const std::string line = log.substr(at, end - at);
      if (!line.starts_with("frame ") && !line.starts_with("widget") && !line.starts_with("text "))
        shown += "  | " + line + "\n";
      at = end + 1;
    }
    std::fprintf(stderr, "window_search_e2e: the window said:\n%s", shown.c_str());
  }

  // The window's photo-index notes on standard error.
  std::vector<std::string> index_notes() const {
    const std::string log = smoke::read_text(log_path_);
    std::vector<std::string> notes;
    const std::string mark = "parvel-window: photo index: ";
    for (std::size_t at = 0; (at = log.find(mark, at)) != std::string::npos;) {
      const auto end = std::min(log.find('\n', at), log.size());
      notes.push_back(log.substr(at + mark.size(), end - at - mark.size()));
      at = end;
    }
    return notes;
  }

 protected:
  void started() { started_ = SearchE2eClock::now(); }
  // Reads what the log added, keeping no footer state.
  void follow() {
    log_.follow([](const auto&) {});
  }

  smoke::Child window_;
  fs::path log_path_;

 private:
  WidgetLog log_;
  std::vector<FooterLine> seen_;
  SearchE2eClock::time_point started_ = SearchE2eClock::now();
};

// One run: the catalogue, the two stand-ins and the window, in a HOME of its own.
class SearchRun : public FollowedWindow {
 public:
  SearchRun(const fs::path& root, const std::string& name, bool out_of_credits)
      : FollowedWindow(root / name / "window.log"), dir_(root / name), home_(dir_ / "home") {
    fs::create_directories(home_);
    fs::create_directories(dir_ / "catalog");
    photos_ = tandel_catalog_gen::generate({.photos = search_e2e_photos, .seed = 41});
    if (auto written = tandel_catalog_gen::write_catalog(photos_, dir_ / "catalog/catalog.sqlite"); !written) {
      search_e2e_fault(name + ": the catalogue: " + written.error());
      return;
    }
    if (auto written = tandel_catalog_gen::write_descriptions(photos_, dir_ / "catalog/descriptions.jsonl"); !written) {
      search_e2e_fault(name + ": the descriptions: " + written.error());
      return;
    }

    std::vector<std::string> server_args = {
        "--token", search_e2e_token, "--account", SEARCH_E2E_ACCOUNT,
        "--descriptions", (dir_ / "catalog/descriptions.jsonl").string(), "--streams",
        std::string(SEARCH_E2E_STAND_INS) + "/search-streams", "--record", (dir_ / "requests.jsonl").string()};
    // No credits, and no free index to cover the photos instead.
    if (out_of_credits) server_args.insert(server_args.end(), {"--index-balance", "0", "--free-index", "none"});
    server_ = smoke::Child({SEARCH_E2E_SERVER_PEER, server_args, "", {}, dir_ / "server.log"});
    const auto server_line = smoke::first_line(dir_ / "server.log", 15s);
    const std::string prefix = "server-peer: listening on ";
    if (server_line && server_line->starts_with(prefix)) url_ = server_line->substr(prefix.size());

    plugin_ = smoke::Child({SEARCH_E2E_PLUGIN_PEER,
                            {"--home", home_.string(), "--catalog", (dir_ / "catalog/catalog.sqlite").string(), "--select",
                             "1"},
                            "",
                            {{"HOME", home_.string()}},
                            dir_ / "plugin.log"});
    const auto plugin_line = smoke::first_line(dir_ / "plugin.log", 15s);
    const std::string port_file_mark = ", port file ";
    if (plugin_line && plugin_line->find(port_file_mark) != std::string::npos)
      support_ = fs::path(plugin_line->substr(plugin_line->find(port_file_mark) + port_file_mark.size())).parent_path();
    if (support_.empty() || url_.empty()) return;

    // Signed in: the server and the device token, readable by the owner alone.
    const std::string server_json =
        fmt::format("{{\n  \"server\": \"{}\",\n  \"token\": \"{}\"\n}}\n", url_, search_e2e_token);
    if (!tandel_reports::files::write_atomic(support_ / "server.json", server_json) ||
        !tandel_reports::files::write_atomic(support_ / "search.json", "{\n  \"enabled\": true,\n  \"speed\": \"fast\"\n}\n")) {
      support_.clear();
      return;
    }
    fs::permissions(support_ / "server.json", fs::perms::owner_read | fs::perms::owner_write);
  }

  ~SearchRun() {
    window_.stop();
    plugin_.stop();
    server_.stop();
  }

  bool ready() const { return !url_.empty() && !support_.empty(); }

  void start_window() {
    window_ = smoke::Child({SEARCH_E2E_WINDOW,
                            {},
                            "",
                            {{"HOME", home_.string()},
                             {"ZIV_TANDEL_WEB", url_},
                             {"ZIV_TANDEL_UPDATE_CHECK", "off"},
                             {"ZIV_TANDEL_SEARCH_TEST_WAIT_MS", "1000"},
                             {"PARVEL_LOG_FRAMES", "1"},
                             {"PARVEL_LOG_WIDGETS", "1"},
                             // Not a Lightroom another test starts and stops beside this one.
                             {"ZIV_TANDEL_TEST_LIGHTROOM_NAME", "no Lightroom in this test"},
                             {"ASAN_OPTIONS", "detect_leaks=0"}},
                            log_path_});
    started();
  }

  std::optional<smoke::XDisplay::Window> wait_window(smoke::XDisplay& x) {
    for (const auto deadline = SearchE2eClock::now() + 60s; SearchE2eClock::now() < deadline;) {
      if (window_.wait_exit(0ms)) return std::nullopt;
      auto windows = x.windows_of(window_.pid());
      if (!windows.empty() && !widgets().empty()) return windows.front();
      follow();
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  // The requests the stand-in server received, one JSON object a line; the
  // window and the server are stopped first.
  std::string server_requests() {
    window_.stop();
    server_.signal(SIGTERM);
    server_.wait_exit(10s);
    return smoke::read_text(dir_ / "requests.jsonl");
  }

  const fs::path& dir() const { return dir_; }
  const fs::path& support() const { return support_; }
  const std::string& url() const { return url_; }
  const std::vector<tandel_catalog_gen::Photo>& photos() const { return photos_; }

 private:
  fs::path dir_, home_, support_;
  std::string url_;
  std::vector<tandel_catalog_gen::Photo> photos_;
  smoke::Child server_, plugin_;
};

void search_e2e_shoot(smoke::XDisplay& x, const fs::path& screens, const std::string& name);
// "<seen> of <total>" at the end of the words: the two numbers.
std::optional<std::pair<std::uint64_t, std::uint64_t>> search_e2e_of(const std::string& words);
// Waits for the footer to show the state (in words `accept` takes, when
// given), then shoots it. The line's name is the state's whole words, also
// when the row shows shorter ones.
bool search_e2e_state_shot(smoke::XDisplay& x, FollowedWindow& run, const fs::path& screens, FooterState state,
                           const std::string& long_words, const std::string& shot, std::chrono::seconds within,
                           const std::function<bool(const std::string&)>& accept = nullptr);

// Clicks the control named `name` once the window shows it, then waits for
// `then`; a fault under the run's name `what` when it does not lead on.
bool search_e2e_click(smoke::XDisplay& x, FollowedWindow& run, const smoke::XDisplay::Window& window,
                      const std::string& what, const std::string& name,
                      const std::function<bool(const std::vector<LoggedItem>&)>& then);
// Whether the list holds a control (or a text) of that name, or of a name
// beginning so.
bool search_e2e_has(const std::vector<LoggedItem>& items, bool control, std::string_view name, bool prefix = false);

// The runs.
void search_e2e_index(smoke::XDisplay& x, const fs::path& root, const fs::path& screens);
void search_e2e_no_credits(smoke::XDisplay& x, const fs::path& root, const fs::path& screens);
void search_e2e_pause(smoke::XDisplay& x, const fs::path& root, const fs::path& screens);
void search_e2e_try(smoke::XDisplay& x, const fs::path& root, const fs::path& screens);

}  // namespace search_e2e
