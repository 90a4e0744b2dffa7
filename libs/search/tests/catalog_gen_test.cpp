// The stand-in catalogue: seeded, holding every kind of photo the index must
// cope with, and written as a SQLite table and JSON lines.
#include "tandel_catalog_gen/catalog_gen.hpp"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tandel_base/json.hpp"
#include "tandel_protocol/describe.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace gen = tandel_catalog_gen;

// Seed 7 is generated twice and seed 8 once. The first list is compared row by row with the other
// two, then walked alone to count each kind of odd row. The counts are checked after the walk, so
// a kind that never turns up fails the test too.
TEST(CatalogGen, SeededAndVaried) {
  const auto a = gen::generate({.photos = 3000, .seed = 7});
  const auto b = gen::generate({.photos = 3000, .seed = 7});
  const auto c = gen::generate({.photos = 3000, .seed = 8});
  ASSERT_EQ(a.size(), 3000u);
  std::size_t same = 0, differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Each comparison adds 0 or 1, so `same` reaches 3000 when every pair of rows agrees in both
    // the JSON and the description.
    same += gen::row_json(a[i]) == gen::row_json(b[i]) && a[i].description == b[i].description;
    differ += gen::row_json(a[i]) != gen::row_json(c[i]);
  }
  EXPECT_EQ(same, a.size());
  // Two seeds may agree on some rows by chance, so more than half, at least 1501 of 3000, must
  // differ.
  EXPECT_GT(differ, a.size() / 2);

  std::size_t gaps = 0, videos = 0, copies = 0, blank = 0, missing = 0, gps = 0, city = 0, odd_camera = 0,
              described = 0, no_time = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto& p = a[i];
    if (i > 0) {
      // Ids must rise strictly, with no repeats. A step from 5 to 7 counts as a gap, one from 5 to
      // 6 does not.
      ASSERT_GT(p.photo_id, a[i - 1].photo_id);
      gaps += p.photo_id > a[i - 1].photo_id + 1;
    }
    videos += p.is_video;
    copies += p.is_virtual_copy && p.master_photo_id != p.photo_id;
    // An absent uuid, an empty one and one made of spaces all count as blank, since the search for
    // another character finds nothing in the last two.
    blank += !p.uuid || p.uuid->find_first_not_of(' ') == std::string::npos;
    missing += p.missing;
    gps += p.latitude.has_value();
    city += !p.city.empty();
    // `%` and `_` are wildcards in SQL LIKE, so names holding them match too much unless a query
    // escapes them.
    odd_camera += (p.camera_model && p.camera_model->find_first_of("%_") != std::string::npos) ||
                  (p.lens && p.lens->find_first_of("%_") != std::string::npos);
    no_time += !p.date_time_original;
    if (p.description) {
      ++described;
      auto v = tandel_base::json::parse(*p.description);
      ASSERT_TRUE(v.has_value());
      EXPECT_TRUE(tandel_protocol::describe::Description::from_value(std::move(*v)).has_value()) << *p.description;
    }
    if (p.date_time_original) {
      // The values are seconds from the start of 2001: 126230400 / 86400 is 1461 days, four years
      // with one leap day. The upper bound is excluded.
      EXPECT_GE(*p.date_time_original, 126230400.0);  // 2005
      EXPECT_LT(*p.date_time_original, 757382400.0);  // 2025
    }
    ASSERT_TRUE(tandel_base::json::parse(gen::row_json(p)).has_value());
  }
  for (const std::size_t n : {gaps, videos, copies, blank, missing, gps, city, odd_camera, no_time}) EXPECT_GT(n, 0u);
  // The two totals must add up: 40 blank uuids, say, would need 2960 descriptions.
  EXPECT_EQ(described + blank, a.size());
  EXPECT_GT(gps, a.size() / 4);
}

// A plain catalogue, as try-window serves it: every row Lightroom counts is a
// photo or a video the index takes, and each photo has its description.
TEST(CatalogGen, PlainCountsWhatTheIndexTakes) {
  const auto plain = gen::generate({.photos = 3000, .seed = 7, .plain = true});
  ASSERT_EQ(plain.size(), 3000u);
  const auto feed = gen::index_feed(plain, "cat");
  // Equal sizes mean the feed leaves no row out; the counts below make sure that videos and
  // virtual copies were among them.
  EXPECT_EQ(feed.photos.size(), plain.size());
  EXPECT_EQ(feed.results.size(), plain.size());
  const auto videos = std::count_if(plain.begin(), plain.end(), [](const auto& p) { return p.is_video; });
  const auto copies = std::count_if(plain.begin(), plain.end(), [](const auto& p) { return p.is_virtual_copy; });
  EXPECT_GT(videos, 0);
  EXPECT_GT(copies, 0);
  EXPECT_EQ(gen::generate({.photos = 3000, .seed = 7, .plain = true})[2999].uuid, plain[2999].uuid) << "seeded";
}

TEST(CatalogGen, WritesTheTableAndTheLines) {
  tandel_testing::TempDir dir;
  const auto photos = gen::generate({.photos = 200, .seed = 3});
  ASSERT_TRUE(gen::write_catalog(photos, dir.path() / "catalog.sqlite").has_value());
  ASSERT_TRUE(gen::write_descriptions(photos, dir.path() / "descriptions.jsonl").has_value());

  sqlite3* db = nullptr;
  // Read-only mode does not create a file, so a database that was never written fails here.
  ASSERT_EQ(sqlite3_open_v2((dir.path() / "catalog.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // COUNT(latitude) skips NULLs, and the SUM adds 1 for each row whose tags hold a comma, that is,
  // more than one tag.
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT COUNT(*), COUNT(latitude), SUM(keywordTags LIKE '%,%'), MAX(photoId), "
                               "COUNT(DISTINCT country) FROM photos",
                               -1, &stmt, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(stmt, 0), 200);
  EXPECT_GT(sqlite3_column_int64(stmt, 1), 0);
  EXPECT_GT(sqlite3_column_int64(stmt, 2), 0);
  // Ids ascend in the generated list, so its last photo has the greatest one.
  EXPECT_EQ(sqlite3_column_int64(stmt, 3), photos.back().photo_id);
  EXPECT_GT(sqlite3_column_int64(stmt, 4), 1);
  // The statement goes first: sqlite3_close refuses to close a connection that still has one open.
  sqlite3_finalize(stmt);
  sqlite3_close(db);

  std::ifstream in(dir.path() / "descriptions.jsonl");
  std::string line;
  std::size_t lines = 0;
  while (std::getline(in, line)) {
    auto v = tandel_base::json::parse(line);
    ASSERT_TRUE(v.has_value()) << line;
    EXPECT_EQ((*v)["describe_version"], "v4");
    EXPECT_TRUE((*v)["result"].is_object());
    EXPECT_TRUE((*v)["uuid"].is_string());
    ++lines;
  }
  // Photos without a description get no line, so the file can be shorter than the table.
  EXPECT_EQ(lines, static_cast<std::size_t>(std::count_if(photos.begin(), photos.end(),
                                                          [](const auto& p) { return p.description.has_value(); })));
}

}  // namespace
