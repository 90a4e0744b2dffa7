// Stands in for "pgrep -x": whether a process of a given name runs.
#pragma once

#include <string_view>

namespace bridge_client::portfile {

inline constexpr std::string_view LIGHTROOM_PROCESS = "Adobe Lightroom Classic";

class ProcessProbe {
 public:
  virtual ~ProcessProbe() = default;
  // True when some process's name is exactly `name`; false when that cannot be told.
  virtual bool running(std::string_view name) const = 0;
};

// The system's probe. On Linux a process name is cut to 15 bytes, so this looks
// through /proc/*/cmdline for a first argument whose last component is the name.
const ProcessProbe& system_probe();

}  // namespace bridge_client::portfile
