// The slow-down learned from poll times, the learned render batch and the
// paces of the speed settings.
#include "tandel_search/indexer/throttle.hpp"

#include <algorithm>
#include <cmath>

namespace tandel_search::indexer::throttle {

namespace {
using std::chrono::duration;
constexpr Duration backoff_quick_poll = std::chrono::milliseconds(300);
constexpr Duration backoff_longest_wait = std::chrono::seconds(60);
constexpr Duration backoff_least_stretched = std::chrono::milliseconds(250);
constexpr Duration renders_slow_call = std::chrono::seconds(5);
// Each level doubles the wait, so level 8 means 256 times. Even the least stretched base of 250 ms
// would then be 64 s, which the 60 s cap cuts.
constexpr double backoff_top_level = 8.0;

Duration throttle_seconds(double s) {
  // Past the cap any value is the cap; this also keeps the cast in range.
  if (!(s < 3600.0)) return std::chrono::hours(1);
  return std::chrono::duration_cast<Duration>(duration<double>(s));
}
}  // namespace

// Keeps the last polls in a ring and moves a level. A slow poll lifts it to the next whole number
// and a quick one lowers it by an eighth: from 2.5 a slow poll gives 3, and eight quick ones bring
// it back to 2.
void Backoff::observe(Duration poll) {
  if (count_ == capacity) {
    // The ring is full: the oldest entry is overwritten and the start moves on to the next oldest.
    ring_[start_] = poll;
    start_ = (start_ + 1) % capacity;
  } else {
    ring_[(start_ + count_) % capacity] = poll;
    ++count_;
  }
  if (poll > backoff_quick_poll)
    level_ = std::min(std::floor(level_) + 1.0, backoff_top_level);
  else
    level_ = std::max(level_ - 0.125, 0.0);
  if (auto p = p90(); p && *p > backoff_quick_poll) slow_ = true;
  // The flag outlasts the slow polls and ends only at level zero, so the pace doesn't flip back
  // and forth. Steps of an eighth are exact in binary, which makes this comparison with zero
  // dependable.
  if (level_ == 0.0) slow_ = false;
}

std::optional<Duration> Backoff::p90() const {
  if (count_ == 0) return std::nullopt;
  std::array<Duration, capacity> sorted{};
  for (std::size_t i = 0; i < count_; ++i) sorted[i] = ring_[(start_ + i) % capacity];
  std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count_));
  // ceil(0.9 n) - 1, in whole numbers
  std::size_t index = (9 * count_ + 9) / 10 - 1;
  // Ten polls give index 8, the ninth smallest; a single poll gives index 0.
  return sorted[index];
}

// Judges the polls in the ring alone, while apply goes by the lasting flag; the two can differ
// while the level is still sinking.
bool Backoff::slow() const {
  auto p = p90();
  return p && *p > backoff_quick_poll;
}

// Stretches the base by two to the level: a base of zero at level 3 counts as 250 ms and becomes 2
// s. The cap also holds for a base that isn't stretched.
Duration Backoff::apply(Duration base) const {
  Duration out = base;
  if (slow_ && level_ > 0.0) {
    Duration b = base > backoff_least_stretched ? base : backoff_least_stretched;
    out = throttle_seconds(duration<double>(b).count() * std::exp2(level_));
  }
  return std::min(out, backoff_longest_wait);
}

// The level and the slow flag stay, so a learned slow-down survives.
void Backoff::forget_polls() {
  start_ = 0;
  count_ = 0;
}

std::uint64_t Renders::at_once(std::uint64_t limit) const {
  std::uint64_t b = limited ? value : limit;
  if (b == 0) return 1;
  return std::min(b, std::max<std::uint64_t>(limit, 1));
}

// One more after a quick call, half after a slow one: 8 falls to 4, then climbs to 5. On reaching
// the limit the learned value is switched off, so a limit raised later applies at once. The first
// result tells whether the batch changed.
std::pair<bool, std::uint64_t> Renders::observe(Duration call, std::uint64_t limit) {
  std::uint64_t f = at_once(limit);
  std::uint64_t g = call <= renders_slow_call ? std::min(f + 1, std::max<std::uint64_t>(limit, 1))
                                        : std::max<std::uint64_t>(f / 2, 1);
  limited = g < limit;
  value = g;
  return {f != g, g};
}

// The first result tells whether more than one was rendered at once before, the second whether the
// limit would allow more than one.
std::pair<bool, bool> Renders::one_at_a_time(std::uint64_t limit) {
  std::uint64_t b = limited ? value : limit;
  limited = limit > 1;
  value = 1;
  return {b != 0 && std::min(b, std::max<std::uint64_t>(limit, 1)) != 1, limit > 1};
}

Pace Pace::of(settings::Speed speed, bool in_develop) {
  using namespace std::chrono_literals;
  // Work in Develop overrides the chosen speed.
  if (in_develop) speed = settings::Speed::gentle;
  switch (speed) {
    case settings::Speed::gentle:
      return Pace{131072, 2s, 1s, 1};
    case settings::Speed::normal:
      return Pace{524288, 250ms, 300ms, 4};
    case settings::Speed::fast:
      break;
  }
  return Pace{std::nullopt, 0s, 0s, 8};
}

Duration Pace::upload_time(std::uint64_t bytes) const {
  // No rate means no waiting, and a zero rate must not reach the division. At 131072 bytes a
  // second, 262144 bytes take 2 s.
  if (!upload_rate || *upload_rate == 0) return Duration::zero();
  return throttle_seconds(static_cast<double>(bytes) / static_cast<double>(*upload_rate));
}

}  // namespace tandel_search::indexer::throttle
