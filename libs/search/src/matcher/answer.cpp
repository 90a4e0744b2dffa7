// The answer of a search: the photos to show, sample captions, the index's
// counts and facets over the first matches.
#include <algorithm>
#include <map>

#include "tandel_base/try.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_core/search/records.hpp"
#include "tandel_search/matcher.hpp"
#include "tandel_search/text.hpp"

namespace tandel_search::matcher {

namespace {

namespace cs = tandel_core::search;

constexpr std::size_t facet_rows = 5000;
constexpr std::int64_t facet_values = 8;
constexpr std::size_t facet_terms = 3;
constexpr std::size_t sample_rows = 5;

// The first three terms of `all` then `any`.
std::vector<const cs::Term*> facet_terms_of(const cs::Query& query) {
  std::vector<const cs::Term*> terms;
  for (const auto* list : {&query.all, &query.any})
    for (const auto& t : *list)
      if (terms.size() < facet_terms) terms.push_back(&t);
  return terms;
}

StoreResult<std::vector<cs::FacetValue>> facet_values_of(sql::Statement& stmt) {
  std::vector<cs::FacetValue> out;
  while (TANDEL_TRY(stmt.step())) out.push_back({TANDEL_TRY(stmt.text(0)), TANDEL_TRY(stmt.uint64(1))});
  return out;
}

sql::IntList first_descriptions(std::span<const Row> rows) {
  sql::IntList ids;
  const std::size_t n = std::min(rows.size(), facet_rows);
  ids.reserve(n);
  for (std::size_t i = 0; i < n; ++i) ids.push_back(rows[i].description_id);
  return ids;
}

}  // namespace

std::vector<cs::FacetValue> year_counts(std::span<const Row> rows) {
  std::map<std::string, std::uint64_t> years;
  for (const auto& row : rows) {
    if (!row.captured || row.captured->size() < 4) continue;
    // The fifth byte must start a character, so the year is whole text.
    if (row.captured->size() > 4 && (static_cast<unsigned char>((*row.captured)[4]) & 0xC0) == 0x80) continue;
    ++years[row.captured->substr(0, 4)];
  }
  std::vector<cs::FacetValue> out;
  for (auto& [year, count] : years) out.push_back({year, count});
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    if (a.count != b.count) return a.count > b.count;
    return a.value > b.value;
  });
  if (out.size() > 8) out.resize(8);
  return out;
}

}  // namespace tandel_search::matcher

namespace tandel_search::store {

namespace cs = tandel_core::search;

StoreResult<std::unordered_map<std::string, std::vector<std::int64_t>>> Index::facet_entities(
    const cs::Query& query, std::span<const matcher::Row> rows) {
  std::unordered_map<std::string, std::vector<std::int64_t>> out;
  if (rows.empty()) return out;
  std::unordered_set<std::int64_t> first;
  for (const std::int64_t id : matcher::first_descriptions(rows)) first.insert(id);
  for (const cs::Term* term : matcher::facet_terms_of(query)) {
    std::vector<std::string> names{term->subject};
    names.insert(names.end(), term->synonyms.begin(), term->synonyms.end());
    const auto fts = matcher::FtsQuery::names(text::with_compound_forms(names));
    if (!fts) continue;
    std::vector<std::int64_t> ids;
    for (const auto& e : TANDEL_TRY(entity_matches(*fts)))
      if (first.contains(e.description_id)) ids.push_back(e.entity_id);
    out[term->subject] = std::move(ids);
  }
  return out;
}

StoreResult<std::vector<cs::FacetValue>> Index::attribute_counts(std::span<const std::int64_t> entity_ids) {
  auto stmt = TANDEL_TRY(conn.cached(
      "SELECT a.value, COUNT(DISTINCT e.description_id) AS n FROM attribute a\n"
      "             JOIN entity e ON e.id = a.entity_id\n"
      "             WHERE a.entity_id IN rarray(?1)\n"
      "             GROUP BY a.value ORDER BY n DESC, a.value LIMIT ?2"));
  TANDEL_TRY_VOID(stmt->bind(1, matcher::ids_param(entity_ids)));
  TANDEL_TRY_VOID(stmt->bind(2, matcher::facet_values));
  return matcher::facet_values_of(*stmt);
}

StoreResult<std::vector<cs::FacetValue>> Index::scene_counts(std::span<const matcher::Row> rows) {
  auto stmt = TANDEL_TRY(conn.cached(
      "SELECT value, COUNT(DISTINCT description_id) AS n FROM tag\n"
      "             WHERE kind = 'scene' AND description_id IN rarray(?1)\n"
      "             GROUP BY value ORDER BY n DESC, value LIMIT ?2"));
  TANDEL_TRY_VOID(stmt->bind(1, matcher::first_descriptions(rows)));
  TANDEL_TRY_VOID(stmt->bind(2, matcher::facet_values));
  return matcher::facet_values_of(*stmt);
}

StoreResult<std::vector<cs::Sample>> Index::samples(std::span<const matcher::Row> rows) {
  std::vector<cs::Sample> out;
  auto stmt = TANDEL_TRY(conn.cached("SELECT caption FROM description WHERE id = ?1"));
  for (std::size_t i = 0; i < std::min(rows.size(), matcher::sample_rows); ++i) {
    stmt->reset();
    TANDEL_TRY_VOID(stmt->bind(1, rows[i].description_id));
    if (!TANDEL_TRY(stmt->step())) return std::unexpected(StoreError::sqlite("no description row"));
    out.push_back({TANDEL_TRY(stmt->opt_text(0)).value_or(""), rows[i].local_id});
  }
  return out;
}

StoreResult<cs::SearchResult> Index::answer(const cs::Query& query, const Counts& counts,
                                             std::span<const matcher::Row> rows,
                                             const std::unordered_map<std::string, std::vector<std::int64_t>>& entities,
                                             std::uint64_t related, const std::optional<cs::PlaceMatch>& place) {
  cs::SearchResult result;
  result.place = place;
  const std::size_t shown = std::min<std::size_t>(rows.size(), query.limit);
  for (std::size_t i = 0; i < shown; ++i) result.matches.push_back(rows[i].local_id);
  result.samples = TANDEL_TRY(samples(rows));
  if (!rows.empty()) {
    const std::uint64_t of = std::min(rows.size(), matcher::facet_rows);
    for (const cs::Term* term : matcher::facet_terms_of(query)) {
      const auto it = entities.find(term->subject);
      if (it == entities.end() || it->second.empty()) continue;
      auto values = TANDEL_TRY(attribute_counts(it->second));
      if (!values.empty()) result.facets.push_back({term->subject, std::move(values), of, cs::FacetKind::Attribute});
    }
    if (auto values = TANDEL_TRY(scene_counts(rows)); !values.empty())
      result.facets.push_back({"scene", std::move(values), of, cs::FacetKind::Scene});
    if (auto values = matcher::year_counts(rows); !values.empty())
      result.facets.push_back({"year", std::move(values), rows.size(), cs::FacetKind::Year});
  }
  result.count = rows.size();
  result.related_only = related;
  result.indexed = counts.searchable;
  result.total = counts.total;
  result.not_indexed = cs::SearchResult::not_indexed_of(counts.searchable, counts.total);
  result.unparsed = counts.unparsed;
  result.truncated = result.matches.size() < result.count;
  result.snapshot_filters = query.rating_min || query.flag || query.label || !query.keywords.empty();
  return result;
}

}  // namespace tandel_search::store
