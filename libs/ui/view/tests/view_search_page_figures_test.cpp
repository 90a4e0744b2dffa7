// The Search page's money and credit figures: the cent conversion and its
// rounding, money words at the cents/dollars edge, the price per photo by
// source, when the credits run short, what is kept, and the floored progress.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/account/account.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/search/snapshot.hpp"
#include "parvel_ui/view/search_page.hpp"

namespace page = parvel_ui::view::search;
namespace psearch = parvel_ui::search;
using tandel_core::search::Activity;
using tandel_core::search::SearchStatus;

namespace {

constexpr std::int64_t figures_test_max = std::numeric_limits<std::int64_t>::max();

psearch::Snapshot figures_test_on(Activity::Kind kind, std::uint64_t first = 0) {
  psearch::Snapshot s;
  SearchStatus::On on;
  on.activity.kind = kind;
  on.first = first;
  s.status.kind = on;
  return s;
}

// Three integers of the same type, all in micro-credits and easy to swap: balance, price per
// photo, reserve.
psearch::ServerView figures_test_server(std::int64_t balance, std::int64_t price, std::int64_t reserve) {
  psearch::ServerView v;
  v.balance = balance;
  v.price_per_photo = price;
  v.reserve = reserve;
  return v;
}

}  // namespace

// One credit is 1,000,000 micro-credits and worth 1.5 cents, so cents are micro × 1.5 / 1,000,000
// with halves going up: 17,000,000 gives 25.5 and so 26, while 333,333 gives 0.4999995 and so 0. A
// negative amount counts as 0.
TEST(SearchPageFigures, CentsRoundToTheNearestCentAtOneAndAHalfCentsACredit) {
  struct Case {
    std::int64_t micro;
    std::int64_t cents;
  };
  const std::vector<Case> cases = {
      {0, 0},
      {-5'000'000, 0},
      {170'000, 0},         // 10 photos at 17,000: 0.255 cents
      {333'333, 0},         // just under half a cent
      {333'334, 1},         // half a cent rounds up
      {1'000'000, 2},       // 1.5 cents
      {17'000'000, 26},     // 25.5 cents
      {66'000'000, 99},
      {66'666'667, 100},
      {figures_test_max, 13'835'058'058'741},  // no overflow in the product
  };
  for (const auto& c : cases) EXPECT_EQ(page::cents_of(c.micro), c.cents) << c.micro;
}

TEST(SearchPageFigures, ProductsAndWholeCreditsSaturateInsteadOfWrapping) {
  EXPECT_EQ(page::saturating_times(10, 17'000), 170'000);
  EXPECT_EQ(page::saturating_times(std::numeric_limits<std::uint64_t>::max(), 17'000), figures_test_max);
  EXPECT_EQ(page::saturating_times(3, -5), -15);
  EXPECT_EQ(page::whole_credits(499'999), 0);
  EXPECT_EQ(page::whole_credits(500'000), 1);
  EXPECT_EQ(page::whole_credits(-2'000'000), 0);
  // Whole credits round to the nearest, too. The division drops a remainder of 775,807, more than
  // half a credit, hence the 1 added; adding half a credit before dividing would overflow here.
  EXPECT_EQ(page::whole_credits(figures_test_max), figures_test_max / 1'000'000 + 1);
}

TEST(SearchPageFigures, MoneyIsCentsUpTo99ThenWholeDollarsHalvesUp) {
  parvel_ui::l10n::testing::reset();
  struct Case {
    std::int64_t cents;
    const char* words;
  };
  // 99 is the last amount in cents. From 100 on, dollars round with halves up: 149 is $1, 150 is
  // $2, and 123,456 is $1,234.56, shown as $1,235.
  const std::vector<Case> cases = {{1, "1¢"}, {99, "99¢"}, {100, "$1"}, {149, "$1"}, {150, "$2"}, {123'456, "$1,235"}};
  for (const auto& c : cases) EXPECT_EQ(page::money(c.cents), c.words) << c.cents;
  EXPECT_EQ(page::waiting_price(10, 17'000), "1¢");  // 0 cents by the conversion, at least 1
  EXPECT_EQ(page::waiting_price(10, -17'000), "1¢");
  EXPECT_EQ(page::waiting_price(1000, 17'000), "26¢");
}

TEST(SearchPageFigures, CaptionsPerThousandPhotos) {
  parvel_ui::l10n::testing::reset();
  // Price per photo first, then the amount kept. A thousand photos at 17,000 are 17 credits, and
  // 200,000,000 micro-credits are the 200 kept.
  const std::string packs = page::packs_caption(17'000, 200'000'000);
  EXPECT_NE(packs.find("about 17 credits per 1,000 photos (about 26¢)"), std::string::npos) << packs;
  EXPECT_NE(packs.find("keeps 200 credits"), std::string::npos) << packs;
  // Negative prices count as nothing, but the price is never below a cent.
  EXPECT_NE(page::packs_caption(-1, 0).find("about 0 credits per 1,000 photos (about 1¢)"), std::string::npos);
  const std::string plan = page::plan_caption(17'000);
  EXPECT_NE(plan.find("about 17 credits per 1,000 photos"), std::string::npos) << plan;
  EXPECT_NE(page::plan_caption(figures_test_max).find("credits per"), std::string::npos);
}

TEST(SearchPageFigures, WaitingCountByState) {
  psearch::Snapshot off;
  off.waiting = 9;  // from Off on, nothing waits
  EXPECT_EQ(page::waiting_count(off), std::nullopt);
  for (auto kind : {Activity::FreeIndexUsed, Activity::OtherCatalog, Activity::NoCredits}) {
    // In these three states the count comes from the status's `first`, and the snapshot's own 9 is
    // passed over.
    auto s = figures_test_on(kind, 42);
    s.waiting = 9;
    EXPECT_EQ(page::waiting_count(s), 42u) << kind;
  }
  for (auto kind : {Activity::Reading, Activity::Indexing, Activity::UpToDate, Activity::Paused, Activity::DiskFull,
                    Activity::Rebuilding}) {
    // Here it is the other way round: `first` is ignored, and until the snapshot has a count there
    // is none.
    auto s = figures_test_on(kind, 42);
    EXPECT_EQ(page::waiting_count(s), std::nullopt) << kind;
    s.waiting = 9;
    EXPECT_EQ(page::waiting_count(s), 9u) << kind;
  }
}

// Takes the first price above zero, asking the server, then the account, then falling back to
// 17,000. Zero and negative prices are skipped, so the server's -3 below leaves the account's
// 12,000 in force.
TEST(SearchPageFigures, PricePerPhotoServerThenAccountThenDefault) {
  parvel_ui::account::Credits credits;
  psearch::Snapshot s;
  EXPECT_EQ(page::price_per_photo(s, nullptr), 17'000);
  EXPECT_EQ(page::price_per_photo(s, &credits), 17'000);
  credits.index_micro_credits_per_photo = 0;
  EXPECT_EQ(page::price_per_photo(s, &credits), 17'000);
  credits.index_micro_credits_per_photo = 12'000;
  EXPECT_EQ(page::price_per_photo(s, &credits), 12'000);
  s.server = figures_test_server(0, -3, 0);
  EXPECT_EQ(page::price_per_photo(s, &credits), 12'000);
  s.server = figures_test_server(0, 9'000, 0);
  EXPECT_EQ(page::price_per_photo(s, &credits), 9'000);
}

// Credits are short when the activity is NoCredits, when the server's balance is at or under its
// reserve, or when what lies above the reserve does not pay for the waiting photos. 1,700,200 less
// 200 is exactly 100 × 17,000 and enough; one micro-credit less is not. Without a server view only
// the activity counts.
TEST(SearchPageFigures, CreditsShort) {
  struct Case {
    const char* name;
    std::optional<psearch::ServerView> server;
    Activity::Kind kind;
    // No value means the number of waiting photos is unknown; the balance is then held against the
    // reserve alone.
    std::optional<std::uint64_t> waiting;
    std::int64_t price;
    bool short_of_credits;
  };
  const std::vector<Case> cases = {
      {"no server, indexing", std::nullopt, Activity::Indexing, 100, 17'000, false},
      {"no server, no credits", std::nullopt, Activity::NoCredits, 100, 17'000, true},
      {"balance at the reserve", figures_test_server(200, 1, 200), Activity::Indexing, std::nullopt, 1, true},
      {"balance under the reserve", figures_test_server(-5, 1, 0), Activity::Indexing, std::nullopt, 1, true},
      {"covers the waiting photos exactly", figures_test_server(1'700'200, 17'000, 200), Activity::Indexing, 100, 17'000,
       false},
      {"one micro-credit short", figures_test_server(1'700'199, 17'000, 200), Activity::Indexing, 100, 17'000, true},
      {"covered, but the server says no credits", figures_test_server(10'000'000, 1, 0), Activity::NoCredits,
       std::nullopt, 1, true},
      {"huge waiting count does not wrap", figures_test_server(figures_test_max, figures_test_max, 0),
       Activity::Indexing, std::numeric_limits<std::uint64_t>::max(), figures_test_max, true},
      {"extreme balance and reserve", figures_test_server(figures_test_max, 1, std::numeric_limits<std::int64_t>::min()),
       Activity::Indexing, 5, 1, false},
  };
  // The last case takes the smallest integer from the largest, so the difference has to saturate:
  // wrapped, it would be -1 and read as short.
  for (const auto& c : cases) {
    auto s = figures_test_on(c.kind);
    s.server = c.server;
    EXPECT_EQ(page::credits_short(s, c.waiting, c.price), c.short_of_credits) << c.name;
  }
}

TEST(SearchPageFigures, KeptIsTheServerReserveElseTheAccountsThreshold) {
  psearch::Snapshot s;
  EXPECT_EQ(page::kept(s, nullptr), 200'000'000);
  parvel_ui::account::Credits credits;
  tandel_protocol::AutoReload reload;
  reload.threshold_micro_credits = 50'000'000;
  credits.auto_reload = reload;
  EXPECT_EQ(page::kept(s, &credits), 50'000'000);
  // A reserve of 0 counts as none given, so the account's threshold stays in force; with 1 the
  // server wins.
  s.server = figures_test_server(0, 0, 0);
  EXPECT_EQ(page::kept(s, &credits), 50'000'000);
  s.server = figures_test_server(0, 0, 1);
  EXPECT_EQ(page::kept(s, &credits), 1);
}

// Percent is cut, not rounded, so 999 of 1,000 stays at 99 and 100 appears only when nothing is
// left; the fraction keeps 0.999. With a total of 0 there is no progress, and 1,500 of 1,000 is
// held at 100.
TEST(SearchPageFigures, ProgressIsFlooredAndFullWhenTheCatalogueShrank) {
  parvel_ui::l10n::testing::reset();
  struct Case {
    std::uint64_t indexed, total;
    std::optional<std::uint64_t> percent;
    float fraction;
  };
  const std::vector<Case> cases = {
      {0, 0, std::nullopt, 0}, {999, 1000, 99, 0.999F}, {1000, 1000, 100, 1}, {1500, 1000, 100, 1}, {1, 3, 33, 1.0F / 3},
  };
  for (const auto& c : cases) {
    auto s = figures_test_on(Activity::Indexing);
    std::get<SearchStatus::On>(s.status.kind).indexed = c.indexed;
    std::get<SearchStatus::On>(s.status.kind).total = c.total;
    const auto p = page::progress_of(s);
    ASSERT_EQ(p.has_value(), c.percent.has_value()) << c.indexed << "/" << c.total;
    if (!p) continue;
    EXPECT_EQ(p->percent, *c.percent);
    EXPECT_FLOAT_EQ(p->fraction, c.fraction);
  }
  auto reading = figures_test_on(Activity::Reading);
  // While reading, the figures come from the scan, not from indexed and total: 250 of 1,000 is 25
  // percent.
  reading.scan = psearch::Snapshot::Reading{250, 1000};
  const auto p = page::progress_of(reading);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->words, "Reading the catalog: 250 of 1,000");
  EXPECT_EQ(p->percent, 25u);
  auto one = figures_test_on(Activity::Indexing);
  std::get<SearchStatus::On>(one.status.kind).total = 1;
  EXPECT_EQ(page::progress_of(one)->words, "0 of 1 photo indexed");
}
