// Money, credit figures, sign-in ages, auto-reload and the out-of-credits
// sentences, in English with German rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state/billing.hpp"
#include "parvel_ui/state/wording.hpp"

namespace {

namespace l10n = parvel_ui::l10n;
namespace state = parvel_ui::state;
namespace billing = parvel_ui::state::billing;
using tandel_protocol::AutoReload;
using tandel_protocol::AutoReloadState;
using tandel_protocol::OutOfCredits;

constexpr std::int64_t money_max = std::numeric_limits<std::int64_t>::max();

struct WordingMoney : ::testing::Test {
  void SetUp() override { l10n::testing::reset(); }
  void TearDown() override { l10n::testing::reset(); }
};

TEST_F(WordingMoney, Money) {
  const std::pair<std::int64_t, std::string_view> english[] = {
      {std::numeric_limits<std::int64_t>::min(), "$0"},
      {-5, "$0"},
      {0, "$0"},
      {1, "1¢"},
      {26, "26¢"},
      {99, "99¢"},
      {100, "$1"},
      {149, "$1"},
      {150, "$2"},
      {123'456, "$1,235"},
      // The add of the half saturates: the largest amount is not wrapped negative.
      {money_max, "$92,233,720,368,547,758"},
      {money_max - 49, "$92,233,720,368,547,758"},
  };
  for (const auto& [cents, text] : english) EXPECT_EQ(billing::money(cents), text) << cents;

  ASSERT_TRUE(l10n::set("de"));
  const std::pair<std::int64_t, std::string_view> german[] = {
      {0, "0\u00a0$"}, {26, "0,26\u00a0$"}, {123'456, "1.235\u00a0$"}};
  for (const auto& [cents, text] : german) EXPECT_EQ(billing::money(cents), text) << cents;
}

TEST_F(WordingMoney, CreditUnits) {
  const std::pair<std::int64_t, std::int64_t> whole[] = {
      {-1, 0}, {0, 0}, {499'999, 0}, {500'000, 1}, {199'500'000, 200}, {money_max, 9'223'372'036'855}};
  for (const auto& [micro, credits] : whole) EXPECT_EQ(billing::whole_credits(micro), credits) << micro;

  const std::pair<double, std::int64_t> spent[] = {
      {0.042, 4'200'000},
      {0.0000005, 100},  // half a millionth rounds away from zero
      {0.0000004, 0},
      {0, 0},
      {-1, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0},
      {1e300, money_max},
  };
  for (const auto& [dollars, micro] : spent) EXPECT_EQ(billing::spent_micro_credits(dollars), micro) << dollars;
}

struct SignedInCase {
  std::int64_t elapsed;
  std::string_view en;
};

TEST_F(WordingMoney, SignedInAges) {
  // The local date of the sign-in is read in a fixed zone.
  const char* old_tz = std::getenv("TZ");
  const std::string saved = old_tz ? old_tz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  const std::int64_t now = 1'780'000'000;  // 2026-05-28T20:26:40Z
  const SignedInCase cases[] = {
      {-100, "just now"},
      {0, "just now"},
      {59, "just now"},
      {60, "1 minute ago"},
      {3'599, "59 minutes ago"},
      {3'600, "1 hour ago"},
      {86'399, "23 hours ago"},
      {86'400, "1 day ago"},
      {4'838'399, "55 days ago"},
      {4'838'400, "on 2 Apr 2026"},
  };
  for (const SignedInCase& c : cases) EXPECT_EQ(state::signed_in_words(now - c.elapsed, now), c.en) << c.elapsed;
  // Far apart instants saturate instead of wrapping; a moment with no local
  // date falls back to the days.
  EXPECT_EQ(state::signed_in_words(std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()),
            "just now");
  EXPECT_EQ(state::signed_in_words(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()),
            "106,751,991,167,300 days ago");

  ASSERT_TRUE(l10n::set("de"));
  EXPECT_EQ(state::signed_in_words(now - 120, now), "vor 2 Minuten");
  EXPECT_EQ(state::signed_in_words(now - 4'838'400, now), "am 2. Apr. 2026");
  if (old_tz) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

AutoReload money_reload(AutoReloadState::Word state) {
  AutoReload r;
  r.state.word = state;
  r.threshold_micro_credits = 199'500'000;
  r.reloads_this_month = 2;
  r.limit = 5;
  return r;
}

TEST_F(WordingMoney, AutoReloadStates) {
  AutoReload on = money_reload(AutoReloadState::On);
  EXPECT_EQ(billing::auto_reload_on(on), "On: $20 below 200 credits, $40 of $100 this month");
  on.reload_cents = 2500;
  on.limit_cents = 7500;
  on.reloaded_cents_this_month = 4999;
  on.threshold_micro_credits = -3;
  EXPECT_EQ(billing::auto_reload_on(on), "On: $25 below 0 credits, $50 of $75 this month");
  EXPECT_EQ(billing::auto_reload_on(money_reload(AutoReloadState::PausedLimit)), "Paused at this month’s $100 limit");
  EXPECT_EQ(billing::auto_reload_on(money_reload(AutoReloadState::NeedsAttention)), "Card declined");
  for (auto word : {AutoReloadState::Off, AutoReloadState::Disputed, AutoReloadState::Other}) {
    EXPECT_EQ(billing::auto_reload_on(money_reload(word)), std::nullopt) << word;
  }
}

TEST_F(WordingMoney, PacksSentences) {
  const AutoReload limited = money_reload(AutoReloadState::PausedLimit);
  struct Case {
    OutOfCredits::Word reason;
    const AutoReload* reload;
    bool then_try;
    std::string_view en;
  };
  const Case cases[] = {
      {OutOfCredits::NoAutoReload, nullptr, true, "You’re out of credits. Buy credits opens shop.test, then try again."},
      {OutOfCredits::Other, nullptr, false, "You’re out of credits. Buy credits opens shop.test."},
      {OutOfCredits::NeedsAttention, nullptr, true,
       "Your card was declined, so credits weren’t added. Buy credits opens shop.test, then try again."},
      {OutOfCredits::PausedLimit, &limited, false,
       "Auto-reload has reached this month’s $100 limit. Buy credits opens shop.test."},
      {OutOfCredits::PausedLimit, nullptr, false, "Auto-reload has reached this month’s limit. Buy credits opens shop.test."},
      // Credits on their way need no shop.
      {OutOfCredits::ReloadPending, &limited, true, "Credits are on their way; try again in a moment."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(state::packs_words(OutOfCredits{c.reason, {}}, c.reload, "shop.test", c.then_try), c.en) << c.en;
  }
  ASSERT_TRUE(l10n::set("de"));
  EXPECT_EQ(state::packs_words(OutOfCredits{OutOfCredits::NoAutoReload, {}}, nullptr, "shop.test", true),
            "Du hast keine Credits mehr. „Credits kaufen“ öffnet shop.test; versuch es danach noch einmal.");
}

}  // namespace
