// The server's run, status and results as the indexer takes them: when the
// next fetch comes, what a status does to the run, the refusal and the
// entitlement, and when a storm of refusals is reported.
#include <gtest/gtest.h>

#include "indexer/server_side_fixture.hpp"

namespace tandel_search::indexer::testing {
namespace {

// Runs the server-side actions against a fake server and checks the due times, the run, the
// refusal and the notes they leave in the state. Answers are queued on `server.state` before the
// run that takes them, and the fake records the reads, acknowledgements and starts it receives.
// The actions meet in shared state: a status can set a refusal, empty the upload queue or ask for
// a new start, and `server_wait_until` holds back the server actions together. Loops over cases
// replace the server before opening the catalogue, so nothing queued or recorded carries over.
class ServerRunActions : public ServerSideTest {
 protected:
  // The cursor given here is the one the indexer stores and sends as `after` in its next fetch.
  // `more` decides whether that fetch follows at once or after a longer wait.
  void page_of(std::vector<idx::ResultItem> items, std::string cursor, bool more) {
    idx::ResultsPage page;
    page.items = std::move(items);
    page.cursor = std::move(cursor);
    page.has_more = more;
    server.state->results.push_back(std::move(page));
  }
  void status_answer(idx::IndexStatus s) { server.state->status.push_back(std::move(s)); }
};

TEST_F(ServerRunActions, ResultsComeAgainAfterHalfASecondAMinuteOrTenMinutes) {
  open_catalog_of(600);
  // A full page with more behind it.
  std::vector<idx::ResultItem> items;
  for (int id = 1; id <= 500; ++id) items.push_back(described(id, std::to_string(id)));
  page_of(items, "500", true);
  run(Action::Results);
  EXPECT_EQ(st().results_due, now() + 500ms);
  // With no page taken yet, reading starts from cursor "0".
  EXPECT_EQ(server.state->reads.back().after, "0");
  EXPECT_EQ(server.state->reads.back().limit, 500u);
  EXPECT_EQ(server.state->acks.back().second, "500");
  EXPECT_EQ(state_of(500), "described");
  EXPECT_EQ(st().stats.stored_descriptions, 500u);
  EXPECT_EQ(noted("results: 500 described, 0 failed at the server, 0 of another version, 0 dropped"), 1u);

  // The last page while an upload awaits its results.
  st().in_flight.insert(key_of(501));
  page_of({described(501, "501")}, "501", false);
  run(Action::Results);
  EXPECT_EQ(server.state->reads.back().after, "500");  // the stored cursor
  EXPECT_TRUE(st().in_flight.empty());
  EXPECT_EQ(st().results_due, now() + 600s);  // nothing else awaited
  EXPECT_TRUE(st().results_caught_up);
}

TEST_F(ServerRunActions, TheLastPageWaitsByWhatIsAwaited) {
  struct Case {
    const char* name;
    bool in_flight;
    bool submitted;
    Duration wait;
  };
  const std::vector<Case> cases = {
      {"uploads awaited", true, false, 60s},
      {"a submitted photo", false, true, 60s},
      {"nothing awaited", false, false, 600s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server = tandel_testing::FakeIndexServer{};
    open_catalog_of(3);
    // No result answers this key, so it stays in flight after the page is taken.
    if (c.in_flight) st().in_flight.insert("elsewhere");
    // The counts are emptied first, so that only the state set on the next line can shorten the
    // wait.
    st().cached_counts = store::Counts{};
    if (c.submitted) st().cached_counts.by_state[static_cast<std::size_t>(store::PhotoState::Submitted)] = 1;
    page_of({}, "0", false);
    run(Action::Results);
    EXPECT_EQ(st().results_due, now() + c.wait);
    EXPECT_TRUE(server.state->acks.empty());  // an empty page is not acknowledged
  }
}

// A server that keeps saying "more" must not keep the indexer paging every half
// second: a cursor that comes back, or a reading far longer than the catalogue
// can explain, is cut and tried again later from the stored cursor.
TEST_F(ServerRunActions, ResultsPagingThatNeverEndsIsCut) {
  struct Case {
    const char* name;
    std::vector<std::string> cursors;  // of the pages answered, each with more behind it
    std::size_t fetches;               // back to back before the cut; 0 = never cut within them
  };
  // These 200 cursors never repeat, so only the limit on the number of pages can stop this case.
  std::vector<std::string> fresh;
  for (int i = 1; i <= 200; ++i) fresh.push_back(fmt::format("c{}", i));
  // The first fetch sends "0", so an answer of "0" is a repeat at once. With a, b, c, b the repeat
  // comes at the fourth page, which shows that all cursors of the reading are remembered and not
  // just the last. Five pages for three photos are still accepted.
  const std::vector<Case> cases = {
      {"the cursor sent comes back", {"0"}, 1},
      {"two cursors in turn", {"a", "b", "a"}, 3},
      {"a cursor seen earlier in the reading", {"a", "b", "c", "b"}, 4},
      {"fresh cursors without end", fresh, 0},
      {"a few more pages than photos", {"p1", "p2", "p3", "p4", "p5"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server = tandel_testing::FakeIndexServer{};
    notes.clear();
    open_catalog_of(3);
    for (const auto& cursor : c.cursors) page_of({}, cursor, true);
    std::size_t fetches = 0;
    for (;;) {
      run(Action::Results);
      ++fetches;
      // A due time other than half a second away means that the reading was cut. The second
      // condition stops the loop before it asks for a page that was not scripted.
      if (st().results_due != now() + 500ms || fetches == c.cursors.size()) break;
      clock.advance(500ms);
    }
    if (c.fetches != 0) {
      EXPECT_EQ(fetches, c.fetches);
    } else if (c.cursors.size() > 20) {
      EXPECT_LE(fetches, 20u);  // a three-photo catalogue explains a handful of pages
    } else {
      EXPECT_EQ(fetches, c.cursors.size());  // not cut
      EXPECT_EQ(st().results_due, now() + 500ms);
      continue;
    }
    EXPECT_EQ(st().results_due, now() + 600s);
    // The server still said there was more, so a cut reading must not count as caught up.
    EXPECT_FALSE(st().results_caught_up);
    EXPECT_EQ(std::count_if(notes.begin(), notes.end(),
                            [](const std::string& n) { return n.ends_with("; fetching again later"); }),
              1);  // one sentence says why

    // Later the reading starts again from the stored cursor, with a fresh allowance.
    clock.advance(600s);
    // Read before the run, because taking the next page may store "z1" over it.
    const std::string stored = index().results_cursor().value_or("");
    page_of({}, "z1", true);
    run(Action::Results);
    EXPECT_EQ(server.state->reads.back().after, stored);
    // The half-second wait shows that the pages counted before the cut no longer weigh on the new
    // reading.
    EXPECT_EQ(st().results_due, now() + 500ms);
  }
}

TEST_F(ServerRunActions, AFailedFetchOrAckIsRetried) {
  open_catalog_of(3);
  server.state->results.push_back(std::unexpected(server::ServerError::unavailable("timeout")));
  run(Action::Results);
  // The two times are separate: the next fetch is due in 60 s, while the server as a whole is left
  // alone for 30 s.
  EXPECT_EQ(st().results_due, now() + 60s);
  EXPECT_EQ(st().server_wait_until, now() + 30s);
  EXPECT_EQ(noted("Results: the server: unavailable (timeout)"), 1u);

  // A failed acknowledgement keeps what was stored; the next fetch starts after it.
  page_of({described(1, "7")}, "7", false);
  // Storing the results and the cursor does not depend on the acknowledgement, so its failure
  // leaves both in place.
  server.state->ack.push_back(std::unexpected(server::ServerError::unavailable("http")));
  run(Action::Results);
  EXPECT_EQ(noted("ack: the server: unavailable (http)"), 1u);
  EXPECT_EQ(state_of(1), "described");
  EXPECT_EQ(index().results_cursor().value_or(""), "7");
}

TEST_F(ServerRunActions, CreditsComeBackOnlyAboveReservePlusOnePhoto) {
  for (std::int64_t balance : {1000, 1001}) {
    SCOPED_TRACE(balance);
    server = tandel_testing::FakeIndexServer{};
    notes.clear();
    open_catalog_of(3);
    st().refusal = Refusal::NoCredits;
    auto s = status_of("started");
    // The reserve of 600 plus 400 for one photo makes 1000. A balance of exactly 1000 keeps the
    // refusal; 1001 lifts it.
    s.balance_micro_credits = balance;
    s.reserve_micro_credits = 600;
    s.micro_credits_per_photo = 400;
    status_answer(s);
    run(Action::Status);
    EXPECT_EQ(st().refusal.has_value(), balance == 1000);
    EXPECT_EQ(noted("credits again: indexing goes on"), balance == 1000 ? 0u : 1u);
    EXPECT_EQ(st().status_due, now() + 300s);
  }
}

TEST_F(ServerRunActions, AStatusAppliesTheRunToTheRefusal) {
  struct Case {
    const char* run_state;
    const char* free_state;
    std::optional<Refusal> before;
    std::optional<Refusal> after;
  };
  // A started run lifts FreeIndexUsed but not NoCredits, and a paused one leaves the refusal
  // alone. Finished, stopped_cap and abandoned give FreeIndexUsed, even beside "other_catalog".
  // For stopped_free_used the free index state picks the refusal, and the unknown word "melted"
  // follows it too.
  const std::vector<Case> cases = {
      {"started", "available", Refusal::FreeIndexUsed, std::nullopt},
      {"started", "available", Refusal::NoCredits, Refusal::NoCredits},
      {"paused", "used", Refusal::OtherCatalog, Refusal::OtherCatalog},
      {"finished", "other_catalog", std::nullopt, Refusal::FreeIndexUsed},
      {"stopped_cap", "available", std::nullopt, Refusal::FreeIndexUsed},
      {"abandoned", "other_catalog", std::nullopt, Refusal::FreeIndexUsed},
      {"stopped_free_used", "other_catalog", std::nullopt, Refusal::OtherCatalog},
      {"stopped_free_used", "used", std::nullopt, Refusal::FreeIndexUsed},
      {"melted", "other_catalog", std::nullopt, Refusal::OtherCatalog},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} / {}", c.run_state, c.free_state));
    server = tandel_testing::FakeIndexServer{};
    open_catalog_of(3);
    st().refusal = c.before;
    status_answer(status_of(c.run_state, c.free_state));
    run(Action::Status);
    EXPECT_EQ(st().refusal, c.after);
    // The server's own word is kept, even one the indexer does not know, such as "melted".
    EXPECT_EQ(st().run->state.text(), c.run_state);
    ASSERT_TRUE(st().last_status.has_value());
  }
}

TEST_F(ServerRunActions, RunNotesAndRestarts) {
  open_catalog_of(3);
  // With the run forgotten, the first status is news and is noted. The second says the same and
  // adds no note.
  st().run.reset();
  status_answer(status_of("started"));
  status_answer(status_of("started"));
  run(Action::Status);
  run(Action::Status);
  EXPECT_EQ(noted("the run is started (free index available)"), 1u);

  // No run at all: forgotten, and a StartRun wanted.
  status_answer(status_of(""));
  run(Action::Status);
  EXPECT_FALSE(st().run.has_value());
  EXPECT_TRUE(st().start_wanted);

  // An ended run with the free index available again is started anew.
  st().start_wanted = false;
  status_answer(status_of("finished", "available"));
  run(Action::Status);
  EXPECT_TRUE(st().start_wanted);
  EXPECT_EQ(noted("a free index is available: starting the run again"), 1u);
}

TEST_F(ServerRunActions, EntitlementLostAndFound) {
  open_catalog_of(3);
  // A waiting thumbnail shows what losing the entitlement does to the queue: it is dropped, and
  // photo 1 goes back to "new" so that it can be made again.
  queue(1);
  auto lost = status_of("started");
  lost.entitled = false;
  status_answer(lost);
  // The same answer twice: the second must repeat neither of the notes counted below.
  status_answer(lost);
  run(Action::Status);
  run(Action::Status);
  EXPECT_TRUE(st().not_entitled);
  EXPECT_TRUE(st().pending.empty());
  EXPECT_EQ(state_of(1), "new");
  // Without the entitlement the status is asked for every 600 s, against 300 s in the credits
  // test.
  EXPECT_EQ(st().status_due, now() + 600s);
  EXPECT_EQ(noted("photo search comes with a plan, and the account has none: indexing paused, no bridge calls; "
                  "results still collected"),
            1u);
  EXPECT_EQ(noted("1 thumbnails not sent (photo search comes with a plan); made again later"), 1u);

  // Moving the clock makes sure that a `server_wait_until` equal to now() was set by this status
  // and not left from the opening.
  clock.advance(10s);
  st().start_wanted = false;
  status_answer(status_of("started"));
  run(Action::Status);
  EXPECT_FALSE(st().not_entitled);
  EXPECT_TRUE(st().start_wanted);
  EXPECT_EQ(st().server_wait_until, now());
  EXPECT_EQ(noted("photo search is available on the account again: indexing goes on"), 1u);
}

TEST_F(ServerRunActions, RefusingAgainMovesTheStatusAndDropsTheQueueWithoutANote) {
  open_catalog_of(3);
  // The refusal is in place already, so the status brings nothing new to report. The queue must be
  // emptied all the same.
  st().refusal = Refusal::OtherCatalog;
  queue(1);
  status_answer(status_of("stopped_free_used", "other_catalog"));
  run(Action::Status);
  EXPECT_EQ(st().refusal, Refusal::OtherCatalog);
  EXPECT_EQ(noted("the server refuses more: OtherCatalog"), 0u);
  EXPECT_TRUE(st().pending.empty());
  EXPECT_EQ(noted("1 thumbnails not sent (refused); made again later"), 1u);
}

TEST_F(ServerRunActions, PauseAndResumeAnsweredUnchangedHoldTheServerBack) {
  open_catalog_of(3);
  st().settings.enabled = false;
  // The server answers the pause with a run that is still started. Without the wait of 60 s the
  // indexer would want to pause again at once.
  server.state->pause_run.push_back(status_of("started"));
  run(Action::PauseRun);
  EXPECT_EQ(noted("the run is paused on the server (search is off)"), 1u);
  EXPECT_EQ(st().server_wait_until, now() + 60s);
  // Every server action waits for it.
  EXPECT_EQ(due_of(Action::Results), now() + 60s);

  st().settings.enabled = true;
  st().run->state = idx::RunState::from("paused");
  // The earlier wait is cleared, so the 60 s checked next can only come from the resume.
  st().server_wait_until = now();
  server.state->resume_run.push_back(status_of("paused"));
  run(Action::ResumeRun);
  EXPECT_EQ(st().server_wait_until, now() + 60s);

  server.state->resume_run.push_back(status_of("started"));
  clock.advance(60s);
  // The clock has just reached the end of the wait, so `held` equals now(). A resume that takes
  // effect must not add another wait.
  const Instant held = st().server_wait_until;
  run(Action::ResumeRun);
  EXPECT_EQ(st().server_wait_until, held);
  EXPECT_EQ(st().run->state.text(), "started");
}

TEST_F(ServerRunActions, StartRunTellsTheFirstPassOnceAndTheIndexKeepsIt) {
  open_catalog_of(3);
  st().catalog->info.photo_count = 3;
  st().start_wanted = true;
  st().first_pass_to_tell = true;
  run(Action::StartRun);
  ASSERT_EQ(server.state->starts.size(), 1u);
  EXPECT_TRUE(server.state->starts[0].first_pass_done);
  EXPECT_EQ(server.state->starts[0].photos_seen, 3u);
  // Cleared once the server has been told. From then on the index holds the fact, as the second
  // start shows.
  EXPECT_FALSE(st().first_pass_to_tell);
  EXPECT_FALSE(st().start_wanted);
  EXPECT_TRUE(index().first_pass_done().value_or(false));
  EXPECT_EQ(st().run->state.text(), "started");

  // A later start carries the flag from the index and the count of the last check.
  st().catalog->last_check = CatalogCheckMark{7, 9};
  st().settings.paid_indexing = true;
  run(Action::StartRun);
  ASSERT_EQ(server.state->starts.size(), 2u);
  EXPECT_TRUE(server.state->starts[1].first_pass_done);
  EXPECT_EQ(server.state->starts[1].photos_seen, 7u);
  EXPECT_TRUE(server.state->starts[1].paid_indexing);
}

// Hands out new photo ids across uploads, so that every refusal concerns another photo. The
// catalogue opened must hold them all; the test uses 302 of its 800.
class RefusalStorm : public ServerSideTest {
 protected:
  // One upload of `n` photos, every one refused because the free index is used.
  void refused_upload(int n) {
    std::vector<idx::ItemAnswer> items;
    for (int i = 0; i < n; ++i) {
      const std::int64_t id = next_++;
      queue(id);
      items.push_back({key_of(id), idx::answer::FreeIndexUsed{}});
    }
    idx::UploadResponse r;
    r.items = std::move(items);
    r.run_state = idx::RunState::from("started");
    // Only one answer is queued, so `n` has to fit into a single upload. The loop below runs until
    // nothing is pending, and a second upload would find no answer prepared.
    server.state->upload.push_back(std::move(r));
    while (!st().pending.empty()) run(Action::Upload);
  }
  std::int64_t next_ = 1;
};

TEST_F(RefusalStorm, OneReportAnHourFromTheHundredAndFirstRefusal) {
  open_catalog_of(800);
  // Four uploads of 25 make exactly 100 refusals, the most that pass without a report.
  for (int i = 0; i < 4; ++i) refused_upload(25);
  EXPECT_TRUE(reports.empty());  // 100 within the hour

  clock.advance(10min);
  refused_upload(1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].kind, "index_refusal_storm");
  EXPECT_EQ(reports[0].message, "the server refused many photo index uploads within an hour");
  EXPECT_EQ(reports[0].fields, (std::vector<ReportField>{{"code", std::string("free_index_used")},
                                                         {"consecutive", std::uint64_t{101}}}));

  // Another 200 refusals stay silent, because the last report is less than an hour old.
  for (int i = 0; i < 8; ++i) refused_upload(25);
  EXPECT_EQ(reports.size(), 1u);

  // An hour after the report the first hundred have left the window; 201 remain.
  clock.advance(3600s);
  refused_upload(1);
  ASSERT_EQ(reports.size(), 2u);
  // The 201 that remain and the one just refused make 202.
  EXPECT_EQ(std::get<std::uint64_t>(reports[1].fields[1].value), 202u);
}

}  // namespace
}  // namespace tandel_search::indexer::testing
