// Place lookup in Lightroom, and showing results and going back, against a
// recording call function.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <unistd.h>

#include "recording_call.hpp"
#include "tandel_search/place.hpp"
#include "tandel_search/show.hpp"
#include "tandel_search/state.hpp"
#include "tandel_search/store/catalogs.hpp"

namespace tandel_search {
namespace {

namespace fs = std::filesystem;
namespace cs = tandel_core::search;
using testing::coded_error;
using testing::RecordingCall;

// Checks what is sent to Lightroom and how its answers are read, with a RecordingCall standing in
// for the plug-in: a test queues answers, passes fn() to the code and then inspects the recorded
// calls. Place lookups build a search description, send it and turn the answer into a set of photo
// ids or a named failure. Showing results sends the ids and may keep the earlier view in a state
// file, which restore later sends back and empties. Because answers are taken in queue order, they
// must be queued in the order the calls will be made.
TEST(PlaceLookup, DescriptionsCarryTrimmedWordsAsValues) {
  std::vector<std::string> places{"  Lisbon ", "", " \t", "Porto\" OR 1=1"};
  auto d = place::named(places);
  EXPECT_EQ(d["combine"], "union");
  ASSERT_EQ(d["entries"].size(), 8u);
  const char* fields[] = {"location", "city", "state", "country"};
  // Each non-blank word yields four entries, one per field, so entries 0 to 3 carry "Lisbon" and 4
  // to 7 the second word. The quote and "OR 1=1" stay plain text inside the value.
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(d["entries"][i]["criteria"], fields[i % 4]);
    EXPECT_EQ(d["entries"][i]["operation"], "words");
    EXPECT_EQ(d["entries"][i]["value"], i < 4 ? "Lisbon" : "Porto\" OR 1=1");
  }
  EXPECT_EQ(tandel_base::json::dump(place::with_place_name()),
            R"({"combine":"union","entries":[{"criteria":"location","operation":"!=","value":""},)"
            R"({"criteria":"city","operation":"!=","value":""},{"criteria":"state","operation":"!=","value":""},)"
            R"({"criteria":"country","operation":"!=","value":""}]})");
}

TEST(PlaceLookup, FindReadsTheAnswerOrNamesTheFailure) {
  struct FindCase {
    std::variant<std::string, tandel_core::bridge::BridgeError> answer;
    std::expected<place::IdSet, std::string_view> want;
  };
  // Ids form a set, so [12,7,12] reads as {7, 12}, and an empty object counts as an empty list.
  // One id that is not a 64-bit integer refuses the whole answer: 9223372036854775807 still fits,
  // one more does not. For errors, a missing code means no connection, two codes point to an older
  // plug-in, and a code without a meaning of its own becomes "bridge_error".
  const FindCase cases[] = {
      {R"({"photoIds":[12,7,12]})", place::IdSet{7, 12}},
      {R"({"photoIds":[-4, 9223372036854775807]})", place::IdSet{-4, 9223372036854775807}},
      {R"({"photoIds":{}})", place::IdSet{}},
      {R"({"photoIds":[]})", place::IdSet{}},
      {R"({"photoIds":[1,2.5]})", std::unexpected("bad_answer")},
      {R"({"photoIds":[1,"2"]})", std::unexpected("bad_answer")},
      {R"({"photoIds":[9223372036854775808]})", std::unexpected("bad_answer")},
      {R"({"photoIds":{"a":1}})", std::unexpected("bad_answer")},
      {R"({"photoIds":null})", std::unexpected("bad_answer")},
      {R"({})", std::unexpected("bad_answer")},
      {coded_error(std::nullopt), std::unexpected("no_connection")},
      {coded_error("FIND_FAILED"), std::unexpected("lightroom_refused")},
      {coded_error("UNKNOWN_METHOD"), std::unexpected("older_plugin")},
      {coded_error("METHOD_NOT_FOUND"), std::unexpected("older_plugin")},
      {coded_error("NO_BRIDGE"), std::unexpected("bridge_error")},
      {coded_error(""), std::unexpected("bridge_error")},
  };
  for (const auto& c : cases) {
    // A fresh recorder for each case, so the count of one below proves that a failed lookup is not
    // tried again.
    RecordingCall call;
    call.answers.push_back(c.answer);
    auto got = place::find(call.fn(), place::named(std::vector<std::string>{"Lisbon"}));
    EXPECT_EQ(got, c.want);
    ASSERT_EQ(call.made.size(), 1u);
    EXPECT_EQ(call.made[0].method, "catalog.find");
    EXPECT_EQ(call.made[0].timeout, std::chrono::seconds(15));
    EXPECT_TRUE(call.made[0].params.starts_with(R"({"searchDesc":{"combine":"union")"));
  }
}

TEST(PlaceLookup, SecondLookupFillsOnlyTheLookedUpForm) {
  RecordingCall call;
  call.answers.push_back(std::string(R"({"photoIds":[3,4]})"));
  auto filled = place::with_place_names(call.fn(), {cs::LocationFields::LookedUp{{1}, std::nullopt}});
  EXPECT_EQ(filled, (cs::LocationFields{cs::LocationFields::LookedUp{{1}, place::IdSet{3, 4}}}));

  // A failure in this second lookup does not turn the result into Failed. The ids already found
  // stay, and the place-name set remains absent.
  call.answers.push_back(coded_error("FIND_FAILED"));
  auto failed_quietly = place::with_place_names(call.fn(), {cs::LocationFields::LookedUp{{1}, std::nullopt}});
  EXPECT_EQ(failed_quietly, (cs::LocationFields{cs::LocationFields::LookedUp{{1}, std::nullopt}}));
  EXPECT_EQ(call.made.size(), 2u);

  // The other two forms pass through unchanged and cost no call, so the count stays at 2.
  for (cs::LocationFields other : {cs::LocationFields{cs::LocationFields::NotLookedUp{}},
                                   cs::LocationFields{cs::LocationFields::Failed{"older_plugin"}}})
    EXPECT_EQ(place::with_place_names(call.fn(), other), other);
  EXPECT_EQ(call.made.size(), 2u);
}

TEST(ShowParams, SortedKeysAndTheSelectedPhoto) {
  // Without an explicit choice the first id is selected, here 7. An explicit one is sent as given,
  // even when it is not among the ids (12), and an empty list sends no "select" key at all.
  struct ParamsCase {
    std::vector<std::int64_t> ids;
    std::optional<std::int64_t> select;
    const char* want;
  };
  const ParamsCase cases[] = {
      {{7, 3}, std::nullopt, R"({"collectionName":"Parvel Search","photoIds":[7,3],"select":7,"timeout":60,"view":"grid"})"},
      {{7, 3}, 12, R"({"collectionName":"Parvel Search","photoIds":[7,3],"select":12,"timeout":60,"view":"grid"})"},
      {{}, std::nullopt, R"({"collectionName":"Parvel Search","photoIds":[],"timeout":60,"view":"grid"})"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tandel_base::json::dump(show::show_params(c.ids, c.select, "Parvel Search")), c.want);

  // The module pair is sent only when the earlier module was something other than the library:
  // "develop" adds "module" and "ifModule", while "library" adds neither. Absent values leave
  // their keys out instead of sending null.
  struct RestoreCase {
    std::optional<std::int64_t> photo;
    std::optional<std::string> module;
    const char* want;
  };
  const RestoreCase restores[] = {
      {4, "develop", R"({"ifModule":"library","module":"develop","photoId":4,"sources":[{"id":1}]})"},
      {4, "library", R"({"photoId":4,"sources":[{"id":1}]})"},
      {std::nullopt, std::nullopt, R"({"sources":[{"id":1}]})"},
  };
  for (const auto& c : restores) {
    state::SavedSources saved;
    saved.sources.push_back(tandel_base::json::Value{{"id", 1}});
    saved.photo_id = c.photo;
    saved.module = c.module;
    EXPECT_EQ(tandel_base::json::dump(show::restore_params(saved)), c.want);
  }
}

TEST(ShowAnswer, MissingOrMistypedKeysReadAsDefaults) {
  struct AnswerCase {
    const char* text;
    std::optional<std::int64_t> selected;
    std::uint64_t added;
    std::uint64_t not_found;
    bool previous;
  };
  // A wrong type never fails the reading. 4.0 is not taken as an id, added -1 or 1.5 reads as 0,
  // and not_found is the length of the list, so the bare number 3 also gives 0. The previous view
  // is read only when sourceChanged is the boolean true and the view has "sources".
  const AnswerCase cases[] = {
      {R"({"selectedPhotoId":5,"added":3,"notFound":[1,2],"sourceChanged":true,"previous":{"sources":[]}})", 5, 3, 2, true},
      {R"({"selectedPhotoId":4.0,"added":-1,"notFound":3})", std::nullopt, 0, 0, false},
      {R"({"selectedPhotoId":-2,"added":1.5})", -2, 0, 0, false},
      {R"({"selectedPhotoId":9223372036854775808})", std::nullopt, 0, 0, false},
      {R"({"sourceChanged":"true","previous":{"sources":[]}})", std::nullopt, 0, 0, false},
      {R"({"sourceChanged":true,"previous":{"photoId":1}})", std::nullopt, 0, 0, false},
      {R"([])", std::nullopt, 0, 0, false},
  };
  for (const auto& c : cases) {
    auto v = tandel_base::json::parse(c.text);
    // Makes sure that the case's own text is valid JSON before it is dereferenced.
    ASSERT_TRUE(v.has_value());
    auto a = show::read_show_answer(*v);
    EXPECT_EQ(a.selected, c.selected) << c.text;
    EXPECT_EQ(a.added, c.added) << c.text;
    EXPECT_EQ(a.not_found, c.not_found) << c.text;
    EXPECT_EQ(a.previous.has_value(), c.previous) << c.text;
  }
}

// Gives each test an empty root named after the process id, so parallel runs do not share state
// files. It is removed before the test as well, in case an earlier run with the same process id
// left one behind. folder() dereferences the result of catalog_dir, so id must have a form that it
// accepts.
struct ShowFolder : ::testing::Test {
  fs::path root = fs::temp_directory_path() / fmt::format("tandel-show-{}", ::getpid());
  std::string id = "0123456789abcdef0123456789abcdef";
  void SetUp() override { fs::remove_all(root); }
  void TearDown() override { fs::remove_all(root); }
  fs::path folder() { return *store::catalog_dir(root, id); }
};

TEST_F(ShowFolder, FirstRecordIsKeptAndRestoreSendsItThenEmptiesTheState) {
  RecordingCall call;
  call.answers.push_back(std::string(
      R"({"added":2,"notFound":[9],"selectedPhotoId":7,"sourceChanged":true,"previous":{"sources":[{"f":1}],"photoId":4,"module":"develop"}})"));
  call.answers.push_back(std::string(R"({"added":1,"sourceChanged":true,"previous":{"sources":[{"f":2}]}})"));
  std::vector<std::int64_t> ids{7, 3, 9};
  auto first = show::show(call.fn(), root, id, ids, std::nullopt, "Parvel Search", 100);
  ASSERT_TRUE(first.has_value());
  // Selected 7 and added 2 come straight from the answer; the 1 is the length of notFound, and the
  // final true says that the earlier view was kept.
  EXPECT_EQ(*first, (show::Shown{7, std::nullopt, 2, 1, true}));
  auto second = show::show(call.fn(), root, id, ids, 3, "Parvel Search", 200);
  ASSERT_TRUE(second.has_value());
  // The second show changed the view as well, but what it replaced was the first search's result.
  // Keeping the first record means that going back leads to the view before any search, hence
  // saved_at 100 and not 200.
  EXPECT_FALSE(second->kept);
  auto kept = state::SearchState::load(folder());
  ASSERT_TRUE(kept.saved.has_value());
  EXPECT_EQ(kept.saved_at, 100);
  EXPECT_EQ(kept.saved->photo_id, 4);

  // A failed restore keeps the record; the next sends the same parameters.
  call.answers.push_back(coded_error("NO_BRIDGE"));
  call.answers.push_back(std::string(R"({"selectedPhotoId":4})"));
  auto failed = show::restore(call.fn(), root, id);
  ASSERT_FALSE(failed.has_value());
  EXPECT_TRUE(std::holds_alternative<show::ShowError::Bridge>(failed.error().kind));
  EXPECT_TRUE(state::SearchState::load(folder()).saved.has_value());
  auto restored = show::restore(call.fn(), root, id);
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(*restored, 4);
  // Two shows and two restores, so entries 2 and 3 are the failed restore and its repeat.
  ASSERT_EQ(call.made.size(), 4u);
  EXPECT_EQ(call.made[2].params, call.made[3].params);
  EXPECT_EQ(call.made[3].params, R"({"ifModule":"library","module":"develop","photoId":4,"sources":[{"f":1}]})");
  EXPECT_EQ(call.made[3].timeout, std::chrono::seconds(90));
  std::ifstream in(folder() / "state.json");
  // After a successful restore the state file stays in place but holds an empty object.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "{}\n");

  // With no record left, restore fails before it reaches the plug-in, so the count of calls stays
  // at 4.
  auto nothing = show::restore(call.fn(), root, id);
  ASSERT_FALSE(nothing.has_value());
  EXPECT_EQ(nothing.error().display(), "no search to go back from");
  EXPECT_EQ(call.made.size(), 4u);
}

TEST_F(ShowFolder, NothingIsKeptWhenTheCallFailsOrTheViewDidNotChange) {
  RecordingCall call;
  // The first show gets an error and the second an answer whose sourceChanged is false. Neither
  // may create a state file, even though the second answer carries a previous view.
  call.answers.push_back(coded_error("BUSY"));
  call.answers.push_back(std::string(R"({"sourceChanged":false,"previous":{"sources":[]}})"));
  std::vector<std::int64_t> ids{1};
  auto failed = show::show(call.fn(), root, id, ids, std::nullopt, "C", 1);
  ASSERT_FALSE(failed.has_value());
  auto unchanged = show::show(call.fn(), root, id, ids, std::nullopt, "C", 1);
  ASSERT_TRUE(unchanged.has_value());
  EXPECT_FALSE(unchanged->kept);
  EXPECT_FALSE(fs::exists(folder() / "state.json"));

  // An id that cannot name a catalogue folder is refused before the call, so Lightroom is not
  // changed when its earlier view could not be stored.
  auto bad_id = show::show(call.fn(), root, "../x", ids, std::nullopt, "C", 1);
  ASSERT_FALSE(bad_id.has_value());
  EXPECT_TRUE(std::holds_alternative<show::ShowError::Store>(bad_id.error().kind));
  EXPECT_EQ(call.made.size(), 2u);
}

// A search that found nothing still changes what Lightroom shows (an empty
// collection), so its earlier view is kept for going back.
TEST_F(ShowFolder, AnEmptyShowKeepsTheEarlierView) {
  RecordingCall call;
  call.answers.push_back(std::string(R"({"added":0,"sourceChanged":true,"previous":{"sources":[{"f":1}],"photoId":4}})"));
  call.answers.push_back(std::string(R"({"selectedPhotoId":4})"));
  auto empty = show::show(call.fn(), root, id, {}, std::nullopt, "C", 10);
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->kept);
  EXPECT_EQ(call.made[0].params, R"({"collectionName":"C","photoIds":[],"timeout":60,"view":"grid"})");
  auto back = show::restore(call.fn(), root, id);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, 4);
  // The kept view had no module, so the restore sends only the photo and the sources.
  EXPECT_EQ(call.made[1].params, R"({"photoId":4,"sources":[{"f":1}]})");
}

}  // namespace
}  // namespace tandel_search
