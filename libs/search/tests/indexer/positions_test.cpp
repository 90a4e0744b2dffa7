// The Positions action: stale positions cleared only by a real answer, missing
// ones read 100 rows at a time, none asked twice before a reconnection.
#include <gtest/gtest.h>

#include <set>

#include "indexer/server_side_fixture.hpp"

namespace tandel_search::indexer::testing {
namespace {

// Sets up a catalogue with known positions, scripts what the wire answers, and reads the outcome
// back from the index and the recorded calls. open_placed comes first in each test, as it makes
// the indexer and opens the index the other helpers work on.
class PositionsAction : public ServerSideTest {
 protected:
  // A scanned catalogue of photos 1..n; those in `placed` have a position.
  void open_placed(std::int64_t photos, const std::set<std::int64_t>& placed) {
    make();
    auto fresh = store::Index::create(dir.path(), "/Pictures/Main.lrcat");
    ASSERT_TRUE(fresh.has_value());
    std::vector<scan::ScannedPhoto> rows;
    for (std::int64_t id = 1; id <= photos; ++id) {
      scan::ScannedPhoto p;
      p.local_id = p.master_id = id;
      p.uuid = fmt::format("uuid-{}", id);
      if (placed.contains(id)) p.gps = std::pair{48.85, 2.35};
      rows.push_back(p);
    }
    // The rows are stored and the index marked as scanned before it is moved into the indexer;
    // `fresh` is not used after that.
    ASSERT_TRUE(fresh->upsert_photos(rows).has_value());
    ASSERT_TRUE(fresh->set_scanned().has_value());
    open_with(std::move(*fresh));
  }
  void gps_photos(const std::vector<std::int64_t>& ids) {
    wire->reply("catalog.find", Value::object({{"photoIds", ids}}));
  }
  // Answers every read of rows by id with those rows, placed or not.
  void rows_answer(bool placed) {
    // The flag is captured by value because the function stays on the wire after this helper has
    // returned. One row is returned for each id asked, in the same order.
    wire->answer = [placed](const tandel_testing::FakeWire::Call& call) -> tandel_testing::FakeWire::Reply {
      Value rows = Value::array();
      for (const auto& id : call.params["photoIds"]) {
        Value row = row_value(id.get<std::int64_t>());
        if (placed) row["gps"] = Value::object({{"latitude", 51.5}, {"longitude", -0.12}});
        rows.push_back(row);
      }
      return Value::object({{"rows", rows}});
    };
  }
  // A failed read of the index shows up as an empty set, so a test expecting positions fails on
  // it.
  std::set<std::int64_t> placed_now() {
    auto ids = index().positioned().value_or(std::vector<std::int64_t>{});
    return {ids.begin(), ids.end()};
  }
  // The number of ids in each read of rows, in call order; other methods, such as the search
  // itself, are left out.
  std::vector<std::size_t> row_reads() const {
    std::vector<std::size_t> out;
    for (const auto& c : wire->calls) {
      if (c.method == "catalog.photos") out.push_back(c.params["photoIds"].size());
    }
    return out;
  }
};

// An empty list leaves all three positions alone, as it is not taken as proof that none exist. The
// list {1, 3} is taken at its word: photo 2 loses its position, and nothing is queued because 1
// and 3 already have theirs.
TEST_F(PositionsAction, OnlyARealAnswerClearsStalePositions) {
  open_placed(4, {1, 2, 3});
  gps_photos({});
  run(Action::Positions);
  EXPECT_EQ(placed_now(), (std::set<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(st().positions_due, now() + 600s);

  gps_photos({1, 3});
  run(Action::Positions);
  EXPECT_EQ(placed_now(), (std::set<std::int64_t>{1, 3}));
  EXPECT_TRUE(st().position_queue.empty());
  EXPECT_EQ(wire->calls.back().params["searchDesc"],
            Value::object({{"criteria", "hasGPSData"}, {"operation", "isTrue"}, {"value", true}}));
}

// The first run only searches and fills the queue; each later run reads one batch from it. With
// 250 of the 260 photos listed that is one search and reads of 100, 100 and 50, hence four bridge
// calls.
TEST_F(PositionsAction, MissingPositionsAreReadAHundredAtATimePaced) {
  settings.speed = settings::Speed::normal;
  open_placed(260, {});
  std::vector<std::int64_t> all;
  for (std::int64_t id = 1; id <= 250; ++id) all.push_back(id);
  gps_photos(all);
  run(Action::Positions);
  EXPECT_EQ(st().position_queue.size(), 250u);
  EXPECT_EQ(noted("250 photos with GPS to read the positions of"), 1u);
  EXPECT_EQ(due_of(Action::Positions), st().bridge_due);  // a queue is read at the catalogue pace

  rows_answer(true);
  while (!st().position_queue.empty()) {
    // One second is longer than the 300 ms pause set after each read, so the bridge is due again
    // on every pass.
    clock.advance(1s);
    run(Action::Positions);
    EXPECT_EQ(st().bridge_due, now() + 300ms);
  }
  EXPECT_EQ(row_reads(), (std::vector<std::size_t>{100, 100, 50}));
  EXPECT_EQ(placed_now().size(), 250u);
  EXPECT_EQ(st().stats.bridge_calls, 4u);
}

TEST_F(PositionsAction, ARowWithoutAPositionIsNotAskedAgainUntilTheBridgeReconnects) {
  open_placed(3, {});
  gps_photos({2});
  run(Action::Positions);
  rows_answer(false);  // Lightroom's row brings no position after all
  run(Action::Positions);
  // The id is remembered for having been asked, although no position came back; this is what keeps
  // the next search from queueing it.
  EXPECT_EQ(st().positions_read, (std::unordered_set<std::int64_t>{2}));

  gps_photos({2});
  run(Action::Positions);
  EXPECT_TRUE(st().position_queue.empty());
  // Still one note, from the first search: the second listed the same photo but queued nothing.
  EXPECT_EQ(noted("1 photos with GPS to read the positions of"), 1u);

  // After a reconnection, once Connect has read it, it is asked for again.
  wire->handshakes = 2;
  indexer->step_action();  // any action, then the handshake check
  // The new handshake count empties the set of ids already asked, which makes photo 2 eligible
  // again.
  EXPECT_TRUE(st().positions_read.empty());
  wire->reply("catalog.info", info_value("/Pictures/Main.lrcat", 3));
  run(Action::Connect);
  gps_photos({2});
  run(Action::Positions);
  EXPECT_EQ(st().position_queue, (std::deque<std::int64_t>{2}));
}

// An unknown method will not start working by itself, so the action is switched off; another
// failure leaves it planned for a later try. Neither counts as an answer, so photo 1 keeps its
// position in both cases.
TEST_F(PositionsAction, WhatTheGpsSearchCanFailWith) {
  struct Case {
    const char* code;
    bool off;
    const char* note;
  };
  const std::vector<Case> cases = {
      {"UNKNOWN_METHOD", true, "the plug-in cannot list photos with GPS: positions off until Lightroom restarts"},
      {"FIND_FAILED", false, "photos with GPS not listed: FIND_FAILED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Each case gets its own wire, notes and indexer, so positions_off from the first case cannot
    // carry over into the second.
    wire = std::make_shared<tandel_testing::FakeWire>();
    notes.clear();
    open_placed(2, {1});
    wire->fail_code("catalog.find", c.code);
    run(Action::Positions);
    EXPECT_EQ(st().positions_off, c.off);
    EXPECT_EQ(notes, (std::vector<std::string>{c.note}));
    // The next time is set in both cases; what drops the action from the plan is positions_off.
    EXPECT_EQ(st().positions_due, now() + 600s);
    EXPECT_EQ(placed_now(), (std::set<std::int64_t>{1}));
    EXPECT_EQ(planned_has(Action::Positions), !c.off);
  }
}

// A single outstanding render is enough to take the action out of the plan, with nothing else
// changed between the two checks.
TEST_F(PositionsAction, WaitsWhileLightroomRendersForUs) {
  open_placed(2, {});
  EXPECT_TRUE(planned_has(Action::Positions));
  st().renders_outstanding = 1;
  EXPECT_FALSE(planned_has(Action::Positions));
}

}  // namespace
}  // namespace tandel_search::indexer::testing
