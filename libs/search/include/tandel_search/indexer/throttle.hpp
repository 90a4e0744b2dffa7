// How the indexer keeps out of Lightroom's way: the slow-down learned from the
// window's selection polls, the number of thumbnails one render call may ask
// for, and the paces of each speed setting.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "tandel_search/indexer/clock.hpp"
#include "tandel_search/settings.hpp"

namespace tandel_search::indexer::throttle {

using clock::Duration;

class Backoff {
 public:
  static constexpr std::size_t capacity = 10;

  void observe(Duration poll);
  // The 90th percentile of the polls kept; none without any.
  std::optional<Duration> p90() const;
  // Computed afresh from the polls kept.
  bool slow() const;
  // The base stretched by the slowness level while slow, at most 60 s.
  Duration apply(Duration base) const;
  // After a reconnection: the polls go, level and flag stay.
  void forget_polls();

  double level() const { return level_; }
  bool slow_flag() const { return slow_; }
  std::size_t polls() const { return count_; }

 private:
  std::array<Duration, capacity> ring_{};
  std::size_t start_ = 0;
  std::size_t count_ = 0;
  double level_ = 0.0;
  bool slow_ = false;
};

struct Renders {
  bool limited = false;
  std::uint64_t value = 0;

  std::uint64_t at_once(std::uint64_t limit) const;
  // (changed, new value)
  std::pair<bool, std::uint64_t> observe(Duration call, std::uint64_t limit);
  // (really fell to 1, limit above 1)
  std::pair<bool, bool> one_at_a_time(std::uint64_t limit);
};

struct Pace {
  std::optional<std::uint64_t> upload_rate;  // bytes per second; none is unlimited
  Duration thumbnail{};
  Duration catalog{};
  std::uint64_t renders_at_once = 1;

  // The gentle row whenever Lightroom shows Develop.
  static Pace of(settings::Speed speed, bool in_develop);
  Duration upload_time(std::uint64_t bytes) const;
  bool operator==(const Pace&) const = default;
};

}  // namespace tandel_search::indexer::throttle
