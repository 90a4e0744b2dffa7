// Connecting to Lightroom's open catalogue (same path, another catalogue,
// recognised by path or by a sample of its photos, or new), the change check
// and the count for the enable page.
#include "indexer_fixture.hpp"

#include "tandel_search/store/catalogs.hpp"

namespace tandel_search::indexer::testing {
namespace {

// Drives the indexer's Connect, Check and Count actions against a scripted wire and compares the
// state, notes and calls they leave behind. Connect asks for catalog.info first; a path no index
// knows leads to a read of sampled photos, and only then to reusing an index or making a new one.
// Check compares a photo count and largest id with the last mark or the index, and either starts a
// listing or records the mark. The tests seed the state directly before running an action, so each
// expectation shows what that action kept, reset or moved.
class CatalogTest : public IndexerTest {};

// A known catalogue on disk: `in_index` photos, of which the first `samples`
// uuids (plus `extra_samples` of photos not in the index) are its sample.
std::string catalog_known(const std::filesystem::path& support, std::string path, std::int64_t in_index,
                          std::size_t samples, std::size_t extra_samples = 0) {
  // Creating the index under `support` leaves it on disk after this function returns, so a later
  // Connect can find it by path or by sample.
  auto index = store::Index::create(support, path);
  EXPECT_TRUE(index.has_value());
  std::vector<scan::ScannedPhoto> rows;
  std::vector<std::string> uuids;
  for (std::int64_t id = 1; id <= in_index; ++id) {
    scan::ScannedPhoto p;
    p.local_id = id;
    p.master_id = id;
    p.uuid = fmt::format("uuid-{}", id);
    if (uuids.size() < samples) uuids.push_back(p.uuid);
    rows.push_back(p);
  }
  // These uuids sit in the sample without a photo row, like photos that have left the index since
  // the sample was taken.
  for (std::size_t i = 0; i < extra_samples; ++i) uuids.push_back(fmt::format("gone-{}", i));
  EXPECT_TRUE(index->upsert_photos(rows).has_value());
  EXPECT_TRUE(index->set_sample_uuids(uuids).has_value());
  EXPECT_TRUE(index->set_scanned().has_value());
  EXPECT_TRUE(index->set_pass_complete().has_value());
  return index->id;
}

// The rows Lightroom answers for the sampled ids: the first `found` with their uuids, the rest changed.
Value catalog_rows_found(std::int64_t asked, std::int64_t found) {
  // Ids above `found` still get a row, but with a uuid that cannot match: asked 10 and found 9, id
  // 10 answers other-10. The mismatch is thus in the uuid, not in a missing row.
  Value rows = Value::array();
  for (std::int64_t id = 1; id <= asked; ++id) {
    rows.push_back(row_value(id, id <= found ? fmt::format("uuid-{}", id) : fmt::format("other-{}", id)));
  }
  return Value::object({{"rows", rows}});
}

TEST_F(CatalogTest, TheSameCatalogueKeepsItsIndexQueueAndRun) {
  make();
  open_with(scanned_index(3));
  const std::string id = st().catalog->id;
  const auto run_id = st().run->id;
  Pending p;
  p.item_key = "k";
  st().pending.push_back(p);
  // This and the three values below differ from what Connect should leave, so the expectations
  // cannot pass by default.
  st().check_due = now() + 600s;
  st().reconnect = true;
  st().lightroom_closed = true;
  st().connect_every = 40s;
  wire->reply("catalog.info", info_value("/Pictures/Main.lrcat", 7));

  run(Action::Connect);
  ASSERT_TRUE(st().catalog.has_value());
  EXPECT_EQ(st().catalog->id, id);
  EXPECT_TRUE(st().catalog->index.has_value());
  EXPECT_EQ(st().catalog->info.photo_count, 7u);
  EXPECT_EQ(st().pending.size(), 1u);
  ASSERT_TRUE(st().run.has_value());
  EXPECT_EQ(st().run->id, run_id);
  EXPECT_TRUE(st().start_wanted);
  // The check moves from ten minutes ahead to now, since the catalogue may have changed while
  // Lightroom was out of reach.
  EXPECT_EQ(st().check_due, now());
  EXPECT_FALSE(st().reconnect);
  EXPECT_FALSE(st().lightroom_closed);
  EXPECT_EQ(st().connect_every, 5s);
  // The next due time still uses the 40 s interval in force when Connect ran, while the interval
  // itself is already back at 5 s.
  EXPECT_EQ(st().connect_due, now() + 40s);
  EXPECT_EQ(notes, (std::vector<std::string>{"Lightroom reached"}));
}

TEST_F(CatalogTest, AnotherCatalogueDropsTheOldStateAndGetsANewIndex) {
  make();
  open_with(scanned_index(3));
  const std::string old_id = st().catalog->id;
  Pending p;
  p.item_key = scan::item_key(old_id, "uuid-1");
  st().pending.push_back(p);
  st().in_flight = {"x"};
  st().refusal = Refusal::FreeIndexUsed;
  st().last_status = tandel_protocol::index::IndexStatus{};
  // An unfinished listing that holds an open scan in the plug-in, which Connect has to end as well
  // as forget.
  st().scan = reading::Listing{3, 3, std::string("old-scan"), 0, {}};
  wire->reply("catalog.info", info_value("/Pictures/Other.lrcat", 0));

  run(Action::Connect);
  ASSERT_TRUE(st().catalog.has_value());
  EXPECT_NE(st().catalog->id, old_id);
  EXPECT_EQ(st().catalog->info.path, "/Pictures/Other.lrcat");
  EXPECT_TRUE(st().pending.empty());
  EXPECT_TRUE(st().in_flight.empty());
  EXPECT_FALSE(st().run.has_value());
  EXPECT_FALSE(st().refusal.has_value());
  EXPECT_FALSE(st().last_status.has_value());
  // The old plug-in scan is released; the known catalogue has no sample, so no rows are read.
  EXPECT_EQ(wire->methods(), (std::vector<std::string>{"catalog.info", "catalog.endScan"}));
  EXPECT_EQ(noted("Lightroom has another catalog open: switching indexes"), 1u) << all_notes();
  EXPECT_EQ(noted("1 thumbnails not sent (catalog switch); made again later"), 1u) << all_notes();
  EXPECT_EQ(noted("a new catalog: a new index"), 1u) << all_notes();
}

// The index has 20 sampled photos, yet the single catalog.info call shows that a matching path
// settles the question before the samples are needed.
TEST_F(CatalogTest, AKnownPathIsRecognisedWithoutReadingPhotos) {
  const std::string id = catalog_known(dir.path(), "/Pictures/Main.lrcat", 20, 20);
  make();
  wire->reply("catalog.info", info_value("/Pictures/Main.lrcat", 20));
  run(Action::Connect);
  ASSERT_TRUE(st().catalog.has_value());
  EXPECT_EQ(st().catalog->id, id);
  EXPECT_EQ(wire->methods(), (std::vector<std::string>{"catalog.info"}));
  EXPECT_EQ(noted("catalog known by its path"), 1u) << all_notes();
}

TEST_F(CatalogTest, AMovedCatalogueIsRecognisedByNineInTenOfItsSamples) {
  struct Case {
    std::int64_t in_index;   // photos of the known index, each sampled
    std::size_t gone;        // sample uuids whose photos left the index
    std::int64_t found;      // sampled photos Lightroom answers with the same uuid
    std::size_t asked;       // samples read back
    bool known;
  };
  // With ten or more samples read back, 10 x found must reach 9 x asked: 180 of 200 gives 1800
  // against 1800, while 179 gives 1790 and fails. The last row is measured against the 10 read
  // back (90 against 90), not the 12 stored uuids, which would need 108. With only 9 read back,
  // the whole stored sample must match, so three departed photos are enough to refuse.
  const Case cases[] = {
      {250, 0, 180, 200, true},   // 10 x 180 = 9 x 200
      {250, 0, 179, 200, false},
      {9, 0, 9, 9, true},         // few samples, but all of them
      {9, 3, 9, 9, false},        // 9 of 12 sample uuids: never
      {10, 2, 9, 10, true},       // ten or more samples: nine in ten will do
  };
  for (const Case& c : cases) {
    // Each case gets its own folder, because a case that ends in a new index leaves
    // /New/Place.lrcat known there, and the next would then match by path.
    tandel_testing::TempDir support;
    options.settings_dir = support.path();
    // The sample is capped at 200 uuids, so the 250-photo index is asked about 200 photos, not
    // 250.
    const std::string id = catalog_known(support.path(), "/Old/Place.lrcat", c.in_index,
                                         std::min<std::size_t>(static_cast<std::size_t>(c.in_index), 200), c.gone);
    make();
    notes.clear();
    wire->calls.clear();
    wire->reply("catalog.info", info_value("/New/Place.lrcat", 250));
    wire->reply("catalog.photos", catalog_rows_found(static_cast<std::int64_t>(c.asked), c.found));
    run(Action::Connect);
    ASSERT_EQ(wire->calls.size(), 2u);
    EXPECT_EQ(wire->calls[1].params["photoIds"].size(), c.asked);
    ASSERT_TRUE(st().catalog.has_value());
    EXPECT_EQ(st().catalog->id == id, c.known) << c.found << " of " << c.asked;
    EXPECT_EQ(noted("catalog known by its photos"), c.known ? 1u : 0u) << all_notes();
    EXPECT_EQ(noted("a new catalog: a new index"), c.known ? 0u : 1u) << all_notes();
    // The indexer goes before `support` leaves scope, so it does not outlive the folder its index
    // lives in.
    indexer.reset();
  }
}

// A failed read says nothing about whether the catalogue is known. Taking it for a new one would
// start a second index for a catalogue that already has one, so Connect leaves the catalogue
// unset.
TEST_F(CatalogTest, AFailedSampleReadOpensNothing) {
  catalog_known(dir.path(), "/Old/Place.lrcat", 20, 20);
  make();
  wire->reply("catalog.info", info_value("/New/Place.lrcat", 20));
  wire->fail_code("catalog.photos", "INTERNAL");
  run(Action::Connect);
  EXPECT_FALSE(st().catalog.has_value());
  EXPECT_EQ(noted("a new catalog: a new index"), 0u);
  // The failed call counts too: one for catalog.info, one for catalog.photos.
  EXPECT_EQ(st().stats.bridge_calls, 2u);
}

// Lightroom reconnected between the catalogue's path and the read of its
// sample photos: the rows may be another catalogue's, so they recognise
// nothing and nothing is opened; the next Connect reads both on one connection.
TEST_F(CatalogTest, SamplesReadOnAnotherConnectionThanThePathRecogniseNothing) {
  const std::string id = catalog_known(dir.path(), "/Old/Place.lrcat", 20, 20);
  make();
  wire->reply("catalog.info", info_value("/New/Place.lrcat", 20));
  // The handshake count rises while the photo rows are being answered, so all 20 match but arrive
  // on a later connection than the path did.
  wire->answer = [this](const tandel_testing::FakeWire::Call&) -> tandel_testing::FakeWire::Reply {
    ++wire->handshakes;
    return catalog_rows_found(20, 20);
  };
  run(Action::Connect);
  EXPECT_FALSE(st().catalog.has_value());
  EXPECT_EQ(store::known_catalogs(dir.path()).size(), 1u);  // no new index either
  EXPECT_EQ(noted("Connect: answered after Lightroom reconnected: nothing kept"), 1u) << all_notes();
  EXPECT_EQ(st().connect_due, now() + 5s);

  wire->reply("catalog.info", info_value("/New/Place.lrcat", 20));
  wire->reply("catalog.photos", catalog_rows_found(20, 20));
  run(Action::Connect);
  ASSERT_TRUE(st().catalog.has_value());
  EXPECT_EQ(st().catalog->id, id);
  EXPECT_EQ(noted("catalog known by its photos"), 1u) << all_notes();
}

TEST_F(CatalogTest, AnIndexThatCannotBeMadeIsTriedAgainAMinuteLater) {
  // A plain file stands where the settings folder should be, so no index folder can be created
  // beneath it. The wait is then a minute, not the few seconds used when Lightroom itself has to
  // be tried again.
  tandel_testing::write_file(dir / "not-a-folder", "x");
  options.settings_dir = dir / "not-a-folder";
  make();
  wire->reply("catalog.info", info_value("/Pictures/Main.lrcat", 3));
  run(Action::Connect);
  EXPECT_FALSE(st().catalog.has_value());
  EXPECT_EQ(st().connect_due, now() + 60s);
}

// Without an earlier mark the answer is compared with the index, here 5 photos with largest id 5;
// with a mark it is compared with that. A difference in either number starts a read, and so does
// an incomplete pass even when both agree. A start is wanted on a first check or when the count
// rises from 5 to 6, but not when only the largest id moves.
TEST_F(CatalogTest, CheckReadsWhatChangedOrRecordsTheCheck) {
  struct Case {
    const char* what;
    std::optional<CatalogCheckMark> last;
    bool incomplete;
    std::uint64_t count;
    std::int64_t max_id;
    bool reads;
    bool start;
  };
  const Case cases[] = {
      {"equal to the index, never checked", std::nullopt, false, 5, 5, false, true},
      {"equal to the last check", CatalogCheckMark{5, 5}, false, 5, 5, false, false},
      {"more photos", CatalogCheckMark{5, 5}, false, 6, 6, true, true},
      {"same count, another largest id", CatalogCheckMark{5, 5}, false, 5, 9, true, false},
      {"the index disagrees, never checked", std::nullopt, false, 5, 4, true, true},
      {"an incomplete pass", CatalogCheckMark{5, 5}, true, 5, 5, true, false},
  };
  for (const Case& c : cases) {
    make();
    notes.clear();
    open_with(scanned_index(5));
    if (c.incomplete) {
      // The flag is changed in the table itself, and the assertion after it makes sure that the
      // index really reads as incomplete before Check runs.
      ASSERT_TRUE(st().catalog->index->conn.execute("UPDATE meta SET value = '0' WHERE key = 'pass_complete'")
                      .has_value());
      ASSERT_FALSE(st().catalog->index->pass_complete().value_or(true)) << "fixture";
    }
    st().catalog->last_check = c.last;
    wire->reply("catalog.check", Value::object({{"photoCount", c.count}, {"maxPhotoId", c.max_id}}));
    run(Action::Check);
    EXPECT_EQ(st().check_due, now() + 600s) << c.what;
    EXPECT_EQ(st().start_wanted, c.start) << c.what;
    EXPECT_EQ(std::holds_alternative<reading::Listing>(st().scan), c.reads) << c.what;
    if (c.reads) {
      const auto& listing = std::get<reading::Listing>(st().scan);
      EXPECT_EQ(listing.count, c.count);
      EXPECT_EQ(listing.max_id, c.max_id);
      EXPECT_EQ(st().bridge_due, now());
      // The mark stays as it was while the change is only being read. Recording 6 photos here
      // would make the next check see no difference, even if the read never finished.
      EXPECT_EQ(st().catalog->last_check, c.last) << c.what;
      EXPECT_EQ(noted(fmt::format("the catalog changed ({} photos, largest id {}): reading what changed", c.count,
                                  c.max_id)),
                1u)
          << c.what;
    } else {
      // With nothing to read the mark is recorded at once, so the following check compares with it
      // instead of with the index.
      EXPECT_EQ(st().catalog->last_check, (CatalogCheckMark{c.count, c.max_id})) << c.what;
      EXPECT_TRUE(notes.empty()) << c.what;
    }
    indexer.reset();
  }
}

// Counting works with indexing disabled, since the enable page needs the number before the user
// turns it on. A busy bridge leaves the request Wanted and moves only its due time by 500 ms; an
// answer or an error code ends it, and a new want_count starts it again.
TEST_F(CatalogTest, CountsForTheEnablePageAndTriesABusyBridgeAgainSoon) {
  settings.enabled = false;
  make();
  indexer->want_count();
  wire->busy = true;
  EXPECT_EQ(indexer->step_action().ran, Action::Probe);
  EXPECT_EQ(indexer->step_action().ran, Action::Count);
  EXPECT_EQ(st().catalog_count.kind, CatalogCount::Wanted);
  EXPECT_EQ(st().count_due, now() + 500ms);

  wire->busy = false;
  clock.advance(500ms);
  wire->reply("catalog.info", info_value("/Pictures/Main.lrcat", 1234));
  EXPECT_EQ(indexer->step_action().ran, Action::Count);
  EXPECT_EQ(st().catalog_count, (CatalogCount{CatalogCount::Counted, 1234}));
  EXPECT_EQ(noted("counted the catalog for the enable page: 1234 photos"), 1u);
  // Neither the busy try nor the count that succeeded shows up in the bridge call statistics.
  EXPECT_EQ(st().stats.bridge_calls, 0u);
  EXPECT_FALSE(planned_has(Action::Count));

  indexer->want_count();
  wire->fail_code("catalog.info", "NO_CATALOG");
  run(Action::Count);
  EXPECT_EQ(st().catalog_count.kind, CatalogCount::Failed);
  EXPECT_EQ(noted("could not count the catalog (NO_CATALOG)"), 1u);
}


// The busy wait, memory watch and backoff describe how one Lightroom connection behaved, so they
// are dropped when catalog.info is answered on a handshake not seen before, and kept when the
// number is the same.
TEST_F(CatalogTest, ConnectStartsLightroomsHistoryOverOnANewHandshake) {
  make();
  open_with(scanned_index(1));
  const auto slow_history = [this] {
    st().busy_wait = 240s;
    st().memory_watch.first_seen = now();
    // Ten slow answers give the backoff a history, so polls() is above zero until something clears
    // it.
    for (int i = 0; i < 10; ++i) st().backoff.observe(500ms);
  };
  struct Case {
    const char* what;
    std::optional<std::uint64_t> seen;
    std::uint64_t handshakes;  // of the connection that answered catalog.info
    bool held;                 // another caller holds the bridge at every other moment
    bool raised_after;         // another caller reconnects right after the answer
    bool forgets;
    std::optional<std::uint64_t> seen_after;
  };
  const Case cases[] = {
      {"same connection", 1, 1, false, false, false, 1},
      {"a new one", 1, 2, false, false, true, 2},
      {"the first look", std::nullopt, 1, false, false, true, 1},
      {"a new one, the bridge held since", 1, 2, true, false, true, 2},
      // Connect saw only the catalogue of the connection that answered: the
      // later reconnection is left for the next check to find.
      {"a reconnection after the answer", 1, 1, false, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    slow_history();
    st().seen_handshakes = c.seen;
    st().reconnect = false;
    wire->handshakes = c.handshakes;
    wire->held = c.held;
    // The hook runs once the answer is given, so a raise here is a reconnection that Connect could
    // not have seen: it must record 1 while the wire already stands at 2.
    wire->after_call = [this, raise = c.raised_after](const tandel_testing::FakeWire::Call&) {
      if (raise) ++wire->handshakes;
    };
    wire->reply("catalog.info", info_value("/Pictures/Main.lrcat", 1));
    run(Action::Connect);
    EXPECT_EQ(!st().busy_wait.has_value(), c.forgets);
    EXPECT_EQ(!st().memory_watch.first_seen.has_value(), c.forgets);
    EXPECT_EQ(st().backoff.polls() == 0, c.forgets);
    EXPECT_EQ(st().seen_handshakes, c.seen_after);
    // Answers are kept only from the connection whose catalogue Connect read.
    EXPECT_EQ(st().connected_handshakes, c.seen_after);
    // Without the hook, the probe below meets the handshake number as Connect left it and cannot
    // raise it again by its own call.
    wire->after_call = nullptr;
    st().probe_due = now();
    EXPECT_EQ(indexer->step_action().ran, Action::Probe);
    // The probe asks for a reconnect only in the last case, where the wire is at 2 and Connect had
    // recorded 1.
    EXPECT_EQ(st().reconnect, c.raised_after);
  }
}

}  // namespace
}  // namespace tandel_search::indexer::testing
