// The Upload action: how batches are cut, what a failed or too-large request
// does to the queue, what each item's answer does to its photo and to the
// refusal, and how uploads are paced.
#include <gtest/gtest.h>

#include "indexer/server_side_fixture.hpp"

namespace tandel_search::indexer::testing {
namespace {

class UploadAction : public ServerSideTest {
 protected:
  std::vector<std::size_t> request_sizes() const {
    std::vector<std::size_t> out;
    for (const auto& u : server.state->uploads) out.push_back(u.items.size());
    return out;
  }
  void answer_with(std::vector<idx::ItemAnswer> items, std::string_view run_state = "started") {
    idx::UploadResponse r;
    r.items = std::move(items);
    r.run_state = idx::RunState::from(std::string(run_state));
    server.state->upload.push_back(std::move(r));
  }
};

TEST_F(UploadAction, BatchesAreCutByCountAndBytesNeverEmpty) {
  struct Case {
    const char* name;
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> requests;
  };
  const std::vector<Case> cases = {
      {"a 3 MiB thumbnail goes alone", {3u << 20}, {1}},
      {"three of 900 KiB make two requests", {900u << 10, 900u << 10, 900u << 10}, {2, 1}},
      {"30 small ones make 25 and 5", std::vector<std::size_t>(30, 2000), {25, 5}},
      {"a large one behind small ones waits for the next", {1000, 1000, 2u << 20}, {2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server = tandel_testing::FakeIndexServer{};
    open_catalog_of(40);
    for (std::size_t i = 0; i < c.sizes.size(); ++i) queue(static_cast<std::int64_t>(i + 1), c.sizes[i]);
    while (!st().pending.empty()) run(Action::Upload);
    EXPECT_EQ(request_sizes(), c.requests);
    EXPECT_EQ(st().stats.upload_calls, c.requests.size());
  }
}

TEST_F(UploadAction, TooLargeHalvesTheBatchAndPutsItBackInOrder) {
  open_catalog_of(30);
  for (int id = 1; id <= 25; ++id) queue(id);
  const auto before = queued_keys();
  server.state->upload.push_back(std::unexpected(server::ServerError::too_large()));
  run(Action::Upload);
  EXPECT_EQ(queued_keys(), before);
  EXPECT_EQ(st().batch_size, 12u);
  EXPECT_EQ(st().upload_due, now() + 5s);
  EXPECT_EQ(noted("an upload was too large: 12 a request now"), 1u);

  clock.advance(5s);
  run(Action::Upload);
  EXPECT_EQ(request_sizes(), (std::vector<std::size_t>{25, 12}));
  EXPECT_EQ(st().batch_size, 25u);  // back after a successful upload
  EXPECT_EQ(state_of(1), "submitted");
  EXPECT_EQ(state_of(13), "prepared");
}

TEST_F(UploadAction, FailedRequestsByKind) {
  // A single too-large thumbnail and a refused request fail their photos for a
  // week; anything else keeps the batch for later.
  struct Case {
    const char* name;
    server::ServerError error;
    std::size_t queued;
    std::size_t left_queued;
    const char* state;
    const char* error_code;
  };
  const std::vector<Case> cases = {
      {"one too large", server::ServerError::too_large(), 1, 0, "failed", "too_large"},
      {"refused", server::ServerError::refused(), 3, 0, "failed", "upload_refused"},
      {"unavailable", server::ServerError::unavailable("http"), 3, 3, "prepared", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server = tandel_testing::FakeIndexServer{};
    notes.clear();
    open_catalog_of(5);
    for (std::size_t id = 1; id <= c.queued; ++id) queue(static_cast<std::int64_t>(id));
    server.state->upload.push_back(std::unexpected(c.error));
    run(Action::Upload);
    EXPECT_EQ(st().pending.size(), c.left_queued);
    EXPECT_EQ(state_of(1), c.state);
    EXPECT_EQ(error_of(1), c.error_code);
    EXPECT_EQ(st().stats.upload_calls, 0u);
  }
  EXPECT_EQ(st().server_wait_until, now() + 30s);  // the last case went to the failure handling
}

TEST_F(UploadAction, EachAnswerMovesItsPhoto) {
  open_catalog_of(10);
  for (int id = 1; id <= 6; ++id) queue(id);
  const auto results_before = st().results_due + 10min;
  st().results_due = results_before;
  idx::answer::Known known{"v4", description_of("A red boat.")};
  answer_with({{key_of(1), idx::answer::Queued{}},
               {key_of(2), known},
               {key_of(3), idx::answer::Failed{"bad_image"}},
               {key_of(4), idx::answer::TooLarge{}},
               {key_of(5), idx::answer::Unknown{}},
               {"someone-else", idx::answer::Queued{}}});
  // Photo 6 has no answer at all.
  run(Action::Upload);

  EXPECT_EQ(state_of(1), "submitted");
  EXPECT_EQ(state_of(2), "described");
  EXPECT_EQ(state_of(3), "failed");
  EXPECT_EQ(error_of(3), "bad_image");
  EXPECT_EQ(state_of(4), "failed");
  EXPECT_EQ(error_of(4), "too_large");
  EXPECT_EQ(state_of(5), "new");
  EXPECT_EQ(state_of(6), "new");
  EXPECT_EQ(st().in_flight, (std::unordered_set<std::string>{key_of(1)}));  // not the known one
  EXPECT_EQ(st().stats.queued_answers, 1u);
  EXPECT_EQ(st().stats.known_answers, 1u);
  EXPECT_EQ(st().stats.failed_answers, 2u);
  EXPECT_EQ(st().stats.refused_answers, 0u);  // a missing answer is not a refusal
  EXPECT_EQ(st().stats.stored_descriptions, 1u);
  EXPECT_FALSE(st().refusal.has_value());
  EXPECT_EQ(st().results_due, now() + 90s);
}

// "known" with a null result carries no description: the photo is made and
// sent again later, not left prepared with nothing on its way.
TEST_F(UploadAction, AKnownAnswerWithoutADescriptionGoesBackToNew) {
  open_catalog_of(3);
  queue(1);
  queue(2);
  answer_with({{key_of(1), idx::answer::Known{"v4", tandel_base::json::Value()}},
               {key_of(2), idx::answer::Known{"v4", description_of("A red boat.")}}});
  run(Action::Upload);

  EXPECT_EQ(state_of(1), "new");
  EXPECT_EQ(state_of(2), "described");
  EXPECT_TRUE(st().in_flight.empty());
  EXPECT_EQ(st().stats.known_answers, 1u);
  EXPECT_EQ(st().stats.stored_descriptions, 1u);
  const store::Counts counts = indexer->counts();
  EXPECT_EQ(counts.state(store::PhotoState::New), 2u);  // photo 1 and photo 3, never queued
  EXPECT_EQ(counts.state(store::PhotoState::Prepared), 0u);
  EXPECT_EQ(tandel_search::testing::query_int(index().conn, "SELECT COUNT(*) FROM description"), 1);
}

// Lightroom switched catalogues while nothing was asked of it; the last render
// call reconnected inside itself, so the full queue may hold the new
// catalogue's pictures under this one's keys. Connect comes first and drops it.
TEST_F(UploadAction, NothingIsUploadedAfterASilentReconnectionBeforeConnect) {
  open_catalog_of(30);
  for (int id = 1; id <= 25; ++id) queue(id);
  ASSERT_TRUE(planned_has(Action::Upload));
  wire->reply("catalog.info", info_value("/Pictures/Other.lrcat", 10));
  ++wire->handshakes;

  indexer->step_action();  // Probe, then the handshake check sees the reconnection
  ASSERT_TRUE(st().reconnect);
  EXPECT_FALSE(planned_has(Action::Upload));
  EXPECT_TRUE(planned_has(Action::Connect));
  for (int step = 0; step < 8 && wire->count("catalog.info") == 0; ++step) indexer->step_action();

  EXPECT_EQ(wire->count("catalog.info"), 1u);
  EXPECT_TRUE(server.state->uploads.empty());
  EXPECT_TRUE(st().pending.empty());
  EXPECT_EQ(noted("25 thumbnails not sent (catalog switch); made again later"), 1u) << all_notes();
  EXPECT_EQ(st().catalog->info.path, "/Pictures/Other.lrcat");
}

// A reconnection after the check of the last action (another caller's call
// reconnected in between) is looked for again before anything is sent.
TEST_F(UploadAction, AReconnectionTheLastCheckCouldNotSeeStillHoldsTheQueue) {
  open_catalog_of(30);
  for (int id = 1; id <= 25; ++id) queue(id);
  wire->reply("catalog.info", info_value("/Pictures/Other.lrcat", 10));
  ASSERT_EQ(indexer->step_action().ran, Action::Probe);
  ASSERT_FALSE(st().reconnect);
  ASSERT_EQ(due_of(Action::Upload), now());  // the queue is full
  ++wire->handshakes;

  EXPECT_EQ(indexer->step_action().ran, Action::Upload);
  EXPECT_TRUE(server.state->uploads.empty());
  EXPECT_TRUE(st().reconnect);
  EXPECT_EQ(st().pending.size(), 25u);
  for (int step = 0; step < 8 && wire->count("catalog.info") == 0; ++step) indexer->step_action();
  EXPECT_TRUE(server.state->uploads.empty());
  EXPECT_EQ(wire->count("catalog.info"), 1u);
  EXPECT_TRUE(st().pending.empty());
  EXPECT_EQ(noted("25 thumbnails not sent (catalog switch); made again later"), 1u) << all_notes();
}

// The chat holds the bridge through a long turn while Lightroom reconnects to
// another catalogue: the count is read without the bridge's lock, so the queue
// waits for Connect, which can only run once the turn lets the bridge go.
TEST_F(UploadAction, ABridgeHeldAtEveryCheckStillHoldsTheQueueAfterAReconnection) {
  open_catalog_of(30);
  for (int id = 1; id <= 25; ++id) queue(id);
  wire->reply("catalog.info", info_value("/Pictures/Other.lrcat", 10));
  wire->held = true;
  wire->busy = true;
  ++wire->handshakes;

  for (int step = 0; step < 20; ++step) {
    indexer->step_action();
    clock.advance(1s);
  }
  EXPECT_TRUE(server.state->uploads.empty());
  EXPECT_TRUE(st().reconnect);
  EXPECT_EQ(st().pending.size(), 25u);
  EXPECT_GT(wire->count("catalog.info"), 0u) << "Connect kept trying";

  // The turn ends; the lock is still held whenever the indexer only looks.
  wire->busy = false;
  for (int step = 0; step < 20 && !st().pending.empty(); ++step) {
    indexer->step_action();
    clock.advance(1s);
  }
  EXPECT_TRUE(server.state->uploads.empty());
  EXPECT_TRUE(st().pending.empty());
  EXPECT_EQ(st().catalog->info.path, "/Pictures/Other.lrcat");
  EXPECT_EQ(noted("25 thumbnails not sent (catalog switch); made again later"), 1u) << all_notes();
}

// A held bridge with nothing reconnected stalls nothing: the queue goes while
// the turn still holds the bridge.
TEST_F(UploadAction, ABridgeHeldWithoutAReconnectionLetsTheQueueGo) {
  open_catalog_of(30);
  for (int id = 1; id <= 25; ++id) queue(id);
  wire->held = true;
  wire->busy = true;
  for (int step = 0; step < 4 && server.state->uploads.empty(); ++step) indexer->step_action();
  ASSERT_EQ(server.state->uploads.size(), 1u) << all_notes();
  EXPECT_EQ(server.state->uploads[0].items.size(), 25u);
  EXPECT_FALSE(st().reconnect);
  EXPECT_EQ(wire->count("catalog.info"), 0u);
  EXPECT_EQ(state_of(1), "submitted");
}

// The same reconnection with the catalogue unchanged keeps the queue, which
// goes once Connect has confirmed it and the run has started again.
TEST_F(UploadAction, TheQueueGoesAfterConnectFindsTheSameCatalogue) {
  open_catalog_of(30);
  for (int id = 1; id <= 25; ++id) queue(id);
  wire->reply("catalog.info", info_value("/Pictures/Main.lrcat", 30));
  wire->answer = [](const tandel_testing::FakeWire::Call&) { return tandel_testing::FakeWire::Reply(Value::object()); };
  ++wire->handshakes;
  for (int step = 0; step < 12 && server.state->uploads.empty(); ++step) indexer->step_action();
  ASSERT_EQ(server.state->uploads.size(), 1u) << all_notes();
  EXPECT_EQ(server.state->uploads[0].items.size(), 25u);
  EXPECT_FALSE(st().reconnect);
  const auto calls = wire->methods();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "catalog.info"), calls.end());
}

TEST_F(UploadAction, MixedRefusalsEndAsNoCreditsWhateverTheOrder) {
  for (bool credits_first : {false, true}) {
    SCOPED_TRACE(credits_first ? "credits first" : "free index first");
    server = tandel_testing::FakeIndexServer{};
    notes.clear();
    open_catalog_of(5);
    queue(1);
    queue(2);
    std::vector<idx::ItemAnswer> items = {{key_of(1), idx::answer::FreeIndexUsed{}},
                                          {key_of(2), idx::answer::InsufficientCredits{}}};
    if (credits_first) std::swap(items[0].key, items[1].key);
    answer_with(items);
    run(Action::Upload);
    EXPECT_EQ(st().refusal, Refusal::NoCredits);
    EXPECT_EQ(st().stats.refused_answers, 2u);
    EXPECT_EQ(state_of(1), "new");
    EXPECT_EQ(state_of(2), "new");
    EXPECT_EQ(noted("the server refuses more: NoCredits"), 1u);
    EXPECT_EQ(st().status_due, now() + 300s);  // no free-index refusal: Status is not brought forward
  }
}

TEST_F(UploadAction, AFreeIndexRefusalAsksForTheStatusAtMostEveryFiveMinutes) {
  open_catalog_of(5);
  queue(1);
  answer_with({{key_of(1), idx::answer::FreeIndexUsed{}}});
  run(Action::Upload);
  EXPECT_EQ(st().refusal, Refusal::FreeIndexUsed);
  EXPECT_EQ(st().status_due, now());
  EXPECT_EQ(queued_keys().size(), 0u);

  // Lifted and refused again a minute later: no new status request yet.
  st().refusal.reset();
  clock.advance(60s);
  queue(2);
  answer_with({{key_of(2), idx::answer::FreeIndexUsed{}}});
  run(Action::Upload);
  EXPECT_EQ(st().status_due, now() + 300s);
}

TEST_F(UploadAction, TheRunStateOfTheAnswer) {
  struct Case {
    const char* run_state;
    const char* known_after;
    std::optional<Refusal> refusal;
  };
  const std::vector<Case> cases = {
      {"started", "started", std::nullopt},
      {"paused", "paused", std::nullopt},
      {"finished", "finished", Refusal::FreeIndexUsed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.run_state);
    server = tandel_testing::FakeIndexServer{};
    open_catalog_of(3);
    queue(1);
    answer_with({{key_of(1), idx::answer::Queued{}}}, c.run_state);
    run(Action::Upload);
    EXPECT_EQ(st().run->state.text(), c.known_after);
    EXPECT_EQ(st().refusal, c.refusal);
  }
}

TEST_F(UploadAction, RunPausedItemsGoBackToNewAndCountAsRefused) {
  open_catalog_of(3);
  queue(1);
  answer_with({{key_of(1), idx::answer::RunPaused{}}});
  run(Action::Upload);
  EXPECT_EQ(st().run->state.text(), "paused");
  EXPECT_EQ(state_of(1), "new");
  EXPECT_EQ(st().stats.refused_answers, 1u);
  EXPECT_EQ(st().refusal_times.size(), 1u);
  EXPECT_FALSE(st().refusal.has_value());
}

TEST_F(UploadAction, UploadsArePacedBySpeed) {
  // 786,432 JPEG bytes are 1,048,576 bytes of Base64.
  struct Case {
    settings::Speed speed;
    Duration wait;
  };
  for (const auto& c : {Case{settings::Speed::normal, 2s}, Case{settings::Speed::gentle, 8s},
                        Case{settings::Speed::fast, 0s}}) {
    SCOPED_TRACE(settings::word(c.speed));
    settings.speed = c.speed;
    server = tandel_testing::FakeIndexServer{};
    open_catalog_of(2);
    queue(1, 786'432);
    run(Action::Upload);
    EXPECT_EQ(st().stats.bytes_sent, 1'048'576u);
    EXPECT_EQ(st().upload_due, now() + c.wait);
  }
}

TEST_F(UploadAction, TheRequestCarriesTheRunAndBase64) {
  open_catalog_of(2);
  queue(1, 3);
  const auto run_id = st().run->id;
  run(Action::Upload);
  ASSERT_EQ(server.state->uploads.size(), 1u);
  const auto& sent = server.state->uploads[0];
  EXPECT_EQ(sent.run_id, run_id);
  ASSERT_EQ(sent.items.size(), 1u);
  EXPECT_EQ(sent.items[0].key, key_of(1));
  EXPECT_EQ(sent.items[0].jpeg, "AQEB");
  EXPECT_EQ(sent.items[0].sha256, thumb::sha256_hex(std::vector<std::uint8_t>{1, 1, 1}));
}

}  // namespace
}  // namespace tandel_search::indexer::testing
