// The "search" thread driven pass by pass, with a real indexer over the
// stand-in plug-in wire, index server, machine and a clock the test moves.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "parvel_ui/search/hooks.hpp"
#include "parvel_ui/search/thread.hpp"
#include "parvel_ui/search/worker.hpp"
#include "tandel_base/json.hpp"
#include "tandel_reports/panic.hpp"
#include "tandel_search/sql.hpp"
#include "tandel_search/store/catalogs.hpp"
#include "tandel_testing/fake_clock.hpp"
#include "tandel_testing/fake_index_server.hpp"
#include "tandel_testing/fake_machine.hpp"
#include "tandel_testing/fake_wire.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

using namespace std::chrono_literals;
using parvel_ui::search::CrashState;
using parvel_ui::search::SearchCommand;
using parvel_ui::search::Snapshot;
using parvel_ui::search::Thread;
using tandel_core::search::SearchStatus;
using Value = tandel_base::json::Value;
namespace fs = std::filesystem;
namespace indexer = tandel_search::indexer;

constexpr std::string_view worker_catalog_path = "/Pictures/Main.lrcat";

// A plug-in with a catalogue of three photos and nothing else to say.
tandel_core::bridge::Result<Value> worker_plugin_answer(const tandel_testing::FakeWire::Call& call) {
  if (call.method == "system.hello") return Value::object({{"module", "library"}});
  if (call.method == "catalog.info") {
    return Value::object({{"path", std::string(worker_catalog_path)}, {"photoCount", 3}});
  }
  // The count and the highest id agree with the rows below, which have ids 1 to 3. Change them
  // together, or the plug-in contradicts itself about its catalogue.
  if (call.method == "catalog.check") return Value::object({{"photoCount", 3}, {"maxPhotoId", 3}});
  if (call.method == "catalog.photos") {
    Value rows = Value::array();
    for (int id = 1; id <= 3; ++id) {
      rows.push_back(Value::object({{"photoId", id}, {"missing", false}, {"uuid", fmt::format("uuid-{}", id)}}));
    }
    // The whole scan fits in one page: the next offset equals the total and `done` is true.
    return Value::object({{"scan", "s1"}, {"rows", rows}, {"total", 3}, {"offset", 0}, {"nextOffset", 3},
                          {"done", true}});
  }
  if (call.method == "catalog.endScan") return Value::object();
  // Any other method, thumbnails among them, is an error and not an empty answer. Tests that need
  // more replace `wire->answer`.
  return std::unexpected(tandel_core::bridge::BridgeError::make("UNKNOWN_METHOD", "not in this plug-in"));
}

// The loop runs in the test's own thread: a test queues commands, calls `pass`, and then reads
// what came out. Nothing happens between passes, and time stands still unless the test moves the
// clock, so plain counters and vectors are enough here.
class SearchThread : public ::testing::Test {
 protected:
  SearchThread() {
    settings.enabled = true;
    settings.speed = tandel_search::settings::Speed::fast;
    wire->answer = worker_plugin_answer;
    // The fixture keeps the sending end for commands and the receiving end for snapshots. The
    // other two ends go to the loop.
    auto [command_tx, command_rx] = parvel_ui::worker::Channel<SearchCommand>::make();
    auto [snapshot_tx, snapshot_rx] = parvel_ui::worker::Channel<Snapshot>::make();
    commands = std::move(command_tx);
    snapshots = std::move(snapshot_rx);
    parvel_ui::search::ThreadSetup setup{
        .factory = [this](indexer::Hooks hooks, tandel_search::settings::SearchSettings given) {
          // Recorded before the fault can strike, so `built_with` counts attempts to build,
          // including those that throw.
          built_with.push_back(given);
          if (fault_in_factory) fault_in_factory();
          indexer::Options options;
          options.settings_dir = dir.path();
          // The indexer gets copies of the fakes. They have to share their state with the members,
          // since tests move `clock` and read `server.state` from outside.
          return indexer::Indexer(wire, std::make_unique<tandel_testing::FakeIndexServer>(server),
                                  std::make_unique<tandel_testing::FakeMachine>(machine),
                                  std::make_unique<tandel_testing::FakeIndexClock>(clock), std::move(hooks),
                                  options, given);
        },
        .commands = std::move(command_rx),
        .snapshots = std::move(snapshot_tx),
        .repaint = std::make_shared<const std::function<void()>>([this] { ++repaints; }),
        .search = search,
        .status = status,
        .stop = stop,
        .dir = dir.path(),
        .settings = settings,
        .clock = std::make_shared<tandel_testing::FakeIndexClock>(clock),
        .write_line = [this](std::string_view line) { on_line(line); },
    };
    thread.emplace(std::move(setup));
  }

  // This only queues the command. It takes effect in the next pass, together with whatever else is
  // queued by then.
  void send(SearchCommand::Kind command) { ASSERT_TRUE(commands.send(SearchCommand{std::move(command)})); }
  // One pass of the loop without waiting for commands.
  void pass() { ASSERT_TRUE(thread->pass(0ns)); }
  // Passes, moving the clock by each wait the loop asks for, until `done`.
  bool passes_until(const std::function<bool()>& done, int most = 200) {
    for (int i = 0; i < most; ++i) {
      if (!thread->pass(0ns)) return false;
      if (done()) return true;
      // A step of the clock is at most 5 s, so a wait of 60 s is crossed in 12 passes.
      clock.advance(std::min<indexer::Duration>(thread->wait(), 5s));
    }
    return false;
  }
  // Empties the channel, so a second call returns only the snapshots sent since the first.
  std::vector<Snapshot> received() {
    std::vector<Snapshot> out;
    while (auto s = snapshots.try_recv()) out.push_back(std::move(*s));
    return out;
  }
  // Virtual so that a derived fixture can look at the state at the very moment a line is written,
  // in the middle of a pass.
  virtual void on_line(std::string_view line) { lines.emplace_back(line); }

  tandel_testing::TempDir dir;
  tandel_testing::FakeIndexClock clock;
  tandel_testing::FakeMachine machine;
  tandel_testing::FakeIndexServer server;
  std::shared_ptr<tandel_testing::FakeWire> wire = std::make_shared<tandel_testing::FakeWire>();
  tandel_search::settings::SearchSettings settings;
  // Has to stay above `search`, whose initialiser uses it: members are initialised in the order
  // they are declared.
  tandel_search::local::StatusHandle status{SearchStatus{SearchStatus::Off{}}};
  std::shared_ptr<tandel_search::local::LocalSearch> search =
      std::make_shared<tandel_search::local::LocalSearch>(status);
  std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
  parvel_ui::worker::Channel<SearchCommand>::Sender commands;
  parvel_ui::worker::Channel<Snapshot>::Receiver snapshots;
  std::vector<tandel_search::settings::SearchSettings> built_with;
  std::function<void()> fault_in_factory;
  std::vector<std::string> lines;
  int repaints = 0;
  // Declared last so that it is destroyed first: its callbacks reach into the members above
  // through `this`.
  std::optional<Thread> thread;
};

TEST_F(SearchThread, CommandsQueuedTogetherAreAppliedInOrderBeforeOneStep) {
  auto off = settings;
  off.enabled = false;
  auto gentle = settings;
  gentle.speed = tandel_search::settings::Speed::gentle;
  // The sign-out and the switched-off settings in the middle leave no trace, because the indexer
  // is built only after the whole batch has been applied. What counts is the final state: signed
  // in, enabled and gentle.
  send(SearchCommand::SignedIn{true});
  send(SearchCommand::SignedIn{false});
  send(SearchCommand::Settings{off});
  send(SearchCommand::Settings{gentle});
  send(SearchCommand::SignedIn{true});
  pass();
  // One build, with the last settings, after every command of the batch.
  ASSERT_EQ(built_with.size(), 1u);
  EXPECT_EQ(built_with[0], gentle);
  EXPECT_TRUE(thread->has_indexer());
  EXPECT_EQ(received().size(), 1u);
  EXPECT_EQ(repaints, 1);
}

TEST_F(SearchThread, SigningOutFinishesTheIndexerAndSigningInBuildsOneAtTheNextPass) {
  send(SearchCommand::SignedIn{true});
  ASSERT_TRUE(passes_until([&] { return search->catalog_id().has_value(); }));
  const std::string id = *search->catalog_id();
  // The loop and the search object the agent uses must name the same catalogue. The loop's side is
  // checked here, as the id was read from the other.
  EXPECT_EQ(thread->held_catalog(), id);

  send(SearchCommand::SignedIn{false});
  pass();
  EXPECT_FALSE(thread->has_indexer());
  EXPECT_FALSE(search->catalog_id().has_value());  // the agent's index went with it
  // No server call after the indexer was finished, however long the thread runs.
  const auto calls = server.state->calls.size();
  for (int i = 0; i < 5; ++i) {
    clock.advance(60s);
    pass();
  }
  EXPECT_EQ(server.state->calls.size(), calls);
  // With no indexer there is nothing due, and the loop asks for a wait of a minute.
  EXPECT_EQ(thread->wait(), 60s);
  auto snaps = received();
  ASSERT_FALSE(snaps.empty());
  EXPECT_TRUE(std::holds_alternative<SearchStatus::NotSignedIn>(snaps.back().status.kind));
  EXPECT_EQ(status.get(), snaps.back().status);

  send(SearchCommand::SignedIn{true});
  pass();
  EXPECT_EQ(built_with.size(), 2u);
  EXPECT_TRUE(thread->has_indexer());
}

TEST_F(SearchThread, ACountAskedWithoutAnIndexerReachesTheNextOneOnly) {
  send(SearchCommand::CountNow{});
  pass();
  // The request is kept while there is no indexer, and given to the next one built. `count_wanted`
  // is cleared at that point, so it is served once.
  EXPECT_TRUE(thread->count_wanted());
  EXPECT_FALSE(thread->has_indexer());

  send(SearchCommand::SignedIn{true});
  pass();
  ASSERT_TRUE(thread->has_indexer());
  EXPECT_FALSE(thread->count_wanted());
  EXPECT_NE(thread->indexer()->catalog_count_state().kind, parvel_ui::search::CatalogCount::NotAsked);

  // Built again after a sign-out and in: the count is not asked again.
  send(SearchCommand::SignedIn{false});
  // Both commands fall into one batch, yet a second indexer is built. Signing out finishes the
  // existing one as soon as the command is applied, and does not wait for the end of the batch.
  send(SearchCommand::SignedIn{true});
  pass();
  ASSERT_EQ(built_with.size(), 2u);
  EXPECT_EQ(thread->indexer()->catalog_count_state().kind, parvel_ui::search::CatalogCount::NotAsked);
}

struct WorkerFaultCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // True puts the fault into the plug-in's answer, which is reached while the indexer works. False
  // puts it into the factory, before there is an indexer.
  bool in_step;
  std::function<void()> fault;
};

class SearchThreadFaults : public SearchThread, public ::testing::WithParamInterface<WorkerFaultCase> {};

// Rounds 0 to 2 each build an indexer, lose it to the fault and wait a minute. Round 3 passes once
// more after the third minute and must find that nothing new is built.
TEST_P(SearchThreadFaults, TwoFreshIndexersAMinuteApartThenNoneForGood) {
  const WorkerFaultCase& c = GetParam();
  if (c.in_step) {
    wire->answer = [fault = c.fault](const tandel_testing::FakeWire::Call&) -> tandel_core::bridge::Result<Value> {
      fault();
      return Value::object();
    };
  } else {
    fault_in_factory = c.fault;
  }
  send(SearchCommand::SignedIn{true});
  std::vector<CrashState> shown;  // after each fault; an unchanged snapshot is not sent again
  for (int round = 0; round < 4; ++round) {
    // A step may need a few passes before it calls the plug-in.
    const std::uint32_t before = thread->crashes();
    // In the last round the condition is true after the first pass, because no further crash is
    // expected there to wait for.
    ASSERT_TRUE(passes_until([&] { return thread->crashes() > before || round == 3; }, 20)) << round;
    (void)received();
    if (round < 3) {
      ASSERT_TRUE(thread->last_sent().has_value());
      // Taken from `last_sent`, not from the channel: the first two faults both show Restarting,
      // and a snapshot equal to the one before does not come through.
      shown.push_back(thread->last_sent()->crash);
      EXPECT_FALSE(thread->has_indexer());
      EXPECT_EQ(thread->wait(), 60s);
      EXPECT_TRUE(std::holds_alternative<SearchStatus::Stopped>(status.get().kind));
      // Moves the clock to the end of the pause, so the next round's first pass may build again.
      clock.advance(60s);
    }
  }
  EXPECT_EQ(thread->crashes(), 3u);
  // The count is the same wherever the fault strikes: three failed builds, or three good ones that
  // each fail in a step.
  EXPECT_EQ(built_with.size(), 3u);  // never a fourth
  EXPECT_FALSE(thread->has_indexer());
  EXPECT_EQ(thread->wait(), 60s);
  EXPECT_EQ(shown, (std::vector<CrashState>{CrashState::Restarting, CrashState::Restarting, CrashState::Stopped}));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "parvel-window: photo index: the indexer stopped on an internal error (1 of 3); a fresh one "
                       "in a minute",
                       "parvel-window: photo index: the indexer stopped on an internal error (2 of 3); a fresh one "
                       "in a minute",
                       "parvel-window: photo index: the indexer stopped on an internal error (3 of 3); not again "
                       "until the window is opened again",
                   }));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SearchThreadFaults,
    ::testing::Values(WorkerFaultCase{"FactoryThrows", false, [] { throw std::runtime_error("no indexer today"); }},
                      WorkerFaultCase{"FactoryPanics", false,
                                      [] { tandel_reports::panic::panic("a broken invariant"); }},
                      WorkerFaultCase{"StepThrows", true, [] { throw std::logic_error("a step fault"); }}),
    [](const ::testing::TestParamInfo<WorkerFaultCase>& info) { return std::string(info.param.name); });

TEST_F(SearchThread, AnUnchangedSnapshotIsNeitherSentNorPublished) {
  send(SearchCommand::SignedIn{true});
  ASSERT_TRUE(passes_until([&] { return search->catalog_id().has_value(); }));
  // Let everything due settle, then nothing changes from one pass to the next.
  for (int i = 0; i < 50; ++i) {
    clock.advance(1s);
    pass();
  }
  (void)received();
  const int repainted = repaints;
  const SearchStatus marker{SearchStatus::RestartNeeded{}};
  // Put in from outside behind the loop's back. If the pass published its unchanged status again,
  // the marker would be overwritten and the last check would fail.
  status.set(marker);
  pass();
  EXPECT_TRUE(received().empty());
  EXPECT_EQ(repaints, repainted);
  EXPECT_EQ(status.get(), marker);
}

// What a snapshot's rows and status line say against each other: empty when
// they agree.
std::string worker_disagreement(const Snapshot& snap) {
  const auto* on = std::get_if<SearchStatus::On>(&snap.status.kind);
  // Only the On status carries counts, so with any other there is nothing to compare.
  if (on == nullptr) return {};
  using tandel_search::store::PhotoState;
  // Photos in these two states still need work. With three New photos, for example, a status of
  // UpToDate is a contradiction and is reported.
  const std::uint64_t to_do = snap.counts.state(PhotoState::New) + snap.counts.state(PhotoState::Prepared);
  if (on->indexed != snap.counts.searchable || on->total != snap.counts.total)
    return fmt::format("the status counts {} of {}, the rows {} of {}", on->indexed, on->total, snap.counts.searchable,
                       snap.counts.total);
  if (on->activity.kind == tandel_core::search::Activity::UpToDate && to_do > 0)
    return fmt::format("up to date above {} photos to do", to_do);
  return {};
}

TEST_F(SearchThread, TheRowsAndTheStatusComeFromOneReading) {
  // Lightroom renders nothing: every try of a photo writes to the index.
  wire->answer = [](const tandel_testing::FakeWire::Call& call) -> tandel_core::bridge::Result<Value> {
    // Everything but thumbnails is answered as before, so the catalogue is still read normally and
    // only the rendering fails.
    if (call.method != "photo.thumbnails") return worker_plugin_answer(call);
    Value rendered = Value::array();
    for (const auto& id : call.params["photoIds"])
      rendered.push_back(Value::object({{"photoId", id}, {"error", Value::object({{"code", "THUMBNAIL_FAILED"}})}}));
    return Value::object({{"thumbnails", rendered}});
  };
  send(SearchCommand::SignedIn{true});
  // The catalogue is read and its photos tried in a burst well inside a
  // second; the passes follow the waits the thread asks for.
  std::vector<Snapshot> seen;
  const auto start = clock.now();
  // Ends after 30 s of the moved clock. The limit of 200 passes keeps a loop that asks for waits
  // of zero from running forever.
  for (int i = 0; i < 200 && clock.now() - start < 30s; ++i) {
    pass();
    for (auto& snap : received()) seen.push_back(std::move(snap));
    // The wait is taken in full, unlike in `passes_until`, which cuts it at 5 s. A snapshot that
    // comes late or is stale then shows up as it would with the loop's own timing.
    clock.advance(thread->wait());
  }
  ASSERT_FALSE(seen.empty());
  for (const auto& snap : seen) EXPECT_EQ(worker_disagreement(snap), "") << snap.status.context_line();
  // A second after the burst the page shows what it left.
  EXPECT_EQ(seen.back().counts.total, 3u);
  // No photo was rendered, so all three are still New after the tries, and the last status must
  // not claim otherwise.
  EXPECT_EQ(seen.back().counts.state(tandel_search::store::PhotoState::New), 3u);
  EXPECT_EQ(status.get(), seen.back().status);
}

TEST_F(SearchThread, WithoutAnIndexerTheSnapshotSaysOffOrSignedOut) {
  // Without any command the loop counts as signed out, although search is enabled in the settings
  // it was started with.
  pass();
  auto snaps = received();
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<SearchStatus::NotSignedIn>(snaps[0].status.kind));
  EXPECT_EQ(snaps[0].crash, CrashState::Running);

  auto off = settings;
  off.enabled = false;
  send(SearchCommand::Settings{off});
  // Still signed out, but Off is shown: the switch comes before the sign-in when both would
  // explain why there is no indexer.
  pass();
  snaps = received();
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<SearchStatus::Off>(snaps[0].status.kind));
  EXPECT_EQ(status.get(), SearchStatus{SearchStatus::Off{}});
}

// Points the photo table past the end of the file, as a damaged file reads.
void damage_worker_index(const fs::path& file) {
  auto conn = tandel_search::sql::Connection::open(file, tandel_search::sql::read_write);
  ASSERT_TRUE(conn.has_value());
  // The schema table can be edited only while `writable_schema` is on. The new schema version
  // makes connections that are already open read the schema again, otherwise they would go on with
  // the root page they remember.
  ASSERT_TRUE(conn->execute_batch("PRAGMA writable_schema = ON;"
                                  "UPDATE sqlite_schema SET rootpage = 100000 WHERE tbl_name = 'photo';"
                                  "PRAGMA schema_version = 987654;"
                                  "PRAGMA writable_schema = OFF;")
                  .has_value());
}

class SearchThreadSetAside : public SearchThread {
 protected:
  void on_line(std::string_view line) override {
    if (line.find("the index was damaged: set aside") != std::string_view::npos) {
      // The id is read while the line is being written, since by the end of the pass the index is
      // open again and the gap could no longer be seen.
      held_while_set_aside = search->catalog_id();
      set_aside_seen = true;
    }
    SearchThread::on_line(line);
  }
  std::optional<std::string> held_while_set_aside;
  bool set_aside_seen = false;
};

TEST_F(SearchThreadSetAside, ADamagedIndexSetAsideIsOpenedAgainUnderTheSameId) {
  send(SearchCommand::SignedIn{true});
  ASSERT_TRUE(passes_until([&] { return search->catalog_id().has_value(); }));
  const std::string id = *search->catalog_id();
  damage_worker_index(dir.path() / "search" / id / "index.sqlite");
  send(SearchCommand::RetryFailed{});
  // Stops right after the pass in which the line appeared, so the checks below see the state that
  // this one pass left.
  ASSERT_TRUE(passes_until([&] { return set_aside_seen; }, 50));
  EXPECT_EQ(held_while_set_aside, std::nullopt);  // the read-only connection was closed first
  // The same pass opened the fresh file read-only, under the same id.
  EXPECT_EQ(search->catalog_id(), id);
  EXPECT_EQ(thread->held_catalog(), id);
  // The damaged file must still be there under a new name in the same folder, not deleted.
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(dir.path() / "search" / id)) {
    kept |= entry.path().filename().string().starts_with("index.damaged-");
  }
  EXPECT_TRUE(kept);
}

TEST_F(SearchThread, TheStatisticsLineEveryFiveMinutes) {
  send(SearchCommand::SignedIn{true});
  ASSERT_TRUE(passes_until([&] { return search->catalog_id().has_value(); }));
  clock.advance(300s);
  pass();  // the first line is due, but no poll came: none written
  lines.clear();
  // Each time gets 900 µs on top, so the expected figures hold only if fractions are cut off:
  // rounding would turn 90.9 ms into 91.
  for (const std::int64_t ms : {120, 40, 310, 80, 500, 60, 90, 100, 70, 50}) {
    send(SearchCommand::Poll{std::chrono::milliseconds(ms) + 900us, std::nullopt});
  }
  const auto stats_lines = [&] {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      if (l.find("round trip") != std::string::npos) out.push_back(l);
    }
    return out;
  };
  // The five minutes run from the pass above in which a line was due, even though none was
  // written. One second short of 300 there must be no line.
  clock.advance(299s);
  pass();
  EXPECT_TRUE(stats_lines().empty());
  clock.advance(1s);
  pass();
  const std::vector<std::string> stats = stats_lines();
  ASSERT_EQ(stats.size(), 1u) << fmt::format("{}", fmt::join(lines, "\n"));
  EXPECT_TRUE(stats[0].starts_with("parvel-window: photo index: ")) << stats[0];
  EXPECT_NE(stats[0].find(" described; 0 thumbnails (slowest call 0 ms), 0 sent; 0.0 thumbnails a minute, "),
            std::string::npos)
      << stats[0];
  // Whole milliseconds, sorted: 40 50 60 70 80 90 100 120 310 500.
  EXPECT_TRUE(stats[0].ends_with("Lightroom's round trip over 10 polls: median 90 ms, p90 500 ms, p99 500 ms, "
                                 "slowest 500 ms, 2 over 300 ms"))
      << stats[0];

  // With search off the polls are taken, but no line is written.
  lines.clear();
  auto off = settings;
  off.enabled = false;
  send(SearchCommand::Settings{off});
  send(SearchCommand::Poll{20ms, 7});
  clock.advance(300s);
  pass();
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("round trip") != std::string::npos; }));
  // Search is on again and another five minutes pass, but there is still no line: the poll taken
  // while search was off was not saved up for later.
  send(SearchCommand::Settings{settings});
  clock.advance(300s);
  pass();
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("round trip") != std::string::npos; }));
}

TEST(SearchWorkerHandle, DroppingItStopsTheThreadAndPollsAreSent) {
  auto [command_tx, command_rx] = parvel_ui::worker::Channel<SearchCommand>::make();
  auto [snapshot_tx, snapshot_rx] = parvel_ui::worker::Channel<Snapshot>::make();
  auto stop = std::make_shared<std::atomic<bool>>(false);
  parvel_ui::search::PollObserver observer;
  {
    // No loop runs in this test. The handle is given one end of each channel, and the test reads
    // the command end itself to see what was sent.
    parvel_ui::search::SearchWorker worker(std::move(command_tx), std::move(snapshot_rx), stop);
    observer = worker.poll_observer();
    (*observer)(1'234'567'891ns, 42);
  }
  // The flag is set by the handle's destructor at the end of the block above.
  EXPECT_TRUE(stop->load());
  auto poll = command_rx.try_recv();
  ASSERT_TRUE(poll.has_value());
  const auto* p = std::get_if<SearchCommand::Poll>(&poll->kind);
  ASSERT_NE(p, nullptr);
  // The time arrives in whole nanoseconds, so cutting it to milliseconds is left to the
  // statistics.
  EXPECT_EQ(p->took, 1'234'567'891ns);
  EXPECT_EQ(p->selected, 42);
  // The destructor sends a command as well as setting the flag, so a loop that is waiting for
  // commands wakes up and can see it. It comes after the poll, as the channel keeps the order.
  auto wake = command_rx.try_recv();
  ASSERT_TRUE(wake.has_value());
  EXPECT_TRUE(std::holds_alternative<SearchCommand::StatusNow>(wake->kind));
  // The observer outlives the worker; its sends after the thread ended are dropped quietly.
  command_rx = {};
  (*observer)(1ms, std::nullopt);
  EXPECT_EQ(parvel_ui::search::dev_limit(), std::nullopt);
}

}  // namespace
