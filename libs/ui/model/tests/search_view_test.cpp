// The search view: what the footer, the settings list's Search row, the
// Search page's sentence and the "Included" row say for each state of the
// indexer and of the window, by message id and arguments; and the rate
// meter behind the time left.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/search/view.hpp"
#include "search_words_fixture.hpp"

namespace {

namespace search = parvel_ui::search;
using search::CrashState;
using search::FreeState;
using search::ServerView;
using search::Snapshot;
using search::SearchView;
using search_words_test::Recording;
using tandel_core::search::Activity;
using tandel_core::search::PauseReason;
using tandel_core::search::SearchStatus;
using tandel_search::store::PhotoState;
using Words = std::vector<std::string>;
using std::chrono::seconds;

// How a case sets up the view beyond its status.
struct ViewSetup {
  // The defaults describe a search that is available, switched on and running, so a case names
  // just the fields in which it differs. Designated initialisers must follow the order of
  // declaration, which matters when fields are moved.
  bool available = true;
  bool enabled = true;
  bool paused_by_you = false;
  CrashState crash = CrashState::Running;
  std::uint64_t submitted = 0;
  std::uint64_t failed = 0;
  // Empty means there is no server view at all, which the tables keep apart from a server that
  // reports a reserve of 0. The amount is in millionths of a credit.
  std::optional<std::int64_t> reserve;  // a server view with this reserve
};

// `first` and `second` belong to the activity and change meaning with it: photos seen and the
// total for Reading, a photo count for FreeIndexUsed. `indexed` and `total` are the catalogue's
// own progress.
SearchStatus view_on(Activity::Kind kind, std::uint64_t first = 0, std::uint64_t second = 0, std::uint64_t indexed = 0,
                     std::uint64_t total = 0) {
  return SearchStatus{SearchStatus::On{Activity{kind}, first, second, indexed, total}};
}
// The progress is fixed at 40 of 100, which is where the 40% in the list row of a pause for a turn
// comes from.
SearchStatus view_paused(PauseReason reason) {
  return SearchStatus{SearchStatus::On{Activity::paused(reason), 0, 0, 40, 100}};
}

// Fills the view's fields directly instead of passing a snapshot through take, so the wording
// tests depend on neither time nor the rate meter.
SearchView view_made(const SearchStatus& status, const ViewSetup& setup = {}) {
  SearchView v;
  v.available = setup.available;
  v.settings.enabled = setup.enabled;
  v.paused_by_you = setup.paused_by_you;
  v.snapshot.status = status;
  v.snapshot.crash = setup.crash;
  v.snapshot.counts.by_state[static_cast<std::size_t>(PhotoState::Submitted)] = setup.submitted;
  v.snapshot.counts.by_state[static_cast<std::size_t>(PhotoState::Failed)] = setup.failed;
  // The server view is created just for cases that set a reserve; the others keep it empty, as
  // before the server's first word.
  if (setup.reserve) {
    v.snapshot.server = ServerView{};
    v.snapshot.server->reserve = *setup.reserve;
  }
  return v;
}

const SearchStatus view_off{SearchStatus::Off{}};
// Forty of 100 photos indexed: the usual healthy status, used where a case is about the view's own
// state and the status must not explain the result.
const SearchStatus view_indexing = view_on(Activity::Indexing, 0, 0, 40, 100);

using SearchViewWords = Recording;

TEST_F(SearchViewWords, FooterByStatusAndViewState) {
  struct FooterCase {
    const char* what;
    SearchStatus status;
    ViewSetup setup;
    // The footer's wordings from longest to shortest, as message ids with their arguments. An
    // empty list means that the footer says nothing.
    Words said;
  };
  // The rows also fix which state wins. An unavailable or disabled search is silent whatever its
  // status, and a crash is reported even when the status is Off. Once up to date, photos awaiting
  // descriptions come before failed ones: 3 submitted and 2 failed gives the waiting text with
  // n=3. Percentages are cut, not rounded, and stop at 100: 1,204 of 5,000 is 24.08 and shows 24%,
  // while 510 of 500 shows 100%.
  const FooterCase cases[] = {
      {"no search thread", view_indexing, {.available = false}, {}},
      {"search switched off", view_indexing, {.enabled = false}, {}},
      {"status off", view_off, {}, {}},
      {"restarting after a fault", view_indexing, {.crash = CrashState::Restarting},
       {"search-footer-crashed", "search-footer-crashed-short"}},
      {"stopped for good", view_off, {.crash = CrashState::Stopped},
       {"search-footer-crashed", "search-footer-crashed-short"}},
      {"thread's own crashed status", SearchStatus{SearchStatus::Stopped{}}, {},
       {"search-footer-crashed", "search-footer-crashed-short"}},
      {"signed out", SearchStatus{SearchStatus::NotSignedIn{3, 9}}, {},
       {"search-footer-sign-in", "search-footer-sign-in-short"}},
      {"restart Lightroom", SearchStatus{SearchStatus::RestartNeeded{}}, {},
       {"search-footer-restart", "search-footer-restart-short"}},
      {"catalogue not read", SearchStatus{SearchStatus::NotRead{}}, {},
       {"search-footer-waiting-lightroom", "search-footer-waiting-lightroom-short"}},
      {"updating", SearchStatus{SearchStatus::Updating{}}, {},
       {"search-footer-updating", "search-footer-updating-short"}},
      {"reading", view_on(Activity::Reading, 120, 500), {},
       {"search-footer-scanning{seen=120,total=500}", "search-footer-scanning-percent{percent=24%}",
        "search-footer-scanning-short{percent=24%}", "search-footer-scanning-shortest{percent=24%}"}},
      {"reading, total unknown", view_on(Activity::Reading, 7, 0), {},
       {"search-footer-scanning{seen=7,total=0}", "search-footer-scanning-percent{percent=0%}",
        "search-footer-scanning-short{percent=0%}", "search-footer-scanning-shortest{percent=0%}"}},
      {"indexing", view_on(Activity::Indexing, 0, 0, 1204, 5000), {},
       {"search-footer-indexing{indexed=1204,total=5000}", "search-footer-indexing-short{indexed=1204,total=5000}",
        "search-footer-indexing-percent{percent=24%}", "search-footer-indexing-shortest{percent=24%}"}},
      {"indexed past the total", view_on(Activity::Indexing, 0, 0, 510, 500), {},
       {"search-footer-indexing{indexed=510,total=500}", "search-footer-indexing-short{indexed=510,total=500}",
        "search-footer-indexing-percent{percent=100%}", "search-footer-indexing-shortest{percent=100%}"}},
      {"up to date, descriptions awaited", view_on(Activity::UpToDate), {.submitted = 3, .failed = 2},
       {"search-footer-waiting{n=3}", "search-footer-waiting-short{n=3}"}},
      {"up to date, some failed", view_on(Activity::UpToDate), {.failed = 2},
       {"search-footer-failed{n=2}", "search-footer-failed-short{n=2}"}},
      {"up to date", view_on(Activity::UpToDate), {}, {}},
      {"paused on battery", view_paused(PauseReason::OnBattery), {},
       {"search-footer-paused{reason=search-pause-short-battery}",
        "search-footer-paused-short{reason=search-pause-short-battery}", "search-footer-paused-shortest"}},
      {"paused for a turn", view_paused(PauseReason::AgentTurn), {}, {}},
      {"free index used", view_on(Activity::FreeIndexUsed, 40), {},
       {"search-footer-free-used{n=40}", "search-footer-free-used-short"}},
      {"free index elsewhere", view_on(Activity::OtherCatalog, 40), {},
       {"search-footer-free-other-catalog", "search-footer-free-other-catalog-short"}},
      {"no credits, no server word", view_on(Activity::NoCredits, 40), {},
       {"search-footer-out-of-credits", "search-footer-out-of-credits-short"}},
      {"no credits, nothing kept", view_on(Activity::NoCredits, 40), {.reserve = 0},
       {"search-footer-out-of-credits", "search-footer-out-of-credits-short"}},
      {"no credits, some kept", view_on(Activity::NoCredits, 40), {.reserve = 2'000'000},
       {"search-footer-credits-low", "search-footer-credits-low-short"}},
      {"disk full", view_on(Activity::DiskFull), {}, {"search-footer-disk-full", "search-footer-disk-full-short"}},
      {"rebuilding", view_on(Activity::Rebuilding), {}, {"search-footer-rebuilding", "search-footer-rebuilding-short"}},
  };
  // The case's name is added to a failure, since the compared lists alone do not say which row
  // they came from.
  for (const auto& c : cases) EXPECT_EQ(view_made(c.status, c.setup).footer_words(), c.said) << c.what;
}

// The row in the settings list is a single text, so it must settle on one state where several
// hold. The account's two facts are passed in as arguments because the view does not hold them.
TEST_F(SearchViewWords, ListRowByStatusAndViewState) {
  struct ListCase {
    const char* what;
    SearchStatus status;
    ViewSetup setup;
    bool needs_plan;
    // Chooses the wording when needs_plan is true: an account that buys credits is told it needs
    // credits, another that it needs a plan.
    bool buys_credits;
    std::string said;
  };
  // The first rows fix the order of precedence: off, then a crash, then what the account lacks,
  // then the photographer's own pause, and last the indexer's status. So "needs a plan" also sets
  // paused_by_you and still expects the plan text. Further down, 2 of 3 photos is cut to 66%, and
  // 3 of 3 reads as up to date although the activity is still Indexing. An UpToDate activity with
  // 3 photos submitted shows its 25% instead.
  const ListCase cases[] = {
      {"no search thread", view_indexing, {.available = false}, true, false, "search-list-off"},
      {"switched off", view_indexing, {.enabled = false}, false, false, "search-list-off"},
      {"fault beats the plan", view_indexing, {.crash = CrashState::Restarting}, true, false, "search-list-crashed"},
      {"needs a plan", view_indexing, {.paused_by_you = true}, true, false, "search-list-needs-plan"},
      {"needs credits", view_indexing, {}, true, true, "search-list-needs-credits"},
      {"paused by you", view_indexing, {.paused_by_you = true}, false, false, "search-list-paused"},
      {"on", view_off, {}, false, false, "search-list-on"},
      {"signed out", SearchStatus{SearchStatus::NotSignedIn{3, 9}}, {}, false, false, "search-list-waits-sign-in"},
      {"restart", SearchStatus{SearchStatus::RestartNeeded{}}, {}, false, false, "search-list-restart"},
      {"not read", SearchStatus{SearchStatus::NotRead{}}, {}, false, false, "search-list-waits-lightroom"},
      {"updating", SearchStatus{SearchStatus::Updating{}}, {}, false, false, "search-list-updating"},
      {"crashed status", SearchStatus{SearchStatus::Stopped{}}, {}, false, false, "search-list-crashed"},
      {"reading", view_on(Activity::Reading, 1, 2), {}, false, false, "search-list-reading"},
      {"indexing", view_on(Activity::Indexing, 0, 0, 2, 3), {}, false, false, "search-list-indexed{percent=66%}"},
      {"indexing, nothing counted", view_on(Activity::Indexing), {}, false, false, "search-list-indexed{percent=0%}"},
      {"indexing, all in", view_on(Activity::Indexing, 0, 0, 3, 3), {}, false, false, "search-list-up-to-date"},
      {"up to date, awaiting", view_on(Activity::UpToDate, 0, 0, 1, 4), {.submitted = 3}, false, false,
       "search-list-indexed{percent=25%}"},
      {"up to date, failed", view_on(Activity::UpToDate, 0, 0, 2, 4), {.failed = 2}, false, false,
       "search-list-up-to-date-failed{n=2}"},
      {"up to date", view_on(Activity::UpToDate, 0, 0, 4, 4), {}, false, false, "search-list-up-to-date"},
      {"battery", view_paused(PauseReason::OnBattery), {}, false, false, "search-list-paused-battery"},
      {"turn", view_paused(PauseReason::AgentTurn), {}, false, false, "search-list-indexed{percent=40%}"},
      {"Lightroom closed", view_paused(PauseReason::LightroomClosed), {}, false, false, "search-list-waits-lightroom"},
      {"low disk", view_paused(PauseReason::LowDisk), {}, false, false, "search-list-paused-low-disk"},
      {"plan", view_paused(PauseReason::NeedsPlan), {}, false, false, "search-list-needs-plan"},
      {"purchase", view_paused(PauseReason::NeedsPurchase), {}, false, false, "search-list-needs-credits"},
      {"server wait", view_paused(PauseReason::ServerWait), {}, false, false, "search-list-paused"},
      {"free used", view_on(Activity::FreeIndexUsed, 5), {}, false, false, "search-list-free-used"},
      {"free elsewhere", view_on(Activity::OtherCatalog, 5), {}, false, false, "search-list-free-in-use"},
      {"out of credits", view_on(Activity::NoCredits, 5), {.reserve = 0}, false, false, "search-list-out-of-credits"},
      {"credits low", view_on(Activity::NoCredits, 5), {.reserve = 1}, false, false, "search-list-credits-low"},
      {"disk full", view_on(Activity::DiskFull), {}, false, false, "search-list-disk-full"},
      {"rebuilding", view_on(Activity::Rebuilding), {}, false, false, "search-list-rebuilding"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(view_made(c.status, c.setup).list_words(c.needs_plan, c.buys_credits), c.said) << c.what;
}

// The page's sentence has its own order of precedence. A crash comes first, then a missing plan or
// purchase, then the photographer's pause, and that pause hides the state of the credits.
TEST_F(SearchViewWords, SentenceByStatusAndViewState) {
  struct SentenceCase {
    const char* what;
    SearchStatus status;
    ViewSetup setup;
    std::string said;
  };
  // The reserve is rounded to whole credits with halves going up: 2,500,000 millionths reads as 3
  // and 1,499,999 as 1. The largest signed value must give 9223372036855, which adding half a
  // credit in signed 64 bits before dividing would overflow.
  const SentenceCase cases[] = {
      {"restarting", view_paused(PauseReason::NeedsPlan), {.crash = CrashState::Restarting}, "search-sentence-crashed"},
      {"stopped", view_indexing, {.crash = CrashState::Stopped}, "search-sentence-crashed-stopped"},
      // What the account lacks is named even when the photographer paused too.
      {"plan, paused by you", view_paused(PauseReason::NeedsPlan), {.paused_by_you = true}, "search-sentence-needs-plan"},
      {"purchase, paused by you", view_paused(PauseReason::NeedsPurchase), {.paused_by_you = true},
       "search-sentence-needs-purchase"},
      {"paused by you", view_indexing, {.paused_by_you = true}, "search-sentence-paused-by-you"},
      {"paused by you, credits kept", view_on(Activity::NoCredits, 5), {.paused_by_you = true, .reserve = 3'000'000},
       "search-sentence-paused-by-you"},
      {"credits kept, rounded up", view_on(Activity::NoCredits, 5), {.reserve = 2'500'000},
       "search-sentence-credits-kept{n=3}"},
      {"credits kept, rounded down", view_on(Activity::NoCredits, 5), {.reserve = 1'499'999},
       "search-sentence-credits-kept{n=1}"},
      {"credits kept, the most", view_on(Activity::NoCredits, 5), {.reserve = std::numeric_limits<std::int64_t>::max()},
       "search-sentence-credits-kept{n=9223372036855}"},
      {"no credits", view_on(Activity::NoCredits, 5), {.reserve = 0}, "search-sentence-no-credits"},
      {"indexing", view_indexing, {}, "search-sentence-indexing"},
      {"battery", view_paused(PauseReason::OnBattery), {}, "search-sentence-paused-battery"},
      {"off", view_off, {}, "search-sentence-off"},
  };
  for (const auto& c : cases) EXPECT_EQ(view_made(c.status, c.setup).sentence(), c.said) << c.what;
}

// The server's word picks the text, and the two optional numbers decide whether it can carry
// figures.
TEST_F(SearchViewWords, FreeIndexRow) {
  struct FreeCase {
    const char* what;
    FreeState::Word word;
    std::optional<std::uint64_t> limit;
    std::optional<std::uint64_t> used;
    // Matters for OtherCatalog: once the run has ended the row says the free index is used, and no
    // longer that another catalogue has it.
    bool run_ended;
    // Empty when there is nothing to show, as for a word this window does not know.
    std::optional<std::string> said;
  };
  // With ThisCatalog a missing used count drops the limit as well, because "used of limit" needs
  // both numbers. Available needs just the limit.
  const FreeCase cases[] = {
      {"available", FreeState::Available, 100'000, std::nullopt, false, "search-free-not-started-limit{n=100000}"},
      {"available, no limit", FreeState::Available, std::nullopt, std::nullopt, false, "search-free-not-started"},
      {"this catalogue", FreeState::ThisCatalog, 100'000, 1'234, false, "search-free-used-of{used=1234,n=100000}"},
      {"this catalogue, no count", FreeState::ThisCatalog, 100'000, std::nullopt, false, "search-free-this-catalog"},
      {"other catalogue", FreeState::OtherCatalog, 100'000, 5, false, "search-free-other-catalog"},
      {"other catalogue, run ended", FreeState::OtherCatalog, 100'000, 5, true, "search-free-used"},
      {"used", FreeState::Used, 100'000, 100'000, false, "search-free-used"},
      {"none", FreeState::None, std::nullopt, std::nullopt, false, "search-free-none"},
      {"a word this window does not know", FreeState::Other, 100'000, 5, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SearchView v = view_made(view_indexing);
    // The optional must hold a view before its fields are set through the arrow below. A new view
    // is built for each row, so no number carries over from the one before.
    v.snapshot.server = ServerView{};
    v.snapshot.server->free_state.word = c.word;
    v.snapshot.server->free_limit = c.limit;
    v.snapshot.server->free_used = c.used;
    v.snapshot.server->run_ended = c.run_ended;
    EXPECT_EQ(v.free_words(), c.said) << c.what;
  }
  EXPECT_EQ(view_made(view_indexing).free_words(), std::nullopt);  // no word from the server yet
}

// Uses no Recording fixture, because the check is on the real French text and not on message ids.
// It therefore resets the language itself.
TEST(SearchViewLanguage, ListPercentageKeepsToOneLine) {
  // French puts a narrow space before "%", where the layout could break.
  parvel_ui::l10n::testing::reset();
  ASSERT_TRUE(parvel_ui::l10n::set("fr"));
  // The text is kept in a string of its own, so the language can be put back before the
  // expectations run. One of two photos gives the 50%.
  const std::string said = view_made(view_on(Activity::Indexing, 0, 0, 1, 2)).list_words(false, false);
  parvel_ui::l10n::testing::reset();
  // U+00A0 is the ordinary no-break space, which must stand in for the narrow U+202F that the next
  // check rules out.
  EXPECT_NE(said.find("50\u00A0%"), std::string::npos) << said;
  EXPECT_EQ(said.find("\u202F"), std::string::npos) << said;
}

// The rate meter, fed through the view as the window feeds it.
struct SearchViewRate : ::testing::Test {
  SearchView view;
  // An arbitrary instant other than zero; the tests give times as offsets from it, and just the
  // differences matter.
  search::Instant start{std::chrono::hours(5)};

  // A snapshot of `catalog` with `sent` photos sent, indexing or not.
  void take_at(seconds at, std::uint64_t sent, bool indexing = true, const char* catalog = "cat-a",
               CrashState crash = CrashState::Running) {
    Snapshot s;
    s.catalog_id = catalog;
    s.crash = crash;
    s.status = indexing ? view_on(Activity::Indexing, 0, 0, 0, 1000) : view_paused(PauseReason::OnBattery);
    // The sent photos are split between two states, so the meter must add both to see the full
    // number: 21 become 10 submitted and 11 described.
    s.counts.by_state[static_cast<std::size_t>(PhotoState::Submitted)] = sent / 2;
    s.counts.by_state[static_cast<std::size_t>(PhotoState::Described)] = sent - sent / 2;
    // The snapshot goes in with its own time instead of a clock reading, which lets a test cover
    // half an hour at once. Calls must be made in order of time, as the meter works on the gaps
    // between them.
    view.take(std::move(s), start + at);
  }
  // Gives the estimate for the remaining photos as seconds in a double, so that it can be compared
  // with plain numbers; empty while the meter has no estimate.
  std::optional<double> left(std::uint64_t remaining) const {
    const auto d = view.rate.estimate(remaining);
    if (!d) return std::nullopt;
    return std::chrono::duration<double>(*d).count();
  }
};

TEST_F(SearchViewRate, NothingBeforeTwoMinutesOfIndexing) {
  take_at(seconds(0), 0);
  take_at(seconds(60), 10);
  // One second short of the two minutes that an estimate needs; the snapshot at 120 s reaches the
  // limit exactly.
  take_at(seconds(119), 19);
  EXPECT_EQ(left(100), std::nullopt);
  take_at(seconds(120), 20);  // 20 photos in 120 s
  ASSERT_TRUE(left(100));
  // Twenty photos in 120 s is 6 s a photo, so 100 photos take 600 s.
  EXPECT_DOUBLE_EQ(*left(100), 600.0);
}

// Five minutes are long enough, but the count stays at 50, so no photo was sent while watching.
// The starting count must not pass for progress, and a rate of zero would give no finite time.
TEST_F(SearchViewRate, NothingWithoutPhotosSent) {
  take_at(seconds(0), 50);
  take_at(seconds(300), 50);
  EXPECT_EQ(left(10), std::nullopt);
}

// A gap counts by the state of the snapshot that opens it. The 10 s up to the pause count, since
// the snapshot at 100 s was indexing; the 10 s before indexing is seen again at 3,010 s do not.
// That gives 100 + 10 + 100 = 210 s.
TEST_F(SearchViewRate, OnlyIndexingTimeCounts) {
  take_at(seconds(0), 0);
  take_at(seconds(100), 10);
  take_at(seconds(110), 11, false);     // paused from here on
  take_at(seconds(3'000), 11, false);   // an hour on battery adds nothing
  take_at(seconds(3'010), 11);
  take_at(seconds(3'110), 21);          // indexing again: 21 photos in 210 s
  ASSERT_TRUE(left(10));
  EXPECT_DOUBLE_EQ(*left(21), 210.0);
  // A snapshot during a fault is not indexing either.
  take_at(seconds(3'120), 22, true, "cat-a", CrashState::Restarting);
  // The gap from 3,110 s to 3,120 s still counts, because it opened while indexing; the 5,880 s
  // after the fault do not. That leaves 22 photos in 220 s.
  take_at(seconds(9'000), 22);
  EXPECT_DOUBLE_EQ(*left(22), 220.0);
}

// A rate measured on one catalogue says nothing about the next, so a new catalogue id empties the
// meter even though the photo count kept rising.
TEST_F(SearchViewRate, ForgetsOnAnotherCatalogue) {
  take_at(seconds(0), 0);
  take_at(seconds(200), 20);
  ASSERT_TRUE(left(10));
  take_at(seconds(210), 21, true, "cat-b");
  EXPECT_EQ(left(10), std::nullopt);
  // The snapshot that brings the new catalogue becomes its starting point: from 210 s to 330 s the
  // count goes from 21 to 33.
  EXPECT_EQ(view.rate.active, search::Duration::zero());
  take_at(seconds(330), 33, true, "cat-b");  // 12 photos in 120 s of the new one
  EXPECT_DOUBLE_EQ(*left(12), 120.0);
}

TEST_F(SearchViewRate, ForgetsOnADropOfMoreThanOnePercent) {
  struct DropCase {
    std::uint64_t after;
    bool forgets;
  };
  // From 1,000 photos a drop to 990 is exactly one percent and keeps the rate; 989 is just past it
  // and clears the meter. The first row has no drop at all.
  const DropCase cases[] = {{1'000, false}, {990, false}, {989, true}, {0, true}};
  for (const auto& c : cases) {
    // Starts from an empty view, since otherwise the samples of the previous row would count
    // towards this one.
    view = SearchView{};
    take_at(seconds(0), 0);
    take_at(seconds(200), 1'000);
    take_at(seconds(210), c.after);
    EXPECT_EQ(left(10).has_value(), !c.forgets) << c.after;
    if (!c.forgets) {
      // A small drop counts as no change: the rate stays 1,000 in 210 s.
      take_at(seconds(220), c.after);
      // Here 220 s of indexing stand against 1,000 photos. Had the drop to 990 been taken off, the
      // answer would be about 222 s.
      EXPECT_DOUBLE_EQ(*left(1'000), 220.0) << c.after;
    }
  }
}

TEST_F(SearchViewRate, CoversTheLastFifteenMinutes) {
  // Fast at first, then slow: the estimate follows the recent pace.
  take_at(seconds(0), 0);
  // A burst of 600 photos in the first minute. Averaged over the full half hour, 890 photos in
  // 1,800 s, ten photos would seem to take about 20 s.
  take_at(seconds(60), 600);
  // From the second minute on the count grows by 10 a minute, from 610 up to 890. By the end the
  // burst lies outside the window.
  for (int minute = 2; minute <= 30; ++minute) take_at(seconds(60 * minute), 600 + 10 * (minute - 1));
  ASSERT_TRUE(left(10));
  EXPECT_DOUBLE_EQ(*left(10), 60.0);  // 10 photos a minute
  // `active` is the indexing time added up so far, so the samples kept span at most 900 s of
  // indexing, not of clock time.
  EXPECT_LE(view.rate.samples.back().active - view.rate.samples.front().active, std::chrono::seconds(900));
}

}  // namespace
