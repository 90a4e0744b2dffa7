// Linux stand-in for the system's list of running applications: Lightroom
// Classic is the process the bridge client's probe finds by name, its
// application path is that process's executable, and `kill(pid, 0)` tells
// whether a process still exists.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bridge_client/process_probe.hpp"

#include "parvel_ui/lightroom.hpp"

namespace parvel_ui::lightroom {

namespace {

// The process name looked for. A build with the test seams lets a
// whole-program test name another (ZIV_TANDEL_TEST_LIGHTROOM_NAME): windows
// of tests running side by side must not take a stand-in Lightroom that
// another test starts and stops for their own, and quit with it.
std::string_view lightroom_process() {
#if PARVEL_LIGHTROOM_TEST_SEAMS
  if (const char* name = std::getenv("ZIV_TANDEL_TEST_LIGHTROOM_NAME"); name != nullptr && *name != '\0') return name;
#endif
  return bridge_client::portfile::LIGHTROOM_PROCESS;
}

class ProcSystem final : public System {
 public:
  Answer lightroom() const override {
    const auto pid = bridge_client::portfile::find_process(lightroom_process());
    if (!pid) return NotRunning{};
    if (*pid < 0 || *pid > static_cast<std::int64_t>(UINT32_MAX)) return Running{};
    return Running{static_cast<std::uint32_t>(*pid)};
  }
  int signal_zero(std::int64_t pid) const override {
    if (pid <= 0 || pid > INT32_MAX) return ESRCH;  // never a process group
    return ::kill(static_cast<pid_t>(pid), 0) == 0 ? 0 : errno;
  }
};

}  // namespace

const System& system() {
  static const ProcSystem proc;
  return proc;
}

std::optional<std::string> app_path() {
  const auto pid = bridge_client::portfile::find_process(lightroom_process());
  if (!pid) return std::nullopt;
  const std::string link = "/proc/" + std::to_string(*pid) + "/exe";
  std::string target(4096, '\0');
  const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(n));
  return target;
}

}  // namespace parvel_ui::lightroom
