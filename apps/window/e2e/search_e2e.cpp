// Photo search in the window end to end under Xvfb: parvel-window against
// plugin-peer serving a generated 500-photo catalogue and server-peer, signed
// in through server.json, with photo search on in search.json. The footer is
// read from the window's logged widgets (PARVEL_LOG_WIDGETS).
//
//   window_search_e2e index SCREENS-DIR       reading, indexing, up to date;
//                                             then a scripted answer calls
//                                             search_photos
//   window_search_e2e no-credits SCREENS-DIR  the index service has no credits
//                                             left: indexing pauses
//
// The indexer's waits for descriptions are shortened for this run only
// (ZIV_TANDEL_SEARCH_TEST_WAIT_MS). Exit 77 when Xvfb is missing.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "parvel_ui/gui/harness.hpp"
#include "processes.hpp"
#include "tandel_base/json.hpp"
#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_reports/files.hpp"
#include "x_display.hpp"
#include "xvfb.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SearchE2eClock = std::chrono::steady_clock;

namespace {

constexpr std::uint64_t search_e2e_photos = 500;
const std::string search_e2e_token = "tndl_" + std::string(43, 'q');

std::vector<std::string> search_e2e_faults;

void search_e2e_fault(const std::string& what) {
  std::fprintf(stderr, "window_search_e2e: FAULT: %s\n", what.c_str());
  search_e2e_faults.push_back(what);
}

void search_e2e_note(const std::string& what) { std::fprintf(stderr, "window_search_e2e: %s\n", what.c_str()); }

double search_e2e_seconds(SearchE2eClock::time_point since) {
  return std::chrono::duration<double>(SearchE2eClock::now() - since).count();
}

// One logged widget or text: its kind, place and name.
struct LoggedItem {
  bool control = false;  // a "widget" line; texts are "text" lines
  int kind = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::string name;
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
enum class FooterState { None, Reading, Indexing, Waiting, NoCredits, Other };

struct FooterLine {
  FooterState state = FooterState::None;
  std::string words;
  LoggedItem item;  // the line's button
};

FooterLine search_e2e_footer(const std::vector<LoggedItem>& items) {
  static const std::vector<std::pair<std::string, FooterState>> prefixes = {
      {"Reading the catalog", FooterState::Reading}, {"Reading ", FooterState::Reading},
      {"Indexing paused: out of credits", FooterState::NoCredits}, {"Out of credits", FooterState::NoCredits},
      {"Indexing photos", FooterState::Indexing}, {"Indexing ", FooterState::Indexing},
      {"Waiting for ", FooterState::Waiting}, {"Photo search", FooterState::Other},
      {"Paused", FooterState::Other}, {"Indexing paused", FooterState::Other},
      {"Search stopped", FooterState::Other}, {"Sign in to index", FooterState::Other},
      {"Free index", FooterState::Other}, {"Credits low", FooterState::Other},
      {"Rebuilding", FooterState::Other}, {"Disk full", FooterState::Other}};
  for (const auto& item : items) {
    if (!item.control) continue;
    for (const auto& [prefix, state] : prefixes)
      if (item.name.starts_with(prefix)) return {state, item.name, item};
    if (item.name.ends_with("not indexed") || item.name.ends_with("could not be indexed"))
      return {FooterState::Other, item.name, item};
  }
  return {};
}

// One run: the catalogue, the two stand-ins and the window, in a HOME of its own.
class SearchRun {
 public:
  SearchRun(const fs::path& root, const std::string& name, bool out_of_credits)
      : dir_(root / name), home_(dir_ / "home"), log_(dir_ / "window.log") {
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
    if (out_of_credits) server_args.insert(server_args.end(), {"--index-balance", "0"});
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
                            dir_ / "window.log"});
    started_ = SearchE2eClock::now();
  }

  std::optional<smoke::XDisplay::Window> wait_window(smoke::XDisplay& x) {
    for (const auto deadline = SearchE2eClock::now() + 60s; SearchE2eClock::now() < deadline;) {
      if (window_.wait_exit(0ms)) return std::nullopt;
      auto windows = x.windows_of(window_.pid());
      if (!windows.empty() && !log_.last().empty()) return windows.front();
      log_.follow([](const auto&) {});
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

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
    const std::string log = smoke::read_text(dir_ / "window.log");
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
    const std::string log = smoke::read_text(dir_ / "window.log");
    std::vector<std::string> notes;
    const std::string mark = "parvel-window: photo index: ";
    for (std::size_t at = 0; (at = log.find(mark, at)) != std::string::npos;) {
      const auto end = std::min(log.find('\n', at), log.size());
      notes.push_back(log.substr(at + mark.size(), end - at - mark.size()));
      at = end;
    }
    return notes;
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
  const std::vector<tandel_catalog_gen::Photo>& photos() const { return photos_; }

 private:
  fs::path dir_, home_, support_;
  std::string url_;
  WidgetLog log_;
  std::vector<FooterLine> seen_;
  std::vector<tandel_catalog_gen::Photo> photos_;
  SearchE2eClock::time_point started_ = SearchE2eClock::now();
  smoke::Child server_, plugin_, window_;
};

void search_e2e_shoot(smoke::XDisplay& x, const fs::path& screens, const std::string& name) {
  const smoke::Shot shot = x.root_shot();
  if (shot.rgba.empty()) return search_e2e_fault(name + ": the root window could not be read");
  const fs::path path = screens / (name + ".png");
  if (auto written =
          tandel_reports::files::write_atomic(path, parvel_ui::gui::encode_png(shot.rgba, shot.width, shot.height));
      !written)
    return search_e2e_fault(fmt::format("{}: {}", path.string(), written.error().display()));
  search_e2e_note("saved " + path.string());
}

// "<seen> of <total>" at the end of the words: the two numbers.
std::optional<std::pair<std::uint64_t, std::uint64_t>> search_e2e_of(const std::string& words) {
  const auto of = words.rfind(" of ");
  if (of == std::string::npos || of == 0) return std::nullopt;
  const auto space = words.rfind(' ', of - 1);
  const std::string_view seen = std::string_view(words).substr(space == std::string::npos ? 0 : space + 1);
  const std::string_view total = std::string_view(words).substr(of + 4);
  std::uint64_t n = 0, t = 0;
  if (std::from_chars(seen.data(), seen.data() + seen.size(), n).ec != std::errc{} ||
      std::from_chars(total.data(), total.data() + total.size(), t).ec != std::errc{})
    return std::nullopt;
  return std::pair{n, t};
}

// Waits for the footer to show the state (in words `accept` takes, when
// given), then shoots it. The line's name is the state's whole words, also
// when the row shows shorter ones.
bool search_e2e_state_shot(smoke::XDisplay& x, SearchRun& run, const fs::path& screens, FooterState state,
                           const std::string& long_words, const std::string& shot, std::chrono::seconds within,
                           const std::function<bool(const std::string&)>& accept = nullptr) {
  FooterLine seen;
  const bool shown = run.wait_for(within, [&](const std::vector<LoggedItem>& items) {
    const FooterLine line = search_e2e_footer(items);
    if (line.state != state || (accept && !accept(line.words))) return false;
    seen = line;
    return true;
  });
  if (!shown) return false;
  search_e2e_shoot(x, screens, shot);
  search_e2e_note(fmt::format("{:.1f} s: the footer's search line reads \"{}\"", run.since_start(), seen.words));
  if (!seen.words.starts_with(long_words))
    search_e2e_fault(fmt::format("{}: the footer's search line is named \"{}\", not \"{}…\"", shot, seen.words,
                                 long_words));
  return true;
}

void search_e2e_index(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  SearchRun run(root, "index", false);
  if (!run.ready()) return search_e2e_fault("index: the stand-ins did not start");
  run.start_window();
  auto window = run.wait_window(x);
  if (!window) {
    run.dump_log();
    return search_e2e_fault("index: the window did not open");
  }

  // Reading the catalogue, then indexing, each with its count. The row keeps
  // the longest words that fit: "n of 500", or the share read.
  const auto reading_counted = [](const std::string& words) {
    const auto of = search_e2e_of(words);
    return (of && of->second == search_e2e_photos) || words.ends_with("%");
  };
  if (!search_e2e_state_shot(x, run, screens, FooterState::Reading, "Reading the catalog ", "search-reading", 180s,
                             reading_counted)) {
    run.dump_log();
    return search_e2e_fault("index: the footer never read \"Reading the catalog n of 500\" (or its share read)");
  }
  if (!search_e2e_state_shot(x, run, screens, FooterState::Indexing, "Indexing photos ", "search-indexing", 180s)) {
    run.dump_log();
    return search_e2e_fault("index: the footer never read \"Indexing photos n of 500\"");
  }
  // Videos and photos without a uuid are not indexed: the total is at most the catalogue's.
  if (auto of = search_e2e_of(run.footer().words); !of || of->second == 0 || of->second > search_e2e_photos)
    search_e2e_fault(fmt::format("index: the indexing's words \"{}\" do not count to at most {}", run.footer().words,
                                 search_e2e_photos));

  // Up to date: no reading, indexing or waiting for descriptions any more.
  // Up to ten minutes: on a machine shared with builds the stand-in plug-in
  // renders slowly and the indexer backs off from it, as it does from a busy Lightroom.
  const bool caught_up = run.wait_for(600s, [](const std::vector<LoggedItem>& items) {
    const FooterState state = search_e2e_footer(items).state;
    return state == FooterState::None || state == FooterState::Other;
  });
  std::string seen;
  for (const auto& line : run.seen()) {
    if (!seen.empty()) seen += " → ";
    seen += line.words.empty() ? "(no search line)" : "\"" + line.words + "\"";
  }
  if (seen.size() > 2000) seen = seen.substr(0, 1000) + " … " + seen.substr(seen.size() - 1000);
  search_e2e_note("the footer's search line went " + seen);
  if (!caught_up) {
    run.dump_log();
    return search_e2e_fault(fmt::format("index: not up to date after {:.0f} s; the footer reads \"{}\"",
                                        run.since_start(), run.footer().words));
  }
  search_e2e_note(fmt::format("{:.1f} s: up to date; the footer's search line: \"{}\"", run.since_start(),
                              run.footer().words));
  if (run.since_start() > 60) search_e2e_note(fmt::format("up to date only after {:.0f} s", run.since_start()));
  std::this_thread::sleep_for(500ms);
  search_e2e_shoot(x, screens, "search-up-to-date");

  const auto notes = run.index_notes();
  search_e2e_note(fmt::format("{} photo-index notes on standard error, the first: \"{}\"", notes.size(),
                              notes.empty() ? std::string() : notes.front()));
  bool results_noted = false;
  for (const auto& note : notes) results_noted = results_noted || note.starts_with("results: ");
  if (!results_noted) search_e2e_fault("index: no \"results: …\" note from the photo index on standard error");

  // A turn whose scripted answer searches the photos.
  x.focus(window->id);
  const auto box = smoke::message_box_at(x.root_shot(), window->frame);
  if (!box) search_e2e_note("no message box seen on the screen; clicking near the bottom");
  x.click(box ? box->first : window->frame.x + window->frame.width / 2,
          box ? box->second : window->frame.y + window->frame.height - 60);
  std::this_thread::sleep_for(300ms);  // the field takes the keyboard in the click's frame
  x.type("Find my beach photos");
  x.key("Return");
  // The answer's last words end the turn.
  const std::string last_words = "Those are the beach photos I found.";
  if (!run.wait_for(90s, [&](const std::vector<LoggedItem>& items) {
        for (const auto& item : items)
          if (item.name.find(last_words) != std::string::npos) return true;
        return false;
      })) {
    run.dump_log();
    search_e2e_fault("index: the turn's answer never showed");
  }
  std::this_thread::sleep_for(1s);
  search_e2e_shoot(x, screens, "search-answer");

  // The tool result the server received names indexed photos with their captions.
  std::map<std::int64_t, std::string> captions;
  for (const auto& photo : run.photos()) {
    if (!photo.description) continue;
    auto parsed = tandel_base::json::parse(*photo.description);
    if (parsed && parsed->is_object() && parsed->contains("caption") && (*parsed)["caption"].is_string())
      captions[photo.photo_id] = (*parsed)["caption"].get<std::string>();
  }
  const std::string requests = run.server_requests();
  std::optional<tandel_base::json::Value> answer;
  for (std::size_t at = 0; at < requests.size() && !answer;) {
    const auto end = std::min(requests.find('\n', at), requests.size());
    auto line = tandel_base::json::parse(std::string_view(requests).substr(at, end - at));
    at = end + 1;
    if (!line || !line->is_object() || (*line)["path"] != "/v1/agent/messages") continue;
    auto body = tandel_base::json::parse((*line)["body"].get<std::string>());
    if (!body || !body->is_object() || !(*body)["messages"].is_array()) continue;
    for (const auto& message : (*body)["messages"]) {
      if (!message.is_object() || !message["content"].is_array()) continue;
      for (const auto& block : message["content"]) {
        if (!block.is_object() || block.value("type", std::string()) != "tool_result" ||
            block.value("tool_use_id", std::string()) != "toolu_search_1")
          continue;
        std::string text;
        if (block["content"].is_string()) text = block["content"].get<std::string>();
        else if (block["content"].is_array())
          for (const auto& chunk : block["content"])
            if (chunk.is_object() && chunk.value("type", std::string()) == "text") text += chunk.value("text", std::string());
        if (auto parsed = tandel_base::json::parse(text); parsed && parsed->is_object()) answer = std::move(*parsed);
        else search_e2e_fault("index: the search's tool result is not the search's answer: " + text.substr(0, 300));
      }
    }
  }
  if (!answer) return search_e2e_fault("index: server-peer received no tool result for search_photos");
  search_e2e_note("the search's tool result: " + answer->dump().substr(0, 400));
  const auto count = answer->value("count", std::uint64_t{0});
  const auto indexed = answer->value("indexed", std::uint64_t{0});
  if (count == 0) search_e2e_fault("index: the search found no photo: " + answer->dump());
  if (indexed == 0) search_e2e_fault("index: the search's answer counts no indexed photo: " + answer->dump());
  const auto& samples = (*answer)["samples"];
  if (!samples.is_array() || samples.empty()) return search_e2e_fault("index: the search's answer names no photo");
  for (const auto& sample : samples) {
    const auto id = sample.value("photoId", std::int64_t{0});
    const auto caption = sample.value("caption", std::string());
    auto known = captions.find(id);
    if (known == captions.end()) search_e2e_fault(fmt::format("index: photo {} is not a described photo of the catalogue", id));
    else if (known->second != caption)
      search_e2e_fault(fmt::format("index: photo {}'s caption \"{}\" is not its description's \"{}\"", id, caption,
                                   known->second));
  }
}

void search_e2e_no_credits(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  SearchRun run(root, "no-credits", true);
  if (!run.ready()) return search_e2e_fault("no-credits: the stand-ins did not start");
  run.start_window();
  auto window = run.wait_window(x);
  if (!window) {
    run.dump_log();
    return search_e2e_fault("no-credits: the window did not open");
  }
  if (!search_e2e_state_shot(x, run, screens, FooterState::NoCredits, "Indexing paused: out of credits",
                             "search-no-credits", 300s)) {
    run.dump_log();
    return search_e2e_fault(fmt::format("no-credits: the footer never read \"Indexing paused: out of credits\"; it reads \"{}\"",
                                        run.footer().words));
  }
  // It stays paused.
  std::this_thread::sleep_for(3s);
  run.wait_for(1s, [](const auto&) { return false; });
  if (run.footer().state != FooterState::NoCredits)
    search_e2e_fault("no-credits: the footer went on to \"" + run.footer().words + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: window_search_e2e index|no-credits [SCREENS-DIR]\n", stderr);
    return 2;
  }
  const std::string which = argv[1];
  const fs::path screens = argc > 2 ? fs::path(argv[2]) : fs::path("build/screenshots");
  if (which != "index" && which != "no-credits") {
    std::fprintf(stderr, "window_search_e2e: no run %s\n", which.c_str());
    return 2;
  }
  auto stage = smoke::set_stage("window_search_e2e", screens);
  if (!stage) return stage.error();
  // The runs' homes in memory where the machine has it: the stand-in plug-in
  // writes every render through a synced write, and a disk shared with builds
  // would otherwise set the pace instead of the indexer.
  fs::path root = stage->root;
  std::string in_memory = "/dev/shm/window-search-e2e.XXXXXX";
  if (::access("/dev/shm", W_OK) == 0 && ::mkdtemp(in_memory.data())) root = in_memory;
  if (which == "index") search_e2e_index(*stage->x, root, screens);
  else search_e2e_no_credits(*stage->x, root, screens);
  stage->x.reset();
  stage->xvfb.process.stop();
  if (!search_e2e_faults.empty()) {
    std::fprintf(stderr, "window_search_e2e: %zu fault(s); the run's logs are in %s\n", search_e2e_faults.size(),
                 root.c_str());
    return 1;
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::remove_all(stage->root, ec);
  search_e2e_note("passed");
  return 0;
}
