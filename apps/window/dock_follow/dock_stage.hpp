// The stage of the dock's X11 runs: a private Xvfb with openbox (EWMH needs a
// window manager) and fake-lightroom as a separate process driven through its
// standard input. Xlib stays inside dock_stage.cpp.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/dock/geometry.hpp"
#include "processes.hpp"
#include "xvfb.hpp"

namespace dock_stage {

using parvel_ui::dock::geometry::Rect;

// What fake-lightroom reports after each command.
struct Report {
  Rect frame;
  std::vector<Rect> panels;  // empty while its window is not shown
};

class FakeLightroom {
 public:
  // Starts it with `args`; its standard error goes to `log`.
  FakeLightroom(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& log);
  ~FakeLightroom();
  FakeLightroom(const FakeLightroom&) = delete;
  FakeLightroom& operator=(const FakeLightroom&) = delete;

  bool started() const { return pid_ > 0 && out_ != nullptr; }
  // The first report, once the window is up.
  std::optional<Report> ready();
  // Sends one command line; none when it did not answer.
  std::optional<Report> command(const std::string& line);
  // "quit", then waits for the process to end.
  bool quit();

 private:
  std::optional<Report> read_report();
  pid_t pid_ = -1;
  int in_ = -1;
  FILE* out_ = nullptr;
};

struct Stage {
  std::filesystem::path root;
  smoke::Xvfb xvfb;
  smoke::Child openbox;
};

// Xvfb and openbox up, DISPLAY set, the window manager announced on the root
// window. On failure the exit status (77 when Xvfb or openbox is missing),
// its line already on stderr under `program`'s name.
std::expected<std::unique_ptr<Stage>, int> set_stage(const std::string& program);

// The window's rectangle on the root window (no decorations), read on a
// connection of its own; none when it is gone.
std::optional<Rect> client_rect(unsigned long window);
// Whether the window is mapped and viewable.
bool viewable(unsigned long window);

}  // namespace dock_stage
