// The indexing price: plain integer arithmetic, widened to 128 bits wherever a
// product or a sum could leave 64 bits, then clamped back.
#include "tandel_core/billing.hpp"

#include <algorithm>
#include <limits>

namespace tandel_core::billing {
namespace {

using i128 = __int128;
// Prices the indexing of a catalogue and decides how far a balance carries it. index_cost charges
// for the photos beyond the free ones, compares the sum with what the balance holds above the
// reserve, and settles on one of four outcomes: enough, met by reloads, paused at the reload
// limit, or only part covered. Figures that an outcome does not use keep their IndexCost defaults.
constexpr std::int64_t i64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t i64_min = std::numeric_limits<std::int64_t>::min();
constexpr std::uint64_t u64_max = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint32_t u32_max = std::numeric_limits<std::uint32_t>::max();

// Compares in 128 bits before narrowing; casting first would wrap a large product into a wrong,
// even negative, amount.
std::int64_t billing_clamp_i64(i128 v) {
  return v > i64_max ? i64_max : v < i64_min ? i64_min : static_cast<std::int64_t>(v);
}

std::uint64_t billing_clamp_u64(i128 v) {
  return v < 0 ? 0 : v > static_cast<i128>(u64_max) ? u64_max : static_cast<std::uint64_t>(v);
}

// free + extra, not beyond photos.
std::uint64_t billing_photos_within(std::uint64_t free, i128 extra, std::uint64_t photos) {
  return std::min(billing_clamp_u64(static_cast<i128>(free) + extra), photos);
}

}  // namespace

std::int64_t reload_cents(const tandel_protocol::AutoReload& auto_reload) {
  if (auto_reload.reload_cents && *auto_reload.reload_cents != 0) return *auto_reload.reload_cents;
  return default_reload_cents;
}

// Looks at the threshold alone, not at the state: auto-reload that is off still sets the reserve.
std::int64_t reserve_of(const std::optional<tandel_protocol::AutoReload>& auto_reload) {
  if (auto_reload && auto_reload->threshold_micro_credits > 0) return auto_reload->threshold_micro_credits;
  return default_reserve_micro_credits;
}

std::int64_t cents_of_micro_credits(std::int64_t micro_credits) {
  if (micro_credits <= 0) return 0;
  // Adding just under half the divisor rounds to the nearest cent: 17,000,000 gives 69,333,333,332
  // / 2,666,666,666 = 26, from 25.5 cents.
  return billing_clamp_i64((i128{4000} * micro_credits + 1'333'333'332) / 2'666'666'666);
}

IndexCost index_cost(std::uint64_t photos, std::uint64_t free, std::int64_t price_micro_credits,
                     std::int64_t balance, std::int64_t reserve,
                     const std::optional<tandel_protocol::AutoReload>& auto_reload) {
  IndexCost cost;
  // At least 1, because per is a divisor further down.
  const std::int64_t per = std::max<std::int64_t>(price_micro_credits, 1);
  cost.photos = photos;
  // The counts are unsigned, so subtracting more free photos than there are would wrap.
  cost.paid_photos = photos > free ? photos - free : 0;
  cost.needed_micro_credits = billing_clamp_i64(static_cast<i128>(cost.paid_photos) * per);
  const std::int64_t available = std::max<std::int64_t>(billing_clamp_i64(i128{balance} - reserve), 0);
  cost.reload_cents = auto_reload ? reload_cents(*auto_reload) : default_reload_cents;
  cost.balance_micro_credits = balance;
  cost.reserve_micro_credits = reserve;
  cost.price_cents = cents_of_micro_credits(cost.needed_micro_credits);

  if (cost.needed_micro_credits <= available) {
    cost.outcome = IndexOutcome::Enough;
    return cost;
  }
  // The strict limit test also keeps the unsigned subtraction for reloads_left from wrapping.
  const bool reloading = auto_reload && auto_reload->state.word == tandel_protocol::AutoReloadState::On &&
                         auto_reload->limit > auto_reload->reloads_this_month;
  if (reloading) {
    // reload_cents is at most 2^32 - 1 cents, so one reload stays far below 2^63.
    const i128 one_reload =
        std::max<i128>(static_cast<i128>(cost.reload_cents) * 10'000'000'000 / 15'000, 1);
    const i128 missing = i128{cost.needed_micro_credits} - available;
    // Division rounded up: 1,958,000,000 missing at 666,666,666 a reload needs 3. The cap comes
    // before the cast, which would drop the high bits.
    cost.reloads_needed = static_cast<std::uint32_t>(std::min<i128>((missing + one_reload - 1) / one_reload, u32_max));
    cost.reloads_left = auto_reload->limit - auto_reload->reloads_this_month;
    if (cost.reloads_left >= cost.reloads_needed) {
      cost.outcome = IndexOutcome::Reloads;
      return cost;
    }
    cost.outcome = IndexOutcome::PausesAtLimit;
    cost.limit_reloads = auto_reload->limit;
    cost.limit_cents = auto_reload->limit_cents ? std::int64_t{*auto_reload->limit_cents}
                                                : std::int64_t{auto_reload->limit} * default_reload_cents;
    cost.pause_photos =
        billing_photos_within(free, (available + i128{cost.reloads_left} * one_reload) / per, photos);
    return cost;
  }
  cost.outcome = IndexOutcome::CoversPart;
  // Whole photos only: 30,000,000 at 20,000 each pays for 1,500, after 600 free ones 2,100.
  cost.covered_photos = billing_photos_within(free, available / per, photos);
  return cost;
}

}  // namespace tandel_core::billing
