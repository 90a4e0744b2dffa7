// The search folder: catalogue ids, "catalog.json", the catalogues found on
// disk, the one used last, and the sample of uuids.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "helpers.hpp"
#include "tandel_search/store/catalogs.hpp"
#include "tandel_search/store/index.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_search::store {
namespace {

namespace fs = std::filesystem;
using tandel_search::testing::photo;

// Each id goes through both `catalog_dir` and `Index::open_at`, which must agree on whether it is
// acceptable. A refused id gives an error and no path.
TEST(CatalogIds, CheckedBeforeAnyPath) {
  tandel_testing::TempDir dir;
  struct Case {
    std::string id;
    bool ok;
  };
  // 128 characters is the longest id accepted and 129 the first refused. A dot is refused
  // anywhere, which rules out ".." as well, and so is a letter outside ASCII.
  const Case cases[] = {
      {std::string(128, 'a'), true}, {"Az09-_", true},      {std::string(129, 'a'), false}, {"", false},
      {"a/b", false},                {"..", false},         {"a.b", false},                 {"é", false},
  };
  for (const auto& c : cases) {
    auto d = catalog_dir(dir.path(), c.id);
    EXPECT_EQ(d.has_value(), c.ok) << c.id;
    if (d) EXPECT_EQ(*d, dir.path() / "search" / c.id);
    else EXPECT_EQ(d.error().display(), "not a catalog id");
    EXPECT_EQ(Index::open_at(dir.path(), c.id, 1).has_value(), c.ok) << c.id;
  }
  // Had ".." been taken as an id, its index would have landed here, one level above the search
  // folder.
  EXPECT_FALSE(fs::exists(dir.path() / "search" / ".."  / "index.sqlite"));
}

// Unknown keys are ignored, but an empty path, a value that is not a string, a repeated key, a top
// level that is not an object and text that is not JSON all read as no path. None of them is
// reported as an error.
TEST(CatalogFile, ReadLeniently) {
  tandel_testing::TempDir dir;
  // The folder is made by hand and holds no index, so the path has to come from "catalog.json"
  // alone.
  fs::create_directories(dir.path() / "search" / "c");
  struct Case {
    const char* content;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {R"({"lastPath":"/a/b.lrcat"})", "/a/b.lrcat"},
      {R"({"other":1,"lastPath":"x"})", "x"},
      {R"({"lastPath":""})", std::nullopt},
      {R"({"lastPath":5})", std::nullopt},
      {R"({"lastPath":"a","lastPath":"b"})", std::nullopt},
      {R"(["lastPath"])", std::nullopt},
      {"not json", std::nullopt},
  };
  for (const auto& c : cases) {
    tandel_testing::write_file(dir.path() / "search" / "c" / "catalog.json", c.content);
    EXPECT_EQ(catalog_file_path(dir.path(), "c"), c.path) << c.content;
  }
  EXPECT_EQ(catalog_file_path(dir.path(), "missing"), std::nullopt);
  EXPECT_EQ(catalog_file_path(dir.path(), "../c"), std::nullopt);
}

TEST(CatalogFile, WrittenOnceAndOnlyWhenThePathChanges) {
  tandel_testing::TempDir dir;
  auto opened = Index::open_at(dir.path(), "c", 1);
  auto file = dir.path() / "search" / "c" / "catalog.json";
  ASSERT_TRUE(opened->index.set_last_path("/Pictures/\"Mine\"\\Cat.lrcat"));
  // The quotes and the backslash in the path must come out escaped, and the line ends with a
  // newline.
  EXPECT_EQ(tandel_testing::read_file(file), "{\"lastPath\":\"/Pictures/\\\"Mine\\\"\\\\Cat.lrcat\"}\n");
  auto before = fs::last_write_time(file);
  // Moving the file's time back an hour makes any rewrite visible, however coarse the file
  // system's clock is. The same path set again must succeed and leave that time alone.
  fs::last_write_time(file, before - std::chrono::hours(1));
  ASSERT_TRUE(opened->index.set_last_path("/Pictures/\"Mine\"\\Cat.lrcat"));
  EXPECT_EQ(fs::last_write_time(file), before - std::chrono::hours(1));
  ASSERT_TRUE(opened->index.set_last_path("/Other.lrcat"));
  EXPECT_EQ(catalog_file_path(dir.path(), "c"), "/Other.lrcat");
  // The path is kept in two places, the file and the index's meta table, and a change must reach
  // both.
  EXPECT_EQ(meta_get(opened->index.conn, "last_path").value(), "/Other.lrcat");

  // In memory only the meta row is written.
  auto memory = Index::open_in_memory("c2");
  ASSERT_TRUE(memory->set_last_path("/x"));
  EXPECT_FALSE(fs::exists(dir.path() / "search" / "c2"));
}

// The expected positions are i * size / count, rounded down. For 3 out of 7 that is 0, 7/3 = 2 and
// 14/3 = 4. A list no longer than the count comes back whole, and an empty one stays empty.
TEST(Spread, EvenlySpacedPositions) {
  auto list = [](std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(std::to_string(i));
    return out;
  };
  auto thousand = spread(list(1000), 200);
  ASSERT_EQ(thousand.size(), 200u);
  for (std::size_t i = 0; i < 200; ++i) EXPECT_EQ(thousand[i], std::to_string(i * 5));
  EXPECT_EQ(spread(list(3), 2), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(spread(list(150), 200), list(150));
  EXPECT_EQ(spread(list(0), 5), list(0));
  EXPECT_EQ(spread(list(7), 3), (std::vector<std::string>{"0", "2", "4"}));
}

// Padding to four digits makes text order the same as number order up to 9999, which the checks on
// sorted results below rely on.
std::string uuid_of(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "u%04d", i);
  return buf;
}

TEST(SampleUuids, FirstTwoHundredStoredOnceAndReplacedWhole) {
  auto index = tandel_search::testing::memory_index();
  std::vector<std::string> uuids;
  for (int i = 249; i >= 0; --i) uuids.push_back(uuid_of(i));
  // The list now starts 249, 249, 248. Its first 200 entries hold 199 different uuids, 249 down to
  // 51, so the cut comes before repeats are dropped; the other way round, 200 would be stored.
  uuids.insert(uuids.begin() + 1, uuid_of(249));  // a repeat inside the first 200
  ASSERT_TRUE(index.set_sample_uuids(uuids));
  auto stored = sample_uuids_of(index.conn).value();
  ASSERT_EQ(stored.size(), 199u);
  EXPECT_EQ(stored.front(), uuid_of(51));
  EXPECT_EQ(stored.back(), uuid_of(249));

  // The photos are given out of id order, and "elsewhere" is not in the sample. The result must be
  // sorted by id and leave photo 20 out.
  std::vector<scan::ScannedPhoto> batch = {photo(30, uuid_of(100)), photo(10, uuid_of(200)), photo(20, "elsewhere")};
  ASSERT_TRUE(index.upsert_photos(batch));
  EXPECT_EQ(samples_of(index.conn).value(),
            (std::vector<std::pair<std::int64_t, std::string>>{{10, uuid_of(200)}, {30, uuid_of(100)}}));

  // The second call must remove all 199 earlier uuids, not add to them; the two new ones are read
  // back sorted.
  std::vector<std::string> two = {"b", "a"};
  ASSERT_TRUE(index.set_sample_uuids(two));
  EXPECT_EQ(sample_uuids_of(index.conn).value(), (std::vector<std::string>{"a", "b"}));
}

TEST(KnownCatalogs, WhatCountsAndWhatIsRead) {
  tandel_testing::TempDir dir;
  auto search = dir.path() / "search";
  {
    // The index lives in this block, so it is gone before the folder is listed.
    auto b = Index::open_at(dir.path(), "b", 1);
    ASSERT_TRUE(b->index.set_last_path("/b.lrcat"));
    std::vector<scan::ScannedPhoto> batch = {photo(3, "s1")};
    ASSERT_TRUE(b->index.upsert_photos(batch));
    // No photo has the uuid "s2", so it is expected among the sample uuids but not among the pairs
    // of photo id and uuid.
    std::vector<std::string> sample = {"s2", "s1"};
    ASSERT_TRUE(b->index.set_sample_uuids(sample));
  }
  // An index that cannot be read: listed with empty samples and the file's path.
  fs::create_directories(search / "a");
  tandel_testing::write_file(search / "a" / "index.sqlite", "garbage garbage garbage");
  tandel_testing::write_file(search / "a" / "catalog.json", R"({"lastPath":"/a.lrcat"})");
  // Not catalogues: no index file, an invalid name, a file instead of a folder.
  fs::create_directories(search / "c");
  tandel_testing::write_file(search / "c" / "catalog.json", R"({"lastPath":"/c.lrcat"})");
  fs::create_directories(search / "bad.name");
  tandel_testing::write_file(search / "bad.name" / "index.sqlite", "");
  tandel_testing::write_file(search / "loose", "x");

  auto known = known_catalogs(dir.path());
  // The size is asserted first because the next lines index into the list. "a" comes before "b"
  // although it was made later.
  ASSERT_EQ(known.size(), 2u);
  EXPECT_EQ(known[0], (KnownCatalog{"a", {}, {}, "/a.lrcat"}));
  EXPECT_EQ(known[1], (KnownCatalog{"b", {"s1", "s2"}, {{3, "s1"}}, "/b.lrcat"}));
  EXPECT_TRUE(known_catalogs(dir.path() / "nowhere").empty());
}

TEST(LastUsedCatalog, NewestFileWinsTheGreaterIdOnATie) {
  tandel_testing::TempDir dir;
  auto search = dir.path() / "search";
  for (const char* id : {"a", "b", "c", "d"}) {
    // "d" never gets a path. Each index goes out of scope at the end of its turn, before any file
    // time is set.
    auto opened = Index::open_at(dir.path(), id, 1);
    if (std::string_view(id) != "d") ASSERT_TRUE(opened->index.set_last_path(std::string("/") + id));
  }
  auto set_times = [&](std::string_view id, fs::file_time_type t) {
    // Some of these files may not exist, such as "catalog.json" for "d"; the error code overload
    // passes over them instead of throwing.
    for (const char* name : {"index.sqlite", "index.sqlite-wal", "index.sqlite-shm", "catalog.json"}) {
      std::error_code ec;
      fs::last_write_time(search / std::string(id) / name, t, ec);
    }
  };
  // Ten hours back leaves room for every offset below to stay in the past.
  auto base = fs::file_time_type::clock::now() - std::chrono::hours(10);
  set_times("a", base + std::chrono::hours(2));
  set_times("b", base + std::chrono::hours(2));
  set_times("c", base + std::chrono::hours(1));
  set_times("d", base + std::chrono::hours(5));  // newest, but without a path
  EXPECT_EQ(last_used_catalog(dir.path())->id, "b");

  // A newer "catalog.json" alone is enough.
  fs::last_write_time(search / "c" / "catalog.json", base + std::chrono::hours(3));
  EXPECT_EQ(last_used_catalog(dir.path())->id, "c");
  EXPECT_FALSE(last_used_catalog(dir.path() / "nowhere").has_value());
}

}  // namespace
}  // namespace tandel_search::store
