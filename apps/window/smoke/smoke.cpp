// The whole program under Xvfb: parvel-window, server-peer and plugin-peer run
// as separate processes in a temporary HOME, the way a photographer's machine
// runs them. Keys and clicks go in through XTest; pictures of the root window
// go to the screens folder (first argument). Exit 77 when Xvfb is missing.
//
//   window_smoke SCREENS-DIR
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "window_run.hpp"
#include "processes.hpp"
#include "xvfb.hpp"
#include "tandel_base/json.hpp"
#include "tandel_reports/files.hpp"
#include "x_display.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// What the server answers: the scripted turn, or an error for every message.
enum class Answers { Turn, Failure };

struct SessionSetup {
  std::string language = "en";
  Answers answers = Answers::Turn;
  bool start_request = false;  // a fresh start request waits in the support folder
  bool server_json = false;    // the window finds the server and its token in server.json
};

const std::string smoke_token = "tndl_" + std::string(43, 's');

smoke::Findings runs("window_smoke");

// One run of the window with its two stand-ins, each in the run's own HOME.
class Session {
 public:
  Session(const fs::path& root, const std::string& name, const SessionSetup& setup) : dir_(root / name) {
    fs::create_directories(dir_ / "home");
    home_ = dir_ / "home";
    std::vector<std::string> server_args = {"--token", smoke_token, "--account",
                                            std::string(SMOKE_STAND_INS) + "/account.json", "--record",
                                            (dir_ / "requests.jsonl").string()};
    // Without streams the stand-in server answers every message with an error.
    if (setup.answers == Answers::Turn) {
      server_args.insert(server_args.begin(), {"--streams", std::string(SMOKE_STAND_INS) + "/streams"});
    }
    server_ = smoke::Child({SMOKE_SERVER_PEER, server_args, "", {}, dir_ / "server.log"});
    const auto server_line = smoke::first_line(dir_ / "server.log", 15s);
    const std::string prefix = "server-peer: listening on ";
    if (server_line && server_line->starts_with(prefix)) url_ = server_line->substr(prefix.size());

    plugin_ = smoke::Child({SMOKE_PLUGIN_PEER,
                            {"--home", home_.string(), "--photos", "3", "--select", "1", "--language", setup.language,
                             "--settings-out", (dir_ / "settings.json").string()},
                            "",
                            {{"HOME", home_.string()}},
                            dir_ / "plugin.log"});
    const auto plugin_line = smoke::first_line(dir_ / "plugin.log", 15s);
    const std::string port_file_mark = ", port file ";
    if (plugin_line && plugin_line->find(port_file_mark) != std::string::npos)
      support_ = fs::path(plugin_line->substr(plugin_line->find(port_file_mark) + port_file_mark.size())).parent_path();

    server_json_ = setup.server_json;
    if (server_json_ && !support_.empty() && !url_.empty()) {
      const std::string text = fmt::format("{{\n  \"server\": \"{}\",\n  \"token\": \"{}\"\n}}\n", url_, smoke_token);
      if (!tandel_reports::files::write_atomic(support_ / "server.json", text)) support_.clear();
      fs::permissions(support_ / "server.json", fs::perms::owner_read | fs::perms::owner_write);
    }
    if (setup.start_request && !support_.empty()) {
      const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
      (void)tandel_reports::files::write_atomic(support_ / "start-request.json",
                                                fmt::format("{{\"requestedAt\":{:.3f}}}\n", now));
    }
  }

  bool stand_ins_ready() const { return !url_.empty() && !support_.empty(); }

  void start_window() {
    std::map<std::string, std::string> env = {{"HOME", home_.string()},
                                              {"ZIV_TANDEL_WEB", url_},
                                              // The web app's update check would leave the machine.
                                              {"ZIV_TANDEL_UPDATE_CHECK", "off"},
                                              {"PARVEL_LOG_FRAMES", "1"},
                                              {"PARVEL_LOG_WIDGETS", "1"},
                                              // Not a Lightroom another test starts and stops beside this one.
                                              {"ZIV_TANDEL_TEST_LIGHTROOM_NAME", "no Lightroom in this test"},
                                              // Mesa's and the X libraries' own leaks are not the window's.
                                              {"ASAN_OPTIONS", "detect_leaks=0"}};
    if (!server_json_) {
      env["ZIV_TANDEL_SERVER"] = url_;
      env["ZIV_TANDEL_TOKEN"] = smoke_token;
    }
    window_ = smoke::Child({SMOKE_WINDOW, {}, "", env, dir_ / "window.log"});
  }

  // The requests the stand-in server received, one JSON object a line; the
  // window and the server are stopped first.
  std::string server_requests() {
    window_.stop();
    server_.signal(SIGTERM);
    server_.wait_exit(10s);
    return smoke::read_text(dir_ / "requests.jsonl");
  }

  smoke::Child& window() { return window_; }
  const fs::path& dir() const { return dir_; }
  std::string window_log() const { return smoke::read_text(dir_ / "window.log"); }
  std::size_t frames() const { return smoke::logged_frames(window_log()); }

  // The main window once it is mapped and has drawn, within the time.
  std::optional<smoke::XDisplay::Window> wait_window(smoke::XDisplay& x, std::chrono::seconds within) {
    const auto deadline = Clock::now() + within;
    while (Clock::now() < deadline) {
      if (window_.wait_exit(0ms)) return std::nullopt;
      auto windows = x.windows_of(window_.pid());
      if (!windows.empty() && frames() >= 2) return windows.front();
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  // True once the window logged a widget named `name`, within the time.
  bool wait_widget(const std::string& name, std::chrono::seconds within) const {
    for (const auto deadline = Clock::now() + within; Clock::now() < deadline; std::this_thread::sleep_for(100ms))
      if (smoke::logged_widget(window_log(), name)) return true;
    return false;
  }

  // Waits until no frame was drawn for `quiet`; false when that did not come within the time.
  bool wait_rest(std::chrono::milliseconds quiet, std::chrono::seconds within) {
    const auto deadline = Clock::now() + within;
    std::size_t last = frames();
    auto since = Clock::now();
    while (Clock::now() < deadline) {
      std::this_thread::sleep_for(50ms);
      const std::size_t now = frames();
      if (now != last) {
        last = now;
        since = Clock::now();
      } else if (Clock::now() - since >= quiet) {
        return true;
      }
    }
    return false;
  }

  // Frames drawn over the next two seconds, for the faults' texts.
  std::size_t frames_over_2s() const {
    const std::size_t before = frames();
    std::this_thread::sleep_for(2s);
    return frames() - before;
  }

  // The selected photo's exposure as the stand-in plug-in holds it.
  std::optional<double> exposure() const {
    auto parsed = tandel_base::json::parse(smoke::read_text(dir_ / "settings.json"));
    if (!parsed || !parsed->is_object() || !parsed->contains("1")) return std::nullopt;
    const auto& photo = (*parsed)["1"];
    if (!photo.is_object() || !photo.contains("Exposure2012") || !photo["Exposure2012"].is_number()) return std::nullopt;
    return photo["Exposure2012"].get<double>();
  }

  const fs::path& support() const { return support_; }

  // Stops the window first, so that it never sees its stand-ins go.
  ~Session() {
    window_.stop();
    plugin_.stop();
    server_.stop();
  }

 private:
  fs::path dir_, home_, support_;
  std::string url_;
  bool server_json_ = false;
  smoke::Child server_, plugin_, window_;
};

// A picture of the whole root window; the window's area must not be blank.
void smoke_shoot(smoke::XDisplay& x, const fs::path& screens, const std::string& name, const smoke::Rect& area) {
  const smoke::Shot shot = x.shot_showing(area);
  if (shot.rgba.empty()) {
    runs.fault(name + ": the root window could not be read");
    return;
  }
  const auto path = smoke::write_shot(shot, screens, name);
  if (!path) {
    runs.fault(path.error());
    return;
  }
  // Text, buttons and the message box give many shades; a blank or
  // one-colour window gives a handful.
  if (shot.colours_in(area) < 8) runs.fault(name + ": the window's area is blank");
  runs.note("saved " + path->string());
}

void smoke_click_message_box(smoke::XDisplay& x, const smoke::XDisplay::Window& window) {
  x.focus(window.id);
  const auto at = smoke::message_box_at(x.root_shot(), window.frame);
  if (!at) runs.note("no message box seen on the screen; clicking near the bottom");
  x.click(at ? at->first : window.frame.x + window.frame.width / 2,
          at ? at->second : window.frame.y + window.frame.height - 60);
}

void smoke_dump_log(const Session& session) {
  const std::string log = session.window_log();
  std::string shown;
  for (std::size_t at = 0; at < log.size();) {
    const auto end = std::min(log.find('\n', at), log.size());
    const std::string line = log.substr(at, end - at);
    if (!line.starts_with("frame ")) shown += "  | " + line + "\n";
    at = end + 1;
  }
  std::fprintf(stderr, "window_smoke: the window said (frame lines left out):\n%s", shown.c_str());
}

// Start, rest, a turn that changes the exposure.
// Types the text into the focused window through xdotool; false when it could not.
bool smoke_xdotool_type(const fs::path& dir, const std::string& text) {
  // The child is started by path, not looked up: find it on $PATH here.
  std::optional<fs::path> program;
  const char* path = std::getenv("PATH");
  for (std::string_view rest = path ? path : "/usr/bin:/bin"; !program;) {
    const auto colon = rest.find(':');
    const fs::path candidate = fs::path(std::string(rest.substr(0, colon))) / "xdotool";
    if (::access(candidate.c_str(), X_OK) == 0) program = candidate;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  if (!program) return false;
  smoke::Child typing({program->string(), {"type", "--delay", "40", text}, "", {}, dir / "xdotool.log"});
  const auto status = typing.wait_exit(30s);
  return status && *status == 0;
}

// How many pixels of exactly this colour the area holds.
std::size_t smoke_pixels_of(const smoke::Shot& shot, const smoke::Rect& area, int r, int g, int b) {
  std::size_t n = 0;
  for (int y = std::max(0, area.y); y < std::min(shot.height, area.y + area.height); ++y)
    for (int x = std::max(0, area.x); x < std::min(shot.width, area.x + area.width); ++x) {
      const auto* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
      if (p[0] == r && p[1] == g && p[2] == b) ++n;
    }
  return n;
}

// The runner's numbers for an image, a text field and a slider in its list of widgets.
constexpr int smoke_image_kind = 2;
constexpr int smoke_field_kind = 3;
constexpr int smoke_slider_kind = 6;

// The message box's field where the window last placed it.
std::optional<smoke::LoggedWidget> smoke_field(const Session& session) {
  std::optional<smoke::LoggedWidget> field;
  for (auto& w : smoke::logged_widgets(session.window_log()))
    if (w.kind == smoke_field_kind) field = std::move(w);
  return field;
}

// Rows of the typed words (#e6e6e6) in the field, screen coordinates: the
// first and last pixel rows holding them, and whether any shows right of
// the field before Send.
struct SmokeTyped {
  int top = -1, bottom = -1;
  bool beyond = false;
};

SmokeTyped smoke_typed(const smoke::Shot& shot, const smoke::XDisplay::Window& window, const smoke::LoggedWidget& field,
                       int right_limit) {
  SmokeTyped typed;
  const auto bright = [&](int x, int y) {
    const auto* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
    // Brighter than the hint's #9a9a9a ever is.
    return p[0] >= 170 && p[0] == p[1] && p[1] == p[2];
  };
  for (int y = window.frame.y + field.y; y < window.frame.y + field.y + field.height && y < shot.height; ++y) {
    for (int x = window.frame.x + field.x; x < window.frame.x + right_limit && x < shot.width; ++x) {
      if (!bright(x, y)) continue;
      // The caret is 1.5 points wide; a word is more than that.
      if (x >= window.frame.x + field.x + field.width + 2) typed.beyond = true;
      if (typed.top < 0) typed.top = y;
      typed.bottom = y;
    }
  }
  return typed;
}

// A long message typed into the box wraps inside it: the field is several
// rows high, the words reach down its rows, and none runs past its edge.
void smoke_check_wrapped(smoke::XDisplay& x, Session& session, const smoke::XDisplay::Window& window,
                         const fs::path& screens) {
  session.wait_rest(800ms, 30s);
  smoke_shoot(x, screens, "window-message-wrapped", window.frame);
  const auto field = smoke_field(session);
  const auto send = smoke::logged_widget(session.window_log(), "Send");
  if (!field || !send) return runs.fault("wrap: no message field or no Send button among the window's widgets");
  runs.note(fmt::format("the message field shows {}x{} at {},{}", field->width, field->height, field->x, field->y));
  // One row is 16 points at least; two rows of the 13-point face are 28.
  if (field->height < 26) runs.fault(fmt::format("wrap: the long message left the field {} high, one row", field->height));
  const SmokeTyped typed = smoke_typed(x.root_shot(), window, *field, send->x - 1);
  if (typed.top < 0) return runs.fault("wrap: no typed words in the message field");
  // A row of words is some 12 pixels from the tallest letters down.
  if (typed.bottom - typed.top < 16) runs.fault("wrap: the typed words stand on one row");
  if (typed.beyond) runs.fault("wrap: typed words show right of the message field");
}

// The keypad's Enter is a plain Enter: it sends the message, with no line
// break put into it, from wherever the caret stands.
void smoke_keypad_enter(smoke::XDisplay& x, const fs::path& root) {
  Session session(root, "keypad", {.answers = Answers::Failure});
  if (!session.stand_ins_ready()) return runs.fault("keypad: the stand-ins did not start");
  session.start_window();
  auto window = session.wait_window(x, 60s);
  if (!window) return runs.fault("keypad: the window did not open");
  session.wait_rest(800ms, 30s);
  smoke_click_message_box(x, *window);
  std::this_thread::sleep_for(300ms);
  const std::string message = "Lift the shadows a bit";
  if (!smoke_xdotool_type(session.dir(), message)) x.type(message);
  for (int i = 0; i < 4; ++i) x.key("Left");
  x.key("KP_Enter");
  std::this_thread::sleep_for(1s);
  session.wait_rest(800ms, 60s);
  const std::string requests = session.server_requests();
  std::size_t calls = 0;
  bool whole = false;
  for (std::size_t at = 0; at < requests.size();) {
    const auto end = std::min(requests.find('\n', at), requests.size());
    auto line = tandel_base::json::parse(std::string_view(requests).substr(at, end - at));
    at = end + 1;
    if (!line || !line->is_object() || (*line)["path"] != "/v1/agent/messages") continue;
    ++calls;
    whole = whole || (*line)["body"].get<std::string>().find(message) != std::string::npos;
  }
  if (calls == 0) runs.fault("keypad: the keypad's Enter sent nothing");
  else if (!whole) runs.fault("keypad: the message sent by the keypad's Enter is not the words typed (a line break in it?)");
  else runs.note("the keypad's Enter sent the message as typed");
}

void smoke_click_at(smoke::XDisplay& x, const smoke::XDisplay::Window& window, const smoke::LoggedWidget& widget) {
  x.click(window.frame.x + widget.x + widget.width / 2, window.frame.y + widget.y + widget.height / 2);
}

// Clicks the widget where the window last placed it; false when it is not there.
// The picker's own window draws after the main one, so of two widgets with one
// name (the footer's and the picker's Cancel) the last is the picker's.
bool smoke_click_widget(smoke::XDisplay& x, const Session& session, const smoke::XDisplay::Window& window,
                        const std::string& name) {
  std::optional<smoke::LoggedWidget> widget;
  for (auto& w : smoke::logged_widgets(session.window_log()))
    if (w.name == name) widget = std::move(w);
  if (!widget) return false;
  smoke_click_at(x, window, *widget);
  return true;
}

// The program's window other than the main one, once it is mapped, within the time.
std::optional<smoke::XDisplay::Window> smoke_second_window(smoke::XDisplay& x, Session& session,
                                                           const smoke::XDisplay::Window& main,
                                                           std::chrono::seconds within) {
  for (const auto deadline = Clock::now() + within; Clock::now() < deadline;) {
    for (const auto& w : x.windows_of(session.window().pid()))
      if (w.id != main.id) return w;
    std::this_thread::sleep_for(100ms);
  }
  return std::nullopt;
}

// True once the main window is the program's only one, within the time.
bool smoke_second_gone(smoke::XDisplay& x, Session& session, const smoke::XDisplay::Window& main,
                       std::chrono::seconds within) {
  for (const auto deadline = Clock::now() + within; Clock::now() < deadline;) {
    const auto windows = x.windows_of(session.window().pid());
    if (std::ranges::all_of(windows, [&](const auto& w) { return w.id == main.id; })) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

// The message sent after three points were marked reached the server with them.
void smoke_check_points(const std::string& requests, const std::string& asked) {
  for (std::size_t at = 0; at < requests.size();) {
    const auto end = std::min(requests.find('\n', at), requests.size());
    auto line = tandel_base::json::parse(std::string_view(requests).substr(at, end - at));
    at = end + 1;
    if (!line || !line->is_object() || (*line)["path"] != "/v1/agent/messages") continue;
    const std::string body = (*line)["body"].get<std::string>();
    if (body.find(asked) == std::string::npos) continue;
    if (body.find("The photographer marked 3 points on the render") == std::string::npos ||
        body.find("Point 3 ") == std::string::npos || body.find("Point 4 ") != std::string::npos) {
      const auto said = body.find("marked");
      runs.fault("viewer: the message after Done did not carry three measured points: " +
                 (said == std::string::npos ? std::string("no points") : body.substr(said, 200)));
    } else {
      runs.note("the server got the message with its three points");
    }
    return;
  }
  runs.fault("viewer: the server never got the message sent after the points were marked");
}

void smoke_start_and_turn(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  Session session(root, "turn", {.server_json = true});
  if (!session.stand_ins_ready()) return runs.fault("turn: the stand-ins did not start");
  session.start_window();
  auto window = session.wait_window(x, 60s);
  if (!window) {
    smoke_dump_log(session);
    return runs.fault("turn: the window did not open");
  }
  runs.note(fmt::format("window \"{}\" at {},{} {}x{}", window->title, window->frame.x, window->frame.y,
                        window->frame.width, window->frame.height));
  if (!session.wait_rest(800ms, 30s))
    runs.fault(fmt::format("turn: the window did not come to rest after start ({} frames in 2 s)", session.frames_over_2s()));
  smoke_shoot(x, screens, "window-start", window->frame);
  {
    // The first screen: the header's and the chat's greys.
    const smoke::Shot first = x.root_shot();
    if (smoke_pixels_of(first, window->frame, 0x33, 0x33, 0x33) < 1000) runs.fault("start: no header or input panel (#333333)");
    if (smoke_pixels_of(first, window->frame, 0x2d, 0x2d, 0x2d) < 1000) runs.fault("start: no chat area (#2d2d2d)");
  }

  // Frames at rest: only the timers' and the 2-s poll's, never a busy loop.
  x.move(window->frame.x + window->frame.width + 20, window->frame.y + 20);  // the pointer off the window
  session.wait_rest(800ms, 10s);
  const std::size_t before = session.frames();
  std::this_thread::sleep_for(10s);
  const std::size_t at_rest = session.frames() - before;
  runs.note(fmt::format("frames drawn at rest over 10 s: {}", at_rest));
  if (at_rest > 20) runs.fault(fmt::format("turn: {} frames drawn over 10 s at rest", at_rest));

  if (session.exposure() != 0.0) runs.fault("turn: the photo's exposure was not 0 before the turn");
  smoke_click_message_box(x, *window);
  std::this_thread::sleep_for(300ms);  // the field takes the keyboard in the click's frame
  // A request as photographers write them, longer than the box is wide.
  const std::string message =
      "Brighten it a bit, keep the sky as it is, lift the shadows on the faces and warm the skin a little";
  if (!smoke_xdotool_type(session.dir(), message)) {
    runs.note("xdotool is missing or failed; typing through XTest");
    x.type(message);
  }
  smoke_check_wrapped(x, session, *window, screens);
  // Escape never takes the words: they go out whole with Return.
  x.key("Escape");
  std::this_thread::sleep_for(500ms);
  session.wait_rest(800ms, 30s);
  smoke_shoot(x, session.dir(), "typed-escape", window->frame);  // kept with the run's logs
  x.key("Return");
  const auto deadline = Clock::now() + 90s;
  while (Clock::now() < deadline && session.exposure() != 0.5) std::this_thread::sleep_for(100ms);
  if (session.exposure() != 0.5) {
    smoke_dump_log(session);
    runs.fault("turn: the stand-in plug-in never held the exposure of +0.5");
  }
  if (!session.wait_rest(800ms, 60s))
    runs.fault(fmt::format("turn: the window did not come to rest after the turn ({} frames in 2 s)", session.frames_over_2s()));
  smoke_shoot(x, screens, "window-turn", window->frame);
  if (session.window().wait_exit(0ms)) return runs.fault("turn: the window ended by itself");
  {
    // The photographer's message in its box, and the answer's text below it.
    const smoke::Shot turn = x.root_shot();
    if (smoke_pixels_of(turn, window->frame, 60, 60, 60) < 200) runs.fault("turn: no message box (rgb(60, 60, 60)) in the chat");
    if (smoke_pixels_of(turn, window->frame, 208, 208, 208) < 20) runs.fault("turn: no answer text (grey 208) in the chat");
  }

  // What the server heard is read once the session ends, whatever the picker does.
  struct SmokeHeard {
    Session& session;
    const std::string& message;
    ~SmokeHeard() {
      // The server heard the message once, with the words typed.
      const std::string requests = session.server_requests();
      std::size_t calls = 0;
      bool with_text = false;
      for (std::size_t at = 0; at < requests.size();) {
        const auto end = std::min(requests.find('\n', at), requests.size());
        auto line = tandel_base::json::parse(std::string_view(requests).substr(at, end - at));
        at = end + 1;
        if (!line || !line->is_object() || (*line)["path"] != "/v1/agent/messages") continue;
        // The turn's first call carries the message; later ones carry tool results.
        if (++calls == 1) with_text = (*line)["body"].get<std::string>().find(message) != std::string::npos;
      }
      runs.note(fmt::format("the server got {} /v1/agent/messages calls for the turn", calls));
      if (calls == 0) runs.fault("turn: the server got no /v1/agent/messages call");
      else if (!with_text) runs.fault("turn: the first /v1/agent/messages call did not carry the typed words");
      if (!points_message.empty()) smoke_check_points(requests, points_message);
    }
    // The message sent after points were marked; empty until then.
    std::string points_message;
  } heard{session, message};

  // Mark points, where the window last placed it.
  if (!smoke_click_widget(x, session, *window, "Mark points"))
    return runs.fault("picker: no enabled Mark points button in the window");
  auto picker = smoke_second_window(x, session, *window, 30s);
  if (!picker) return runs.fault("picker: Mark points opened no window of its own");
  runs.note(fmt::format("picker window \"{}\" at {},{} {}x{}", picker->title, picker->frame.x, picker->frame.y,
                        picker->frame.width, picker->frame.height));
  session.wait_rest(800ms, 30s);
  smoke_shoot(x, screens, "window-picker", picker->frame);

  // Back to the chat: the picture in it opens the viewer.
  if (!smoke_click_widget(x, session, *picker, "Cancel")) return runs.fault("viewer: the picker window has no Cancel");
  if (!smoke_second_gone(x, session, *window, 30s)) return runs.fault("viewer: Cancel left the picker window open");
  session.wait_rest(800ms, 30s);
  std::optional<smoke::LoggedWidget> picture;
  for (const auto& widget : smoke::logged_widgets(session.window_log()))
    if (widget.kind == smoke_image_kind && widget.name.starts_with('/')) picture = widget;
  if (!picture) return runs.fault("viewer: no picture in the chat");
  runs.note("the chat's picture: " + picture->name);
  smoke_click_at(x, *window, *picture);
  if (!session.wait_widget("Back", 20s))
    return runs.fault("viewer: a click on the chat's picture did not open the viewer");
  session.wait_rest(800ms, 30s);
  smoke_shoot(x, screens, "window-viewer", window->frame);

  // Mark points of the viewer: the picker in its own window, on that picture.
  if (!smoke_click_widget(x, session, *window, "Mark points")) return runs.fault("viewer: no Mark points in the viewer");
  picker = smoke_second_window(x, session, *window, 30s);
  if (!picker) return runs.fault("viewer: Mark points opened no picker window");
  session.wait_rest(800ms, 30s);
  const auto image = smoke::logged_widget(session.window_log(), "The image");
  if (!image) return runs.fault("viewer: the picker shows no image");
  // Around the image area's centre, where the fitted picture always is.
  const int step = std::max(4, std::min({image->width, image->height, 400}) / 10);
  const int cx = image->x + image->width / 2, cy = image->y + image->height / 2;
  // Each point is waited for before the next click: a loaded machine can take
  // seconds to show one, and a click on a listed point would remove it.
  int listed = 0;
  for (const auto& [dx, dy] : {std::pair{-step, -step / 2}, std::pair{step, 0}, std::pair{0, step}}) {
    x.click(picker->frame.x + cx + dx, picker->frame.y + cy + dy);
    if (!session.wait_widget(fmt::format("Remove point {}", listed + 1), 20s)) break;
    ++listed;
  }
  if (listed < 3) runs.fault(fmt::format("viewer: three clicks on the image listed {} points", listed));
  session.wait_rest(500ms, 20s);
  smoke_shoot(x, screens, "window-viewer-points", picker->frame);
  if (!smoke_click_widget(x, session, *picker, "Done")) return runs.fault("viewer: Done is not enabled after three points");
  if (!smoke_second_gone(x, session, *window, 30s)) return runs.fault("viewer: Done left the picker window open");
  session.wait_rest(800ms, 30s);

  // The next message carries the points.
  smoke_click_message_box(x, *window);
  std::this_thread::sleep_for(300ms);
  const std::string asked = "What colour are these";
  if (!smoke_xdotool_type(session.dir(), asked)) x.type(asked);
  // The edit's strength row stands in the chat: Send takes the click all the same.
  session.wait_rest(800ms, 30s);
  if (!smoke_click_widget(x, session, *window, "Send")) {
    runs.fault("viewer: Send is not enabled beside the strength row; sending with Return");
    x.key("Return");
  }
  // Whole: a click into the box and the typing right after keep every letter.
  heard.points_message = asked;
  std::this_thread::sleep_for(1s);
  if (!session.wait_rest(800ms, 60s))
    runs.fault(fmt::format("viewer: the window did not come to rest after the message with points ({} frames in 2 s)",
                           session.frames_over_2s()));
  smoke_shoot(x, screens, "window-points-sent", window->frame);

  // Started again, the window reopens the chat with the strength slider under
  // the agent's edit.
  const std::size_t restarted_at = session.window_log().size();
  session.window().stop();
  session.start_window();
  window = session.wait_window(x, 60s);
  if (!window) return runs.fault("reopened: the window did not open again");
  const auto slider_shown = [&] {
    const std::string log = session.window_log();
    for (const auto& widget : smoke::logged_widgets(log.substr(std::min(restarted_at, log.size()))))
      if (widget.kind == smoke_slider_kind) return true;
    return false;
  };
  bool slider = false;
  for (const auto deadline = Clock::now() + 60s; !slider && Clock::now() < deadline; std::this_thread::sleep_for(200ms))
    slider = slider_shown();
  session.wait_rest(800ms, 30s);
  smoke_shoot(x, screens, "window-reopened", window->frame);
  if (!slider) {
    smoke_dump_log(session);
    runs.fault("reopened: the chat shows no strength slider under the agent's edit");
  }
}

// The server fails every message: an error row with Try again.
void smoke_error_row(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  Session session(root, "error", {.answers = Answers::Failure});
  if (!session.stand_ins_ready()) return runs.fault("error: the stand-ins did not start");
  session.start_window();
  auto window = session.wait_window(x, 60s);
  if (!window) return runs.fault("error: the window did not open");
  session.wait_rest(800ms, 30s);
  smoke_click_message_box(x, *window);
  x.type("Brighten it a bit");
  x.key("Return");
  std::this_thread::sleep_for(1s);
  if (!session.wait_rest(800ms, 90s))
    runs.fault(fmt::format("error: the window did not come to rest after the failed turn ({} frames in 2 s)",
                           session.frames_over_2s()));
  smoke_shoot(x, screens, "window-error", window->frame);
}

// The window in the language Lightroom reports.
void smoke_language(smoke::XDisplay& x, const fs::path& root, const fs::path& screens, const std::string& tag) {
  Session session(root, "language-" + tag, {.language = tag});
  if (!session.stand_ins_ready()) return runs.fault(tag + ": the stand-ins did not start");
  session.start_window();
  auto window = session.wait_window(x, 60s);
  if (!window) return runs.fault(tag + ": the window did not open");
  // The poll reads Lightroom's language after its first read of the selection.
  std::this_thread::sleep_for(3s);
  if (!session.wait_rest(800ms, 30s))
    runs.fault(fmt::format("{}: the window did not come to rest ({} frames in 2 s)", tag, session.frames_over_2s()));
  smoke_shoot(x, screens, "window-" + tag, window->frame);
}

// Started with Lightroom: the window follows it when it quits.
void smoke_lightroom_quits(smoke::XDisplay& x, const fs::path& root) {
  Session session(root, "lightroom", {.start_request = true});
  if (!session.stand_ins_ready()) return runs.fault("lightroom: the stand-ins did not start");
  smoke::Child lightroom({"/bin/sleep", {"600"}, "Adobe Lightroom Classic", {}, session.dir() / "lightroom.log"});
  session.start_window();
  auto window = session.wait_window(x, 60s);
  if (!window) {
    smoke_dump_log(session);
    return runs.fault("lightroom: the window did not open");
  }
  session.wait_rest(800ms, 30s);
  // Long enough for the watch to have seen Lightroom running.
  std::this_thread::sleep_for(3s);
  lightroom.signal(SIGKILL);
  lightroom.wait_exit(5s);
  const auto status = session.window().wait_exit(40s);
  if (!status) {
    smoke_dump_log(session);
    return runs.fault("lightroom: the window stayed open after Lightroom Classic quit");
  }
  if (*status != 0) {
    smoke_dump_log(session);
    runs.fault(fmt::format("lightroom: the window ended with status {} after Lightroom Classic quit", *status));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path screens = argc > 1 ? fs::path(argv[1]) : fs::path("build/screens");
  auto stage = smoke::set_stage("window_smoke", screens);
  if (!stage) return stage.error();
  const fs::path root = stage->root;
  auto& x = stage->x;
  auto& xvfb = stage->xvfb;

  smoke_start_and_turn(*x, root, screens);
  smoke_error_row(*x, root, screens);
  smoke_keypad_enter(*x, root);
  for (const std::string tag : {"de", "ja", "th"}) smoke_language(*x, root, screens, tag);
  smoke_lightroom_quits(*x, root);

  x.reset();
  xvfb.process.stop();
  return runs.finish(root, "the runs' logs", "all runs passed");
}
