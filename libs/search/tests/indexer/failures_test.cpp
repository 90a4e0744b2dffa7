// Where the indexer's failures end: a full disk stops everything once, a
// damaged index is set aside and rebuilt, the plug-in's and the server's
// failures move the right due time, and a reading whose end cannot be stored
// is tried again, then given up.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "indexer/server_side_fixture.hpp"

namespace tandel_search::indexer::testing {
namespace {

namespace fs = std::filesystem;

class FailureHandling : public ServerSideTest {
 protected:
  // A results page of photos 1..n the index must store.
  void page_of_photos(std::int64_t n) {
    idx::ResultsPage page;
    for (std::int64_t id = 1; id <= n; ++id) page.items.push_back(described(id, std::to_string(id)));
    page.cursor = std::to_string(n);
    server.state->results.push_back(std::move(page));
  }
  // The index file stops growing, as on a full disk.
  void fill_disk() { ASSERT_TRUE(index().conn.execute_batch("PRAGMA max_page_count = 1").has_value()); }
  // Every write of the index's meta table fails with a plain SQLite error.
  void refuse_meta_writes() {
    // The triggers are TEMP, so they belong to this connection and are not written to the index
    // file. RAISE(ABORT) undoes just the refused statement and reports a constraint error, which
    // is neither a full disk nor damage, so it takes the path for other errors.
    ASSERT_TRUE(index()
                    .conn
                    .execute_batch("CREATE TEMP TRIGGER refuse_meta_insert BEFORE INSERT ON main.meta "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                                   "CREATE TEMP TRIGGER refuse_meta_update BEFORE UPDATE ON main.meta "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                    .has_value());
  }
  void allow_meta_writes() {
    ASSERT_TRUE(
        index().conn.execute_batch("DROP TRIGGER refuse_meta_insert; DROP TRIGGER refuse_meta_update;").has_value());
  }
  // Points the meta table past the end of the file from a second connection,
  // as a damaged file would read.
  void damage_on_disk() {
    const fs::path file = dir.path() / "search" / st().catalog->id / "index.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Setting writable_schema lets an UPDATE reach sqlite_schema. Page 100000 lies far beyond the
    // end of this small file, so following the meta table's root page fails as corruption.
    const char* sql =
        "PRAGMA writable_schema = ON;"
        "UPDATE sqlite_schema SET rootpage = 100000 WHERE name = 'meta';"
        "PRAGMA writable_schema = OFF;";
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    // An open connection keeps its parsed schema until the schema version changes, and editing
    // sqlite_schema by hand does not change it. Raising the version by one makes the indexer's own
    // connection load the altered root page; otherwise it would go on using the old one.
    int version = 0;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW) version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    const std::string bump = fmt::format("PRAGMA writable_schema = ON; PRAGMA schema_version = {};", version + 1);
    EXPECT_EQ(sqlite3_exec(db, bump.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
};

TEST_F(FailureHandling, AFullDiskStopsEverythingWithOneReport) {
  open_catalog_of(300);
  // SQLite will not set the page limit below the file's present size, so this freezes the file as
  // it is: existing pages can still be rewritten, but the page of 300 photos needs new ones.
  fill_disk();
  page_of_photos(300);
  run(Action::Results);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].kind, "index_disk_full");
  EXPECT_EQ(reports[0].message, "the disk is full: the photo index stopped");
  EXPECT_EQ(reports[0].fields, (std::vector<ReportField>{{"phase", std::string("results")},
                                                         {"free_mb", std::uint64_t{107'374}}}));
  EXPECT_EQ(machine.state->free_asked.back(), dir.path());
  EXPECT_EQ(st().disk_full_until, now() + 600s);
  // While the stop lasts only Probe is planned, so nothing that writes to the index is started.
  EXPECT_EQ(planned(), (std::vector<Action>{Action::Probe}));
  EXPECT_EQ(st().results_due, now() + 60s);

  // A second failure 100 s later extends the stop without a second report.
  clock.advance(100s);
  // The free space is unknown this time, and the stop is extended all the same.
  machine.state->free_bytes.reset();
  page_of_photos(300);
  run(Action::Results);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(noted("the disk is full: indexing stopped, nothing half written"), 1u);
  EXPECT_EQ(st().disk_full_until, now() + 600s);
  // Photo 1 comes first in the page, so its unchanged state shows that the writes before the
  // failure were undone with the rest.
  EXPECT_EQ(state_of(1), "new");  // nothing half written

  // The stop ends by itself.
  clock.advance(600s);
  indexer->step_action();
  EXPECT_FALSE(st().disk_full_until.has_value());
}

TEST_F(FailureHandling, ADamagedIndexIsSetAsideAndReadAgain) {
  open_catalog_of(5);
  // This queued thumbnail belongs to the index about to be lost; the empty queue checked below
  // shows that it goes with it.
  queue(1);
  const std::string id = st().catalog->id;
  damage_on_disk();
  run(Action::Results);

  EXPECT_EQ(set_aside, (std::vector<std::string>{id}));
  ASSERT_EQ(reports.size(), 1u) << all_notes();
  EXPECT_EQ(reports[0].kind, "index_damaged");
  EXPECT_EQ(reports[0].fields, (std::vector<ReportField>{{"phase", std::string("results")},
                                                         {"code", std::string("damaged")}}));
  EXPECT_EQ(noted("the index was damaged: set aside; rebuilding from the server"), 1u);
  ASSERT_TRUE(st().catalog && st().catalog->index);
  EXPECT_EQ(st().catalog->id, id);  // the same catalogue, a fresh index
  // The fallback of 99 keeps a failed count from passing as an empty index.
  EXPECT_EQ(index().photo_count().value_or(99), 0u);
  EXPECT_TRUE(st().pending.empty());
  // The fresh index has no photos, so the catalogue is read from the start, while results fall due
  // at once to bring back what the server already has.
  EXPECT_TRUE(std::holds_alternative<reading::Paging>(st().scan));
  EXPECT_TRUE(st().start_wanted);
  EXPECT_EQ(st().results_due, now());
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(dir.path() / "search" / id)) {
    // The damaged file is kept beside the fresh one under a new name, not deleted.
    kept |= entry.path().filename().string().starts_with("index.damaged-");
  }
  EXPECT_TRUE(kept);
}

// An error that is neither a full disk nor damage leaves the index in place: Results waits 60 s,
// the bridge work 30 s, and there is one note but no report.
TEST_F(FailureHandling, OtherIndexErrorsWaitForTheBridge) {
  open_catalog_of(3);
  refuse_meta_writes();
  page_of_photos(2);
  run(Action::Results);
  EXPECT_EQ(st().results_due, now() + 60s);
  EXPECT_EQ(st().bridge_due, now() + 30s);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(notes[0].starts_with("the index (results): ")) << notes[0];
  EXPECT_TRUE(reports.empty());
}

TEST_F(FailureHandling, TheEndOfAPassIsTriedTwiceThenANewPassWaits) {
  open_catalog_of(3);
  FullPass pass;
  pass.seen = {1, 2, 3};
  pass.samples = {"uuid-1"};
  pass.started = now();
  st().scan = reading::Closing{0, pass};
  refuse_meta_writes();
  // Each failed close keeps the collected pass and raises the counter, so the same end can be
  // stored again 30 s later without rereading the catalogue.
  for (std::uint32_t attempt = 1; attempt <= 2; ++attempt) {
    run(Action::Scan);
    const auto* closing = std::get_if<reading::Closing>(&st().scan);
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->attempt, attempt);
    EXPECT_EQ(st().bridge_due, now() + 30s);
  }
  // The third failure gives up: the pass starts over with nothing seen, and only after ten
  // minutes, so a lasting error does not cause one full read after another.
  run(Action::Scan);
  const auto* paging = std::get_if<reading::Paging>(&st().scan);
  ASSERT_NE(paging, nullptr);
  EXPECT_TRUE(paging->pass.seen.empty());
  EXPECT_EQ(st().bridge_due, now() + 600s);
  EXPECT_EQ(noted("a full pass over the catalog starts"), 1u);
  ASSERT_FALSE(notes.empty());
  EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const std::string& n) {
    return n.starts_with("the end of the pass could not be stored (") && n.ends_with("): a new pass later");
  })) << all_notes();
}

TEST_F(FailureHandling, AChangeThatCannotBeStoredIsReadAgainAtTheNextCheck) {
  open_catalog_of(3);
  // The listing holds ids 1 and 2 while the index has three photos, so storing it means removing
  // photo 3, which the trigger below refuses.
  st().scan = reading::Diffing{{1, 2}, 2, 2, 0};
  ASSERT_TRUE(index()
                  .conn
                  .execute_batch("CREATE TEMP TRIGGER refuse_tombstone BEFORE DELETE ON main.photo "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                  .has_value());
  run(Action::Scan);
  run(Action::Scan);
  EXPECT_TRUE(std::holds_alternative<reading::Diffing>(st().scan));
  // Two failures keep the listing; the third drops it and goes idle. Photo 3 stays in the index,
  // and the difference is left for the next check to find.
  run(Action::Scan);
  EXPECT_TRUE(std::holds_alternative<reading::Idle>(st().scan));
  EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const std::string& n) {
    return n.starts_with("the catalog's change could not be stored (");
  })) << all_notes();
  EXPECT_EQ(index().photo_count().value_or(0), 3u);
}

TEST_F(FailureHandling, ServerFailuresByKind) {
  struct Case {
    const char* name;
    server::ServerError error;
    Duration server_wait;  // from now
    bool signed_out;
    bool sign_out_wanted;
    bool not_entitled;
  };
  // A wait of 0s means that the shared server wait is not moved. Both sign-in failures empty the
  // queue, but only the first asks for a sign-out. A wait of Duration::max() is cut to an hour, as
  // adding it to the current time could overflow. A missing run clears the run and asks for a new
  // start after 5 s.
  const std::vector<Case> cases = {
      {"signed out", server::ServerError::signed_out(), 0s, true, true, false},
      {"not a signed-in device", server::ServerError::not_signed_in_device(), 0s, true, false, false},
      {"plan required", server::ServerError::plan_required(), 0s, false, false, true},
      {"asked to wait", server::ServerError::wait_for(42s), 42s, false, false, false},
      {"asked to wait for ever", server::ServerError::wait_for(Duration::max()), 1h, false, false, false},
      {"no such run", server::ServerError::no_such_run(), 5s, false, false, false},
      {"unavailable", server::ServerError::unavailable("unreachable"), 30s, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fake server for each case keeps replies scripted for one failure from reaching the
    // next.
    server = tandel_testing::FakeIndexServer{};
    notes.clear();
    open_catalog_of(3);
    queue(1);
    server.state->results.push_back(std::unexpected(c.error));
    run(Action::Results);
    EXPECT_EQ(notes.front(), fmt::format("Results: the server: {}", c.error.display()));
    EXPECT_EQ(st().server_wait_until, now() + c.server_wait);
    EXPECT_EQ(st().server_signed_out, c.signed_out);
    EXPECT_EQ(st().sign_out_wanted, c.sign_out_wanted);
    EXPECT_EQ(indexer->wants_sign_out(), c.sign_out_wanted);
    EXPECT_EQ(st().not_entitled, c.not_entitled);
    EXPECT_EQ(st().pending.empty(), c.signed_out || c.not_entitled);
    if (c.signed_out) EXPECT_EQ(planned(), (std::vector<Action>{Action::Probe}));
    if (c.not_entitled) EXPECT_EQ(st().status_due, now() + 600s);
    if (c.error.kind == server::ServerError::Kind::NoSuchRun) {
      EXPECT_FALSE(st().run.has_value());
      EXPECT_TRUE(st().start_wanted);
    }
  }
}

TEST_F(FailureHandling, RefusedOrTooLargeWaitTenMinutesOnTheActionsOwnTime) {
  open_catalog_of(3);
  server.state->results.push_back(std::unexpected(server::ServerError::refused()));
  run(Action::Results);
  EXPECT_EQ(st().results_due, now() + 600s);
  server.state->status.push_back(std::unexpected(server::ServerError::too_large()));
  st().status_wanted = true;
  run(Action::Status);
  EXPECT_EQ(st().status_due, now() + 600s);
  // The shared server wait has not moved, so a refused Results or Status does not hold back the
  // other server actions.
  EXPECT_EQ(st().server_wait_until, now());
}

TEST_F(FailureHandling, AnUnavailableServerIsAskedLessOftenUntilItAnswers) {
  open_catalog_of(3);
  std::vector<Duration> waits;
  for (int i = 0; i < 7; ++i) {
    server.state->results.push_back(std::unexpected(server::ServerError::unavailable("http")));
    run(Action::Results);
    waits.push_back(st().server_wait_until - now());
  }
  // The wait doubles from 30 s and is capped at 600 s: after 480 s it would be 960 s, so it stays
  // at 600 s.
  EXPECT_EQ(waits, (std::vector<Duration>{30s, 60s, 120s, 240s, 480s, 600s, 600s}));
  run(Action::Results);  // answered
  EXPECT_EQ(st().server_retry, 30s);
}

TEST_F(FailureHandling, UnreachableLightroomWaitsLongerWithOneNote) {
  make();
  std::vector<Duration> waits;
  // No reply is scripted for catalog.info, so each Connect finds Lightroom unreachable. The wait
  // doubles from 5 s to 40 s, then stops at 60 s instead of 80 s.
  for (int i = 0; i < 6; ++i) {
    run(Action::Connect);
    waits.push_back(st().connect_due - now());
  }
  EXPECT_EQ(waits, (std::vector<Duration>{5s, 10s, 20s, 40s, 60s, 60s}));
  EXPECT_TRUE(st().lightroom_closed);
  // Six failures leave one note, since only the change to closed is worth telling.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "Lightroom not reached (unreachable); waiting");
}

TEST_F(FailureHandling, ABusyBridgeRetriesHalfASecondLaterOnTheRightTime) {
  struct Case {
    Action action;
    // A pointer to the due time that the action must move, so one loop can check different fields.
    // Positions appears twice because it moves positions_due with an empty queue and bridge_due
    // when positions are queued.
    Instant IndexerState::*due;
    bool queue_positions;
  };
  const std::vector<Case> cases = {
      {Action::Connect, &IndexerState::connect_due, false},
      {Action::Positions, &IndexerState::positions_due, false},
      {Action::Positions, &IndexerState::bridge_due, true},
      {Action::Scan, &IndexerState::bridge_due, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}{}", name(c.action), c.queue_positions ? " with a queue" : ""));
    wire = std::make_shared<tandel_testing::FakeWire>();
    open_catalog_of(3);
    if (c.action == Action::Connect) st().reconnect = true;
    if (c.action == Action::Scan) IndexerPeek::start_full_pass(*indexer, now());
    if (c.queue_positions) st().position_queue = {1, 2};
    wire->busy = true;
    const Instant bridge_before = st().bridge_due;
    run(c.action);
    EXPECT_EQ(st().*c.due, now() + 500ms);
    // A busy Connect or an unqueued Positions must leave the bridge's own time alone, or it would
    // delay reading that is not its concern.
    if (c.due != &IndexerState::bridge_due) EXPECT_EQ(st().bridge_due, bridge_before);
    EXPECT_EQ(st().stats.bridge_failures, 1u);
  }
}

}  // namespace
}  // namespace tandel_search::indexer::testing
