// The catalogue reading one step at a time: full passes in pages of rows,
// listings of local ids after a change, and the rows of new photos; pages
// that do not move on, expired plug-in snapshots and partial answers.
#include "indexer_fixture.hpp"

#include "tandel_search/store/catalogs.hpp"

namespace tandel_search::indexer::testing {
namespace {

// Drives the indexer's reading of a catalogue one Scan action at a time, with scripted plug-in
// answers, and checks the state, the index, the notes and the calls sent. The reading lives in
// `st().scan` as one of several alternatives: Paging walks all rows, Listing collects ids and can
// turn into Fetching, and Idle means that nothing is left to read. Replies are queued in the order
// in which the runs will use them, so each must be in place before its run.
class ScanTest : public IndexerTest {
 protected:
  // An open catalogue whose index holds photos 1..n, with a reading in progress.
  void reading_over(std::int64_t photos, Scan reading) {
    // The reading is assigned last, so it replaces whatever opening the catalogue left in the
    // state.
    make();
    open_with(scanned_index(photos));
    st().scan = std::move(reading);
  }
  // A failed read of the ids comes back as an empty list, so a test that expected an empty index
  // could not tell the two apart.
  std::vector<std::int64_t> scan_index_ids() { return st().catalog->index->local_ids().value_or(std::vector<std::int64_t>{}); }
};

// Both ends are included: 161 to 170 gives ten ids. A first id above the last gives an empty list.
std::vector<std::int64_t> scan_ids(std::int64_t first, std::int64_t last) {
  std::vector<std::int64_t> out;
  for (std::int64_t id = first; id <= last; ++id) out.push_back(id);
  return out;
}

TEST_F(ScanTest, AFullPassReadsThreePagesAndKeepsItsSample) {
  make();
  open_with(scanned_index(0));
  IndexerPeek::start_full_pass(*indexer, now());
  // After the rows come the total, the offset this page starts at, the offset to ask for next and
  // whether this is the last page. The three pages move 0, 100, 200, 250.
  wire->reply("catalog.photos", page_value("s1", rows_value(1, 100), 250, 0, 100, false));
  wire->reply("catalog.photos", page_value("s1", rows_value(101, 100), 250, 100, 200, false));
  wire->reply("catalog.photos", page_value("s1", rows_value(201, 50), 250, 200, 250, true));

  run(Action::Scan);
  ASSERT_TRUE(std::holds_alternative<reading::Paging>(st().scan));
  // This reference points into the variant in the state, so it must be read before the next run,
  // which may replace the reading.
  const FullPass& pass = std::get<reading::Paging>(st().scan).pass;
  EXPECT_EQ(pass.total, 250u);
  EXPECT_EQ(pass.offset, 100u);
  EXPECT_EQ(pass.rows_seen, 100u);
  EXPECT_EQ(pass.scan_id, "s1");
  EXPECT_EQ(pass.samples.size(), 100u);  // 250 / 200 gives a step of 1
  EXPECT_EQ(st().bridge_due, now());     // fast: no pace
  run(Action::Scan);
  run(Action::Scan);

  // Three runs make four calls, because the run that reads the last page also closes the snapshot.
  ASSERT_EQ(wire->calls.size(), 4u);
  // The first request cannot name a snapshot; the later ones carry the "s1" that the first answer
  // brought.
  EXPECT_FALSE(wire->calls[0].params.contains("scan"));
  EXPECT_EQ(wire->calls[0].params["limit"], 100);
  EXPECT_EQ(wire->calls[1].params["scan"], "s1");
  EXPECT_EQ(wire->calls[2].params["offset"], 200);
  EXPECT_EQ(wire->calls[3].method, "catalog.endScan");
  EXPECT_TRUE(std::holds_alternative<reading::Idle>(st().scan));
  EXPECT_EQ(scan_index_ids(), scan_ids(1, 250));
  EXPECT_EQ(st().stats.scan_pages, 3u);
  EXPECT_EQ(st().stats.bridge_calls, 4u);
  // At a step of 1 all 250 rows would qualify as samples, so the 200 stored here show the upper
  // limit at work.
  auto kept = store::sample_uuids_of(st().catalog->index->conn);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->size(), 200u);
  EXPECT_EQ(noted("the full pass is done: 250 rows of 250 in 0 s, 0 gone"), 1u) << all_notes();
}

TEST_F(ScanTest, SamplesAreSpreadByTheAnnouncedTotalAndSkipRowsWithoutUuid) {
  reading_over(0, reading::Paging{});
  // Photo ids start at 1 and positions at 0, so rows[0] is photo 1 and rows[5] is photo 6.
  Value rows = rows_value(1, 12);
  rows[0]["missing"] = true;           // position 0: counted, not sampled
  rows[5]["uuid"] = nullptr;           // position 5: counted, not sampled
  wire->reply("catalog.photos", page_value("s", rows, 1000, 0, 12, false));
  run(Action::Scan);
  const FullPass& pass = std::get<reading::Paging>(st().scan).pass;
  EXPECT_EQ(pass.samples, (std::vector<std::string>{"uuid-11"}));  // step 5: positions 0, 5, 10
  // The two altered rows are left out of `seen` as well as out of the samples: 12 rows less 2
  // gives 10.
  EXPECT_EQ(pass.seen.size(), 10u);
  EXPECT_FALSE(pass.seen.contains(1));
  EXPECT_FALSE(pass.seen.contains(6));
}

TEST_F(ScanTest, PagesWithoutProgressWaitOnceThenTwiceThenEndThePassIncomplete) {
  reading_over(5, reading::Paging{});
  auto& paging = std::get<reading::Paging>(st().scan);
  paging.pass.offset = 3;
  paging.pass.scan_id = "s";
  paging.pass.total = 9;
  // Each answer brings a row but gives 3 as the next offset for a page that started at 3. Progress
  // is judged by the offset, not by whether rows arrived.
  for (int i = 0; i < 3; ++i) wire->reply("catalog.photos", page_value("s", rows_value(4, 1), 9, 3, 3, false));

  run(Action::Scan);
  // The test runs the action again without moving the clock, so `bridge_due` is only compared here
  // and does not hold the run back.
  EXPECT_EQ(st().bridge_due, now() + 5s);
  run(Action::Scan);
  EXPECT_EQ(st().bridge_due, now() + 10s);
  EXPECT_EQ(noted("a scan page made no progress: asked again later"), 2u);
  run(Action::Scan);
  EXPECT_EQ(noted("scan pages made no progress: the pass ends incomplete, nothing removed"), 1u);
  EXPECT_TRUE(std::holds_alternative<reading::Idle>(st().scan));
  // Photos 1, 2 and 5 were never seen, yet nothing is removed.
  EXPECT_EQ(scan_index_ids(), scan_ids(1, 5));
  EXPECT_EQ(st().check_due, now());
}

TEST_F(ScanTest, APassThatSawNoPhotoOfAFullCatalogueRemovesNothing) {
  reading_over(5, reading::Paging{});
  // The offset moves from 0 to 5 and the page is the last, so this pass ends normally. Only the
  // contrast between no photo seen and a total of 5 keeps the index from being emptied.
  wire->reply("catalog.photos", page_value("s", Value::array(), 5, 0, 5, true));
  run(Action::Scan);
  EXPECT_TRUE(std::holds_alternative<reading::Idle>(st().scan));
  EXPECT_EQ(scan_index_ids(), scan_ids(1, 5));

  // A pass that saw some photos removes the others.
  st().scan = reading::Paging{};
  Value rows = rows_value(1, 2);
  // Photos 1 and 2 are seen out of a total of 2, so the pass counts as complete and 3, 4 and 5 are
  // removed.
  wire->reply("catalog.photos", page_value("s", rows, 2, 0, 2, true));
  run(Action::Scan);
  EXPECT_EQ(scan_index_ids(), scan_ids(1, 2));
}

TEST_F(ScanTest, AnExpiredSnapshotStartsAPassAgainWithANoteAndAListingSilently) {
  FullPass pass;
  pass.offset = 300;
  pass.scan_id = "old";
  pass.rows_seen = 300;
  reading_over(3, reading::Paging{pass});
  wire->fail_code("catalog.photos", "SCAN_NOT_FOUND");
  run(Action::Scan);
  ASSERT_TRUE(std::holds_alternative<reading::Paging>(st().scan));
  EXPECT_EQ(std::get<reading::Paging>(st().scan).pass.offset, 0u);
  EXPECT_FALSE(std::get<reading::Paging>(st().scan).pass.scan_id.has_value());
  EXPECT_EQ(noted("the scan's snapshot expired: the pass starts again"), 1u);

  // Cleared so that the check for no notes at the end covers the listing alone.
  notes.clear();
  st().scan = reading::Listing{7, 9, std::string("old"), 10000, {1, 2, 3}};
  wire->fail_code("catalog.photos", "SCAN_NOT_FOUND");
  run(Action::Scan);
  ASSERT_TRUE(std::holds_alternative<reading::Listing>(st().scan));
  const auto& listing = std::get<reading::Listing>(st().scan);
  // The count and highest id survive the restart, since they are the mark the listing will record
  // when it succeeds. Only what came from the expired snapshot is dropped; keeping its ids would
  // mix two snapshots.
  EXPECT_EQ(listing.count, 7u);
  EXPECT_EQ(listing.max_id, 9);
  EXPECT_EQ(listing.offset, 0u);
  EXPECT_FALSE(listing.scan_id.has_value());
  EXPECT_TRUE(listing.ids.empty());
  EXPECT_TRUE(notes.empty());
}

TEST_F(ScanTest, OtherPluginFailuresPutTheReadingBackUnchanged) {
  FullPass pass;
  pass.offset = 100;
  pass.scan_id = "s";
  reading_over(3, reading::Paging{pass});
  // The plug-in stays busy for both halves of the test, the paging and the fetching.
  wire->busy = true;
  run(Action::Scan);
  ASSERT_TRUE(std::holds_alternative<reading::Paging>(st().scan));
  EXPECT_EQ(std::get<reading::Paging>(st().scan).pass.offset, 100u);
  EXPECT_EQ(std::get<reading::Paging>(st().scan).pass.scan_id, "s");
  EXPECT_EQ(st().bridge_due, now() + 500ms);

  st().scan = reading::Fetching{0, 0, 3, 3, {4, 5, 6}};
  run(Action::Scan);
  ASSERT_TRUE(std::holds_alternative<reading::Fetching>(st().scan));
  // The ids asked for are back in the queue in their old order, so a failed request loses none of
  // them.
  EXPECT_EQ(std::get<reading::Fetching>(st().scan).queue, (std::deque<std::int64_t>{4, 5, 6}));
}

TEST_F(ScanTest, AListingComparesWithTheIndexAndFetchesTheNewRows) {
  reading_over(5, (reading::Listing{6, 7, std::nullopt, 0, {}}));
  wire->reply("catalog.photos", ids_value("L", {1, 2, 3}, 0, 3, false));
  wire->reply("catalog.photos", ids_value("L", {6, 7}, 3, 5, true));
  run(Action::Scan);
  run(Action::Scan);
  ASSERT_EQ(wire->calls.size(), 3u);
  EXPECT_EQ(wire->calls[0].params["idsOnly"], true);
  EXPECT_EQ(wire->calls[0].params["limit"], 10000);
  EXPECT_EQ(wire->calls[1].params["scan"], "L");
  EXPECT_EQ(wire->calls[2].method, "catalog.endScan");
  // The index held 1 to 5 and the listing gave 1, 2, 3, 6 and 7. The removal happens as soon as
  // the listing ends, before the new rows are fetched.
  EXPECT_EQ(scan_index_ids(), scan_ids(1, 3));  // 4 and 5 are gone
  ASSERT_TRUE(std::holds_alternative<reading::Fetching>(st().scan));
  EXPECT_EQ(std::get<reading::Fetching>(st().scan).queue, (std::deque<std::int64_t>{6, 7}));

  wire->reply("catalog.photos", Value::object({{"rows", Value::array({row_value(6), row_value(7)})}}));
  run(Action::Scan);
  EXPECT_TRUE(std::holds_alternative<reading::Idle>(st().scan));
  EXPECT_EQ(scan_index_ids(), (std::vector<std::int64_t>{1, 2, 3, 6, 7}));
  // The mark takes the 6 and 7 that the listing began with, not the number of ids listed, which
  // was five. It is carried through the fetch.
  EXPECT_EQ(st().catalog->last_check, (CatalogCheckMark{6, 7}));
  EXPECT_EQ(wire->calls.back().params["photoIds"], Value::array({6, 7}));
}

TEST_F(ScanTest, AnEmptyListingOfACatalogueWithPhotosRemovesNothing) {
  reading_over(5, (reading::Listing{5, 5, std::nullopt, 0, {}}));
  wire->reply("catalog.photos", ids_value("L", {}, 0, 0, true));
  run(Action::Scan);
  EXPECT_TRUE(std::holds_alternative<reading::Idle>(st().scan));
  EXPECT_EQ(scan_index_ids(), scan_ids(1, 5));
  EXPECT_EQ(noted("the catalog's local ids came back empty while it holds 5 photos: nothing removed; read again "
                  "at the next check"),
            1u)
      << all_notes();
  // Without a mark the change does not count as read, which is what lets the next check take it up
  // again.
  EXPECT_FALSE(st().catalog->last_check.has_value());
  EXPECT_EQ(wire->methods(), (std::vector<std::string>{"catalog.photos", "catalog.endScan"}));

  // A page of ids that does not move on ends the listing until the next check.
  notes.clear();
  // The offset stays at 10. A listing gives up at the first such page, while a full pass asks
  // twice more.
  st().scan = reading::Listing{5, 5, std::string("L"), 10, {1}};
  wire->reply("catalog.photos", ids_value("L", {2}, 10, 10, false));
  run(Action::Scan);
  EXPECT_TRUE(std::holds_alternative<reading::Idle>(st().scan));
  EXPECT_EQ(noted("a page of local ids made no progress: the change is read again later"), 1u);
}

TEST_F(ScanTest, APartialAnswerPutsTheUnansweredIdsBackInOrder) {
  std::deque<std::int64_t> queue;
  for (std::int64_t id = 101; id <= 220; ++id) queue.push_back(id);
  reading_over(0, (reading::Fetching{0, 0, 120, 220, queue}));
  // Rows for 101..160, not found 161..170, nothing about 171..200.
  Value rows = rows_value(101, 60);
  std::vector<std::int64_t> not_found = scan_ids(161, 170);
  wire->reply("catalog.photos",
              Value::object({{"rows", rows}, {"notFound", not_found}, {"partial", true}}));
  run(Action::Scan);
  // One request takes at most 100 of the 120 queued ids, here 101 to 200, so 201 to 220 are not
  // asked for yet.
  EXPECT_EQ(wire->calls[0].params["photoIds"].size(), 100u);
  ASSERT_TRUE(std::holds_alternative<reading::Fetching>(st().scan));
  const auto& fetching = std::get<reading::Fetching>(st().scan);
  std::deque<std::int64_t> expected;
  // The 30 unanswered ids, 171 to 200, go back in front of the 20 not yet asked for. Ids reported
  // as not found count as answered and leave the queue.
  for (std::int64_t id = 171; id <= 220; ++id) expected.push_back(id);
  EXPECT_EQ(fetching.queue, expected);
  EXPECT_EQ(fetching.no_progress, 0u);
  EXPECT_EQ(scan_index_ids().size(), 60u);
}

TEST_F(ScanTest, PartialAnswersWithoutProgressEndTheFetchAtTheThird) {
  reading_over(0, (reading::Fetching{0, 0, 2, 2, {1, 2}}));
  for (int i = 0; i < 3; ++i) {
    // Neither rows nor ids not found are given, so both ids stay unanswered and the queue cannot
    // shrink.
    wire->reply("catalog.photos", Value::object({{"rows", Value::array()}, {"partial", true}}));
  }
  run(Action::Scan);
  EXPECT_EQ(st().bridge_due, now() + 5s);
  run(Action::Scan);
  EXPECT_EQ(st().bridge_due, now() + 10s);
  ASSERT_TRUE(std::holds_alternative<reading::Fetching>(st().scan));
  EXPECT_EQ(std::get<reading::Fetching>(st().scan).queue, (std::deque<std::int64_t>{1, 2}));
  run(Action::Scan);
  EXPECT_TRUE(std::holds_alternative<reading::Idle>(st().scan));
  EXPECT_EQ(noted("new photos' rows made no progress: read again at the next check"), 1u);
  EXPECT_FALSE(st().catalog->last_check.has_value());
}

}  // namespace
}  // namespace tandel_search::indexer::testing
