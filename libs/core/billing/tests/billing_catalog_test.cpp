// The price of indexing a catalogue as the Search page asks for it: the free
// photos a partly used free index leaves, the service's own price per photo and
// the reserve it keeps, with and without auto-reload. Every figure is worked
// out by hand beside its case (1 credit = 1,000,000 micro-credits = 1.5 cents).
#include <gtest/gtest.h>

#include "tandel_core/billing.hpp"

namespace {

namespace billing = tandel_core::billing;
using billing::IndexOutcome;
using tandel_protocol::AutoReload;
using tandel_protocol::AutoReloadState;

AutoReload catalog_reload(std::string_view state, std::uint32_t used, std::uint32_t limit,
                          std::optional<std::uint32_t> cents = std::nullopt,
                          std::optional<std::uint32_t> limit_cents = std::nullopt) {
  AutoReload r;
  r.state = AutoReloadState::from_text(state);
  r.reloads_this_month = used;
  r.limit = limit;
  r.reload_cents = cents;
  r.limit_cents = limit_cents;
  r.threshold_micro_credits = 100'000'000;
  return r;
}

struct CatalogCase {
  const char* name;
  // In: the catalogue, the free photos left, the price, the balance, the reserve, the reload.
  std::uint64_t photos, free;
  std::int64_t price, balance, reserve;
  std::optional<AutoReload> reload;
  // Out.
  IndexOutcome outcome;
  std::uint64_t paid;
  std::int64_t needed, cents, reload_cents;
  std::uint32_t reloads_needed = 0, reloads_left = 0, limit_reloads = 0;
  std::int64_t limit_cents = 0;
  std::uint64_t covered = 0, pause = 0;
};

TEST(BillingCatalogCost, FiguresWorkedByHand) {
  const CatalogCase cases[] = {
      // 800 paid x 17,000 = 13,600,000 (13.6 credits = 20.4 cents: 20); 50 of 200 credits kept: none to
      // spend, so only the 200 free photos.
      {"the balance below the reserve", 1'000, 200, 17'000, 50'000'000, 200'000'000, std::nullopt,
       IndexOutcome::CoversPart, 800, 13'600'000, 20, 2'000, 0, 0, 0, 0, 200},
      // 300 - 200 = 100 credits to spend, 13.6 needed.
      {"enough above the reserve", 1'000, 200, 17'000, 300'000'000, 200'000'000, std::nullopt, IndexOutcome::Enough,
       800, 13'600'000, 20, 2'000},
      // 1 photo at 333,334 is 0.500001 cents: 1; at 333,333 it is 0.4999995: 0.
      {"half a cent rounds up", 1, 0, 333'334, 1'000'000, 0, std::nullopt, IndexOutcome::Enough, 1, 333'334, 1,
       2'000},
      {"just under half a cent", 1, 0, 333'333, 1'000'000, 0, std::nullopt, IndexOutcome::Enough, 1, 333'333, 0,
       2'000},
      // A free index of 1,000 of which 400 are used leaves 600; the service asks 20,000 a photo and keeps
      // 50 credits: 1,900 paid = 38 credits = 57 cents; 80 - 50 = 30 credits pay 1,500 more photos.
      {"a partly used free index, the service's price and reserve", 2'500, 600, 20'000, 80'000'000, 50'000'000,
       std::nullopt, IndexOutcome::CoversPart, 1'900, 38'000'000, 57, 2'000, 0, 0, 0, 0, 2'100},
      // The same with auto-reload of $10 (666,666,666 micro-credits): 8 credits short, one reload.
      {"the same, one reload of $10", 2'500, 600, 20'000, 80'000'000, 50'000'000, catalog_reload("on", 0, 5, 1'000),
       IndexOutcome::Reloads, 1'900, 38'000'000, 57, 1'000, 1, 5},
      // 99,400 paid = 1,988 credits = 2,982 cents; 1,958 credits short = 2.94 reloads of $10: 3, one allowed
      // ($15 a month): (30,000,000 + 666,666,666) / 20,000 = 34,833 photos beyond the 600 free.
      {"reloads run out this month", 100'000, 600, 20'000, 80'000'000, 50'000'000,
       catalog_reload("on", 0, 1, 1'000, 1'500), IndexOutcome::PausesAtLimit, 99'400, 1'988'000'000, 2'982, 1'000, 3,
       1, 1, 1'500, 0, 35'433},
      // 2,000 credits short with none to spend; a $20 reload buys 1,333,333,333: 2 needed, 2 of 3 left.
      {"two reloads of the three left", 2'000, 0, 1'000'000, 200'000'000, 200'000'000, catalog_reload("on", 1, 3),
       IndexOutcome::Reloads, 2'000, 2'000'000'000, 3'000, 2'000, 2, 2},
      // One left: pauses after 1,333 photos (one reload's worth at one credit each); no monthly limit in
      // cents given: 3 x $20.
      {"one reload of the two needed left", 2'000, 0, 1'000'000, 200'000'000, 200'000'000,
       catalog_reload("on", 2, 3), IndexOutcome::PausesAtLimit, 2'000, 2'000'000'000, 3'000, 2'000, 2, 1, 3, 6'000, 0,
       1'333},
      // Auto-reload paused at its limit does not reload at all.
      {"auto-reload paused at its limit", 2'000, 0, 1'000'000, 200'000'000, 200'000'000,
       catalog_reload("paused_limit", 2, 3), IndexOutcome::CoversPart, 2'000, 2'000'000'000, 3'000, 2'000},
      // A catalogue within the free index costs nothing, whatever the balance.
      {"all within the free index", 500, 600, 20'000, 0, 50'000'000, std::nullopt, IndexOutcome::Enough, 0, 0, 0,
       2'000},
      // A price of 1 stays 1: 10 paid photos cost 10 micro-credits, and 7 pay for 7.
      {"the smallest price", 10, 0, 1, 7, 0, std::nullopt, IndexOutcome::CoversPart, 10, 10, 0, 2'000, 0, 0, 0, 0, 7},
  };
  for (const CatalogCase& c : cases) {
    SCOPED_TRACE(c.name);
    const billing::IndexCost got = billing::index_cost(c.photos, c.free, c.price, c.balance, c.reserve, c.reload);
    EXPECT_EQ(got.outcome, c.outcome);
    EXPECT_EQ(got.photos, c.photos);
    EXPECT_EQ(got.paid_photos, c.paid);
    EXPECT_EQ(got.needed_micro_credits, c.needed);
    EXPECT_EQ(got.price_cents, c.cents);
    EXPECT_EQ(got.reload_cents, c.reload_cents);
    EXPECT_EQ(got.reloads_needed, c.reloads_needed);
    EXPECT_EQ(got.reloads_left, c.reloads_left);
    EXPECT_EQ(got.limit_reloads, c.limit_reloads);
    EXPECT_EQ(got.limit_cents, c.limit_cents);
    EXPECT_EQ(got.covered_photos, c.covered);
    EXPECT_EQ(got.pause_photos, c.pause);
    EXPECT_EQ(got.balance_micro_credits, c.balance);
    EXPECT_EQ(got.reserve_micro_credits, c.reserve);
  }
}

}  // namespace
