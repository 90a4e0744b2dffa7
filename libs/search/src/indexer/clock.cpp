// The system's clocks for the indexer.
#include "tandel_search/indexer/clock.hpp"

namespace tandel_search::indexer::clock {

// Steady, so due times hold when the system's time is changed.
Instant RealClock::now() const { return std::chrono::steady_clock::now(); }

// Whole seconds; a clock set before the epoch gives 0, not a negative.
std::int64_t RealClock::unix() const {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  if (since.count() < 0) return 0;
  return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

}  // namespace tandel_search::indexer::clock
