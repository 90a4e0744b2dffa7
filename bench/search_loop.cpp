// One pass of the window's "search" loop with nothing due (no command, no
// action, the read-only index already held, an unchanged snapshot dropped)
// over an index of 100k and 1M photos, beside its floor: one bare
// Index::counts of the same index, the least a pass could ask of the index
// (the snapshot takes the indexer's own reading and asks nothing).
// The indexes are made once into a cache folder of the build and reused.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/search/thread.hpp"
#include "tandel_base/json.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/catalogs.hpp"
#include "tandel_search/store/index.hpp"
#include "tandel_testing/fake_clock.hpp"
#include "tandel_testing/fake_index_server.hpp"
#include "tandel_testing/fake_machine.hpp"
#include "tandel_testing/fake_wire.hpp"

namespace {

namespace fs = std::filesystem;
namespace ix = tandel_search::indexer;
using namespace std::chrono_literals;
using parvel_ui::search::SearchCommand;
using parvel_ui::search::Snapshot;
using tandel_base::json::Value;
using tandel_core::search::SearchStatus;

constexpr std::string_view loop_catalog = "/Pictures/Loop.lrcat";

// The settings folder holding one index of `photos` photos, made on first use.
fs::path loop_index_dir(std::int64_t photos) {
  const fs::path dir = fs::path(TANDEL_BENCH_CACHE) / fmt::format("search_loop_{}", photos);
  if (fs::exists(dir / "ready")) return dir;
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto index = tandel_search::store::Index::create(dir, std::string(loop_catalog));
  if (!index) std::abort();
  std::vector<tandel_search::scan::ScannedPhoto> batch;
  for (std::int64_t id = 1; id <= photos; ++id) {
    tandel_search::scan::ScannedPhoto p;
    p.local_id = id;
    p.master_id = id;
    p.uuid = fmt::format("uuid-{:08}", id);
    batch.push_back(std::move(p));
    if (batch.size() == 10'000 || id == photos) {
      if (!index->upsert_photos(batch)) std::abort();
      batch.clear();
    }
  }
  if (!index->set_scanned() || !index->set_pass_complete() || !index->set_first_pass_done()) std::abort();
  std::FILE* ready = std::fopen((dir / "ready").c_str(), "w");
  if (ready) std::fclose(ready);
  return dir;
}

// The search thread over an indexer whose catalogue is open on the cached
// index, paused by the photographer so that Lightroom is not asked for thumbnails.
struct LoopRig {
  explicit LoopRig(std::int64_t photos) : dir(loop_index_dir(photos)) {
    wire->answer = [photos](const tandel_testing::FakeWire::Call& call) -> tandel_core::bridge::Result<Value> {
      if (call.method == "system.hello") return Value::object({{"module", "library"}});
      if (call.method == "catalog.info") return Value::object({{"path", std::string(loop_catalog)}, {"photoCount", photos}});
      if (call.method == "catalog.check") return Value::object({{"photoCount", photos}, {"maxPhotoId", photos}});
      return std::unexpected(tandel_core::bridge::BridgeError::make("UNKNOWN_METHOD", "not here"));
    };
    tandel_search::settings::SearchSettings settings;
    settings.enabled = true;
    settings.speed = tandel_search::settings::Speed::fast;
    auto [command_tx, command_rx] = parvel_ui::worker::Channel<SearchCommand>::make();
    auto [snapshot_tx, snapshot_rx] = parvel_ui::worker::Channel<Snapshot>::make();
    commands = std::move(command_tx);
    snapshots = std::move(snapshot_rx);
    parvel_ui::search::ThreadSetup setup{
        .factory = [this](ix::Hooks hooks, tandel_search::settings::SearchSettings given) {
          ix::Options options;
          options.settings_dir = dir;
          return ix::Indexer(wire, std::make_unique<tandel_testing::FakeIndexServer>(server),
                             std::make_unique<tandel_testing::FakeMachine>(machine),
                             std::make_unique<tandel_testing::FakeIndexClock>(clock), std::move(hooks), options,
                             given);
        },
        .commands = std::move(command_rx),
        .snapshots = std::move(snapshot_tx),
        .repaint = nullptr,
        .search = search,
        .status = status,
        .stop = std::make_shared<std::atomic<bool>>(false),
        .dir = dir,
        .settings = settings,
        .clock = std::make_shared<tandel_testing::FakeIndexClock>(clock),
        .write_line = [](std::string_view) {},
    };
    thread.emplace(std::move(setup));
    (void)commands.send(SearchCommand{SearchCommand::SignedIn{true}});
    for (int i = 0; i < 200 && !search->catalog_id(); ++i) {
      (void)thread->pass(0ns);
      clock.advance(std::min<ix::Duration>(thread->wait(), 5s));
    }
    if (!search->catalog_id()) std::abort();
    (void)commands.send(SearchCommand{SearchCommand::Holds{false, false, true}});
    // Everything due now runs; then the clock stands still.
    for (int i = 0; i < 50; ++i) {
      (void)thread->pass(0ns);
      clock.advance(std::min<ix::Duration>(thread->wait(), 5s));
    }
    for (int i = 0; i < 5; ++i) (void)thread->pass(0ns);
    while (snapshots.try_recv()) {
    }
  }

  fs::path dir;
  tandel_testing::FakeIndexClock clock;
  tandel_testing::FakeMachine machine;
  tandel_testing::FakeIndexServer server;
  std::shared_ptr<tandel_testing::FakeWire> wire = std::make_shared<tandel_testing::FakeWire>();
  tandel_search::local::StatusHandle status{SearchStatus{SearchStatus::Off{}}};
  std::shared_ptr<tandel_search::local::LocalSearch> search =
      std::make_shared<tandel_search::local::LocalSearch>(status);
  parvel_ui::worker::Channel<SearchCommand>::Sender commands;
  parvel_ui::worker::Channel<Snapshot>::Receiver snapshots;
  std::optional<parvel_ui::search::Thread> thread;
};

LoopRig& loop_rig(std::int64_t photos) {
  static std::map<std::int64_t, std::unique_ptr<LoopRig>> rigs;
  auto& rig = rigs[photos];
  if (!rig) rig = std::make_unique<LoopRig>(photos);
  return *rig;
}

void BM_LoopPassNothingDue(benchmark::State& state) {
  LoopRig& rig = loop_rig(state.range(0));
  const std::size_t calls = rig.wire->calls.size() + rig.server.state->calls.size();
  std::size_t sent = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.thread->pass(0ns));
    while (rig.snapshots.try_recv()) ++sent;
  }
  // Nothing may have been due: no call went out and no snapshot changed.
  state.counters["calls"] = static_cast<double>(rig.wire->calls.size() + rig.server.state->calls.size() - calls);
  state.counters["sent"] = static_cast<double>(sent);
}
BENCHMARK(BM_LoopPassNothingDue)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// The floor: the counts of the same index, asked once.
void BM_IndexCountsFloor(benchmark::State& state) {
  const fs::path dir = loop_index_dir(state.range(0));
  const auto known = tandel_search::store::last_used_catalog(dir);
  if (!known) std::abort();
  auto opened = tandel_search::store::Index::open(dir, known->id);
  if (!opened) std::abort();
  for (auto _ : state) benchmark::DoNotOptimize(opened->index.counts());
}
BENCHMARK(BM_IndexCountsFloor)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// The counts read from the tables, as after any change by another connection.
void BM_IndexCountStates(benchmark::State& state) {
  const fs::path dir = loop_index_dir(state.range(0));
  const auto known = tandel_search::store::last_used_catalog(dir);
  if (!known) std::abort();
  auto opened = tandel_search::store::Index::open(dir, known->id);
  if (!opened) std::abort();
  for (auto _ : state) benchmark::DoNotOptimize(opened->index.count_states());
}
BENCHMARK(BM_IndexCountStates)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
