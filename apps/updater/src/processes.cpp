// Processes from /proc: the executable link, the start time (field 22 of stat,
// in clock ticks since boot) and a SIGKILL that checks both first.
#include "parvel_updater/processes.hpp"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include <dirent.h>
#include <fmt/format.h>
#include <unistd.h>

#include "parvel_updater/names.hpp"

namespace parvel_updater::macos {

namespace {

// Falls back to the path as given when it cannot be resolved, for example because nothing exists
// there, so processes_at can still compare by text.
std::filesystem::path canonical_or_same(const std::filesystem::path& p) {
  std::error_code ec;
  auto c = std::filesystem::canonical(p, ec);
  return ec ? p : c;
}

}  // namespace

std::optional<std::filesystem::path> process_path(std::uint32_t pid) {
  char buf[4096];
  const auto link = fmt::format("/proc/{}/exe", pid);
  const auto n = ::readlink(link.c_str(), buf, sizeof buf);
  // readlink neither ends the text with a zero nor reports a cut, so a result that fills the whole
  // buffer counts as possibly truncated and is dropped.
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return std::nullopt;
  std::string path(buf, static_cast<std::size_t>(n));
  constexpr std::string_view deleted = " (deleted)";
  // The kernel adds this suffix once the running file is unlinked or replaced; left in place, it
  // would keep such a process from matching its install path.
  if (path.ends_with(deleted)) path.resize(path.size() - deleted.size());
  return std::filesystem::path(path);
}

std::optional<StartTime> process_start(std::uint32_t pid) {
  std::ifstream in(fmt::format("/proc/{}/stat", pid));
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string stat = ss.str();
  // The command name (field 2) is in parentheses and may hold anything, ")" too.
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::string_view rest = std::string_view(stat).substr(close + 1);
  // Field 3 is the first after the name; field 22 is the 20th from there.
  std::uint64_t ticks = 0;
  // Counts the field last passed. The name is field 2, so the first turn of the loop raises this
  // to 3, and the number is read when it reaches 22.
  int field = 2;
  std::size_t pos = 0;
  while (field < 22) {
    while (pos < rest.size() && rest[pos] == ' ') ++pos;
    const auto end = rest.find(' ', pos);
    ++field;
    if (field == 22) {
      const auto text = rest.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
      const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
      if (ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
      break;
    }
    if (end == std::string_view::npos) return std::nullopt;
    pos = end;
  }
  const long hz = ::sysconf(_SC_CLK_TCK);
  if (hz <= 0) return StartTime{ticks, 0};
  const auto h = static_cast<std::uint64_t>(hz);
  // At 100 ticks a second, 12345 ticks become 123 s and 450000 µs. Taking the remainder before
  // multiplying by a million keeps the product small.
  return StartTime{ticks / h, (ticks % h) * 1'000'000 / h};
}

std::expected<std::vector<std::uint32_t>, std::string> processes_at(const std::filesystem::path& exe) {
  const auto target = canonical_or_same(exe);
  DIR* dir = ::opendir("/proc");
  if (!dir) return std::unexpected(fmt::format("/proc: {}", std::strerror(errno)));
  std::vector<std::uint32_t> found;
  while (const dirent* e = ::readdir(dir)) {
    std::uint32_t pid = 0;
    const std::string_view name = e->d_name;
    const auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // The whole name must be a number, which skips entries such as self and meminfo.
    if (ec != std::errc{} || p != name.data() + name.size() || pid == 0) continue;
    const auto path = process_path(pid);
    if (!path) continue;
    if (*path == target) {
      found.push_back(pid);
      continue;
    }
    std::error_code rec;
    // Resolving fails for an executable that is no longer on disk, which is why the plain
    // comparison comes first.
    const auto resolved = std::filesystem::canonical(*path, rec);
    if (!rec && resolved == target) found.push_back(pid);
  }
  ::closedir(dir);
  return found;
}

std::expected<void, std::string> kill_exact(std::uint32_t pid, const std::filesystem::path& exe, StartTime start) {
  // A larger number would turn negative as pid_t, and kill does not take a negative number as a
  // single process: 4294967295 would become -1, which addresses every process the caller may
  // signal.
  if (pid > static_cast<std::uint32_t>(INT32_MAX)) return std::unexpected(fmt::format("process {}: no path", pid));
  const auto path = process_path(pid);
  if (!path) return std::unexpected(fmt::format("process {}: no path", pid));
  std::error_code e1, e2;
  const auto a = std::filesystem::canonical(*path, e1);
  const auto b = std::filesystem::canonical(exe, e2);
  // When either path cannot be resolved, say because the file was deleted while it ran, the paths
  // are compared as they stand.
  const bool same = (!e1 && !e2) ? a == b : *path == exe;
  if (!same)
    return std::unexpected(fmt::format("process {} is {}, not the installed window", pid, lossy(*path)));
  // An empty start time differs from start too, so a process that has ended is refused just like a
  // pid that now belongs to another one.
  if (process_start(pid) != start)
    return std::unexpected(
        fmt::format("process {} is not the one the hand-off began with (another start time)", pid));
  if (::kill(static_cast<pid_t>(pid), SIGKILL) != 0)
    return std::unexpected(fmt::format("kill {}: {}", pid, std::strerror(errno)));
  return {};
}

}  // namespace parvel_updater::macos
