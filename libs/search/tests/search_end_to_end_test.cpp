// The search service end to end: the stand-in plug-in program serves a
// generated catalogue, the index holds the same photos and descriptions, and
// the service searches by place, shows the results and goes back through the
// shared bridge.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_core/bridge/shared.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/local.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/state.hpp"
#include "tandel_search/store/catalogs.hpp"
#include "tandel_search/store/descriptions.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "tandel_testing/plugin_peer_process.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_search {
namespace {

namespace cs = tandel_core::search;
namespace gen = tandel_catalog_gen;

std::string dog_description(bool in_lisbon) {
  return fmt::format(
      R"({{"caption":"{}","subjects":[{{"name":"dog","attributes":["brown"],"count":1}}],"scene":["street"],)"
      R"("people":{{"count":0,"described":[]}},"activities":[],"text":[],"style":[],"time_of_day":"day",)"
      R"("weather":"clear","terms":[]}})",
      in_lisbon ? "A dog on a tram stop in Lisbon." : "A dog on a street.");
}

// Every tenth photo a dog: placed in Lisbon by its location fields, by its
// position, by its description, or not at all.
std::vector<gen::Photo> lisbon_catalogue() {
  auto photos = gen::generate({.photos = 2000, .seed = 39});
  int n = 0;
  for (auto& p : photos) {
    if (!p.description || p.is_video || p.missing) continue;
    p.location = p.city = p.state = p.country = "";
    p.latitude.reset();
    p.longitude.reset();
    p.description = dog_description(false);
    if (n++ % 10 != 0) {
      p.description = R"({"caption":"A cup.","subjects":[{"name":"cup","attributes":[],"count":1}],"scene":[],)"
                      R"("people":{"count":0,"described":[]},"activities":[],"text":[],"style":[],)"
                      R"("time_of_day":"day","weather":"unknown","terms":[]})";
      continue;
    }
    switch ((n / 10) % 4) {
      case 0: p.city = "Lisbon"; break;
      case 1: p.latitude = 38.7223; p.longitude = -9.1393; break;
      case 2: p.description = dog_description(true); break;
      default: p.city = "Porto"; break;
    }
  }
  return photos;
}

// The photos, and the index service's descriptions of them, stored in the
// index; the photos' uuids.
std::vector<std::string> fill_index(store::Index& index, const std::vector<gen::Photo>& photos) {
  auto feed = gen::index_feed(photos, index.id, "1.1");
  tandel_protocol::index::ResultsPage page;
  page.items = std::move(feed.results);
  page.cursor = "1.1";
  EXPECT_TRUE(index.upsert_photos(feed.photos).has_value());
  auto stored = index.store_results(page, 1'700'000'000);
  EXPECT_TRUE(stored.has_value()) << (stored ? "" : stored.error().display());
  std::vector<std::string> uuids;
  for (const auto& p : feed.photos) uuids.push_back(p.uuid);
  return uuids;
}

// The index the indexer would hold of the catalogue file at `catalog`.
store::Index index_of(const std::vector<gen::Photo>& photos, std::string_view id,
                      const std::filesystem::path& catalog) {
  auto index = store::Index::open_in_memory(id);
  EXPECT_TRUE(index.has_value());
  EXPECT_TRUE(index->set_last_path(catalog.string()).has_value());
  fill_index(*index, photos);
  return std::move(*index);
}

// The bridge to the plug-in peer whose port file is `port_file`, shared as the
// window shares it; none when it cannot be made.
std::unique_ptr<tandel_core::bridge::Shared> shared_bridge(const std::filesystem::path& port_file) {
  auto live = tandel_core::bridge::LiveBridge::create(port_file);
  EXPECT_TRUE(live);
  if (!live) return nullptr;
  return std::make_unique<tandel_core::bridge::Shared>(std::move(*live));
}

// The search service's calls over the shared bridge.
cs::BridgeCall call_over(tandel_core::bridge::Shared& shared) {
  return [&shared](std::string_view method, const tandel_base::json::Value& params, std::chrono::milliseconds timeout) {
    return shared.with([&](tandel_core::bridge::LiveBridge& b) { return b.request(method, params, timeout); });
  };
}

TEST(SearchEndToEnd, PlaceSearchShowAndGoBackThroughTheSharedBridge) {
  tandel_testing::TempDir home;
  const auto photos = lisbon_catalogue();
  const auto catalog = home.path() / "catalog.sqlite";
  ASSERT_TRUE(gen::write_catalog(photos, catalog).has_value());
  tandel_testing::PluginPeerProcess program(TANDEL_PLUGIN_PEER, {"--home", home.path().string(), "--catalog", catalog.string()});
  ASSERT_TRUE(program.started());
  const auto shared = shared_bridge(home / "Library/Application Support/Parvel/bridge.json");
  ASSERT_TRUE(shared);
  const cs::BridgeCall call = call_over(*shared);

  local::StatusHandle status(cs::SearchStatus{cs::SearchStatus::On{}});
  local::LocalSearch service(status);
  const auto settings = home.path() / "support";
  service.showing_from(settings, "Parvel Search");
  service.set_index(index_of(photos, "e2e", catalog));

  cs::Query query;
  query.all.push_back(cs::Term{"dog", {}, {}});
  query.place = {"Lisbon"};
  auto found = service.search_in(call, query);
  ASSERT_TRUE(found.has_value()) << found.error().display();
  ASSERT_TRUE(found->place.has_value());
  EXPECT_EQ(found->place->location_fields_skipped, std::nullopt);
  EXPECT_GT(found->place->matched_by_location_fields, 0u);
  EXPECT_GT(found->place->matched_by_gps_position, 0u);
  EXPECT_GT(found->place->matched_by_description, 0u);
  EXPECT_GT(found->place->matches_ignoring_the_place, found->count);
  ASSERT_FALSE(found->matches.empty());

  auto shown = service.show(call, found->matches, false, 0);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->shown, found->matches.size());
  EXPECT_EQ(shown->selected, found->matches.front());
  const auto folder = *store::catalog_dir(settings, "e2e");
  auto kept = state::SearchState::load(folder);
  ASSERT_TRUE(kept.saved.has_value());
  EXPECT_EQ(kept.saved->sources.size(), 1u);
  EXPECT_EQ(kept.saved->sources[0]["name"], "All Photographs");

  auto back = service.restore(call);
  ASSERT_TRUE(back.has_value());
  EXPECT_FALSE(state::SearchState::load(folder).saved.has_value());
  // The peer shows the earlier sources again and the collection is empty.
  auto again = service.show(call, std::vector<std::int64_t>{}, false, 0);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->shown, 0u);
}

// The agent shows every search, one that finds nothing too: Lightroom then
// shows an empty collection, and going back must still bring the
// photographer's earlier view.
TEST(SearchEndToEnd, AnEmptyFirstSearchCanBeUndone) {
  tandel_testing::TempDir home;
  const auto photos = lisbon_catalogue();
  const auto catalog = home.path() / "catalog.sqlite";
  ASSERT_TRUE(gen::write_catalog(photos, catalog).has_value());
  tandel_testing::plugin_peer::Options options;
  options.home = home.path();
  options.catalog = catalog;
  tandel_testing::plugin_peer::Peer plugin(options);
  const auto before = plugin.sources();
  const auto shared = shared_bridge(plugin.port_file());
  ASSERT_TRUE(shared);
  const cs::BridgeCall call = call_over(*shared);

  local::StatusHandle status(cs::SearchStatus{cs::SearchStatus::On{}});
  local::LocalSearch service(status);
  service.showing_from(home.path() / "support", "Parvel Search");
  service.set_index(index_of(photos, "e2e", catalog));
  cs::Query query;
  query.all.push_back(cs::Term{"unicorn", {}, {}});
  auto found = service.search_in(call, query);
  ASSERT_TRUE(found.has_value()) << found.error().display();
  ASSERT_TRUE(found->matches.empty());

  auto shown = service.show(call, found->matches, false, 0);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->shown, 0u);
  ASSERT_NE(plugin.sources(), before);  // the empty results collection
  EXPECT_TRUE(plugin.collection("Parvel Search").empty());

  auto back = service.restore(call);
  ASSERT_TRUE(back.has_value()) << "going back failed";
  EXPECT_EQ(plugin.sources(), before);
  EXPECT_FALSE(service.restore(call).has_value());  // and only once
}

// Lightroom reopens with catalogue B while the agent's index is still A's (a
// turn holds the indexer off, so the search thread has not switched): B's
// photos carry the same local ids as A's under other uuids. Searching, showing
// and going back send nothing to Lightroom but the question which catalogue is
// open, and A's record of its earlier view is neither written nor used; once
// A is open again, going back returns A's own view.
TEST(SearchEndToEnd, InAnotherCatalogueThanTheIndexsNothingIsShownKeptOrTakenBack) {
  namespace peer = tandel_testing::plugin_peer;
  using V = tandel_base::json::Value;
  auto photos_a = gen::generate({.photos = 200, .seed = 43});
  int n = 0;
  for (auto& p : photos_a) {
    if (p.description && n++ % 5 == 0) p.description = dog_description(false);
  }
  auto photos_b = photos_a;
  for (auto& p : photos_b) {
    if (p.uuid && !p.uuid->empty()) p.uuid = "b" + p.uuid->substr(1);
  }
  const V family = V::array({V{{"kind", "folder"}, {"name", "Family"}}});
  const V porto = V::array({V{{"kind", "folder"}, {"name", "Trip to Porto"}}});

  struct Case {
    const char* what;
    bool shown_in_a_first;
  };
  for (const Case c : {Case{"A kept its earlier view", true}, Case{"A kept nothing yet", false}}) {
    SCOPED_TRACE(c.what);
    tandel_testing::TempDir home;
    const auto catalog_a = home.path() / "A.lrcat";
    const auto catalog_b = home.path() / "B.lrcat";
    ASSERT_TRUE(gen::write_catalog(photos_a, catalog_a).has_value());
    ASSERT_TRUE(gen::write_catalog(photos_b, catalog_b).has_value());
    const auto settings = home.path() / "support";
    // A's index as the indexer leaves it after a complete pass.
    std::string id;
    {
      auto made = store::Index::create(settings, catalog_a.string());
      ASSERT_TRUE(made.has_value());
      id = made->id;
      const auto uuids = fill_index(*made, photos_a);
      ASSERT_TRUE(made->set_sample_uuids(store::spread(uuids, store::sample_size)).has_value());
      ASSERT_TRUE(made->set_pass_complete().has_value());
      ASSERT_TRUE(made->set_scanned().has_value());
    }
    const auto folder = *store::catalog_dir(settings, id);
    const auto kept = [&] { return state::SearchState::load(folder); };

    local::StatusHandle status(cs::SearchStatus{cs::SearchStatus::On{}});
    local::LocalSearch service(status);
    service.showing_from(settings, "Parvel Search");
    auto read_only = store::Index::open_read_only(settings, id);
    ASSERT_TRUE(read_only.has_value());
    service.set_index(std::move(*read_only));
    cs::Query dogs;
    dogs.all.push_back(cs::Term{"dog", {}, {}});

    peer::Options options;
    options.home = home.path();
    options.catalog = catalog_a;
    auto lightroom = std::make_unique<peer::Peer>(options);
    const auto shared = shared_bridge(lightroom->port_file());
    ASSERT_TRUE(shared);
    const cs::BridgeCall call = call_over(*shared);
    // The photographer looks at a folder of A.
    ASSERT_TRUE(call("search.restoreSources", V{{"sources", family}}, std::chrono::seconds(10)));
    if (c.shown_in_a_first) {
      auto found = service.search_in(call, dogs);
      ASSERT_TRUE(found.has_value()) << found.error().display();
      ASSERT_TRUE(service.show(call, found->matches, false, 0).has_value());
      ASSERT_TRUE(kept().saved.has_value());
    }
    const auto a_record = kept();

    // Lightroom reopens with B, at a folder of B's.
    lightroom.reset();
    options.catalog = catalog_b;
    lightroom = std::make_unique<peer::Peer>(options);
    ASSERT_TRUE(call("search.restoreSources", V{{"sources", porto}}, std::chrono::seconds(10)));
    const std::size_t asked_before = lightroom->calls().size();

    EXPECT_EQ(service.search_in(call, dogs), std::unexpected(cs::SearchError{cs::SearchError::NoIndex{}}));
    const std::vector<std::int64_t> a_dogs = [&] {
      std::vector<std::int64_t> ids;
      for (const auto& p : photos_a) {
        if (p.description && p.description->find("A dog") != std::string::npos) ids.push_back(p.photo_id);
      }
      return ids;
    }();
    ASSERT_FALSE(a_dogs.empty());
    const cs::ShowError other{cs::ShowError::Unavailable{"other_catalog"}};
    EXPECT_EQ(service.show(call, a_dogs, false, 0), std::unexpected(other));
    EXPECT_TRUE(lightroom->collection("Parvel Search").empty());
    EXPECT_EQ(kept(), a_record);
    EXPECT_EQ(service.restore(call), std::unexpected(other));
    EXPECT_EQ(lightroom->sources(), porto);
    EXPECT_EQ(kept(), a_record);
    const auto calls = lightroom->calls();
    for (std::size_t i = asked_before; i < calls.size(); ++i) {
      EXPECT_TRUE(calls[i].method == "catalog.info" || calls[i].method == "catalog.photos") << calls[i].method;
    }

    // A again: going back returns A's own view, or says nothing was kept.
    lightroom.reset();
    options.catalog = catalog_a;
    lightroom = std::make_unique<peer::Peer>(options);
    auto back = service.restore(call);
    if (c.shown_in_a_first) {
      EXPECT_TRUE(back.has_value()) << "going back failed";
      EXPECT_EQ(lightroom->sources(), family);
      EXPECT_FALSE(kept().saved.has_value());
    } else {
      EXPECT_EQ(back, std::unexpected(cs::ShowError{cs::ShowError::NothingToRestore{}}));
      EXPECT_EQ(lightroom->count("search.restoreSources"), 0u);
    }
  }
}

}  // namespace
}  // namespace tandel_search

namespace tandel_search {
namespace {

TEST(CatalogPeer, PagesScansRowsAndFindsFromTheCatalogueFile) {
  tandel_testing::TempDir home;
  auto photos = gen::generate({.photos = 300, .seed = 5});
  photos[0].city = "O'Brien \"Town\"; DROP TABLE photos; --";
  const auto catalog = home.path() / "catalog.sqlite";
  ASSERT_TRUE(gen::write_catalog(photos, catalog).has_value());
  tandel_testing::PluginPeerProcess program(TANDEL_PLUGIN_PEER, {"--home", home.path().string(), "--catalog", catalog.string()});
  ASSERT_TRUE(program.started());
  auto live = tandel_core::bridge::LiveBridge::create(home / "Library/Application Support/Parvel/bridge.json");
  ASSERT_TRUE(live);
  tandel_core::bridge::Shared shared(std::move(*live));
  auto call = [&](std::string_view method, tandel_base::json::Value params) {
    return shared.with([&](tandel_core::bridge::LiveBridge& b) { return b.request(method, params, std::chrono::seconds(10)); });
  };
  using V = tandel_base::json::Value;

  auto info = call("catalog.info", V::object());
  ASSERT_TRUE(info) << info.error().display();
  EXPECT_EQ((*info)["path"], catalog.string());
  EXPECT_EQ((*info)["photoCount"], photos.size());

  // Id pages under one scan id hold one snapshot of the ids; an unknown scan id has expired.
  auto first = call("catalog.photos", V{{"offset", 0}, {"limit", 200}, {"idsOnly", true}, {"timeout", 10}});
  ASSERT_TRUE(first) << first.error().display();
  const auto scan = (*first)["scan"].get<std::string>();
  auto second = call("catalog.photos", V{{"offset", 200}, {"limit", 200}, {"idsOnly", true}, {"scan", scan}});
  ASSERT_TRUE(second);
  EXPECT_EQ((*first)["photoIds"].size() + (*second)["photoIds"].size(), photos.size());
  EXPECT_EQ((*second)["done"], true);
  EXPECT_EQ((*second)["photoIds"].back(), photos.back().photo_id);
  ASSERT_TRUE(call("catalog.endScan", V{{"scan", scan}}));
  auto expired = call("catalog.photos", V{{"offset", 200}, {"limit", 200}, {"idsOnly", true}, {"scan", scan}});
  ASSERT_FALSE(expired);
  EXPECT_TRUE(expired.error().has_code("SCAN_NOT_FOUND"));

  auto rows = call("catalog.photos", V{{"photoIds", V::array({photos[3].photo_id, -5})}, {"timeout", 10}});
  ASSERT_TRUE(rows);
  ASSERT_EQ((*rows)["rows"].size(), 1u);
  EXPECT_EQ((*rows)["rows"][0]["photoId"], photos[3].photo_id);
  EXPECT_EQ((*rows)["notFound"], V::array({-5}));
  EXPECT_TRUE(scan::CatalogRow::from_value((*rows)["rows"][0]).has_value());

  // Request values are bound: quotes and statement text are only words to look for.
  auto odd = call("catalog.find", V{{"searchDesc", V{{"combine", "union"},
                                                     {"entries", V::array({V{{"criteria", "city"},
                                                                             {"operation", "words"},
                                                                             {"value", "O'Brien \"Town\"; DROP"}}})}}}});
  ASSERT_TRUE(odd) << odd.error().display();
  EXPECT_EQ((*odd)["photoIds"], V::array({photos[0].photo_id}));
  std::size_t with_gps = 0;
  for (const auto& p : photos) with_gps += p.latitude && p.longitude;
  auto gps = call("catalog.find", V{{"searchDesc", V{{"criteria", "hasGPSData"}, {"operation", "isTrue"}, {"value", true}}}});
  ASSERT_TRUE(gps);
  EXPECT_EQ((*gps)["photoIds"].size(), with_gps);
  auto unknown = call("catalog.find", V{{"searchDesc", V{{"criteria", "caption"}, {"operation", "words"}, {"value", "x"}}}});
  ASSERT_FALSE(unknown);
  EXPECT_TRUE(unknown.error().has_code("FIND_FAILED"));
  auto again = call("catalog.info", V::object());
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)["photoCount"], photos.size());
}

}  // namespace
}  // namespace tandel_search
