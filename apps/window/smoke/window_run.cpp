#include "window_run.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "parvel_ui/gui/harness.hpp"
#include "tandel_base/json.hpp"
#include "tandel_reports/files.hpp"

namespace smoke {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using RunClock = std::chrono::steady_clock;

fs::path saved_chat_folder(const fs::path& home) {
  return home / "Library/Application Support/Parvel/agent/sessions/20240101T000000-1";
}

bool write_saved_chat(const fs::path& home, const SavedChat& chat) {
  const fs::path folder = saved_chat_folder(home);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return false;
  // Doubled braces are fmt's way to write one. The id and, further down, the answer go in without
  // escaping, so they must already be fit for the inside of a JSON string.
  std::string log = fmt::format(
      R"({{"kind":"session","version":1,"id":"{}","started":"s","model":"m","effort":null,"photo":{{"photoId":1,"uuid":"6f1c2a40-0000-4000-8000-000000000001"}}}})"
      "\n",
      chat.id);
  for (int turn = 1; turn <= chat.turns; ++turn) {
    std::string picture;
    // The picture's number is its place in the list, not the turn: with pictures {2, 5}, turn 5 is
    // at index 1 and gets images/0002.jpg. The piece begins with a comma because it follows the
    // text block in the same array.
    if (const auto at = std::find(chat.pictures.begin(), chat.pictures.end(), turn); at != chat.pictures.end())
      picture = fmt::format(
          R"(,{{"type":"image_ref","file":"images/{:04}.jpg","height":200,"media_type":"image/jpeg","note":"with your message","width":320}})",
          at - chat.pictures.begin() + 1);
    // The delimiter j is needed because the text holds )" which would end a plain raw string.
    // Inside it \n stays a JSON escape; the quoted one after it is the real line end.
    log += fmt::format(
        R"j({{"kind":"message","role":"user","turn_start":true,"content":[{{"type":"text","text":"Context.\nThe photographer says:\nWhat would you change? ({})"}}{}]}})j"
        "\n",
        turn, picture);
    log += fmt::format(R"j({{"kind":"message","role":"assistant","content":[{{"type":"text","text":"{} ({})"}}]}})j"
                       "\n",
                       chat.answer, turn);
    log += R"({"kind":"turn_end","outcome":"answered","calls":1,"elapsed_ms":9000,"cost":0.05})"
           "\n";
  }
  return tandel_reports::files::write_atomic(folder / "log.jsonl", log).has_value();
}

WindowRun::WindowRun(fs::path dir, const WindowSetup& setup) : dir_(std::move(dir)) {
  const fs::path home = dir_ / "home";
  fs::create_directories(home);
  std::vector<std::string> server_args = {"--account", setup.account.string()};
  if (!setup.token.empty()) server_args.insert(server_args.begin(), {"--token", setup.token});
  if (!setup.streams.empty()) server_args.insert(server_args.begin(), {"--streams", setup.streams.string()});
  server_ = Child({setup.server_peer, server_args, "", {}, dir_ / "server.log"});
  const auto line = first_line(dir_ / "server.log", 15s);
  const std::string prefix = "server-peer: listening on ";
  std::string url;
  // With no first line, or one that begins otherwise, url stays empty and the run is given up
  // further down.
  if (line && line->starts_with(prefix)) url = line->substr(prefix.size());
  std::vector<std::string> plugin_args = {"--home", home.string(), "--photos", "3",
                                         "--select", "1", "--language", "en"};
  if (setup.plugin_settings)
    plugin_args.insert(plugin_args.end(), {"--settings-out", (dir_ / "settings.json").string()});
  plugin_args.insert(plugin_args.end(), setup.plugin_options.begin(), setup.plugin_options.end());
  plugin_ = Child({setup.plugin_peer,
                   plugin_args,
                   setup.lightroom,
                   {{"HOME", home.string()}},
                   dir_ / "plugin.log"});
  const auto plugin_line = first_line(dir_ / "plugin.log", 15s);
  // Leaving here keeps ready_ false and the window unstarted; the object is still whole, so its
  // destructor stops the peers.
  if (url.empty() || !plugin_line) return;
  // Photo search already on: its settings file in the support folder, where
  // the port file lies.
  const std::string port_file_mark = ", port file ";
  if (setup.search_on && plugin_line->find(port_file_mark) != std::string::npos) {
    // The path runs from the mark to the end of the line: ", port file /h/support/port" gives
    // /h/support. The file has to be written before the window starts.
    const fs::path support =
        fs::path(plugin_line->substr(plugin_line->find(port_file_mark) + port_file_mark.size())).parent_path();
    if (!tandel_reports::files::write_atomic(support / "search.json", "{\"enabled\": true}\n")) return;
  }
  std::map<std::string, std::string> env = {{"HOME", home.string()},
                                            {"ZIV_TANDEL_SERVER", url},
                                            {"ZIV_TANDEL_WEB", url},
                                            {"ZIV_TANDEL_TOKEN", setup.token},
                                            {"ZIV_TANDEL_UPDATE_CHECK", "off"},
                                            {"PARVEL_LOG_FRAMES", "1"},
                                            {"PARVEL_LOG_WIDGETS", "1"},
                                            // Not a Lightroom another test starts and stops beside this one.
                                            {"ZIV_TANDEL_TEST_LIGHTROOM_NAME",
                                             setup.lightroom.empty() ? "no Lightroom in this test" : setup.lightroom},
                                            {"ASAN_OPTIONS", "detect_leaks=0"}};
  // Applied last, so a caller's value replaces a default of the same name.
  for (const auto& [key, value] : setup.env) env[key] = value;
  window_ = Child({setup.window, {}, "", env, dir_ / "window.log"});
  ready_ = true;
}

WindowRun::~WindowRun() {
  // The window is stopped before the peers it was pointed at. stop() is also reached for a window
  // never started and for a plug-in that end_lightroom() has already ended, so it has to bear
  // both.
  window_.stop();
  plugin_.stop();
  server_.stop();
}

std::string WindowRun::log() const { return read_text(dir_ / "window.log"); }

std::optional<double> WindowRun::exposure() const {
  // Photo 1 is the one picked with --select at the start. Text that does not parse, a missing
  // photo and a value that is no number all give none, so a polling caller can simply ask again.
  auto parsed = tandel_base::json::parse(read_text(dir_ / "settings.json"));
  if (!parsed || !parsed->is_object() || !parsed->contains("1")) return std::nullopt;
  const auto& photo = (*parsed)["1"];
  if (!photo.is_object() || !photo.contains("Exposure2012") || !photo["Exposure2012"].is_number()) return std::nullopt;
  return photo["Exposure2012"].get<double>();
}

bool WindowRun::wait_exposure(double value, std::chrono::seconds within) const {
  for (const auto deadline = RunClock::now() + within; RunClock::now() < deadline;) {
    // A wanted 0.125 may be held as 0.12 or 0.13; both are 0.005 away and pass, while 0.01 away
    // fails.
    if (const auto e = exposure(); e && std::abs(*e - value) < 0.006) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

std::vector<std::string> WindowRun::sent() const {
  std::vector<std::string> sent;
  const std::string says = "The photographer says:\n";
  std::error_code ec;
  // With ec, a folder that does not exist yet gives an empty loop, not an exception. The order of
  // the chats is the file system's; only messages within one chat keep the order of their log.
  for (const auto& chat : fs::directory_iterator(dir_ / "home/Library/Application Support/Parvel/agent/sessions", ec)) {
    const std::string log = read_text(chat.path() / "log.jsonl");
    for (std::size_t at = 0, end = 0; at < log.size(); at = end + 1) {
      // A last line without its newline is still tried; if it is only half written, it does not
      // parse and is skipped.
      end = std::min(log.find('\n', at), log.size());
      auto line = tandel_base::json::parse(log.substr(at, end - at));
      if (!line || !line->is_object() || !line->contains("turn_start") || !line->contains("content")) continue;
      for (const auto& block : (*line)["content"]) {
        if (!block.is_object() || !block.contains("text") || !block["text"].is_string()) continue;
        const std::string text = block["text"].get<std::string>();
        // What stands ahead of the message is cut off: "Context.\nThe photographer says:\nHi"
        // gives "Hi".
        if (const auto mark = text.rfind(says); mark != std::string::npos)
          sent.push_back(text.substr(mark + says.size()));
      }
    }
  }
  return sent;
}

std::optional<XDisplay::Window> WindowRun::wait_window(XDisplay& x) {
  for (const auto deadline = RunClock::now() + 60s; RunClock::now() < deadline;) {
    if (window_.wait_exit(0ms)) return std::nullopt;
    auto windows = x.windows_of(window_.pid());
    // windows_of() lists from the bottom of the stack up, so with several windows this is the
    // lowest.
    if (!windows.empty() && frames() >= 2) return windows.front();
    std::this_thread::sleep_for(100ms);
  }
  return std::nullopt;
}

bool WindowRun::wait_rest() const {
  std::size_t last = frames();
  // The quiet time counts from the call, so a true answer takes at least 800 ms.
  auto since = RunClock::now();
  for (const auto deadline = RunClock::now() + 30s; RunClock::now() < deadline;) {
    std::this_thread::sleep_for(50ms);
    const std::size_t now = frames();
    if (now != last) {
      last = now;
      since = RunClock::now();
    } else if (RunClock::now() - since >= 800ms) {
      return true;
    }
  }
  return false;
}

void WindowRun::press(XDisplay& x, const std::string& key, bool shift) const {
  // Measured ahead of the key, since the window can already log while the key is held. Searching
  // from this point keeps an older widget list from ending the wait. Running out of time is not
  // reported; the caller has to check the focus itself.
  const std::size_t before = log().size();
  x.key(key, shift);
  for (const auto deadline = RunClock::now() + 3s; RunClock::now() < deadline;) {
    const std::string now = log();
    if (now.size() > before && now.find("widgets end", before) != std::string::npos) return;
    std::this_thread::sleep_for(30ms);
  }
}

bool WindowRun::focused(const std::string& name) const {
  const auto names = logged_focus(log());
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string WindowRun::focus_text() const {
  std::string out;
  for (const auto& name : logged_focus(log())) out += (out.empty() ? "" : ", ") + name;
  return out.empty() ? "none" : out;
}

std::size_t focus_ring_pixels(const Shot& shot, const XDisplay::Window& window, const LoggedWidget& w, int grow) {
  // Widget positions are relative to the window, the shot's to the screen. For x0 = 10 and x1 = 30
  // the band takes columns 9 to 11 and 28 to 30; rows go the same way.
  const int x0 = window.frame.x + w.x - grow, y0 = window.frame.y + w.y - grow;
  const int x1 = x0 + w.width + 2 * grow, y1 = y0 + w.height + 2 * grow;
  std::size_t n = 0;
  for (int y = std::max(0, y0 - 1); y < std::min(shot.height, y1 + 1); ++y)
    for (int x = std::max(0, x0 - 1); x < std::min(shot.width, x1 + 1); ++x) {
      const bool edge = x <= x0 + 1 || x >= x1 - 2 || y <= y0 + 1 || y >= y1 - 2;
      if (!edge) continue;
      const auto* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
      if (p[0] >= 100 && p[0] <= 166 && p[0] == p[1] && p[1] == p[2]) ++n;
    }
  return n;
}

std::expected<fs::path, std::string> write_shot(const Shot& shot, const fs::path& screens, const std::string& name) {
  const fs::path path = screens / (name + ".png");
  if (auto written =
          tandel_reports::files::write_atomic(path, parvel_ui::gui::encode_png(shot.rgba, shot.width, shot.height));
      !written)
    return std::unexpected(fmt::format("{}: {}", path.string(), written.error().display()));
  return path;
}

void Findings::fault(const std::string& what) {
  std::fprintf(stderr, "%s: FAULT: %s\n", program_.c_str(), what.c_str());
  ++faults_;
}

void Findings::note(const std::string& what) const {
  std::fprintf(stderr, "%s: %s\n", program_.c_str(), what.c_str());
}

void Findings::save(XDisplay& x, const XDisplay::Window& window, const fs::path& screens, const std::string& name) {
  const Shot shot = x.shot_showing(window.frame);
  if (shot.rgba.empty()) return fault(name + ": the root window could not be read");
  // A blank window is a fault, but its picture is still written below.
  if (shot.colours_in(window.frame) < 8) fault(name + ": the window's area is blank");
  const auto path = write_shot(shot, screens, name);
  if (!path) return fault(path.error());
  note("saved " + path->string());
}

int Findings::finish(const fs::path& root, std::string_view logs, const std::string& passed) {
  if (faults_ != 0) {
    std::fprintf(stderr, "%s: %zu fault(s); %.*s are in %s\n", program_.c_str(), faults_, static_cast<int>(logs.size()),
                 logs.data(), root.c_str());
    return 1;
  }
  // With ec, a folder that cannot be removed does not turn a passed run into a failed one.
  std::error_code ec;
  fs::remove_all(root, ec);
  note(passed);
  return 0;
}

std::optional<XDisplay::Window> start_for_keys(XDisplay& x, WindowRun& run, Findings& findings) {
  if (!run.ready()) {
    findings.fault("the stand-ins did not start");
    return std::nullopt;
  }
  auto window = run.wait_window(x);
  if (!window) {
    findings.fault("the window did not open");
    return std::nullopt;
  }
  // The pointer stays off the window: nothing here is done with it.
  x.move(window->frame.x + window->frame.width + 40, window->frame.y + 40);
  x.focus(window->id);
  // wait_rest() takes any 800 ms without a frame for rest; the 2 s before it keep an early lull
  // from counting. A window that stays restless is a fault, but it is returned all the same.
  std::this_thread::sleep_for(2s);
  if (!run.wait_rest()) findings.fault("the window did not come to rest after start");
  return window;
}

}  // namespace smoke
