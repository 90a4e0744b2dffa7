// Walking a queue folder; shared by the report and rating queues.
#include "walk.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"

namespace tandel_reports::detail {

namespace fs = std::filesystem;

namespace {

// An open folder, for reading and removing its files by name without walking
// the whole path again for each one.
class OpenFolder {
 public:
  explicit OpenFolder(const fs::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  int fd() const { return fd_; }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

// The whole file `name` of the folder `dir` (AT_FDCWD: a path) when it is a
// regular one; `regular`: the listing already said so, which spares a stat.
// Opened without blocking, so a FIFO in its place cannot hold the caller.
std::optional<std::string> read_regular_at(int dir, const char* name, bool regular = false) {
  const int fd = ::openat(dir, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (!regular && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  // A queue file fits one read; a read short of the buffer is the file's end.
  constexpr std::size_t chunk = 16384;
  for (;;) {
    const std::size_t had = out.size();
    out.resize(had + chunk);
    const ssize_t n = ::read(fd, out.data() + had, chunk);
    if (n < 0) {
      if (errno == EINTR) {
        out.resize(had);
        continue;
      }
      ::close(fd);
      return std::nullopt;
    }
    out.resize(had + static_cast<std::size_t>(n));
    if (static_cast<std::size_t>(n) < chunk) break;
  }
  ::close(fd);
  return out;
}

}  // namespace

std::optional<std::string> read_whole(const fs::path& path) { return read_regular_at(AT_FDCWD, path.c_str()); }

std::vector<QueueFile> walk(const fs::path& folder, std::uint64_t now) {
  std::vector<QueueFile> out;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return out;
  DIR* listing = ::fdopendir(fd);
  if (listing == nullptr) {
    ::close(fd);
    return out;
  }
  // Every name is taken relative to the open folder: one path walk for the
  // whole listing instead of two or three for each file.
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view raw = entry->d_name;
    if (raw == "." || raw == "..") continue;
    const std::string name = tandel_base::utf8::sanitize(raw);
    if (files::is_temporary(name)) {
      struct stat st {};
      if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      // A time before 1970 reads as 0, which makes the age `now`.
      const std::uint64_t mtime = st.st_mtim.tv_sec < 0 ? 0 : static_cast<std::uint64_t>(st.st_mtim.tv_sec);
      if (age(now, mtime) > temporary_max_age) ::unlinkat(fd, entry->d_name, S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0);
      continue;
    }
    if (name.size() <= 5 || !name.ends_with(".json")) continue;
    std::string stem = name.substr(0, name.size() - 5);
    if (!tandel_base::Uuid::parse(stem)) continue;
    auto bytes = read_regular_at(fd, entry->d_name, entry->d_type == DT_REG);
    if (!bytes) continue;
    out.push_back(QueueFile{folder / raw, std::move(stem), std::move(*bytes)});
  }
  ::closedir(listing);
  return out;
}

std::expected<lock::Held, tandel_base::IoError> lock_to_change(const fs::path& folder, std::string_view busy_text) {
  auto locked = lock::lock(folder);
  if (!locked) return std::unexpected(std::move(locked).error());
  if (auto* held = std::get_if<lock::Held>(&*locked)) return std::move(*held);
  return std::unexpected(tandel_base::IoError::make(tandel_base::IoKind::would_block, std::string(busy_text)));
}

std::optional<lock::Held> lock_to_read(const fs::path& folder) {
  // Opening ".lock" fails in a missing folder, which is not made here.
  return lock::lock_existing(folder);
}

void remove_ids(const fs::path& folder, std::span<const tandel_base::Uuid> ids) {
  const OpenFolder dir(folder);
  if (!dir.ok()) return;
  const auto held = lock::lock_existing(folder);  // removing by name is safe without it
  // No flush of the folder after the removals: a removal lost to a crash
  // brings a sent report back, sent once more at worst; nothing is lost, and
  // a flush would wait for a journal commit in every pass.
  for (const auto& id : ids) ::unlinkat(dir.fd(), (id.to_string() + ".json").c_str(), 0);
}

}  // namespace tandel_reports::detail
