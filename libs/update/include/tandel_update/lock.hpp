// The run lock: one updater works at a time. An flock on an open file, released
// by the kernel when the holder exits or crashes.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>

#include "tandel_base/io_error.hpp"
#include "tandel_update/fsutil.hpp"

namespace tandel_update::lock {

class RunLock {
 public:
  // The lock, or none when another process holds it.
  static std::expected<std::optional<RunLock>, tandel_base::IoError> try_acquire(const std::filesystem::path& path);

 private:
  explicit RunLock(fsutil::File file) : file_(std::move(file)) {}
  fsutil::File file_;
};

}  // namespace tandel_update::lock
