// Volume descriptions. Stands in for statfs and the volume-name attribute:
// statvfs for the counts, /proc/self/mountinfo for the mount point, and
// /dev/disk/by-label for a name the file system carries.
#include "tandel_reports/disk.hpp"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "tandel_base/utf8.hpp"

namespace tandel_reports::disk {

using tandel_base::IoError;
using tandel_base::IoKind;

namespace {
// Strips ASCII blanks only. Text made up of blanks alone gives an empty view, which both
// `volume_name` functions treat as no name.
std::string_view trim(std::string_view s) {
  const auto ws = " \t\n\r\f\v";
  const auto b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

namespace imp {

namespace {

// A file that cannot be opened gives an empty string, not an error. `statfs` then finds no mount
// line and falls back to "/".
std::string read_all(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// mountinfo escapes blanks and a few other bytes as \ooo.
std::string unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto octal = [&](std::size_t k) { return s[k] >= '0' && s[k] <= '7'; };
    // The bound needs three more characters after the backslash, so a cut-off escape is copied as
    // it stands. For "\040" the sum is 0*64 + 4*8 + 0 = 32, a blank.
    if (s[i] == '\\' && i + 3 < s.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      out.push_back(static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0')));
      i += 3;
      continue;
    }
    out.push_back(s[i]);
  }
  return out;
}

// The match must end at a path separator: "/mnt/a" covers "/mnt/a" and "/mnt/a/x" but not
// "/mnt/ab". The root is handled first because no separator follows its own slash.
bool under(std::string_view path, std::string_view mount) {
  if (mount == "/") return true;
  return path.starts_with(mount) && (path.size() == mount.size() || path[mount.size()] == '/');
}

}  // namespace

// Picks the longest mount point that both belongs to `device` ("major:minor") and contains `path`,
// since one device can be mounted in several places. With "/" and "/data" on the same device,
// "/data/x" gives "/data". Equal lengths keep the earlier line; no match gives none.
std::optional<std::string> mount_point_in(std::string_view mountinfo, std::string_view device, std::string_view path) {
  std::optional<std::string> best;
  std::size_t start = 0;
  while (start < mountinfo.size()) {
    auto end = mountinfo.find('\n', start);
    if (end == std::string_view::npos) end = mountinfo.size();
    const std::string_view line = mountinfo.substr(start, end - start);
    start = end + 1;
    // id parent major:minor root mount-point ...
    std::string_view fields[5];
    std::size_t at = 0;
    bool complete = true;
    for (auto& f : fields) {
      const auto sp = line.find(' ', at);
      // Only the fifth field may run to the end of the line; a line that ends sooner is skipped.
      if (sp == std::string_view::npos && &f != &fields[4]) {
        complete = false;
        break;
      }
      f = line.substr(at, sp == std::string_view::npos ? line.size() - at : sp - at);
      at = sp == std::string_view::npos ? line.size() : sp + 1;
    }
    if (!complete || fields[2] != device) continue;
    std::string mount = unescape(fields[4]);
    if (!under(path, mount)) continue;
    if (!best || mount.size() > best->size()) best = std::move(mount);
  }
  return best;
}

std::optional<std::string> label_of(const std::filesystem::path& by_label_dir, const std::filesystem::path& device_path) {
  std::error_code ec;
  // The by-label entries are links to device nodes, so both sides are resolved before they are
  // compared. An entry that does not resolve is passed over.
  const auto target = std::filesystem::canonical(device_path, ec);
  if (ec) return std::nullopt;
  for (const auto& entry : std::filesystem::directory_iterator(by_label_dir, ec)) {
    const auto resolved = std::filesystem::canonical(entry.path(), ec);
    if (ec || resolved != target) continue;
    // udev writes labels with \x20-style escapes.
    const std::string raw = entry.path().filename().string();
    std::string name;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
        // "\x20" yields the digits "20", read in base 16 as 32, a blank.
        name.push_back(static_cast<char>(std::stoi(raw.substr(i + 2, 2), nullptr, 16)));
        i += 3;
      } else {
        name.push_back(raw[i]);
      }
    }
    return tandel_base::utf8::sanitize(name);
  }
  return std::nullopt;
}

// Uses the last path component: "/media/usb/" gives "usb", while "/" has nothing left and gives
// none.
std::optional<std::string> name_from_mount_point(std::string_view mount_point) {
  std::string_view rest = mount_point;
  while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  const auto slash = rest.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
  if (last.empty()) return std::nullopt;
  return tandel_base::utf8::sanitize(last);
}

std::uint64_t free_of(const Volume& v) {
  std::uint64_t product;
  // A product beyond 64 bits is reported as the largest value instead of wrapping round to a small
  // one.
  if (__builtin_mul_overflow(v.blocks_available, static_cast<std::uint64_t>(v.block_size), &product))
    return UINT64_MAX;
  return product;
}

std::expected<Volume, IoError> statfs(const std::filesystem::path& path) {
  const std::string& p = path.native();
  // `c_str()` would end at the nul, so the system calls would look at a different, shorter path.
  if (p.find('\0') != std::string::npos)
    return std::unexpected(IoError::make(IoKind::invalid_input, "path contains an interior nul byte"));
  struct statvfs st {};
  if (::statvfs(p.c_str(), &st) != 0) return std::unexpected(IoError::last());
  Volume v;
  // `statvfs` counts blocks in units of `f_frsize`; `f_bsize` serves only when that is zero.
  v.block_size = static_cast<std::uint32_t>(st.f_frsize ? st.f_frsize : st.f_bsize);
  // `f_bavail` leaves out the blocks reserved for privileged users.
  v.blocks_available = st.f_bavail;
  struct stat sb {};
  // A failure here costs only the mount point, which becomes "/"; the block counts are still
  // returned.
  if (::stat(p.c_str(), &sb) == 0) {
    // Same text form as the third field of a mountinfo line, which `mount_point_in` compares as a
    // string.
    const std::string device = fmt::format("{}:{}", major(sb.st_dev), minor(sb.st_dev));
    std::error_code ec;
    // Mountinfo lists real locations, so links and relative parts must be resolved before the
    // prefix test.
    auto absolute = std::filesystem::weakly_canonical(path, ec);
    if (ec) absolute = path;
    v.mount_point = mount_point_in(read_all("/proc/self/mountinfo"), device, absolute.string()).value_or("/");
  } else {
    v.mount_point = "/";
  }
  if (v.mount_point.size() > 1024) v.mount_point.resize(1024);
  return v;
}

std::optional<std::string> volume_name(const std::filesystem::path& path) {
  auto v = statfs(path);
  if (!v) return std::nullopt;
  // The mount's source device, when it has a label.
  std::optional<std::string> label;
  {
    const std::string info = read_all("/proc/self/mountinfo");
    std::istringstream lines(info);
    std::string line;
    while (std::getline(lines, line)) {
      std::istringstream f(line);
      std::string id, parent, dev, root, mount;
      f >> id >> parent >> dev >> root >> mount;
      // The mount point in `v` is already unescaped, so the field must be too. The loop does not
      // stop at a match: with several mounts on one point, the last with a "/dev/" source decides.
      if (unescape(mount) != v->mount_point) continue;
      // A varying number of optional fields precedes this separator, so the type and source are
      // found from it and not by position.
      const auto dash = line.find(" - ");
      if (dash == std::string::npos) continue;
      std::istringstream tail(line.substr(dash + 3));
      std::string fstype, source;
      tail >> fstype >> source;
      if (source.starts_with("/dev/")) label = label_of("/dev/disk/by-label", unescape(source));
    }
  }
  if (label) {
    const auto t = trim(*label);
    // A blank label counts as none, and the mount point's last component is used instead.
    if (!t.empty()) return std::string(t);
  }
  return name_from_mount_point(v->mount_point);
}

}  // namespace imp

std::expected<std::uint64_t, IoError> free_bytes(const std::filesystem::path& path) {
  auto v = imp::statfs(path);
  if (!v) return std::unexpected(std::move(v).error());
  return imp::free_of(*v);
}

std::optional<std::string> volume_name(const std::filesystem::path& path) {
  auto name = imp::volume_name(path);
  // Trimming only tests for a blank name here; the name itself is returned unchanged.
  if (!name || trim(*name).empty()) return std::nullopt;
  return name;
}

}  // namespace tandel_reports::disk
