// The search wording's shared functions: times, pause reasons, the activity
// sentence, the waiting photos' cost and the enable page, by message id and
// arguments; a few through the English catalogue where the words matter.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "parvel_ui/search/words.hpp"
#include "parvel_ui/state/wording.hpp"
#include "search_words_fixture.hpp"

namespace {

namespace search = parvel_ui::search;
using search_words_test::Recording;
using tandel_core::search::Activity;
using tandel_core::search::PauseReason;
using tandel_core::search::SearchStatus;

// Checks the wording functions that the search texts share, mostly by the message ids and
// arguments they look up. The Recording fixture replaces the lookup with one that returns these as
// text; tests that need real English, or no text at all, run without it. The largest 64-bit value
// appears in several tables to show that the arithmetic does not wrap.
constexpr std::uint64_t words_u64_max = std::numeric_limits<std::uint64_t>::max();

using SearchWords = Recording;

// Below 60 s there is one fixed text, so 59 s is not rounded up to a minute.
TEST_F(SearchWords, TimeWordsRoundToTheNearestUnit) {
  struct TimeCase {
    std::uint64_t seconds;
    std::string said;
  };
  // Seconds are rounded to minutes first, and the larger units come from those minutes. So 3,570 s
  // is 59.5 minutes, becomes 60 and reads as 1 hour; 5,370 s becomes 90 minutes, then 2 hours.
  // Hours run on to 48, and days begin at 2,880 rounded minutes, which 172,770 s just reaches.
  const TimeCase cases[] = {
      {0, "search-time-under-minute"},
      {59, "search-time-under-minute"},
      {60, "search-time-minutes{n=1}"},
      {89, "search-time-minutes{n=1}"},
      {90, "search-time-minutes{n=2}"},
      {3'569, "search-time-minutes{n=59}"},
      {3'570, "search-time-hours{n=1}"},
      {5'369, "search-time-hours{n=1}"},
      {5'370, "search-time-hours{n=2}"},
      {172'769, "search-time-hours{n=48}"},
      {172'770, "search-time-days{n=2}"},
      {words_u64_max, "search-time-days{n=213503982334601}"},  // no wrap at the top
  };
  for (const auto& c : cases) EXPECT_EQ(search::time_words(c.seconds), c.said) << c.seconds;
}

TEST_F(SearchWords, EachPauseReasonHasItsShortWordsAndSentence) {
  struct ReasonCase {
    PauseReason reason;
    std::string short_words;
    std::string sentence;
  };
  // The two texts of a reason stand side by side because separate functions choose them. A reason
  // added to one and not the other would show up once it has a row here.
  const ReasonCase cases[] = {
      {PauseReason::OnBattery, "search-pause-short-battery", "search-sentence-paused-battery"},
      {PauseReason::AgentTurn, "search-pause-short-agent-turn", "search-sentence-paused-agent-turn"},
      {PauseReason::PointPicker, "search-pause-short-point-picker", "search-sentence-paused-point-picker"},
      {PauseReason::LightroomBusy, "search-pause-short-lightroom-busy", "search-sentence-paused-lightroom-busy"},
      {PauseReason::LightroomClosed, "search-pause-short-lightroom-closed",
       "search-sentence-paused-lightroom-closed"},
      {PauseReason::ByPhotographer, "search-pause-short-by-you", "search-sentence-paused-by-you"},
      {PauseReason::ServerWait, "search-pause-short-server", "search-sentence-paused-server"},
      {PauseReason::LowDisk, "search-pause-short-low-disk", "search-sentence-paused-low-disk"},
      {PauseReason::LightroomMemory, "search-pause-short-lightroom-memory",
       "search-sentence-paused-lightroom-memory"},
      {PauseReason::WindowClosed, "search-pause-short-window-closed", "search-sentence-paused-window-closed"},
      {PauseReason::NeedsPlan, "search-pause-short-needs-plan", "search-sentence-needs-plan"},
      {PauseReason::NeedsPurchase, "search-pause-short-needs-purchase", "search-sentence-needs-purchase"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(search::pause_short(c.reason), c.short_words);
    EXPECT_EQ(search::paused_sentence(c.reason), c.sentence);
  }
}

TEST_F(SearchWords, ActivitySentenceOfEveryStatus) {
  using S = SearchStatus;
  // Gives the activities counts that the expected texts do not mention, so a sentence that began
  // to carry numbers would fail here. Activity and progress counts differ for the same reason.
  auto on = [](Activity activity) { return S{S::On{activity, 3, 9, 2, 9}}; };
  struct StatusCase {
    SearchStatus status;
    std::string said;
  };
  const StatusCase cases[] = {
      {S{S::Off{}}, "search-sentence-off"},
      {S{S::NotSignedIn{4, 10}}, "search-sentence-not-signed-in"},
      {S{S::NotRead{}}, "search-sentence-no-catalog"},
      {S{S::Updating{}}, "search-sentence-updating"},
      {S{S::Stopped{}}, "search-sentence-crashed"},
      {on({Activity::Reading}), "search-sentence-scanning"},
      {on({Activity::Indexing}), "search-sentence-indexing"},
      {on({Activity::UpToDate}), "search-sentence-up-to-date"},
      {on(Activity::paused(PauseReason::LowDisk)), "search-sentence-paused-low-disk"},
      {on(Activity::paused(PauseReason::NeedsPurchase)), "search-sentence-needs-purchase"},
      {on({Activity::FreeIndexUsed}), "search-sentence-free-index-used"},
      {on({Activity::OtherCatalog}), "search-sentence-free-index-other-catalog"},
      {on({Activity::NoCredits}), "search-sentence-no-credits"},
      {on({Activity::DiskFull}), "search-sentence-disk-full"},
      {on({Activity::Rebuilding}), "search-sentence-rebuilding"},
  };
  for (const auto& c : cases) EXPECT_EQ(search::activity_sentence(c.status), c.said) << c.said;
  // Lightroom's restart is the window's own sentence, shared with its other rows.
  EXPECT_EQ(search::activity_sentence(S{S::RestartNeeded{}}), parvel_ui::state::restart_lightroom());
}

// The cost is photos times price in millionths of a credit, rounded to whole credits with halves
// going up and raised to 1 if lower. A zero or negative price therefore still reads as one credit.
TEST_F(SearchWords, WaitingPhotosCostAtLeastOneWholeCreditAndNeverWrap) {
  struct WaitingCase {
    std::uint64_t photos;
    std::int64_t price;
    std::string said;
  };
  const WaitingCase cases[] = {
      {0, 0, "search-waiting{n=0,credits=1}"},
      {10, 0, "search-waiting{n=10,credits=1}"},  // no price yet: still about one credit
      {10, -4'000, "search-waiting{n=10,credits=1}"},
      {3, 200'000, "search-waiting{n=3,credits=1}"},  // 0.6 rounds to 1
      {1, 400'000, "search-waiting{n=1,credits=1}"},  // 0.4 rounds to 0, shown as 1
      {5, 300'000, "search-waiting{n=5,credits=2}"},  // 1.5 rounds up
      {1'000, 1'000'000, "search-waiting{n=1000,credits=1000}"},
      // 2^63 photos at 2 micro-credits wrap to 0 in 64 bits.
      {std::uint64_t{1} << 63, 2, "search-waiting{n=9223372036854775808,credits=18446744073710}"},
  };
  for (const auto& c : cases) EXPECT_EQ(search::waiting_words(c.photos, c.price), c.said) << c.photos;
}

TEST_F(SearchWords, EnablePointsInOrder) {
  // The pairs hold a heading's id and the id of its text. Their order is part of what is checked,
  // because it is the order of the returned list.
  const auto points = search::enable_points();
  const std::pair<std::string, std::string> want[] = {
      {"search-enable-sent", "search-enable-sent-words"},
      {"search-enable-goes", "search-enable-goes-words"},
      {"search-enable-kept", "search-enable-kept-words"},
      {"search-enable-included", "search-enable-included-words"},
      {"search-enable-runs", "search-enable-runs-words"},
  };
  // Must be an ASSERT: the loop below indexes `want` by the size of `points`, and a longer list
  // would read past its end.
  ASSERT_EQ(points.size(), std::size(want));
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i], want[i]) << i;
}

// Needs no fixture, as percent_of returns a number and looks up no text.
TEST(SearchWordsPercent, CappedAtAHundredAndZeroOfNothing) {
  struct PercentCase {
    std::uint64_t first;
    std::uint64_t second;
    std::uint64_t percent;
  };
  // The result is cut, not rounded: 2 of 3 gives 66. A total of zero gives 0 even when the first
  // number is 5, which avoids a division by zero.
  const PercentCase cases[] = {
      {0, 0, 0},
      {5, 0, 0},
      {1, 3, 33},
      {2, 3, 66},
      {3, 3, 100},
      {7, 3, 100},
      {words_u64_max / 2, words_u64_max, 49},  // no overflow of first × 100
      {words_u64_max, words_u64_max, 100},
  };
  for (const auto& c : cases) EXPECT_EQ(search::percent_of(c.first, c.second), c.percent) << c.first << "/" << c.second;
}

// Runs without Recording so that the real English plural rules apply. The sentence has two counts,
// and "credit" must follow the cost and not the photos: 1 photo can cost 3 credits, and 2 photos
// can cost 1.
TEST(SearchWordsEnglish, WaitingChoosesCreditOrCreditsOnItsOwnCount) {
  parvel_ui::l10n::testing::reset();
  struct EnglishCase {
    std::uint64_t photos;
    std::int64_t price;
    std::string en;
  };
  // In the last row both numbers end in 616 although the largest 64-bit value ends in 615: the
  // arguments travel as doubles, and the nearest double is 2^64.
  const EnglishCase cases[] = {
      {1, 1'000'000, "1 photo is not indexed; indexing it costs about 1 credit."},
      {1, 3'000'000, "1 photo is not indexed; indexing it costs about 3 credits."},
      {2, 0, "2 photos are not indexed; indexing them costs about 1 credit."},
      {2, 1'000'000, "2 photos are not indexed; indexing them costs about 2 credits."},
      // A cost past 64 bits stops at the most they hold (numbers this large
      // are shown in plain digits).
      {words_u64_max, std::numeric_limits<std::int64_t>::max(),
       "18446744073709551616 photos are not indexed; indexing them costs about 18446744073709551616 credits."},
  };
  for (const auto& c : cases) EXPECT_EQ(search::waiting_words(c.photos, c.price), c.en);
  // Two of the rounded times again in real words, one singular and one plural: 89 s is cut to 1
  // minute by the same rounding as above.
  EXPECT_EQ(search::time_words(89), "about 1 minute");
  EXPECT_EQ(search::time_words(172'770), "about 2 days");
}

}  // namespace
