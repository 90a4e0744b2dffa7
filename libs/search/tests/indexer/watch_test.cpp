// The watching actions: the machine's battery, disk and Lightroom's memory,
// Lightroom's module and renders, the timed poll, and the looks at a busy
// Lightroom.
#include "indexer_fixture.hpp"

namespace tandel_search::indexer::testing {
namespace {

class WatchTest : public IndexerTest {};

// Free space counts as low below 5,000,000,000 bytes: one byte less sets disk_low, exactly that
// many does not. A battery or volume that cannot be read is no reason to pause, and without an
// open catalogue no volume is asked about at all.
TEST_F(WatchTest, ProbeReadsBatteryAndTheCatalogueVolumesFreeSpace) {
  struct Case {
    std::optional<bool> battery;
    std::optional<std::uint64_t> free;
    bool catalogue;
    bool on_battery;
    bool disk_low;
  };
  const Case cases[] = {
      {true, 4'999'999'999, true, true, true},
      {false, 5'000'000'000, true, false, false},
      {std::nullopt, std::nullopt, true, false, false},  // nothing readable: no pause
      {true, 1, false, true, false},                     // no catalogue, no folder to ask about
  };
  for (const Case& c : cases) {
    machine.state->on_battery = c.battery;
    machine.state->free_bytes = c.free;
    // The machine's state outlives each pass of the loop, so the list of asked paths is emptied
    // here; otherwise the fourth case would still see /Volumes/Photos from the third and fail its
    // check for an empty list.
    machine.state->free_asked.clear();
    make();
    if (c.catalogue) open_with(scanned_index(1), "/Volumes/Photos/Main.lrcat");
    run(Action::Probe);
    EXPECT_EQ(st().on_battery, c.on_battery);
    EXPECT_EQ(st().disk_low, c.disk_low);
    EXPECT_EQ(st().probe_due, now() + 60s);
    if (c.catalogue) {
      EXPECT_EQ(machine.state->free_asked, (std::vector<std::filesystem::path>{"/Volumes/Photos"}));
    } else {
      EXPECT_TRUE(machine.state->free_asked.empty());
    }
    indexer.reset();
  }
}

TEST_F(WatchTest, LightroomsMemoryPausesAndResumesWithOneNoteEach) {
  make();
  open_with(scanned_index(1));
  machine.state->lightroom_rss = std::uint64_t{4} << 30;
  run(Action::Probe);
  clock.advance(600s);  // settled: the base is 4 GiB
  run(Action::Probe);
  EXPECT_TRUE(notes.empty());

  // 9 GiB is 9,663,676,416 bytes and the 5 GiB over the base are 5,368,709,120, which the note
  // gives in decimal megabytes, cut to 9663 and 5368.
  machine.state->lightroom_rss = std::uint64_t{9} << 30;
  run(Action::Probe);
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "Lightroom's memory is 9663 MB, 5368 MB above its base: paused until it falls back"}));
  EXPECT_FALSE(planned_has(Action::Module));
  run(Action::Probe);
  EXPECT_EQ(notes.size(), 1u);

  machine.state->lightroom_rss.reset();  // Lightroom quit
  run(Action::Probe);
  EXPECT_EQ(noted("Lightroom's memory fell back (or Lightroom quit): going on"), 1u);
  EXPECT_TRUE(planned_has(Action::Module));
}

TEST_F(WatchTest, ModuleReadsRendersAndDevelopAndDevelopMakesEveryPaceGentle) {
  settings.speed = settings::Speed::fast;
  make();
  open_with(scanned_index(1));
  wire->reply("system.hello", Value::object({{"module", "develop"}, {"rendersOutstanding", 3}}));
  run(Action::Module);
  EXPECT_EQ(st().module_due, now() + 60s);
  EXPECT_EQ(st().renders_outstanding, 3u);
  EXPECT_TRUE(st().in_develop);
  EXPECT_EQ(notes, (std::vector<std::string>{"Lightroom is in Develop: Gentle"}));
  EXPECT_FALSE(planned_has(Action::Positions));  // renders outstanding

  // This reply has no rendersOutstanding, which is read as 0 rather than keeping the earlier 3, so
  // Positions can be planned again. Develop goes on, hence no second note.
  wire->reply("system.hello", Value::object({{"module", "develop"}}));
  run(Action::Module);
  EXPECT_EQ(st().renders_outstanding, 0u);
  EXPECT_EQ(notes.size(), 1u);
  EXPECT_TRUE(planned_has(Action::Positions));

  wire->reply("system.hello", Value::object({{"module", "library"}}));
  run(Action::Module);
  EXPECT_FALSE(st().in_develop);
  EXPECT_EQ(notes.back(), "Lightroom left Develop");

  // A failed call keeps the due time it set and goes to the failure handling.
  wire->busy = true;
  run(Action::Module);
  EXPECT_EQ(st().module_due, now() + 500ms);
  EXPECT_EQ(st().stats.bridge_calls, 4u);
}

TEST_F(WatchTest, PollTimesTheCallAndRemembersTheSelection) {
  options.own_polls = true;
  make();
  open_with(scanned_index(2));
  EXPECT_TRUE(planned_has(Action::Poll));
  // The clock moves during the call itself, so the measured time is 400 ms. The next poll is due 2
  // s after the call began, not after it ended, hence now() - 400ms + 2s.
  wire->answer = [this](const tandel_testing::FakeWire::Call&) -> tandel_testing::FakeWire::Reply {
    clock.advance(400ms);
    return Value::object({{"photoId", 2}});
  };
  run(Action::Poll);
  EXPECT_EQ(st().selected_photo, 2);
  EXPECT_EQ(st().backoff.p90(), 400ms);
  EXPECT_EQ(st().poll_due, now() - 400ms + 2s);

  wire->answer = nullptr;
  wire->fail_code("photo.current", "NO_TARGET_PHOTO");
  run(Action::Poll);
  EXPECT_EQ(st().selected_photo, std::nullopt);
}

TEST_F(WatchTest, BusyLooksDoubleWhileSlowAndEndAfterTwoQuickLooksInARow) {
  make();
  open_with(scanned_index(1));
  // Ten equal times are enough to bring the p90 to that value whatever came before, as the last
  // note shows: p90 100 ms after two batches of 500 ms.
  const auto polls = [this](Duration d) {
    for (int i = 0; i < 10; ++i) st().backoff.observe(d);
  };
  polls(500ms);
  // From a wait of 120 s each slow look doubles it: 240, 480, then 960 cut to the ceiling of 600,
  // where it stays. Hence the note with 600 s comes twice.
  st().busy_wait = 120s;

  std::vector<Duration> looks;
  for (int i = 0; i < 4; ++i) {
    run(Action::BusyLook);
    looks.push_back(st().busy_look_due - now());
  }
  EXPECT_EQ(looks, (std::vector<Duration>{240s, 480s, 600s, 600s}));
  EXPECT_EQ(noted("Lightroom busy: the polls' p90 500 ms, looking again in 600 s"), 2u) << all_notes();

  polls(100ms);
  // One quick look brings the wait from 600 s back to 120 s without ending it. The slow look after
  // it clears the count, so quick, slow, quick is still one in a row, and it takes the last look
  // to end the wait.
  run(Action::BusyLook);  // one quick look
  EXPECT_EQ(st().busy_wait, 120s);
  EXPECT_EQ(st().quick_looks, 1u);
  polls(500ms);
  run(Action::BusyLook);  // slow again: start over
  EXPECT_EQ(st().quick_looks, 0u);
  polls(100ms);
  run(Action::BusyLook);
  ASSERT_TRUE(st().busy_wait.has_value());
  run(Action::BusyLook);
  EXPECT_FALSE(st().busy_wait.has_value());
  EXPECT_EQ(noted("Lightroom is quick again (p90 100 ms): indexing goes on"), 1u);
  EXPECT_FALSE(planned_has(Action::BusyLook));
}

}  // namespace
}  // namespace tandel_search::indexer::testing
