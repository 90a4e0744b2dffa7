// Folder locks with a 250-millisecond wait.
#include "tandel_reports/lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace tandel_reports::lock {

using tandel_base::IoError;

// Guards a folder across processes with an exclusive flock on its ".lock" file. Held owns the open
// descriptor, and closing it releases the lock, so a move must empty the source. lock and
// lock_existing both go through take, but only lock creates the folder.
Held& Held::operator=(Held&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Held::~Held() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

// Opens ".lock" and tries for 250 ms. Busy, a held lock, or the failure.
std::expected<std::variant<Held, Busy>, IoError> take(const std::filesystem::path& folder) {
  const auto path = folder / ".lock";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return std::unexpected(IoError::last());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
  while (true) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Held(fd);
    // Both errors lead to another try; anything else ends the wait at once.
    if (errno != EWOULDBLOCK && errno != EINTR) {
      auto e = IoError::last();
      ::close(fd);
      return std::unexpected(std::move(e));
    }
    // Checked after the attempt, so flock is tried at least once.
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return Busy{};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

std::expected<std::variant<Held, Busy>, IoError> lock(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return std::unexpected(IoError::from_errno(ec.value()));
  return take(folder);
}

// Busy and failure both come back as none; callers that must tell them apart need lock.
std::optional<Held> lock_existing(const std::filesystem::path& folder) {
  auto r = take(folder);
  if (!r) return std::nullopt;
  if (auto* held = std::get_if<Held>(&*r)) return std::move(*held);
  return std::nullopt;
}

}  // namespace tandel_reports::lock
