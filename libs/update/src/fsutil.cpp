// Exclusive temporary files and the run lock.
#include "tandel_update/fsutil.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <fmt/format.h>

#include "tandel_reports/files.hpp"
#include "tandel_update/lock.hpp"

namespace tandel_update {

using tandel_base::IoError;

namespace fsutil {

// Gives a raw descriptor one owner at a time and builds the steps of a durable file write on that.
// create_unique makes a file under a name nobody else has, write_all and sync push its bytes to
// disk, and sync_folder makes a change of directory entries last. try_acquire keeps its flock in
// the same kind of owner, so the run lock lasts as long as the RunLock holds the descriptor. A
// moved-from or closed File holds -1, and destroying it does nothing.
File& File::operator=(File&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(o.fd_, -1);
  }
  return *this;
}

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

std::expected<void, IoError> File::close() {
  if (fd_ < 0) return {};
  // The number is given up before the call, so the destructor cannot close it again after a
  // failure and hit a descriptor that another thread has just been given.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) return std::unexpected(IoError::last());
  return {};
}

std::expected<Created, IoError> create_unique(const std::filesystem::path& folder, std::string_view stem,
                                              std::string_view suffix) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    auto path = folder / tandel_reports::files::next_temporary_name(stem, suffix);
    // O_EXCL fails with EEXIST instead of reusing a file or following a link; the loop then takes
    // another name, up to 16 times.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::unexpected(IoError::last());
    }
    File file(fd);
    // The umask narrowed the mode at creation; readers of these files need 0644.
    if (::fchmod(fd, 0644) != 0) return std::unexpected(IoError::last());
    return Created{std::move(file), std::move(path)};
  }
  return std::unexpected(IoError::make(tandel_base::IoKind::already_exists, "no free temporary name"));
}

std::expected<void, IoError> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(IoError::last());
    }
    if (n == 0) return std::unexpected(IoError::make(tandel_base::IoKind::write_zero, "failed to write whole buffer"));
    // Short writes are normal: if 4 of 10 bytes went out, the next round writes the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

std::expected<void, IoError> sync(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return std::unexpected(IoError::last());
  }
  return {};
}

std::expected<void, IoError> sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(IoError::last());
  File dir(fd);
  return sync(fd);
}

}  // namespace fsutil

namespace lock {

std::expected<std::optional<RunLock>, IoError> RunLock::try_acquire(const std::filesystem::path& path) {
  // Opened without O_TRUNC, since the content may be the current holder's pid; it is cleared only
  // once the lock is won.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return std::unexpected(IoError::last());
  fsutil::File file(fd);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // A lock held elsewhere is an empty optional, not an error, so the caller can tell "busy" from
    // "failed".
    if (errno == EWOULDBLOCK) return std::optional<RunLock>{};
    return std::unexpected(IoError::last());
  }
  // Who holds it, for a person looking; failures here do not matter.
  if (::ftruncate(fd, 0) == 0) (void)fsutil::write_all(fd, fmt::format("{}\n", ::getpid()));
  return std::optional<RunLock>(RunLock(std::move(file)));
}

}  // namespace lock
}  // namespace tandel_update
