// scripts/try-window as a new photographer meets it on a machine with no
// display: the script starts its Xvfb, a window manager, its stand-ins and the
// window; Settings › Photo search counts the catalogue (Lightroom runs) and
// starts indexing; the footer reads and indexes the catalogue until it is up
// to date; the first message is answered with an edit and the second with a
// search that finds photos; Settings › Window docks the window beside the
// stand-in Lightroom's window. Then Ctrl-C, as a terminal gives it to the
// whole process group, ends the window before the display under it, the
// script and every process the script started, and its temporary HOME goes.
// The Search page's figures before and after indexing tell one story: the
// same price per 1,000 photos, Lightroom's count the photos and videos the
// index holds, and the free index counting the photos it took.
// A second run on this program's display: --fail answers every message with
// an error, Try again included, and --keep leaves the HOME behind.
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "search_run.hpp"
#include "try_display.hpp"

namespace search_e2e {

namespace {

// One process: its id, its first argument and its executable.
struct TryProcess {
  pid_t pid = 0;
  std::string argv0;
  fs::path exe;
};

// The processes whose parent is `parent`, from /proc.
std::vector<TryProcess> try_children(pid_t parent) {
  std::vector<TryProcess> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc{} || end != name.data() + name.size()) continue;
    // "pid (comm) state ppid ...": the command may hold spaces and parentheses.
    const std::string stat = smoke::read_text(entry.path() / "stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    int ppid = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %*c %d", &ppid) != 1 || ppid != parent) continue;
    TryProcess process{pid, smoke::read_text(entry.path() / "cmdline"), {}};
    process.argv0 = process.argv0.substr(0, process.argv0.find('\0'));
    std::error_code link_error;
    process.exe = fs::read_symlink(entry.path() / "exe", link_error);
    out.push_back(std::move(process));
  }
  return out;
}

// Whether the process still runs (a zombie has ended).
bool try_alive(pid_t pid) {
  const std::string stat = smoke::read_text(fmt::format("/proc/{}/stat", pid));
  const auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// scripts/try-window with its options, in a session of its own as a terminal
// runs a command, so that Ctrl-C reaches its whole process group; its output
// and the window's log of widgets in one file.
class TryRun : public FollowedWindow {
 public:
  TryRun(const fs::path& dir, const std::vector<std::string>& options, const std::string& display)
      : FollowedWindow(dir / "window.log"), dir_(dir) {
    fs::create_directories(dir_ / "tmp");
    // A terminal starts a command with Ctrl-C at its default; a program started
    // in the background inherits it ignored, and would hand that on.
    ::signal(SIGINT, SIG_DFL);
    std::vector<std::string> args = {SEARCH_E2E_TRY_WINDOW, "--build", SEARCH_E2E_BUILD};
    args.insert(args.end(), options.begin(), options.end());
    window_ = smoke::Child({"/usr/bin/setsid",
                            args,
                            "",
                            {{"DISPLAY", display},
                             {"TMPDIR", (dir_ / "tmp").string()},
                             {"PARVEL_LOG_FRAMES", "1"},
                             {"PARVEL_LOG_WIDGETS", "1"},
                             {"ASAN_OPTIONS", "detect_leaks=0"}},
                            log_path_});
    started();
  }
  ~TryRun() {
    for (const auto& child : try_children(window_.pid())) ::kill(child.pid, SIGKILL);
    window_.stop();
  }
  TryRun(const TryRun&) = delete;
  TryRun& operator=(const TryRun&) = delete;

  pid_t script() const { return window_.pid(); }
  std::optional<int> wait_exit(std::chrono::milliseconds within) { return window_.wait_exit(within); }
  std::string log() const { return smoke::read_text(log_path_); }
  const fs::path& dir() const { return dir_; }

  // Ctrl-C in the terminal: SIGINT to every process of the script's group.
  bool interrupt() {
    if (::getpgid(script()) != script()) {
      search_e2e_fault("try: the script runs in no process group of its own");
      return false;
    }
    return ::kill(-script(), SIGINT) == 0;
  }

  // The display the script started, once it has said so.
  std::optional<std::string> own_display(std::chrono::seconds within) {
    const std::string mark = "try-window: no display: the window runs on Xvfb ";
    for (const auto deadline = SearchE2eClock::now() + within; SearchE2eClock::now() < deadline;) {
      const std::string text = log();
      if (const auto at = text.find(mark); at != std::string::npos) {
        const auto end = text.find('\n', at);
        if (end != std::string::npos) return text.substr(at + mark.size(), end - at - mark.size());
      }
      if (window_.wait_exit(0ms)) return std::nullopt;
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  // The window, a child of the script, once it is shown and has logged its widgets.
  std::optional<std::pair<pid_t, smoke::XDisplay::Window>> wait_window() {
    const fs::path program = fs::canonical(SEARCH_E2E_WINDOW);
    for (const auto deadline = SearchE2eClock::now() + 90s; SearchE2eClock::now() < deadline;) {
      if (window_.wait_exit(0ms)) return std::nullopt;
      follow();
      for (const auto& child : try_children(window_.pid())) {
        if (child.exe != program) continue;
        if (auto window = try_window_of(child.pid); window && !widgets().empty()) return std::pair{child.pid, *window};
      }
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  // The first shown window of the process, where it is now.
  static std::optional<smoke::XDisplay::Window> try_window_of(pid_t pid) {
    for (const auto& shown : shown_windows())
      if (shown.pid == pid) return shown.window;
    return std::nullopt;
  }

 private:
  fs::path dir_;
};

// Whether any control or text of the list holds the words.
bool try_shows(const std::vector<LoggedItem>& items, std::string_view words) {
  for (const auto& item : items)
    if (item.name.find(words) != std::string::npos) return true;
  return false;
}

// A count as the page writes it ("1,000").
std::optional<std::uint64_t> try_count(std::string text) {
  std::erase(text, ',');
  std::uint64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// What the Search page says of the catalogue and its price, read from its
// texts and its rows' values.
struct TryFigures {
  std::optional<std::string> per_thousand;  // "17 credits per 1,000 photos (about 26¢)"
  std::optional<std::uint64_t> photos;      // the row "This catalog" before, "Catalog" after
  std::uint64_t videos = 0;                 // the videos it says it left out
  std::optional<std::pair<std::uint64_t, std::uint64_t>> indexed;  // "n of m photos indexed"
  std::optional<std::string> included;      // the value of the row "Included"
  std::vector<std::string> texts;           // every text "name: value", for a fault's context

  std::string said() const {
    std::string out;
    for (const auto& text : texts) out += "\n    " + text;
    return out;
  }
};

TryFigures try_figures(const std::vector<LoggedItem>& items) {
  static const std::regex price(R"([Aa]bout ([0-9,]+ credits? per 1,000 photos \(about [^)]*\)))");
  static const std::regex photos(R"(^([0-9,]+) photos?(?: \(([0-9,]+) videos? left out\))?(?:[,:.].*)?$)");
  static const std::regex indexed(R"(^([0-9,]+) of ([0-9,]+) photos? indexed$)");
  // Figures are kept on one line with no-break spaces.
  const auto plain = [](std::string text) {
    for (std::size_t at; (at = text.find("\u00A0")) != std::string::npos;) text.replace(at, 2, " ");
    return text;
  };
  TryFigures out;
  for (const auto& item : items) {
    if (item.control) continue;
    const std::string name = plain(item.name), value = plain(item.value);
    out.texts.push_back(value.empty() ? name : name + ": " + value);
    std::smatch m;
    for (const std::string* text : {&name, &value})
      if (!out.per_thousand && std::regex_search(*text, m, price)) out.per_thousand = m[1].str();
    if ((name == "This catalog" || name == "Catalog") && std::regex_match(value, m, photos)) {
      out.photos = try_count(m[1].str());
      if (m[2].matched) out.videos = try_count(m[2].str()).value_or(0);
    }
    if (std::regex_match(name, m, indexed)) {
      const auto n = try_count(m[1].str()), total = try_count(m[2].str());
      if (n && total) out.indexed = std::pair{*n, *total};
    }
    if (name == "Included") out.included = value;
  }
  return out;
}

// Sends a message through the message box and waits for the answer's last words.
bool try_message(smoke::XDisplay& x, TryRun& run, const smoke::XDisplay::Window& window, const std::string& text,
                 const std::string& last_words) {
  x.raise(window.id);
  x.focus(window.id);
  const auto box = smoke::message_box_at(x.root_shot(), window.frame);
  if (!box) search_e2e_note("no message box seen on the screen; clicking near the bottom");
  x.click(box ? box->first : window.frame.x + window.frame.width / 2,
          box ? box->second : window.frame.y + window.frame.height - 60);
  std::this_thread::sleep_for(300ms);  // the field takes the keyboard in the click's frame
  x.type(text);
  x.key("Return");
  if (run.wait_for(90s, [&](const std::vector<LoggedItem>& items) { return try_shows(items, last_words); }))
    return true;
  run.dump_log();
  search_e2e_fault(fmt::format("try: \"{}\" was never answered with \"{}\"", text, last_words));
  return false;
}

// The temporary HOMEs the script made in the run's TMPDIR.
std::vector<fs::path> try_homes(const TryRun& run) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(run.dir() / "tmp", ec)) out.push_back(entry.path());
  return out;
}

// Ctrl-C; then the script's status, once every process it started has ended.
// A display the script started must outlive the window on it.
std::optional<int> try_interrupt(TryRun& run, pid_t window) {
  const auto started = try_children(run.script());
  std::optional<pid_t> display;
  for (const auto& child : started)
    if (child.exe.filename() == "Xvfb") display = child.pid;
  if (!run.interrupt()) return std::nullopt;
  std::optional<int> status;
  bool display_first = false;
  for (const auto deadline = SearchE2eClock::now() + 30s; !status && SearchE2eClock::now() < deadline;) {
    display_first = display_first || (display && !try_alive(*display) && try_alive(window));
    status = run.wait_exit(0ms);
    if (!status) std::this_thread::sleep_for(1ms);
  }
  if (display_first) search_e2e_fault("try: Ctrl-C ended the display before the window on it");
  if (!status) {
    search_e2e_fault("try: the script did not end within 30 s of Ctrl-C");
    return std::nullopt;
  }
  search_e2e_note(fmt::format("the script ended with status {}", *status));
  std::this_thread::sleep_for(500ms);
  bool lightroom_seen = false;
  for (const auto& child : started) {
    lightroom_seen = lightroom_seen || child.argv0.starts_with("Lightroom for ");
    if (try_alive(child.pid))
      search_e2e_fault(fmt::format("try: {} ({}) still runs after the script ended", child.argv0, child.pid));
  }
  if (!lightroom_seen) search_e2e_fault("try: the script started no stand-in Lightroom");
  return status;
}

// The stand-in Lightroom's main window, where it is now.
std::optional<smoke::Rect> try_lightroom_window() {
  for (const auto& shown : shown_windows())
    if (shown.window.title == "Adobe Lightroom Classic") return shown.window.frame;
  return std::nullopt;
}

// Beside Lightroom's window on its right: the window's left edge at Lightroom's
// right edge (its tab may lie between), the two side by side.
bool try_beside(const smoke::Rect& window, const smoke::Rect& lightroom) {
  const int edge = lightroom.x + lightroom.width;
  return window.x >= edge - 2 && window.x <= edge + 40 && window.y < lightroom.y + lightroom.height &&
         window.y + window.height > lightroom.y;
}

// Settings › Window › Beside, then the window's place once it has docked.
void try_dock(smoke::XDisplay& x, TryRun& run, pid_t window_pid, const smoke::XDisplay::Window& window,
              const fs::path& screens) {
  if (!search_e2e_click(x, run, window, "try", "Settings",
                        [](const auto& items) { return search_e2e_has(items, true, "Window"); }) ||
      !search_e2e_click(x, run, window, "try", "Window",
                        [](const auto& items) { return search_e2e_has(items, true, "Beside"); }) ||
      !search_e2e_click(x, run, window, "try", "Beside", [](const auto&) { return true; }))
    return run.dump_log();
  std::optional<smoke::XDisplay::Window> now;
  std::optional<smoke::Rect> lightroom;
  bool docked = false;
  for (const auto deadline = SearchE2eClock::now() + 30s; !docked && SearchE2eClock::now() < deadline;) {
    std::this_thread::sleep_for(200ms);
    now = TryRun::try_window_of(window_pid);
    lightroom = try_lightroom_window();
    docked = now && lightroom && try_beside(now->frame, *lightroom);
  }
  std::this_thread::sleep_for(500ms);
  search_e2e_shoot(x, screens, "try-docked");
  if (docked) return search_e2e_note("docked beside the stand-in Lightroom's window");
  bool not_open = false;
  for (const auto& item : run.widgets()) not_open = not_open || item.name.find("isn’t open") != std::string::npos;
  const auto place = [](const std::optional<smoke::Rect>& r) {
    return r ? fmt::format("{},{} {}x{}", r->x, r->y, r->width, r->height) : std::string("nowhere");
  };
  search_e2e_fault(fmt::format(
      "try: Beside did not dock the window beside Lightroom's: the window at {}, Lightroom at {}; {}{}",
      place(now ? std::optional(now->frame) : std::nullopt), place(lightroom),
      window_manager_runs() ? "a window manager runs" : "no window manager runs",
      not_open ? "; the page says Lightroom Classic isn't open" : ""));
}

// No display: the script's own Xvfb and window manager; photo search turned
// on, indexed and asked; the window docked; all ended by Ctrl-C.
void try_own_display(const fs::path& root, const fs::path& screens) {
  TryRun run(root / "try", {}, "");
  const auto display = run.own_display(30s);
  if (!display) {
    run.dump_log();
    return search_e2e_fault("try: the script did not say which display it started");
  }
  const std::string stage_display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  ::setenv("DISPLAY", display->c_str(), 1);
  struct Restore {
    std::string display;
    ~Restore() { ::setenv("DISPLAY", display.c_str(), 1); }
  } restore{stage_display};
  auto own = smoke::XDisplay::open();
  if (!own) return search_e2e_fault("try: the script's display " + *display + " cannot be opened");
  smoke::XDisplay& x = *own;

  const auto found = run.wait_window();
  if (!found) {
    run.dump_log();
    return search_e2e_fault("try: try-window's window did not open");
  }
  const auto& [window_pid, window] = *found;
  search_e2e_note(fmt::format("{:.1f} s: the window is open on {}", run.since_start(), *display));
  if (run.log().find("try-window: photo search: Settings > Photo search > Start indexing") == std::string::npos)
    search_e2e_fault("try: the script did not say how to try photo search");

  // Lightroom runs: the page counts the catalogue, and Start indexing opens once it has.
  const auto start_button = [](const std::vector<LoggedItem>& items) -> std::optional<LoggedItem> {
    for (const auto& item : items)
      if (item.control && item.enabled && item.name.starts_with("Start indexing")) return item;
    return std::nullopt;
  };
  if (!search_e2e_click(x, run, window, "try", "Settings",
                        [](const auto& items) { return search_e2e_has(items, true, "Photo search"); }) ||
      !search_e2e_click(x, run, window, "try", "Photo search",
                        [](const auto& items) { return search_e2e_has(items, true, "Start indexing", true); }))
    return run.dump_log();
  // The window logs its widgets only when they change: the last list may already show it.
  std::optional<LoggedItem> start = start_button(run.widgets());
  if (!start) run.wait_for(60s, [&](const auto& items) { return (start = start_button(items)).has_value(); });
  if (!start) {
    run.dump_log();
    return search_e2e_fault("try: Start indexing never opened on the Photo search page");
  }
  if (run.log().find("counted the catalog for the enable page: 48 photos") == std::string::npos)
    search_e2e_fault("try: the window did not count the catalogue's 48 photos");
  std::this_thread::sleep_for(500ms);
  search_e2e_shoot(x, screens, "try-search-off");
  // Before indexing: the price, Lightroom's count, and credits enough to go on.
  const TryFigures before = try_figures(run.widgets());
  search_e2e_note(fmt::format("before indexing the page reads: {} photos, about {}",
                              before.photos ? std::to_string(*before.photos) : "no count",
                              before.per_thousand.value_or("no price")));
  if (!before.per_thousand || before.photos != 48u)
    search_e2e_fault("try: before indexing the page shows no price per 1,000 photos or not 48 photos:" + before.said());
  for (const auto& text : before.texts)
    if (text.find("buy more") != std::string::npos)
      search_e2e_fault("try: before indexing the page says indexing waits for credits: \"" + text + "\"");

  if (!search_e2e_click(x, run, window, "try", start->name,
                        [](const auto& items) { return search_e2e_footer(items).state != FooterState::None; }))
    return run.dump_log();
  const auto under_way = [](const std::string&) { return true; };
  if (!search_e2e_state_shot(x, run, screens, FooterState::Indexing, "Indexing photos ", "try-search-indexing", 60s,
                             under_way)) {
    run.dump_log();
    return search_e2e_fault(fmt::format("try: the footer never read \"Indexing photos n of m\"; it reads \"{}\"",
                                        run.footer().words));
  }
  // Up to date: the page says so, and the footer no longer reads, indexes or waits.
  const bool caught_up = run.wait_for(120s, [](const std::vector<LoggedItem>& items) {
    const FooterState state = search_e2e_footer(items).state;
    return search_e2e_has(items, false, "Up to date.") &&
           (state == FooterState::None || state == FooterState::Other);
  });
  std::string seen;
  for (const auto& line : run.seen()) {
    if (!seen.empty()) seen += " → ";
    seen += line.words.empty() ? "(no search line)" : "\"" + line.words + "\"";
  }
  search_e2e_note("the footer's search line went " + seen);
  if (!caught_up) {
    run.dump_log();
    return search_e2e_fault(fmt::format("try: not up to date after {:.0f} s; the footer reads \"{}\"",
                                        run.since_start(), run.footer().words));
  }
  search_e2e_note(fmt::format("{:.1f} s: up to date", run.since_start()));
  // Once indexed: the same price, the photos Lightroom counted less the videos
  // left out, every one indexed, and the free index counting them. The server's
  // count of the free index comes with its next status: the page may take a moment.
  TryFigures after = try_figures(run.widgets());
  const auto agrees = [&](const TryFigures& f) {
    const std::string used = f.photos ? fmt::format("{} of 100,000 photos used", *f.photos) : "";
    return f.per_thousand == before.per_thousand && f.photos && before.photos &&
           *f.photos + f.videos == *before.photos && f.indexed == std::pair{*f.photos, *f.photos} &&
           f.included == used;
  };
  // The window logs its widgets only when they change: the last list may already agree.
  const bool told = agrees(after) || run.wait_for(30s, [&](const std::vector<LoggedItem>& items) {
    after = try_figures(items);
    return agrees(after);
  });
  if (!told) after = try_figures(run.widgets());
  search_e2e_note(fmt::format(
      "once indexed the page reads: {} photos, {} videos left out, {} of {} indexed, included \"{}\", about {}",
      after.photos ? std::to_string(*after.photos) : "no count", after.videos, after.indexed ? after.indexed->first : 0,
      after.indexed ? after.indexed->second : 0, after.included.value_or("(no row)"),
      after.per_thousand.value_or("no price")));
  if (!told)
    search_e2e_fault("try: the page's figures once indexed do not agree with those before (" +
                     before.per_thousand.value_or("no price") + ", " + std::to_string(before.photos.value_or(0)) +
                     " photos):" + after.said());
  std::this_thread::sleep_for(500ms);
  search_e2e_shoot(x, screens, "try-search-up-to-date");

  // Back to the chat: the edit first, then the search.
  x.focus(window.id);
  x.key("Escape");
  run.wait_for(10s, [](const auto& items) { return !search_e2e_has(items, true, "Photo search"); });
  if (!try_message(x, run, window, "Brighten it a little", "Done: the exposure is half a stop brighter.")) return;
  if (!try_message(x, run, window, "Find my beach photos", "Those are the beach photos I found.")) return;
  std::optional<std::string> step;
  const auto find_step = [&](const std::vector<LoggedItem>& items) {
    for (const auto& item : items)
      if (item.name.starts_with("Searched the catalog")) step = item.name;
    return step.has_value();
  };
  if (!find_step(run.widgets())) run.wait_for(10s, find_step);
  std::this_thread::sleep_for(1s);
  search_e2e_shoot(x, screens, "try-search-answer");
  if (!step) search_e2e_fault("try: the chat shows no step of the search");
  else if (!step->starts_with("Searched the catalog: ") || step->starts_with("Searched the catalog: nothing"))
    search_e2e_fault("try: the search found nothing: \"" + *step + "\"");
  else search_e2e_note("the search's step: \"" + *step + "\"");

  try_dock(x, run, window_pid, window, screens);

  // What the window said of Lightroom and the index along the way.
  std::string log = run.log();
  for (const std::string_view wrong : {"could not count the catalog", "Restart Lightroom", "Lightroom Classic quit",
                                       "Not counted: Lightroom Classic"})
    if (log.find(wrong) != std::string::npos) search_e2e_fault(fmt::format("try: the window said \"{}\"", wrong));
  bool results_noted = false;
  for (const auto& note : run.index_notes()) results_noted = results_noted || note.starts_with("results: ");
  if (!results_noted) search_e2e_fault("try: no \"results: …\" note from the photo index");

  // Ctrl-C: the display stays until the window has ended on it.
  if (try_homes(run).size() != 1) search_e2e_fault(fmt::format("try: {} temporary HOMEs, not one", try_homes(run).size()));
  own.reset();  // this program's own connection, before its display goes
  try_interrupt(run, window_pid);
  log = run.log();
  if (const auto lost = log.find("X connection to"); lost != std::string::npos)
    search_e2e_fault("try: the display went before the window: \"" + log.substr(lost, log.find('\n', lost) - lost) +
                     "\"");
  if (!try_homes(run).empty()) search_e2e_fault("try: the temporary HOME is left behind: " + try_homes(run).front().string());
}

// --fail on this program's display: the first message and Try again both end
// in an error row; --keep leaves the HOME, and says where.
void try_fail_keep(smoke::XDisplay& x, const fs::path& root) {
  const char* display = std::getenv("DISPLAY");
  TryRun run(root / "try-fail", {"--fail", "--keep"}, display ? display : "");
  const auto found = run.wait_window();
  if (!found) {
    run.dump_log();
    return search_e2e_fault("try --fail: try-window's window did not open");
  }
  const auto& window = found->second;
  const std::string failed = "Something went wrong on Parvel’s side.";
  const auto errors = [&](const std::vector<LoggedItem>& items) {
    int n = 0;
    for (const auto& item : items) n += !item.control && item.name.starts_with(failed);
    return n;
  };
  if (!try_message(x, run, window, "Brighten it a little", failed)) return;
  if (!search_e2e_click(x, run, window, "try --fail", "Try again",
                        [&](const auto& items) { return errors(items) >= 2; }))
    return run.dump_log();
  for (const auto& item : run.widgets())
    if (item.name.starts_with("Done:")) search_e2e_fault("try --fail: a message was answered: \"" + item.name + "\"");
  search_e2e_note("--fail: the message and Try again each ended in an error row");

  try_interrupt(run, found->first);
  const auto homes = try_homes(run);
  if (homes.size() != 1) return search_e2e_fault(fmt::format("try --keep: {} HOMEs left, not one", homes.size()));
  if (run.log().find("try-window: HOME kept at " + homes.front().string()) == std::string::npos)
    search_e2e_fault("try --keep: the script did not say where it kept the HOME");
  std::error_code ec;
  fs::remove_all(homes.front(), ec);
}

}  // namespace

void search_e2e_try(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  try_own_display(root, screens);
  try_fail_keep(x, root);
}

}  // namespace search_e2e
