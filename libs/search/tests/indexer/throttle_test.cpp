// The poll slow-down, the learned render batch, the paces and Lightroom's memory watch.
#include <gtest/gtest.h>

#include "tandel_search/indexer/machine.hpp"
#include "tandel_search/indexer/throttle.hpp"

namespace tandel_search::indexer {
namespace {

using namespace std::chrono_literals;
using throttle::Backoff;
using throttle::Pace;
using throttle::Renders;

// Each slow poll adds a whole level up to 8, so ten polls end at 8 and not 10. Each quick one
// takes off an eighth, so the way back needs 64 quick polls: after 63 of them 8 - 63/8 = 0.125 is
// left.
TEST(IndexerBackoff, SlowPollsStretchAndQuickOnesBringItBack) {
  Backoff b;
  EXPECT_EQ(b.p90(), std::nullopt);
  EXPECT_FALSE(b.slow());
  for (int i = 0; i < 10; ++i) b.observe(500ms);
  EXPECT_EQ(b.level(), 8.0);
  EXPECT_TRUE(b.slow_flag());
  EXPECT_TRUE(b.slow());
  // Level 8 would stretch 1 s to 256 s; the result is held to 60 s.
  EXPECT_EQ(b.apply(1s), 60s);
  for (int i = 0; i < 63; ++i) b.observe(100ms);
  EXPECT_EQ(b.level(), 0.125);
  EXPECT_TRUE(b.slow_flag());  // only a level of 0 clears it
  b.observe(100ms);
  EXPECT_EQ(b.level(), 0.0);
  EXPECT_FALSE(b.slow_flag());
  EXPECT_FALSE(b.slow());
  EXPECT_EQ(b.apply(1s), 1s);
}

// The line itself counts as quick. One nanosecond more is slow and adds a whole level.
TEST(IndexerBackoff, ExactlyPointThreeSecondsIsQuick) {
  Backoff b;
  b.observe(300ms);
  EXPECT_EQ(b.level(), 0.0);
  EXPECT_FALSE(b.slow());
  b.observe(300ms + 1ns);
  EXPECT_EQ(b.level(), 1.0);
}

// A slow poll drops the eighths before it adds one. Otherwise 1.875 would become 2.875 here.
TEST(IndexerBackoff, SlowPollAfterQuickOnesStartsFromTheWholeLevel) {
  Backoff b;
  b.observe(1s);
  b.observe(1s);                    // level 2
  b.observe(100ms);                 // 1.875
  EXPECT_EQ(b.level(), 1.875);
  b.observe(1s);                    // floor(1.875) + 1
  EXPECT_EQ(b.level(), 2.0);
}

TEST(IndexerBackoff, NinetiethPercentileOfTheLastTen) {
  Backoff b;
  for (int i = 1; i <= 12; ++i) b.observe(std::chrono::milliseconds(i * 10));
  EXPECT_EQ(b.polls(), 10u);
  // kept 30..120 ms; the ninth smallest is 110 ms
  EXPECT_EQ(b.p90(), 110ms);
  // With a single poll kept, that poll is the percentile.
  Backoff one;
  one.observe(42ms);
  EXPECT_EQ(one.p90(), 42ms);
}

// The base is doubled once per level, so level 3 multiplies by 8: 1 s gives 8 s and 5 s gives 40
// s. Bases of 250 ms and less all give 2 s, so a base of 0 still slows down. The 60 s ceiling
// holds even for a base that was longer, such as 1 h.
TEST(IndexerBackoff, ApplyTable) {
  // Level 3, slow: three slow polls.
  Backoff b;
  for (int i = 0; i < 3; ++i) b.observe(2s);
  ASSERT_EQ(b.level(), 3.0);
  ASSERT_TRUE(b.slow_flag());
  struct Row {
    std::chrono::nanoseconds base, want;
  } rows[] = {{1s, 8s}, {0s, 2s}, {100ms, 2s}, {250ms, 2s}, {5s, 40s}, {10s, 60s}, {1h, 60s}};
  for (const auto& r : rows) EXPECT_EQ(b.apply(r.base), r.want) << r.base.count();

  // At level 0 the base passes through unchanged, without the 2 s minimum, but the 60 s ceiling
  // still applies.
  Backoff quick;
  EXPECT_EQ(quick.apply(7s), 7s);
  EXPECT_EQ(quick.apply(10min), 60s);
}

// Forgetting empties the samples behind p90() and slow(), yet the level and flag that apply()
// works from stay: 1 s doubled four times is 16 s. The flag and slow() may therefore disagree.
TEST(IndexerBackoff, ForgettingPollsKeepsLevelAndFlag) {
  Backoff b;
  for (int i = 0; i < 4; ++i) b.observe(1s);
  b.forget_polls();
  EXPECT_EQ(b.p90(), std::nullopt);
  EXPECT_FALSE(b.slow());
  EXPECT_TRUE(b.slow_flag());
  EXPECT_EQ(b.level(), 4.0);
  EXPECT_EQ(b.apply(1s), 16s);
}

// observe() returns whether the batch size changed and the size now in force. After the halving
// each quick call adds one, 4, 5, 6, 7, 8, and reaching the speed's own limit clears `limited`.
TEST(IndexerRenders, LearnsTheBatchSize) {
  Renders r;
  EXPECT_EQ(r.at_once(8), 8u);
  // A limit of 0 still gives one render, so a batch is not empty.
  EXPECT_EQ(r.at_once(0), 1u);
  // a slow call halves 8 to 4
  EXPECT_EQ(r.observe(5100ms, 8), (std::pair<bool, std::uint64_t>{true, 4}));
  EXPECT_TRUE(r.limited);
  EXPECT_EQ(r.at_once(8), 4u);
  EXPECT_EQ(r.observe(2s, 8), (std::pair<bool, std::uint64_t>{true, 5}));
  EXPECT_EQ(r.observe(5s, 8), (std::pair<bool, std::uint64_t>{true, 6}));  // 5 s is quick
  // The unchecked step from 6 to 7.
  r.observe(1s, 8);
  EXPECT_EQ(r.observe(1s, 8), (std::pair<bool, std::uint64_t>{true, 8}));
  EXPECT_FALSE(r.limited);
  EXPECT_EQ(r.observe(1s, 8), (std::pair<bool, std::uint64_t>{false, 8}));  // stops at 8

  Renders one{true, 1};
  EXPECT_EQ(one.observe(1s, 8), (std::pair<bool, std::uint64_t>{true, 2}));  // quick raises 1 to 2
  Renders floor{true, 1};
  EXPECT_EQ(floor.observe(6s, 8), (std::pair<bool, std::uint64_t>{false, 1}));  // 1 stays 1
  // A smaller limit of a slower speed caps what was learned.
  Renders learned{true, 6};
  EXPECT_EQ(learned.at_once(4), 4u);
}

// The first value tells whether this call changed anything, the second whether a learned limit is
// in force. A speed that already renders one at a time has nothing to learn, so both are false and
// `limited` stays unset.
TEST(IndexerRenders, OneAtATime) {
  Renders r;
  EXPECT_EQ(r.one_at_a_time(8), (std::pair<bool, bool>{true, true}));
  EXPECT_EQ(r.at_once(8), 1u);
  EXPECT_EQ(r.one_at_a_time(8), (std::pair<bool, bool>{false, true}));  // already 1
  Renders gentle;
  EXPECT_EQ(gentle.one_at_a_time(1), (std::pair<bool, bool>{false, false}));
  EXPECT_FALSE(gentle.limited);
}

TEST(IndexerPace, SpeedsAndDevelop) {
  using settings::Speed;
  EXPECT_EQ(Pace::of(Speed::gentle, false), (Pace{131072, 2s, 1s, 1}));
  EXPECT_EQ(Pace::of(Speed::normal, false), (Pace{524288, 250ms, 300ms, 4}));
  EXPECT_EQ(Pace::of(Speed::fast, false), (Pace{std::nullopt, 0s, 0s, 8}));
  // With the second argument set, even the fast speed runs at the gentle pace.
  EXPECT_EQ(Pace::of(Speed::fast, true), Pace::of(Speed::gentle, false));
  // Size divided by the rate: 262144 / 131072 bytes a second is 2 s. The fast speed has no rate,
  // so its uploads take no time however large.
  EXPECT_EQ(Pace::of(Speed::gentle, false).upload_time(262144), 2s);
  EXPECT_EQ(Pace::of(Speed::normal, false).upload_time(131072), 250ms);
  EXPECT_EQ(Pace::of(Speed::fast, false).upload_time(1u << 30), 0s);
}

TEST(IndexerMemoryWatch, PausesOnGrowthAndResumes) {
  constexpr std::uint64_t GiB = std::uint64_t{1} << 30;
  machine::MemoryWatch w;
  auto t0 = clock::Instant{} + 1h;
  using machine::MemoryPaused;
  using machine::MemoryResumed;
  using machine::MemoryUnchanged;
  // One watch goes through all the rows, so each depends on those before it. The base of 4 GiB
  // outlives a pause and a resume: the second pause reports 9 - 4 = 5 GiB of growth.
  struct Step {
    std::optional<std::uint64_t> rss;
    std::chrono::nanoseconds at;
    machine::MemoryEvent want;
    bool paused;
  } steps[] = {
      {12 * GiB, 0s, MemoryUnchanged{}, false},           // first seen: settling
      {12 * GiB, 599s, MemoryUnchanged{}, false},         // still settling, nothing judged
      {4 * GiB, 600s, MemoryUnchanged{}, false},          // base 4 GiB
      {8 * GiB + GiB / 2, 660s, MemoryPaused{GiB * 9 / 2, 8 * GiB + GiB / 2}, true},  // growth 4.5 GiB
      {9 * GiB, 720s, MemoryUnchanged{}, true},           // already paused above
      {GiB * 79 / 10, 780s, MemoryResumed{}, false},      // 7.9 GiB: below the absolute line
      {9 * GiB, 840s, MemoryPaused{5 * GiB, 9 * GiB}, true},
      {std::nullopt, 900s, MemoryResumed{}, false},       // Lightroom quit: base forgotten
      {9 * GiB, 960s, MemoryUnchanged{}, false},          // settling again
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(w.observe(steps[i].rss, t0 + steps[i].at), steps[i].want) << "step " << i;
    EXPECT_EQ(w.paused, steps[i].paused) << "step " << i;
  }
  // The quit threw the base away, and the last row has only begun a new settling time.
  EXPECT_FALSE(w.base_known);
}

TEST(IndexerMemoryWatch, GrowthWithinTheMarginDoesNotPause) {
  constexpr std::uint64_t GiB = std::uint64_t{1} << 30;
  machine::MemoryWatch w;
  // Without a settling time the first observation becomes the base at once, here 6 GiB.
  w.settle = 0s;
  auto t0 = clock::Instant{} + 1h;
  EXPECT_EQ(w.observe(6 * GiB, t0), machine::MemoryEvent{machine::MemoryUnchanged{}});
  EXPECT_EQ(w.observe(10 * GiB, t0 + 1s), machine::MemoryEvent{machine::MemoryUnchanged{}});  // growth exactly 4 GiB
  EXPECT_FALSE(w.paused);
  // A quit while not paused is no event; only a paused watch reports a resume.
  EXPECT_EQ(w.observe(std::nullopt, t0 + 2s), machine::MemoryEvent{machine::MemoryUnchanged{}});
}

}  // namespace
}  // namespace tandel_search::indexer
