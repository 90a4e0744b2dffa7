// The server's run paused and resumed: photo search switched off during a run
// and on again, the server pausing the run on its own, and an account whose
// plan or credits do not cover indexing. What the indexer plans, the calls the
// index service gets and the status it shows, step by step over the fake
// index service and a Lightroom behind the fake wire that renders every photo.
#include "indexer_fixture.hpp"

#include <functional>

#include "tandel_core/image.hpp"
#include "tandel_search/indexer/thumb.hpp"
#include "tandel_search/local.hpp"

namespace tandel_search::indexer::testing {
namespace {

namespace cs = tandel_core::search;
namespace idx = tandel_protocol::index;

std::vector<std::uint8_t> run_pause_jpeg() {
  tandel_core::RgbImage image;
  image.width = 96;
  image.height = 64;
  image.pixels = tandel_core::Pixels(96 * 64 * 3, 0);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 5);
  auto jpeg = thumb::encode(image, 90);
  EXPECT_TRUE(jpeg.has_value());
  return jpeg.value_or(std::vector<std::uint8_t>{});
}

class RunPauseTest : public IndexerTest {
 protected:
  // A fresh indexer and service over a scanned catalogue of `photos` photos,
  // none indexed yet and no run on the service; Lightroom answers the catalogue
  // calls and renders each photo asked. Stepped until the first upload; the
  // id of the run the service started, or none when it never came.
  std::optional<tandel_base::Uuid> run_pause_started(std::int64_t photos) {
    server = tandel_testing::FakeIndexServer{};
    wire = std::make_shared<tandel_testing::FakeWire>();
    notes.clear();
    ran.clear();
    make();
    open_with(scanned_index(photos));
    st().run.reset();
    st().start_wanted = true;
    wire->answer = [this, photos, jpeg = run_pause_jpeg()](const tandel_testing::FakeWire::Call& call)
        -> tandel_testing::FakeWire::Reply {
      const auto count = static_cast<std::uint64_t>(photos);
      if (call.method == "system.hello") return Value::object({{"module", "library"}});
      if (call.method == "catalog.info") return info_value("/Pictures/Main.lrcat", count);
      if (call.method == "catalog.check") return Value::object({{"photoCount", count}, {"maxPhotoId", photos}});
      if (call.method == "catalog.find") return Value::object({{"photoIds", Value::array()}});
      if (call.method != "photo.thumbnails") return Value::object();
      Value entries = Value::array();
      for (const auto& asked : call.params["photoIds"]) {
        const auto id = asked.get<std::int64_t>();
        const auto path = dir / fmt::format("render-{}-{}.jpg", id, renders_++);
        tandel_testing::write_file(path, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
        entries.push_back(Value::object({{"photoId", id}, {"path", path.string()}}));
      }
      return Value::object({{"thumbnails", std::move(entries)}});
    };
    st_catalog_id = st().catalog->id;
    if (!run_pause_until([&] { return !server.state->uploads.empty(); }) || !st().run || !server.state->run ||
        !(st().run->id == server.state->run->run_id)) {
      return std::nullopt;
    }
    return server.state->run->run_id;
  }

  // One step; the action that ran is kept in `ran`.
  Step run_pause_step() {
    const Step step = indexer->step_action();
    if (step.ran) ran.push_back(*step.ran);
    return step;
  }
  // Steps, moving the clock on by each wait, until `done`; false after `most` steps.
  bool run_pause_until(const std::function<bool()>& done, int most = 3000) {
    for (int i = 0; i < most; ++i) {
      clock.advance(run_pause_step().wait);
      if (done()) return true;
    }
    return false;
  }
  // Steps until `action` has run; the clock is left where it ran.
  bool run_pause_until_ran(Action action, int most = 3000) {
    for (int i = 0; i < most; ++i) {
      const Step step = run_pause_step();
      if (step.ran == action) return true;
      clock.advance(step.wait);
    }
    return false;
  }
  // Steps for `span` of the clock; the actions that ran.
  std::vector<Action> run_pause_for(Duration span) {
    const Instant until = now() + span;
    const std::size_t from = ran.size();
    run_pause_until([&] { return now() >= until; }, 100'000);
    return {ran.begin() + static_cast<std::ptrdiff_t>(from), ran.end()};
  }

  std::size_t described() { return indexer->counts().state(store::PhotoState::Described); }
  // The index service's calls from the `from`th on, the results and their acks left out.
  std::vector<std::string> server_calls(std::size_t from) const {
    std::vector<std::string> out;
    const auto& calls = server.state->calls;
    for (std::size_t i = from; i < calls.size(); ++i)
      if (calls[i] != "results" && calls[i] != "ack") out.push_back(calls[i]);
    return out;
  }
  // The service's status of its run as it is now.
  idx::IndexStatus run_pause_status() const {
    idx::IndexStatus s = server.state->base_status;
    s.catalog_id = st_catalog_id;
    s.run = server.state->run;
    return s;
  }
  cs::SearchStatus on(cs::Activity activity) {
    const store::Counts c = indexer->counts();
    return cs::SearchStatus{cs::SearchStatus::On{activity, 0, 0, c.searchable, c.total}};
  }
  static bool has(const std::vector<Action>& actions, Action action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
  }
  static std::size_t times(const std::vector<Action>& actions, Action action) {
    return static_cast<std::size_t>(std::count(actions.begin(), actions.end(), action));
  }
  static std::size_t times(const std::vector<std::string>& calls, std::string_view call) {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
  }

  std::vector<Action> ran;
  std::string st_catalog_id;

 private:
  int renders_ = 0;
};

// Off during a run: the run is paused on the server and nothing else happens
// but the results; on again: the run starts again first, and a run the server
// kept paused is resumed before anything is uploaded.
TEST_F(RunPauseTest, SearchOffDuringARunPausesItAndOnAgainResumesIt) {
  struct Case {
    const char* name;
    bool start_keeps_paused;  // the service answers the start with the paused run
  };
  const Case cases[] = {{"the service keeps the paused run", true}, {"the service starts a new run", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto started = run_pause_started(30);
    ASSERT_TRUE(started);
    const tandel_base::Uuid run_id = *started;

    // Switched off: the next plan pauses the run, and nothing but the results follows.
    settings.enabled = false;
    indexer->set_settings(settings);
    EXPECT_EQ(indexer->status(), (cs::SearchStatus{cs::SearchStatus::Off{}}));
    EXPECT_EQ(planned(), (std::vector<Action>{Action::Probe, Action::PauseRun, Action::Results}));
    const std::size_t calls_off = server.state->calls.size();
    ASSERT_TRUE(run_pause_until_ran(Action::PauseRun));
    EXPECT_EQ(server_calls(calls_off).back(), "pause_run");
    EXPECT_EQ(server.state->run->state.text(), "paused");  // the service paused the run the indexer named
    EXPECT_EQ(st().run->state.text(), "paused");
    EXPECT_EQ(noted("the run is paused on the server (search is off)"), 1u);
    const std::size_t bridge_calls = wire->calls.size();
    const std::size_t uploads = server.state->uploads.size();
    const auto while_off = run_pause_for(30min);
    EXPECT_EQ(wire->calls.size(), bridge_calls);  // no Lightroom call while off
    EXPECT_EQ(server.state->uploads.size(), uploads);
    EXPECT_FALSE(has(while_off, Action::ResumeRun));
    EXPECT_FALSE(has(while_off, Action::PauseRun));  // paused once
    EXPECT_FALSE(has(while_off, Action::StartRun));
    EXPECT_TRUE(has(while_off, Action::Results));  // the results are still fetched

    // On again: the run is started again first; a resume is held back until then.
    if (c.start_keeps_paused) server.state->start_run.push_back(run_pause_status());
    settings.enabled = true;
    indexer->set_settings(settings);
    const auto plan = planned();
    EXPECT_TRUE(has(plan, Action::StartRun));
    EXPECT_FALSE(has(plan, Action::ResumeRun));
    EXPECT_FALSE(has(plan, Action::Upload));
    const std::size_t calls_on = server.state->calls.size();
    ASSERT_TRUE(run_pause_until_ran(Action::StartRun));
    if (c.start_keeps_paused) {
      EXPECT_EQ(st().run->state.text(), "paused");
      EXPECT_FALSE(indexer->preparing(now()));  // nothing is prepared for a paused run
      const auto next = planned();
      EXPECT_TRUE(has(next, Action::ResumeRun));
      EXPECT_FALSE(has(next, Action::Upload));
      EXPECT_FALSE(has(next, Action::Thumb));
      const auto due = due_of(Action::ResumeRun);
      ASSERT_TRUE(due);
      EXPECT_LE(*due, now());  // at once
      ASSERT_TRUE(run_pause_until_ran(Action::ResumeRun));
      EXPECT_EQ(st().run->state.text(), "started");
      EXPECT_TRUE(st().run->id == run_id);  // the run it paused, by its id
    } else {
      EXPECT_EQ(st().run->state.text(), "started");
      EXPECT_FALSE(st().run->id == run_id);
    }
    EXPECT_EQ(server.state->run->state.text(), "started");
    // Then the photos go up again, to the run in force.
    ASSERT_TRUE(run_pause_until([&] { return server.state->uploads.size() > uploads; }));
    EXPECT_TRUE(server.state->uploads.back().run_id == server.state->run->run_id);
    EXPECT_EQ(server_calls(calls_on), c.start_keeps_paused
                                          ? (std::vector<std::string>{"start_run", "resume_run", "upload"})
                                          : (std::vector<std::string>{"start_run", "upload"}));
    ASSERT_TRUE(run_pause_until([&] { return described() == 30; }));
    ASSERT_TRUE(run_pause_until([&] { return indexer->status() == on(cs::Activity{cs::Activity::UpToDate}); }));
  }
}

// The service pauses the run itself (an upload is answered "run paused"): the
// indexer resumes it at once, and the photos the paused run refused go again.
TEST_F(RunPauseTest, ARunTheServerPausedIsResumed) {
  const auto started = run_pause_started(30);
  ASSERT_TRUE(started);
  const tandel_base::Uuid run_id = *started;
  server.state->run->state = idx::RunState::from("paused");
  const std::size_t from = server.state->calls.size();
  ASSERT_TRUE(run_pause_until_ran(Action::Upload));
  EXPECT_EQ(st().run->state.text(), "paused");
  EXPECT_FALSE(st().start_wanted);
  EXPECT_EQ(planned()[1], Action::ResumeRun) << "the first action after Probe";
  ASSERT_TRUE(run_pause_until_ran(Action::ResumeRun));
  EXPECT_EQ(server_calls(from), (std::vector<std::string>{"upload", "resume_run"}));
  EXPECT_TRUE(st().run->id == run_id);
  EXPECT_EQ(st().run->state.text(), "started");
  EXPECT_LE(st().server_wait_until, now());  // resumed, nothing holds the server back
  ASSERT_TRUE(run_pause_until([&] { return server_calls(from).size() > 2; }));
  EXPECT_EQ(server_calls(from), (std::vector<std::string>{"upload", "resume_run", "upload"}));
  ASSERT_TRUE(run_pause_until([&] { return described() == 30; }));
}

// An account whose plan (or, buying credits, whose purchases) does not cover
// indexing: the run is paused on the server, Lightroom is left alone, the
// status and the search say why, and indexing goes on once the account may.
TEST_F(RunPauseTest, AnAccountWithoutIndexingPausesTheRunUntilItMayAgain) {
  struct Case {
    const char* name;
    bool buys_credits;
    cs::PauseReason reason;
    std::string refusal;
  };
  const Case cases[] = {
      {"a plan without photo search", false, cs::PauseReason::NeedsPlan, "photo search comes with a plan"},
      {"credits never bought", true, cs::PauseReason::NeedsPurchase, "photo search opens once credits are bought"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto started = run_pause_started(30);
    ASSERT_TRUE(started);
    const tandel_base::Uuid run_id = *started;
    indexer->set_buys_credits(c.buys_credits);  // as the window tells it from the account

    // The account loses photo search; the window asks for the status.
    server.state->base_status.entitled = false;
    server.state->base_status.reason = idx::NotEntitled::from("no_plan");
    indexer->want_status();
    ASSERT_TRUE(run_pause_until_ran(Action::Status));
    EXPECT_EQ(indexer->status(), on(cs::Activity::paused(c.reason)));
    EXPECT_TRUE(st().pending.empty());  // nothing queued is sent
    EXPECT_EQ(noted("photo search comes with a plan, and the account has none: indexing paused, no bridge calls; "
                    "results still collected"),
              1u);
    EXPECT_EQ(planned(), (std::vector<Action>{Action::Probe, Action::PauseRun, Action::Results, Action::Status}));
    ASSERT_TRUE(run_pause_until_ran(Action::PauseRun));
    EXPECT_EQ(server.state->calls.back(), "pause_run");
    EXPECT_EQ(server.state->run->state.text(), "paused");
    EXPECT_EQ(noted("the run is paused on the server (photo search comes with a plan)"), 1u);

    // While it lasts: no Lightroom call and no upload; the status is asked every ten minutes.
    local::StatusHandle handle(indexer->status());
    local::LocalSearch search(handle);
    auto refused = search.search(cs::Query{});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().display(), c.refusal);
    const std::size_t bridge_calls = wire->calls.size();
    const std::size_t from = server.state->calls.size();
    const auto waiting = run_pause_for(60min);
    EXPECT_EQ(wire->calls.size(), bridge_calls);
    EXPECT_EQ(times(server_calls(from), "upload"), 0u);
    EXPECT_EQ(times(server_calls(from), "pause_run"), 0u);
    EXPECT_GE(times(waiting, Action::Status), 5u);
    ASSERT_TRUE(run_pause_until_ran(Action::Status));
    const Instant asked = now();
    ASSERT_TRUE(run_pause_until_ran(Action::Status));
    EXPECT_EQ(now() - asked, Duration(600s));  // asked again every ten minutes
    EXPECT_EQ(indexer->status(), on(cs::Activity::paused(c.reason)));

    // Photo search again: the run is started again, resumed when the service kept it paused.
    server.state->base_status.entitled = true;
    server.state->base_status.reason.reset();
    server.state->start_run.push_back(run_pause_status());
    server.state->start_run.back()->entitled = true;
    const std::size_t back = server.state->calls.size();
    ASSERT_TRUE(run_pause_until_ran(Action::Status));
    EXPECT_EQ(noted("photo search is available on the account again: indexing goes on"), 1u);
    EXPECT_FALSE(st().not_entitled);
    ASSERT_TRUE(run_pause_until([&] { return times(server_calls(back), "upload") > 0; }));
    EXPECT_EQ(server_calls(back), (std::vector<std::string>{"status", "start_run", "resume_run", "upload"}));
    EXPECT_TRUE(st().run->id == run_id);
    EXPECT_EQ(st().run->state.text(), "started");
    ASSERT_TRUE(run_pause_until([&] { return described() == 30; }));
    ASSERT_TRUE(run_pause_until([&] { return indexer->status() == on(cs::Activity{cs::Activity::UpToDate}); }));
  }
}

}  // namespace
}  // namespace tandel_search::indexer::testing
