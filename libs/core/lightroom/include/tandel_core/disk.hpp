// The low-disk watch: which drive Lightroom needs is nearly full, cached for a
// while, and how the window words it.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tandel_reports/reporter.hpp"

namespace tandel_core::disk {

// Below this many free bytes a drive is low (decimal, not 2^31).
inline constexpr std::uint64_t THRESHOLD = 2'000'000'000;

struct LowDisk {
  std::string drive;  // the volume name, or the probed folder's path
  std::uint64_t free_bytes = 0;

  // "Your disk “…” is almost full (… free). Lightroom can’t make previews …"
  std::string english(bool again) const;
  std::string english_at_open() const;
  bool operator==(const LowDisk&) const = default;
};

// "{} MB" below 1 GB, else "{}.{} GB", both rounded down.
std::string free_text(std::uint64_t free_bytes);

class DiskProbe {
 public:
  virtual ~DiskProbe() = default;
  virtual std::optional<std::uint64_t> free_bytes(const std::filesystem::path& folder) const = 0;
  virtual std::optional<std::string> drive_name(const std::filesystem::path& folder) const = 0;
};

class RealDisk final : public DiskProbe {
 public:
  std::optional<std::uint64_t> free_bytes(const std::filesystem::path& folder) const override;
  std::optional<std::string> drive_name(const std::filesystem::path& folder) const override;
};

// The lowest drive under the threshold among the folders' drives; each folder is
// judged by its nearest existing directory; ties keep the first.
std::optional<LowDisk> lowest(const std::vector<std::filesystem::path>& folders, const DiskProbe& probe);

class DiskWatch {
 public:
  using Instant = std::chrono::steady_clock::time_point;
  explicit DiskWatch(std::chrono::nanoseconds interval = std::chrono::seconds(30)) : interval_(interval) {}

  // The cached finding while younger than the interval, else a fresh look.
  std::optional<LowDisk> check(Instant now, const std::vector<std::filesystem::path>& folders,
                               const DiskProbe& probe = RealDisk{});
  void forget() { last_ = Never{}; }

 private:
  struct Never {};
  struct NothingLow {};
  Instant checked_at_{};
  std::variant<Never, NothingLow, LowDisk> last_;
  std::chrono::nanoseconds interval_;
};

// A byte count as the window words it.
struct Size {
  enum class Unit { Mb, TenthsGb };
  Unit unit = Unit::Mb;
  std::uint64_t count = 0;

  static Size of(std::uint64_t bytes);
  bool operator==(const Size&) const = default;
};

// Set once the low-disk report has been queued.
inline tandel_reports::reporter::OnceFlag REPORTED;

// Files the low-disk report once per process.
void report_low_disk(const LowDisk& low, std::string_view phase);

}  // namespace tandel_core::disk
