// The Search page's figures: cents, whole credits and money of micro-credit
// amounts, the price per photo, whether the credits run short, what is kept
// for editing, and the progress row's words. Amounts are multiplied in 128
// bits and held at the largest 64-bit amount, so no figure wraps.
#include <algorithm>
#include <limits>
#include <variant>

#include "parvel_ui/account/account.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/search/snapshot.hpp"
#include "parvel_ui/search/words.hpp"
#include "parvel_ui/state/billing.hpp"
#include "parvel_ui/view/search_page.hpp"
#include "tandel_core/billing.hpp"
#include "tandel_core/lang/format.hpp"

namespace parvel_ui::view::search {

namespace {

namespace id = l10n::id;
using i128 = __int128;
using tandel_core::search::Activity;
using S = tandel_core::search::SearchStatus;

// figures_clamp compares against these two limits; they widen to 128 bits there, so the comparison
// itself is exact.
constexpr std::int64_t figures_i64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t figures_i64_min = std::numeric_limits<std::int64_t>::min();

// The cast is reached only by values that fit; anything beyond a limit becomes that limit.
std::int64_t figures_clamp(i128 v) {
  if (v > figures_i64_max) return figures_i64_max;
  if (v < figures_i64_min) return figures_i64_min;
  return static_cast<std::int64_t>(v);
}

// Null in every state but On. The pointer looks into the snapshot, so it must not outlive it.
const S::On* figures_on(const parvel_ui::search::Snapshot& snapshot) {
  return std::get_if<S::On>(&snapshot.status.kind);
}

// The activity exists only in the On state, so any other state answers false.
bool figures_no_credits(const parvel_ui::search::Snapshot& snapshot) {
  const auto* on = figures_on(snapshot);
  return on && on->activity.kind == Activity::NoCredits;
}

}  // namespace

std::int64_t cents_of(std::int64_t micro_credits) { return tandel_core::billing::cents_of_micro_credits(micro_credits); }

// The count is widened before multiplying, and a 64-bit count times a 64-bit price always fits in
// 128 bits. 3 photos at 2500 give 7500; a product past the limit stays at the limit.
std::int64_t saturating_times(std::uint64_t count, std::int64_t price) {
  return figures_clamp(static_cast<i128>(count) * price);
}

std::int64_t whole_credits(std::int64_t micro_credits) { return state::billing::whole_credits(micro_credits); }

// From 100 cents up the shared billing wording takes over. Below that the cents message is used,
// and a negative amount reads as 0.
std::string money(std::int64_t cents) {
  if (cents > 99) return state::billing::money(cents);
  const std::int64_t n = std::max<std::int64_t>(cents, 0);
  const auto language = l10n::current()->language();
  // The message gets the amount twice: 7 cents arrive as n = 7 and as dollars made from 0.07.
  return l10n::message(
      id::search_cents,
      {{"n", n},
       {"dollars", l10n::unbroken(tandel_core::lang::format::dollars(language, 2, static_cast<double>(n) / 100))}});
}

// An empty result means the count is unknown, not zero; credits_short then leaves out its cost
// check.
std::optional<std::uint64_t> waiting_count(const parvel_ui::search::Snapshot& snapshot) {
  const auto* on = figures_on(snapshot);
  if (!on) return std::nullopt;  // off, or a state from Off on
  // In these three activities the count comes from the On state's own first; in the others from
  // snapshot.waiting.
  switch (on->activity.kind) {
    case Activity::FreeIndexUsed:
    case Activity::OtherCatalog:
    case Activity::NoCredits: return on->first;
    default: return snapshot.waiting;
  }
}

// The server's price wins, then the account's, then the fallback. A price of zero or less counts
// as not given and passes the choice on; credits may be null.
std::int64_t price_per_photo(const parvel_ui::search::Snapshot& snapshot, const account::Credits* credits) {
  if (snapshot.server && snapshot.server->price_per_photo > 0) return snapshot.server->price_per_photo;
  if (credits && credits->index_micro_credits_per_photo && *credits->index_micro_credits_per_photo > 0)
    return *credits->index_micro_credits_per_photo;
  return fallback_price_micro_credits;
}

// Without server figures only the NoCredits activity can say that credits are short. With them,
// the balance is checked first, then the cost of the waiting photos, and the activity still has
// the last word.
bool credits_short(const parvel_ui::search::Snapshot& snapshot, std::optional<std::uint64_t> waiting,
                   std::int64_t price) {
  if (!snapshot.server) return figures_no_credits(snapshot);
  const auto& server = *snapshot.server;
  if (server.balance <= server.reserve) return true;
  // Only the part above the reserve may be spent. With a balance of 10000, a reserve of 4000 and a
  // price of 1500, 4 photos cost 6000 and just fit, while 5 cost 7500 and run short.
  if (waiting && static_cast<i128>(*waiting) * price > i128{server.balance} - server.reserve) return true;
  return figures_no_credits(snapshot);
}

// A server reserve below 1 counts as not given; the reserve is then worked out from the account's
// auto-reload, or from none when credits is null.
std::int64_t kept(const parvel_ui::search::Snapshot& snapshot, const account::Credits* credits) {
  if (snapshot.server && snapshot.server->reserve >= 1) return snapshot.server->reserve;
  return tandel_core::billing::reserve_of(credits ? credits->auto_reload : std::nullopt);
}

// The order matters: credits_short takes the waiting count and the price found just before it, so
// all the figures rest on the same values.
CreditFigures credit_figures(const parvel_ui::search::Snapshot& snapshot, const account::Credits* credits) {
  CreditFigures f;
  f.waiting = waiting_count(snapshot);
  f.price_per_photo = price_per_photo(snapshot, credits);
  f.credits_short = credits_short(snapshot, f.waiting, f.price_per_photo);
  f.kept = kept(snapshot, credits);
  return f;
}

// Both figures come from the price of 1000 photos. A negative price counts as 0, and the money
// never reads less than 1 cent.
std::string packs_caption(std::int64_t price, std::int64_t kept_micro_credits) {
  const std::int64_t per_thousand = saturating_times(1000, std::max<std::int64_t>(price, 0));
  return l10n::message(id::search_credits_caption_packs,
                       {{"credits", whole_credits(per_thousand)},
                        {"thousand", 1000},
                        {"price", money(std::max<std::int64_t>(cents_of(per_thousand), 1))},
                        {"kept", whole_credits(kept_micro_credits)}});
}

std::string plan_caption(std::int64_t price) {
  // Credits for 1000 photos are price * 1000 / 1000000, hence the division by 1000; adding 500
  // first rounds a half up. 2499 gives 2 and 2500 gives 3.
  const std::int64_t credits = figures_clamp((i128{price} + 500) / 1000);
  return l10n::message(id::search_keep_indexing_caption, {{"credits", credits}, {"thousand", 1000}});
}

std::string waiting_price(std::uint64_t count, std::int64_t price) {
  // A negative product leaves cents_of at 0, shown as the 1 cent minimum.
  return money(std::max<std::int64_t>(cents_of(saturating_times(count, price)), 1));
}

// A running scan takes precedence over the index counts. States that carry no counts leave the
// total at 0 and so give no row.
std::optional<Progress> progress_of(const parvel_ui::search::Snapshot& snapshot) {
  std::uint64_t first = 0, total = 0;
  Progress p;
  if (snapshot.scan) {
    first = snapshot.scan->seen;
    total = snapshot.scan->total;
    // A scan without a total hides the row; it does not fall back to the index counts.
    if (total == 0) return std::nullopt;
    p.words = l10n::message(id::search_progress_reading, {{"seen", first}, {"total", total}});
  } else {
    if (const auto* on = figures_on(snapshot)) {
      first = on->indexed;
      total = on->total;
    } else if (const auto* out = std::get_if<S::NotSignedIn>(&snapshot.status.kind)) {
      first = out->indexed;
      total = out->total;
    }
    if (total == 0) return std::nullopt;
    p.words = l10n::message(id::search_progress_indexed, {{"indexed", first}, {"total", total}});
  }
  // The total is not 0 here, so the division is sound. 30 of 120 gives 0.25, and a count past the
  // total stays at a full bar.
  p.fraction = first >= total ? 1.0F : static_cast<float>(static_cast<double>(first) / static_cast<double>(total));
  p.percent = parvel_ui::search::percent_of(first, total);
  return p;
}

}  // namespace parvel_ui::view::search
