// One window per support folder: the lock on "window.lock", and the request
// files other processes leave for the running window ("open-request.json":
// show this photo; "start-request.json": started together with Lightroom).
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string_view>
#include <string>
#include <utility>
#include <variant>

#include "tandel_base/io_error.hpp"

namespace parvel_ui::instance {

inline constexpr std::string_view lock_file = "window.lock";
inline constexpr std::string_view pid_file = "window.pid";
inline constexpr std::string_view open_request_file = "open-request.json";
inline constexpr std::string_view start_request_file = "start-request.json";
// A request older than this is stale; one stamped further ahead than this is stale too.
inline constexpr double fresh_seconds = 120;

struct OpenRequest {
  std::int64_t photo_id = 0;
  double requested_at = 0;

  static std::optional<OpenRequest> parse(std::string_view text);
  std::string to_text() const;
  bool fresh() const;
  bool operator==(const OpenRequest&) const = default;
};

struct StartRequest {
  double requested_at = 0;

  static std::optional<StartRequest> parse(std::string_view text);
  std::string to_text() const;
  bool fresh() const;
  bool operator==(const StartRequest&) const = default;
};

// Whether a request stamped `requested_at` is fresh at `now`: younger than
// 120 s, and not more than 120 s ahead (a clock set back would otherwise keep
// it waiting for ever).
bool fresh_at(double requested_at, double now);

// The held lock; closing it (or the process ending) releases it.
class Lock {
 public:
  explicit Lock(int fd) : fd_(fd) {}
  Lock(Lock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Lock& operator=(Lock&& other) noexcept;
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  ~Lock();

 private:
  int fd_ = -1;
};

struct HeldElsewhere {};

using Acquired = std::variant<Lock, HeldElsewhere>;

// The folder of the port file (given, else the bridge's default); none when it cannot be known.
std::optional<std::filesystem::path> support_dir(const std::optional<std::filesystem::path>& port_file);
std::expected<Acquired, tandel_base::IoError> acquire(const std::filesystem::path& dir);
// True when the only thing waiting is a fresh start request.
bool second_process(const std::filesystem::path& dir);

std::expected<void, tandel_base::IoError> put_request(const std::filesystem::path& dir, std::int64_t photo_id);
std::optional<OpenRequest> take_request(const std::filesystem::path& dir);
std::expected<void, tandel_base::IoError> put_start_request(const std::filesystem::path& dir);
std::optional<double> take_start_request(const std::filesystem::path& dir);
// Removes and returns a start request unless it is younger than `min_age`
// (and still fresh), which stays in place.
std::optional<double> poll_start_request(const std::filesystem::path& dir, double min_age);
std::optional<double> poll_start_request_at(const std::filesystem::path& dir, double min_age, double now);

// Seconds since the Unix epoch, 0 before 1970.
double now_seconds();
bool is_request_argument(std::string_view text);

}  // namespace parvel_ui::instance
