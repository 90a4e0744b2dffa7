// Taking over the plug-in's image files.
#include "bridge_client/preview.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include <fmt/format.h>

namespace bridge_client::preview {

using tandel_base::IoError;
using tandel_base::IoKind;

namespace {

// Judged by the extension alone, in either case, so "a.JPG" passes.
bool jpeg_name(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // The parameter is unsigned because tolower is undefined for negative values, which a plain char
  // can hold for non-ASCII bytes.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".jpg" || ext == ".jpeg";
}

std::chrono::system_clock::time_point modified(const struct stat& st) {
  const auto since_epoch = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(since_epoch));
}

// Why a file is not one the window takes over, or none.
std::optional<IoError> refusal(const struct stat& st, std::chrono::system_clock::time_point requested_at) {
  if (!S_ISREG(st.st_mode)) return IoError::make(IoKind::invalid_input, "not a regular file");
  if (st.st_uid != ::getuid()) return IoError::make(IoKind::permission_denied, "the file belongs to another user");
  // The slack lets a file pass whose time stamp falls slightly before the request, as the two
  // times may not come from equally fine clocks.
  if (modified(st) < requested_at - CLOCK_SLACK)
    return IoError::make(IoKind::invalid_input, "the file is older than the request, so it was not made for it");
  return std::nullopt;
}

// Stops at the limit or at the end of the file, whichever comes first. A short result is not an
// error here; the caller compares sizes.
std::expected<std::string, IoError> read_up_to(int fd, std::uint64_t limit) {
  std::string out;
  char buf[65536];
  while (out.size() < limit) {
    // Capped so the total cannot pass the limit: with 70000, the first read asks for 65536 bytes
    // and, if it is filled, the next for 4464.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buf, limit - out.size()));
    const ssize_t n = ::read(fd, buf, want);
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is simply repeated.
      if (errno == EINTR) continue;
      return std::unexpected(IoError::last());
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

// Closes the descriptor on each return path of take_expecting. Copying is off because two owners
// would close the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::expected<std::string, IoError> take_expecting(const std::filesystem::path& path,
                                                   std::optional<std::uint64_t> expected,
                                                   std::chrono::system_clock::time_point requested_at) {
  // Refusals leave the path untouched: nothing read, nothing deleted.
  if (!path.is_absolute()) return std::unexpected(IoError::make(IoKind::invalid_input, "not an absolute path"));
  if (!jpeg_name(path)) return std::unexpected(IoError::make(IoKind::invalid_input, "not a .jpg or .jpeg file"));
  struct stat seen {};
  // lstat looks at the link itself, so a symbolic link fails the regular file test instead of
  // being followed.
  if (::lstat(path.c_str(), &seen) != 0) return std::unexpected(IoError::last());
  if (auto r = refusal(seen, requested_at)) return std::unexpected(std::move(*r));
  // O_NONBLOCK: should a FIFO be swapped in after the look, opening it must not hang.
  const Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return std::unexpected(IoError::last());
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return std::unexpected(IoError::last());
  // Device and inode together identify a file. If they differ, the path was pointed at another
  // file between the look and the open.
  if (st.st_dev != seen.st_dev || st.st_ino != seen.st_ino)
    return std::unexpected(IoError::make(IoKind::invalid_input, "the file changed while it was opened"));
  // The same file may have changed owner or time since the look, so the tests are repeated on what
  // is now open.
  if (auto r = refusal(st, requested_at)) return std::unexpected(std::move(*r));

  // Never more than announced, nor past the ceiling; a longer file shows in its size.
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  // A file over the ceiling is not read at all. The empty string only stands in as a success, so
  // that the file is still deleted below and then reported as too large.
  auto bytes = size > MAX_FILE ? std::expected<std::string, IoError>(std::string())
                               : read_up_to(fd.get(), std::min(expected.value_or(MAX_FILE), MAX_FILE));
  // Deleted whatever the read gave; a deletion failure matters only after a good read.
  const bool deleted = ::unlink(path.c_str()) == 0;
  // Taken right after unlink, before another call can change errno.
  const IoError unlink_error = deleted ? IoError{} : IoError::last();
  if (!bytes) return bytes;
  if (!deleted) return std::unexpected(unlink_error);
  if (size > MAX_FILE)
    return std::unexpected(
        IoError::make(IoKind::invalid_data, fmt::format("the preview file is larger than {} bytes", MAX_FILE)));
  // Both tests are needed. With 1000 bytes announced, a file of 800 shows in the bytes read, while
  // one of 1500 is read only to 1000 and shows in its size. The larger number goes into the
  // message.
  if (expected && (bytes->size() != *expected || size > *expected)) {
    const std::uint64_t found = std::max<std::uint64_t>(bytes->size(), size);
    return std::unexpected(IoError::make(
        IoKind::invalid_data, fmt::format("the preview file has {} bytes, not the {} the reply said", found, *expected)));
  }
  return bytes;
}

}  // namespace bridge_client::preview
