// Storing a 500-item page of server results into a photo index (descriptions,
// documents, entities, attributes, tags, photo links and states), beside its
// floor: bare prepared inserts of the same description, document, entity,
// attribute and tag rows, one transaction per page; in memory and on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <variant>

#include <fmt/format.h>
#include <unistd.h>

#include <sqlite3.h>

#include "tandel_base/json.hpp"
#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/descriptions.hpp"
#include "tandel_search/store/index.hpp"

namespace {

namespace store = tandel_search::store;
// Used for the number of items collected, for the check on what was stored, and for the items per
// second, so these agree.
constexpr int page_size = 500;

// A fresh index holding the page's photos, in memory (0) or a real file in
// write-ahead-log mode (1); each page is stored into a fresh one, so full-text
// deletions and merges of earlier rounds weigh on neither side.
store::Index fresh(std::int64_t on_disk, const std::vector<tandel_search::scan::ScannedPhoto>& photos) {
  // Starts empty because the two branches open the index through different calls, and emplace
  // fills it from either.
  std::optional<store::Index> index;
  if (on_disk != 0) {
    // The process id keeps two runs at the same time out of each other's folder.
    static const auto folder = std::filesystem::temp_directory_path() / fmt::format("bench-index-{}", getpid());
    // Clears what the round before left behind. The benchmarks destroy their index before they
    // call this again, so no open database loses its files.
    std::filesystem::remove_all(folder);
    auto opened = store::Index::open(folder, "bench");
    if (!opened) std::abort();
    index.emplace(std::move(opened->index));
  } else {
    auto opened = store::Index::open_in_memory("bench");
    if (!opened) std::abort();
    index.emplace(std::move(*opened));
  }
  // The photos go in here, while the callers' clocks are stopped, so the timed store finds them
  // already present.
  if (!index->upsert_photos(photos)) std::abort();
  return std::move(*index);
}

struct Setup {
  std::vector<tandel_search::scan::ScannedPhoto> photos;
  tandel_protocol::index::ResultsPage page;
};

// Makes the photos and the matching results page together, once, from a fixed seed, so both
// benchmarks store the same content.
const Setup& setup() {
  static const Setup s = [] {
    Setup out;
    const auto photos = tandel_catalog_gen::generate({.photos = 2 * page_size, .seed = 500});
    for (const auto& p : photos) {
      // Draws 1,000 photos and keeps the first 500 that have a description and are not videos. If
      // fewer qualified, the page would be short and the check on the stored count would report
      // it.
      if (!p.description || p.is_video || static_cast<int>(out.page.items.size()) == page_size) continue;
      tandel_search::scan::ScannedPhoto scanned;
      scanned.local_id = scanned.master_id = p.photo_id;
      scanned.uuid = *p.uuid;
      out.photos.push_back(scanned);
      tandel_protocol::index::ResultItem item;
      // The key is built from the name under which fresh() opens the index and the same uuid as
      // the scanned photo, which ties the result to that photo.
      item.key = tandel_search::scan::item_key("bench", *p.uuid);
      item.cursor = "c1";
      item.state = tandel_protocol::index::ResultState::from("succeeded");
      item.describe_version = "v4";
      item.result = *tandel_base::json::parse(*p.description);
      out.page.items.push_back(std::move(item));
    }
    out.page.cursor = "c1";
    return out;
  }();
  return s;
}

void results_page_store(benchmark::State& state) {
  const auto& s = setup();
  for (auto _ : state) {
    // Opening the index and adding the photos is not timed.
    state.PauseTiming();
    auto index = fresh(state.range(0), s.photos);
    state.ResumeTiming();
    auto tally = index.store_results(s.page, 1'700'000'000);
    // A page that is stored only in part would look faster than it is, so anything but 500 indexed
    // items stops the benchmark.
    if (!tally || tally->indexed != page_size) state.SkipWithError("the page did not store");
    // The index is destroyed in the block below with the clock stopped, so closing it does not
    // count.
    state.PauseTiming();
    { auto gone = std::move(index); }
    state.ResumeTiming();
  }
  // A page stored in 20 ms shows as 25,000 items per second.
  state.counters["items_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * page_size), benchmark::Counter::kIsRate);
}
BENCHMARK(results_page_store)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The rows the project wrote, read back once: the floor inserts exactly these.
using Cell = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
// The cells are bound by position, so the columns named in insert have to stand in the order in
// which the rows were read.
struct Table {
  std::string insert;
  std::vector<std::vector<Cell>> rows;
};

// Runs the select to its end and copies each cell by the type SQLite reports for that value, not
// by the declared type of the column.
Table read_table(sqlite3* db, const char* select, std::string insert) {
  Table t{std::move(insert), {}};
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, select, -1, &stmt, nullptr);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::vector<Cell> row;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER: row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c))); break;
        case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, c)); break;
        case SQLITE_TEXT:
          // Copies the text, because SQLite's pointer is valid only until the next step. Taking
          // the length in bytes keeps a zero byte inside the text.
          row.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
          break;
        default: row.emplace_back(nullptr); break;
      }
    }
    t.rows.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  return t;
}

// Stores the page once through the project's own code, reads the resulting rows back, and then
// times only their insertion into a fresh index.
void results_page_floor_bare_inserts(benchmark::State& state) {
  const auto& s = setup();
  std::vector<Table> tables;
  {
    // The source is in memory for either argument, since the argument concerns only where the
    // timed inserts go. It closes at the end of the block, when the rows have been copied.
    auto first = fresh(0, s.photos);
    if (!first.store_results(s.page, 1'700'000'000)) std::abort();
    sqlite3* db = first.conn.raw();
  tables.push_back(read_table(db,
                              "SELECT id, item_key, describe_version, raw, parsed, caption, people_count, has_text, "
                              "stored_at FROM description",
                              "INSERT INTO description (id, item_key, describe_version, raw, parsed, caption, "
                              "people_count, has_text, stored_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  // The rowid is read and written along with the text, so the full-text rows keep the numbers they
  // had in the source index.
  tables.push_back(read_table(db,
                              "SELECT rowid, caption, subjects, scene, activities, style, text, people, conditions, "
                              "terms FROM doc_fts",
                              "INSERT INTO doc_fts (rowid, caption, subjects, scene, activities, style, text, people, "
                              "conditions, terms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  tables.push_back(read_table(db, "SELECT id, description_id, position, name, count FROM entity",
                              "INSERT INTO entity (id, description_id, position, name, count) VALUES (?, ?, ?, ?, ?)"));
  tables.push_back(read_table(db, "SELECT entity_id, position, value FROM attribute",
                              "INSERT INTO attribute (entity_id, position, value) VALUES (?, ?, ?)"));
  tables.push_back(read_table(db, "SELECT rowid, name, attrs FROM entity_fts",
                              "INSERT INTO entity_fts (rowid, name, attrs) VALUES (?, ?, ?)"));
  tables.push_back(read_table(db, "SELECT description_id, kind, value FROM tag",
                              "INSERT INTO tag (description_id, kind, value) VALUES (?, ?, ?)"));
  }
  std::size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto index = fresh(state.range(0), s.photos);
    sqlite3* db = index.conn.raw();
    std::vector<sqlite3_stmt*> inserts;
    for (const auto& t : tables) {
      sqlite3_stmt* stmt = nullptr;
      // Compiling the statements falls into the pause. The persistent flag tells SQLite that they
      // will be kept and used many times.
      if (sqlite3_prepare_v3(db, t.insert.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        std::abort();
      inserts.push_back(stmt);
    }
    state.ResumeTiming();
    // Without an open transaction SQLite would commit after each insert, and on disk those commits
    // would outweigh the inserts.
    sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr);
    for (std::size_t t = 0; t < tables.size(); ++t) {
      sqlite3_stmt* stmt = inserts[t];
      for (const auto& row : tables[t].rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
          // SQLite numbers its parameters from 1, so column 0 goes to parameter 1.
          const int i = static_cast<int>(c) + 1;
          // Tries the types in turn, with null as the rest. SQLITE_STATIC makes SQLite use the
          // text in place, which holds because tables stays unchanged until after the loop.
          if (const auto* n = std::get_if<std::int64_t>(&row[c])) sqlite3_bind_int64(stmt, i, *n);
          else if (const auto* x = std::get_if<double>(&row[c])) sqlite3_bind_double(stmt, i, *x);
          else if (const auto* text = std::get_if<std::string>(&row[c]))
            sqlite3_bind_text(stmt, i, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
          else sqlite3_bind_null(stmt, i);
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        // A statement has to be reset before it can be bound and run again. Old bindings survive a
        // reset, but each row has the same columns and overwrites them all.
        sqlite3_reset(stmt);
        ++rows;
      }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    state.PauseTiming();
    // Finalized before the index goes, because SQLite does not fully close a connection that still
    // has statements.
    for (auto* stmt : inserts) sqlite3_finalize(stmt);
    { auto gone = std::move(index); }
    state.ResumeTiming();
  }
  // The count runs over all iterations, so dividing by them gives the rows of one page.
  state.counters["rows_per_page"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
  state.counters["items_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * page_size), benchmark::Counter::kIsRate);
}
BENCHMARK(results_page_floor_bare_inserts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
