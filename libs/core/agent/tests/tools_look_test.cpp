// The looking, measuring and searching tools: each tool's answer, its ToolDone
// and step line, the search ones through the stand-in photo search.
#include <gtest/gtest.h>

#include "tandel_testing/fake_photo_search.hpp"
#include "tools_test_kit.hpp"

namespace {

using namespace session_tests;
using namespace tool_tests;
namespace search = tandel_core::search;

// The fixture starts without a search service. Tests that need one call with_search first, then
// script the fake's answers and afterwards read from the same object what the agent asked of it.
class LookTools : public SessionTest {
 protected:
  // The agent and the fixture share ownership of one fake, so answers set after this call still
  // reach the agent. Until it has run, fake is null and must not be used.
  void with_search() {
    fake = std::make_shared<tandel_testing::FakePhotoSearch>();
    agent->search = fake;
  }

  std::vector<AgentEvent::ToolDone> done() const { return events_of<AgentEvent::ToolDone>(); }

  std::shared_ptr<tandel_testing::FakePhotoSearch> fake;
};

// The limit is five names. Exactly five are listed with no ending, while seven give the first five
// and "and 2 more", from 7 - 5. An empty list gives an empty text and not a stray "and".
TEST(ShortList, FiveThenHowManyMore) {
  using V = std::vector<std::string>;
  EXPECT_EQ(session::short_list(V{}), "");
  EXPECT_EQ(session::short_list(V{"a", "b", "c", "d", "e"}), "a, b, c, d, e");
  EXPECT_EQ(session::short_list(V{"a", "b", "c", "d", "e", "f", "g"}), "a, b, c, d, e and 2 more");
}

TEST(SearchRefusal, WordedByErrorAndStatus) {
  using E = search::SearchError;
  using S = search::SearchStatus;
  struct Case {
    std::string name;
    E error;
    S status;
    std::string text;
  };
  // The four NoIndex rows carry the same error and differ in status alone, so the status has to
  // explain why there is no index. NotRead stands for the statuses without a sentence of their own
  // and gets the general one.
  const Case cases[] = {
      {"off", E{E::Off{}}, S{S::Off{}},
       "Nothing was searched: photo search is off. The photographer turns it on in the Parvel window (the gear \u203a "
       "Photo search)."},
      {"no index, restart", E{E::NoIndex{}}, S{S::RestartNeeded{}},
       "Nothing was searched: Lightroom needs a restart to finish updating Parvel."},
      {"no index, updating", E{E::NoIndex{}}, S{S::Updating{}},
       "Nothing was searched: the photo index is being updated after an update of Parvel; it is ready in a minute or "
       "so."},
      {"no index, stopped", E{E::NoIndex{}}, S{S::Stopped{}},
       "Nothing was searched: photo search stopped on an error; it starts again by itself in a minute or so."},
      {"no index otherwise", E{E::NoIndex{}}, S{S::NotRead{}},
       "Nothing was searched: the catalog open in Lightroom has no photo index on this computer yet (indexing starts "
       "once photo search has read the catalog)."},
  };
  for (const auto& c : cases) EXPECT_EQ(session::search_refusal(c.error, c.status), c.text) << c.name;
  // Any other error in its own words, after the prefix.
  const E failed{E::IndexFailed{"the index broke"}};
  // This goes through refusal, which takes the opening words as an argument, so tools that read
  // and do not search can share it. The error's own text is followed by a full stop.
  EXPECT_EQ(session::refusal("Nothing was read", failed, S{S::NotRead{}}),
            fmt::format("Nothing was read: {}.", failed.display()));
}

TEST_F(LookTools, SearchToolsWithoutASearchServiceRefuse) {
  struct Case {
    std::string tool;
    std::string input;
    std::string text;
  };
  const Case cases[] = {
      {"search_photos", R"({"text":["beach"]})", "Nothing was searched: photo search is not available here."},
      {"photo_description", "{}", "Nothing was read: photo search is not available here."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    events.clear();
    auto call = parsed_call(c.tool, c.input);
    // The two tools open their refusals with different words, searched against read, though the
    // cause is the same. The step line repeats the model's sentence in full.
    auto answer = c.tool == "search_photos"
                      ? agent->run_search(std::get<tools::ToolCall::SearchPhotos>(call.kind), sink(), turn)
                      : agent->run_photo_description(std::get<tools::ToolCall::PhotoDescription>(call.kind), sink(), turn);
    EXPECT_TRUE(answer.failed);
    EXPECT_EQ(answer_words(answer), c.text);
    const auto finished = done();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].line, (lines::StepLine{lines::StepLine::Failed{c.text}}));
  }
  auto back = agent->run_return_from_search(sink(), turn);
  EXPECT_TRUE(back.failed);
  EXPECT_TRUE(answer_words(back).starts_with("Nothing was put back: ")) << answer_words(back);
  // Without a service the return is refused before it starts, so no Restoring event goes out.
  // Compare the test of a return with nothing kept, where the service is asked and the event is
  // sent.
  EXPECT_TRUE(events_of<AgentEvent::Restoring>().empty());
}

TEST_F(LookTools, SearchThatFailsIsWordedFromTheStatus) {
  with_search();
  // The error by itself says just that there is no index. The status set on the next line turns
  // that into "being updated", which tells the model that trying again later makes sense.
  fake->search_answers = {std::unexpected(search::SearchError{search::SearchError::NoIndex{}})};
  fake->status_answer = search::SearchStatus{search::SearchStatus::Updating{}};
  auto call = parsed_call("search_photos", R"({"text":["beach"]})");
  auto answer = agent->run_search(std::get<tools::ToolCall::SearchPhotos>(call.kind), sink(), turn);
  EXPECT_TRUE(answer.failed);
  EXPECT_EQ(answer_words(answer),
            "Nothing was searched: the photo index is being updated after an update of Parvel; it is ready in a minute "
            "or so.");
}

TEST_F(LookTools, SearchThatFindsShowsTheMatchesAndAnswersJson) {
  with_search();
  search::SearchResult found;
  // The ids 7 and 8 are followed through the call: the search returns them, and the agent must
  // pass them on in the same order in a single request to show them.
  found.matches = {7, 8};
  found.count = 2;
  fake->search_answers = {found};
  fake->show_answer = search::Shown{2, 0, "Parvel search", 7};
  auto call = parsed_call("search_photos", R"({"text":["beach"]})");
  auto answer = agent->run_search(std::get<tools::ToolCall::SearchPhotos>(call.kind), sink(), turn);
  EXPECT_FALSE(answer.failed) << answer_words(answer);
  EXPECT_TRUE(answer_words(answer).starts_with("{")) << answer_words(answer);
  ASSERT_EQ(fake->shown_ids.size(), 1u);
  EXPECT_EQ(fake->shown_ids[0], (std::vector<std::int64_t>{7, 8}));
  // Showing matches changes what Lightroom displays, so a successful search announces itself with
  // the same Restoring event as a return does.
  EXPECT_EQ(events_of<AgentEvent::Restoring>().size(), 1u);
  ASSERT_EQ(done().size(), 1u);
  EXPECT_TRUE(done()[0].ran);
}

TEST_F(LookTools, ReturnWithNothingKept) {
  with_search();
  // The service is there but has kept nothing, so the refusal comes from its answer and not from a
  // check made beforehand.
  fake->restore_answer = std::unexpected(search::ShowError{search::ShowError::NothingToRestore{}});
  auto answer = agent->run_return_from_search(sink(), turn);
  EXPECT_TRUE(answer.failed);
  EXPECT_EQ(answer_words(answer),
            "Nothing was put back: there is no search to go back from (nothing was kept since the last return).");
  ASSERT_EQ(events_of<AgentEvent::Restoring>().size(), 1u);
  // A Restoring event has to be closed by a Restored one even when the return fails, or a listener
  // would go on waiting. With nothing put back, it names no selected photo.
  const auto restored = events_of<AgentEvent::Restored>();
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_FALSE(restored[0].selected_photo);
}

TEST_F(LookTools, DescriptionOfThePinnedPhotoAsksWithItsUuid) {
  with_search();
  fake->status_answer = search::SearchStatus{search::SearchStatus::On{}};
  auto call = parsed_call("photo_description", "{}");
  auto answer = agent->run_photo_description(std::get<tools::ToolCall::PhotoDescription>(call.kind), sink(), turn);
  EXPECT_FALSE(answer.failed) << answer_words(answer);
  ASSERT_EQ(fake->described.size(), 1u);
  // The input is empty, so the photo must come from the editor. Both its id and its uuid are
  // passed on, and each is compared with what the editor holds.
  EXPECT_EQ(fake->described[0].first, agent->editor.photo().photo_id);
  EXPECT_EQ(fake->described[0].second, agent->editor.photo().uuid);
  ASSERT_EQ(done().size(), 1u);
  EXPECT_TRUE(done()[0].ran);
}

// The description is read whenever the index is readable; only photo search
// switched off, or not available on this account, answers without reading.
TEST_F(LookTools, DescriptionInEachSearchStatus) {
  using S = search::SearchStatus;
  using A = search::Activity;
  using R = search::PauseReason;
  // Fills the numbers of an On status with fixed values, so the rows of the table differ in their
  // activity alone.
  const auto on = [](A activity) { return S{S::On{activity, 3, 0, 120, 500}}; };
  struct Case {
    std::string name;
    S status;
    bool read;
    std::string search_status;  // the answer's "search_status"
    std::string needs;          // the answer's "needs", when it has one
  };
  // Being signed out, out of credits or paused on battery still leaves a readable index, so those
  // rows are read and reported as "on". NeedsPlan and NeedsPurchase both report "needs_plan" and
  // are not read; the second adds "needs" to tell them apart.
  const Case cases[] = {
      {"off", S{S::Off{}}, false, "off", ""},
      {"signed out", S{S::NotSignedIn{120, 500}}, true, "on", ""},
      {"up to date", on(A{A::UpToDate}), true, "on", ""},
      {"free index used", on(A{A::FreeIndexUsed}), true, "on", ""},
      {"free index in use for another catalog", on(A{A::OtherCatalog}), true, "on", ""},
      {"out of credits", on(A{A::NoCredits}), true, "on", ""},
      {"paused on battery", on(A::paused(R::OnBattery)), true, "on", ""},
      {"no plan", on(A::paused(R::NeedsPlan)), false, "needs_plan", ""},
      {"no credits bought", on(A::paused(R::NeedsPurchase)), false, "needs_plan", "purchase"},
  };
  with_search();
  fake->description_answer = search::PhotoEntry{search::PhotoEntry::Described{
      search::PhotoDescription{std::nullopt, "99", std::string(R"({"caption":"a shop"})")}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // The fake goes on collecting requests, so its list is emptied for each row. Otherwise a row
    // that must not read would see the requests of the rows before it.
    fake->described.clear();
    fake->status_answer = c.status;
    auto call = parsed_call("photo_description", "{}");
    auto answer = agent->run_photo_description(std::get<tools::ToolCall::PhotoDescription>(call.kind), sink(), turn);
    // Not reading is a valid answer here and not a failure: the rows with read set to false also
    // return JSON and a step that ran.
    EXPECT_FALSE(answer.failed) << answer_words(answer);
    EXPECT_EQ(fake->described.size(), c.read ? 1u : 0u);
    const auto json = tandel_base::json::parse(answer_words(answer));
    ASSERT_TRUE(json) << answer_words(answer);
    EXPECT_EQ((*json)["search_status"], c.search_status) << answer_words(answer);
    // The "described" key must be missing altogether when nothing was read, so the model cannot
    // take an empty value for a photo without a description.
    EXPECT_EQ(json->contains("described"), c.read) << answer_words(answer);
    if (c.needs.empty()) EXPECT_FALSE(json->contains("needs")) << answer_words(answer);
    else EXPECT_EQ((*json)["needs"], c.needs) << answer_words(answer);
    ASSERT_EQ(done().size(), 1u);
    EXPECT_TRUE(done()[0].ran);
  }
}

TEST_F(LookTools, MeasureRefusalAndReading) {
  auto none = parsed_call("measure", R"({"spots":[]})");
  auto refused = agent->run_measure(std::get<tools::ToolCall::Measure>(none.kind), sink(), turn);
  EXPECT_TRUE(refused.failed);
  // The model gets a full sentence, while the step line below holds the bare reason without the
  // opening words or the full stop.
  EXPECT_EQ(answer_words(refused), "Nothing was measured: give at least one spot.");
  auto finished = done();
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].line, (lines::StepLine{lines::StepLine::NotMeasured{"give at least one spot"}}));

  events.clear();
  auto one = parsed_call("measure", R"({"spots":[{"label":"sky","x":0.5,"y":0.2}]})");
  auto measured = agent->run_measure(std::get<tools::ToolCall::Measure>(one.kind), sink(), turn);
  EXPECT_FALSE(measured.failed) << answer_words(measured);
  // done() returns a new list at each call, so it has to be read again after the second
  // measurement.
  finished = done();
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_TRUE(finished[0].ran);
  EXPECT_TRUE(finished[0].text.starts_with("Measured ")) << finished[0].text;
  // A reading that worked is told through text and leaves line empty, unlike the level tool below,
  // which fills line on success.
  EXPECT_FALSE(finished[0].line);
}

TEST_F(LookTools, LevelAnswerAndStepLine) {
  auto call = parsed_call("measure_level", "{}");
  auto answer = agent->run_measure_level(std::get<tools::ToolCall::MeasureLevel>(call.kind), sink(), turn);
  EXPECT_FALSE(answer.failed) << answer_words(answer);
  const auto finished = done();
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_TRUE(finished[0].ran);
  ASSERT_TRUE(finished[0].line);
  EXPECT_TRUE(std::holds_alternative<lines::StepLine::Level>(finished[0].line->kind));
}

TEST_F(LookTools, FindProfilesRunsEvenWhenNothingMatches) {
  auto call = parsed_call("find_profiles", R"({"query":"no such profile anywhere"})");
  auto answer = agent->run_find_profiles(std::get<tools::ToolCall::FindProfiles>(call.kind), sink(), turn);
  EXPECT_FALSE(answer.failed) << answer_words(answer);
  const auto finished = done();
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_TRUE(finished[0].ran);
  // Finding no profile still counts as a completed step. The expected line is built from the query
  // alone, so the photographer sees what was looked for.
  EXPECT_EQ(finished[0].line, lines::StepLine::profiles("no such profile anywhere"));
}

TEST_F(LookTools, CompareWithoutAnEditHasNothingToCompare) {
  auto answer = agent->run_compare(sink(), turn);
  // Having no edit to compare is an answer and not an error, so failed stays false and the step
  // line carries Compared with false.
  EXPECT_FALSE(answer.failed);
  EXPECT_TRUE(answer_words(answer).starts_with("Nothing to compare: no edit of Parvel's is in place on this photo"));
  const auto finished = done();
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].line, (lines::StepLine{lines::StepLine::Compared{false}}));
}

TEST_F(LookTools, HelpThatCouldNotBeSearched) {
  auto call = parsed_call("lightroom_manual", R"({"query":"crop overlay"})");
  // The help lookup is made before run_manual and handed to it as a finished result, so an outage
  // is tested by passing an error string in its place.
  const session::HelpLookup failed = std::unexpected(std::string("the help search is down"));
  auto answer = agent->run_manual(std::get<tools::ToolCall::LightroomManual>(call.kind), failed, sink());
  EXPECT_TRUE(answer.failed);
  EXPECT_EQ(answer_words(answer),
            "Lightroom's help could not be searched: the help search is down. Answer from what you know and say you "
            "are not sure of the details.");
  const auto finished = done();
  ASSERT_EQ(finished.size(), 1u);
  // The step line stops after the cause. The advice to answer from what is known is meant for the
  // model and must not reach the photographer.
  EXPECT_EQ(finished[0].line,
            (lines::StepLine{lines::StepLine::Failed{"Lightroom's help could not be searched: the help search is down"}}));
}

}  // namespace
