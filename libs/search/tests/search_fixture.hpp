// A small described catalogue for the search tests, built through the store:
// subjects, cars, people, captions, ratings, picks, labels, keywords, cameras
// with "%" and "_", and positions in Lisbon, Sintra and Porto.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/descriptions.hpp"
#include "tandel_search/store/index.hpp"

namespace tandel_search::testing {

// An aggregate filled by position in fixture_photos, so the field order matters: a new field
// belongs at the end, where rows that leave it out take its default.
struct FixturePhoto {
  std::int64_t id;
  std::string description;  // members of the v4 answer; empty: not described
  std::optional<std::string> captured;
  std::optional<std::pair<double, double>> gps;
  std::int32_t rating = 0;
  std::int64_t pick = 0;
  // Copied to the store as written, without passing through label_name, so "Red" keeps its capital
  // there. No label and the label "none" are separate cases.
  std::optional<std::string> label;
  std::optional<std::string> camera;
  std::vector<std::string> keywords;
};

// Latitude comes first, then longitude, in degrees, the same order as the gps pair of a scanned
// photo.
inline constexpr std::pair<double, double> lisbon{38.7223, -9.1393};
// Roughly 23 km from the Lisbon point, so a radius around Lisbon can be chosen to include or
// exclude it.
inline constexpr std::pair<double, double> sintra{38.8029, -9.3817};
// Roughly 275 km from the Lisbon point, far outside any city-sized radius.
inline constexpr std::pair<double, double> porto{41.1579, -8.6291};

// Many rows are near misses of one another: "sea lion" and "lion", "red" and "dark red", "menu" in
// a caption and in a sign's text. Photo 10 has "dog" only among its terms. The camera "Canon
// 5DxMkII" would match "5D_Mk%" if those signs acted as SQL wildcards, and photo 13 holds words
// and signs that could pass for query syntax. Ids must stay unique because the uuids are made from
// them.
inline std::vector<FixturePhoto> fixture_photos() {
  return {
      {1, R"("caption": "a dog on a beach", "subjects": [{"name": "dog", "attributes": ["black"], "count": 1}], "scene": ["beach"])",
       "2019-05-01T10:00:00", lisbon, 5, 1, "Red", "Canon 5D_Mk%", {"beach", "holiday"}},
      {2, R"("caption": "a puppy playing", "subjects": [{"name": "puppy", "attributes": [], "count": 1}], "scene": ["park"])",
       "2019-07-02T11:00:00", sintra, 4, 1, "Yellow", "Canon 5DxMkII", {"holiday"}},
      {3, R"("caption": "an animal on rocks", "subjects": [{"name": "sea lion", "attributes": ["wet"], "count": 1}], "scene": ["harbour"])",
       "2021-01-01T00:00:00", porto, 3, 0, std::nullopt, "Nikon Z_6", {}},
      {4, R"("caption": "a lion resting", "subjects": [{"name": "lion", "attributes": [], "count": 1}], "scene": ["savanna"])",
       "2018-03-03T09:00:00", std::nullopt, 2, -1, "none", "Nikon Z 6", {}},
      {5, R"("caption": "a car parked", "subjects": [{"name": "car", "attributes": ["red"], "count": 1}], "scene": ["street"])",
       "2020-06-01T12:00:00", lisbon, 1, 0, "Green"},
      {6, R"("caption": "a car parked", "subjects": [{"name": "car", "attributes": ["dark red", "glossy"], "count": 1}], "scene": ["street"])",
       "2020-06-02T12:00:00", lisbon, 0, 0, std::nullopt},
      {7, R"("caption": "a man in the street", "people": {"count": 1, "described": ["man with a hat"]}, "scene": ["street"])",
       "2020-07-01T08:00:00", porto, 4, 1, "Blue"},
      {8, R"("caption": "a sign above a menu", "text": ["OPEN"], "scene": ["cafe"])", "2022-02-02T10:00:00", sintra},
      {9, R"("caption": "a sign on the wall", "text": ["menu of the day"], "scene": ["cafe"])", "2022-02-03T10:00:00"},
      {10, R"("caption": "a quiet morning", "terms": ["dog"], "scene": ["beach"])", "2017-01-01T07:00:00"},
      {11, R"("caption": "a cat on a sofa in Lisbon", "subjects": [{"name": "cat", "attributes": [], "count": 1}])",
       std::nullopt},
      {12, R"("caption": "two dogs running", "subjects": [{"name": "dog", "attributes": ["brown"], "count": 2}], "people": {"count": 2, "described": ["woman", "child"]})",
       "2019-05-01T10:00:00", porto, 5, 1, "Purple", std::nullopt, {"dogs"}},
      {13, R"("caption": "NEAR the caption: AND -x ^x *", "scene": ["street"])", "2016-01-01T00:00:00"},
      {14, "", "2016-02-02T00:00:00"},  // not described
  };
}

// Lays the given members over a complete neutral answer, so a fixture row names only what matters
// to it.
inline tandel_base::json::Value fixture_answer(const std::string& members) {
  auto v = tandel_base::json::parse(R"({"caption": "", "subjects": [], "scene": [], "people": {"count": 0, "described": []},
    "activities": [], "text": [], "style": [], "time_of_day": "day", "weather": "clear", "terms": []})");
  // The members come without outer braces, and must be valid JSON once wrapped, since the result
  // is used unchecked.
  auto over = tandel_base::json::parse("{" + members + "}");
  // Replaces whole top-level members and does not merge inside them: a row that gives "people"
  // must supply both count and described.
  for (const auto& [k, x] : over->items()) (*v)[k] = x;
  return std::move(*v);
}

// A described result of the index service for one photo of the catalogue.
inline tandel_protocol::index::ResultItem fixture_item(std::string_view catalog_id, std::int64_t id,
                                                       const std::string& members) {
  tandel_protocol::index::ResultItem item;
  // The uuid must be spelled exactly as fill_fixture spells it, and the catalogue id must be the
  // index's own, or the key would name no stored photo.
  item.key = scan::item_key(catalog_id, "uuid-" + std::to_string(id));
  item.state.word = tandel_protocol::index::ResultState::Succeeded;
  item.describe_version = "v4";
  item.result = fixture_answer(members);
  return item;
}

// The catalogue above stored into an index (in memory or a file).
inline void fill_fixture(store::Index& index, const std::vector<FixturePhoto>& photos = fixture_photos()) {
  std::vector<scan::ScannedPhoto> rows;
  for (const auto& f : photos) {
    scan::ScannedPhoto p;
    // Every fixture photo is its own master, so there are no virtual copies here.
    p.local_id = p.master_id = f.id;
    p.uuid = "uuid-" + std::to_string(f.id);
    p.captured = f.captured;
    p.gps = f.gps;
    p.rating = f.rating;
    p.pick = f.pick;
    p.label = f.label;
    p.camera = f.camera;
    for (const auto& k : f.keywords) p.keywords.push_back(k);
    rows.push_back(p);
  }
  // Throws instead of using test macros, so a broken setup stops the caller at once and this
  // header needs no test framework.
  if (!index.upsert_photos(rows)) throw std::runtime_error("upsert");
  std::vector<tandel_protocol::index::ResultItem> items;
  // A photo with an empty description gets its row above but no result here, which is how photo 14
  // stays undescribed.
  for (const auto& f : photos)
    if (!f.description.empty()) items.push_back(fixture_item(index.id, f.id, f.description));
  // Runs after the photos are stored, with a fixed time so that each run builds the same index.
  auto stored = index.store_known(items, 1'700'000'000);
  if (!stored) throw std::runtime_error(stored.error().display());
}

// The catalogue above in a new index in memory.
inline store::Index fixture_index(const std::vector<FixturePhoto>& photos = fixture_photos()) {
  // The id "cat" becomes part of each item key through index.id.
  auto index = std::move(*store::Index::open_in_memory("cat"));
  fill_fixture(index, photos);
  return index;
}

}  // namespace tandel_search::testing
