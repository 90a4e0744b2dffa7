// The indexing price: each outcome, the figures it carries, the bounds at
// which a naive 64-bit calculation would wrap, and a catalogue's price as the
// Search page asks for it, worked out by hand.
#include <gtest/gtest.h>

#include <limits>

#include "tandel_core/billing.hpp"

namespace {

namespace billing = tandel_core::billing;
using billing::IndexOutcome;
using tandel_protocol::AutoReload;
using tandel_protocol::AutoReloadState;

constexpr std::int64_t I64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t I64_MIN = std::numeric_limits<std::int64_t>::min();
constexpr std::uint64_t U64 = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint32_t U32 = std::numeric_limits<std::uint32_t>::max();

AutoReload cost_reload(AutoReloadState::Word state, std::uint32_t used, std::uint32_t limit,
                       std::optional<std::uint32_t> cents = std::nullopt,
                       std::optional<std::uint32_t> limit_cents = std::nullopt) {
  AutoReload r;
  r.state.word = state;
  r.reloads_this_month = used;
  r.limit = limit;
  r.reload_cents = cents;
  r.limit_cents = limit_cents;
  r.threshold_micro_credits = 50'000'000;
  return r;
}

TEST(BillingReload, ReloadCentsAndReserve) {
  AutoReload r;
  EXPECT_EQ(billing::reload_cents(r), 2000);
  r.reload_cents = 0;
  EXPECT_EQ(billing::reload_cents(r), 2000);
  r.reload_cents = 500;
  EXPECT_EQ(billing::reload_cents(r), 500);
  r.reload_cents = U32;
  EXPECT_EQ(billing::reload_cents(r), std::int64_t{U32});

  EXPECT_EQ(billing::reserve_of(std::nullopt), 200'000'000);
  for (std::int64_t threshold : {I64_MIN, std::int64_t{-1}, std::int64_t{0}}) {
    r.threshold_micro_credits = threshold;
    EXPECT_EQ(billing::reserve_of(r), 200'000'000) << threshold;
  }
  r.threshold_micro_credits = 1;
  EXPECT_EQ(billing::reserve_of(r), 1);
  r.threshold_micro_credits = I64;
  EXPECT_EQ(billing::reserve_of(r), I64);
}

TEST(BillingReload, CentsOfMicroCredits) {
  struct Row {
    std::int64_t micro;
    std::int64_t cents;
  };
  // 1 000 credits cost $15; halves of a cent round up.
  const Row rows[] = {
      {I64_MIN, 0}, {-1, 0}, {0, 0}, {1, 0}, {333'333, 0}, {333'334, 1}, {1'000'000, 2},
      {17'000'000, 26}, {1'000'000'000, 1500}, {I64, 13'835'058'058'741},
  };
  for (const Row& row : rows) EXPECT_EQ(billing::cents_of_micro_credits(row.micro), row.cents) << row.micro;
}

struct CostCase {
  const char* name;
  std::uint64_t photos, free;
  std::int64_t price, balance, reserve;
  std::optional<AutoReload> reload;
  IndexOutcome outcome;
  std::uint64_t paid;
  std::int64_t needed;
  std::uint32_t reloads_needed = 0, reloads_left = 0, limit_reloads = 0;
  std::uint64_t covered = 0, pause = 0;
  std::int64_t limit_cents = 0;
};

// One reload of $20 buys 13 333 333 333 micro-credits.
constexpr std::int64_t twenty = 1'333'333'333;

// The price of the case's catalogue, its figures checked against the case's.
template <class Case>
billing::IndexCost expect_cost_figures(const Case& c) {
  const billing::IndexCost got = billing::index_cost(c.photos, c.free, c.price, c.balance, c.reserve, c.reload);
  EXPECT_EQ(got.outcome, c.outcome);
  EXPECT_EQ(got.photos, c.photos);
  EXPECT_EQ(got.paid_photos, c.paid);
  EXPECT_EQ(got.needed_micro_credits, c.needed);
  EXPECT_EQ(got.reloads_needed, c.reloads_needed);
  EXPECT_EQ(got.reloads_left, c.reloads_left);
  EXPECT_EQ(got.limit_reloads, c.limit_reloads);
  EXPECT_EQ(got.covered_photos, c.covered);
  EXPECT_EQ(got.pause_photos, c.pause);
  EXPECT_EQ(got.limit_cents, c.limit_cents);
  EXPECT_EQ(got.balance_micro_credits, c.balance);
  EXPECT_EQ(got.reserve_micro_credits, c.reserve);
  return got;
}

TEST(BillingCost, OutcomesAndFigures) {
  using S = AutoReloadState;
  const CostCase cases[] = {
      {"no photos", 0, 0, 17'000, 0, 0, std::nullopt, IndexOutcome::Enough, 0, 0},
      {"all free", 800, 1000, 17'000, 0, 200'000'000, std::nullopt, IndexOutcome::Enough, 0, 0},
      {"exactly enough", 10, 0, 1'000, 10'000 + 5, 5, std::nullopt, IndexOutcome::Enough, 10, 10'000},
      {"zero price counts as one", 10, 0, 0, 10, 0, std::nullopt, IndexOutcome::Enough, 10, 10},
      {"negative price counts as one", 10, 0, -7, 9, 0, std::nullopt, IndexOutcome::CoversPart, 10, 10, 0, 0, 0, 9},
      {"one short, no reload", 10, 0, 1'000, 9'999, 0, std::nullopt, IndexOutcome::CoversPart, 10, 10'000, 0, 0, 0,
       9},
      {"free photos are covered first", 2500, 1000, 17'000, 17'000 * 100 + 200'000'000, 200'000'000, std::nullopt,
       IndexOutcome::CoversPart, 1500, 1500 * 17'000, 0, 0, 0, 1100},
      {"balance below the reserve", 10, 3, 1'000, 5, 100, std::nullopt, IndexOutcome::CoversPart, 7, 7'000, 0, 0, 0,
       3},
      {"reload off", 10, 0, 1'000, 0, 0, cost_reload(S::Off, 0, 5), IndexOutcome::CoversPart, 10, 10'000, 0, 0, 0, 0},
      {"reload on but limit used", 10, 0, 1'000, 0, 0, cost_reload(S::On, 5, 5), IndexOutcome::CoversPart, 10,
       10'000},
      {"one reload", 10, 0, 1'000, 0, 0, cost_reload(S::On, 0, 5), IndexOutcome::Reloads, 10, 10'000, 1, 5},
      {"exactly two reloads", 2, 0, twenty, 0, 0, cost_reload(S::On, 3, 5), IndexOutcome::Reloads, 2, 2 * twenty, 2,
       2},
      {"just over two reloads", 2, 0, twenty + 1, 0, 0, cost_reload(S::On, 3, 5), IndexOutcome::PausesAtLimit, 2,
       2 * twenty + 2, 3, 2, 5, 0, 1, 10'000},
      {"pauses, reloads used this month", 100, 0, twenty, 0, 0, cost_reload(S::On, 3, 5), IndexOutcome::PausesAtLimit,
       100, 100 * twenty, 100, 2, 5, 0, 2, 10'000},
      {"pauses, own limit in cents", 100, 10, twenty, twenty / 2, 0, cost_reload(S::On, 0, 2, std::nullopt, 4321),
       IndexOutcome::PausesAtLimit, 90, 90 * twenty, 90, 2, 2, 0, 12, 4321},
      {"cheap reload of 1 cent", 10, 0, 1'000'000, 0, 0, cost_reload(S::On, 0, 100, 1), IndexOutcome::Reloads, 10,
       10'000'000, 16, 100},
  };
  for (const CostCase& c : cases) {
    SCOPED_TRACE(c.name);
    const billing::IndexCost got = expect_cost_figures(c);
    EXPECT_EQ(got.price_cents, billing::cents_of_micro_credits(c.needed));
    EXPECT_EQ(got.reload_cents, c.reload ? billing::reload_cents(*c.reload) : 2000);
  }
}

TEST(BillingCost, SaturatesAtTheBounds) {
  using S = AutoReloadState;
  // A price times a count beyond 2^63 is the largest amount, not a wrapped one.
  auto huge = billing::index_cost(U64, 0, I64, 0, 0, std::nullopt);
  EXPECT_EQ(huge.paid_photos, U64);
  EXPECT_EQ(huge.needed_micro_credits, I64);
  EXPECT_EQ(huge.outcome, IndexOutcome::CoversPart);
  EXPECT_EQ(huge.covered_photos, 0u);
  EXPECT_EQ(huge.price_cents, 13'835'058'058'741);

  // balance − reserve far below zero is 0 available, far above is the largest.
  auto poor = billing::index_cost(1, 0, 1, I64_MIN, I64, std::nullopt);
  EXPECT_EQ(poor.outcome, IndexOutcome::CoversPart);
  EXPECT_EQ(poor.covered_photos, 0u);
  auto rich = billing::index_cost(U64, 0, I64, I64, I64_MIN, std::nullopt);
  EXPECT_EQ(rich.outcome, IndexOutcome::Enough);

  // free + available / per beyond 2^64 stops at the photo count.
  auto many_free = billing::index_cost(U64, U64 - 1, 1, I64, 0, cost_reload(S::Off, 0, 0));
  EXPECT_EQ(many_free.paid_photos, 1u);
  EXPECT_EQ(many_free.outcome, IndexOutcome::Enough);
  auto halfway = billing::index_cost(U64, U64 / 2, 2, I64 - 1, 0, std::nullopt);
  EXPECT_EQ(halfway.outcome, IndexOutcome::CoversPart);
  EXPECT_EQ(halfway.covered_photos, U64 / 2 + (I64 - 1) / 2);

  // More reloads than 32 bits hold are capped, and the pause point stays within the catalogue.
  auto capped = billing::index_cost(U64, 0, I64, 0, 0, cost_reload(S::On, 0, U32, 1, U32));
  EXPECT_EQ(capped.reloads_needed, U32);
  EXPECT_EQ(capped.outcome, IndexOutcome::Reloads);
  auto paused = billing::index_cost(U64, 5, 1, I64 - 1, 0, cost_reload(S::On, 0, U32, U32));
  EXPECT_EQ(paused.outcome, IndexOutcome::Reloads);
  auto at_limit = billing::index_cost(U64, U64 - 10, I64, 0, 0, cost_reload(S::On, 1, 3, U32));
  EXPECT_EQ(at_limit.outcome, IndexOutcome::PausesAtLimit);
  EXPECT_EQ(at_limit.limit_cents, 6000);
  EXPECT_EQ(at_limit.pause_photos, U64 - 10);
  auto reload_max = billing::index_cost(U64, U64 - 1'000'000, 1, 0, 0, cost_reload(S::On, 0, U32, U32, U32));
  EXPECT_EQ(reload_max.outcome, IndexOutcome::Reloads);
  EXPECT_EQ(reload_max.reloads_needed, 1u);
  auto limit_default = billing::index_cost(U64, 0, I64, 0, 0, cost_reload(S::On, 0, U32 - 1));
  EXPECT_EQ(limit_default.outcome, IndexOutcome::PausesAtLimit);
  EXPECT_EQ(limit_default.reloads_needed, U32);
  EXPECT_EQ(limit_default.limit_cents, std::int64_t{U32 - 1} * 2000);
  EXPECT_EQ(limit_default.pause_photos, 0u);
}

// The price of indexing a catalogue as the Search page asks for it: the free
// photos a partly used free index leaves, the service's own price per photo and
// the reserve it keeps, with and without auto-reload. Every figure is worked
// out by hand beside its case (1 credit = 1,000,000 micro-credits = 1.5 cents).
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
  using S = AutoReloadState;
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
      {"the same, one reload of $10", 2'500, 600, 20'000, 80'000'000, 50'000'000, cost_reload(S::On, 0, 5, 1'000),
       IndexOutcome::Reloads, 1'900, 38'000'000, 57, 1'000, 1, 5},
      // 99,400 paid = 1,988 credits = 2,982 cents; 1,958 credits short = 2.94 reloads of $10: 3, one allowed
      // ($15 a month): (30,000,000 + 666,666,666) / 20,000 = 34,833 photos beyond the 600 free.
      {"reloads run out this month", 100'000, 600, 20'000, 80'000'000, 50'000'000,
       cost_reload(S::On, 0, 1, 1'000, 1'500), IndexOutcome::PausesAtLimit, 99'400, 1'988'000'000, 2'982, 1'000, 3,
       1, 1, 1'500, 0, 35'433},
      // 2,000 credits short with none to spend; a $20 reload buys 1,333,333,333: 2 needed, 2 of 3 left.
      {"two reloads of the three left", 2'000, 0, 1'000'000, 200'000'000, 200'000'000, cost_reload(S::On, 1, 3),
       IndexOutcome::Reloads, 2'000, 2'000'000'000, 3'000, 2'000, 2, 2},
      // One left: pauses after 1,333 photos (one reload's worth at one credit each); no monthly limit in
      // cents given: 3 x $20.
      {"one reload of the two needed left", 2'000, 0, 1'000'000, 200'000'000, 200'000'000,
       cost_reload(S::On, 2, 3), IndexOutcome::PausesAtLimit, 2'000, 2'000'000'000, 3'000, 2'000, 2, 1, 3, 6'000, 0,
       1'333},
      // Auto-reload paused at its limit does not reload at all.
      {"auto-reload paused at its limit", 2'000, 0, 1'000'000, 200'000'000, 200'000'000,
       cost_reload(S::PausedLimit, 2, 3), IndexOutcome::CoversPart, 2'000, 2'000'000'000, 3'000, 2'000},
      // A catalogue within the free index costs nothing, whatever the balance.
      {"all within the free index", 500, 600, 20'000, 0, 50'000'000, std::nullopt, IndexOutcome::Enough, 0, 0, 0,
       2'000},
      // A price of 1 stays 1: 10 paid photos cost 10 micro-credits, and 7 pay for 7.
      {"the smallest price", 10, 0, 1, 7, 0, std::nullopt, IndexOutcome::CoversPart, 10, 10, 0, 2'000, 0, 0, 0, 0, 7},
  };
  for (const CatalogCase& c : cases) {
    SCOPED_TRACE(c.name);
    const billing::IndexCost got = expect_cost_figures(c);
    EXPECT_EQ(got.price_cents, c.cents);
    EXPECT_EQ(got.reload_cents, c.reload_cents);
  }
}

}  // namespace
