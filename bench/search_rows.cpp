// The photo index's writing and reading paths beside bare SQLite:
// - a 100-row page of plug-in rows read (JSON text to scanned photos) and
//   upserted into an index of 100k photos, against a bare prepared-INSERT loop
//   of the same photo, keyword and place rows, one transaction per page;
// - `counts` and `next_to_prepare` at 100k and 1M photos, against the same
//   statements run through bare SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/index.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using tandel_search::store::Index;

// Measures how fast pages of photos go into the index and how fast its counts and preparation
// queue are read, each against plain SQLite calls. For writing, page_text makes JSON, scanned_of
// turns it into photos and fresh_index fills a temporary index to start from; both write
// benchmarks then add pages with ids above that base. For reading, sized fills one index per photo
// count directly in SQL and keeps it, so the read benchmarks of the same size share the same rows.
// The bare versions run their statements on the same schema.
constexpr std::int64_t page_rows = 100;
constexpr std::int64_t base_photos = 100000;

// One page of rows as the plug-in writes them, for photos first..first+99.
std::string page_text(std::int64_t first) {
  static const char* cameras[] = {"Canon EOS R5", "NIKON Z 7_II", "X100V 100%", "ILCE-7M4"};
  static const char* words[] = {"sea", "Beach", "family", "Lisbon", "sunset", "dog", "car", "mountain"};
  std::string out = "[";
  // Every field follows from the id, so a page can be made again exactly. Id 73 gives rating 1,
  // pick status 0 and "Beach" three times as keyword, since 73 % 8, 73 / 8 % 8 and 73 / 64 % 8 are
  // all 1.
  for (std::int64_t i = 0; i < page_rows; ++i) {
    std::int64_t id = first + i;
    if (i) out += ",";
    out += fmt::format(
        R"({{"photoId":{},"missing":false,"uuid":"{:08X}-0000-4000-8000-{:012X}","isVirtualCopy":false,)"
        R"("masterPhotoId":{},"fileFormat":"RAW","isVideo":false,"dateTimeOriginal":{}.25,"editCount":{},)"
        R"("lastEditTime":{}.5,"rating":{},"pickStatus":{},"colorNameForLabel":"Red","cameraModel":"{}",)"
        R"("lens":"24-70mm F2.8","keywordTags":"{}, {}, {}")",
        id, id, id, id, 600000000 + id * 37, id % 9, 700000000 + id, id % 6, id % 3 - 1, cameras[id % 4],
        words[id % 8], words[(id / 8) % 8], words[(id / 64) % 8]);
    // Every third photo has a position, with latitudes from 38.70 to 39.69. These are the photos
    // that get place rows in the bare loop.
    if (id % 3 == 0) out += fmt::format(R"(,"gps":{{"latitude":{:.4f},"longitude":{:.4f}}})", 38.7 + (id % 100) * 0.01, -9.1);
    out += "}";
  }
  out += "]";
  return out;
}

// Rows that to_scanned turns down are left out, so the result can be shorter than the page. The
// text must be valid JSON, as the parse result is used unchecked.
std::vector<tandel_search::scan::ScannedPhoto> scanned_of(std::string_view text) {
  auto value = tandel_base::json::parse(text);
  std::vector<tandel_search::scan::ScannedPhoto> out;
  for (const auto& row : tandel_search::scan::rows_of(*value))
    if (auto p = tandel_search::scan::to_scanned(row, [](double) { return std::int64_t{0}; })) out.push_back(*p);
  return out;
}

// Ids start at 1 and go in by the thousand, ten pages to an upsert. The count is thus rounded up
// to a full thousand: 1500 would give 2000 photos.
Index fresh_index(const fs::path& support, std::int64_t photos) {
  auto opened = Index::open_at(support, "bench", 1);
  if (!opened) std::abort();
  for (std::int64_t first = 1; first <= photos; first += 1000) {
    std::vector<tandel_search::scan::ScannedPhoto> batch;
    for (std::int64_t p = first; p < first + 1000; p += page_rows) {
      auto page = scanned_of(page_text(p));
      batch.insert(batch.end(), page.begin(), page.end());
    }
    if (!opened->index.upsert_photos(batch)) std::abort();
  }
  return std::move(opened->index);
}

void BM_PageIntoIndex(benchmark::State& state) {
  tandel_testing::TempDir dir;
  auto index = fresh_index(dir.path(), base_photos);
  // New pages start right after the base, so each row is a new photo and not an update of an old
  // one.
  std::int64_t next = base_photos + 1;
  for (auto _ : state) {
    // Making the JSON text stands for the plug-in's work and is kept out of the time; reading it
    // in scanned_of is part of what is measured.
    state.PauseTiming();
    std::string text = page_text(next);
    next += page_rows;
    state.ResumeTiming();
    auto batch = scanned_of(text);
    if (!index.upsert_photos(batch)) std::abort();
  }
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(state.iterations() * page_rows),
                                                    benchmark::Counter::kIsRate);
}

// The floor: the same rows, already as values, through bare prepared INSERTs.
void BM_PageBareInserts(benchmark::State& state) {
  tandel_testing::TempDir dir;
  {
    // The same schema, already filled.
    auto index = fresh_index(dir.path(), base_photos);
  }
  // The index above went out of scope first, so this is a connection of its own. The path must be
  // the one open_at uses for an index named "bench".
  sqlite3* db = nullptr;
  sqlite3_open_v2((dir.path() / "search" / "bench" / "index.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  // synchronous and foreign_keys belong to a connection and not to the file, so they have to be
  // set again here.
  sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* photo = nullptr;
  sqlite3_stmt* keyword = nullptr;
  sqlite3_stmt* place = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO photo (local_id, uuid, item_key, master_id, is_virtual_copy, is_video, file_format, "
                     "date_time_original, captured, camera, lens, rating, pick, label, edit_count, last_edit_time, "
                     "state, lat, lon) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
                     "?16, 'new', ?17, ?18)",
                     -1, &photo, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO photo_keyword (local_id, keyword) VALUES (?1, ?2)", -1, &keyword, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO photo_place (local_id, name) VALUES (?1, ?2)", -1, &place, nullptr);
  // Three place rows for each photo with a position, one name among them twice.
  const char* places[] = {"Lisbon", "Lisbon", "Portugal"};
  std::int64_t next = base_photos + 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto batch = scanned_of(page_text(next));
    // The keys are computed outside the time and kept in a vector, because the statements bind
    // pointers into it. It has to live, unchanged, until the rows are written.
    std::vector<std::string> keys;
    for (const auto& p : batch) keys.push_back(tandel_search::scan::item_key("bench", p.uuid));
    next += page_rows;
    state.ResumeTiming();
    sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      const auto& p = batch[i];
      // Binds text without a copy (SQLITE_STATIC), so the string in batch must outlive the step.
      // An absent value is bound as NULL explicitly, since a reset keeps the old bindings and the
      // previous photo's text would be written again.
      auto text = [&](int n, const std::optional<std::string>& s) {
        if (s) sqlite3_bind_text(photo, n, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        else sqlite3_bind_null(photo, n);
      };
      sqlite3_bind_int64(photo, 1, p.local_id);
      sqlite3_bind_text(photo, 2, p.uuid.data(), static_cast<int>(p.uuid.size()), SQLITE_STATIC);
      sqlite3_bind_text(photo, 3, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_STATIC);
      sqlite3_bind_int64(photo, 4, p.master_id);
      sqlite3_bind_int(photo, 5, p.is_virtual_copy);
      sqlite3_bind_int(photo, 6, p.is_video);
      text(7, p.file_format);
      // Read without a check: page_text writes the date, edit count and last edit time into every
      // row.
      sqlite3_bind_double(photo, 8, *p.date_time_original);
      text(9, p.captured);
      text(10, p.camera);
      text(11, p.lens);
      sqlite3_bind_int(photo, 12, p.rating);
      sqlite3_bind_int64(photo, 13, p.pick);
      text(14, p.label);
      sqlite3_bind_int64(photo, 15, *p.edit_count);
      sqlite3_bind_double(photo, 16, *p.last_edit_time);
      if (p.gps) {
        sqlite3_bind_double(photo, 17, p.gps->first);
        sqlite3_bind_double(photo, 18, p.gps->second);
      } else {
        // Needed for the same reason as the NULL texts: without it a photo with no position would
        // take over the last one bound.
        sqlite3_bind_null(photo, 17);
        sqlite3_bind_null(photo, 18);
      }
      if (sqlite3_step(photo) != SQLITE_DONE) std::abort();
      // A statement must be reset before it can take new values.
      sqlite3_reset(photo);
      // The photo row is already in, so a keyword or place row that refers to it finds it with
      // foreign keys on.
      for (const auto& k : p.keywords) {
        sqlite3_bind_int64(keyword, 1, p.local_id);
        sqlite3_bind_text(keyword, 2, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        sqlite3_step(keyword);
        sqlite3_reset(keyword);
      }
      if (p.gps) {
        for (const char* name : places) {
          sqlite3_bind_int64(place, 1, p.local_id);
          sqlite3_bind_text(place, 2, name, -1, SQLITE_STATIC);
          sqlite3_step(place);
          sqlite3_reset(place);
        }
      }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(state.iterations() * page_rows),
                                                    benchmark::Counter::kIsRate);
  // Statements go before the connection, as sqlite3_close refuses to close while any are left.
  sqlite3_finalize(photo);
  sqlite3_finalize(keyword);
  sqlite3_finalize(place);
  sqlite3_close(db);
}

// ---- Counts and the preparation queue at size ----------------------------------------

struct Sized {
  // Declared before the index so that it is destroyed after it: the index closes while its
  // directory object still exists.
  tandel_testing::TempDir dir;
  std::optional<Index> index;
};

// Photos in every state with a description for the described; made in SQL for speed.
Sized& sized(std::int64_t photos) {
  // One filled index per photo count, kept until the program ends. The first benchmark of a size
  // pays for the fill before its loop, and the others get the stored one.
  static std::map<std::int64_t, std::unique_ptr<Sized>> made;
  auto& slot = made[photos];
  if (slot) return *slot;
  slot = std::make_unique<Sized>();
  auto opened = Index::open_at(slot->dir.path(), "bench", 1);
  if (!opened) std::abort();
  sqlite3* db = opened->index.conn.raw();
  sqlite3_stmt* fill = nullptr;
  // The first CASE branch that fits wins, so the order sets the mix: 150 is skipped although it
  // divides by 3, 21 is described and not failed, 91 is failed and not submitted. Days stop at 28
  // so that every month has them; photo 1 gets 2006-02-02T01:00:00. Every eleventh photo has no
  // date, and next_try_at runs from 0 to 4.
  sqlite3_prepare_v2(db,
                     "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?1) "
                     "INSERT INTO photo (local_id, uuid, item_key, master_id, is_virtual_copy, is_video, captured, "
                     "state, next_try_at) SELECT x, 'u' || x, 'k' || x, x, 0, x % 50 = 0, "
                     "CASE WHEN x % 11 = 0 THEN NULL ELSE printf('%04d-%02d-%02dT%02d:00:00', 2005 + x % 20, "
                     "1 + x % 12, 1 + x % 28, x % 24) END, "
                     "CASE WHEN x % 50 = 0 THEN 'skipped' WHEN x % 3 = 0 THEN 'described' WHEN x % 7 = 0 THEN "
                     "'failed' WHEN x % 13 = 0 THEN 'submitted' ELSE 'new' END, x % 5 FROM c",
                     -1, &fill, nullptr);
  sqlite3_bind_int64(fill, 1, photos);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  if (sqlite3_step(fill) != SQLITE_DONE) std::abort();
  sqlite3_finalize(fill);
  // Item keys are unique, so the UPDATE finds one description per photo. Every described photo
  // whose id divides by 10 gets parsed = 0, which gives the second count something to find. The
  // checkpoint empties the write-ahead log and ANALYZE gathers statistics for the query planner,
  // both before any timing.
  sqlite3_exec(db,
               "INSERT INTO description (item_key, describe_version, raw, parsed, stored_at) "
               "SELECT item_key, 'v4', '{}', CASE WHEN local_id % 10 = 0 THEN 0 ELSE 1 END, 1 FROM photo "
               "WHERE state = 'described';"
               "UPDATE photo SET description_id = (SELECT id FROM description d WHERE d.item_key = photo.item_key) "
               "WHERE state = 'described';"
               "COMMIT; PRAGMA wal_checkpoint(TRUNCATE); ANALYZE;",
               nullptr, nullptr, nullptr);
  slot->index.emplace(std::move(opened->index));
  return *slot;
}

void BM_Counts(benchmark::State& state) {
  auto& s = sized(state.range(0));
  for (auto _ : state) {
    auto c = s.index->counts();
    if (!c) std::abort();
    benchmark::DoNotOptimize(c->total);
  }
}

void BM_CountsBareSqlite(benchmark::State& state) {
  auto& s = sized(state.range(0));
  // The bare statements use the index's own connection, so both sides share its cache and
  // settings.
  sqlite3* db = s.index->conn.raw();
  sqlite3_stmt* a = nullptr;
  sqlite3_stmt* b = nullptr;
  sqlite3_prepare_v2(db, "SELECT state, COUNT(*) FROM photo GROUP BY state", -1, &a, nullptr);
  // In SQLite CROSS JOIN fixes the loop order: descriptions are read first and photos looked up
  // for each. That pays off as few descriptions have parsed 0 or 2.
  sqlite3_prepare_v2(db,
                     "SELECT COUNT(*), COUNT(*) FILTER (WHERE d.parsed = 0) FROM description d CROSS JOIN photo p "
                     "ON p.description_id = d.id WHERE d.parsed IN (0, 2) AND p.state = 'described'",
                     -1, &b, nullptr);
  for (auto _ : state) {
    std::int64_t sum = 0;
    while (sqlite3_step(a) == SQLITE_ROW) sum += sqlite3_column_int64(a, 1);
    // The reset lets the next round run the prepared statement from the start, so preparing it is
    // not timed.
    sqlite3_reset(a);
    while (sqlite3_step(b) == SQLITE_ROW) sum += sqlite3_column_int64(b, 0);
    sqlite3_reset(b);
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_finalize(a);
  sqlite3_finalize(b);
}

void BM_NextToPrepare(benchmark::State& state) {
  auto& s = sized(state.range(0));
  for (auto _ : state) {
    // Time 3 leaves out the photos whose next_try_at is 4, and 32 is the most rows wanted. An
    // empty answer aborts, as it would time a search that found nothing.
    auto next = s.index->next_to_prepare(3, 32);
    if (!next || next->empty()) std::abort();
    benchmark::DoNotOptimize(next->front().local_id);
  }
}

void BM_NextToPrepareBareSqlite(benchmark::State& state) {
  auto& s = sized(state.range(0));
  sqlite3* db = s.index->conn.raw();
  sqlite3_stmt* q = nullptr;
  // captured IS NULL is 0 for dated photos, so they come first, newest on top, and undated ones
  // last. The id decides between equal dates.
  sqlite3_prepare_v2(db,
                     "SELECT local_id, item_key FROM photo WHERE state IN ('new', 'failed') AND next_try_at <= ?1 "
                     "AND is_video = 0 ORDER BY captured IS NULL, captured DESC, local_id DESC LIMIT ?2",
                     -1, &q, nullptr);
  for (auto _ : state) {
    sqlite3_bind_int64(q, 1, 3);
    sqlite3_bind_int64(q, 2, 32);
    std::int64_t sum = 0;
    while (sqlite3_step(q) == SQLITE_ROW) sum += sqlite3_column_int64(q, 0) + sqlite3_column_bytes(q, 1);
    sqlite3_reset(q);
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_finalize(q);
}

}  // namespace

// At least three seconds per run, so that many pages are averaged.
BENCHMARK(BM_PageIntoIndex)->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_PageBareInserts)->Unit(benchmark::kMicrosecond)->MinTime(3);
// Each Arg reaches the benchmark as state.range(0), the photo count given to sized.
BENCHMARK(BM_Counts)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountsBareSqlite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextToPrepare)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextToPrepareBareSqlite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
