// The chat state's own wording: error rows, the status line, the footer's
// credits and tooltip, Settings › Account and the photo-search price rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "parvel_ui/environment.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "tandel_protocol/index.hpp"

namespace {

namespace l10n = parvel_ui::l10n;
namespace state = parvel_ui::state;
using state::Account;
using state::Busy;
using state::ChatState;
using state::ErrorText;
using state::Instant;
using parvel_ui::account::Credits;
using tandel_protocol::AutoReload;
using tandel_protocol::AutoReloadState;
using tandel_protocol::Billing;

struct WordingState : ::testing::Test {
  Instant clock_now = Instant{} + std::chrono::hours(1);
  ChatState s{[this] { return clock_now; }};
  std::string site{parvel_ui::environment::web_host()};
  void SetUp() override { l10n::testing::reset(); }
  void TearDown() override { l10n::testing::reset(); }
};

Credits state_credits(Billing::Word billing, std::optional<std::string> plan, std::int64_t balance) {
  Credits c;
  c.billing.word = billing;
  c.plan = std::move(plan);
  c.balance_micro_credits = balance;
  return c;
}

AutoReload state_reload(AutoReloadState::Word word, std::uint32_t used, std::uint32_t limit) {
  AutoReload r;
  r.state.word = word;
  r.reloads_this_month = used;
  r.limit = limit;
  r.threshold_micro_credits = 100'000'000;
  return r;
}

TEST_F(WordingState, StatusLine) {
  EXPECT_EQ(s.status_at(clock_now), std::nullopt);
  s.busy = Busy{Busy::Turn{"Thinking…", false}};
  EXPECT_EQ(s.status_at(clock_now), "Thinking…");  // no call waiting
  s.call_started = clock_now;
  struct Case {
    std::chrono::milliseconds waited;
    std::string_view en;
  };
  const Case cases[] = {{std::chrono::milliseconds(-5'000), "Thinking…"},
                        {std::chrono::milliseconds(9'900), "Thinking…"},
                        {std::chrono::milliseconds(10'000), "Waiting for Parvel… 10 s"},
                        {std::chrono::milliseconds(75'999), "Waiting for Parvel… 75 s"}};
  for (const Case& c : cases) EXPECT_EQ(s.status_at(clock_now + c.waited), c.en) << c.waited.count();
  s.busy = Busy{Busy::Turn{"Thinking…", true}};
  EXPECT_EQ(s.status_at(clock_now + std::chrono::minutes(5)), "Stopping…");
  s.busy = Busy{Busy::Opening{}};
  EXPECT_EQ(s.status_at(clock_now + std::chrono::minutes(5)), "Opening the photo…");
  s.busy = Busy{Busy::Restoring{}};
  EXPECT_EQ(s.status_at(clock_now), "Restoring the photo…");
  s.busy = Busy{Busy::Rendering{}};
  EXPECT_EQ(s.status_at(clock_now), "Getting the photo from Lightroom…");

  ASSERT_TRUE(l10n::set("de"));
  s.busy = Busy{Busy::Turn{"Denkt nach…", false}};
  EXPECT_EQ(s.status_at(clock_now + std::chrono::seconds(12)), "Warten auf Parvel… 12\u00a0s");
  s.busy = Busy{Busy::Turn{"Denkt nach…", true}};
  EXPECT_EQ(s.status_at(clock_now), "Wird angehalten…");
}

TEST_F(WordingState, ErrorRows) {
  state::Failure out;
  out.kind = state::FailureKind::OutOfCredits;
  EXPECT_EQ(ErrorText(ErrorText::Failed{out, false}).words(),
            "You’re out of credits. Choose a plan or upgrade on " + site + ", then try again.");
  EXPECT_EQ(ErrorText(ErrorText::Failed{out, true}).words(),
            "You’re out of credits. Buy credits opens " + site + ", then try again.");
  state::Failure busy;
  busy.kind = state::FailureKind::Busy;
  EXPECT_EQ(ErrorText(ErrorText::ActionFailed{busy, state::FailedAction::Undo}).words(),
            "Could not undo: Parvel is busy right now. Try again in a minute.");
  EXPECT_EQ(ErrorText(ErrorText::ActionFailed{busy, state::FailedAction::Snapshot}).words(),
            "Could not get an image of the photo to mark points on. Parvel is busy right now. Try again in a minute.");
  EXPECT_EQ(ErrorText(ErrorText::NeedsUpdate{}).words(),
            "This version of Parvel needs an update. Download opens " + site + ", where you can get the latest version.");
  EXPECT_EQ(ErrorText(ErrorText::Text{"as it is"}).words(), "as it is");
}

TEST_F(WordingState, OutOfCreditsRows) {
  using tandel_protocol::InsufficientCredits;
  using tandel_protocol::OutOfCredits;
  const Credits packs = state_credits(Billing::Packs, std::nullopt, 0);
  const Credits pro = state_credits(Billing::Plans, "pro", 0);
  const Credits none = state_credits(Billing::Plans, std::nullopt, 0);
  struct Case {
    const char* name;
    std::string url;
    std::optional<OutOfCredits::Word> reason;
    std::optional<Credits> credits;
    std::string en;
  };
  const Case cases[] = {
      {"server's shop", "https://user:pw@www.shop.test/top-up", OutOfCredits::NeedsAttention, std::nullopt,
       "Your card was declined, so credits weren’t added. Buy credits opens shop.test, then try again."},
      {"no scheme names the product's site", "shop.test/top-up", std::nullopt, packs,
       "You’re out of credits. Buy credits opens " + site + ", then try again."},
      {"plan", "https://shop.test", std::nullopt, pro,
       "You’ve used this month’s credits. Get credits opens shop.test, where you can upgrade for more now. Then try "
       "again."},
      {"no plan", "https://shop.test", std::nullopt, none,
       "You’re out of credits. Get credits opens shop.test, where you can choose a plan. Then try again."},
      {"not known", "", std::nullopt, std::nullopt,
       "You’re out of credits. Get credits opens " + site + ", where you can choose a plan or upgrade. Then try again."},
  };
  for (const Case& c : cases) {
    InsufficientCredits details;
    details.top_up_url = c.url;
    if (c.reason) details.reason = OutOfCredits{*c.reason, {}};
    EXPECT_EQ(ErrorText(ErrorText::OutOfCredits{c.credits, details}).words(), c.en) << c.name;
  }
}

TEST_F(WordingState, FooterForms) {
  EXPECT_TRUE(s.cost_words().empty());
  s.account.status.kind = Account::Anonymous{};
  s.spent = 0.042;
  EXPECT_EQ(s.cost_words(), std::vector<std::string>{"$0.042 in this window"});
  s.account.status.kind = Account::SignedIn{"a@b.test", std::nullopt};
  EXPECT_EQ(s.cost_words(), (std::vector<std::string>{"4.20 credits in this window", "4.20 credits used"}));
  s.spent = 0;
  s.account.credits = state_credits(Billing::Packs, std::nullopt, 6'100'000);
  EXPECT_EQ(s.cost_words(), (std::vector<std::string>{"6.10 credits left", "6.10 credits"}));
  s.spent = 0.042;
  EXPECT_EQ(s.cost_words(), (std::vector<std::string>{"4.20 credits in this window · 6.10 left", "6.10 credits left",
                                                       "6.10 credits"}));
}

TEST_F(WordingState, TooltipAndAccountRows) {
  setenv("TZ", "UTC", 1);
  tzset();
  s.account.status.kind = Account::SignedIn{};
  const std::uint64_t now = 1'780'000'000;
  EXPECT_EQ(s.account_rows(now).front().value, "with a shared token (no account)");

  s.account.status.kind = Account::SignedIn{"a@b.test", "Studio Mac"};
  s.account.signed_in_at = now - 120;
  Credits c = state_credits(Billing::Plans, "pro", 0);
  c.period_end = "2026-06-30T12:00:00Z";
  s.account.credits = c;
  EXPECT_EQ(s.credits_tip(), "Pro plan. This month’s credits last until 30 Jun 2026.");
  auto rows = s.account_rows(now);
  std::vector<std::string> shown;
  for (const auto& r : rows) shown.push_back(r.key + "=" + r.value + (r.alert ? "!" : "") + (r.literal ? "*" : ""));
  EXPECT_EQ(shown, (std::vector<std::string>{"Email=a@b.test*", "Device=Studio Mac", "Signed in=2 minutes ago",
                                             "Plan=Pro", "Credits=0.00 left!", "Month ends=30 Jun 2026",
                                             "Version=1.11.3*"}));
  EXPECT_EQ(rows[3].label, "Plan");

  // While the credits are made up, the plan is not shown but the month's end is.
  s.account.credits_estimated = true;
  EXPECT_EQ(s.credits_tip(), std::nullopt);
  shown.clear();
  for (const auto& r : s.account_rows(now)) shown.push_back(r.key);
  EXPECT_EQ(shown, (std::vector<std::string>{"Email", "Device", "Signed in", "Credits", "Month ends", "Version"}));

  s.account.credits_estimated = false;
  c = state_credits(Billing::Packs, std::nullopt, 5'000'000);
  c.auto_reload = state_reload(AutoReloadState::Disputed, 0, 3);
  s.account.credits = c;
  EXPECT_EQ(s.credits_tip(), std::nullopt);
  shown.clear();
  for (const auto& r : s.account_rows(now)) shown.push_back(r.key + "=" + r.value);
  EXPECT_EQ(shown, (std::vector<std::string>{"Email=a@b.test", "Device=Studio Mac", "Signed in=2 minutes ago",
                                             "Credits=5.00 left", "Auto-reload=Off", "Version=1.11.3"}));
  c.auto_reload = state_reload(AutoReloadState::On, 1, 3);
  s.account.credits = c;
  EXPECT_EQ(s.credits_tip(), "Auto-reload: On: $20 below 100 credits, $20 of $60 this month.");
  c.plan.reset();
  c.billing.word = Billing::Plans;
  s.account.credits = c;
  EXPECT_EQ(s.credits_tip(), "No plan yet: choose one on " + site + ".");
  unsetenv("TZ");
  tzset();
}

TEST_F(WordingState, OutOfCreditsNote) {
  EXPECT_EQ(s.out_of_credits_note(),
            "You’re out of credits. Get credits opens " + site + ", where you can choose a plan or upgrade.");
  Credits c = state_credits(Billing::Packs, std::nullopt, 0);
  struct Case {
    std::optional<AutoReload> reload;
    std::string en;
  };
  const Case cases[] = {
      {std::nullopt, "You’re out of credits. Buy credits opens " + site + "."},
      {state_reload(AutoReloadState::On, 3, 3), "Auto-reload has reached this month’s $60 limit. Buy credits opens " + site + "."},
      {state_reload(AutoReloadState::On, 2, 3), "Credits are on their way; try again in a moment."},
      {state_reload(AutoReloadState::NeedsAttention, 0, 3),
       "Your card was declined, so credits weren’t added. Buy credits opens " + site + "."},
      {state_reload(AutoReloadState::Off, 0, 3), "You’re out of credits. Buy credits opens " + site + "."},
  };
  for (const Case& k : cases) {
    c.auto_reload = k.reload;
    s.account.credits = c;
    EXPECT_EQ(s.out_of_credits_note(), k.en);
  }
  s.account.credits = state_credits(Billing::Plans, "basic", 0);
  EXPECT_EQ(s.out_of_credits_note(),
            "You’ve used this month’s credits. Get credits opens " + site + ", where you can upgrade for more now.");
}

parvel_ui::search::ServerView state_status(std::string free_state, std::optional<std::uint64_t> limit,
                                           bool entitled) {
  tandel_protocol::index::IndexStatus st;
  st.free_index.state = tandel_protocol::index::FreeIndexState::from(std::move(free_state));
  st.free_index.photo_limit = limit;
  st.entitled = entitled;
  return parvel_ui::search::ServerView::of(st);
}

TEST_F(WordingState, SearchPriceRows) {
  Credits c = state_credits(Billing::Packs, std::nullopt, 0);
  c.photo_search = true;
  s.account.credits = c;
  parvel_ui::search::Snapshot snap;
  snap.catalog_count = {parvel_ui::search::CatalogCount::Failed, 0};
  s.search.snapshot = snap;
  EXPECT_EQ(s.enable_cost(), std::nullopt);
  auto rows = s.enable_rows_packs();
  ASSERT_EQ(rows.size(), 6u);  // no free index: "Included" is left out
  EXPECT_EQ(rows[3].first, "When it runs");
  EXPECT_EQ(rows[4], (std::pair<std::string, std::string>{"Price", "About 17 credits per 1,000 photos (about 26¢)."}));
  EXPECT_EQ(rows[5].second, "Not counted: Lightroom Classic isn’t open.");

  snap.catalog_count = {parvel_ui::search::CatalogCount::Counted, 2'500};
  snap.server = state_status("available", 1'000, true);
  snap.status_at = clock_now;
  s.search.snapshot = snap;
  rows = s.enable_rows_packs();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[3].first, "Included");
  EXPECT_EQ(rows[6].second, "2,500 photos, 1,500 beyond the free index: about 26 credits (about 38¢).");
  EXPECT_EQ(rows[7].second,
            "0 credits, enough for about 1,000 photos. Indexing then pauses, keeping 200 credits for editing, until you "
            "buy more.");

  // Estimated credits give no cost.
  s.account.credits_estimated = true;
  EXPECT_EQ(s.enable_cost(), std::nullopt);
}

TEST_F(WordingState, SearchNeedsPlanByTheNewerAnswer) {
  EXPECT_FALSE(s.search_needs_plan());  // nothing known
  parvel_ui::search::Snapshot snap;
  snap.status = {tandel_core::search::SearchStatus::On{
      tandel_core::search::Activity::paused(tandel_core::search::PauseReason::NeedsPlan)}};
  s.search.snapshot = snap;
  EXPECT_TRUE(s.search_needs_plan());

  Credits c = state_credits(Billing::Plans, std::nullopt, 0);
  c.photo_search = true;
  s.account.credits = c;
  s.account.credits_at = clock_now;
  snap.status = {tandel_core::search::SearchStatus::Off{}};
  snap.server = state_status("none", std::nullopt, false);
  snap.status_at = clock_now - std::chrono::seconds(1);
  s.search.snapshot = snap;
  EXPECT_FALSE(s.search_needs_plan());  // the account answered after the server
  s.search.snapshot.status_at = clock_now + std::chrono::seconds(1);
  EXPECT_TRUE(s.search_needs_plan());  // a later server status overrides
  s.search.snapshot.status_at = clock_now;
  EXPECT_TRUE(s.search_needs_plan());  // the same moment goes to the server
  s.search.snapshot.status_at.reset();
  EXPECT_FALSE(s.search_needs_plan());
  s.account.credits_estimated = true;
  EXPECT_TRUE(s.search_needs_plan());  // only the server's answer is left
}

}  // namespace
