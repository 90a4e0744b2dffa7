// What the Search page is told before photo search is on: the price of
// indexing this catalogue from the free photos the index service still leaves,
// its price per photo and the reserve it keeps; and, when the account's plan or
// credits do not cover indexing, what the page and the settings list say.
#include <gtest/gtest.h>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"

namespace {

namespace l10n = parvel_ui::l10n;
namespace psearch = parvel_ui::search;
using parvel_ui::account::Credits;
using parvel_ui::state::ChatState;
using parvel_ui::state::Instant;
using tandel_protocol::AutoReload;
using tandel_protocol::AutoReloadState;
using tandel_protocol::Billing;
namespace cs = tandel_core::search;

struct SearchPriceState : ::testing::Test {
  Instant clock_now = Instant{} + std::chrono::hours(5);
  ChatState s{[this] { return clock_now; }};
  void SetUp() override { l10n::testing::reset(); }
  void TearDown() override { l10n::testing::reset(); }

  // A credit-pack account with `balance` micro-credits that may search.
  void price_account(std::int64_t balance, std::optional<std::int64_t> own_price = std::nullopt,
                     std::optional<std::int64_t> threshold = std::nullopt) {
    Credits c;
    c.billing.word = Billing::Packs;
    c.balance_micro_credits = balance;
    c.index_micro_credits_per_photo = own_price;
    c.photo_search = true;
    if (threshold) {
      AutoReload r;
      r.state.word = AutoReloadState::Off;
      r.threshold_micro_credits = *threshold;
      c.auto_reload = r;
    }
    s.account.credits = c;
    s.account.credits_at = clock_now;
  }
  // The open catalogue, counted, with the service's status when there is one.
  void price_catalog(std::uint64_t photos, std::optional<psearch::ServerView> server) {
    psearch::Snapshot snap;
    snap.catalog_count = {psearch::CatalogCount::Counted, photos};
    snap.server = std::move(server);
    if (snap.server) snap.status_at = clock_now - std::chrono::seconds(1);
    s.search.snapshot = snap;
  }
  std::optional<std::string> price_row(std::string_view label) const {
    for (const auto& [l, value] : s.enable_rows_packs())
      if (l == label) return value;
    return std::nullopt;
  }
};

psearch::ServerView price_server(psearch::FreeState::Word free, std::optional<std::uint64_t> limit,
                                 std::optional<std::uint64_t> used, std::int64_t price, std::int64_t reserve) {
  psearch::ServerView v;
  v.free_state.word = free;
  v.free_limit = limit;
  v.free_used = used;
  v.price_per_photo = price;
  v.reserve = reserve;
  v.entitled = true;
  return v;
}

// The figures handed to the price: the free photos left, the price per photo
// (the service's, else the account's, else 17,000) and the reserve (the
// service's, else the account's threshold, else 200 credits).
TEST_F(SearchPriceState, TheFreeIndexLeftThePriceAndTheReserve) {
  using F = psearch::FreeState;
  struct Case {
    const char* name;
    std::optional<psearch::ServerView> server;
    std::optional<std::int64_t> own_price, threshold;
    std::uint64_t paid;       // of 2,500 photos
    std::int64_t per_photo;   // the price used
    std::int64_t reserve;     // the reserve used
    bool included;            // the "Included" point is shown
  };
  const std::vector<Case> cases = {
      {"400 of 1,000 free photos used", price_server(F::ThisCatalog, 1'000, 400, 20'000, 50'000'000), 25'000,
       100'000'000, 1'900, 20'000, 50'000'000, true},
      {"the free photos' count not given", price_server(F::ThisCatalog, 1'000, std::nullopt, 20'000, 50'000'000),
       std::nullopt, std::nullopt, 1'500, 20'000, 50'000'000, true},
      {"more used than the free index holds", price_server(F::ThisCatalog, 1'000, 1'200, 20'000, 50'000'000),
       std::nullopt, std::nullopt, 2'500, 20'000, 50'000'000, false},
      {"no limit given", price_server(F::ThisCatalog, std::nullopt, 0, 20'000, 50'000'000), std::nullopt,
       std::nullopt, 2'500, 20'000, 50'000'000, false},
      {"a free index not started", price_server(F::Available, 1'000, 400, 20'000, 50'000'000), std::nullopt,
       std::nullopt, 1'500, 20'000, 50'000'000, true},
      {"the free index is another catalogue's", price_server(F::OtherCatalog, 1'000, 400, 20'000, 50'000'000),
       std::nullopt, std::nullopt, 2'500, 20'000, 50'000'000, false},
      {"the free index is used up", price_server(F::Used, 1'000, 1'000, 20'000, 50'000'000), std::nullopt,
       std::nullopt, 2'500, 20'000, 50'000'000, false},
      {"no price or reserve from the service", price_server(F::ThisCatalog, 1'000, 400, 0, 0), 25'000, 100'000'000,
       1'900, 25'000, 100'000'000, true},
      {"a negative price and reserve from the service", price_server(F::ThisCatalog, 1'000, 400, -5, -1), 25'000,
       100'000'000, 1'900, 25'000, 100'000'000, true},
      {"no service status", std::nullopt, 25'000, 100'000'000, 2'500, 25'000, 100'000'000, false},
      {"nothing named anywhere", std::nullopt, std::nullopt, std::nullopt, 2'500, 17'000, 200'000'000, false},
      {"a threshold of 0", std::nullopt, std::nullopt, 0, 2'500, 17'000, 200'000'000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    price_account(80'000'000, c.own_price, c.threshold);
    price_catalog(2'500, c.server);
    const auto cost = s.enable_cost();
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->photos, 2'500u);
    EXPECT_EQ(cost->paid_photos, c.paid);
    EXPECT_EQ(cost->needed_micro_credits, static_cast<std::int64_t>(c.paid) * c.per_photo);
    EXPECT_EQ(cost->reserve_micro_credits, c.reserve);
    EXPECT_EQ(cost->balance_micro_credits, 80'000'000);
    EXPECT_EQ(price_row("Included").has_value(), c.included);
  }
}

// The rows for a catalogue of 2,500 photos of which 600 are still free, at the
// service's 20,000 a photo while it keeps 50 credits of the account's 80.
TEST_F(SearchPriceState, RowsOfAPartlyUsedFreeIndex) {
  price_account(80'000'000);
  price_catalog(2'500, price_server(psearch::FreeState::ThisCatalog, 1'000, 400, 20'000, 50'000'000));
  // 20,000 x 1,000 = 20 credits = 30 cents.
  EXPECT_EQ(price_row("Price"), "About 20 credits per 1,000 photos (about 30¢).");
  // 1,900 x 20,000 = 38 credits = 57 cents.
  EXPECT_EQ(price_row("This catalog"), "2,500 photos, 1,900 beyond the free index: about 38 credits (about 57¢).");
  // 30 credits above the reserve pay for 1,500 photos beyond the 600 free.
  EXPECT_EQ(price_row("Your credits"),
            "80 credits, enough for about 2,100 photos. Indexing then pauses, keeping 50 credits for editing, until "
            "you buy more.");
  const auto cost = s.enable_cost();
  ASSERT_TRUE(cost);
  EXPECT_EQ(parvel_ui::state::billing::button_words(*cost), "Start indexing, about 57¢");

  // 600 photos are all within what is left of the free index.
  price_catalog(600, price_server(psearch::FreeState::ThisCatalog, 1'000, 400, 20'000, 50'000'000));
  EXPECT_EQ(price_row("This catalog"), "600 photos, all within the free index.");
  EXPECT_EQ(price_row("Your credits"), "80 credits, enough for this catalog.");
}

// Indexing paused because the account has no plan, or has never bought
// credits: the page says which, offers no price for the catalogue, and the
// newer of the account's and the service's answers decides.
TEST_F(SearchPriceState, AnAccountWithoutIndexing) {
  struct Case {
    const char* name;
    Billing::Word billing;
    cs::PauseReason reason;
    std::string sentence;
    std::string list;
  };
  const Case cases[] = {
      {"a plan without photo search", Billing::Plans, cs::PauseReason::NeedsPlan,
       "Paused: photo search comes with a plan.", "Needs a plan"},
      {"credits never bought", Billing::Packs, cs::PauseReason::NeedsPurchase,
       "Paused: photo search opens once you’ve bought credits.", "Needs credits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Credits credits;
    credits.billing.word = c.billing;
    credits.photo_search = false;
    s.account.credits = credits;
    s.account.credits_at = clock_now - std::chrono::seconds(10);
    psearch::Snapshot snap;
    snap.catalog_count = {psearch::CatalogCount::Counted, 2'500};
    psearch::ServerView server = price_server(psearch::FreeState::Available, 1'000, std::nullopt, 20'000, 0);
    server.entitled = false;
    snap.server = server;
    snap.status_at = clock_now - std::chrono::seconds(5);
    snap.status = cs::SearchStatus{cs::SearchStatus::On{cs::Activity::paused(c.reason), 0, 0, 40, 2'500}};
    s.search.snapshot = snap;
    s.search.available = true;
    s.search.settings.enabled = true;
    const bool packs = c.billing == Billing::Packs;

    EXPECT_TRUE(s.search_needs_plan());
    EXPECT_EQ(s.search.sentence(), c.sentence);
    EXPECT_EQ(s.search.list_words(s.search_needs_plan(), packs), c.list);
    // Photographer's pause or not, the account's lack is what the page says.
    s.search.paused_by_you = true;
    EXPECT_EQ(s.search.sentence(), c.sentence);
    s.search.paused_by_you = false;
    if (packs) {
      // The rows end at the price: no figure for the catalogue nor the credits.
      const auto rows = s.enable_rows_packs();
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows.back().first, "Price");
      EXPECT_FALSE(price_row("This catalog"));
    }

    // The account says afterwards that it may search: the page follows it at once.
    credits.photo_search = true;
    s.account.credits = credits;
    s.account.credits_at = clock_now;
    EXPECT_FALSE(s.search_needs_plan());
    if (packs) EXPECT_TRUE(price_row("This catalog"));
    // Until a newer word from the indexer still says no.
    s.search.snapshot.status_at = clock_now + std::chrono::seconds(1);
    EXPECT_TRUE(s.search_needs_plan());
    // Without the account's answer, the indexer's pause decides alone.
    s.account.credits.reset();
    EXPECT_TRUE(s.search_needs_plan());
  }
}

}  // namespace
