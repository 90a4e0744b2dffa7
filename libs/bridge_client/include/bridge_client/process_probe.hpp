// Stands in for "pgrep -x": whether a process of a given name runs.
#pragma once

#include <cstdint>
#include <optional>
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

// The id of the first process the system probe would match by `name`; none when
// no such process runs or /proc cannot be read.
std::optional<std::int64_t> find_process(std::string_view name);

}  // namespace bridge_client::portfile
