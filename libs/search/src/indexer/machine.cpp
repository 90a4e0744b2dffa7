// The machine as Linux shows it (power supplies in sysfs, processes in /proc)
// and the watch on Lightroom's memory.
#include "tandel_search/indexer/machine.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tandel_reports/disk.hpp"

namespace tandel_search::indexer::machine {

namespace {

// The first line of a small sysfs or procfs file, trimmed; none when unreadable.
std::optional<std::string> machine_first_line(const std::filesystem::path& path) {
  // An empty file that opens gives an empty string, not none. Trimming takes trailing characters
  // only.
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

std::optional<std::string> machine_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read to the end of the stream instead of by file size, since procfs reports a size of 0. The
  // NUL bytes that separate arguments in cmdline are kept.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "VmRSS:     1234 kB" in bytes.
std::optional<std::uint64_t> machine_vm_rss(std::string_view status) {
  constexpr std::string_view key = "VmRSS:";
  std::size_t at = 0;
  while (at < status.size()) {
    std::size_t end = status.find('\n', at);
    std::string_view line = status.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (line.starts_with(key)) {
      line.remove_prefix(key.size());
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      std::uint64_t kib = 0;
      auto [p, ec] = std::from_chars(line.data(), line.data() + line.size(), kib);
      // The bound keeps the shift by 10 below from losing high bits. A line of "1234 kB" gives
      // 1,263,616 bytes.
      if (ec != std::errc{} || kib > (UINT64_MAX >> 10)) return std::nullopt;
      std::string_view unit(p, static_cast<std::size_t>(line.data() + line.size() - p));
      // Any other unit refuses the line, as the shift is right for kB alone.
      if (unit != " kB") return std::nullopt;
      return kib << 10;
    }
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<bool> RealMachine::on_battery() {
  std::error_code ec;
  std::filesystem::directory_iterator it(power_root_, ec);
  if (ec) return std::nullopt;
  bool any = false;
  bool discharging_battery = false;
  bool mains_online = false;
  for (const auto& entry : it) {
    auto type = machine_first_line(entry.path() / "type");
    // An entry without a readable type does not count as a supply, so a folder of nothing else
    // gives none, not false.
    if (!type) continue;
    any = true;
    if (*type == "Battery") {
      if (machine_first_line(entry.path() / "status") == "Discharging") discharging_battery = true;
    } else if (*type == "Mains" || *type == "USB") {
      if (machine_first_line(entry.path() / "online") == "1") mains_online = true;
    }
  }
  if (!any) return std::nullopt;
  // An online mains or USB supply outweighs a discharging battery. A machine with supplies but no
  // battery gives false.
  return discharging_battery && !mains_online;
}

std::optional<std::uint64_t> RealMachine::free_bytes(const std::filesystem::path& path) {
  auto free = tandel_reports::disk::free_bytes(path);
  if (!free) return std::nullopt;
  return *free;
}

std::optional<std::uint64_t> RealMachine::lightroom_rss() {
  std::error_code ec;
  std::filesystem::directory_iterator it(proc_root_, ec);
  if (ec) return std::nullopt;
  std::vector<std::uint64_t> pids;
  for (const auto& entry : it) {
    std::string name = entry.path().filename().string();
    std::uint64_t pid = 0;
    auto [p, e] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // The whole name must be digits: "self" fails to parse, and "12ab" parses 12 but stops before
    // the end.
    if (e == std::errc{} && p == name.data() + name.size() && pid > 0) pids.push_back(pid);
  }
  // Directory order is unspecified; sorting makes the lowest matching pid win each time.
  std::sort(pids.begin(), pids.end());
  for (std::uint64_t pid : pids) {
    auto dir = proc_root_ / std::to_string(pid);
    auto cmdline = machine_whole_file(dir / "cmdline");
    // A process may end between the listing and this read, so it is passed over.
    if (!cmdline) continue;
    // Cuts at the first NUL; when there is none, find gives npos and the minimum keeps the full
    // text.
    std::string_view argv0(cmdline->data(), std::min(cmdline->size(), cmdline->find('\0')));
    if (argv0.size() <= lightroom_executable_suffix.size() - 1 || !argv0.ends_with(lightroom_executable_suffix))
      continue;
    auto status = machine_whole_file(dir / "status");
    // The search ends at the first match, even when its memory cannot be read.
    if (!status) return std::nullopt;
    return machine_vm_rss(*status);
  }
  return std::nullopt;
}

MemoryEvent MemoryWatch::observe(std::optional<std::uint64_t> rss, Instant now) {
  bool was = paused;
  if (!rss) {
    // No reading means there is no process to measure. Forgetting the start and the base makes the
    // next one settle afresh instead of being compared with the old one.
    first_seen.reset();
    base_known = false;
    paused = false;
    if (was) return MemoryResumed{};
    return MemoryUnchanged{};
  }
  if (!first_seen) first_seen = now;
  // Readings during the settling time are ignored and do not enter the base.
  if (now - *first_seen < settle) return MemoryUnchanged{};
  // The base is the lowest reading since settling, so growth is measured from there: readings of
  // 5, 4 and 7 GiB give a growth of 3 GiB.
  base = base_known ? std::min(base, *rss) : *rss;
  base_known = true;
  // At or below this size the watch does not pause, however much memory has grown.
  if (*rss <= absolute) {
    paused = false;
    if (was) return MemoryResumed{};
    return MemoryUnchanged{};
  }
  std::uint64_t growth = *rss > base ? *rss - base : 0;
  paused = growth > above;
  // Events mark changes only; a reading that keeps the state gives MemoryUnchanged.
  if (paused && !was) return MemoryPaused{growth, *rss};
  if (!paused && was) return MemoryResumed{};
  return MemoryUnchanged{};
}

}  // namespace tandel_search::indexer::machine
