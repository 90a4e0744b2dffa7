// Linux stand-in for "pgrep -x": /proc/*/cmdline, matched on the last path
// component of each process's first argument (the kernel's own name is cut to
// 15 bytes, too short for the names asked about).
#include "bridge_client/process_probe.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <string>

namespace bridge_client::portfile {

namespace {

// Empty when the file cannot be opened, as when the process ends between the listing and this
// call, and for kernel threads, which have no command line.
std::string first_argument(const std::string& pid) {
  const std::string file = "/proc/" + pid + "/cmdline";
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string out;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // Arguments are separated by zero bytes, so reading can stop once the first is complete; a
    // path longer than the buffer takes more rounds.
    if (out.find('\0') != std::string::npos) break;
  }
  ::close(fd);
  if (auto nul = out.find('\0'); nul != std::string::npos) out.resize(nul);
  return out;
}

class ProcProbe final : public ProcessProbe {
 public:
  bool running(std::string_view name) const override { return find_process(name).has_value(); }
};

}  // namespace

// Gives the id of the first match in the order /proc lists them, or none, also when /proc cannot
// be opened.
std::optional<std::int64_t> find_process(std::string_view name) {
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return std::nullopt;
  std::optional<std::int64_t> found;
  while (const dirent* entry = ::readdir(proc)) {
    const std::string pid = entry->d_name;
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), id);
    // Only names that are digits to the end are processes: "1234" passes, "self" and "12a" do not.
    if (pid.empty() || error != std::errc{} || end != pid.data() + pid.size()) continue;
    const std::string arg = first_argument(pid);
    const auto slash = arg.rfind('/');
    // "/opt/app/tool" is compared as "tool"; an argument without a slash is compared whole.
    const std::string_view base = slash == std::string::npos ? std::string_view(arg) : std::string_view(arg).substr(slash + 1);
    // Without the first test, an empty name would match processes that have no command line.
    if (!base.empty() && base == name) {
      found = id;
      break;
    }
  }
  ::closedir(proc);
  return found;
}

const ProcessProbe& system_probe() {
  // Built on first use and kept until exit, so the reference can be held for as long as needed.
  static const ProcProbe probe;
  return probe;
}

}  // namespace bridge_client::portfile
