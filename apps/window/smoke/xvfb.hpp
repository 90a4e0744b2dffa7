// A private X display for the window's tests: Xvfb on a display it picks
// itself, stopped with its handle.
#pragma once

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "processes.hpp"
#include "x_display.hpp"

namespace smoke {

// Whether an executable of that name is on $PATH.
bool program_on_path(const std::string& name);

struct Xvfb {
  Child process;
  std::string display;  // ":N"
};

// Starts Xvfb (1280x900, 24 bits) with its log in `log`; none when it did not
// report its display within 15 s.
std::optional<Xvfb> start_xvfb(const std::filesystem::path& log);

// What a program of runs under its own display needs: a temporary folder for
// the runs' homes and logs, Xvfb set as DISPLAY (software GL) and that display
// opened for XTest. Members in this order, so the display closes before Xvfb ends.
struct Stage {
  std::filesystem::path root;
  Xvfb xvfb;
  std::unique_ptr<XDisplay> x;
};

// Sets the stage; on failure the exit status (77 without Xvfb), its line
// already written to stderr under `program`'s name. `screens` is created.
std::expected<Stage, int> set_stage(const std::string& program, const std::filesystem::path& screens);

}  // namespace smoke
