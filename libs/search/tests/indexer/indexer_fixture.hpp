// An indexer over fakes for the scenario tests: a clock that moves only when
// told, a machine, an index server and a plug-in wire the test scripts, hooks
// that record every note and report, and a real settings folder on disk.
// `IndexerPeek` is the tests' one view of the record and its private steps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_base/uuid.hpp"
#include "tandel_search/indexer/indexer.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/index.hpp"
#include "tandel_testing/fake_clock.hpp"
#include "tandel_testing/fake_index_server.hpp"
#include "tandel_testing/fake_machine.hpp"
#include "tandel_testing/fake_wire.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_search::indexer {

// Every member is a plain pass-through, so the tests meet the same planning and actions as the
// indexer itself.
struct IndexerPeek {
  // This is a reference to the live record, not a copy: what a test writes here is what the next
  // plan or action reads.
  static IndexerState& state(Indexer& i) { return i; }
  static std::vector<std::pair<Action, Instant>> plan(Indexer& i, Instant now) { return i.plan(now); }
  // Runs one action at once without asking the plan, so a test can reach a step whose due moment
  // has not come.
  static void run(Indexer& i, Action action, Instant now) { i.run_action(action, now); }
  static void start_full_pass(Indexer& i, Instant now) { i.start_full_pass(now); }
};

namespace testing {

using namespace std::chrono_literals;
using Value = tandel_base::json::Value;

// Owns its strings, because the report hook is handed views that need not outlive the call.
struct SentReport {
  std::string kind;
  std::string message;
  std::vector<ReportField> fields;
};

// One catalogue row as the plug-in sends it.
inline Value row_value(std::int64_t id, std::optional<std::string> uuid = std::nullopt, bool missing = false) {
  // Without a uuid the row gets "uuid-<id>", so row 7 has "uuid-7". scanned_index names its photos
  // the same way, which lets a scripted row match a stored photo.
  Value row = Value::object();
  row["photoId"] = id;
  row["missing"] = missing;
  row["uuid"] = uuid ? Value(*uuid) : Value(fmt::format("uuid-{}", id));
  return row;
}

// The range is first up to but not including first + count: (5, 3) gives rows 5, 6 and 7, and a
// count of 0 gives an empty array.
inline Value rows_value(std::int64_t first, std::int64_t count) {
  Value rows = Value::array();
  for (std::int64_t id = first; id < first + count; ++id) rows.push_back(row_value(id));
  return rows;
}

// A "catalog.photos" page of rows.
inline Value page_value(std::string scan, const Value& rows, std::uint64_t total, std::uint64_t offset,
                        std::uint64_t next, bool done) {
  // Total, offset, next offset and done are taken as given and never checked against the rows, so
  // a test can script a short or contradictory page.
  return Value::object({{"scan", std::move(scan)},
                        {"rows", rows},
                        {"total", total},
                        {"offset", offset},
                        {"nextOffset", next},
                        {"done", done}});
}

// A "catalog.photos" page of bare ids.
inline Value ids_value(std::string scan, const std::vector<std::int64_t>& ids, std::uint64_t offset,
                       std::uint64_t next, bool done) {
  // Carries "photoIds" in place of "rows", and no total.
  return Value::object({{"scan", std::move(scan)},
                        {"photoIds", ids},
                        {"offset", offset},
                        {"nextOffset", next},
                        {"done", done}});
}

inline Value info_value(std::string path, std::uint64_t photos) {
  return Value::object({{"path", std::move(path)}, {"photoCount", photos}});
}

// The fakes stay members here while the indexer gets copies that share their state, so a test
// steers and observes a running indexer through these members. Call make() before st(), run(),
// planned(), due_of() or open_with(), as they dereference the optional indexer. Changes to
// settings or options reach the indexer only if made before make().
class IndexerTest : public ::testing::Test {
 protected:
  IndexerTest() {
    settings.enabled = true;
    settings.speed = settings::Speed::fast;
    settings.pause_on_battery = true;
    // The store helpers below write to this same folder, so an index made by a test is one the
    // indexer can find.
    options.settings_dir = dir.path();
  }

  // Calling it again destroys the earlier indexer and builds a fresh one over the same fakes and
  // folder. Recorded notes and reports are kept, so a test that loops clears them itself.
  Indexer& make() {
    Hooks hooks;
    hooks.note = [this](std::string_view s) { notes.emplace_back(s); };
    hooks.report = [this](std::string_view kind, std::string_view message, std::vector<ReportField> fields) {
      reports.push_back({std::string(kind), std::string(message), std::move(fields)});
    };
    hooks.before_set_aside = [this](std::string_view id) { set_aside.emplace_back(id); };
    // The wire is shared by pointer; the other three fakes are copied.
    indexer.emplace(wire, std::make_unique<tandel_testing::FakeIndexServer>(server),
                    std::make_unique<tandel_testing::FakeMachine>(machine),
                    std::make_unique<tandel_testing::FakeIndexClock>(clock), std::move(hooks), options, settings);
    return *indexer;
  }

  IndexerState& st() { return IndexerPeek::state(*indexer); }
  Instant now() const { return clock.now(); }
  void run(Action action) { IndexerPeek::run(*indexer, action, clock.now()); }
  std::vector<Action> planned() {
    std::vector<Action> out;
    for (const auto& [action, due] : IndexerPeek::plan(*indexer, clock.now())) out.push_back(action);
    return out;
  }
  // Gives the first planned entry for the action, or nullopt when the plan leaves it out.
  std::optional<Instant> due_of(Action action) {
    for (const auto& [a, due] : IndexerPeek::plan(*indexer, clock.now())) {
      if (a == action) return due;
    }
    return std::nullopt;
  }
  // True for an action in the plan whatever its due moment, so it does not mean the action is due
  // now.
  bool planned_has(Action action) { return due_of(action).has_value(); }

  // Counts notes equal to the whole sentence; a matching beginning is not enough.
  std::size_t noted(std::string_view sentence) const {
    return static_cast<std::size_t>(std::count(notes.begin(), notes.end(), sentence));
  }
  std::string all_notes() const {
    std::string out;
    for (const auto& n : notes) out += n + "\n";
    return out;
  }

  // An index of `photos` photos (local ids 1..n, uuids "uuid-<id>") made
  // straight through the store, read once completely.
  store::Index scanned_index(std::int64_t photos, std::string path = "/Pictures/Main.lrcat") {
    // EXPECT is used because gtest's ASSERT macros cannot return from a function that has a
    // result.
    auto index = store::Index::create(dir.path(), path);
    EXPECT_TRUE(index.has_value());
    std::vector<scan::ScannedPhoto> rows;
    for (std::int64_t id = 1; id <= photos; ++id) {
      scan::ScannedPhoto p;
      p.local_id = id;
      p.master_id = id;
      p.uuid = fmt::format("uuid-{}", id);
      rows.push_back(p);
    }
    EXPECT_TRUE(index->upsert_photos(rows).has_value());
    // Both marks are set after the photos are stored, so the indexer finds a finished reading and
    // only checks for changes instead of starting a full pass.
    EXPECT_TRUE(index->set_scanned().has_value());
    EXPECT_TRUE(index->set_pass_complete().has_value());
    return std::move(*index);
  }

  // Puts an open catalogue with this index and a started run in place.
  void open_with(store::Index index, std::string path = "/Pictures/Main.lrcat") {
    Catalog c;
    // The id is copied out before the index is moved into the catalogue on a later line.
    c.id = index.id;
    c.info = link::CatalogInfo{std::move(path), 0};
    c.index = std::move(index);
    st().catalog = std::move(c);
    // The run is put straight into the record without a call to the server, and start_wanted is
    // cleared to agree with it.
    st().run = RunInfo{tandel_base::Uuid::v4(), tandel_protocol::index::RunState::from("started")};
    st().start_wanted = false;
    // Both marks take the wire's present count, so the current handshake stands as already seen
    // and connected.
    st().seen_handshakes = wire->handshakes;
    st().connected_handshakes = wire->handshakes;
  }

  tandel_testing::TempDir dir;
  tandel_testing::FakeIndexClock clock;
  tandel_testing::FakeMachine machine;
  tandel_testing::FakeIndexServer server;
  std::shared_ptr<tandel_testing::FakeWire> wire = std::make_shared<tandel_testing::FakeWire>();
  settings::SearchSettings settings;
  Options options;
  std::vector<std::string> notes;
  std::vector<SentReport> reports;
  std::vector<std::string> set_aside;
  // Declared last, so it is destroyed first, while the folder and the vectors its hooks write to
  // through this still exist.
  std::optional<Indexer> indexer;
};

}  // namespace testing
}  // namespace tandel_search::indexer
