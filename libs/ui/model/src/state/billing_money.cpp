// Amounts of money and credits in the photographer's language, and the
// sentences about auto-reload and running out of credits.
#include <cmath>
#include <limits>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state/billing.hpp"
#include "tandel_core/lang/format.hpp"

namespace parvel_ui::state::billing {
namespace {

namespace format = tandel_core::lang::format;
namespace id = l10n::id;
using tandel_protocol::AutoReloadState;
using tandel_protocol::OutOfCredits;

// The value that sums and products here saturate to when they would not fit.
constexpr std::int64_t money_i64_max = std::numeric_limits<std::int64_t>::max();

// Asked afresh on each call, not cached, so an amount follows the language that is current when it
// is written.
l10n::Language money_language() { return l10n::current()->language(); }

// The monthly limit as money: the account's own amount, else a reload of $20 per allowed reload.
std::string money_limit(const tandel_protocol::AutoReload& r) {
  // The fallback multiplies in 64 bits: a limit of 3 reloads without an amount of its own gives 6
  // 000 cents. An amount that is present wins even if it is zero.
  return money(r.limit_cents ? std::int64_t{*r.limit_cents} : std::int64_t{r.limit} * 2000);
}

}  // namespace

// Works in three ranges. Zero and below read as zero dollars, 1 to 99 cents go through a message
// that offers both a cents and a two-decimal dollar form, and from 100 cents on only whole dollars
// are shown: 1 249 cents become 12 and 1 250 become 13.
std::string money(std::int64_t cents) {
  const l10n::Language language = money_language();
  if (cents <= 0) return l10n::unbroken(format::dollars(language, 0, 0.0));
  if (cents < 100) {
    return l10n::message(id::billing_money_cents,
                         {{"cents", cents},
                          {"dollars", l10n::unbroken(format::dollars(language, 2, static_cast<double>(cents) / 100))}});
  }
  // Halves round up; the add saturates so the largest amount stays the largest.
  const std::int64_t whole = (cents > money_i64_max - 50 ? money_i64_max : cents + 50) / 100;
  // This call supplies the currency sign and its place in the language; the number in it is only a
  // placeholder for the exact figure put in below.
  std::string text = format::dollars(language, 0, static_cast<double>(whole));
  // The currency form's digits become the grouped figure. Its digit run is
  // replaced whole, which also keeps amounts a double cannot hold exact.
  const std::size_t start = text.find_first_of("0123456789");
  // If the text holds no ASCII digit there is nothing to replace, and it is returned as formatted.
  if (start != std::string::npos) {
    // The run ends at the first character that is not an ASCII digit, so this relies on
    // format::dollars writing the amount without group separators. With separators only the first
    // group would be replaced.
    const std::size_t end = text.find_first_not_of("0123456789", start);
    text.replace(start, (end == std::string::npos ? text.size() : end) - start,
                 format::integer(language, static_cast<std::uint64_t>(whole)));
  }
  return l10n::unbroken(std::move(text));
}

// Rounds to the nearest whole credit with halves going up: 1 499 999 gives 1 and 1 500 000 gives
// 2. Negative balances read as 0.
std::int64_t whole_credits(std::int64_t micro_credits) {
  // (max(m, 0) + 500 000) / 1 000 000 without overflow at the top.
  if (micro_credits <= 0) return 0;
  // Looking at the remainder replaces adding half a million first, which could overflow near the
  // top of the range.
  return micro_credits / 1'000'000 + (micro_credits % 1'000'000 >= 500'000 ? 1 : 0);
}

// Meant for prices: zero and negative amounts come back as one cent too, so a balance passed
// through here could look larger than it is.
std::int64_t cents_at_least_one(std::int64_t micro_credits) {
  return std::max<std::int64_t>(tandel_core::billing::cents_of_micro_credits(micro_credits), 1);
}

// Keeps three leading digits and rounds halves up. For 12 345 the step grows to 100, the sum is 12
// 395 and the result 12 300; 12 350 gives 12 400. Counts up to 999 keep step 1 and come back
// unchanged.
std::uint64_t rounded_count(std::uint64_t count) {
  std::uint64_t step = 1;
  while (count / step > 999) step *= 10;
  // Adding half a step to a count near the top of 64 bits would wrap around to a small number, so
  // the sum is made in 128 bits.
  const unsigned __int128 up = static_cast<unsigned __int128>(count) + step / 2;
  const unsigned __int128 rounded = up - up % step;
  return rounded > std::numeric_limits<std::uint64_t>::max() ? std::numeric_limits<std::uint64_t>::max()
                                                             : static_cast<std::uint64_t>(rounded);
}

// Turns dollars into micro-credits at 100 credits to the dollar: 0.25 dollars are 250 000
// millionths, then 25 000 000 micro-credits, which whole_credits reads as 25.
std::int64_t spent_micro_credits(double dollars) {
  // NaN and infinity have to go before the cast further down, since converting them to an integer
  // is undefined.
  if (!std::isfinite(dollars) || dollars <= 0) return 0;
  const double millionths = std::round(dollars * 1'000'000);  // halves away from zero
  // Beyond 2^63 / 100 millionths the product no longer fits.
  if (millionths >= static_cast<double>(money_i64_max / 100)) return money_i64_max;
  // The bound above keeps both the cast and the multiplication within 64 bits.
  const std::int64_t micro = static_cast<std::int64_t>(millionths) * 100;
  return micro > 0 ? micro : 0;
}

// Gives a sentence only for the states on, paused at the limit and needing attention. The others
// yield no value, so a caller has to cope with there being nothing to show.
std::optional<std::string> auto_reload_on(const tandel_protocol::AutoReload& r) {
  switch (r.state.word) {
    case AutoReloadState::On: {
      // Without a reported amount, reloads are counted at $20 each, the same rate money_limit
      // falls back on, so both figures in the sentence stay comparable: 2 reloads give 4 000
      // cents.
      const std::int64_t reloaded = r.reloaded_cents_this_month ? std::int64_t{*r.reloaded_cents_this_month}
                                                                : std::int64_t{r.reloads_this_month} * 2000;
      return l10n::message(id::billing_auto_reload_on,
                           {{"reload", money(tandel_core::billing::reload_cents(r))},
                            {"threshold", whole_credits(r.threshold_micro_credits)},
                            {"reloaded", money(reloaded)},
                            {"limit", money_limit(r)}});
    }
    case AutoReloadState::PausedLimit: return l10n::message(id::billing_auto_reload_paused, {{"limit", money_limit(r)}});
    case AutoReloadState::NeedsAttention: return l10n::message(id::billing_auto_reload_declined);
    // Named one by one instead of using a default, so a compiler can warn when a new state is
    // added and not handled here.
    case AutoReloadState::Off:
    case AutoReloadState::Disputed:
    case AutoReloadState::Other: break;
  }
  return std::nullopt;
}

// A missing reason, no auto-reload and an unrecognised reason all end in the general sentence. The
// auto_reload pointer may be null; it is looked at only for the limit case, which then drops the
// amount.
std::string out_of_credits_sentence(const std::optional<OutOfCredits>& reason,
                                    const tandel_protocol::AutoReload* auto_reload) {
  if (!reason) return l10n::message(id::billing_out_of_credits);
  switch (reason->word) {
    case OutOfCredits::ReloadPending: return l10n::message(id::billing_reload_pending);
    case OutOfCredits::NeedsAttention: return l10n::message(id::billing_card_declined);
    case OutOfCredits::PausedLimit:
      if (auto_reload) return l10n::message(id::billing_limit_reached_amount, {{"limit", money_limit(*auto_reload)}});
      return l10n::message(id::billing_limit_reached);
    case OutOfCredits::NoAutoReload:
    case OutOfCredits::Other: break;
  }
  return l10n::message(id::billing_out_of_credits);
}

}  // namespace parvel_ui::state::billing
