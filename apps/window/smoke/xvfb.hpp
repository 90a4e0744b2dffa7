// A private X display for the window's tests: Xvfb on a display it picks
// itself, stopped with its handle.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "processes.hpp"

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

}  // namespace smoke
