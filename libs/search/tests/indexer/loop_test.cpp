// The step loop: what is planned in which state, the waits it returns, the
// batch time of uploads, the status it shows, and what it does after every
// action (reconnections, the first full pass).
#include "indexer_fixture.hpp"

#include <functional>

#include "helpers.hpp"

namespace tandel_search::indexer::testing {
namespace {

namespace cs = tandel_core::search;
using tandel_protocol::index::RunState;

// Drives the step loop by hand on a clock the tests move themselves. A test calls make, mostly
// then open_with to give the indexer a ready index, and writes the wanted situation straight into
// st(). It then either asks planned and due_of what would run, or calls step_action, which runs at
// most one action and returns its name and the wait until the next. Notes, wire calls and st()
// show the effect. State is kept from line to line, so many assertions depend on what earlier
// lines of the same test have set or left set.
Pending loop_small_pending(std::string key, Instant at) {
  Pending p;
  p.item_key = std::move(key);
  // At 1000 bytes even 25 of these stay far below the 2 MiB of queue_bytes_limit, so the uploads
  // tested here hang on number and age.
  p.thumb.jpeg.assign(1000, 0xAB);
  p.queued_at = at;
  return p;
}

class LoopTest : public IndexerTest {};

TEST_F(LoopTest, AFreshIndexerProbesFirstThenConnectsAndOpensANewIndex) {
  make();
  wire->reply("catalog.info", info_value("/Pictures/Main.lrcat", 3));
  const Step first = indexer->step_action();
  EXPECT_EQ(first.ran, Action::Probe);
  EXPECT_EQ(first.wait, 1ms);  // Connect is due already
  const Step second = indexer->step_action();
  EXPECT_EQ(second.ran, Action::Connect);
  // One wire call for both steps: Probe asks the plug-in nothing, and Connect needs just
  // catalog.info to open the index.
  EXPECT_EQ(wire->methods(), (std::vector<std::string>{"catalog.info"}));
  EXPECT_EQ(noted("a new catalog: a new index"), 1u) << all_notes();
  ASSERT_TRUE(st().catalog.has_value());
  EXPECT_EQ(st().catalog->info.path, "/Pictures/Main.lrcat");
  EXPECT_TRUE(st().catalog->index.has_value());
  EXPECT_TRUE(std::holds_alternative<reading::Paging>(st().scan));  // never read: a full pass
  EXPECT_TRUE(st().start_wanted);
}

TEST_F(LoopTest, WithSearchOffOnlyProbeCountPauseRunResultsAndStatusArePlanned) {
  make();
  open_with(scanned_index(5));
  indexer->want_count();
  indexer->want_status();
  st().settings.enabled = false;
  // A wanted start would bring StartRun, as the second half shows; with search off the open run is
  // paused instead.
  st().start_wanted = true;
  st().pending.push_back(loop_small_pending("k", now()));
  EXPECT_EQ(planned(), (std::vector<Action>{Action::Probe, Action::Count, Action::PauseRun, Action::Results,
                                            Action::Status}));
  // Switched on, the same state plans the run's start and the catalogue's work instead.
  st().settings.enabled = true;
  const auto on = planned();
  EXPECT_TRUE(std::find(on.begin(), on.end(), Action::StartRun) != on.end());
  EXPECT_TRUE(std::find(on.begin(), on.end(), Action::Module) != on.end());
  EXPECT_TRUE(std::find(on.begin(), on.end(), Action::PauseRun) == on.end());
}

TEST_F(LoopTest, HoldsAndStopsCutThePlanShort) {
  make();
  open_with(scanned_index(5));
  st().agent_turn = true;
  indexer->want_count();
  EXPECT_EQ(planned(), (std::vector<Action>{Action::Probe, Action::Results}));  // Count waits for the turn too
  st().agent_turn = false;
  // A busy wait leaves BusyLook in place of the catalogue's own work, while the count and the
  // server's side, Results and Poll, go on.
  st().busy_wait = 120s;
  options.own_polls = true;
  st().own_polls = true;
  EXPECT_EQ(planned(), (std::vector<Action>{Action::Probe, Action::Count, Action::BusyLook, Action::Results,
                                            Action::Poll}));
  st().server_signed_out = true;
  EXPECT_EQ(planned(), (std::vector<Action>{Action::Probe, Action::Count}));
  st().server_signed_out = false;
  st().disk_full_until = now() + 600s;
  EXPECT_EQ(planned(), (std::vector<Action>{Action::Probe, Action::Count}));
  // The stop ends by itself once its time has come.
  clock.advance(600s);
  (void)indexer->step_action();
  EXPECT_FALSE(st().disk_full_until.has_value());
}

TEST_F(LoopTest, WaitsAreHeldBetweenOneMillisecondAndFiveSeconds) {
  struct Case {
    Duration until_probe;
    Duration wait;
  };
  // The wait is the time until the probe, held to the range: 12 s is cut to 5 s and 1 us raised to
  // 1 ms. Search is off and no catalogue is open, so nothing else shortens it.
  for (const Case& c : {Case{12s, 5s}, Case{5s, 5s}, Case{3s, 3s}, Case{250ms, 250ms}, Case{1us, 1ms}}) {
    make();
    st().settings.enabled = false;
    st().probe_due = now() + c.until_probe;
    const Step step = indexer->step_action();
    EXPECT_FALSE(step.ran.has_value());
    EXPECT_EQ(step.wait, c.wait) << c.until_probe.count();
  }
  // An entry still overdue after the action that ran: 1 ms.
  make();
  st().settings.enabled = false;
  indexer->want_count();
  // Probe still runs first, and a step runs one action, so the count stays overdue and the next
  // step must follow at once.
  st().count_due = now() - 10s;
  st().agent_turn = false;
  wire->busy = true;  // the count is asked again half a second later
  const Step step = indexer->step_action();
  EXPECT_EQ(step.ran, Action::Probe);
  EXPECT_EQ(step.wait, 1ms);
}

TEST_F(LoopTest, SmallQueuedThumbnailsWaitAMinuteWhilePreparingAndGoAtOnceOtherwise) {
  make();
  open_with(scanned_index(10));
  const Instant first = now();
  for (int i = 0; i < 3; ++i) {
    st().pending.push_back(loop_small_pending(fmt::format("k{}", i), now()));
    clock.advance(10s);
  }
  // The three were queued at 0, 10 and 20 s and the clock is now at 30 s. The minute counts from
  // the oldest, so the upload is due 30 s from now; counting from the newest would let a steady
  // trickle put it off again and again.
  ASSERT_TRUE(indexer->preparing(now()));
  EXPECT_EQ(due_of(Action::Upload), first + 60s);

  // A catalogue reading stops preparing: the queue goes now.
  st().scan = reading::Listing{};
  EXPECT_EQ(due_of(Action::Upload), now());
  st().scan = reading::Idle{};

  // The last Thumb found nothing and its next look has not come.
  st().nothing_to_prepare = true;
  st().thumb_due = now() + 30s;
  EXPECT_FALSE(indexer->preparing(now()));
  EXPECT_EQ(due_of(Action::Upload), now());
  st().nothing_to_prepare = false;

  // A full batch goes at once, but never before the upload's own due time or the server's wait.
  while (st().pending.size() < 25) st().pending.push_back(loop_small_pending("more", now()));
  EXPECT_EQ(due_of(Action::Upload), now());
  // The later of the two times wins: the batch is due now, but the server allows it in 7 s.
  st().server_wait_until = now() + 7s;
  EXPECT_EQ(due_of(Action::Upload), now() + 7s);

  // No upload while a refusal is in force or the run must start first.
  st().refusal = Refusal::NoCredits;
  EXPECT_FALSE(planned_has(Action::Upload));
  st().refusal.reset();
  st().start_wanted = true;
  EXPECT_FALSE(planned_has(Action::Upload));
  st().start_wanted = false;
  // Nor while the photographer has paused indexing: the queue waits for Resume.
  st().paused_by_you = true;
  EXPECT_FALSE(planned_has(Action::Upload));
  st().paused_by_you = false;
  // The upload is in the plan although the server's wait still has 7 s to run: planned also lists
  // entries that are not due yet.
  EXPECT_TRUE(planned_has(Action::Upload));
}

TEST_F(LoopTest, PreparingStopsAtEachOfItsLimits) {
  options.prepare_limit = 2;
  make();
  open_with(scanned_index(10));
  EXPECT_TRUE(indexer->preparing(now()));
  st().stats.prepared_count = 2;
  EXPECT_FALSE(indexer->preparing(now()));
  st().stats.prepared_count = 0;

  Pending big = loop_small_pending("big", now());
  // One byte short of the limit still prepares; the byte pushed below makes 2,097,152 and stops
  // it, so the limit itself is already too much.
  big.thumb.jpeg.assign(queue_bytes_limit - 1, 0);
  st().pending.push_back(big);
  EXPECT_TRUE(indexer->preparing(now()));
  st().pending.front().thumb.jpeg.push_back(0);  // 2 MiB exactly
  EXPECT_FALSE(indexer->preparing(now()));
  st().pending.clear();

  st().run->state = RunState::from("paused");
  EXPECT_FALSE(indexer->preparing(now()));
}

TEST_F(LoopTest, StatusFollowsItsOrderOfReasons) {
  make();
  EXPECT_EQ(indexer->status(), (cs::SearchStatus{cs::SearchStatus::NotRead{}}));
  open_with(scanned_index(4));
  // status reads the cached counts and not the index, so they are filled by hand.
  st().cached_counts = indexer->counts();
  const auto on = [&](cs::Activity a, std::uint64_t first = 0, std::uint64_t second = 0) {
    return cs::SearchStatus{cs::SearchStatus::On{a, first, second, st().cached_counts.searchable,
                                                 st().cached_counts.total}};
  };
  EXPECT_EQ(indexer->status(), on(cs::Activity{cs::Activity::Indexing}));

  // With no server status known, the number shown is the 4 photos of the index that still wait.
  st().refusal = Refusal::NoCredits;
  EXPECT_EQ(indexer->status(), on(cs::Activity{cs::Activity::NoCredits}, 4));
  // The server's waiting count, less the videos, once a status is known.
  st().last_status = tandel_protocol::index::IndexStatus{};
  st().last_status->waiting = 3;
  st().cached_counts.videos = 1;
  EXPECT_EQ(indexer->status(), on(cs::Activity{cs::Activity::NoCredits}, 2));
  st().last_status.reset();
  // The refusal is still set here, but with no photo waiting it is not shown and the status is up
  // to date.
  st().cached_counts = store::Counts{};
  EXPECT_EQ(indexer->status(), on(cs::Activity{cs::Activity::UpToDate}));
  st().refusal.reset();

  st().scan = reading::Paging{};
  std::get<reading::Paging>(st().scan).pass.rows_seen = 100;
  std::get<reading::Paging>(st().scan).pass.total = 250;
  EXPECT_EQ(indexer->status(), on(cs::Activity{cs::Activity::Reading}, 100, 250));

  // From here the flags stay set as new ones are added, so each line shows that its state outranks
  // those set above it. Read from the bottom up, the test gives the order of precedence: Off
  // first, then NotSignedIn, the purchase or plan, RestartNeeded, DiskFull and the pauses. A new
  // state needs its place in this chain.
  st().server_wait_until = now() + 1s;
  EXPECT_EQ(indexer->status(), on(cs::Activity::paused(cs::PauseReason::ServerWait)));
  st().lightroom_closed = true;
  EXPECT_EQ(indexer->status(), on(cs::Activity::paused(cs::PauseReason::LightroomClosed)));
  st().on_battery = true;
  EXPECT_EQ(indexer->status(), on(cs::Activity::paused(cs::PauseReason::OnBattery)));
  st().agent_turn = true;
  EXPECT_EQ(indexer->status(), on(cs::Activity::paused(cs::PauseReason::AgentTurn)));
  st().paused_by_you = true;
  EXPECT_EQ(indexer->status(), on(cs::Activity::paused(cs::PauseReason::ByPhotographer)));
  st().disk_full_until = now() + 600s;
  EXPECT_EQ(indexer->status(), on(cs::Activity{cs::Activity::DiskFull}));

  st().plugin_behind = true;
  EXPECT_EQ(indexer->status(), (cs::SearchStatus{cs::SearchStatus::RestartNeeded{}}));
  st().not_entitled = true;
  st().buys_credits = true;
  EXPECT_EQ(indexer->status(), on(cs::Activity::paused(cs::PauseReason::NeedsPurchase)));
  st().buys_credits = false;
  EXPECT_EQ(indexer->status(), on(cs::Activity::paused(cs::PauseReason::NeedsPlan)));
  st().server_signed_out = true;
  EXPECT_EQ(indexer->status(), (cs::SearchStatus{cs::SearchStatus::NotSignedIn{0, 0}}));
  st().settings.enabled = false;
  EXPECT_EQ(indexer->status(), (cs::SearchStatus{cs::SearchStatus::Off{}}));
}

// Start indexing on a catalogue of 46 photos, as the window's snapshots see it
// after every step (the status and the counts of the Catalog row): first the
// catalogue is waited for, then read, then indexed; it is never up to date,
// nor shown with no photos, before the first pass has read it.
TEST_F(LoopTest, StartingOnASmallCatalogueReadsItThenIndexesWithoutAnUpToDateBetween) {
  settings.enabled = false;
  make();
  wire->answer = [](const tandel_testing::FakeWire::Call& call) -> tandel_testing::FakeWire::Reply {
    if (call.method == "system.hello") return Value::object({{"module", "library"}});
    if (call.method == "catalog.info") return info_value("/Pictures/Main.lrcat", 46);
    if (call.method == "catalog.check") return Value::object({{"photoCount", 46}, {"maxPhotoId", 46}});
    if (call.method == "catalog.photos") return page_value("s1", rows_value(1, 46), 46, 0, 46, true);
    return Value::object();
  };
  // Puts a snapshot into words, so that the whole course can be compared as one list. The photos
  // come from last_counts, not from the status.
  const auto seen = [this] {
    const cs::SearchStatus status = indexer->status();
    const std::uint64_t photos = indexer->last_counts().total;
    if (std::holds_alternative<cs::SearchStatus::Off>(status.kind)) return std::string("off");
    if (std::holds_alternative<cs::SearchStatus::NotRead>(status.kind)) return std::string("waiting for Lightroom");
    const auto* on = std::get_if<cs::SearchStatus::On>(&status.kind);
    if (on == nullptr) return std::string("another status");
    switch (on->activity.kind) {
      case cs::Activity::Reading: return std::string("reading");
      case cs::Activity::Indexing: return fmt::format("indexing, catalog {} photos", photos);
      case cs::Activity::UpToDate: return fmt::format("up to date, catalog {} photos", photos);
      default: return fmt::format("activity {}, catalog {} photos", static_cast<int>(on->activity.kind), photos);
    }
  };
  std::vector<std::string> shown{seen()};
  settings::SearchSettings on = settings;
  on.enabled = true;
  indexer->set_settings(on);  // Start indexing
  // Stops at the first indexing snapshot, or after 200 steps if that does not come, so a stuck
  // loop fails the comparison instead of hanging.
  for (int step = 0; step < 200 && shown.back().rfind("indexing", 0) != 0; ++step) {
    clock.advance(indexer->step_action().wait);
    // Just the changes are kept: a state that lasts many steps appears once, and an "up to date"
    // lasting a single step would add an entry and fail the test.
    if (std::string now_shown = seen(); now_shown != shown.back()) shown.push_back(std::move(now_shown));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"off", "waiting for Lightroom", "reading", "indexing, catalog 46 photos"}))
      << all_notes();
}

// New photos found by a change check stop the status saying up to date in
// the step that stored them, not a second later.
TEST_F(LoopTest, NewPhotosOfAChangeAreIndexedFromTheStepThatStoredThem) {
  make();
  open_with(scanned_index(0));
  indexer->reread_counts();
  ASSERT_EQ(indexer->status(), (cs::SearchStatus{cs::SearchStatus::On{cs::Activity{cs::Activity::UpToDate}, 0, 0, 0, 0}}));
  // Starts in the middle of a change, with ids 1 to 3 found and their rows still to be read.
  reading::Fetching fetching;
  fetching.count = 3;
  fetching.max_id = 3;
  fetching.queue = {1, 2, 3};
  st().scan = std::move(fetching);
  wire->answer = [](const tandel_testing::FakeWire::Call& call) -> tandel_testing::FakeWire::Reply {
    if (call.method == "catalog.photos") return Value::object({{"rows", rows_value(1, 3)}});
    return Value::object();
  };
  // The loop ends straight after the step that asked for the rows, and no further step is run
  // before the status is looked at. Counts refreshed one step later would fail.
  for (int step = 0; step < 20 && wire->count("catalog.photos") == 0; ++step) (void)indexer->step_action();
  ASSERT_EQ(wire->count("catalog.photos"), 1u) << all_notes();
  EXPECT_EQ(indexer->status(), (cs::SearchStatus{cs::SearchStatus::On{cs::Activity{cs::Activity::Indexing}, 0, 0, 0, 3}}));
  EXPECT_EQ(indexer->last_counts().state(store::PhotoState::New), 3u);
}

// Photos a change removed leave the counts, and the status's total, in the
// step that removed them.
TEST_F(LoopTest, PhotosAChangeRemovedLeaveTheCountsInTheStepThatRemovedThem) {
  make();
  open_with(scanned_index(3));
  indexer->reread_counts();
  ASSERT_EQ(indexer->last_counts().total, 3u);
  // The reading has found just photo 1 while the index holds 1 to 3, so 2 and 3 are gone, as the
  // note below says: 0 new, 2 gone.
  st().scan = reading::Diffing{{1}, 1, 1, 0};
  wire->answer = [](const tandel_testing::FakeWire::Call&) -> tandel_testing::FakeWire::Reply { return Value::object(); };
  for (int step = 0; step < 20 && !std::holds_alternative<reading::Idle>(st().scan); ++step) (void)indexer->step_action();
  ASSERT_TRUE(std::holds_alternative<reading::Idle>(st().scan)) << all_notes();
  EXPECT_EQ(noted("the catalog's change: 0 new, 2 gone"), 1u) << all_notes();
  EXPECT_EQ(indexer->last_counts().total, 1u);
  EXPECT_EQ(indexer->status(), (cs::SearchStatus{cs::SearchStatus::On{cs::Activity{cs::Activity::Indexing}, 0, 0, 0, 1}}));
}

TEST_F(LoopTest, AReconnectionSeenAfterAnActionForgetsPositionsAndAsksForConnect) {
  make();
  open_with(scanned_index(3));
  st().position_queue = {1, 2};
  st().positions_read = {3};
  st().positions_off = true;
  st().busy_wait = 120s;
  st().seen_handshakes = 1;

  EXPECT_EQ(indexer->step_action().ran, Action::Probe);
  EXPECT_EQ(st().position_queue.size(), 2u);
  EXPECT_FALSE(st().reconnect);

  // Seen also while another caller holds the bridge.
  wire->handshakes = 2;
  wire->held = true;
  wire->busy = true;
  st().probe_due = now();
  EXPECT_EQ(indexer->step_action().ran, Action::Probe);
  EXPECT_TRUE(st().position_queue.empty());
  EXPECT_TRUE(st().positions_read.empty());
  EXPECT_FALSE(st().positions_off);
  EXPECT_FALSE(st().busy_wait.has_value());
  EXPECT_TRUE(st().reconnect);
  EXPECT_EQ(st().seen_handshakes, 2u);
  EXPECT_TRUE(planned_has(Action::Connect));
  EXPECT_FALSE(planned_has(Action::Module));
  EXPECT_FALSE(planned_has(Action::Check));
}

// Lightroom reconnected inside a catalogue call, perhaps with another
// catalogue open: nothing of the answer reaches this catalogue's index or its
// reading, and Connect looks before any other Lightroom work.
TEST_F(LoopTest, CatalogueAnswersOnAConnectionConnectHasNotReadKeepNothing) {
  // Lists every row as id and uuid in one string, so a row added, removed or given another uuid
  // shows in the comparison.
  const auto photos = [this] {
    return tandel_search::testing::query_text(
        st().catalog->index->conn,
        "SELECT group_concat(local_id || ':' || uuid, ' ') FROM (SELECT * FROM photo ORDER BY local_id)");
  };
  const auto placed = [this] { return st().catalog->index->positioned().value_or(std::vector<std::int64_t>{}); };
  const std::string five = "1:uuid-1 2:uuid-2 3:uuid-3 4:uuid-4 5:uuid-5";
  // The same local ids as the open index but other uuids, as a second catalogue could have. Stored
  // by mistake, they would turn 1:uuid-1 into 1:b-1.
  Value other_rows = Value::array({row_value(1, "b-1"), row_value(2, "b-2"), row_value(3, "b-3")});
  Value placed_row = row_value(1);
  placed_row["gps"] = Value::object({{"latitude", 51.5}, {"longitude", -0.12}});

  // before sets the state the action works on, reply is what the wire answers, and kept_nothing
  // checks that the answer left no trace in the state or the index.
  struct Case {
    const char* what;
    Action action;
    std::function<void()> before;
    Value reply;
    std::function<void()> kept_nothing;
  };
  const Case cases[] = {
      {"a change check", Action::Check, [] {}, Value::object({{"photoCount", 3}, {"maxPhotoId", 3}}),
       [&] {
         EXPECT_TRUE(std::holds_alternative<reading::Idle>(st().scan));
         EXPECT_FALSE(st().catalog->last_check.has_value());
         EXPECT_FALSE(st().start_wanted);
       }},
      {"the only page of a full pass", Action::Scan, [&] { st().scan = reading::Paging{}; },
       page_value("b", other_rows, 3, 0, 3, true),
       [&] {
         EXPECT_EQ(photos(), five);
         const auto* paging = std::get_if<reading::Paging>(&st().scan);
         ASSERT_NE(paging, nullptr);
         EXPECT_EQ(paging->pass.rows_seen, 0u);
         EXPECT_FALSE(paging->pass.scan_id.has_value());
       }},
      {"the only page of local ids", Action::Scan, [&] { st().scan = reading::Listing{5, 5, std::nullopt, 0, {}}; },
       ids_value("b", {1, 2}, 0, 2, true),
       [&] {
         EXPECT_EQ(photos(), five);
         const auto* listing = std::get_if<reading::Listing>(&st().scan);
         ASSERT_NE(listing, nullptr);
         EXPECT_TRUE(listing->ids.empty());
       }},
      {"the rows of a new photo", Action::Scan,
       [&] {
         reading::Fetching fetching;
         fetching.queue = {6};
         st().scan = std::move(fetching);
       },
       Value::object({{"rows", Value::array({row_value(6, "b-6")})}}),
       [&] {
         EXPECT_EQ(photos(), five);
         const auto* fetching = std::get_if<reading::Fetching>(&st().scan);
         ASSERT_NE(fetching, nullptr);
         EXPECT_EQ(fetching->queue, (std::deque<std::int64_t>{6}));
       }},
      {"the rows of photos with GPS", Action::Positions, [&] { st().position_queue = {1}; },
       Value::object({{"rows", Value::array({placed_row})}}), [&] { EXPECT_TRUE(placed().empty()); }},
      {"the photos with GPS", Action::Positions,
       [&] {
         // Photo 2 has a position before the call and the reply names photo 1 alone. Keeping
         // nothing means that photo 2 keeps its position and photo 1 is not queued.
         scan::ScannedPhoto p;
         p.local_id = p.master_id = 2;
         p.uuid = "uuid-2";
         p.gps = std::pair{48.85, 2.35};
         ASSERT_TRUE(st().catalog->index->upsert_photos(std::vector<scan::ScannedPhoto>{p}).has_value());
       },
       Value::object({{"photoIds", Value::array({1})}}),
       [&] {
         EXPECT_EQ(placed(), (std::vector<std::int64_t>{2}));
         EXPECT_TRUE(st().position_queue.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make();
    // The notes outlive the indexer of a case, and the count of exactly one below needs them
    // empty.
    notes.clear();
    open_with(scanned_index(5));
    c.before();
    wire->answer = [this, reply = c.reply](const tandel_testing::FakeWire::Call&) -> tandel_testing::FakeWire::Reply {
      // The count rises during the call, so it differs between the request and the answer; that
      // difference is how the reconnection shows.
      ++wire->handshakes;  // Lightroom reconnected inside the call
      return reply;
    };
    run(c.action);
    c.kept_nothing();
    EXPECT_TRUE(st().reconnect);
    EXPECT_EQ(noted(fmt::format("{}: answered after Lightroom reconnected: nothing kept", name(c.action))), 1u)
        << all_notes();
    EXPECT_EQ(planned(), (std::vector<Action>{Action::Probe, Action::Results, Action::Connect}));
    indexer.reset();
  }
}

TEST_F(LoopTest, FinishWithoutACatalogueOnlyClearsAndWithOneReturnsThePreparedPhotos) {
  make();
  indexer->finish();
  EXPECT_TRUE(notes.empty());
  EXPECT_TRUE(wire->calls.empty());

  open_with(scanned_index(3));
  auto& index = *st().catalog->index;
  // The photo is marked in the index and queued under the matching item key, as after a real
  // preparation; finish has to undo both.
  ASSERT_TRUE(index.mark_prepared(1, std::string(64, 'a')).value_or(false));
  st().pending.push_back(loop_small_pending(scan::item_key(index.id, "uuid-1"), now()));
  // The listing carries the scan id s1, which is why finish sends catalog.endScan.
  st().scan = reading::Listing{3, 3, std::string("s1"), 0, {}};
  indexer->finish();
  EXPECT_TRUE(std::holds_alternative<reading::Idle>(st().scan));
  EXPECT_TRUE(st().pending.empty());
  EXPECT_EQ(wire->methods(), (std::vector<std::string>{"catalog.endScan"}));
  EXPECT_EQ(noted("1 thumbnails not sent (stopping); made again later"), 1u) << all_notes();
  // Back to New, so that a later run makes the thumbnail again; left as prepared, the photo would
  // have no thumbnail queued to send.
  EXPECT_EQ(indexer->counts().state(store::PhotoState::Prepared), 0u);
  EXPECT_EQ(indexer->counts().state(store::PhotoState::New), 3u);
}

TEST_F(LoopTest, TheFirstFullPassIsToldOnceNothingWaits) {
  make();
  open_with(scanned_index(3));
  // Written past the indexer, so counts_at is cleared on the next line to keep the step from
  // relying on counts read earlier.
  ASSERT_TRUE(st().catalog->index->conn.execute("UPDATE photo SET state = 'described'").has_value());
  st().counts_at.reset();
  EXPECT_EQ(indexer->step_action().ran, Action::Probe);
  EXPECT_TRUE(st().start_wanted);
  EXPECT_TRUE(st().first_pass_to_tell);
  EXPECT_EQ(noted("first full pass done: telling the server"), 1u);

  // Told already (the index keeps it): nothing more.
  notes.clear();
  st().start_wanted = false;
  st().first_pass_to_tell = false;
  ASSERT_TRUE(st().catalog->index->set_first_pass_done().has_value());
  // The probe is made due so that the step runs an action, which the look at the first pass
  // follows.
  st().probe_due = now();
  (void)indexer->step_action();
  EXPECT_FALSE(st().start_wanted);
  EXPECT_EQ(noted("first full pass done: telling the server"), 0u);
}


TEST_F(LoopTest, OrphanDescriptionsAreDroppedOnceResultsHaveCaughtUp) {
  make();
  open_with(scanned_index(2));
  auto& index = *st().catalog->index;
  ASSERT_TRUE(store::meta_set(index.conn, "needs_rebuild", "1").has_value());
  // Rebuilding is shown as soon as the mark is set. The totals are 0 although the index holds two
  // photos, because the counts have not been read yet.
  EXPECT_EQ(indexer->status(), (tandel_core::search::SearchStatus{tandel_core::search::SearchStatus::On{
                                   tandel_core::search::Activity{tandel_core::search::Activity::Rebuilding}, 0, 0,
                                   0, 0}}));
  // Not before the server's results have been read to their end.
  (void)indexer->step_action();
  // The fallback values are chosen so that a failed read fails the test: false where the mark must
  // stand, true below where it must be gone.
  EXPECT_TRUE(index.needs_rebuild().value_or(false));
  st().results_caught_up = true;
  st().probe_due = now();
  (void)indexer->step_action();
  EXPECT_FALSE(index.needs_rebuild().value_or(true));
  EXPECT_EQ(noted("rebuilt: 0 descriptions of photos gone dropped"), 1u) << all_notes();
}

}  // namespace
}  // namespace tandel_search::indexer::testing
