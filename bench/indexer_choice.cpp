// The indexer's choice of the next photos to prepare (next_to_prepare for a
// batch of 25 plus the one spare the Thumb action asks for) on index files of
// 10k, 100k and 1M generated photos halfway through their indexing: about
// half described or submitted, some waiting after failed renders, some parked
// for a week after refusals, a few of those due again. Beside its floor in the
// same run: the bare ordered walk of one state over the same index through
// the SQLite API. Counters: vs_floor, and at 100k and 1M vs_10k, the ratio to
// the same choice at 10k.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/index.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

using tandel_search::store::Index;

constexpr std::int64_t now = 1'700'000'000;
constexpr std::uint32_t batch = 26;
constexpr std::uint64_t chunk = 100'000;

// Catalogues of more than `chunk` photos are generated a chunk at a time with
// seeds of their own, the ids of each chunk moved past the others'.
std::vector<tandel_search::scan::ScannedPhoto> chunk_rows(std::uint64_t photos, std::uint64_t part) {
  namespace gen = tandel_catalog_gen;
  std::vector<tandel_search::scan::ScannedPhoto> rows;
  for (const auto& p : gen::generate({.photos = photos, .seed = 90 + part})) {
    auto row = tandel_search::scan::CatalogRow::from_value(*tandel_base::json::parse(gen::row_json(p)));
    if (!row) continue;
    auto scanned = tandel_search::scan::to_scanned(*row, [](double) { return std::int64_t{0}; });
    if (!scanned) continue;
    scanned->local_id += static_cast<std::int64_t>(part) * 100'000'000;
    scanned->master_id += static_cast<std::int64_t>(part) * 100'000'000;
    rows.push_back(std::move(*scanned));
  }
  return rows;
}

struct BenchIndex {
  tandel_testing::TempDir support;
  std::unique_ptr<Index> index;
  sqlite3* bare = nullptr;
  sqlite3_stmt* walk = nullptr;

  explicit BenchIndex(std::uint64_t photos) {
    auto opened = Index::open_at(support.path(), "bench", now);
    if (!opened) std::abort();
    index = std::make_unique<Index>(std::move(opened->index));
    for (std::uint64_t part = 0; part * chunk < photos; ++part) {
      const auto rows = chunk_rows(std::min(chunk, photos - part * chunk), part);
      for (std::size_t i = 0; i < rows.size(); i += 2000) {
        const std::span<const tandel_search::scan::ScannedPhoto> some(rows.data() + i,
                                                                      std::min<std::size_t>(2000, rows.size() - i));
        if (!index->upsert_photos(some)) std::abort();
      }
    }
    // Halfway through: the share of each state picked by a hash of the id.
    if (!index->conn.execute_batch(
            "UPDATE photo SET state = CASE\n"
            "    WHEN (local_id * 2654435761) % 1000 < 450 THEN 'described'\n"
            "    WHEN (local_id * 2654435761) % 1000 < 500 THEN 'submitted'\n"
            "    WHEN (local_id * 2654435761) % 1000 < 530 THEN 'failed'\n"
            "    ELSE 'new' END,\n"
            "  next_try_at = CASE\n"
            "    WHEN (local_id * 2654435761) % 1000 < 528 THEN 1700604800\n"
            "    WHEN (local_id * 2654435761) % 1000 < 530 THEN 0\n"
            "    WHEN (local_id * 2654435761) % 1000 < 535 THEN 1700000600\n"
            "    ELSE 0 END\n"
            "WHERE is_video = 0"))
      std::abort();
    const std::string path = (support.path() / "search" / "bench" / "index.sqlite").string();
    if (sqlite3_open_v2(path.c_str(), &bare, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
    if (sqlite3_prepare_v2(bare,
                           "SELECT local_id, item_key FROM photo WHERE state = 'new' AND next_try_at <= ?1 "
                           "AND is_video = 0 ORDER BY captured DESC, local_id DESC LIMIT ?2",
                           -1, &walk, nullptr) != SQLITE_OK)
      std::abort();
  }
  ~BenchIndex() {
    sqlite3_finalize(walk);
    sqlite3_close(bare);
  }
};

BenchIndex& bench_index(std::uint64_t photos) {
  static std::map<std::uint64_t, std::unique_ptr<BenchIndex>> built;
  auto& slot = built[photos];
  if (!slot) slot = std::make_unique<BenchIndex>(photos);
  return *slot;
}

// Seconds per call of the last run of each side and size.
std::map<std::pair<bool, std::uint64_t>, double> per_call;

void choice(benchmark::State& state, std::uint64_t photos, bool project) {
  BenchIndex& b = bench_index(photos);
  std::size_t taken = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (project) {
      auto due = b.index->next_to_prepare(now, batch);
      if (!due) state.SkipWithError("next_to_prepare failed");
      else taken = due->size();
    } else {
      sqlite3_reset(b.walk);
      sqlite3_bind_int64(b.walk, 1, now);
      sqlite3_bind_int64(b.walk, 2, batch);
      taken = 0;
      while (sqlite3_step(b.walk) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int64(b.walk, 0));
        benchmark::DoNotOptimize(sqlite3_column_text(b.walk, 1));
        ++taken;
      }
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double each = seconds / static_cast<double>(state.iterations());
  per_call[{project, photos}] = each;
  state.counters["taken"] = static_cast<double>(taken);
  if (!project) return;
  if (const auto floor = per_call.find({false, photos}); floor != per_call.end())
    state.counters["vs_floor"] = each / floor->second;
  if (const auto small = per_call.find({true, 10'000}); photos != 10'000 && small != per_call.end())
    state.counters["vs_10k"] = each / small->second;
}

const bool registered = [] {
  for (const std::uint64_t photos : {10'000, 100'000, 1'000'000}) {
    const std::string size =
        photos >= 1'000'000 ? std::to_string(photos / 1'000'000) + "M" : std::to_string(photos / 1000) + "k";
    benchmark::RegisterBenchmark(("next_to_prepare/" + size + "/floor").c_str(),
                                 [photos](benchmark::State& s) { choice(s, photos, false); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("next_to_prepare/" + size + "/project").c_str(),
                                 [photos](benchmark::State& s) { choice(s, photos, true); })
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
