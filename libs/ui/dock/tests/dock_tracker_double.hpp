// A scripted backend for the window tracker: the application's windows and
// the window list are plain values the test sets, the calls are counted, and
// notices are sent by hand. The clock is the test's.
#pragma once

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "parvel_ui/dock/tracker.hpp"

namespace parvel_ui::dock::tracker::testing {

struct ScriptedWindow {
  Element element = 0;
  bool standard = true;
  std::optional<bool> minimized = false;
  std::optional<bool> fullscreen = false;
  std::optional<Rect> frame;  // none: the frame cannot be read
};

class ScriptedBackend final : public Backend {
 public:
  // The application's half.
  bool is_trusted = true;
  bool prompt_answer = false;
  int prompts = 0;
  int panes_opened = 0;
  std::optional<std::int32_t> pid;  // none: not running
  bool app_active = false;
  bool app_hidden = false;
  bool attach_works = true;
  int attaches = 0;
  int detaches = 0;
  int running_calls = 0;
  NoticeSink sink;
  std::set<Element> watched;
  std::vector<ScriptedWindow> app_windows;

  // The window list, front to back, and the button.
  std::vector<Listed> list;
  bool button = false;
  int windows_of_calls = 0;
  int window_calls = 0;

  bool trusted() override { return is_trusted; }
  bool prompt_permission() override {
    ++prompts;
    return prompt_answer;
  }
  void open_permission_pane() override { ++panes_opened; }
  std::optional<std::int32_t> running(std::string_view) override {
    ++running_calls;
    return pid;
  }
  bool active(std::int32_t) override { return app_active; }
  bool hidden(std::int32_t) override { return app_hidden; }
  bool attach(std::int32_t, NoticeSink s) override {
    ++attaches;
    if (!attach_works) return false;
    sink = std::move(s);
    return true;
  }
  void detach() override {
    ++detaches;
    sink = nullptr;
  }
  void watch(Element window) override { watched.insert(window); }
  void unwatch(Element window) override { watched.erase(window); }
  std::vector<Element> windows() override {
    std::vector<Element> out;
    for (const auto& w : app_windows) out.push_back(w.element);
    return out;
  }
  bool standard(Element e) override { return find(e) != nullptr && find(e)->standard; }
  std::optional<bool> minimized(Element e) override {
    return find(e) != nullptr ? find(e)->minimized : std::nullopt;
  }
  std::optional<bool> fullscreen(Element e) override {
    return find(e) != nullptr ? find(e)->fullscreen : std::nullopt;
  }
  std::optional<Rect> frame(Element e) override { return find(e) != nullptr ? find(e)->frame : std::nullopt; }

  std::vector<Listed> windows_of(std::int32_t of) override {
    ++windows_of_calls;
    std::vector<Listed> out;
    for (const auto& l : list) {
      if (l.pid == of) out.push_back(l);
    }
    return out;
  }
  std::optional<Listed> window(std::uint64_t number) override {
    ++window_calls;
    for (const auto& l : list) {
      if (l.number == number) return l;
    }
    return std::nullopt;
  }
  bool button_down() override { return button; }

  // Moves a window in both halves (the same window has one frame everywhere).
  void move(Element e, const Rect& to) {
    if (auto* w = find(e)) w->frame = to;
    for (auto& l : list) {
      if (l.number == e) l.bounds = to;
    }
  }
  void notice(Notice n, Element e) {
    if (sink) sink(n, e);
  }

 private:
  ScriptedWindow* find(Element e) {
    const auto it = std::find_if(app_windows.begin(), app_windows.end(),
                                 [e](const ScriptedWindow& w) { return w.element == e; });
    return it == app_windows.end() ? nullptr : &*it;
  }
};

}  // namespace parvel_ui::dock::tracker::testing
