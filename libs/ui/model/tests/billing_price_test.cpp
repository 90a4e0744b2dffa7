// The photo-search price figures for accounts that buy credit packs.
#include <gtest/gtest.h>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state/billing.hpp"

namespace {

namespace l10n = parvel_ui::l10n;
namespace billing = parvel_ui::state::billing;
using tandel_core::billing::index_cost;
using tandel_core::billing::IndexCost;
using tandel_core::billing::IndexOutcome;
using tandel_protocol::AutoReload;
using tandel_protocol::AutoReloadState;

// Checks the English price sentences for indexing photos, and one German one, against fixed
// figures. Prices and balances are in millionths of a credit; index_cost turns photo counts,
// price, balance, reserve and auto-reload into an IndexCost, which the wording functions then put
// into words. The language is shared state, so it is reset before and after a test.
struct BillingPrice : ::testing::Test {
  void SetUp() override { l10n::testing::reset(); }
  void TearDown() override { l10n::testing::reset(); }
};

// Counts below 1,000 stay exact; larger ones keep three significant figures, with halves going up:
// 1,235 gives 1,240, and 9,995 carries over to 10,000. The largest 64-bit value checks that
// rounding does not wrap.
TEST_F(BillingPrice, RoundedCounts) {
  const std::pair<std::uint64_t, std::uint64_t> rows[] = {
      {0, 0}, {999, 999}, {1'000, 1'000}, {1'234, 1'230}, {1'235, 1'240}, {9'991, 9'990}, {9'995, 10'000},
      {12'345, 12'300}, {12'350, 12'400}, {std::numeric_limits<std::uint64_t>::max(), 18'400'000'000'000'000'000u},
  };
  for (const auto& [count, shown] : rows) EXPECT_EQ(billing::rounded_count(count), shown) << count;
}

TEST_F(BillingPrice, PerThousand) {
  // The first number is the price of one photo: 17,000 millionths times 1,000 photos is 17
  // credits. The money follows at 1.5 cents a credit, so 25.5 cents reads as 26¢ and 150 cents as
  // $2.
  const std::pair<std::int64_t, std::string_view> rows[] = {
      {17'000, "About 17 credits per 1,000 photos (about 26¢)."},
      {0, "About 0 credits per 1,000 photos (about 1¢)."},  // never below a cent
      {-5, "About 0 credits per 1,000 photos (about 1¢)."},
      {1, "About 0 credits per 1,000 photos (about 1¢)."},
      {100'000, "About 100 credits per 1,000 photos (about $2)."},
  };
  for (const auto& [price, text] : rows) EXPECT_EQ(billing::per_thousand_sentence(price), text) << price;
  // A price so large the product saturates still reads as a figure.
  const std::string huge = billing::per_thousand_sentence(std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(huge.starts_with("About 9,223,372,036,855 credits per 1,000 photos (about $138,350,580,587)")) << huge;

  // Separators, decimal comma and the place of the currency sign follow the language. TearDown
  // undoes this switch even when an assertion ends the test early.
  ASSERT_TRUE(l10n::set("de"));
  EXPECT_EQ(billing::per_thousand_sentence(17'000), "Etwa 17 Credits pro 1.000 Fotos (etwa 0,26\u00a0$).");
}

TEST_F(BillingPrice, CatalogAndButton) {
  struct Case {
    std::uint64_t photos, free;
    std::string_view catalog, button;
  };
  // The money comes from the unrounded cost: 1,500 photos beyond the free index cost 25.5 credits,
  // shown as 26, yet the price is 38.25 cents, shown as 38¢; 26 credits would have given 39¢.
  const Case cases[] = {
      {0, 0, "No photos yet.", "Start indexing"},
      {800, 1'000, "800 photos, all within the free index.", "Start indexing"},
      {1, 1, "1 photo, all within the free index.", "Start indexing"},
      {2'500, 1'000, "2,500 photos, 1,500 beyond the free index: about 26 credits (about 38¢).",
       "Start indexing, about 38¢"},
      {2'500, 0, "2,500 photos: about 43 credits (about 64¢).", "Start indexing, about 64¢"},
      {1, 0, "1 photo: about 0 credits (about 1¢).", "Start indexing, about 1¢"},
  };
  for (const Case& c : cases) {
    const IndexCost cost = index_cost(c.photos, c.free, 17'000, 0, 0, std::nullopt);
    EXPECT_EQ(billing::catalog_words(cost), c.catalog) << c.photos;
    EXPECT_EQ(billing::button_words(cost), c.button) << c.photos;
  }
}

AutoReload price_reload(std::uint32_t used, std::uint32_t limit) {
  AutoReload r;
  r.state.word = AutoReloadState::On;
  r.reloads_this_month = used;
  r.limit = limit;
  return r;
}

TEST_F(BillingPrice, CreditsLine) {
  // One credit in the unit of prices and balances. Used as the price too, it makes one photo cost
  // one credit, so photo counts and credits can be compared directly.
  constexpr std::int64_t credit = 1'000'000;
  struct Case {
    const char* name;
    IndexCost cost;
    std::string_view en;
  };
  // The balance is 12,545 credits with 200 kept back, which leaves 12,345 photos covered. The
  // sentence rounds that to 12,300, while the last check wants the exact figure.
  IndexCost covers_12345 = index_cost(20'000, 0, credit, 12'345 * credit + 200 * credit, 200 * credit, std::nullopt);
  // One of three reloads is used, so two remain. The figures fit 1,333 credits a reload: two cover
  // 2,666 photos, shown as 2,670, and 100,000 photos need 76.
  IndexCost pauses_left = index_cost(100'000, 0, credit, 0, 0, price_reload(1, 3));
  IndexCost pauses_limit = index_cost(100'000, 0, credit, 0, 0, price_reload(0, 3));
  // Overwritten by hand to show that the sentence takes its photo count from this field; below
  // 1,000 it is shown unrounded.
  pauses_limit.pause_photos = 999;
  const Case cases[] = {
      {"enough", index_cost(10, 0, credit, 500 * credit, 0, std::nullopt), "500 credits, enough for this catalog."},
      {"one reload", index_cost(10, 0, credit, 0, 0, price_reload(0, 3)),
       "0 credits. With auto-reload, about 1 reload of $20."},
      {"reloads", index_cost(3'000, 0, credit, 0, 0, price_reload(0, 3)),
       "0 credits. With auto-reload, about 3 reloads of $20."},
      {"pauses with reloads used", pauses_left,
       "0 credits. This catalog needs about 76 reloads; 2 more this month, so indexing pauses near 2,670 photos "
       "until you resume auto-reload."},
      {"pauses at the month's limit", pauses_limit,
       "0 credits. This catalog needs about 76 reloads; the limit is $60 a month, so indexing pauses near 999 photos "
       "until you resume auto-reload."},
      {"covers some", covers_12345,
       "12,545 credits, enough for about 12,300 photos. Indexing then pauses, keeping 200 credits for editing, until "
       "you buy more."},
      {"keeps the reserve", index_cost(10, 0, credit, 150 * credit, 200 * credit, std::nullopt),
       "150 credits. Indexing keeps 200 credits for editing, so it goes on once you buy more."},
  };
  for (const Case& c : cases) EXPECT_EQ(billing::credits_line(c.cost), c.en) << c.name;
  EXPECT_EQ(covers_12345.covered_photos, 12'345u);
}

}  // namespace
