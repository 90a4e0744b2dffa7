// What indexing a catalogue costs an account that buys credit packs: how many
// photos are paid for, whether the balance covers them, how many auto-reloads
// that takes and where indexing would pause. Every step saturates at the
// 64-bit limits, so figures from a server can never wrap into a wrong price.
#pragma once

#include <cstdint>
#include <optional>

#include "tandel_protocol/me.hpp"

namespace tandel_core::billing {

// Cents one reload buys when the account does not say.
inline constexpr std::int64_t default_reload_cents = 2000;
// Micro-credits indexing leaves for editing when the account sets no threshold.
inline constexpr std::int64_t default_reserve_micro_credits = 200'000'000;

enum class IndexOutcome : std::uint8_t {
  Enough,         // the balance above the reserve pays for every paid photo
  Reloads,        // auto-reload covers the rest within this month's limit
  PausesAtLimit,  // auto-reload stops at this month's limit before the end
  CoversPart,     // no auto-reload: the balance covers only some photos
};

struct IndexCost {
  IndexOutcome outcome = IndexOutcome::Enough;
  std::uint32_t reloads_needed = 0;   // Reloads and PausesAtLimit
  std::uint32_t reloads_left = 0;     // Reloads and PausesAtLimit
  std::uint32_t limit_reloads = 0;    // PausesAtLimit
  std::uint64_t covered_photos = 0;   // CoversPart
  std::int64_t limit_cents = 0;       // PausesAtLimit
  std::uint64_t pause_photos = 0;     // PausesAtLimit
  std::uint64_t photos = 0;
  std::uint64_t paid_photos = 0;      // those beyond the free ones
  std::int64_t needed_micro_credits = 0;
  std::int64_t price_cents = 0;
  std::int64_t reload_cents = 0;
  std::int64_t balance_micro_credits = 0;
  std::int64_t reserve_micro_credits = 0;

  bool operator==(const IndexCost&) const = default;
};

// What one reload buys in cents: the account's amount when set and not 0, else 2000.
std::int64_t reload_cents(const tandel_protocol::AutoReload& auto_reload);

// The micro-credits indexing keeps for editing: a positive threshold, else 200 credits.
std::int64_t reserve_of(const std::optional<tandel_protocol::AutoReload>& auto_reload);

// The cost of indexing `photos` of which `free` cost nothing, at
// `price_micro_credits` a photo, from `balance` while keeping `reserve`.
IndexCost index_cost(std::uint64_t photos, std::uint64_t free, std::int64_t price_micro_credits,
                     std::int64_t balance, std::int64_t reserve,
                     const std::optional<tandel_protocol::AutoReload>& auto_reload);

// Micro-credits as cents at 1.5 cents a credit, rounded to the nearest cent;
// computed in 128 bits so no amount overflows. Negative amounts give 0.
std::int64_t cents_of_micro_credits(std::int64_t micro_credits);

}  // namespace tandel_core::billing
