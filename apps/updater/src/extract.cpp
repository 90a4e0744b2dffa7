// The guarded zip extraction. Every name is checked before anything is
// written; then each entry is created under the folder one step at a time
// with O_NOFOLLOW, so no link, earlier entry or race can redirect a write.
#include "parvel_updater/extract.hpp"

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "link_target.hpp"
#include "tandel_update/version.hpp"
#include "fd.hpp"

namespace parvel_updater::macos {

namespace {

namespace fs = std::filesystem;


// Unpacks a zip into a folder in two passes over its entries. The first turns each entry into a
// Plan, with its name split into steps, its kind, mode and size, and refuses the whole zip if one
// entry or the sum of them breaks a limit. The second follows the plans in zip order, gets the
// parent's descriptor from Folders and creates the file or link relative to it; folder modes are
// set at the end. The first error ends the work with a text, and what the second pass has written
// by then stays on disk.
struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};
enum class Kind { File, Dir, Link };

// parts has at least one step, because steps() refuses an empty name and "/". The second pass
// relies on this when it takes parts.back() as the leaf and the rest as the parent.
struct Plan {
  zip_uint64_t index = 0;
  std::vector<std::string> parts;
  std::string name;
  Kind kind = Kind::File;
  mode_t mode = 0644;
  zip_uint64_t size = 0;
};

std::unexpected<std::string> refuse(std::string_view name, std::string_view why) {
  return std::unexpected(fmt::format("{}: {}", tandel_update::quoted(name), why));
}

// Splits a name into its steps; the error says why it is refused.
std::expected<std::vector<std::string>, std::string> steps(std::string_view name) {
  if (name.empty()) return refuse(name, "an empty name");
  if (name.front() == '/') return refuse(name, "an absolute name");
  if (name.find('\\') != std::string_view::npos) return refuse(name, "a backslash in the name");
  std::string_view rest = name;
  // One closing slash marks a folder and is dropped: "a/b/" gives the steps a and b. A second one
  // is not: "a//" becomes "a/", whose last step is empty and is refused below.
  if (rest.back() == '/') rest.remove_suffix(1);
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (true) {
    const auto slash = rest.find('/', pos);
    const auto part = rest.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
    if (part == "..") return refuse(name, "a \"..\" in the name");
    if (part.empty() || part == ".") return refuse(name, "an empty or \".\" step in the name");
    out.emplace_back(part);
    if (slash == std::string_view::npos) break;
    pos = slash + 1;
  }
  return out;
}

std::string zip_text(zip_t* z) { return zip_error_strerror(zip_get_error(z)); }

// Opens (making it when missing) the folder `step` inside the open folder `at`, never through a link.
std::expected<Fd, std::string> open_step(int at, const std::string& step, std::string_view name) {
  // EEXIST is accepted because an earlier entry may have made the folder. What really stands there
  // is decided by the openat below, which fails on a link or a plain file.
  if (::mkdirat(at, step.c_str(), 0700) != 0 && errno != EEXIST)
    return refuse(name, fmt::format("cannot make a folder: {}", std::strerror(errno)));
  Fd next(::openat(at, step.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (next.fd < 0) {
    if (errno == ELOOP || errno == ENOTDIR) return refuse(name, "a path through a link or a file");
    return refuse(name, fmt::format("cannot open a folder: {}", std::strerror(errno)));
  }
  return next;
}

// The folders opened so far, by their steps below the top. An open folder is
// the folder itself, not its name, so nothing renamed or linked later can
// redirect a write into it.
class Folders {
 public:
  explicit Folders(int top) : top_(top) {}

  // Works from the top down by calling itself for the parent: a/b first needs a, then opens b
  // inside it and keeps it under the key "a/b/". The descriptor returned still belongs to the map,
  // so it may be used just until the next call of open(), which can close it.
  std::expected<int, std::string> open(std::span<const std::string> parts, std::string_view name) {
    if (parts.empty()) return top_;
    std::string key;
    for (const auto& p : parts) key.append(p).push_back('/');
    if (auto it = open_.find(key); it != open_.end()) return it->second.fd;
    auto parent = open(parts.first(parts.size() - 1), name);
    if (!parent) return parent;
    auto made = open_step(*parent, parts.back(), name);
    if (!made) return std::unexpected(made.error());
    // Has to come after open_step(), since clearing closes *parent as well.
    if (open_.size() >= 1024) open_.clear();  // bounded: a zip of many folders reopens them
    return open_.emplace(std::move(key), std::move(*made)).first->second.fd;
  }

 private:
  int top_;
  std::map<std::string, Fd> open_;
};

}  // namespace

std::expected<void, std::string> extract_zip(const fs::path& zip, const fs::path& folder,
                                             const ExtractLimits& limits) {
  struct stat zst;
  if (::stat(zip.c_str(), &zst) != 0) return std::unexpected(fmt::format("cannot read the zip: {}", std::strerror(errno)));
  int err = 0;
  std::unique_ptr<zip_t, ZipCloser> z(zip_open(zip.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err));
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, err);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return std::unexpected(fmt::format("not a readable zip: {}", text));
  }
  const zip_int64_t count = zip_get_num_entries(z.get(), 0);
  if (count < 0) return std::unexpected(fmt::format("not a readable zip: {}", zip_text(z.get())));
  if (static_cast<std::uint64_t>(count) > limits.max_entries)
    return std::unexpected(fmt::format("{} entries, more than {}", count, limits.max_entries));

  // Every entry is judged before anything is written.
  std::vector<Plan> plans;
  plans.reserve(static_cast<std::size_t>(count));
  std::uint64_t total = 0;
  const std::uint64_t zip_size = static_cast<std::uint64_t>(zst.st_size);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      return std::unexpected(fmt::format("entry {}: {}", i, zip_text(z.get())));
    Plan p;
    p.index = index;
    p.name = st.name;
    auto parts = steps(p.name);
    if (!parts) return std::unexpected(parts.error());
    p.parts = std::move(*parts);
    // An entry without a known size counts as 0 here, and the second pass then refuses it at its
    // first byte.
    p.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    const zip_uint64_t comp = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;

    zip_uint8_t opsys = 0;
    zip_uint32_t attr = 0;
    if (zip_file_get_external_attributes(z.get(), index, 0, &opsys, &attr) != 0) opsys = ZIP_OPSYS_DOS;
    const bool slash = p.name.back() == '/';
    // Unix zips keep the mode in the upper 16 bits: 0x81A40000 gives 0100644, a regular file with
    // 0644. For other systems the mode is 0, and the closing slash alone tells a folder from a
    // file.
    const mode_t unix_mode = opsys == ZIP_OPSYS_UNIX ? static_cast<mode_t>(attr >> 16) : 0;
    switch (unix_mode & S_IFMT) {
      case 0: p.kind = slash ? Kind::Dir : Kind::File; break;
      case S_IFDIR: p.kind = Kind::Dir; break;
      case S_IFREG: p.kind = slash ? Kind::Dir : Kind::File; break;
      case S_IFLNK: p.kind = Kind::Link; break;
      default: return refuse(p.name, "a device, FIFO or socket");
    }
    if (p.kind == Kind::Link && slash) return refuse(p.name, "a link named as a folder");
    // Only the permission bits: no setuid, setgid or sticky bit survives.
    p.mode = (unix_mode & 0777) ? (unix_mode & 0777) : (p.kind == Kind::Dir ? 0755 : 0644);
    // The owner keeps full access to a folder whatever the zip says: 0555 becomes 0755.
    if (p.kind == Kind::Dir) p.mode |= 0700;
    if (p.kind == Kind::Link && p.size > 4096) return refuse(p.name, "a link target longer than 4096 bytes");
    // Tests size > comp * max_ratio by division, so that the product can't overflow; max_ratio
    // must not be 0. With a ratio of 100 and 10 compressed bytes, 1000 passes, 1001 fails on the
    // remainder and 1100 fails because 11 > 10.
    if (p.size > 0 && (comp == 0 || p.size / limits.max_ratio > comp ||
                       (p.size / limits.max_ratio == comp && p.size % limits.max_ratio != 0)))
      return refuse(p.name, fmt::format("compressed above {}:1", limits.max_ratio));
    if (p.size > UINT64_MAX - total) return std::unexpected(std::string("the entries' sizes overflow"));
    total += p.size;
    plans.push_back(std::move(p));
  }
  // If the product doesn't fit in 64 bits, no total can exceed it, so the limit holds without
  // multiplying.
  const bool over = zip_size > UINT64_MAX / limits.max_total_factor ? false
                                                                      : total > zip_size * limits.max_total_factor;
  if (over)
    return std::unexpected(fmt::format("the entries hold {} bytes, more than {} times the zip's {}", total,
                                       limits.max_total_factor, zip_size));

  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return std::unexpected(fmt::format("cannot make {}: {}", folder.string(), std::strerror(errno)));
  Fd top(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (top.fd < 0) return std::unexpected(fmt::format("cannot open {}: {}", folder.string(), std::strerror(errno)));

  std::vector<char> buf(1 << 20);
  std::vector<std::pair<std::vector<std::string>, mode_t>> folder_modes;
  Folders folders(top.fd);
  for (const auto& p : plans) {
    const std::span<const std::string> dir(p.parts.data(), p.parts.size() - 1);
    const std::string& leaf = p.parts.back();
    if (p.kind == Kind::Dir) {
      auto made = folders.open(p.parts, p.name);
      if (!made) return std::unexpected(made.error());
      folder_modes.emplace_back(p.parts, p.mode);
      continue;
    }

    auto parent = folders.open(dir, p.name);
    if (!parent) return std::unexpected(parent.error());
    std::unique_ptr<zip_file_t, FileCloser> in(zip_fopen_index(z.get(), p.index, 0));
    if (!in) return refuse(p.name, zip_text(z.get()));
    std::string link_target;
    Fd out;
    if (p.kind == Kind::File) {
      // O_EXCL makes a second entry of the same name, or a file already in the folder, an error
      // instead of an overwrite. The mode stays 0600 until the content is complete.
      out = Fd(::openat(*parent, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
      if (out.fd < 0) return refuse(p.name, fmt::format("cannot create: {}", std::strerror(errno)));
    }
    std::uint64_t got = 0;
    for (;;) {
      const zip_int64_t n = zip_fread(in.get(), buf.data(), buf.size());
      if (n < 0) return refuse(p.name, zip_file_strerror(in.get()));
      if (n == 0) break;
      got += static_cast<std::uint64_t>(n);
      // Tested before the write, so no byte beyond the declared size reaches the disk, and a
      // link's target stays within the 4096 bytes allowed above.
      if (got > p.size) return refuse(p.name, "longer than declared");
      if (p.kind == Kind::Link) {
        link_target.append(buf.data(), static_cast<std::size_t>(n));
        continue;
      }
      std::size_t done = 0;
      while (done < static_cast<std::size_t>(n)) {
        const auto w = ::write(out.fd, buf.data() + done, static_cast<std::size_t>(n) - done);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return refuse(p.name, fmt::format("cannot write: {}", std::strerror(errno)));
        done += static_cast<std::size_t>(w);
      }
    }
    if (got != p.size) return refuse(p.name, "shorter than declared");
    if (p.kind == Kind::Link) {
      // symlinkat stops at a NUL, so a target holding one would be judged as one text and created
      // as another. dir.size() is the link's depth: 2 for "a/b/link".
      if (link_target.find('\0') != std::string::npos || !link_stays_inside(dir.size(), link_target))
        return refuse(p.name, fmt::format("a link leaving the folder ({})", tandel_update::quoted(link_target)));
      if (::symlinkat(link_target.c_str(), *parent, leaf.c_str()) != 0)
        return refuse(p.name, fmt::format("cannot create the link: {}", std::strerror(errno)));
      continue;
    }
    // Unlike the mode given to openat, this one isn't cut down by the umask.
    if (::fchmod(out.fd, p.mode) != 0) return refuse(p.name, fmt::format("cannot set its mode: {}", std::strerror(errno)));
  }
  // Folder modes last, so a read-only folder is still filled.
  for (auto it = folder_modes.rbegin(); it != folder_modes.rend(); ++it) {
    const std::span<const std::string> all(it->first);
    auto dir = folders.open(all.first(all.size() - 1), "");
    if (!dir) continue;
    ::fchmodat(*dir, all.back().c_str(), it->second, 0);
  }
  return {};
}

}  // namespace parvel_updater::macos
