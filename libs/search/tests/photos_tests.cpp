// Photo rows: batches of scanned photos, moved and reused local ids,
// descriptions that came first, keywords, positions, removals with
// tombstones, and the pass flags.
#include <gtest/gtest.h>

#include "helpers.hpp"
#include "tandel_search/store/index.hpp"

namespace tandel_search::store {
namespace {

using tandel_search::testing::memory_index;
using tandel_search::testing::photo;
using tandel_search::testing::put_description;
using tandel_search::testing::query_int;
using tandel_search::testing::query_text;

// Drives the photo table of an in-memory index through batches of scanned photos and reads the
// rows back with plain SQL. Descriptions are tied to photos by an item key made from the catalogue
// and the photo's uuid, not by local id, so they can be stored before the photo is seen and
// survive a change of id. The tests scan, change something, scan again and check what was kept,
// replaced or dropped. Each test builds its own index, so no rows pass from one to another.
std::vector<std::string> keywords_of(Index& index, std::int64_t local_id) {
  auto stmt = index.conn.prepare("SELECT keyword FROM photo_keyword WHERE local_id = ?1 ORDER BY keyword");
  (void)stmt->bind(1, local_id);
  std::vector<std::string> out;
  while (stmt->step().value_or(false)) out.push_back(*stmt->text(0));
  return out;
}

// Reads one photo's state column; the tests use it to see which step a scan or a call has left the
// photo at.
std::optional<std::string> state_of(Index& index, std::int64_t local_id) {
  return query_text(index.conn, "SELECT state FROM photo WHERE local_id = ?1", local_id);
}

TEST(PhotoRows, FirstSightStates) {
  auto index = memory_index();
  std::string described_key = scan::item_key("cat", "uuid-2");
  std::string video_key = scan::item_key("cat", "uuid-3");
  // Both descriptions go in before the photos, so the scan has to find them by item key when it
  // first inserts the rows.
  auto d2 = put_description(index.conn, described_key, 1, 2, 1);
  auto d3 = put_description(index.conn, video_key, 1, 0, 0);
  auto video = photo(3);
  // Being a video wins over having a description: photo 3 ends as "skipped", although its
  // description is still linked.
  video.is_video = true;
  std::vector<scan::ScannedPhoto> batch = {photo(1), photo(2), video};
  ASSERT_TRUE(index.upsert_photos(batch));
  EXPECT_EQ(state_of(index, 1), "new");
  EXPECT_EQ(state_of(index, 2), "described");
  EXPECT_EQ(state_of(index, 3), "skipped");
  // The last two numbers given to put_description come back here as people_count 2 and has_text 1,
  // so the scan copies them from the description onto the photo row.
  EXPECT_EQ(query_text(index.conn, "SELECT description_id || ',' || people_count || ',' || has_text FROM photo "
                                   "WHERE local_id = ?1", 2),
            std::to_string(d2) + ",2,1");
  EXPECT_EQ(query_text(index.conn, "SELECT description_id FROM photo WHERE local_id = ?1", 3), std::to_string(d3));
  EXPECT_EQ(query_text(index.conn, "SELECT item_key FROM photo WHERE local_id = ?1", 2), described_key);
}

TEST(PhotoRows, RescanRefreshesCatalogueColumnsOnly) {
  auto index = memory_index();
  auto p = photo(1);
  p.camera = "A";
  p.rating = 2;
  std::vector<scan::ScannedPhoto> batch = {p};
  ASSERT_TRUE(index.upsert_photos(batch));
  // Moves the photo past "new" and stores a hash, so the second scan has something to lose if it
  // overwrote more than the catalogue's own columns.
  ASSERT_TRUE(index.mark_prepared(1, std::string(64, 'a')));
  batch[0].camera = "B";
  batch[0].rating = 5;
  batch[0].captured = "2020-01-01T00:00:00";
  ASSERT_TRUE(index.upsert_photos(batch));
  EXPECT_EQ(state_of(index, 1), "prepared");
  // The columns are joined without separators: "B", then 5, then the capture time, then the 64
  // letters of the hash.
  EXPECT_EQ(query_text(index.conn, "SELECT camera || rating || captured || sha256 FROM photo WHERE local_id = ?1", 1),
            "B52020-01-01T00:00:00" + std::string(64, 'a'));
}

TEST(PhotoRows, AMovedPhotoKeepsItsStateLinkKeywordsAndPlaces) {
  auto index = memory_index();
  auto key = scan::item_key("cat", "moving");
  auto d = put_description(index.conn, key, 1, 1, 0);
  auto p = photo(10, "moving");
  p.keywords = {"Sea"};
  p.gps = std::pair{38.7, -9.1};
  std::vector<scan::ScannedPhoto> batch = {p};
  ASSERT_TRUE(index.upsert_photos(batch));
  ASSERT_TRUE(index.conn.execute("INSERT INTO photo_place (local_id, name) VALUES (10, 'Somewhere')"));
  // The names are read before the move and compared as one joined string afterwards, so the test
  // need not know which other names stand beside the one added by hand.
  auto places = query_text(index.conn, "SELECT group_concat(name, '|') FROM photo_place WHERE local_id = ?1", 10);

  // Same uuid under a new local id, with no position set here. The row must move from 10 to 20
  // rather than be inserted beside the old one, and latitude 38.7 must come along from the first
  // scan.
  auto moved = photo(20, "moving");
  moved.keywords = {"sea"};
  batch = {moved};
  ASSERT_TRUE(index.upsert_photos(batch));
  EXPECT_EQ(index.local_ids(), std::vector<std::int64_t>{20});
  EXPECT_EQ(state_of(index, 20), "described");
  EXPECT_EQ(query_text(index.conn, "SELECT description_id FROM photo WHERE local_id = ?1", 20), std::to_string(d));
  EXPECT_EQ(keywords_of(index, 20), std::vector<std::string>{"sea"});
  EXPECT_EQ(query_text(index.conn, "SELECT group_concat(name, '|') FROM photo_place WHERE local_id = ?1", 20), places);
  EXPECT_TRUE(places->ends_with("Somewhere"));
  EXPECT_EQ(query_text(index.conn, "SELECT lat || '' FROM photo WHERE local_id = ?1", 20), "38.7");
}

TEST(PhotoRows, AReusedLocalIdDropsTheOldPhotoWithoutTombstone) {
  auto index = memory_index();
  auto old_key = scan::item_key("cat", "old");
  std::vector<scan::ScannedPhoto> batch = {photo(5, "old")};
  ASSERT_TRUE(index.upsert_photos(batch));
  // Stored under the old photo's key after its scan. The count of 0 below shows that this
  // description goes when another photo takes over local id 5.
  put_description(index.conn, old_key, 1);
  batch = {photo(5, "new")};
  ASSERT_TRUE(index.upsert_photos(batch));
  EXPECT_EQ(query_text(index.conn, "SELECT uuid FROM photo WHERE local_id = ?1", 5), "new");
  EXPECT_EQ(state_of(index, 5), "new");
  EXPECT_EQ(query_int(index.conn, "SELECT COUNT(*) FROM description"), 0);
  // A reused id leaves no removed_key row, unlike remove_photos_at, which records the key of the
  // photo it removes.
  EXPECT_EQ(query_int(index.conn, "SELECT COUNT(*) FROM removed_key"), 0);
}

TEST(PhotoRows, KeywordsAreFoldedAndDistinct) {
  auto index = memory_index();
  auto p = photo(1);
  // Five keywords become two. "Sea" and " sea " both fold to "sea", the blank one is dropped, and
  // "ÉTÉ" and "Été" fold to "été", so folding covers accented letters and trimming covers the
  // no-break space.
  p.keywords = {"Sea", " sea ", "   ", "ÉTÉ", "\u00a0Été"};
  std::vector<scan::ScannedPhoto> batch = {p};
  ASSERT_TRUE(index.upsert_photos(batch));
  EXPECT_EQ(keywords_of(index, 1), (std::vector<std::string>{"sea", "été"}));
  // A rescan replaces the keyword set; it does not add to it, so "sea" and "été" must be gone.
  batch[0].keywords = {"land"};
  ASSERT_TRUE(index.upsert_photos(batch));
  EXPECT_EQ(keywords_of(index, 1), std::vector<std::string>{"land"});
}

TEST(PhotoRows, APositionStaysWhenARescanHasNone) {
  auto index = memory_index();
  auto p = photo(1);
  p.gps = std::pair{10.0, 20.0};
  std::vector<scan::ScannedPhoto> batch = {p};
  ASSERT_TRUE(index.upsert_photos(batch));
  // A scan without a position means "not known here", not "remove it". Taking a position away is
  // left to clear_positions.
  batch[0].gps.reset();
  ASSERT_TRUE(index.upsert_photos(batch));
  EXPECT_EQ(query_text(index.conn, "SELECT lat || ',' || lon FROM photo WHERE local_id = ?1", 1), "10.0,20.0");
  EXPECT_EQ(index.positioned(), std::vector<std::int64_t>{1});
}

TEST(PhotoRows, ABatchIsAllOrNothing) {
  auto index = memory_index();
  std::vector<scan::ScannedPhoto> batch = {photo(1)};
  ASSERT_TRUE(index.upsert_photos(batch));
  // The second photo's insert fails after the first one's went through.
  ASSERT_TRUE(index.conn.execute_batch(
      "CREATE TRIGGER refuse BEFORE INSERT ON photo WHEN NEW.local_id = 3 BEGIN SELECT RAISE(ABORT, 'no'); END"));
  batch = {photo(2), photo(3)};
  // Photo 2 is inserted first and photo 3 then hits the trigger. Only photo 1 may remain, so the
  // insert of photo 2 has to be rolled back.
  auto r = index.upsert_photos(batch);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(index.local_ids(), std::vector<std::int64_t>{1});
  // A transaction left open would make the next BEGIN on this connection fail, since SQLite does
  // not nest them.
  EXPECT_FALSE(index.conn.in_transaction());
}

TEST(PhotoRows, RemovalsTombstonesAndTheirPurge) {
  auto index = memory_index();
  std::vector<scan::ScannedPhoto> batch = {photo(1), photo(2), photo(3)};
  ASSERT_TRUE(index.upsert_photos(batch));
  put_description(index.conn, scan::item_key("cat", "uuid-1"), 1);
  constexpr std::int64_t now = 1000000000;
  // Id 99 has no row. It neither fails the call nor leaves a tombstone, so exactly one is counted
  // below.
  std::vector<std::int64_t> gone = {1, 99};
  ASSERT_TRUE(index.remove_photos_at(gone, now));
  EXPECT_EQ(index.local_ids(), (std::vector<std::int64_t>{2, 3}));
  EXPECT_EQ(query_int(index.conn, "SELECT COUNT(*) FROM description"), 0);
  EXPECT_EQ(query_int(index.conn, "SELECT COUNT(*) FROM removed_key"), 1);

  // Two tombstones on either side of the age limit: with now at 1000000000, "edge" is dated
  // 997408000 and stays, while "old" at 997407999 is one second past the limit and goes.
  ASSERT_TRUE(index.conn.execute("INSERT INTO removed_key (item_key, removed_at) VALUES ('edge', ?1), ('old', ?2)",
                                 now - 2592000, now - 2592001));
  // The purge runs even when there is no photo to remove.
  ASSERT_TRUE(index.remove_photos_at({}, now));
  EXPECT_EQ(query_int(index.conn, "SELECT COUNT(*) FROM removed_key WHERE item_key = 'old'"), 0);
  EXPECT_EQ(query_int(index.conn, "SELECT COUNT(*) FROM removed_key WHERE item_key = 'edge'"), 1);

  // The photo coming back clears its tombstone.
  batch = {photo(1)};
  // Scanning uuid-1 again deletes the tombstone made above; "edge" belongs to no photo in the
  // batch and is left out of the count.
  ASSERT_TRUE(index.upsert_photos(batch));
  EXPECT_EQ(query_int(index.conn, "SELECT COUNT(*) FROM removed_key WHERE item_key != 'edge'"), 0);
}

TEST(PhotoRows, ChangeReadingsAndFlags) {
  auto index = memory_index();
  // An empty table has no highest id, which is told apart from an id of 0.
  EXPECT_EQ(index.max_local_id(), std::nullopt);
  EXPECT_EQ(index.photo_count(), 0u);
  std::vector<scan::ScannedPhoto> batch = {photo(4), photo(9)};
  ASSERT_TRUE(index.upsert_photos(batch));
  EXPECT_EQ(index.max_local_id(), 9);
  EXPECT_EQ(index.photo_count(), 2u);

  EXPECT_EQ(index.scanned(), false);
  ASSERT_TRUE(index.set_scanned());
  ASSERT_TRUE(index.set_pass_complete());
  ASSERT_TRUE(index.set_first_pass_done());
  EXPECT_EQ(index.scanned(), true);
  EXPECT_EQ(index.pass_complete(), true);
  EXPECT_EQ(index.first_pass_done(), true);
  // A flag is set only by the exact text "1". Near misses such as "01" or "1 " read as false, not
  // as an error.
  for (const char* v : {"01", "true", "1 ", ""}) {
    ASSERT_TRUE(meta_set(index.conn, "needs_rebuild", v));
    EXPECT_EQ(index.needs_rebuild(), false) << v;
  }
  ASSERT_TRUE(meta_set(index.conn, "needs_rebuild", "1"));
  EXPECT_EQ(index.needs_rebuild(), true);
  ASSERT_TRUE(index.clear_needs_rebuild());
  EXPECT_EQ(index.needs_rebuild(), false);
}

TEST(Positions, SetClearedAndAskedFor) {
  auto index = memory_index();
  std::vector<scan::ScannedPhoto> batch = {photo(1), photo(2), photo(3)};
  batch[0].gps = std::pair{50.0, 5.0};
  batch[1].gps = std::pair{-40.0, -170.0};
  ASSERT_TRUE(index.upsert_photos(batch));
  auto positioned = index.positioned().value();
  // Sorted here so that the test does not depend on the order in which positioned() returns the
  // ids.
  std::sort(positioned.begin(), positioned.end());
  EXPECT_EQ(positioned, (std::vector<std::int64_t>{1, 2}));
  // Of the ids asked about, only those with a row and no position come back: 3 does, while 77 has
  // no row and is left out.
  EXPECT_EQ(index.without_position({1, 2, 3, 77}), std::vector<std::int64_t>{3});
  EXPECT_EQ(index.without_position({}), std::vector<std::int64_t>{});

  ASSERT_TRUE(index.conn.execute("INSERT INTO photo_place (local_id, name) VALUES (1, 'Town')"));
  // Mixes a photo with a position, one without and an id with no row; the last two must not make
  // the call fail.
  std::vector<std::int64_t> clear = {1, 3, 77};
  ASSERT_TRUE(index.clear_positions(clear));
  EXPECT_EQ(index.positioned(), std::vector<std::int64_t>{2});
  EXPECT_EQ(index.without_position({1, 2, 3}), (std::vector<std::int64_t>{1, 3}));
  // Clearing a position takes its place names too. The count spans the whole table, so it also
  // shows that photo 2 has none.
  EXPECT_EQ(query_int(index.conn, "SELECT COUNT(*) FROM photo_place"), 0);

  // Storing the same position twice leaves one set of place rows.
  ASSERT_TRUE(index.conn.execute_batch("BEGIN"));
  // Called directly on the connection, so the test opens and commits the transaction itself.
  ASSERT_TRUE(set_position(index.conn, 2, std::pair{-40.0, -170.0}));
  ASSERT_TRUE(set_position(index.conn, 2, std::pair{-40.0, -170.0}));
  ASSERT_TRUE(index.conn.execute_batch("COMMIT"));
  EXPECT_EQ(query_text(index.conn, "SELECT lat || ',' || lon FROM photo WHERE local_id = ?1", 2), "-40.0,-170.0");
}

}  // namespace
}  // namespace tandel_search::store
