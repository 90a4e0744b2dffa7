// The account's words: how long ago this computer signed in, credit figures,
// and the out-of-credits sentences of the chat and of Settings › Account.
#include <ctime>
#include <limits>

#include "parvel_ui/environment.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state/billing.hpp"
#include "parvel_ui/state/wording.hpp"
#include "tandel_core/lang/format.hpp"

namespace parvel_ui::state {
namespace {

namespace id = l10n::id;
namespace format = tandel_core::lang::format;

// The local calendar day of a moment, formatted; none when the moment has no local date.
std::optional<std::string> account_local_day(std::int64_t seconds) {
  // Compared before the cast, because a time_t narrower than 64 bits could not hold every value.
  // With a 64-bit time_t neither test can be true.
  if (seconds < std::numeric_limits<std::time_t>::min() || seconds > std::numeric_limits<std::time_t>::max())
    return std::nullopt;
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return std::nullopt;
  // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes year 2024,
  // month 1.
  const tandel_reports::time::Civil day{std::int64_t{local.tm_year} + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                        static_cast<unsigned>(local.tm_mday)};
  return l10n::unbroken(format::day(l10n::current()->language(), day));
}

}  // namespace

std::string signed_in_words(std::int64_t signed_in_at, std::int64_t now) {
  std::int64_t elapsed = 0;
  // Two moments far enough apart overflow the difference. It is then pinned to the largest value
  // when now is the later one, and to 0 otherwise.
  if (__builtin_sub_overflow(now, signed_in_at, &elapsed)) {
    elapsed = now > signed_in_at ? std::numeric_limits<std::int64_t>::max() : 0;
  }
  // A sign-in later than now, as after the clock was set back, reads as just now.
  if (elapsed < 0) elapsed = 0;
  if (elapsed < 60) return l10n::message(id::account_signed_in_just_now);
  // Whole units, rounded down: 119 seconds give 1 minute, 3,599 give 59.
  if (elapsed < 3'600) return l10n::message(id::account_signed_in_minutes, {{"n", elapsed / 60}});
  if (elapsed < 86'400) return l10n::message(id::account_signed_in_hours, {{"n", elapsed / 3'600}});
  // 4,838,400 seconds are 56 days. From there on the date is shown; when the moment has no local
  // date, control falls through to the count of days.
  if (elapsed >= 4'838'400) {
    if (auto day = account_local_day(signed_in_at)) return l10n::message(id::account_signed_in_on, {{"day", *day}});
  }
  return l10n::message(id::account_signed_in_days, {{"n", elapsed / 86'400}});
}

std::string credits_figure(std::int64_t micro_credits) {
  return l10n::unbroken(format::credits(l10n::current()->language(), micro_credits));
}

std::string packs_words(const tandel_protocol::OutOfCredits& reason, const tandel_protocol::AutoReload* auto_reload,
                        std::string_view site, bool then_try_again) {
  std::string sentence = billing::out_of_credits_sentence(reason, auto_reload);
  // While a reload is pending, the sentence stands alone, with no invitation to buy and no site.
  if (reason.word == tandel_protocol::OutOfCredits::ReloadPending) return sentence;
  return l10n::message(then_try_again ? id::billing_buy_then_try : id::billing_buy,
                       {{"sentence", std::move(sentence)}, {"site", site}});
}

}  // namespace parvel_ui::state
