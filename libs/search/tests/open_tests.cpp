// Opening an index from real files: new, empty, garbage, damaged pages, too
// new, foreign, set-asides with retention, a stray log, read-only and in memory,
// migrations from every older schema, and a locked file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include <fmt/format.h>

#include "helpers.hpp"
#include "tandel_protocol/describe.hpp"
#include "tandel_search/store/catalogs.hpp"
#include "tandel_search/store/index.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_search::store {
namespace {

namespace fs = std::filesystem;
using tandel_search::testing::photo;
using tandel_search::testing::query_int;
using tandel_search::testing::query_text;

// The tests put a chosen state on disk under a temporary support folder, open it through Index,
// and check the returned result, the tables and the file names left behind. Raw files and raw
// SQLite connections stand in for states that Index would not produce by itself. The clock is an
// argument, and names of set-aside files are built from it, so a fixed time makes them
// predictable. Connections are closed or go out of scope before another step replaces or reopens
// their file.
constexpr std::int64_t now = 1700000000;

// Must match the layout Index uses under the support folder, or the planted files would lie where
// Index never looks.
fs::path folder_of(const tandel_testing::TempDir& dir, std::string_view id) {
  return dir.path() / "search" / std::string(id);
}

// A set, because directory iteration has no fixed order and the tests ask only which names exist.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

// Sorted by key, so callers can rely on positions: catalog_id comes first, then created_at, then
// results_cursor.
std::vector<std::pair<std::string, std::string>> meta_rows(sql::Connection& conn) {
  auto stmt = conn.prepare("SELECT key, value FROM meta ORDER BY key");
  // A failed step ends the loop just as the last row does, so a read error shows up as too few
  // rows. Both columns must be non-null, since they are dereferenced.
  std::vector<std::pair<std::string, std::string>> out;
  while (stmt->step().value_or(false)) out.emplace_back(*stmt->text(0), *stmt->text(1));
  return out;
}

// A raw file in the catalogue's folder, standing where the index would be.
void put_file(const tandel_testing::TempDir& dir, std::string_view id, std::string_view name, std::string_view bytes) {
  fs::create_directories(folder_of(dir, id));
  tandel_testing::write_file(folder_of(dir, id) / name, bytes);
}

// A SQLite file of the test's own making at the index's place.
sql::Connection raw_database(const tandel_testing::TempDir& dir, std::string_view id) {
  // SQLite's create flag makes the database file but not its parent folders.
  fs::create_directories(folder_of(dir, id));
  auto conn = sql::Connection::open(folder_of(dir, id) / "index.sqlite", sql::read_write | sql::create);
  // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a function
  // that returns one.
  EXPECT_TRUE(conn.has_value());
  return std::move(*conn);
}

// The two people and the one text are what the migration test later looks for as people_count = 2
// and has_text = 1.
std::string description_json() {
  tandel_protocol::describe::Description d;
  d.caption = "A dog on a beach";
  d.subjects = {tandel_protocol::describe::Subject{"dog", {"brown"}, 1}};
  d.people = tandel_protocol::describe::People{2, {"children"}};
  d.text = {"EXIT"};
  return d.to_json();
}

TEST(IndexOpen, NewIdMakesFolderSchemaAndExactlyThreeMetaValues) {
  tandel_testing::TempDir dir;
  auto opened = Index::open_at(dir.path(), "cat-1", now);
  ASSERT_TRUE(opened.has_value()) << opened.error().display();
  EXPECT_FALSE(opened->set_aside.has_value());
  EXPECT_EQ(opened->index.support_dir, dir.path());
  auto& conn = opened->index.conn;
  EXPECT_EQ(query_int(conn, "PRAGMA user_version"), 3);
  EXPECT_EQ(query_text(conn, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(query_int(conn, "PRAGMA foreign_keys"), 1);
  EXPECT_EQ(query_int(conn, "PRAGMA synchronous"), 1);  // NORMAL
  auto meta = meta_rows(conn);
  ASSERT_EQ(meta.size(), 3u);
  EXPECT_EQ(meta[0].first, "catalog_id");
  EXPECT_EQ(meta[0].second, "cat-1");
  EXPECT_EQ(meta[1].first, "created_at");
  EXPECT_EQ(meta[2], (std::pair<std::string, std::string>{"results_cursor", "0"}));
  opened->index.conn.close();

  // The later clock would expose a reopening that rewrites anything in meta, as all rows are
  // compared with the first opening. A set-aside made now would carry 1700000001, the name checked
  // below.
  auto again = Index::open_at(dir.path(), "cat-1", now + 1);
  ASSERT_TRUE(again.has_value());
  EXPECT_FALSE(again->set_aside.has_value());
  EXPECT_EQ(meta_rows(again->index.conn), meta);
  EXPECT_EQ(names_in(folder_of(dir, "cat-1")).count("index.damaged-1700000001.sqlite"), 0u);
}

TEST(IndexOpen, EachMigrationStepIsCommittedOnItsOwn) {
  tandel_testing::TempDir dir;
  {
    auto conn = raw_database(dir, "cat");
    // Steps are numbered from zero: migration_step(0) leads to version 1. The version is set by
    // hand here so that Index resumes with migration_step(1).
    ASSERT_TRUE(conn.execute_batch(migration_step(0)));
    ASSERT_TRUE(conn.execute_batch("PRAGMA user_version = 1"));
    // Step 2 will fail on this table; step 1 must stay committed.
    ASSERT_TRUE(conn.execute_batch("CREATE TABLE photo_place (x)"));
  }
  // From version 1, migration_step(1) succeeds and is recorded as version 2, then
  // migration_step(2) fails because photo_place already exists. The error is returned to the
  // caller and the old file stays in place, still at version 2.
  auto opened = Index::open_at(dir.path(), "cat", now);
  ASSERT_FALSE(opened.has_value());
  auto conn = sql::Connection::open(folder_of(dir, "cat") / "index.sqlite", sql::read_only);
  EXPECT_EQ(query_int(*conn, "PRAGMA user_version"), 2);
  EXPECT_EQ(query_int(*conn, "SELECT COUNT(*) FROM pragma_table_info('photo') WHERE name = 'lat'"), 0);
}

// One way to spoil the index of "cat". The make function leaves index.sqlite in that state, and
// reason is the error kind the set-aside must report.
struct DamageCase {
  const char* what;
  std::function<void(const tandel_testing::TempDir&)> make;
  StoreError::Kind reason;
};

void overwrite_pages(const fs::path& path) {
  // Keep the header page, scribble over the rest.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  // Opening with both in and out keeps the existing content, where out alone would truncate it.
  // The write covers bytes 4096 to 16383, so the SQLite header at the start stays readable and the
  // damage lies in the pages behind it.
  f.seekp(4096);
  std::string junk(4096 * 3, '\xA5');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

TEST(IndexOpen, BadFilesAreSetAsideAndReplaced) {
  const DamageCase cases[] = {
      {"garbage", [](const auto& dir) { put_file(dir, "cat", "index.sqlite", std::string(5000, 'g')); },
       StoreError::Damaged},
      {"overwritten pages",
       [](const auto& dir) {
         {
           auto opened = Index::open_at(dir.path(), "cat", now - 10);
           std::vector<scan::ScannedPhoto> batch;
           // Many rows with distinct keywords give the file real content behind its first page.
           for (int i = 1; i <= 300; ++i) {
             batch.push_back(photo(i));
             batch.back().keywords = {"keyword " + std::to_string(i)};
           }
           ASSERT_TRUE(opened->index.upsert_photos(batch));
           // Moves the commits from the log into the main file and empties the log. Otherwise
           // intact copies of the pages could still be read from the log, and overwriting the main
           // file might go unnoticed.
           ASSERT_TRUE(opened->index.conn.execute_batch("PRAGMA wal_checkpoint(TRUNCATE)"));
         }
         overwrite_pages(folder_of(dir, "cat") / "index.sqlite");
       },
       StoreError::Damaged},
      {"version 4",
       [](const auto& dir) {
         auto conn = raw_database(dir, "cat");
         // One above the current version, 3.
         ASSERT_TRUE(conn.execute_batch("PRAGMA user_version = 4"));
       },
       StoreError::TooNew},
      {"version 0 with tables",
       [](const auto& dir) {
         auto conn = raw_database(dir, "cat");
         // Version 0 is also what an empty file reports. The existing table is what tells this
         // foreign database from a new one.
         ASSERT_TRUE(conn.execute_batch("CREATE TABLE photos (a)"));
       },
       StoreError::Damaged},
      {"another catalogue's index",
       [](const auto& dir) { ASSERT_TRUE(Index::open_at(dir.path(), "cat", now - 10).has_value());
         auto conn = sql::Connection::open(folder_of(dir, "cat") / "index.sqlite", sql::read_write);
         // The schema and version stay valid, so only the stored id, compared with the requested
         // one, can give this file away.
         ASSERT_TRUE(conn->execute_batch("UPDATE meta SET value = 'other' WHERE key = 'catalog_id'"));
       },
       StoreError::Damaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder per case, since all cases use the same id and clock. In a shared folder the
    // second set-aside would get a counter in its name.
    tandel_testing::TempDir dir;
    c.make(dir);
    std::string before = tandel_testing::read_file(folder_of(dir, "cat") / "index.sqlite");
    auto opened = Index::open_at(dir.path(), "cat", now);
    ASSERT_TRUE(opened.has_value()) << opened.error().display();
    ASSERT_TRUE(opened->set_aside.has_value());
    EXPECT_EQ(opened->set_aside->name, "index.damaged-1700000000.sqlite");
    EXPECT_EQ(opened->set_aside->reason.kind, c.reason);
    // The replacement is empty because data was lost, not because the catalogue is new, and
    // needs_rebuild carries that difference.
    EXPECT_EQ(opened->index.needs_rebuild(), true);
    EXPECT_EQ(opened->index.photo_count(), 0u);
    EXPECT_EQ(opened->index.support_dir, dir.path());
    EXPECT_EQ(tandel_testing::read_file(folder_of(dir, "cat") / "index.damaged-1700000000.sqlite").size(),
              before.size());
  }
}

TEST(IndexOpen, EmptyFileBecomesANewIndexWithoutSetAside) {
  tandel_testing::TempDir dir;
  // SQLite takes a zero-length file for an empty database with version 0 and no tables, so there
  // is nothing worth keeping and no rebuild is asked for.
  put_file(dir, "cat", "index.sqlite", "");
  auto opened = Index::open_at(dir.path(), "cat", now);
  ASSERT_TRUE(opened.has_value());
  EXPECT_FALSE(opened->set_aside.has_value());
  EXPECT_EQ(opened->index.needs_rebuild(), false);
  EXPECT_EQ(meta_rows(opened->index.conn).size(), 3u);
}

TEST(IndexOpen, SetAsidesInOneSecondAndRetentionOfTwoSets) {
  tandel_testing::TempDir dir;
  auto folder = folder_of(dir, "cat");
  // Names have the form index.damaged-<seconds>.sqlite, with an optional -<counter> after the
  // seconds. A database and its -wal file form one set and are removed together. Two sets are
  // kept, so the two made below push out 5, 6-2 and +3.
  put_file(dir, "cat", "index.damaged-5.sqlite", "old");
  put_file(dir, "cat", "index.damaged-5.sqlite-wal", "old log");
  // A name that does not parse is neither counted nor deleted. That covers x, 7-y and +-3, while a
  // single leading plus is accepted as a number, so +3 counts as a set and goes.
  put_file(dir, "cat", "index.damaged-x.sqlite", "not a number");
  put_file(dir, "cat", "index.damaged-7-y.sqlite", "counter not a number");
  put_file(dir, "cat", "index.damaged-6-2.sqlite", "older");
  put_file(dir, "cat", "index.damaged-+3.sqlite", "signed");
  put_file(dir, "cat", "index.damaged-+-3.sqlite", "two signs");

  put_file(dir, "cat", "index.sqlite", "garbage one");
  auto first = Index::open_at(dir.path(), "cat", now);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->set_aside->name, "index.damaged-1700000000.sqlite");
  first->index.conn.close();

  put_file(dir, "cat", "index.sqlite", "garbage two");
  // Same clock as before, so the plain name is taken and the counter -1 is added.
  auto second = Index::open_at(dir.path(), "cat", now);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->set_aside->name, "index.damaged-1700000000-1.sqlite");

  auto names = names_in(folder);
  const std::set<std::string> expected_kept = {"index.damaged-1700000000.sqlite", "index.damaged-1700000000-1.sqlite", "index.damaged-x.sqlite",
                                               "index.damaged-7-y.sqlite", "index.damaged-+-3.sqlite"};
  for (const auto& name : expected_kept) EXPECT_EQ(names.count(name), 1u) << name;
  for (const char* gone : {"index.damaged-5.sqlite", "index.damaged-5.sqlite-wal", "index.damaged-6-2.sqlite",
                           "index.damaged-+3.sqlite"})
    EXPECT_EQ(names.count(gone), 0u) << gone;
}

// The clock can go back between set-asides: the set just made is kept by name,
// beside the newest of the others.
TEST(IndexOpen, RetentionKeepsTheSetJustMadeWhenTheClockWentBack) {
  tandel_testing::TempDir dir;
  auto folder = folder_of(dir, "cat");
  // The rounds share one folder, so their order matters. At clock 1000 the new set is older than
  // both others, yet it stays, and of 2000 and 3000 only the newer remains. At 500 the set from
  // 1000 goes, and at 4000 the one from 500 goes, as 3000 is newer.
  const struct {
    std::int64_t clock;
    std::set<std::string> kept;
  } rounds[] = {
      {2000, {"index.damaged-2000.sqlite"}},
      {3000, {"index.damaged-2000.sqlite", "index.damaged-3000.sqlite"}},
      {1000, {"index.damaged-3000.sqlite", "index.damaged-1000.sqlite"}},
      {500, {"index.damaged-3000.sqlite", "index.damaged-500.sqlite"}},
      {4000, {"index.damaged-3000.sqlite", "index.damaged-4000.sqlite"}},
  };
  for (const auto& round : rounds) {
    put_file(dir, "cat", "index.sqlite", "garbage");
    auto opened = Index::open_at(dir.path(), "cat", round.clock);
    ASSERT_TRUE(opened.has_value()) << opened.error().display();
    EXPECT_EQ(opened->set_aside->name, fmt::format("index.damaged-{}.sqlite", round.clock));
    opened->index.conn.close();
    // The folder also holds the live index, so only set-aside names are compared.
    std::set<std::string> aside;
    for (const auto& name : names_in(folder))
      if (name.starts_with("index.damaged-")) aside.insert(name);
    EXPECT_EQ(aside, round.kept) << "clock " << round.clock;
  }
}

TEST(IndexOpen, AStrayLogIsNeverReplayedIntoANewFile) {
  tandel_testing::TempDir dir;
  auto folder = folder_of(dir, "cat");
  std::string log;
  {
    auto opened = Index::open_at(dir.path(), "cat", now);
    std::vector<scan::ScannedPhoto> batch = {photo(1), photo(2), photo(3)};
    // The log must be read while the connection is open: SQLite moves it into the database and
    // deletes it when the last connection closes.
    ASSERT_TRUE(opened->index.upsert_photos(batch));
    // The commits are in the log, not yet in the file.
    log = tandel_testing::read_file(folder / "index.sqlite-wal");
    ASSERT_FALSE(log.empty());
  }
  // A set-aside whose companion rename never happened: the database is gone, its log is not.
  fs::remove(folder / "index.sqlite");
  fs::remove(folder / "index.sqlite-shm");
  // Puts back the log that closing removed, now without a database beside it.
  tandel_testing::write_file(folder / "index.sqlite-wal", log);

  auto fresh = Index::open_at(dir.path(), "cat", now + 5);
  ASSERT_TRUE(fresh.has_value()) << fresh.error().display();
  EXPECT_EQ(fresh->index.photo_count(), 0u);
  // The log is moved aside unchanged, under the name its database would have had at this clock.
  // Left in place, it would sit beside the new index.sqlite under the name SQLite looks for.
  EXPECT_EQ(tandel_testing::read_file(folder / "index.damaged-1700000005.sqlite-wal"), log);
}

TEST(IndexOpen, ReadOnlyOpening) {
  tandel_testing::TempDir dir;
  auto missing = Index::open_read_only(dir.path(), "cat");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().kind, StoreError::Io);
  EXPECT_TRUE(missing.error().display().ends_with("entity not found"));

  // As a path, this id would lead out of the search folder.
  EXPECT_EQ(Index::open_read_only(dir.path(), "../x").error().kind, StoreError::NotACatalogId);

  {
    auto conn = raw_database(dir, "new");
    ASSERT_TRUE(conn.execute_batch("PRAGMA user_version = 4"));
  }
  std::string before = tandel_testing::read_file(folder_of(dir, "new") / "index.sqlite");
  auto too_new = Index::open_read_only(dir.path(), "new");
  ASSERT_FALSE(too_new.has_value());
  EXPECT_EQ(too_new.error().display(), "the photo index was made by a newer Parvel");
  // A read-only opening reports the problem and leaves the folder as it was: same bytes, no
  // set-aside, no log file.
  EXPECT_EQ(tandel_testing::read_file(folder_of(dir, "new") / "index.sqlite"), before);
  EXPECT_EQ(names_in(folder_of(dir, "new")).size(), 1u);

  ASSERT_TRUE(Index::open_at(dir.path(), "cat", now).has_value());
  auto ro = Index::open_read_only(dir.path(), "cat");
  ASSERT_TRUE(ro.has_value());
  EXPECT_FALSE(ro->support_dir.has_value());
  EXPECT_EQ(ro->photo_count(), 0u);
  // Nothing is written through it.
  EXPECT_FALSE(ro->set_scanned().has_value());
}

TEST(IndexOpen, OlderSchemasMigrateWithTheirPhotosAndDescriptions) {
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    tandel_testing::TempDir dir;
    {
      auto conn = raw_database(dir, "cat");
      ASSERT_TRUE(conn.execute_batch(migration_step(0)));
      if (version == 2) ASSERT_TRUE(conn.execute_batch(migration_step(1)));
      // Without a matching catalog_id the file would count as another catalogue's index and be set
      // aside instead of migrated.
      ASSERT_TRUE(conn.execute("INSERT INTO meta (key, value) VALUES ('catalog_id', 'cat')"));
      for (int i = 1; i <= 3; ++i) {
        std::string key = scan::item_key("cat", "uuid-" + std::to_string(i));
        // Version 1 rows start with parsed = 1 and version 2 rows with 0. Both must end at 1, so
        // the final check does not depend on the starting value.
        ASSERT_TRUE(conn.execute(
            "INSERT INTO description (item_key, describe_version, raw, parsed, stored_at) VALUES (?1, 'v4', ?2, ?3, 50)",
            key, description_json(), version == 1 ? 1 : 0));
        // The last rowid is that of the description just inserted, which ties each photo to its
        // own description. The people and text columns are not filled here.
        ASSERT_TRUE(conn.execute(
            "INSERT INTO photo (local_id, uuid, item_key, master_id, is_virtual_copy, is_video, state, "
            "description_id) VALUES (?1, ?2, ?3, ?1, 0, 0, 'described', ?4)",
            i, "uuid-" + std::to_string(i), key, conn.last_insert_rowid()));
      }
      if (version == 1) ASSERT_TRUE(conn.execute_batch("PRAGMA user_version = 1"));
      else ASSERT_TRUE(conn.execute_batch("PRAGMA user_version = 2"));
    }
    // Migrating needs writing, so a read-only opening refuses an older schema instead of upgrading
    // it.
    EXPECT_EQ(Index::open_read_only(dir.path(), "cat").error().kind, StoreError::NeedsUpdate);
    EXPECT_TRUE(Index::needs_update(dir.path(), "cat"));

    auto opened = Index::open_at(dir.path(), "cat", now);
    ASSERT_TRUE(opened.has_value()) << opened.error().display();
    EXPECT_FALSE(opened->set_aside.has_value());
    auto& conn = opened->index.conn;
    EXPECT_EQ(query_int(conn, "PRAGMA user_version"), 3);
    EXPECT_EQ(query_int(conn, "SELECT COUNT(*) FROM photo"), 3);
    EXPECT_EQ(query_int(conn, "SELECT COUNT(*) FROM description WHERE parsed = 1"), 3);
    // Each photo still points at its (re-stored) description.
    EXPECT_EQ(query_int(conn, "SELECT COUNT(*) FROM photo p JOIN description d ON d.id = p.description_id"), 3);
    // These values were never inserted, so the migration must have derived them from the raw
    // description JSON.
    EXPECT_EQ(query_int(conn, "SELECT COUNT(*) FROM photo WHERE people_count = 2 AND has_text = 1"), 3);
    opened->index.conn.close();
    EXPECT_FALSE(Index::needs_update(dir.path(), "cat"));
    EXPECT_TRUE(Index::open_read_only(dir.path(), "cat").has_value());
  }
}

TEST(IndexOpen, NeedsUpdateAtVersionThree) {
  tandel_testing::TempDir dir;
  // A missing index and an invalid id both answer false rather than an error.
  EXPECT_FALSE(Index::needs_update(dir.path(), "cat"));
  EXPECT_FALSE(Index::needs_update(dir.path(), "not/an/id"));
  {
    auto opened = Index::open_at(dir.path(), "cat", now);
    EXPECT_FALSE(Index::needs_update(dir.path(), "cat"));
    // At the current schema version the answer depends on the stored descriptions: this v3 one
    // does not call for an update, while the next, stored with the helper's defaults, does.
    testing::put_description(opened->index.conn, "k-other", 0, std::nullopt, std::nullopt, "{}", "v3");
    EXPECT_FALSE(Index::needs_update(dir.path(), "cat"));
    testing::put_description(opened->index.conn, "k-four", 0);
    EXPECT_TRUE(Index::needs_update(dir.path(), "cat"));
  }
}

TEST(IndexOpen, InMemoryAndItsSetAside) {
  EXPECT_EQ(Index::open_in_memory("").error().kind, StoreError::NotACatalogId);
  auto index = Index::open_in_memory("cat");
  ASSERT_TRUE(index.has_value());
  EXPECT_FALSE(index->needs_rebuild().value());
  // With no file to rename, no set-aside is reported, but the new index still asks for a rebuild
  // and keeps the id.
  auto opened = Index::set_aside_damaged_at(std::move(*index), now);
  ASSERT_TRUE(opened.has_value());
  EXPECT_FALSE(opened->set_aside.has_value());
  EXPECT_TRUE(opened->index.needs_rebuild().value());
  EXPECT_EQ(opened->index.id, "cat");
}

TEST(IndexOpen, SetAsideDuringWorkKeepsTheSupportFolder) {
  tandel_testing::TempDir dir;
  auto opened = Index::open_at(dir.path(), "cat", now);
  std::vector<scan::ScannedPhoto> batch = {photo(1)};
  ASSERT_TRUE(opened->index.upsert_photos(batch));
  // The damaged index is moved in, so only the returned one may be used afterwards. It starts
  // empty, without the photo stored above.
  auto fresh = Index::set_aside_damaged_at(std::move(opened->index), now + 1);
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(fresh->set_aside->name, "index.damaged-1700000001.sqlite");
  EXPECT_EQ(fresh->index.support_dir, dir.path());
  EXPECT_EQ(fresh->index.photo_count(), 0u);
}

TEST(IndexOpen, CreateMakesAnIdAndNotesThePath) {
  tandel_testing::TempDir dir;
  auto index = Index::create(dir.path(), std::string("/photos/Cat.lrcat"));
  ASSERT_TRUE(index.has_value());
  EXPECT_EQ(index->id.size(), 32u);
  // The path is recorded in two places, one read through the support folder and one in the index's
  // own meta table.
  EXPECT_EQ(catalog_file_path(dir.path(), index->id), "/photos/Cat.lrcat");
  EXPECT_EQ(meta_get(index->conn, "last_path").value(), "/photos/Cat.lrcat");
}

TEST(IndexOpen, ALockedIndexAnswersBusyAfterWaiting) {
  tandel_testing::TempDir dir;
  auto opened = Index::open_at(dir.path(), "cat", now);
  auto other = sql::Connection::open(folder_of(dir, "cat") / "index.sqlite", sql::read_write);
  // IMMEDIATE takes the write lock at once. A plain BEGIN would take none until its first write,
  // and set_scanned would then go through.
  ASSERT_TRUE(other->execute_batch("BEGIN IMMEDIATE"));
  auto start = std::chrono::steady_clock::now();
  auto r = opened->index.set_scanned();
  auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().display(), "the photo index is busy");
  // The lower bound proves that the call waited for the lock instead of failing at once, so this
  // test takes at least four and a half seconds.
  EXPECT_GE(waited, std::chrono::milliseconds(4500));
  ASSERT_TRUE(other->execute_batch("ROLLBACK"));
}

}  // namespace
}  // namespace tandel_search::store
