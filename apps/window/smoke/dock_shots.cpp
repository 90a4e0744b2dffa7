// Pictures of docking: the real parvel-window under Xvfb and openbox beside
// fake-lightroom, with the stand-in server and plug-in in a temporary HOME.
// Each picture is taken once the window sits where the layout puts it: over
// Lightroom's right panel column, beside Lightroom's window, collapsed to the
// tab on Lightroom's edge, free with the banner that Lightroom closed (alone,
// and under the plug-in's banner, whose "OK" each take their own click), and
// with the calibrating banner that Calibrate… on the Window page raises.
// Then SIGTERM to the docked window quits it as Quit does, with its saving.
// Last, Escape in the message box folds the docked window and the words
// stay, and from the keyboard alone the strip's tab, focused, folds it and
// the folded window's tab shows it again. And the outer edge dragged slowly
// takes the width along while held.
// Exit 77 without Xvfb or openbox.
//
//   window_dock_shots SCREENS-DIR
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "dock_stage.hpp"
#include "parvel_ui/dock/layout.hpp"
#include "parvel_ui/dock/settings.hpp"
#include "window_run.hpp"
#include "processes.hpp"
#include "x_display.hpp"

// Xlib last: its macros clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using parvel_ui::dock::geometry::Rect;
namespace dock_settings = parvel_ui::dock::settings;
namespace layout = parvel_ui::dock::layout;
namespace regions = parvel_ui::dock::regions;

namespace {

smoke::Findings shots("window_dock_shots");

std::string shots_text(const std::optional<Rect>& r) {
  if (!r) return "none";
  return fmt::format("{},{} {}x{}", r->x, r->y, r->w, r->h);
}

bool shots_close(const std::optional<Rect>& a, const Rect& b) {
  return a && std::abs(a->x - b.x) <= 1 && std::abs(a->y - b.y) <= 1 && std::abs(a->w - b.w) <= 1 &&
         std::abs(a->h - b.h) <= 1;
}

// The managed client windows of a process, from the window manager's list.
std::vector<unsigned long> shots_clients_of(int pid) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return {};
  std::vector<unsigned long> found;
  const Atom list = XInternAtom(d, "_NET_CLIENT_LIST", False);
  const Atom wm_pid = XInternAtom(d, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, DefaultRootWindow(d), list, 0, 1024, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && format == 32) {
    const auto* ids = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      unsigned char* p = nullptr;
      unsigned long n = 0;
      if (XGetWindowProperty(d, ids[i], wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &p) ==
              Success &&
          p != nullptr && n == 1 && static_cast<int>(*reinterpret_cast<const unsigned long*>(p)) == pid)
        found.push_back(ids[i]);
      if (p != nullptr) XFree(p);
    }
  }
  if (data != nullptr) XFree(data);
  XCloseDisplay(d);
  return found;
}

std::optional<unsigned long> shots_client_of(int pid) {
  const auto clients = shots_clients_of(pid);
  if (clients.empty()) return std::nullopt;
  return clients.front();
}

// The number after the last line that starts with `head` followed by a digit.
long shots_last_number(const std::string& log, const std::string& head) {
  for (auto at = log.rfind(head); at != std::string::npos; at = at == 0 ? std::string::npos : log.rfind(head, at - 1)) {
    const std::size_t digits = at + head.size();
    if ((at == 0 || log[at - 1] == '\n') && digits < log.size() && std::isdigit(static_cast<unsigned char>(log[digits])))
      return std::strtol(log.c_str() + digits, nullptr, 10);
  }
  return -1;
}

// The window with its two stand-ins, in a HOME of its own, and the docking
// settings it starts with.
class ShotsSession {
 public:
  ShotsSession(const fs::path& root, const std::string& name, dock_settings::Mode mode,
               std::optional<dock_settings::Calibration> calibration = std::nullopt,
               const std::vector<std::string>& plugin_options = {})
      : dir_(root / name) {
    home_ = dir_ / "home";
    fs::create_directories(home_);
    server_ = smoke::Child({SMOKE_SERVER_PEER,
                            {"--streams", std::string(SMOKE_STAND_INS) + "/streams", "--token", shots_token, "--account",
                             std::string(SMOKE_STAND_INS) + "/account.json"},
                            "",
                            {},
                            dir_ / "server.log"});
    const auto server_line = smoke::first_line(dir_ / "server.log", 15s);
    const std::string prefix = "server-peer: listening on ";
    if (server_line && server_line->starts_with(prefix)) url_ = server_line->substr(prefix.size());
    std::vector<std::string> plugin_args = {"--home", home_.string(), "--photos", "3", "--select", "1"};
    plugin_args.insert(plugin_args.end(), plugin_options.begin(), plugin_options.end());
    plugin_ = smoke::Child({SMOKE_PLUGIN_PEER,
                            plugin_args,
                            "",
                            {{"HOME", home_.string()}},
                            dir_ / "plugin.log"});
    const auto plugin_line = smoke::first_line(dir_ / "plugin.log", 15s);
    const std::string mark = ", port file ";
    if (plugin_line && plugin_line->find(mark) != std::string::npos)
      support_ = fs::path(plugin_line->substr(plugin_line->find(mark) + mark.size())).parent_path();
    if (!support_.empty()) {
      settings_.mode = mode;
      settings_.calibration = calibration;
      if (!dock_settings::DockSettings::save(settings_, support_)) support_.clear();
    }
  }
  ~ShotsSession() {
    window_.stop();
    lightroom_.stop();
    plugin_.stop();
    server_.stop();
  }
  ShotsSession(const ShotsSession&) = delete;
  ShotsSession& operator=(const ShotsSession&) = delete;

  bool ready() const { return !url_.empty() && !support_.empty(); }
  const dock_settings::DockSettings& settings() const { return settings_; }
  const fs::path& dir() const { return dir_; }
  const fs::path& support() const { return support_; }
  smoke::Child& window() { return window_; }

  // Starts the window and waits for its client window.
  std::optional<unsigned long> start_window() {
    // The window looks for Lightroom's process by name across the whole
    // machine, where other runs start and end theirs; one of its own that runs
    // throughout keeps the window from closing when such a stranger ends.
    // fake-lightroom's quitting then closes only its windows.
    lightroom_ = smoke::Child({"/bin/sleep", {"600"}, "Adobe Lightroom Classic", {}, dir_ / "lightroom.log"});
    window_ = smoke::Child({SMOKE_WINDOW,
                            {},
                            "",
                            {{"HOME", home_.string()},
                             {"ZIV_TANDEL_SERVER", url_},
                             {"ZIV_TANDEL_TOKEN", shots_token},
                             {"ZIV_TANDEL_WEB", url_},
                             {"ZIV_TANDEL_UPDATE_CHECK", "off"},
                             {"ZIV_TANDEL_DOCK_LOG", "1"},
                             {"PARVEL_LOG_FRAMES", "1"},
                             {"PARVEL_LOG_WIDGETS", "1"},
                             {"ASAN_OPTIONS", "detect_leaks=0"}},
                            dir_ / "window.log"});
    for (const auto until = Clock::now() + 60s; Clock::now() < until;) {
      if (window_.wait_exit(0ms)) return std::nullopt;
      if (const auto id = shots_client_of(window_.pid())) return id;
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  std::string log() const { return smoke::read_text(dir_ / "window.log"); }
  std::size_t frames() const { return smoke::logged_frames(log()); }

  // Waits until the window has drawn at least `least` frames and then none
  // for `quiet`.
  bool wait_rest(std::size_t least, std::chrono::milliseconds quiet, std::chrono::seconds within) const {
    std::size_t last = frames();
    auto since = Clock::now();
    for (const auto until = Clock::now() + within; Clock::now() < until;) {
      std::this_thread::sleep_for(50ms);
      const std::size_t now = frames();
      if (now != last) {
        last = now;
        since = Clock::now();
      } else if (now >= least && Clock::now() - since >= quiet) {
        return true;
      }
    }
    return false;
  }

  // The enabled widget named `name` once a later frame kept it in place: a
  // page's first frame lists its buttons before its rows know their sizes,
  // and the frame that moves them can take a while under load.
  std::optional<smoke::LoggedWidget> wait_widget(const std::string& name, std::chrono::seconds within) const {
    std::optional<smoke::LoggedWidget> seen;
    long seen_list = -1;
    for (const auto until = Clock::now() + within; Clock::now() < until; std::this_thread::sleep_for(50ms)) {
      const std::string log = smoke::read_text(dir_ / "window.log");
      const auto found = smoke::logged_widget(log, name);
      if (!found) continue;
      const long list = shots_last_number(log, "widgets ");
      // The list is logged after its frame's line: two frames drawn since
      // and no new list means the next frame kept it.
      if (shots_last_number(log, "frame ") >= list + 2) return found;
      // A window that draws frame after frame logs a list each time, a pixel
      // apart at times.
      if (seen && list > seen_list && std::abs(found->x - seen->x) <= 2 && std::abs(found->y - seen->y) <= 2 &&
          std::abs(found->width - seen->width) <= 2 && std::abs(found->height - seen->height) <= 2)
        return found;
      seen = found;
      seen_list = list;
    }
    return std::nullopt;
  }

  void dump_log() const {
    std::fprintf(stderr, "window_dock_shots: the window said:\n%s\n", smoke::read_text(dir_ / "window.log").c_str());
  }

 private:
  static inline const std::string shots_token = "tndl_" + std::string(43, 'd');
  fs::path dir_, home_, support_;
  std::string url_;
  dock_settings::DockSettings settings_;
  smoke::Child server_, plugin_, lightroom_, window_;
};

// Where the layout puts the window (or its tab) for what fake-lightroom
// reported, on Xvfb's one screen without panels.
std::optional<Rect> shots_wanted(const dock_stage::Report& report, const dock_settings::DockSettings& chosen,
                                 const Rect& screen, bool tab) {
  const layout::Display displays[] = {{screen, screen}};
  const layout::Input input{regions::classify(report.frame, report.panels), report.frame, false};
  const auto placement = layout::place(input, displays, chosen);
  const auto* placed = std::get_if<layout::Placement::Placed>(&placement.kind);
  if (placed == nullptr) return std::nullopt;
  if (tab) return layout::tab_place(input, placed->side, chosen, displays);
  return placed->rect;
}

bool shots_wait(const std::function<bool()>& done, std::chrono::seconds within) {
  for (const auto until = Clock::now() + within; Clock::now() < until; std::this_thread::sleep_for(50ms))
    if (done()) return true;
  return false;
}

// Waits for `id` at `wanted` and for the window to come to rest, then saves
// the root window.
void shots_take(smoke::XDisplay& x, const ShotsSession& session, const fs::path& screens, const std::string& name,
                unsigned long id, const std::optional<Rect>& wanted, std::size_t least_colours) {
  if (!wanted) return shots.fault(name + ": the layout places nothing");
  if (!shots_wait([&] { return dock_stage::viewable(id) && shots_close(dock_stage::client_rect(id), *wanted); }, 30s))
    return shots.fault(fmt::format("{}: wanted {}, the window is at {}", name, shots_text(*wanted),
                                   shots_text(dock_stage::client_rect(id))));
  if (!session.wait_rest(3, 1000ms, 60s)) shots.fault(name + ": the window did not come to rest");
  const smoke::Rect area{static_cast<int>(wanted->x), static_cast<int>(wanted->y), static_cast<int>(wanted->w),
                         static_cast<int>(wanted->h)};
  // A window shown again can rest on frames the screen has not shown yet.
  const smoke::Shot shot = x.shot_showing(area, least_colours);
  if (shot.rgba.empty()) return shots.fault(name + ": the root window could not be read");
  const auto path = smoke::write_shot(shot, screens, name);
  if (!path) return shots.fault(path.error());
  if (shot.colours_in(area) < least_colours) shots.fault(name + ": the window's area is blank");
  shots.note(fmt::format("saved {} (window at {})", path->string(), shots_text(*wanted)));
}

// Clicks the widget named `name` inside the window `id`, once it is listed.
// The pointer rests on it first: a window that draws frame after frame takes
// a move and a press in one frame, and the press lands before the hover.
bool shots_click_named(smoke::XDisplay& x, const ShotsSession& session, unsigned long id, const std::string& name) {
  const auto widget = session.wait_widget(name, 30s);
  const auto at = dock_stage::client_rect(id);
  if (!widget || !at) return false;
  const int cx = static_cast<int>(at->x) + widget->x + widget->width / 2;
  const int cy = static_cast<int>(at->y) + widget->y + widget->height / 2;
  x.move(cx, cy);
  std::this_thread::sleep_for(300ms);
  x.click(cx, cy);
  shots.note(fmt::format("clicked {} at {},{} (window at {})", name, cx, cy, shots_text(at)));
  return true;
}

// The window's enabled buttons named `name`, top to bottom, in its last list.
std::vector<smoke::LoggedWidget> shots_buttons(const ShotsSession& session, const std::string& name) {
  std::vector<smoke::LoggedWidget> found;
  for (auto& widget : smoke::logged_widgets(session.log()))
    if (widget.name == name) found.push_back(std::move(widget));
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
  return found;
}

void shots_click_widget(smoke::XDisplay& x, unsigned long id, const smoke::LoggedWidget& widget) {
  const auto at = dock_stage::client_rect(id);
  if (!at) return;
  const int cx = static_cast<int>(at->x) + widget.x + widget.width / 2;
  const int cy = static_cast<int>(at->y) + widget.y + widget.height / 2;
  x.move(cx, cy);
  std::this_thread::sleep_for(300ms);
  x.click(cx, cy);
  shots.note(fmt::format("clicked {} at {},{} (window at {})", widget.name, cx, cy, shots_text(at)));
}

// Lightroom quits while the plug-in's banner shows: the closed banner's "OK"
// stands under the plug-in banner's "OK". Each takes its own click, the
// lower one first (the upper one used to take the lower one's press).
void shots_same_words(smoke::XDisplay& x, const ShotsSession& session, const fs::path& screens,
                      dock_stage::FakeLightroom& fake, unsigned long id) {
  if (!fake.quit()) return shots.fault("two banners: fake-lightroom did not quit");
  if (!shots_wait([&] { return !dock_stage::viewable(id); }, 10s))
    shots.fault("two banners: the window stayed shown as Lightroom quit");
  if (!shots_wait([&] { return dock_stage::viewable(id); }, 30s))
    return shots.fault("two banners: the window was not shown again after the grace");
  std::vector<smoke::LoggedWidget> oks;
  if (!shots_wait([&] { return (oks = shots_buttons(session, "OK")).size() == 2; }, 30s))
    return shots.fault(fmt::format("two banners: {} OK button(s) listed, not 2", oks.size()));
  x.move(1270, 890);
  shots_take(x, session, screens, "dock-two-banners", id, dock_stage::client_rect(id), 8);
  oks = shots_buttons(session, "OK");
  if (oks.size() != 2) return shots.fault(fmt::format("two banners: {} OK button(s) at rest, not 2", oks.size()));
  // The closed banner's words in the window's last list.
  const auto closed_shown = [&] {
    const std::string log = session.log();
    auto block = log.rfind("\nwidgets ");
    while (block != std::string::npos && log.compare(block, 12, "\nwidgets end") == 0)
      block = block == 0 ? std::string::npos : log.rfind("\nwidgets ", block - 1);
    return block != std::string::npos && log.find(" Lightroom Classic closed.", block) != std::string::npos;
  };
  if (!closed_shown()) return shots.fault("two banners: the closed banner's words are not listed");
  shots_click_widget(x, id, oks[1]);
  if (!shots_wait([&] { return shots_buttons(session, "OK").size() == 1 && !closed_shown(); }, 15s))
    return shots.fault("two banners: the lower OK (Lightroom closed) took no click");
  // The panel under the chat shrank: the plug-in banner's OK moved down.
  session.wait_rest(1, 1000ms, 30s);
  const auto left = shots_buttons(session, "OK");
  if (left.size() != 1) return shots.fault("two banners: the plug-in banner's OK went away");
  shots_click_widget(x, id, left[0]);
  if (!shots_wait([&] { return shots_buttons(session, "OK").empty(); }, 15s))
    shots.fault("two banners: the upper OK (the plug-in's) took no click");
}


// The typed words inside the message field, its place in the window on the screen.
std::size_t shots_typed_pixels(const smoke::Shot& shot, const Rect& window, const smoke::LoggedWidget& field) {
  return shot.greys_in({static_cast<int>(window.x) + field.x, static_cast<int>(window.y) + field.y, field.width,
                        field.height},
                       170, 255);
}

void shots_escape_keeps_words(smoke::XDisplay& x, const ShotsSession& session, const fs::path& screens,
                              unsigned long id, const dock_stage::Report& report) {
  const Rect screen{0, 0, 1280, 900};
  const auto beside = shots_wanted(report, session.settings(), screen, false);
  const auto tab = shots_wanted(report, session.settings(), screen, true);
  if (!beside || !tab) return shots.fault("escape: the layout places nothing");
  if (!shots_wait([&] { return shots_close(dock_stage::client_rect(id), *beside); }, 30s))
    return shots.fault(fmt::format("escape: wanted {}, the window is at {}", shots_text(*beside),
                                   shots_text(dock_stage::client_rect(id))));
  session.wait_rest(3, 1000ms, 60s);
  // The field is named by its hint.
  const std::string hint = "Ask Parvel to edit this photo, or ask about it";
  if (!shots_click_named(x, session, id, hint)) return shots.fault("escape: no message field in the window");
  std::this_thread::sleep_for(300ms);
  x.type("Keep these words");
  session.wait_rest(3, 800ms, 30s);
  x.key("Escape");
  if (!shots_wait([&] { return shots_close(dock_stage::client_rect(id), *tab); }, 15s))
    return shots.fault(fmt::format("escape: Escape in the message box left the docked window at {}, not folded to {}",
                                   shots_text(dock_stage::client_rect(id)), shots_text(*tab)));
  x.click(static_cast<int>(tab->x) + 8, static_cast<int>(tab->y) + 60);
  if (!shots_wait([&] { return shots_close(dock_stage::client_rect(id), *beside); }, 15s))
    return shots.fault("escape: a click on the tab did not show the window again");
  x.move(1270, 890);
  shots_take(x, session, screens, "dock-escape-kept", id, beside, 8);
  const auto field = session.wait_widget(hint, 30s);
  if (!field) return shots.fault("escape: no message field once the window showed again");
  const std::size_t typed = shots_typed_pixels(x.root_shot(), *beside, *field);
  shots.note(fmt::format("escape: {} pixels of typed words in the message box after Escape", typed));
  // The caret alone is a dozen or two pixels, the hint none; sixteen letters
  // are some 150.
  if (typed < 60) shots.fault("escape: the words typed before Escape are gone from the message box");
}

// From the keyboard alone: Tab reaches the strip's tab, which shows the focus
// border, and Space folds the window; Tab and Return on the tab show it again.
void shots_keys_fold(smoke::XDisplay& x, const ShotsSession& session, const fs::path& screens, unsigned long id,
                     const dock_stage::Report& report) {
  const Rect screen{0, 0, 1280, 900};
  const auto beside = shots_wanted(report, session.settings(), screen, false);
  const auto tab = shots_wanted(report, session.settings(), screen, true);
  if (!beside || !tab) return shots.fault("keys: the layout places nothing");
  const auto focus_on = [&](const std::string& name) {
    const auto names = smoke::logged_focus(session.log());
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  const auto tab_to = [&](const std::string& name) {
    for (int i = 0; i < 30 && !focus_on(name); ++i) {
      x.key("Tab");
      session.wait_rest(1, 300ms, 5s);
    }
    return focus_on(name);
  };
  const std::string collapse = "Collapse to a tab on Lightroom\u2019s edge (Esc)";
  const auto drawn = smoke::logged_widget(session.log(), collapse);
  if (!drawn) return shots.fault("keys: the strip's tab is not among the window's widgets");
  // The focus border's grey, rgb(154, 154, 154) or shared with the tab's
  // fill by a line between two pixels, in a band 2 pixels wide along the
  // tab's edges (its arrow and mark stand clear of them).
  const auto border = [&] {
    const smoke::Shot shot = x.root_shot();
    std::size_t n = 0;
    const int x0 = static_cast<int>(beside->x) + drawn->x, y0 = static_cast<int>(beside->y) + drawn->y;
    const int x1 = x0 + drawn->width, y1 = y0 + drawn->height;
    for (int y = std::max(0, y0); y < std::min(shot.height, y1); ++y)
      for (int xx = std::max(0, x0); xx < std::min(shot.width, x1); ++xx) {
        if (xx > x0 + 1 && xx < x1 - 2 && y > y0 + 1 && y < y1 - 2) continue;
        const auto* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + xx) * 4];
        if (p[0] >= 100 && p[0] <= 166 && p[0] == p[1] && p[1] == p[2]) ++n;
      }
    return n;
  };
  x.move(1270, 890);
  session.wait_rest(1, 300ms, 5s);
  const std::size_t resting = border();
  if (!tab_to(collapse)) return shots.fault("keys: Tab never reached the strip's tab");
  shots_take(x, session, screens, "dock-keyboard-tab", id, beside, 8);
  const std::size_t focused = border();
  shots.note(fmt::format("keys: {} pixels of the focus border's grey along the strip's tab at rest, {} focused",
                         resting, focused));
  if (focused < resting + static_cast<std::size_t>(drawn->height))
    shots.fault("keys: the focused strip's tab shows no focus border");
  x.key("space");
  if (!shots_wait([&] { return shots_close(dock_stage::client_rect(id), *tab); }, 15s))
    return shots.fault("keys: Space on the strip's tab did not fold the window");
  if (!tab_to("Show Parvel")) return shots.fault("keys: Tab never reached the folded window's tab");
  x.key("Return");
  if (!shots_wait([&] { return shots_close(dock_stage::client_rect(id), *beside); }, 15s))
    shots.fault("keys: Return on the folded window's tab did not show it again");
}
// Docked beside Lightroom, the window's outer edge dragged slowly: pressed,
// moved 8 pixels a step ten times 0.2 s apart (warped, as remote desktops
// move the pointer), released. The width follows each step while held and
// stays where it was let go; the words typed next go to the message box.
void shots_width_edge(smoke::XDisplay& x, const ShotsSession& session, const fs::path& screens, unsigned long id,
                      const dock_stage::Report& report) {
  const Rect screen{0, 0, 1280, 900};
  const auto beside = shots_wanted(report, session.settings(), screen, false);
  if (!beside) return shots.fault("width: the layout places nothing");
  if (!shots_wait([&] { return shots_close(dock_stage::client_rect(id), *beside); }, 30s))
    return shots.fault(fmt::format("width: wanted {}, the window is at {}", shots_text(*beside),
                                   shots_text(dock_stage::client_rect(id))));
  session.wait_rest(3, 1000ms, 60s);
  // The edge away from Lightroom; narrower towards Lightroom while there is room.
  const bool right = beside->x >= report.frame.x + report.frame.w - 1;
  const int edge = right ? static_cast<int>(beside->x + beside->w) - 3 : static_cast<int>(beside->x) + 3;
  const int y = static_cast<int>(beside->y + beside->h / 2);
  const int step = beside->w - 80 >= 330 ? (right ? -8 : 8) : (right ? 8 : -8);
  // The edge goes where the pointer is; the other edge stays.
  const auto wanted_at = [&](int pointer) {
    return right ? pointer - beside->x : beside->x + beside->w - pointer;
  };
  x.move(edge, y);
  std::this_thread::sleep_for(300ms);
  x.button(true);
  std::vector<double> widths;
  for (int k = 1; k <= 10; ++k) {
    x.warp(edge + step * k, y);
    std::this_thread::sleep_for(200ms);
    const auto now = dock_stage::client_rect(id);
    widths.push_back(now ? now->w : -1);
    const double wanted = wanted_at(edge + step * k);
    if (!now || std::abs(now->w - wanted) > 2)
      shots.fault(fmt::format("width: {} pixels along the edge, the window is {} wide, not {}", 8 * k,
                              now ? now->w : -1, wanted));
    if (k == 5) shots.save(x, {id, "", {static_cast<int>(beside->x) - 20, static_cast<int>(beside->y),
                                        static_cast<int>(beside->w) + 40, static_cast<int>(beside->h)}},
                           screens, "dock-width-dragging");
  }
  x.button(false);
  shots.note(fmt::format("width: {} wide, then {} step by step", beside->w, fmt::join(widths, " ")));
  session.wait_rest(3, 1000ms, 30s);
  const auto after = dock_stage::client_rect(id);
  const double let_go = wanted_at(edge + step * 10);
  if (!after || std::abs(after->w - let_go) > 2)
    shots.fault(fmt::format("width: let go at {} wide, the window is at {}", let_go, shots_text(after)));
  // What a person does next: clicks into the message box and types.
  const std::string hint = "Ask Parvel to edit this photo, or ask about it";
  if (!shots_click_named(x, session, id, hint)) return shots.fault("width: no message field after the drag");
  x.type("Keep these words");
  session.wait_rest(3, 800ms, 30s);
  x.move(1270, 890);
  shots_take(x, session, screens, "dock-width-dragged", id, after, 8);
  const auto field = session.wait_widget(hint, 30s);
  if (!field || !after) return shots.fault("width: no message field after the drag");
  const std::size_t typed = shots_typed_pixels(x.root_shot(), *after, *field);
  shots.note(fmt::format("width: {} pixels of typed words in the message box after the drag", typed));
  if (typed < 60) shots.fault("width: the words typed after the drag are not in the message box");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path screens = argc > 1 ? fs::path(argv[1]) : fs::path("build/screenshots");
  auto stage = dock_stage::set_stage("window_dock_shots");
  if (!stage) return stage.error();
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  fs::create_directories(screens);
  const fs::path root = (*stage)->root;
  auto x = smoke::XDisplay::open();
  if (!x) {
    std::fprintf(stderr, "window_dock_shots: cannot open the display with XTest\n");
    return 1;
  }
  const Rect screen{0, 0, 1280, 900};

  {
    // Over the right panel column, beside a plug-in that refuses
    // "photo.current" as an older one does: its banner shows above the
    // message box; then Lightroom quits.
    dock_stage::FakeLightroom fake(FAKE_LIGHTROOM, {"--at", "40", "40", "1000", "760"}, root / "fake-over.log");
    const auto report = fake.ready();
    ShotsSession session(root, "over", dock_settings::Mode::Overlay, std::nullopt, {"--refuse", "photo.current"});
    if (!report || !session.ready()) {
      shots.fault("over: fake-lightroom or the stand-ins did not start");
    } else if (const auto id = session.start_window(); !id) {
      session.dump_log();
      shots.fault("over: the window did not open");
    } else {
      const std::size_t before = shots.faults();
      shots_take(*x, session, screens, "dock-over-panels", *id, shots_wanted(*report, session.settings(), screen, false), 8);
      shots_same_words(*x, session, screens, fake, *id);
      if (shots.faults() != before) session.dump_log();
    }
  }

  {
    // Beside Lightroom, then the tab, then free once Lightroom quit.
    dock_stage::FakeLightroom fake(FAKE_LIGHTROOM, {"--at", "40", "60", "800", "720"}, root / "fake-beside.log");
    const auto report = fake.ready();
    ShotsSession session(root, "beside", dock_settings::Mode::Sidecar);
    std::optional<unsigned long> id;
    if (!report || !session.ready()) {
      shots.fault("beside: fake-lightroom or the stand-ins did not start");
    } else if (id = session.start_window(); !id) {
      session.dump_log();
      shots.fault("beside: the window did not open");
    }
    if (id) {
      const auto beside = shots_wanted(*report, session.settings(), screen, false);
      shots_take(*x, session, screens, "dock-beside", *id, beside, 8);
      {
        // Docked with nothing happening: how many frames the window draws.
        x->move(1270, 890);
        std::this_thread::sleep_for(2s);
        const std::size_t before = session.frames();
        std::this_thread::sleep_for(10s);
        shots.note(fmt::format("frames drawn docked at rest over 10 s: {}", session.frames() - before));
      }
      // The collapse strip's tab: 16 pt on the edge facing Lightroom, 8 pt down.
      if (beside) {
        x->click(static_cast<int>(beside->x) + 8, static_cast<int>(beside->y) + 60);
        const auto tab = shots_wanted(*report, session.settings(), screen, true);
        shots_take(*x, session, screens, "dock-tab", *id, tab, 3);
        // A click on the tab shows the window again.
        if (tab) x->click(static_cast<int>(tab->x) + 8, static_cast<int>(tab->y) + 60);
        if (!shots_wait([&] { return shots_close(dock_stage::client_rect(*id), *beside); }, 15s))
          shots.note("the click on the tab did not show the window again");
      }
      // Lightroom quits: hidden through the grace, then free with the banner.
      if (!fake.quit()) shots.fault("closed: fake-lightroom did not quit");
      if (!shots_wait([&] { return !dock_stage::viewable(*id); }, 10s))
        shots.fault("closed: the window stayed shown as Lightroom quit");
      if (!shots_wait([&] { return dock_stage::viewable(*id); }, 30s)) {
        shots.fault("closed: the window was not shown again after the grace");
      } else {
        const auto free = dock_stage::client_rect(*id);
        // The pointer over the window, as the photographer's would be.
        if (free) x->move(static_cast<int>(free->x + free->w / 2), static_cast<int>(free->y + free->h / 2));
        shots_take(*x, session, screens, "dock-banner-closed", *id, free, 8);
      }
      if (shots.faults() != 0) session.dump_log();
    }
  }

  {
    // Beside Lightroom with a height of its own, then Settings › Window ›
    // Calibrate…: the banner over the chat and both edges' handles.
    dock_stage::FakeLightroom fake(FAKE_LIGHTROOM, {"--at", "40", "60", "800", "720"}, root / "fake-calibrating.log");
    const auto report = fake.ready();
    ShotsSession session(root, "calibrating", dock_settings::Mode::Sidecar, dock_settings::Calibration{90, 60});
    std::optional<unsigned long> id;
    if (!report || !session.ready()) {
      shots.fault("calibrating: fake-lightroom or the stand-ins did not start");
    } else if (id = session.start_window(); !id) {
      session.dump_log();
      shots.fault("calibrating: the window did not open");
    }
    if (id) {
      const auto beside = shots_wanted(*report, session.settings(), screen, false);
      const std::size_t before = shots.faults();
      if (!beside || !shots_wait([&] { return shots_close(dock_stage::client_rect(*id), *beside); }, 30s)) {
        shots.fault(fmt::format("calibrating: wanted {}, the window is at {}", shots_text(beside),
                                shots_text(dock_stage::client_rect(*id))));
      } else if (!shots_click_named(*x, session, *id, "Settings")) {
        shots.fault("calibrating: no enabled Settings button in the window");
      } else if (!shots_click_named(*x, session, *id, "Window")) {
        shots.fault("calibrating: the settings list shows no enabled Window row");
      } else if (!shots_click_named(*x, session, *id, "Calibrate…")) {
        shots.fault("calibrating: the Window page shows no enabled Calibrate… button");
      } else if (!session.wait_widget("Done", 30s)) {
        shots.fault("calibrating: the banner's Done button never showed");
      } else {
        // The pointer off the window, so no button shows hovered.
        x->move(1270, 890);
        shots_take(*x, session, screens, "dock-banner-calibrating", *id, beside, 8);
      }
      if (shots.faults() != before) session.dump_log();
    }
  }

  {
    // Docked beside Lightroom with the point picker in its own window, the
    // window is sent SIGTERM (a kill, a logout): it quits as Quit does, and
    // saves where it was docked and where the picker stood.
    dock_stage::FakeLightroom fake(FAKE_LIGHTROOM, {"--at", "40", "60", "800", "720"}, root / "fake-signal.log");
    const auto report = fake.ready();
    ShotsSession session(root, "signal", dock_settings::Mode::Sidecar);
    std::optional<unsigned long> id;
    if (!report || !session.ready()) {
      shots.fault("signal: fake-lightroom or the stand-ins did not start");
    } else if (id = session.start_window(); !id) {
      session.dump_log();
      shots.fault("signal: the window did not open");
    }
    if (id) {
      const std::size_t before = shots.faults();
      const auto beside = shots_wanted(*report, session.settings(), screen, false);
      const pid_t pid = session.window().pid();
      if (!beside || !shots_wait([&] { return shots_close(dock_stage::client_rect(*id), *beside); }, 30s)) {
        shots.fault(fmt::format("signal: wanted {}, the window is at {}", shots_text(beside),
                                shots_text(dock_stage::client_rect(*id))));
      } else if (!shots_click_named(*x, session, *id, "Mark points")) {
        shots.fault("signal: no enabled Mark points button in the window");
      } else if (!shots_wait([&] { return shots_clients_of(pid).size() >= 2; }, 30s)) {
        shots.fault("signal: Mark points opened no window of its own");
      } else {
        session.wait_rest(3, 1000ms, 30s);
        const fs::path dock_file = session.support() / "dock.json";
        const fs::path picker_file = session.support() / "picker.json";
        std::error_code ec;
        fs::remove(dock_file, ec);
        fs::remove(picker_file, ec);
        session.window().signal(SIGTERM);
        const auto status = session.window().wait_exit(20s);
        if (!status) {
          shots.fault(fmt::format("signal: the window went on running after SIGTERM, at {}",
                                  shots_text(dock_stage::client_rect(*id))));
        } else if (*status != 0) {
          shots.fault(fmt::format("signal: the window ended with status {} after SIGTERM", *status));
        } else {
          if (!fs::exists(dock_file)) shots.fault("signal: the window quit without saving dock.json");
          else if (dock_settings::DockSettings::load(session.support()).mode != dock_settings::Mode::Sidecar)
            shots.fault("signal: dock.json lost the docking mode");
          if (!fs::exists(picker_file)) shots.fault("signal: the window quit without saving picker.json");
          if (shots.faults() == before) shots.note("SIGTERM quit the docked window; dock.json and picker.json saved");
        }
      }
      if (shots.faults() != before) session.dump_log();
    }
  }

  {
    // Docked beside Lightroom: Escape in the message box folds the window to
    // its tab, and the words typed are still in the box when it shows again.
    dock_stage::FakeLightroom fake(FAKE_LIGHTROOM, {"--at", "40", "60", "800", "720"}, root / "fake-escape.log");
    const auto report = fake.ready();
    ShotsSession session(root, "escape", dock_settings::Mode::Sidecar);
    std::optional<unsigned long> id;
    if (!report || !session.ready()) {
      shots.fault("escape: fake-lightroom or the stand-ins did not start");
    } else if (id = session.start_window(); !id) {
      session.dump_log();
      shots.fault("escape: the window did not open");
    }
    if (id) shots_escape_keeps_words(*x, session, screens, *id, *report);
    if (id) shots_keys_fold(*x, session, screens, *id, *report);
  }

  {
    // Docked beside Lightroom: the outer edge dragged slowly.
    dock_stage::FakeLightroom fake(FAKE_LIGHTROOM, {"--at", "40", "60", "800", "720"}, root / "fake-width.log");
    const auto report = fake.ready();
    ShotsSession session(root, "width", dock_settings::Mode::Sidecar);
    std::optional<unsigned long> id;
    if (!report || !session.ready()) {
      shots.fault("width: fake-lightroom or the stand-ins did not start");
    } else if (id = session.start_window(); !id) {
      session.dump_log();
      shots.fault("width: the window did not open");
    }
    const std::size_t before = shots.faults();
    if (id) shots_width_edge(*x, session, screens, *id, *report);
    if (id && shots.faults() != before) session.dump_log();
  }

  x.reset();
  return shots.finish(root, "the runs' logs", "all pictures taken");
}
