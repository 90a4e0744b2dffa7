// Place matching: a photo stays when Lightroom's location fields, the place
// names of its GPS position or its description name a place of the query.
#include <algorithm>

#include "tandel_base/try.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_core/search/records.hpp"
#include "tandel_search/geo.hpp"
#include "tandel_search/matcher.hpp"
#include "tandel_search/text.hpp"

namespace tandel_search::store {

namespace cs = tandel_core::search;

// Used by placed to tell photos whose position has a stored name from those without one.
StoreResult<std::unordered_set<std::int64_t>> Index::named_by_position() {
  auto stmt = TANDEL_TRY(conn.cached("SELECT DISTINCT local_id FROM photo_place"));
  std::unordered_set<std::int64_t> out;
  while (TANDEL_TRY(stmt->step())) out.insert(TANDEL_TRY(stmt->int64(0)));
  return out;
}

// Works in two passes: the distinct names are compared word by word in memory, then one statement
// fetches the photos carrying a name that passed. This way each distinct name is split into words
// once, however many photos share it.
StoreResult<std::unordered_set<std::int64_t>> Index::placed_by_position(std::span<const std::string> places) {
  std::vector<std::vector<std::string>> wanted;
  for (const auto& p : places) {
    auto w = geo::words(p);
    // A place without words must be left out, because the all_of below is true for an empty list
    // and would accept every name.
    if (!w.empty()) wanted.push_back(std::move(w));
  }
  std::unordered_set<std::int64_t> out;
  if (wanted.empty()) return out;
  sql::TextList matching;
  {
    auto stmt = TANDEL_TRY(conn.cached("SELECT DISTINCT name FROM photo_place"));
    while (TANDEL_TRY(stmt->step())) {
      const auto read = TANDEL_TRY(stmt->loose_text_view(0));
      if (!read) continue;
      std::string name(*read);
      const auto have = geo::words(name);
      // A name matches when it holds all words of at least one place, in whatever order. A place
      // with the words new and york needs both; a name with york alone does not match.
      const bool hit = std::any_of(wanted.begin(), wanted.end(), [&](const std::vector<std::string>& place) {
        return std::all_of(place.begin(), place.end(),
                           [&](const std::string& w) { return std::find(have.begin(), have.end(), w) != have.end(); });
      });
      if (hit) matching.push_back(std::move(name));
    }
  }
  if (matching.empty()) return out;
  auto stmt = TANDEL_TRY(conn.prepare("SELECT DISTINCT local_id FROM photo_place WHERE name IN rarray(?1)"));
  TANDEL_TRY_VOID(stmt.bind(1, std::move(matching)));
  while (TANDEL_TRY(stmt.step())) out.insert(TANDEL_TRY(stmt.int64(0)));
  return out;
}

StoreResult<std::optional<cs::PlaceMatch>> Index::placed(const cs::Query& query, const cs::LocationFields& location,
                                                          std::vector<matcher::Row>& rows) {
  if (query.place.empty()) return std::optional<cs::PlaceMatch>{};
  std::unordered_set<std::int64_t> text_ids;
  // These are description ids, while the location fields and the positions give local ids, so the
  // tests below compare different columns of the row.
  if (const auto fts = matcher::FtsQuery::in(matcher::FtsQuery::Columns::Described, text::with_compound_forms(query.place)))
    text_ids = TANDEL_TRY(fts_ids(*fts));

  // Gives location_ids something valid to point at when the lookup failed or did not take place,
  // so the filter needs no null test.
  static const std::unordered_set<std::int64_t> nothing;
  const std::unordered_set<std::int64_t>* location_ids = &nothing;
  const std::unordered_set<std::int64_t>* located = nullptr;
  std::optional<std::string> status;
  if (const auto* looked = std::get_if<cs::LocationFields::LookedUp>(&location.kind)) {
    location_ids = &looked->location_ids;
    if (looked->located_ids) located = &*looked->located_ids;
  } else if (const auto* failed = std::get_if<cs::LocationFields::Failed>(&location.kind)) {
    status = failed->code;
  } else {
    status = "no_bridge";
  }
  const auto by_position = TANDEL_TRY(placed_by_position(query.place));
  // Related rows are still in the list here and are dropped by run afterwards, so the counts leave
  // them out unless the query includes them.
  const auto counted = [&](const matcher::Row& r) { return query.include_related || !r.related; };

  cs::PlaceMatch match;
  // Has to be counted before the erase below, which removes the rows outside the place.
  match.matches_ignoring_the_place = static_cast<std::uint64_t>(std::count_if(rows.begin(), rows.end(), counted));
  if (located) {
    const auto named = TANDEL_TRY(named_by_position());
    match.of_those_with_no_place_name = static_cast<std::uint64_t>(std::count_if(rows.begin(), rows.end(), [&](const matcher::Row& r) {
      return counted(r) && !located->contains(r.local_id) && !named.contains(r.local_id);
    }));
  }
  // Related rows are filtered too, so that run's later count of them covers just this place. The
  // rank order of the remaining rows is kept.
  std::erase_if(rows, [&](const matcher::Row& r) {
    return !location_ids->contains(r.local_id) && !by_position.contains(r.local_id) &&
           !text_ids.contains(r.description_id);
  });
  for (const auto& r : rows) {
    if (!counted(r)) continue;
    // The three counts overlap: a photo found by its location fields and by its position adds one
    // to both, so their sum can exceed the number of rows.
    if (location_ids->contains(r.local_id)) ++match.matched_by_location_fields;
    if (by_position.contains(r.local_id)) ++match.matched_by_gps_position;
    if (text_ids.contains(r.description_id)) ++match.matched_by_description;
  }
  match.location_fields_skipped = status;
  return std::optional<cs::PlaceMatch>(std::move(match));
}

}  // namespace tandel_search::store
