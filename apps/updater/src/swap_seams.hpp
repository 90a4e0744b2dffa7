// Test-build seams of the install: SIGKILL at a named point, and forced faults.
// Only a build with TANDEL_UPDATER_TEST_SOURCE reads the environment; a release
// build compiles these to nothing and holds none of the names.
#pragma once

#include <string_view>

#if TANDEL_UPDATER_TEST_SOURCE
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#endif

namespace parvel_updater::seams {

#if TANDEL_UPDATER_TEST_SOURCE
// The point at which to die, e.g. "app-aside".
inline constexpr const char* crash_var = "ZIV_TANDEL_UPDATER_TEST_CRASH";
// Any of "no-exchange", "exdev", "fail-move-in", "fail-move-back", comma-separated.
inline constexpr const char* fault_var = "ZIV_TANDEL_UPDATER_TEST_FAULTS";

inline void crash_point(std::string_view point) {
  const char* want = std::getenv(crash_var);
  if (want != nullptr && point == want) ::kill(::getpid(), SIGKILL);
}

inline bool forced(std::string_view fault) {
  const char* list = std::getenv(fault_var);
  if (list == nullptr) return false;
  std::string_view rest = list;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    if (rest.substr(0, comma) == fault) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}
#else
inline void crash_point(std::string_view) {}
inline bool forced(std::string_view) { return false; }
#endif

}  // namespace parvel_updater::seams
