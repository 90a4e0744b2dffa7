// A catalogue's index in the indexer's hands: adopted from disk, a pass ended
// complete or not, a change applied, the queue dropped, settings taken in,
// failed photos retried and polls observed.
#include <gtest/gtest.h>

#include "full_disk.hpp"
#include "indexer/server_side_fixture.hpp"
#include "tandel_search/store/catalogs.hpp"

namespace tandel_search::indexer::testing {
namespace {

class CatalogueLifecycle : public ServerSideTest {
 protected:
  // A pass over photos `seen`, as the Scan action leaves it once its pages are read.
  static FullPass read_pass(std::vector<std::int64_t> seen, std::uint64_t total, bool complete) {
    FullPass pass;
    for (std::int64_t id : seen) {
      pass.seen.insert(id);
      pass.samples.push_back(fmt::format("uuid-{}", id));
    }
    pass.total = total;
    pass.rows_seen = seen.size();
    pass.complete = complete;
    return pass;
  }
  std::vector<std::int64_t> ids_in_index() { return index().local_ids().value_or(std::vector<std::int64_t>{}); }

  // An index of two scanned photos for a catalogue at its old path, known by
  // their samples; the first one's thumbnail in a queue when `prepared`.
  // Returns the catalogue's id.
  std::string known_at_the_old_path(bool prepared) {
    auto known = scanned_index(2, "/Volumes/Old/Main.lrcat");
    const std::vector<std::string> samples = {"uuid-1", "uuid-2"};
    EXPECT_TRUE(known.set_sample_uuids(samples).has_value());
    if (prepared) EXPECT_TRUE(known.mark_prepared(1, std::string(64, 'a')).value_or(false));
    return known.id;
  }
  // Lightroom has the same catalogue open from `moved_to`; Connect opens it.
  void connect_from(const std::string& moved_to) {
    wire->reply("catalog.info", info_value(moved_to, 2));
    wire->reply("catalog.photos", Value::object({{"rows", Value::array({row_value(1), row_value(2)})}}));
    run(Action::Connect);
  }
};

TEST_F(CatalogueLifecycle, AdoptsThisComputersLastCatalog) {
  {
    auto known = scanned_index(12, "/Pictures/Travel.lrcat");
  }
  make();
  ASSERT_TRUE(indexer->adopt_known()) << all_notes();
  EXPECT_EQ(st().catalog->info.path, "/Pictures/Travel.lrcat");
  EXPECT_EQ(st().catalog->info.photo_count, 12u);
  EXPECT_FALSE(st().start_wanted);
  EXPECT_TRUE(st().status_wanted);
  EXPECT_TRUE(st().reconnect);
  EXPECT_EQ(st().status_due, now());
  EXPECT_EQ(st().check_due, now());  // a scanned index is only checked
  EXPECT_TRUE(std::holds_alternative<reading::Idle>(st().scan));
  EXPECT_EQ(noted("catalog known by this computer's last"), 1u);
  EXPECT_EQ(planned().back(), Action::Connect);  // Lightroom confirms it next

  // Once a catalogue is open nothing more is adopted.
  EXPECT_FALSE(indexer->adopt_known());
}

TEST_F(CatalogueLifecycle, AdoptsNothingWithoutARecordedPath) {
  {
    auto nameless = store::Index::create(dir.path(), std::nullopt);
    ASSERT_TRUE(nameless.has_value());
  }
  make();
  EXPECT_FALSE(indexer->adopt_known());
  EXPECT_FALSE(st().catalog.has_value());
}

TEST_F(CatalogueLifecycle, ACompletePassRemovesWhatItDidNotSeeAndAnIncompleteOneNothing) {
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete ? "complete" : "incomplete");
    notes.clear();
    make();
    auto fresh = store::Index::create(dir.path(), "/Pictures/Main.lrcat");
    ASSERT_TRUE(fresh.has_value());
    std::vector<scan::ScannedPhoto> rows;
    for (std::int64_t id = 1; id <= 5; ++id) {
      scan::ScannedPhoto p;
      p.local_id = p.master_id = id;
      p.uuid = fmt::format("uuid-{}", id);
      rows.push_back(p);
    }
    ASSERT_TRUE(fresh->upsert_photos(rows).has_value());
    open_with(std::move(*fresh));
    auto pass = read_pass({1, 2, 3}, 5, complete);
    pass.started = now();
    st().scan = reading::Closing{0, std::move(pass)};
    clock.advance(42s);
    run(Action::Scan);

    EXPECT_TRUE(std::holds_alternative<reading::Idle>(st().scan));
    EXPECT_TRUE(index().scanned().value_or(false));
    EXPECT_EQ(index().pass_complete().value_or(false), complete);
    EXPECT_EQ(ids_in_index(), complete ? (std::vector<std::int64_t>{1, 2, 3})
                                       : (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    const auto samples = store::sample_uuids_of(index().conn).value_or(std::vector<std::string>{});
    EXPECT_EQ(samples.size(), complete ? 3u : 0u);
    EXPECT_EQ(st().check_due, complete ? now() + 600s : now());
    EXPECT_TRUE(st().start_wanted);
    EXPECT_EQ(noted(complete ? "the full pass is done: 3 rows of 5 in 42 s, 2 gone"
                             : "the full pass is done (incomplete): 3 rows of 5 in 42 s, 0 gone"),
              1u)
        << all_notes();
  }
}

TEST_F(CatalogueLifecycle, AChangeWithNothingNewRecordsTheCheckAndOneWithNewIdsFetchesThem) {
  open_catalog_of(5);
  st().scan = reading::Diffing{{1, 2, 4, 5}, 4, 5, 0};
  run(Action::Scan);
  EXPECT_EQ(ids_in_index(), (std::vector<std::int64_t>{1, 2, 4, 5}));
  EXPECT_EQ(st().catalog->last_check, (CatalogCheckMark{4, 5}));
  EXPECT_TRUE(std::holds_alternative<reading::Idle>(st().scan));
  EXPECT_EQ(noted("the catalog's change: 0 new, 1 gone"), 1u);

  st().scan = reading::Diffing{{9, 1, 2, 7, 4, 5}, 6, 9, 0};
  run(Action::Scan);
  const auto* fetching = std::get_if<reading::Fetching>(&st().scan);
  ASSERT_NE(fetching, nullptr);
  EXPECT_EQ(fetching->queue, (std::deque<std::int64_t>{9, 7}));
  EXPECT_EQ(fetching->count, 6u);
  EXPECT_EQ(noted("the catalog's change: 2 new, 0 gone"), 1u);
}

TEST_F(CatalogueLifecycle, DroppingTheQueueSendsPhotosBackToNew) {
  open_catalog_of(3);
  st().settings.enabled = true;
  indexer->set_settings(settings);  // unchanged: nothing happens
  EXPECT_TRUE(notes.empty());

  queue(1);
  queue(2);
  auto off = settings;
  off.enabled = false;
  indexer->set_settings(off);
  EXPECT_TRUE(st().pending.empty());
  EXPECT_EQ(state_of(1), "new");
  EXPECT_EQ(notes, (std::vector<std::string>{"2 thumbnails not sent (search turned off); made again later",
                                             "search turned off: no bridge calls; results still collected"}));
}

TEST_F(CatalogueLifecycle, TurningSearchOnReadsAnUnscannedIndex) {
  settings.enabled = false;
  make();
  auto fresh = store::Index::create(dir.path(), "/Pictures/Main.lrcat");
  ASSERT_TRUE(fresh.has_value());
  open_with(std::move(*fresh));
  auto on = settings;
  on.enabled = true;
  indexer->set_settings(on);
  EXPECT_TRUE(st().start_wanted);
  EXPECT_EQ(st().check_due, now());
  EXPECT_TRUE(std::holds_alternative<reading::Paging>(st().scan));
  EXPECT_EQ(notes, (std::vector<std::string>{"search turned on", "a full pass over the catalog starts"}));
}

// A moved catalogue is recognised by its photos, but recording its new path
// meets a full disk: the catalogue stays open through the stop, and its opening
// (the path, the prepared photos back to new, a run, the change check) goes on
// once the disk has room.
TEST_F(CatalogueLifecycle, AFullDiskAtTheOpeningPlansTheWorkOnceThereIsRoom) {
  const std::string moved_to = "/Pictures/Main.lrcat";
  const std::string id = known_at_the_old_path(true);
  make();
  tandel_search::testing::FullDisk disk;
  tandel_search::testing::FullDisk::full = true;
  connect_from(moved_to);

  ASSERT_TRUE(st().catalog.has_value()) << all_notes();
  EXPECT_EQ(st().catalog->id, id);
  ASSERT_EQ(reports.size(), 1u) << all_notes();
  EXPECT_EQ(reports[0].kind, "index_disk_full");
  EXPECT_EQ(reports[0].fields.front(), (ReportField{"phase", std::string("open")}));
  EXPECT_EQ(planned(), (std::vector<Action>{Action::Probe}));

  // Still full when the stop ends: the path is tried again, and a new stop begins.
  clock.advance(600s);
  indexer->step_action();
  EXPECT_EQ(st().disk_full_until, now() + 600s);
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_FALSE(st().start_wanted);

  tandel_search::testing::FullDisk::full = false;
  clock.advance(600s);
  indexer->step_action();
  EXPECT_FALSE(st().disk_full_until.has_value());
  EXPECT_TRUE(st().start_wanted);
  EXPECT_TRUE(planned_has(Action::StartRun));
  EXPECT_TRUE(planned_has(Action::Check));
  EXPECT_EQ(st().check_due, now());
  EXPECT_EQ(tandel_search::testing::query_text(index().conn, "SELECT state FROM photo WHERE local_id = 1"), "new");
  EXPECT_EQ(store::meta_get(index().conn, "last_path").value_or(std::nullopt), moved_to);
  EXPECT_EQ(store::last_used_catalog(dir.path())->last_path, moved_to);
}

// This computer's last catalogue adopted on a full disk: once the stop ends its
// opening goes on as an adoption does, the run waiting for Connect to confirm
// that Lightroom has it open.
TEST_F(CatalogueLifecycle, AnAdoptionOnAFullDiskStillWaitsForConnectToStartTheRun) {
  {
    // Known by its catalog.json alone, so the path is written into the index.
    auto known = scanned_index(12, "/Pictures/Travel.lrcat");
    ASSERT_TRUE(known.conn.execute("DELETE FROM meta WHERE key = 'last_path'").has_value());
  }
  make();
  tandel_search::testing::FullDisk disk;
  tandel_search::testing::FullDisk::full = true;
  ASSERT_TRUE(indexer->adopt_known()) << all_notes();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(noted("catalog known by this computer's last"), 0u);

  tandel_search::testing::FullDisk::full = false;
  clock.advance(600s);
  indexer->step_action();
  EXPECT_FALSE(st().disk_full_until.has_value());
  EXPECT_EQ(noted("catalog known by this computer's last"), 1u) << all_notes();
  EXPECT_FALSE(st().start_wanted);
  EXPECT_TRUE(st().reconnect);
  EXPECT_FALSE(planned_has(Action::StartRun));
  EXPECT_EQ(planned().back(), Action::Connect);
  EXPECT_EQ(store::meta_get(index().conn, "last_path").value_or(std::nullopt), "/Pictures/Travel.lrcat");
}

// When the stop ends, recording the path may meet other failures; each ends as
// it does at the opening itself.
TEST_F(CatalogueLifecycle, ARecordingThatFailsOtherwiseWhenTheStopEnds) {
  const std::string moved_to = "/Pictures/Main.lrcat";
  for (const int code : {SQLITE_CORRUPT, SQLITE_IOERR_WRITE}) {
    SCOPED_TRACE(code);
    indexer.reset();
    std::filesystem::remove_all(dir.path() / "search");
    notes.clear();
    reports.clear();
    const std::string id = known_at_the_old_path(false);
    make();
    tandel_search::testing::FullDisk disk;
    tandel_search::testing::FullDisk::full = true;
    connect_from(moved_to);
    ASSERT_TRUE(st().catalog.has_value()) << all_notes();

    tandel_search::testing::FullDisk::full = false;
    tandel_search::testing::FullDisk::fail_once = code;
    clock.advance(600s);
    indexer->step_action();
    if (code == SQLITE_CORRUPT) {
      // Set aside; the fresh index in its place knows the path.
      ASSERT_EQ(reports.size(), 2u) << all_notes();
      EXPECT_EQ(reports[1].kind, "index_damaged");
      ASSERT_TRUE(st().catalog.has_value());
      EXPECT_EQ(st().catalog->id, id);
      EXPECT_EQ(store::meta_get(index().conn, "last_path").value_or(std::nullopt), moved_to);
      EXPECT_TRUE(std::holds_alternative<reading::Paging>(st().scan));
    } else {
      // Closed again: Connect opens it a minute later.
      EXPECT_FALSE(st().catalog.has_value()) << all_notes();
      EXPECT_EQ(st().connect_due, now() + 60s);
      EXPECT_EQ(reports.size(), 1u);
    }
  }
}

TEST_F(CatalogueLifecycle, PaidIndexingChangedLiftsAFreeIndexRefusalOnly) {
  for (Refusal before : {Refusal::FreeIndexUsed, Refusal::OtherCatalog, Refusal::NoCredits}) {
    SCOPED_TRACE(name(before));
    open_catalog_of(2);
    st().refusal = before;
    auto paid = settings;
    paid.paid_indexing = !settings.paid_indexing;
    indexer->set_settings(paid);
    EXPECT_TRUE(st().start_wanted);
    EXPECT_EQ(st().refusal.has_value(), before == Refusal::NoCredits);
  }
}

TEST_F(CatalogueLifecycle, RetryFailedMakesFailedPhotosDue) {
  open_catalog_of(3);
  const Instant thumb_before = st().thumb_due;
  clock.advance(10s);
  EXPECT_EQ(indexer->retry_failed(), 0u);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(st().thumb_due, thumb_before);

  ASSERT_TRUE(index().fail_photo(key_of(2), "too_large", clock.unix()).has_value());
  st().nothing_to_prepare = true;
  EXPECT_EQ(indexer->retry_failed(), 1u);
  EXPECT_FALSE(st().nothing_to_prepare);
  EXPECT_EQ(st().thumb_due, now());
  EXPECT_EQ(noted("1 failed photos to be tried again"), 1u);
}

TEST_F(CatalogueLifecycle, MedianRenderIsTheUpperMiddle) {
  make();
  EXPECT_FALSE(indexer->median_render().has_value());
  st().render_times = {4s, 1s, 3s, 2s};
  EXPECT_EQ(indexer->median_render(), Duration(3s));
  st().render_times = {5s, 1s, 3s};
  EXPECT_EQ(indexer->median_render(), Duration(3s));
}

TEST_F(CatalogueLifecycle, SlowPollsWithWorkMakeLightroomBusyOnlyAfterTen) {
  open_catalog_of(3);
  st().cached_counts.by_state[static_cast<std::size_t>(store::PhotoState::New)] = 3;
  for (int i = 0; i < 9; ++i) indexer->observe_poll(800ms, 7);
  EXPECT_FALSE(st().busy_wait.has_value());
  EXPECT_EQ(st().selected_photo, 7);
  EXPECT_EQ(st().stats.slowest_poll_ms, 800u);

  indexer->observe_poll(900ms, std::nullopt);
  EXPECT_EQ(st().busy_wait, Duration(120s));
  EXPECT_EQ(st().busy_look_due, now() + 120s);
  EXPECT_FALSE(st().selected_photo.has_value());
  EXPECT_EQ(noted("Lightroom is busy on its own (the polls' p90 800 ms, none of our renders outstanding): "
                  "indexing idles, looking again in 120 s"),
            1u)
      << all_notes();
}

TEST_F(CatalogueLifecycle, SlowPollsWithoutWorkOrWithOurRendersAreNotBusy) {
  open_catalog_of(3);
  for (int i = 0; i < 12; ++i) indexer->observe_poll(800ms, std::nullopt);
  EXPECT_FALSE(st().busy_wait.has_value());  // nothing to do

  queue(1);
  st().renders_outstanding = 2;
  indexer->observe_poll(800ms, std::nullopt);
  EXPECT_FALSE(st().busy_wait.has_value());  // Lightroom renders for us
}

}  // namespace
}  // namespace tandel_search::indexer::testing
