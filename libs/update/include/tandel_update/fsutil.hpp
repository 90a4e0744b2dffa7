// Temporary files of the update library: exclusive, mode 0644, named as the atomic write names them.
#pragma once

#include <expected>
#include <filesystem>
#include <string_view>
#include <utility>

#include "tandel_base/io_error.hpp"

namespace tandel_update::fsutil {

// An open file descriptor, closed when dropped.
class File {
 public:
  File() = default;
  explicit File(int fd) : fd_(fd) {}
  File(File&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  File& operator=(File&& o) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  int fd() const { return fd_; }
  // Closes now; the error of close(2) when it fails.
  std::expected<void, tandel_base::IoError> close();

 private:
  int fd_ = -1;
};

struct Created {
  File file;
  std::filesystem::path path;
};

// "." + stem + "." + pid + "." + nanos + "." + counter + suffix in `folder`.
std::expected<Created, tandel_base::IoError> create_unique(const std::filesystem::path& folder, std::string_view stem,
                                                           std::string_view suffix);

// Writes all of `bytes`, repeating on EINTR.
std::expected<void, tandel_base::IoError> write_all(int fd, std::string_view bytes);
std::expected<void, tandel_base::IoError> sync(int fd);
// Opens the folder and flushes it, so a rename in it is durable.
std::expected<void, tandel_base::IoError> sync_folder(const std::filesystem::path& folder);

}  // namespace tandel_update::fsutil
