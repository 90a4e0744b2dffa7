// A full pass over a 100k-photo catalogue by the indexer (speed fast, its
// steps back to back, a clock moved by each returned wait, the real shared
// bridge to the stand-in plug-in program) beside its floor: the same pages of
// 100 rows fetched with bare LiveBridge::call, read into rows and written
// with a bare prepared-INSERT loop, one transaction a page.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_core/bridge/shared.hpp"
#include "tandel_search/indexer/indexer.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/index.hpp"
#include "tandel_testing/fake_clock.hpp"
#include "tandel_testing/fake_index_server.hpp"
#include "tandel_testing/fake_machine.hpp"
#include "tandel_testing/temp_dir.hpp"

// POSIX leaves this declaration to the program; it is handed to `posix_spawn` so that the child
// inherits the environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace ix = tandel_search::indexer;
using tandel_base::json::Value;

constexpr std::uint64_t pass_photos = 100'000;

// The stand-in plug-in serving one generated catalogue for the whole run.
struct PassPeer {
  tandel_testing::TempDir home;
  pid_t pid = -1;
  std::shared_ptr<tandel_core::bridge::Shared> shared;

  // The steps depend on each other: the catalogue must be on disk before the child starts, and the
  // child's port file must be there before the bridge is made from it.
  PassPeer() {
    const fs::path catalog = home / "catalog.sqlite";
    if (!tandel_catalog_gen::write_catalog(tandel_catalog_gen::generate({.photos = pass_photos, .seed = 40}), catalog))
      std::abort();
    const std::string h = home.path().string();
    const std::string c = catalog.string();
    // The array points into `h` and `c`, so both must live until the spawn returns. The closing
    // null marks the end of the arguments.
    const char* argv[] = {TANDEL_PLUGIN_PEER, "--home", h.c_str(), "--catalog", c.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's standard output to /dev/null, so that it does not mix with the benchmark's
    // report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid, TANDEL_PLUGIN_PEER, &actions, nullptr, const_cast<char**>(argv), environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    const fs::path port = home / "Library/Application Support/Parvel/bridge.json";
    // Waits at most 200 times 25 ms, five seconds, for the port file. Running out of time is not
    // handled here; the bridge creation below then decides whether to abort.
    for (int i = 0; i < 200 && !fs::exists(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    auto live = tandel_core::bridge::LiveBridge::create(port);
    if (!live) std::abort();
    shared = std::make_shared<tandel_core::bridge::Shared>(std::move(*live));
  }
  ~PassPeer() {
    // The peer's own hold on the bridge is dropped before the child is told to stop. Waiting for
    // the child reaps it and makes sure it has ended before `home`, destroyed after this body,
    // goes away.
    shared.reset();
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
};

// Started on first use and kept until the program exits, so both benchmarks read the same
// catalogue from the same process and neither pays for it again.
PassPeer& pass_peer() {
  static PassPeer peer;
  return peer;
}

// False both when search is not on and when it is on with another activity, so a false answer
// alone does not mean that reading has finished.
bool pass_reading(const tandel_core::search::SearchStatus& status) {
  const auto* on = std::get_if<tandel_core::search::SearchStatus::On>(&status.kind);
  return on && on->activity.kind == tandel_core::search::Activity::Reading;
}

void BM_IndexerFullPass(benchmark::State& state) {
  PassPeer& peer = pass_peer();
  std::uint64_t rows = 0;
  for (auto _ : state) {
    // Setup is left out of the time. Each iteration gets an empty support directory, so no pass
    // finds rows stored by an earlier one; only the bridge is carried over.
    state.PauseTiming();
    tandel_testing::TempDir support;
    tandel_testing::FakeIndexClock clock;
    tandel_search::settings::SearchSettings settings;
    settings.enabled = true;
    settings.speed = tandel_search::settings::Speed::fast;
    ix::Options options;
    options.settings_dir = support.path();
    // The indexer owns a copy of `clock` while the loop below advances the local one, so the pass
    // relies on copies sharing their time.
    ix::Indexer indexer(std::make_shared<ix::link::SharedWire>(peer.shared),
                        std::make_unique<tandel_testing::FakeIndexServer>(),
                        std::make_unique<tandel_testing::FakeMachine>(),
                        std::make_unique<tandel_testing::FakeIndexClock>(clock), ix::Hooks{}, options, settings);
    state.ResumeTiming();
    // The cap ends the loop if the pass never reaches its end.
    for (int steps = 0; steps < 1'000'000; ++steps) {
      const ix::Step step = indexer.step_action();
      // Reading has not begun before the first page, so the page count is tested too; without it
      // the loop could stop at once. The pass is over when at least one page was scanned and the
      // activity has moved on.
      if (indexer.statistics().scan_pages > 0 && !pass_reading(indexer.status())) break;
      // Moves the fake time by the wait the step asked for instead of sleeping, so waits cost no
      // measured time.
      clock.advance(step.wait);
    }
    state.PauseTiming();
    rows += indexer.counts().total;
    if (indexer.counts().total == 0) state.SkipWithError("the pass stored nothing");
    state.ResumeTiming();
  }
  // `rows` adds up over all iterations, and kIsRate divides the sum by the measured time.
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

// The floor: the same pages through the bare bridge call and bare INSERTs.
void BM_BarePagesAndInserts(benchmark::State& state) {
  PassPeer& peer = pass_peer();
  std::uint64_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tandel_testing::TempDir support;
    std::string id;
    {
      // Creating the index through the store gives the bare connection a file with its tables in
      // place, and the id needed for the path and the item keys. The block closes the store's
      // index before the file is opened again.
      auto index = tandel_search::store::Index::create(support.path(), std::string("/bench.lrcat"));
      if (!index) std::abort();
      id = index->id;
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2((support.path() / "search" / id / "index.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // With WAL and NORMAL, SQLite does not sync the disk at every commit, so the page commits
    // below stay cheap.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_stmt* photo = nullptr;
    sqlite3_stmt* keyword = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT OR REPLACE INTO photo (local_id, uuid, item_key, master_id, is_virtual_copy, is_video, "
                       "file_format, date_time_original, captured, camera, lens, rating, pick, label, edit_count, "
                       "last_edit_time, state, lat, lon) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                       "?13, ?14, ?15, ?16, 'new', ?17, ?18)",
                       -1, &photo, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO photo_keyword (local_id, keyword) VALUES (?1, ?2)", -1, &keyword,
                       nullptr);
    state.ResumeTiming();

    // Empty for the first request. Each reply names the scan, and later requests send that name
    // back to go on with it.
    std::optional<std::string> scan;
    std::uint64_t offset = 0;
    for (;;) {
      // Built anew for each page because the call moves it away. At 100 rows a page, the 100,000
      // photos take about 1,000 calls.
      Value params = Value::object({{"offset", offset}, {"limit", 100}, {"timeout", 10}});
      if (scan) params["scan"] = *scan;
      auto page = peer.shared->with([&](tandel_core::bridge::LiveBridge& live) {
        return live.call("catalog.photos", std::move(params), std::chrono::seconds(20));
      });
      if (!page) std::abort();
      scan = (*page)["scan"].get<std::string>();
      // One transaction holds the whole page, so its rows share a single commit.
      sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr);
      for (const auto& row : tandel_search::scan::rows_of((*page)["rows"])) {
        auto p = tandel_search::scan::to_scanned(row, tandel_search::scan::utc_offset);
        if (!p) continue;
        const std::string key = tandel_search::scan::item_key(id, p->uuid);
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the strings in `p` and
        // `key` must stay unchanged until the step has run. A missing value is bound as NULL
        // explicitly, since a reset keeps the previous row's bindings.
        const auto text = [&](int n, const std::optional<std::string>& s) {
          if (s) sqlite3_bind_text(photo, n, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
          else sqlite3_bind_null(photo, n);
        };
        const auto real = [&](int n, const std::optional<double>& d) {
          if (d) sqlite3_bind_double(photo, n, *d);
          else sqlite3_bind_null(photo, n);
        };
        sqlite3_bind_int64(photo, 1, p->local_id);
        sqlite3_bind_text(photo, 2, p->uuid.data(), static_cast<int>(p->uuid.size()), SQLITE_STATIC);
        sqlite3_bind_text(photo, 3, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(photo, 4, p->master_id);
        sqlite3_bind_int(photo, 5, p->is_virtual_copy);
        sqlite3_bind_int(photo, 6, p->is_video);
        text(7, p->file_format);
        real(8, p->date_time_original);
        text(9, p->captured);
        text(10, p->camera);
        text(11, p->lens);
        sqlite3_bind_int(photo, 12, p->rating);
        sqlite3_bind_int64(photo, 13, p->pick);
        text(14, p->label);
        if (p->edit_count) sqlite3_bind_int64(photo, 15, *p->edit_count);
        else sqlite3_bind_null(photo, 15);
        real(16, p->last_edit_time);
        // Latitude and longitude come from one optional pair, so they are either both set or both
        // NULL.
        real(17, p->gps ? std::optional<double>(p->gps->first) : std::nullopt);
        real(18, p->gps ? std::optional<double>(p->gps->second) : std::nullopt);
        if (sqlite3_step(photo) != SQLITE_DONE) std::abort();
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(photo);
        for (const auto& k : p->keywords) {
          sqlite3_bind_int64(keyword, 1, p->local_id);
          sqlite3_bind_text(keyword, 2, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
          sqlite3_step(keyword);
          sqlite3_reset(keyword);
        }
        ++rows;
      }
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      // Anything but a boolean true means there are more pages. The next offset is taken from the
      // reply, not worked out by adding 100.
      const bool done = (*page)["done"].is_boolean() && (*page)["done"].get<bool>();
      offset = (*page)["nextOffset"].get<std::uint64_t>();
      if (done) break;
    }
    (void)peer.shared->with([&](tandel_core::bridge::LiveBridge& live) {
      // `scan` surely holds a value here, as the loop ends only after a page was read. The result
      // is ignored, but the call counts in the measured time.
      return live.call("catalog.endScan", Value::object({{"scan", *scan}}), std::chrono::seconds(5));
    });
    state.PauseTiming();
    // Statements go first: `sqlite3_close` refuses to close a connection that still has
    // unfinalized ones.
    sqlite3_finalize(photo);
    sqlite3_finalize(keyword);
    sqlite3_close(db);
    state.ResumeTiming();
  }
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

// Wall time: most of a pass is the plug-in's side of each call.
BENCHMARK(BM_IndexerFullPass)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
// Both sides run exactly two passes instead of a number chosen by the library, so their row rates
// rest on equal work.
BENCHMARK(BM_BarePagesAndInserts)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
