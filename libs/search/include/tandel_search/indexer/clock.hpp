// The indexer's time: a monotonic instant for every due time and wait, and
// whole Unix seconds for what the index stores. Tests hand in a clock that
// moves only when told.
#pragma once

#include <chrono>
#include <cstdint>

namespace tandel_search::indexer::clock {

using Instant = std::chrono::steady_clock::time_point;
using Duration = std::chrono::nanoseconds;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Instant now() const = 0;
  // Whole seconds since the Unix epoch.
  virtual std::int64_t unix() const = 0;
};

class RealClock final : public Clock {
 public:
  Instant now() const override;
  // 0 for a system time before the epoch.
  std::int64_t unix() const override;
};

}  // namespace tandel_search::indexer::clock
