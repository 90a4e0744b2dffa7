// The agent's search service: the status gate, the missing index, the place
// lookup and its second pass, showing without an index, and the self-check.
#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>
#include <unistd.h>

#include "helpers.hpp"
#include "recording_call.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/geo.hpp"
#include "tandel_search/local.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/self_check.hpp"
#include "tandel_search/store/descriptions.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_search {
namespace {

namespace cs = tandel_core::search;
using local::LocalSearch;
using local::StatusHandle;
using testing::coded_error;
using testing::RecordingCall;

cs::SearchStatus indexing_status() { return {cs::SearchStatus::On{}}; }
cs::SearchStatus paused_status(cs::PauseReason why) {
  cs::SearchStatus::On on;
  on.activity = cs::Activity::paused(why);
  return {on};
}

// dogs_index records this path as the index's last one and dogs_open names the same path, so an
// answer of dogs_open passes the catalogue check without a look at sample photos.
constexpr std::string_view dogs_catalog = "/Pictures/Dogs.lrcat";
// Lightroom's answer that it has the dogs' catalogue open.
const std::string dogs_open = R"({"path":"/Pictures/Dogs.lrcat","photoCount":9})";

// Photos 1..n of the catalogue at `dogs_catalog`, each described as showing a
// dog, none with a position.
store::Index dogs_index(int n) {
  auto index = testing::memory_index("svc");
  EXPECT_TRUE(index.set_last_path(dogs_catalog).has_value());
  std::vector<scan::ScannedPhoto> photos;
  for (int i = 1; i <= n; ++i) photos.push_back(testing::photo(i));
  EXPECT_TRUE(index.upsert_photos(photos).has_value());
  tandel_protocol::index::ResultsPage page;
  for (int i = 1; i <= n; ++i) {
    tandel_protocol::index::ResultItem item;
    // The key is made from the id given to memory_index and the photo's uuid, so a change to
    // either has to be made in both places for the description to reach its photo.
    item.key = scan::item_key("svc", "uuid-" + std::to_string(i));
    item.cursor = fmt::format("1.{}", i);
    item.state = tandel_protocol::index::ResultState::from("succeeded");
    item.describe_version = "v4";
    item.result = *tandel_base::json::parse(
        R"({"caption":"A dog on a lawn.","subjects":[{"name":"dog","attributes":["brown"],"count":1}],)"
        R"("scene":["garden"],"people":{"count":0,"described":[]},"activities":[],"text":[],"style":[],)"
        R"("time_of_day":"day","weather":"clear","terms":[]})");
    page.items.push_back(std::move(item));
  }
  page.cursor = fmt::format("1.{}", n);
  auto stored = index.store_results(page, 100);
  EXPECT_TRUE(stored.has_value()) << (stored ? "" : stored.error().display());
  return index;
}

cs::Query dog_query(std::vector<std::string> places = {}) {
  cs::Query q;
  q.all.push_back(cs::Term{"dog", {}, {}});
  q.place = std::move(places);
  return q;
}

// find_answer(1, 3) gives {"photoIds":[1,2,3]}; the comma is left out while ids is still empty,
// and a last below first gives an empty list.
std::string find_answer(int first, int last) {
  std::string ids;
  for (int i = first; i <= last; ++i) ids += (ids.empty() ? "" : ",") + std::to_string(i);
  return "{\"photoIds\":[" + ids + "]}";
}

// All three calls read the status before Lightroom is called. Off and the two unpaid pauses refuse
// with their own words; a pause for the battery still lets the stored descriptions be searched, as
// does not being signed in.
TEST(LocalSearchGate, RefusesOffAndUnpaidButLetsOtherPausesThrough) {
  struct GateCase {
    cs::SearchStatus status;
    std::optional<std::string> refusal;
  };
  const GateCase cases[] = {
      {{cs::SearchStatus::Off{}}, "photo search is off"},
      {paused_status(cs::PauseReason::NeedsPlan), "photo search comes with a plan"},
      {paused_status(cs::PauseReason::NeedsPurchase), "photo search opens once credits are bought"},
      {paused_status(cs::PauseReason::OnBattery), std::nullopt},
      {indexing_status(), std::nullopt},
      {{cs::SearchStatus::NotSignedIn{}}, std::nullopt},
  };
  for (const auto& c : cases) {
    StatusHandle status(c.status);
    LocalSearch service(status);
    // Each case gets a filled index, so a refusal can come only from the status and not from a
    // missing index.
    service.set_index(dogs_index(2));
    RecordingCall call;
    auto a = service.search(dog_query());
    auto b = service.search_in(call.fn(), dog_query({"Lisbon"}));
    auto d = service.description(1, std::nullopt);
    if (c.refusal) {
      ASSERT_FALSE(a || b || d);
      EXPECT_EQ(a.error().display(), *c.refusal);
      EXPECT_EQ(b.error().display(), *c.refusal);
      EXPECT_EQ(d.error().display(), *c.refusal);
      // search_in is the one that could have called Lightroom; an empty list shows that the gate
      // came before both the catalogue check and the place lookup.
      EXPECT_TRUE(call.made.empty());
    } else {
      EXPECT_TRUE(a && b && d) << (a ? "" : a.error().display());
    }
  }
}

TEST(LocalSearchIndex, WithoutAnIndexSearchesAndShowsRefuseWithoutCallingLightroom) {
  StatusHandle status(indexing_status());
  LocalSearch service(status);
  service.showing_from(std::filesystem::temp_directory_path(), "Parvel Search");
  service.set_index(dogs_index(1));
  EXPECT_EQ(service.catalog_id(), "svc");
  service.set_index(std::nullopt);
  EXPECT_EQ(service.catalog_id(), std::nullopt);
  RecordingCall call;
  const std::string none = "this catalog has no photo index yet";
  EXPECT_EQ(service.search(dog_query()).error().display(), none);
  EXPECT_EQ(service.description(1, std::nullopt).error().display(), none);
  // Places are looked up before the index is asked, so only the search fails.
  EXPECT_EQ(service.search_in(call.fn(), dog_query({"Lisbon"})).error().display(), none);
  // No catalog.info here: without an index there is no recorded path or sample to compare the open
  // catalogue with, so the place lookup is the first call.
  EXPECT_EQ(call.methods(), std::vector<std::string>{"catalog.find"});
  call.made.clear();
  std::vector<std::int64_t> ids{1};
  EXPECT_EQ(service.show(call.fn(), ids, false, 0).error(), (cs::ShowError{cs::ShowError::Unavailable{"no_index"}}));
  EXPECT_EQ(service.restore(call.fn()).error(), (cs::ShowError{cs::ShowError::Unavailable{"no_index"}}));
  EXPECT_TRUE(call.made.empty());

  // This service has an index but was never given a folder through showing_from. restore tells
  // that apart from a missing index, and does so before any call to Lightroom.
  LocalSearch unplaced(status);
  unplaced.set_index(dogs_index(1));
  EXPECT_EQ(unplaced.restore(call.fn()).error(), (cs::ShowError{cs::ShowError::Unavailable{"no_settings_folder"}}));
  EXPECT_TRUE(call.made.empty());
}

// Every search, show and going back first asks Lightroom which catalogue it
// has open: the index's recorded path, or elsewhere nine in ten of its sample
// photos found, is the index's catalogue, as the indexer recognises one;
// another index's path, or its photos not found, is another catalogue, where
// nothing is searched, shown, kept or taken back. A plug-in that cannot say
// stops showing and going back; the index still answers searches.
TEST(LocalSearchCatalogue, OnlyTheCatalogueOfTheIndexIsSearchedAndShown) {
  tandel_testing::TempDir dir;
  // An index for Other.lrcat must lie in the folder given to showing_from below, since that makes
  // the path in the fifth case another index's and settles it with catalog.info alone.
  ASSERT_TRUE(store::Index::create(dir.path(), std::string("/Pictures/Other.lrcat")).has_value());
  using Answer = std::variant<std::string, tandel_core::bridge::BridgeError>;
  // Gives twelve rows, one for each sample photo: ids up to found carry the index's own uuid, the
  // rest one it does not know. Nine in ten of 12 is 10.8, so rows(11) passes and rows(10), at 83%,
  // does not.
  const auto rows = [](int found) {
    std::string out;
    for (int id = 1; id <= 12; ++id) {
      out += fmt::format(R"({}{{"photoId":{},"missing":false,"uuid":"{}"}})", out.empty() ? "" : ",", id,
                         id <= found ? fmt::format("uuid-{}", id) : std::string("elsewhere"));
    }
    return R"({"rows":[)" + out + "]}";
  };
  const std::string moved = R"({"path":"/Volumes/Photos/Dogs.lrcat","photoCount":12})";
  enum class Open { Held, Other, Unknown };
  struct Case {
    const char* what;
    std::vector<Answer> lightroom;
    std::vector<std::string> asked;
    Open open;
    std::optional<std::string> failure = std::nullopt;
    bool sampled = true;  // the index holds the sample photos of a finished pass
  };
  const Case cases[] = {
      {"at the index's path", {dogs_open}, {"catalog.info"}, Open::Held},
      {"moved, eleven of twelve photos found", {moved, rows(11)}, {"catalog.info", "catalog.photos"}, Open::Held},
      {"moved, ten of twelve photos found", {moved, rows(10)}, {"catalog.info", "catalog.photos"}, Open::Other},
      // Before its first pass ends an index has no sample photos: elsewhere
      // than its path the indexer would start another index, so this is not it.
      {"elsewhere, no sample photos yet", {moved}, {"catalog.info"}, Open::Other, std::nullopt, false},
      {"at another index's path", {std::string(R"({"path":"/Pictures/Other.lrcat"})")}, {"catalog.info"}, Open::Other},
      {"Lightroom not reachable", {coded_error("NO_BRIDGE")}, {"catalog.info"}, Open::Unknown, "failed"},
      {"no catalogue named", {std::string(R"({"photoCount":12})")}, {"catalog.info"}, Open::Unknown,
       "catalog.info named no catalog"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StatusHandle status(indexing_status());
    LocalSearch service(status);
    service.showing_from(dir.path(), "Parvel Search");
    auto index = dogs_index(12);
    std::vector<std::string> uuids;
    for (int id = 1; id <= 12; ++id) uuids.push_back(fmt::format("uuid-{}", id));
    if (c.sampled) ASSERT_TRUE(index.set_sample_uuids(uuids).has_value());
    service.set_index(std::move(index));
    // The answers are queued in the order the calls are made, so the search, the show and the
    // restore below each get a recorder of their own, filled with the same answers.
    const auto asking = [&c](RecordingCall& call) {
      for (const auto& a : c.lightroom) call.answers.push_back(a);
    };
    const cs::ShowError refused = c.open == Open::Other
                                      ? cs::ShowError{cs::ShowError::Unavailable{"other_catalog"}}
                                      : cs::ShowError{cs::ShowError::Lightroom{c.failure.value_or(""), std::nullopt}};
    // Showing goes one step past the catalogue check only where the catalogue is the index's own;
    // in the other cases the calls end with the check.
    std::vector<std::string> showing = c.asked;
    if (c.open == Open::Held) showing.push_back("search.show");

    RecordingCall searching;
    asking(searching);
    auto found = service.search_in(searching.fn(), dog_query());
    EXPECT_EQ(searching.methods(), c.asked);
    // An Unknown catalogue takes the else branch together with Held: the search still answers with
    // all 12 photos although Lightroom could not say what it has open.
    if (c.open == Open::Other) {
      EXPECT_EQ(found, std::unexpected(cs::SearchError{cs::SearchError::NoIndex{}}));
    } else {
      ASSERT_TRUE(found.has_value()) << found.error().display();
      EXPECT_EQ(found->count, 12u);
    }

    RecordingCall shows;
    asking(shows);
    const std::vector<std::int64_t> ids{1, 2};
    auto shown = service.show(shows.fn(), ids, false, 0);
    EXPECT_EQ(shows.methods(), showing);
    if (c.open == Open::Held) {
      EXPECT_TRUE(shown.has_value());
    } else if (c.open == Open::Other) {
      EXPECT_EQ(shown, std::unexpected(refused));
    } else {
      ASSERT_FALSE(shown.has_value());
      const auto* lightroom = std::get_if<cs::ShowError::Lightroom>(&shown.error().kind);
      ASSERT_NE(lightroom, nullptr);
      EXPECT_EQ(lightroom->message, *c.failure);
    }

    RecordingCall back;
    asking(back);
    auto restored = service.restore(back.fn());
    EXPECT_EQ(back.methods(), c.asked);  // nothing was kept to go back to
    ASSERT_FALSE(restored.has_value());
    if (c.open == Open::Held) {
      EXPECT_EQ(restored.error(), cs::ShowError{cs::ShowError::NothingToRestore{}});
    } else {
      // Compares which alternative the error holds and not its contents: for the unknown cases
      // this checks that a Lightroom error came back, whatever its message.
      EXPECT_EQ(restored.error().kind.index(), refused.kind.index());
    }
  }
}

// A place is looked up with one catalog.find. When too few of the matches were placed, a second
// one, with !=, asks which photos have a place name at all. Here 5 of 9 placed asks again, while 6
// of 9 and 5 of 5 do not.
TEST(LocalSearchPlaces, LookupAndTheSecondPass) {
  struct PassCase {
    const char* name;
    int photos;
    int placed;  // photos 1..placed carry the place in Lightroom
    std::vector<std::string> methods;
  };
  const PassCase cases[] = {
      {"all matches placed", 5, 5, {"catalog.info", "catalog.find"}},
      {"five of nine placed", 9, 5, {"catalog.info", "catalog.find", "catalog.find"}},
      {"six of nine placed", 9, 6, {"catalog.info", "catalog.find"}},
  };
  for (const auto& c : cases) {
    StatusHandle status(indexing_status());
    LocalSearch service(status);
    service.set_index(dogs_index(c.photos));
    RecordingCall call;
    call.answers.push_back(dogs_open);
    call.answers.push_back(find_answer(1, c.placed));
    // Queued for every case but taken only by the second one. It names all 9 photos as having a
    // place name, so 0 of the matches are left without one, as the last check expects.
    call.answers.push_back(find_answer(1, c.photos));
    auto found = service.search_in(call.fn(), dog_query({" Lisbon "}));
    ASSERT_TRUE(found.has_value()) << c.name << ": " << found.error().display();
    // The photos of dogs_index have no position and their captions name no place, so the count can
    // come only from the ids the lookup returned.
    EXPECT_EQ(found->count, static_cast<std::uint64_t>(c.placed)) << c.name;
    ASSERT_TRUE(found->place.has_value()) << c.name;
    EXPECT_EQ(found->place->matched_by_location_fields, static_cast<std::uint64_t>(c.placed)) << c.name;
    EXPECT_EQ(call.methods(), c.methods) << c.name;
    ASSERT_GE(call.made.size(), 2u);
    // The blanks around Lisbon are trimmed before the name goes to Lightroom; made[1] is the
    // lookup, made[0] being catalog.info.
    EXPECT_NE(call.made[1].params.find(R"("value":"Lisbon")"), std::string::npos) << call.made[1].params;
    if (c.methods.size() == 3) {
      EXPECT_NE(call.made[2].params.find(R"("operation":"!=")"), std::string::npos);
      EXPECT_EQ(found->place->of_those_with_no_place_name, std::optional<std::uint64_t>(0)) << c.name;
    }
  }
}

TEST(LocalSearchPlaces, BlankPlacesFailedChecksAndFailedLookups) {
  StatusHandle status(indexing_status());
  LocalSearch service(status);
  service.set_index(dogs_index(3));
  RecordingCall call;
  // Blank places never reach Lightroom: the query's check refuses them first.
  auto blank = service.search_in(call.fn(), dog_query({"  ", ""}));
  ASSERT_FALSE(blank.has_value());
  EXPECT_TRUE(std::holds_alternative<cs::SearchError::Query>(blank.error().kind));
  EXPECT_TRUE(call.made.empty());
  cs::Query bad = dog_query({"Lisbon"});
  // There is no month 13, so the query's own check refuses it. That check runs before the place
  // lookup, or catalog.find would appear among the calls.
  bad.captured = cs::DateRange{"2020-13-01", std::nullopt};
  auto refused = service.search_in(call.fn(), bad);
  ASSERT_FALSE(refused.has_value());
  EXPECT_TRUE(std::holds_alternative<cs::SearchError::Query>(refused.error().kind));
  EXPECT_TRUE(call.made.empty());

  // Without places Lightroom is asked only which catalogue it has open.
  call.answers.push_back(dogs_open);
  auto unplaced = service.search_in(call.fn(), dog_query());
  ASSERT_TRUE(unplaced.has_value());
  EXPECT_EQ(unplaced->count, 3u);
  EXPECT_FALSE(unplaced->place.has_value());
  EXPECT_EQ(call.methods(), std::vector<std::string>{"catalog.info"});
  call.made.clear();

  call.answers.push_back(dogs_open);
  // A plug-in that does not know catalog.find only loses the lookup: the search succeeds, and the
  // place part of the answer says why the location fields were skipped.
  call.answers.push_back(coded_error("UNKNOWN_METHOD"));
  auto unlooked = service.search_in(call.fn(), dog_query({"Lisbon"}));
  ASSERT_TRUE(unlooked.has_value());
  ASSERT_TRUE(unlooked->place.has_value());
  EXPECT_EQ(unlooked->place->location_fields_skipped, "older_plugin");
  EXPECT_EQ(call.methods(), (std::vector<std::string>{"catalog.info", "catalog.find"}));
}

TEST(LocalSearchErrors, IndexFailuresBecomeTheAgentsWords) {
  struct MapCase {
    StoreError error;
    const char* text;
  };
  // Several kinds fold together: TooNew gets the words of Damaged, and NotACatalogId those of a
  // service without an index. The kinds without a sentence of their own show a short code, such as
  // (io), and the sqlite message "boom" is left out of the text.
  const MapCase cases[] = {
      {StoreError::DiskFull, "the disk is full, so the photo index cannot be read"},
      {StoreError::Damaged, "the photo index is damaged and is being rebuilt"},
      {StoreError::TooNew, "the photo index is damaged and is being rebuilt"},
      {StoreError::NeedsUpdate, "the search failed (index_needs_update)"},
      {StoreError::Busy, "the search failed (busy)"},
      {StoreError::NotACatalogId, "this catalog has no photo index yet"},
      {StoreError::invalid("x"), "the search failed (invalid)"},
      {StoreError::Io, "the search failed (io)"},
      {StoreError::sqlite("boom"), "the search failed (sqlite)"},
  };
  for (const auto& c : cases) EXPECT_EQ(local::search_error_of(c.error).display(), c.text);
}

TEST(SelfCheck, PassesAndNamesTheFailingStage) {
  auto passed = self_check();
  ASSERT_TRUE(passed.has_value()) << passed.error();
  EXPECT_EQ(*passed, fmt::format("SQLite {}", sqlite_version()));

  // A gazetteer that knows only Porto names the Lisbon position nothing near.
  auto porto = geo::parse("C\tPT\tPortugal\nP\t41.1496\t-8.6110\tPorto\tPT\t\t1\n");
  if (!porto) GTEST_FAIL() << porto.error();
  // self_check_with takes the gazetteer as a parameter, so the place stage can be made to fail by
  // itself. Porto lies more than 250 km from Lisbon, too far to be given as the position's name,
  // and the error starts with the stage that failed.
  auto failed = self_check_with(*porto);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error(), "the photo index (place): the self-check's position gave no Lisbon");
}

}  // namespace
}  // namespace tandel_search
