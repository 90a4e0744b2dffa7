// Indexing states: transitions, retries, the preparation queue's order, the
// results cursor, the counts and one photo's entry.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include "helpers.hpp"
#include "tandel_core/search/records.hpp"
#include "tandel_protocol/describe.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/store/descriptions.hpp"
#include "tandel_search/store/index.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_search::store {
namespace {

using tandel_search::testing::memory_index;
using tandel_search::testing::photo;
using tandel_search::testing::put_description;
using tandel_search::testing::query_text;

// Drives photos through their indexing states on a real SQLite index and checks the rows, queue,
// counts and entries that result. Tests insert photos, which start as new, and then either call
// the index's methods or write columns directly to reach a state those methods wouldn't give. Time
// is passed in as an argument instead of read from a clock, so waits can be checked as exact sums
// on this value. Tests about several connections open one index file twice, while the others use
// an index in memory.
constexpr std::int64_t now = 1000000;
// Sixty-four lower-case hex digits, the form that mark_prepared accepts.
const std::string sha(64, 'b');

// The four columns are compared as one, so a step that reaches the right state but leaves a stale
// error or due time still fails.
struct Row {
  std::string state;
  std::int64_t attempts;
  std::int64_t next_try_at;
  std::optional<std::string> error;
  bool operator==(const Row&) const = default;
};

// Google Test prints a mismatch through this operator, for example "failed/0/1604800/x", with "-"
// for no error.
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << r.state << "/" << r.attempts << "/" << r.next_try_at << "/" << r.error.value_or("-");
}

// The photo has to be in the index, because the columns are read without checking that a row was
// found.
Row row_of(Index& index, std::int64_t local_id) {
  auto stmt = index.conn.prepare("SELECT state, attempts, next_try_at, error FROM photo WHERE local_id = ?1");
  (void)stmt->bind(1, local_id);
  (void)stmt->step();
  return Row{*stmt->text(0), *stmt->int64(1), *stmt->int64(2), *stmt->opt_text(3)};
}

// Gives the same key that the index reports for a photo made by the photo() helper: catalog "cat"
// and, for id 1, "uuid-1".
std::string key(std::int64_t local_id) { return scan::item_key("cat", "uuid-" + std::to_string(local_id)); }

Index with_photos(std::initializer_list<std::int64_t> ids) {
  auto index = memory_index();
  std::vector<scan::ScannedPhoto> batch;
  for (auto id : ids) batch.push_back(photo(id));
  EXPECT_TRUE(index.upsert_photos(batch));
  return index;
}

TEST(PhotoStates, PreparationFailuresBackOffThenPark) {
  auto index = with_photos({1});
  struct Step {
    std::function<void(Index&)> act;
    Row after;
  };
  // The steps share one row. The first failure waits 600 seconds and the second 1200; the third
  // parks the photo as failed for 604800 seconds, a week, and sets attempts back to 0. Preparing
  // in between clears the error but keeps the attempts, so the next failure counts as the second.
  // A retry only moves the due time, and the failure after it starts again at one attempt.
  const Step steps[] = {
      {[](Index& i) { ASSERT_TRUE(i.record_prepare_failure(1, "boom!", now)); }, {"new", 1, now + 600, "boom"}},
      {[](Index& i) { ASSERT_TRUE(i.mark_prepared(1, sha)); }, {"prepared", 1, now + 600, std::nullopt}},
      {[](Index& i) { ASSERT_TRUE(i.record_prepare_failure(1, "again", now)); }, {"new", 2, now + 1200, "again"}},
      {[](Index& i) { ASSERT_TRUE(i.record_prepare_failure(1, "x", now)); }, {"failed", 0, now + 604800, "x"}},
      {[](Index& i) { EXPECT_EQ(i.retry_failed(now + 5), 1u); }, {"failed", 0, now + 5, "x"}},
      {[](Index& i) { ASSERT_TRUE(i.record_prepare_failure(1, "y", now)); }, {"new", 1, now + 600, "y"}},
  };
  // Each step starts from the row the previous one left, so after one mismatch the later ones may
  // fail as well.
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    steps[i].act(index);
    EXPECT_EQ(row_of(index, 1), steps[i].after) << "step " << i;
  }
  // A photo that is gone: nothing happens.
  EXPECT_TRUE(index.record_prepare_failure(42, "x", now).has_value());
}

TEST(PhotoStates, TransitionTable) {
  struct Case {
    const char* what;
    const char* from;
    bool video;
    std::function<void(Index&)> act;
    const char* to;
  };
  // The return value is ignored because some rows start from states where the call must change
  // nothing; the state afterwards decides.
  auto prepared = [](Index& i) { (void)i.mark_prepared(1, sha); };
  auto unprepare = [](Index& i) { std::vector<std::string> k = {key(1)}; ASSERT_TRUE(i.unprepare(k)); };
  auto reset = [](Index& i) { ASSERT_TRUE(i.reset_prepared()); };
  auto submitted = [](Index& i) { std::vector<std::string> k = {key(1)}; ASSERT_TRUE(i.mark_submitted(k)); };
  auto failure = [](Index& i) { ASSERT_TRUE(i.record_prepare_failure(1, "e", now)); };
  auto refused = [](Index& i) { ASSERT_TRUE(i.fail_photo(key(1), "too_large", now)); };
  // Progress isn't undone by late calls: a described photo stays described whether it is prepared,
  // submitted, failed or refused. Dropping a preparation touches prepared photos only, so a failed
  // one doesn't turn new. A submitted photo ignores a preparation failure but does become failed
  // when its upload is refused.
  const Case cases[] = {
      {"new prepared", "new", false, prepared, "prepared"},
      {"failed prepared", "failed", false, prepared, "prepared"},
      {"prepared again", "prepared", false, prepared, "prepared"},
      {"submitted not prepared", "submitted", false, prepared, "submitted"},
      {"described not prepared", "described", false, prepared, "described"},
      {"prepared unprepared", "prepared", false, unprepare, "new"},
      {"new unprepared", "new", false, unprepare, "new"},
      {"failed unprepared", "failed", false, unprepare, "failed"},
      {"prepared reset", "prepared", false, reset, "new"},
      {"submitted reset", "submitted", false, reset, "submitted"},
      {"new submitted", "new", false, submitted, "submitted"},
      {"failed submitted", "failed", false, submitted, "submitted"},
      {"described not submitted", "described", false, submitted, "described"},
      {"skipped not submitted", "skipped", true, submitted, "skipped"},
      {"submitted ignores a preparation failure", "submitted", false, failure, "submitted"},
      {"described ignores a preparation failure", "described", false, failure, "described"},
      {"submitted refused", "submitted", false, refused, "failed"},
      {"described not refused", "described", false, refused, "described"},
      {"video not refused", "skipped", true, refused, "skipped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto index = with_photos({1});
    // Writing the state directly gives each case its starting point without running the methods
    // under test. There is one photo, so no WHERE is needed.
    ASSERT_TRUE(index.conn.execute("UPDATE photo SET state = ?1, is_video = ?2", c.from, c.video));
    c.act(index);
    EXPECT_EQ(row_of(index, 1).state, c.to);
  }
}

TEST(PhotoStates, MarkPreparedChecksTheDigest) {
  auto index = with_photos({1});
  // One digit short, upper case, one digit too long, and a letter outside hex.
  for (std::string bad : {std::string(63, 'a'), std::string(64, 'A'), std::string(65, 'a'), std::string(64, 'g')}) {
    auto r = index.mark_prepared(1, bad);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().display(), "not a valid sha256");
  }
  // A refused digest must leave the row untouched.
  EXPECT_EQ(row_of(index, 1).state, "new");
  EXPECT_EQ(index.mark_prepared(1, sha), true);
  // A valid digest for a photo that isn't in the index is no error; the answer is just false.
  EXPECT_EQ(index.mark_prepared(2, sha), false);
}

TEST(PhotoStates, RetryMakesOnlyFailedStillsDue) {
  auto index = with_photos({1, 2, 3});
  // The due time lies far beyond now, so a photo shows up in the queue below only if the retry
  // moved it. Photo 3 is a video and must be left alone.
  ASSERT_TRUE(index.conn.execute_batch(
      "UPDATE photo SET state = 'failed', next_try_at = 99999999; UPDATE photo SET is_video = 1 WHERE local_id = 3"));
  EXPECT_EQ(index.retry_failed(now), 2u);
  auto due = index.next_to_prepare(now, 10).value();
  ASSERT_EQ(due.size(), 2u);
  // Neither photo was captured later than the other, so the higher id leads.
  EXPECT_EQ(due[0].local_id, 2);
}

TEST(PreparationQueue, NewestCaptureFirstThenHighestId) {
  auto index = memory_index();
  auto p = [](std::int64_t id, std::optional<std::string> captured) {
    auto x = photo(id);
    x.captured = std::move(captured);
    return x;
  };
  // The video has the newest date of the batch, so it would lead the queue if videos weren't kept
  // out.
  auto video = p(8, "2030-01-01T00:00:00");
  video.is_video = true;
  std::vector<scan::ScannedPhoto> batch = {p(1, "2021-05-01T10:00:00"), p(2, "2023-01-01T00:00:00"),
                                           p(3, std::nullopt),          p(4, "2021-05-01T10:00:00"),
                                           p(5, std::nullopt),          video,
                                           p(6, "2025-01-01T00:00:00")};
  ASSERT_TRUE(index.upsert_photos(batch));
  // One second past now: photo 6 is missing from the first order below and leads the second.
  ASSERT_TRUE(index.conn.execute("UPDATE photo SET next_try_at = ?1 WHERE local_id = 6", now + 1));
  ASSERT_TRUE(index.conn.execute("UPDATE photo SET state = 'submitted' WHERE local_id = 1"));
  auto order = [&](std::int64_t at, std::uint32_t limit) {
    std::vector<std::int64_t> ids;
    auto due = index.next_to_prepare(at, limit).value();
    for (const auto& t : due) {
      EXPECT_EQ(t.item_key, key(t.local_id));
      ids.push_back(t.local_id);
    }
    return ids;
  };
  // Photo 2 is from 2023 and photo 4 from 2021; then come the two without a capture time, higher
  // id first. Photo 1 is submitted and photo 8 is a video.
  EXPECT_EQ(order(now, 10), (std::vector<std::int64_t>{2, 4, 5, 3}));
  // A photo is due at its exact time, not one second after it.
  EXPECT_EQ(order(now + 1, 10), (std::vector<std::int64_t>{6, 2, 4, 5, 3}));
  EXPECT_EQ(order(now + 1, 2), (std::vector<std::int64_t>{6, 2}));
}

// Every due photo sorted in one statement: the order the queue must keep.
std::vector<std::int64_t> fully_sorted(Index& index, std::int64_t at, std::uint32_t limit) {
  // captured IS NULL is 0 for dated photos and 1 for the others, which puts the undated ones last.
  // SQLite ranks bytes above any text, so a capture time stored as bytes comes first in the
  // descending order.
  auto stmt = index.conn.prepare(
      "SELECT local_id FROM photo\n"
      "WHERE state IN ('new', 'failed') AND next_try_at <= ?1 AND is_video = 0\n"
      "ORDER BY captured IS NULL, captured DESC, local_id DESC LIMIT ?2");
  EXPECT_TRUE(stmt && stmt->bind_all(at, static_cast<std::int64_t>(limit)));
  std::vector<std::int64_t> ids;
  while (stmt->step().value_or(false)) ids.push_back(*stmt->int64(0));
  return ids;
}

TEST(PreparationQueue, KeepsTheFullSortsOrderThroughEveryChange) {
  auto index = memory_index();
  // Few capture times, so that ties are many, and some photos without one.
  const auto shot = [](std::int64_t id, std::optional<std::string> captured = std::nullopt) {
    auto p = photo(id);
    // A given time wins. Otherwise multiples of 7 get none, and the rest repeat every 15 ids: 8
    // and 23 both get 2013-03-01.
    if (captured) p.captured = std::move(captured);
    else if (id % 7 != 0) p.captured = fmt::format("20{}-0{}-01T00:00:00", 10 + id % 5, 1 + id % 3);
    return p;
  };
  std::vector<scan::ScannedPhoto> first;
  for (std::int64_t id = 1; id <= 30; ++id) first.push_back(shot(id));
  ASSERT_TRUE(index.upsert_photos(first));

  // The changes move this clock forward, and the queue and the reference sort both read it after
  // each change.
  std::int64_t at = now;
  // Three failures park a photo only if it starts with no attempts counted, so callers pass ids
  // that haven't failed before.
  const auto fail_thrice = [&](std::int64_t id) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(index.record_prepare_failure(id, "render_failed", at));
  };
  const auto keys = [](std::initializer_list<std::int64_t> ids) {
    std::vector<std::string> out;
    for (auto id : ids) out.push_back(key(id));
    return out;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes add up and their order matters: moving the clock by ten minutes means something
  // only after the failures that wait for it. Each one leaves its rows for the next, so a change
  // put in the middle affects the cases after it.
  const Change changes[] = {
      {"the first scan", [] {}},
      {"new photos, newer ones and ones without a capture time",
       [&] {
         // Photos 31 and 32 tie for the newest time. 33 gets a computed date, 35 is a multiple of
         // 7 and gets none, and 42 would get none but for the date given here.
         std::vector<scan::ScannedPhoto> more{shot(31, "2030-01-01T00:00:00"), shot(32, "2030-01-01T00:00:00"),
                                              shot(33), shot(35), shot(42, "2011-02-01T00:00:00")};
         ASSERT_TRUE(index.upsert_photos(more));
       }},
      {"first failures wait ten minutes",
       [&] {
         // These cover one of the two newest, two ordinary photos and one without a capture time,
         // so gaps open in several parts of the order.
         for (auto id : {31, 2, 3, 35}) ASSERT_TRUE(index.record_prepare_failure(id, "render_failed", at));
       }},
      {"third failures park photos for a week", [&] {
         for (auto id : {4, 5, 32}) fail_thrice(id);
       }},
      {"refused uploads park photos for a week",
       [&] {
         for (auto id : {6, 7, 8, 9, 42}) ASSERT_TRUE(index.fail_photo(key(id), "upload_refused", at));
       }},
      {"ten minutes on, the first failures are due", [&] { at += 600; }},
      {"thumbnails prepared",
       [&] {
         // These five leave the queue and then part ways: 10 and 11 come back when their
         // thumbnails are dropped, 12 and 13 are submitted, and 14 stays prepared until the reset.
         // Photo 15 is submitted later without being prepared first.
         for (auto id : {10, 11, 12, 13, 14}) ASSERT_TRUE(index.mark_prepared(id, sha));
       }},
      {"paused: thumbnails dropped unsent", [&] { ASSERT_TRUE(index.unprepare(keys({10, 11}))); }},
      {"uploads accepted", [&] { ASSERT_TRUE(index.mark_submitted(keys({12, 13, 15}))); }},
      {"resumed after a restart", [&] { ASSERT_TRUE(index.reset_prepared()); }},
      {"failed photos retried", [&] { ASSERT_TRUE(index.retry_failed(at)); }},
      {"failures after the retry",
       [&] {
         ASSERT_TRUE(index.fail_photo(key(6), "upload_refused", at));
         // Photo 4 was parked with its attempts set back to 0, so this one failure makes it new
         // again with a ten-minute wait. Photo 16 hasn't failed yet and goes straight to parked.
         ASSERT_TRUE(index.record_prepare_failure(4, "render_failed", at));
         fail_thrice(16);
       }},
      {"a rescan moves capture times",
       [&] {
         // Photo 17 moves from 2012 to the newest date of all and 18 back from 2013 to 2011, so
         // rows already in the table must change places.
         std::vector<scan::ScannedPhoto> moved{shot(17, "2031-01-01T00:00:00"), shot(18, "2011-02-01T00:00:00")};
         moved.push_back(photo(19));
         ASSERT_TRUE(index.upsert_photos(moved));
       }},
      {"photos removed", [&] { ASSERT_TRUE(index.remove_photos(std::vector<std::int64_t>{1, 31, 20})); }},
      {"a week on, every parked photo is due", [&] { at += 604800; }},
      {"capture times stored as bytes by another program",
       [&] { ASSERT_TRUE(index.conn.execute_batch("UPDATE photo SET captured = x'ff' WHERE local_id IN (21, 7)")); }},
      {"a video left waiting by another program",
       [&] {
         // Its 2040 date would put it at the head of the queue if the state alone decided, and the
         // SQL below makes that state new.
         auto video = shot(50, "2040-01-01T00:00:00");
         video.is_video = true;
         ASSERT_TRUE(index.upsert_photos(std::vector<scan::ScannedPhoto>{video}));
         ASSERT_TRUE(index.conn.execute_batch("UPDATE photo SET state = 'new' WHERE local_id = 50"));
       }},
      {"most new photos done, those without a capture time left",
       [&] {
         // Only new photos whose id is a multiple of 4 keep their place among the dated ones, so
         // even small limits soon reach the photos without a date.
         ASSERT_TRUE(index.conn.execute_batch(
             "UPDATE photo SET state = 'described' WHERE state = 'new' AND captured IS NOT NULL AND local_id % 4 != 0"));
       }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    // The table holds at most 35 photos at a time, so these limits cut the queue at each possible
    // place and also run past its end.
    for (std::uint32_t limit = 1; limit <= 40; ++limit) {
      const auto due = index.next_to_prepare(at, limit);
      ASSERT_TRUE(due.has_value());
      std::vector<std::int64_t> ids;
      for (const auto& t : *due) {
        EXPECT_EQ(t.item_key, key(t.local_id));
        ids.push_back(t.local_id);
      }
      // Stops at the first difference, since the remaining changes build on the same index.
      ASSERT_EQ(ids, fully_sorted(index, at, limit)) << "limit " << limit;
    }
  }
  // A limit of 0 means no photos, not no limit.
  EXPECT_TRUE(index.next_to_prepare(at, 0).value().empty());
}

TEST(ErrorCodes, Examples) {
  struct Case {
    std::string text;
    std::string code;
  };
  // Letters, digits, "_" and ":" are kept here, while spaces, accented letters, brackets and
  // slashes are dropped. If nothing remains, the code is "failed". The cut at 64 characters comes
  // after the dropping: 40 times a and 24 times b, with the space not counted.
  const Case cases[] = {
      {"   éàü  ", "failed"},
      {"", "failed"},
      {"colour profile: bad (x/y)", "colourprofile:badxy"},
      {"not_answered", "not_answered"},
      {std::string(40, 'a') + " " + std::string(40, 'b'), std::string(40, 'a') + std::string(24, 'b')},
  };
  for (const auto& c : cases) EXPECT_EQ(error_code(c.text), c.code) << c.text;
}

TEST(ResultsCursor, MovesOnlyWithTheItemsItCovers) {
  auto index = with_photos({1});
  // An index that hasn't stored a page yet starts from "0".
  EXPECT_EQ(index.results_cursor(), "0");
  tandel_protocol::index::ResultsPage page;
  tandel_protocol::index::ResultItem item;
  item.key = key(1);
  item.state = tandel_protocol::index::ResultState::from("failed");
  page.items = {item};
  // One character too long, blank, empty, and one with a slash.
  for (std::string bad : {std::string(65, 'c'), std::string(" "), std::string(""), std::string("a/b")}) {
    page.cursor = bad;
    auto r = index.store_results(page, now);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().display(), "not a valid cursor");
  }
  EXPECT_EQ(index.results_cursor(), "0");
  // The item in the refused page mustn't be stored either, or the index would hold results its
  // cursor doesn't cover.
  EXPECT_EQ(row_of(index, 1).state, "new");

  // 64 characters is the longest cursor shown to be accepted; 65 was refused above.
  page.cursor = std::string(64, 'c');
  auto tally = index.store_results(page, now);
  ASSERT_TRUE(tally.has_value());
  EXPECT_EQ(tally->failed, 1u);
  EXPECT_EQ(index.results_cursor(), std::string(64, 'c'));
  // The item names no reason, so the stored error falls back to "failed", and the photo is parked
  // for a week.
  EXPECT_EQ(row_of(index, 1), (Row{"failed", 0, now + 604800, "failed"}));

  // A failing item store leaves the cursor where it was.
  ASSERT_TRUE(index.conn.execute_batch(
      "CREATE TRIGGER refuse BEFORE UPDATE ON photo BEGIN SELECT RAISE(ABORT, 'no'); END"));
  page.cursor = "next";
  // The trigger makes the item's update fail. If the cursor moved anyway, the next request would
  // skip a page whose items were never stored.
  EXPECT_FALSE(index.store_results(page, now).has_value());
  EXPECT_EQ(index.results_cursor(), std::string(64, 'c'));
}

TEST(Counts, TheFixture) {
  // 3 new, 2 described (one description waiting to be parsed), 1 video.
  auto index = with_photos({1, 2, 3, 4, 5, 6});
  // The third argument is the parsed flag: photo 4's description is ready for searching, photo 5's
  // still waits.
  auto d4 = put_description(index.conn, key(4), 1);
  auto d5 = put_description(index.conn, key(5), 0);
  ASSERT_TRUE(index.conn.execute("UPDATE photo SET state = 'described', description_id = ?1 WHERE local_id = 4", d4));
  ASSERT_TRUE(index.conn.execute("UPDATE photo SET state = 'described', description_id = ?1 WHERE local_id = 5", d5));
  ASSERT_TRUE(index.conn.execute("UPDATE photo SET state = 'skipped', is_video = 1 WHERE local_id = 6"));
  auto c = index.counts();
  ASSERT_TRUE(c.has_value());
  // The slots follow the order of the states: new comes first, described fourth and skipped sixth.
  EXPECT_EQ(c->by_state, (std::array<std::uint64_t, 6>{3, 0, 0, 2, 0, 1}));
  // The 3 new and 2 described photos; the video is counted apart.
  EXPECT_EQ(c->total, 5u);
  EXPECT_EQ(c->searchable, 1u);
  EXPECT_EQ(c->unparsed, 1u);
  EXPECT_EQ(c->videos, 1u);
  EXPECT_EQ(c->state(PhotoState::New), 3u);

  // An unreadable description (parsed 2) is not searchable and not waiting.
  ASSERT_TRUE(index.conn.execute("UPDATE description SET parsed = 2 WHERE id = ?1", d4));
  c = index.counts();
  EXPECT_EQ(c->searchable, 0u);
  // The one still waiting is photo 5's description, not the unreadable one.
  EXPECT_EQ(c->unparsed, 1u);
}

// The counts are kept between readings; any change to the database, by this
// connection, by another one or undone by a rollback, must show in the next.
TEST(Counts, FollowEveryChange) {
  // The two connections need a file to share, since a plain in-memory database belongs to one
  // connection.
  tandel_testing::TempDir dir;
  auto mine = Index::open_at(dir.path(), "cat", now);
  auto other = Index::open_at(dir.path(), "cat", now);
  ASSERT_TRUE(mine && other);
  Index& index = mine->index;
  std::vector<scan::ScannedPhoto> batch{photo(1), photo(2)};
  ASSERT_TRUE(index.upsert_photos(batch));
  const auto news = [&] { return index.counts().value().state(PhotoState::New); };
  EXPECT_EQ(news(), 2u);
  // Nothing changed in between, so this answer may come from the kept counts and has to equal the
  // first.
  EXPECT_EQ(news(), 2u);

  // Another connection commits.
  ASSERT_TRUE(other->index.conn.execute("UPDATE photo SET state = 'failed' WHERE local_id = 1"));
  EXPECT_EQ(news(), 1u);

  // A reading inside a transaction that is then rolled back.
  {
    auto tx = sql::Transaction::begin(index.conn);
    ASSERT_TRUE(tx);
    ASSERT_TRUE(index.conn.execute("UPDATE photo SET state = 'failed' WHERE local_id = 2"));
    // Inside its own transaction the connection sees its uncommitted update: photo 1 failed
    // earlier, photo 2 just now, so none is new.
    EXPECT_EQ(news(), 0u);
  }
  // Keeping the 0 read before the rollback would be wrong: photo 2 is new again.
  EXPECT_EQ(news(), 1u);

  // This connection changes a row.
  ASSERT_TRUE(index.conn.execute("UPDATE photo SET state = 'new' WHERE local_id = 1"));
  EXPECT_EQ(news(), 2u);
}

// Within one reading transaction the counts are those of its snapshot, also
// when kept from an earlier reading; the next one outside sees the commit.
TEST(Counts, HoldStillInsideOneReadingTransaction) {
  tandel_testing::TempDir dir;
  auto mine = Index::open_at(dir.path(), "cat", now);
  auto other = Index::open_at(dir.path(), "cat", now);
  ASSERT_TRUE(mine && other);
  Index& index = mine->index;
  std::vector<scan::ScannedPhoto> batch{photo(1), photo(2)};
  ASSERT_TRUE(other->index.upsert_photos(batch));
  const auto news = [&] { return index.counts().value().state(PhotoState::New); };
  // Fills the kept counts before the transaction starts, so the readings inside it can meet an
  // earlier result.
  EXPECT_EQ(news(), 2u);
  {
    auto tx = sql::Transaction::begin(index.conn);
    ASSERT_TRUE(tx);
    // A deferred SQLite transaction takes its snapshot at the first read, not at BEGIN, so this
    // reading has to come before the other connection's commit.
    EXPECT_EQ(news(), 2u);
    ASSERT_TRUE(other->index.conn.execute("UPDATE photo SET state = 'failed' WHERE local_id = 1"));
    EXPECT_EQ(news(), 2u);
    // count_states has to agree with counts on the same snapshot.
    EXPECT_EQ(index.count_states().value().state(PhotoState::New), 2u);
  }
  // With the transaction over, the kept 2 is out of date and the other connection's commit shows.
  EXPECT_EQ(news(), 1u);
}

TEST(PhotoEntries, EveryForm) {
  using tandel_core::search::PhotoEntry;
  auto index = with_photos({1, 2, 3, 4});
  tandel_protocol::describe::Description d;
  d.caption = "A boat";
  // Three kinds of stored description: photo 2's is well formed, photo 3's is JSON of another
  // shape under version "v9" and not yet parsed, and photo 4's is marked as parsed although its
  // text isn't JSON.
  auto d2 = put_description(index.conn, key(2), 1, 0, 0, d.to_json());
  auto d3 = put_description(index.conn, key(3), 0, std::nullopt, std::nullopt, R"({"later":true})", "v9");
  auto d4 = put_description(index.conn, key(4), 1, std::nullopt, std::nullopt, "not json");
  for (auto [id, desc] : {std::pair{2, d2}, std::pair{3, d3}, std::pair{4, d4}})
    ASSERT_TRUE(index.conn.execute("UPDATE photo SET state = 'described', description_id = ?2 WHERE local_id = ?1",
                                   id, desc));
  // The table itself refuses an unknown state, so photo 1 is still new when the next update makes
  // it failed.
  ASSERT_TRUE(index.conn.execute("UPDATE photo SET state = 'bogus' WHERE local_id = 1").has_value() == false);
  ASSERT_TRUE(index.conn.execute("UPDATE photo SET state = 'failed', error = 'bad thing' WHERE local_id = 1"));

  // Without a uuid the photo is looked up by its local id alone.
  EXPECT_EQ(index.photo_entry(99, std::nullopt), PhotoEntry{PhotoEntry::NotInIndex{}});
  // Local id 2 exists, but under "uuid-2". A different uuid means that the id comes from another
  // catalog, so the entry isn't handed out.
  EXPECT_EQ(index.photo_entry(2, std::string("uuid-x")), PhotoEntry{PhotoEntry::OtherCatalog{}});
  // The error was written by SQL with a space in it and is cleaned on reading, so "bad thing"
  // arrives as "badthing".
  EXPECT_EQ(index.photo_entry(1, std::string("uuid-1")),
            (PhotoEntry{PhotoEntry::NotDescribed{"failed", std::string("badthing")}}));

  auto described = index.photo_entry(2, std::string("uuid-2")).value();
  // get_if gives null for any other kind of entry, and the assertion below stops the test before
  // the pointer is used.
  auto* dd = std::get_if<PhotoEntry::Described>(&described.kind);
  ASSERT_NE(dd, nullptr);
  EXPECT_EQ(dd->description.stored, 100u);
  EXPECT_EQ(dd->description.describe_version, "v4");
  ASSERT_TRUE(std::holds_alternative<tandel_protocol::describe::Description>(dd->description.description));
  EXPECT_EQ(std::get<tandel_protocol::describe::Description>(dd->description.description).caption, "A boat");

  // JSON that doesn't become a Description is passed on as its text instead of being dropped.
  auto later = index.photo_entry(3, std::nullopt).value();
  EXPECT_EQ(std::get<std::string>(std::get<PhotoEntry::Described>(later.kind).description.description),
            R"({"later":true})");
  // Stored text that isn't JSON at all comes back as the text "null", so the caller still receives
  // valid JSON and the photo still counts as described.
  auto broken = index.photo_entry(4, std::nullopt).value();
  EXPECT_EQ(std::get<std::string>(std::get<PhotoEntry::Described>(broken.kind).description.description), "null");
}

}  // namespace
}  // namespace tandel_search::store
