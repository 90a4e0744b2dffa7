// Folder locks: an exclusive flock on the folder's ".lock" file, shared by
// threads and by the two programs. Not re-entrant.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <utility>
#include <variant>

#include "tandel_base/io_error.hpp"

namespace tandel_reports::lock {

// A held lock; dropping it releases the lock.
class Held {
 public:
  explicit Held(int fd) : fd_(fd) {}
  Held(Held&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Held& operator=(Held&& other) noexcept;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held();

 private:
  int fd_;
};

struct Busy {};

// Creates the folder when missing, then waits up to 250 ms for the lock.
std::expected<std::variant<Held, Busy>, tandel_base::IoError> lock(const std::filesystem::path& folder);

// The same for a folder that must already exist; every failure gives none.
std::optional<Held> lock_existing(const std::filesystem::path& folder);

}  // namespace tandel_reports::lock
