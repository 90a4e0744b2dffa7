// The photo index's self-check: one photo, one description, one search, one place.
#include "tandel_search/self_check.hpp"

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_core/search/records.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/geo.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/descriptions.hpp"
#include "tandel_search/store/index.hpp"

namespace tandel_search {

namespace {

// Runs the photo index from end to end in memory: it stores one photo and one description, then
// finds the photo by words and by place name. The stages run in order and each needs the data of
// those before it; the first failure ends the check with a text naming its stage. Photo, results
// page and query are built to fit together, with local id 1 as the expected answer to both
// lookups. Success returns the SQLite version.
constexpr std::string_view self_check_id = "selfcheck";

std::unexpected<std::string> stage_failed(std::string_view stage, std::string_view why) {
  return std::unexpected(fmt::format("the photo index ({}): {}", stage, why));
}

scan::ScannedPhoto self_check_photo() {
  scan::ScannedPhoto p;
  p.local_id = 1;
  p.uuid = "self-check";
  p.captured = "2026-01-01T12:00:00";
  // Latitude and longitude in Lisbon, the name the place stage looks up; change the two together.
  p.gps = std::pair{38.7223, -9.1393};
  return p;
}

tandel_protocol::index::ResultsPage self_check_page() {
  auto description = tandel_base::json::parse(R"({
    "caption": "Two cats sleeping.",
    "subjects": [{"name": "cat", "attributes": ["gray"], "count": 2}],
    "scene": ["indoor"],
    "people": {"count": 0, "described": []},
    "activities": ["sleeping"],
    "text": [],
    "style": ["color"],
    "time_of_day": "day",
    "weather": "unknown",
    "terms": ["feline"]
  })");
  tandel_protocol::index::ResultItem item;
  // Built from the same catalogue id the index is opened with and the same uuid as the photo. If
  // either differed, the description would carry another photo's key.
  item.key = scan::item_key(self_check_id, "self-check");
  item.cursor = "1.1";
  item.state = tandel_protocol::index::ResultState::from("succeeded");
  item.describe_version = "v4";
  // A parse failure is not reported here; the item then keeps its default result.
  if (description) item.result = std::move(*description);
  tandel_protocol::index::ResultsPage page;
  page.items.push_back(std::move(item));
  page.cursor = "1.1";
  return page;
}

// The stored subject is "cat" with "gray", while this asks for "cats" and "grey", so the query
// does not simply repeat the subject's words.
tandel_core::search::Query self_check_query() {
  tandel_core::search::Query q;
  q.all.push_back(tandel_core::search::Term{"cats", {}, {"grey"}});
  return q;
}

}  // namespace

std::expected<std::string, std::string> self_check() { return self_check_with(geo::places()); }

std::expected<std::string, std::string> self_check_with(const geo::Places& gazetteer) {
  // Not named again, yet it must stay a named local: its lifetime covers all stages below, while a
  // temporary would end on this line.
  geo::UsingGazetteer using_gazetteer(gazetteer);
  auto index = store::Index::open_in_memory(self_check_id);
  if (!index) return stage_failed("open", index.error().display());
  auto photo = self_check_photo();
  if (auto r = index->upsert_photos(std::span(&photo, 1)); !r) return stage_failed("photo", r.error().display());
  if (auto r = index->store_results(self_check_page(), store::unix_now()); !r)
    return stage_failed("result", r.error().display());
  auto found = index->search_placed(self_check_query(),
                                    tandel_core::search::LocationFields{tandel_core::search::LocationFields::NotLookedUp{}});
  if (!found) return stage_failed("search", found.error().display());
  // Compares the whole list, so an extra or repeated id fails just as an empty answer does.
  if (found->matches != std::vector<std::int64_t>{1}) return stage_failed("search", "the self-check's photo was not found");
  std::vector<std::string> places{"Lisbon"};
  auto placed = index->placed_by_position(places);
  if (!placed) return stage_failed("place", placed.error().display());
  // Looser than the search stage: id 1 only has to be among the placed photos.
  if (!placed->contains(1)) return stage_failed("place", "the self-check's position gave no Lisbon");
  return fmt::format("SQLite {}", sqlite_version());
}

}  // namespace tandel_search
