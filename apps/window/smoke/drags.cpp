// Drags that follow the pointer, in the real program under Xvfb beside
// server-peer and plugin-peer: the button pressed and released through XTest
// and the pointer moved between in ten steps 0.2 s apart, as a person drags
// slowly, by warping it as remote desktops do (no raw input, which SDL's
// own idea of the pointer waits for):
//   - across the words in the message box: the selection grows with each
//     step, and what is typed next takes the selected words' place;
//   - the strength slider's handle: the value drawn follows each step before
//     the release, and the plug-in's exposure follows the value let go;
//     typing on afterwards goes to the message box;
//   - the scroll bar of a long chat: the chat scrolls with each step while
//     the button is held, and stays where it was let go; typing on goes to
//     the message box.
// Pictures go to SCREENS-DIR. Exit 77 when Xvfb is missing.
//
//   window_drags SCREENS-DIR
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "processes.hpp"
#include "window_run.hpp"
#include "x_display.hpp"
#include "xvfb.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using DragClock = std::chrono::steady_clock;

namespace {

const std::string drag_token = "tndl_" + std::string(43, 'g');
const std::string drag_hint = "Ask Parvel to edit this photo, or ask about it";
smoke::Findings drags("window_drags");

// One logged line of a list of widgets: a widget or a text, where it was.
struct DragLine {
  bool text = false;
  int x = 0, y = 0, width = 0, height = 0;
  std::string name;
};
using DragList = std::vector<DragLine>;

// Every list of widgets the log holds after `from`, in order.
std::vector<DragList> drag_lists(const std::string& log, std::size_t from) {
  std::vector<DragList> lists;
  DragList* open = nullptr;
  for (std::size_t at = from; at < log.size();) {
    const auto end = std::min(log.find('\n', at), log.size());
    const std::string line = log.substr(at, end - at);
    at = end + 1;
    if (line.starts_with("widgets ")) {
      if (line == "widgets end") open = nullptr;
      else open = &lists.emplace_back();
      continue;
    }
    if (open == nullptr) continue;
    int kind = 0, enabled = 0, used = 0;
    float x = 0, y = 0, w = 0, h = 0;
    const bool text = line.starts_with("text ");
    if (!text && !line.starts_with("widget ")) continue;
    const char* fields = line.c_str() + (text ? 5 : 7);
    if (std::sscanf(fields, "%d %d %f %f %f %f %n", &kind, &enabled, &x, &y, &w, &h, &used) != 6 || used == 0) continue;
    open->push_back(DragLine{text, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h),
                             line.substr(static_cast<std::size_t>(used) + (text ? 5 : 7))});
  }
  // A list still being written is not whole yet.
  if (open != nullptr) lists.pop_back();
  return lists;
}

// The percent the strength slider's value text shows in a list: the text
// right of the slider on its row that reads as a percent.
std::optional<int> drag_strength_in(const DragList& list) {
  const auto slider =
      std::find_if(list.begin(), list.end(), [](const DragLine& l) { return !l.text && l.name == "Strength"; });
  if (slider == list.end()) return std::nullopt;
  for (const auto& line : list) {
    if (!line.text || line.x < slider->x + slider->width) continue;
    if (std::abs(line.y + line.height / 2 - (slider->y + slider->height / 2)) > 12) continue;
    int percent = 0;
    if (std::sscanf(line.name.c_str(), "%d", &percent) == 1 && line.name.ends_with("%")) return percent;
  }
  return std::nullopt;
}

bool drag_wait(const std::function<bool()>& done, std::chrono::seconds within) {
  for (const auto deadline = DragClock::now() + within; DragClock::now() < deadline; std::this_thread::sleep_for(100ms))
    if (done()) return true;
  return done();
}

smoke::Rect drag_on_screen(const smoke::XDisplay::Window& window, const smoke::LoggedWidget& w) {
  return {window.frame.x + w.x, window.frame.y + w.y, w.width, w.height};
}

// Across the words in the message box, from past their end to before their
// start: the selection (grey 90 under the words) grows with each step while
// held; then the words typed take the selection's place, and Return sends
// them alone.
void drag_selection(smoke::XDisplay& x, smoke::WindowRun& run, const smoke::XDisplay::Window& window,
                    const fs::path& screens) {
  x.type("alpha beta gamma delta epsilon zeta eta theta");
  run.wait_rest();
  const auto field = smoke::logged_widget(run.log(), drag_hint);
  if (!field) return drags.fault("selection: no message field");
  const smoke::Rect area = drag_on_screen(window, *field);
  const int y = area.y + area.height / 2;
  const int from = area.x + area.width - 4, to = area.x - 6;
  x.move(from, y);
  std::this_thread::sleep_for(300ms);
  x.button(true);
  std::vector<std::size_t> selected;
  for (int k = 1; k <= 10; ++k) {
    x.warp(from + (to - from) * k / 10, y);
    std::this_thread::sleep_for(200ms);
    selected.push_back(x.root_shot().greys_in(area, 85, 95));
    if (k == 5) drags.save(x, window, screens, "window-drag-selection");
  }
  x.button(false);
  drags.note(fmt::format("selection: {} pixels selected, step by step", fmt::join(selected, " ")));
  // Nothing selected before the words' end; then it grows, never back.
  for (std::size_t k = 1; k < selected.size(); ++k)
    if (selected[k] + 20 < selected[k - 1])
      drags.fault(fmt::format("selection: it shrank from {} to {} pixels at step {} while held", selected[k - 1],
                              selected[k], k + 1));
  if (selected.back() < 1000) drags.fault("selection: the words were not selected at the end of the drag");
  run.wait_rest();
  x.type("Make it brighter");
  x.key("Return");
  if (!run.wait_exposure(0.5, 90s)) return drags.fault("selection: the turn never brought the exposure to +0.5");
  const auto sent = run.sent();
  if (sent != std::vector<std::string>{"Make it brighter"})
    drags.fault(fmt::format("selection: sent \"{}\", not the typed words in place of the selected ones",
                            fmt::join(sent, "\", \"")));
}

// The strength handle pressed at its middle (100 %) and moved right 3
// points a step: the value drawn before the release follows each step and
// never goes back; let go, the plug-in's exposure follows it. Typing on goes
// to the message box.
void drag_strength(smoke::XDisplay& x, smoke::WindowRun& run, const smoke::XDisplay::Window& window,
                   const fs::path& screens) {
  if (!drag_wait([&] { return smoke::logged_widget(run.log(), "Strength").has_value(); }, 30s))
    return drags.fault("strength: no strength slider after the turn");
  run.wait_rest();
  const auto slider = smoke::logged_widget(run.log(), "Strength");
  const auto before = drag_lists(run.log(), 0);
  if (!slider || before.empty() || drag_strength_in(before.back()) != 100)
    return drags.fault("strength: the slider does not show 100 % after the turn");
  const smoke::Rect area = drag_on_screen(window, *slider);
  // The track runs from 2 points inside either end; 100 % is its middle.
  const double track = area.width - 4;
  const int middle = area.x + 2 + static_cast<int>(std::lround(track / 2));
  const int y = area.y + area.height / 2;
  x.move(middle, y);
  std::this_thread::sleep_for(300ms);
  const std::size_t pressed_at = run.log().size();
  x.button(true);
  std::vector<int> shown;
  for (int k = 1; k <= 10; ++k) {
    x.warp(middle + 3 * k, y);
    std::this_thread::sleep_for(200ms);
    // A loaded machine may draw the step later: wait for it a while.
    const int wanted = static_cast<int>(std::lround((track / 2 + 3 * k) / track * 200));
    int now = -1;
    drag_wait([&] {
      const auto lists = drag_lists(run.log(), pressed_at);
      now = lists.empty() ? -1 : drag_strength_in(lists.back()).value_or(-1);
      return std::abs(now - wanted) <= 1;
    }, 3s);
    shown.push_back(now);
    if (k == 5) drags.save(x, window, screens, "window-drag-strength");
  }
  // Every value drawn while held, in order.
  std::vector<int> drawn;
  for (const auto& list : drag_lists(run.log(), pressed_at))
    if (const auto v = drag_strength_in(list); v && (drawn.empty() || drawn.back() != *v)) drawn.push_back(*v);
  x.button(false);
  drags.note(fmt::format("strength: {} % step by step; drawn while held: {}", fmt::join(shown, " "),
                         fmt::join(drawn, " ")));
  for (int k = 1; k <= 10; ++k) {
    const int wanted = static_cast<int>(std::lround((track / 2 + 3 * k) / track * 200));
    if (std::abs(shown[static_cast<std::size_t>(k) - 1] - wanted) > 1)
      drags.fault(fmt::format("strength: {} points along, the slider shows {} %, not {} %", 3 * k,
                              shown[static_cast<std::size_t>(k) - 1], wanted));
  }
  for (std::size_t i = 1; i < drawn.size(); ++i)
    if (drawn[i] < drawn[i - 1])
      drags.fault(fmt::format("strength: the value drawn went back from {} % to {} % while held", drawn[i - 1],
                              drawn[i]));
  const int let_go = shown.back();
  if (!run.wait_exposure(0.005 * let_go, 20s))
    drags.fault(fmt::format("strength: let go at {} %, the exposure is {}, not {:.2f}", let_go,
                            run.exposure().value_or(-99), 0.005 * let_go));
  run.wait_rest();
  const auto lists = drag_lists(run.log(), 0);
  if (lists.empty() || drag_strength_in(lists.back()) != let_go)
    drags.fault(fmt::format("strength: let go at {} %, the slider shows {} %", let_go,
                            lists.empty() ? -1 : drag_strength_in(lists.back()).value_or(-1)));
  // What a person does next: types on.
  x.type("and warmer");
  run.wait_rest();
  const auto field = smoke::logged_widget(run.log(), drag_hint);
  if (!field) return drags.fault("strength: no message field after the drag");
  const std::size_t typed = x.root_shot().greys_in(drag_on_screen(window, *field), 170, 255);
  drags.note(fmt::format("strength: {} pixels of words typed after the drag in the message box", typed));
  if (typed < 60) drags.fault("strength: the words typed after the drag are not in the message box");
  drags.save(x, window, screens, "window-drag-strength-typed");
}

void drag_edit_run(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  smoke::WindowRun run(root / "edit", {.window = DRAG_WINDOW,
                                       .server_peer = DRAG_SERVER_PEER,
                                       .plugin_peer = DRAG_PLUGIN_PEER,
                                       .account = fs::path(DRAG_STAND_INS) / "account.json",
                                       .token = drag_token,
                                       .streams = fs::path(DRAG_STAND_INS) / "streams",
                                       .plugin_settings = true});
  const auto window = smoke::start_for_keys(x, run, drags);
  if (!window) return;
  drag_selection(x, run, *window, screens);
  drag_strength(x, run, *window, screens);
}

// A saved chat of the selected photo: forty turns of long answers.
bool drag_write_chat(const fs::path& home) {
  return smoke::write_saved_chat(
      home, {.id = "drags",
             .turns = 40,
             .answer = "The sky holds most of the light here, so I would keep the highlights where they are and lift "
                       "the shadows on the left a little, then warm the midtones a touch."});
}

// Where the chat stands: the y of each photographer's message "(N)" in a
// list of widgets, by N.
std::map<int, int> drag_messages_in(const DragList& list) {
  std::map<int, int> at;
  const std::string head = "What would you change? (";
  for (const auto& line : list) {
    if (!line.name.starts_with(head)) continue;
    int n = 0;
    if (std::sscanf(line.name.c_str() + head.size(), "%d", &n) == 1) at[n] = line.y;
  }
  return at;
}

// How far the chat moved down from `a` to `b`: the shift of a message both
// show; none when they share none.
std::optional<int> drag_moved(const DragList& a, const DragList& b) {
  const auto from = drag_messages_in(a), to = drag_messages_in(b);
  for (const auto& [n, y] : to)
    if (const auto it = from.find(n); it != from.end()) return y - it->second;
  return std::nullopt;
}

// The handle of the chat's scroll bar: a run of the bar's greys at least 24
// pixels tall in a column near the window's right edge, between `top` and
// `bottom`; its column and middle.
std::optional<std::pair<int, int>> drag_bar_handle(const smoke::Shot& shot, const smoke::XDisplay::Window& window,
                                                   int top, int bottom) {
  const auto bar = [&](int x, int y) {
    const auto* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
    return p[0] == p[1] && p[1] == p[2] && p[0] >= 68 && p[0] <= 100;
  };
  for (int x = window.frame.x + window.frame.width - 1; x > window.frame.x + window.frame.width - 40; --x) {
    int run = 0;
    for (int y = top; y <= bottom; ++y) {
      if (y < bottom && bar(x, y)) {
        ++run;
        continue;
      }
      if (run >= 24) return std::pair{x - 1, y - run / 2};
      run = 0;
    }
  }
  return std::nullopt;
}

// How far the chat has moved down in each list after the first, each list
// measured against the one before (a message both show); none from the
// first list that shares no message with the one before.
std::vector<std::optional<int>> drag_chat_moves(const std::vector<DragList>& lists) {
  std::vector<std::optional<int>> moves;
  std::optional<int> total = 0;
  for (std::size_t i = 1; i < lists.size(); ++i) {
    const auto step = drag_moved(lists[i - 1], lists[i]);
    total = total && step ? std::optional<int>(*total + *step) : std::nullopt;
    moves.push_back(total);
  }
  return moves;
}

// The chat's scroll bar dragged up 20 pixels a step: the chat moves down
// with each step while held and never back, and stays where it was let go.
void drag_chat_run(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  const fs::path dir = root / "chat";
  fs::create_directories(dir / "home");
  if (!drag_write_chat(dir / "home")) return drags.fault("chat: the saved chat could not be written");
  smoke::WindowRun run(dir, {.window = DRAG_WINDOW,
                             .server_peer = DRAG_SERVER_PEER,
                             .plugin_peer = DRAG_PLUGIN_PEER,
                             .account = fs::path(DRAG_STAND_INS) / "account.json",
                             .token = drag_token});
  const auto window = smoke::start_for_keys(x, run, drags);
  if (!window) return;
  if (!drag_wait([&] {
        const auto lists = drag_lists(run.log(), 0);
        return !lists.empty() && !drag_messages_in(lists.back()).empty();
      }, 30s))
    return drags.fault("chat: the saved chat's messages are not listed");
  run.wait_rest();
  const auto field = smoke::logged_widget(run.log(), drag_hint);
  const auto chat_button = smoke::logged_widget(run.log(), "New chat");
  if (!field || !chat_button) return drags.fault("chat: no message field or New chat button");
  const int top = window->frame.y + chat_button->y + chat_button->height + 12;
  const int bottom = window->frame.y + field->y - 12;
  const auto handle = drag_bar_handle(x.root_shot(), *window, top, bottom);
  if (!handle) {
    drags.save(x, *window, screens, "window-drag-chat-no-bar");
    return drags.fault("chat: no scroll bar handle at the chat's right edge");
  }
  x.move(handle->first, handle->second);
  std::this_thread::sleep_for(300ms);
  run.wait_rest();
  // The list the drag starts from, then every list drawn from the press on.
  const std::size_t pressed_at = run.log().size();
  const DragList start = drag_lists(run.log(), 0).back();
  const auto with_start = [&] {
    auto lists = drag_lists(run.log(), pressed_at);
    lists.insert(lists.begin(), start);
    return lists;
  };
  x.button(true);
  std::vector<std::string> moved;
  std::optional<int> last;
  for (int k = 1; k <= 10; ++k) {
    x.warp(handle->first, handle->second - 20 * k);
    std::this_thread::sleep_for(200ms);
    // A loaded machine may draw the step later: wait for it a while.
    std::optional<int> now;
    drag_wait([&] {
      const auto moves = drag_chat_moves(with_start());
      now = moves.empty() ? std::nullopt : moves.back();
      return now && *now > last.value_or(0);
    }, 3s);
    moved.push_back(now ? std::to_string(*now) : "?");
    if (!now || *now <= last.value_or(0))
      drags.fault(fmt::format("chat: {} pixels up the bar, the chat moved {} (before: {})", 20 * k,
                              now ? std::to_string(*now) : "out of step", last.value_or(0)));
    if (now) last = now;
    if (k == 5) drags.save(x, *window, screens, "window-drag-chat");
  }
  x.button(false);
  // Every place drawn while held, in order: never back.
  std::vector<int> drawn;
  for (const auto& m : drag_chat_moves(with_start()))
    if (m && (drawn.empty() || drawn.back() != *m)) drawn.push_back(*m);
  drags.note(fmt::format("chat: moved {} step by step; drawn: {}", fmt::join(moved, " "), fmt::join(drawn, " ")));
  for (std::size_t i = 1; i < drawn.size(); ++i)
    if (drawn[i] < drawn[i - 1])
      drags.fault(fmt::format("chat: it went back from {} to {} while held", drawn[i - 1], drawn[i]));
  run.wait_rest();
  const auto moves = drag_chat_moves(with_start());
  const std::optional<int> after = moves.empty() ? std::nullopt : moves.back();
  if (after != last)
    drags.fault(fmt::format("chat: let go at {}, it stands at {}", last.value_or(0),
                            after ? std::to_string(*after) : "out of step"));
  // What a person does next: types on, into the box that had the keyboard.
  x.type("and cooler");
  run.wait_rest();
  const std::size_t typed = x.root_shot().greys_in(drag_on_screen(*window, *field), 170, 255);
  drags.note(fmt::format("chat: {} pixels of words typed after the drag in the message box", typed));
  if (typed < 60) drags.fault("chat: the words typed after the drag are not in the message box");
  drags.save(x, *window, screens, "window-drag-chat-typed");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path screens = argc > 1 ? fs::path(argv[1]) : fs::path("build/screens");
  auto stage = smoke::set_stage("window_drags", screens);
  if (!stage) return stage.error();
  drag_edit_run(*stage->x, stage->root, screens);
  drag_chat_run(*stage->x, stage->root, screens);
  stage->x.reset();
  stage->xvfb.process.stop();
  return drags.finish(stage->root, "the runs' logs", "all checks passed");
}
