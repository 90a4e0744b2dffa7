// The answer of a search: the photos to show, sample captions, the index's
// counts and facets over the first matches.
#include <algorithm>
#include <map>
#include <numeric>

#include "tandel_base/try.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_core/search/records.hpp"
#include "tandel_search/matcher.hpp"
#include "tandel_search/text.hpp"

namespace tandel_search::matcher {

namespace {

namespace cs = tandel_core::search;

// Attribute and scene facets look at no more than this many leading rows, while the year counts
// read the full list, so the two kinds report a different base in the answer.
constexpr std::size_t facet_rows = 5000;
constexpr std::size_t facet_values = 8;
constexpr std::size_t facet_terms = 3;
constexpr std::size_t sample_rows = 5;

// The first three terms of `all` then `any`.
std::vector<const cs::Term*> facet_terms_of(const cs::Query& query) {
  // The pointers borrow from the query, which must outlive them. facet_entities and answer both
  // take their terms from here, so the lists gathered by the first are the ones looked up by the
  // second.
  std::vector<const cs::Term*> terms;
  for (const auto* list : {&query.all, &query.any})
    for (const auto& t : *list)
      if (terms.size() < facet_terms) terms.push_back(&t);
  return terms;
}

// The descriptions holding each value, counted once each; then the most
// frequent values, ties by the value's bytes (SQLite's BINARY order, which
// std::string's comparison shares).
class ValueTally {
 public:
  // A value gets the next free slot number when it is first met. The lookup takes the view as it
  // is, so a string is built just for a new value.
  void add(std::string_view value, std::int64_t description_id) {
    auto it = slots_.find(value);
    if (it == slots_.end()) {
      it = slots_.emplace(std::string(value), values_.size()).first;
      // Pointing at the map's own key saves a second copy of the text. Keys of an unordered_map
      // keep their address when it grows, and nothing here erases one.
      values_.push_back(&it->first);
    }
    seen_.emplace_back(it->second, description_id);
  }

  // Adding red for descriptions 7, 7 and 9 and blue for 7 leaves the pairs (0,7), (0,9) and (1,7)
  // after sorting and dropping repeats, so red counts 2 and blue 1.
  std::vector<cs::FacetValue> top(std::size_t most) {
    std::sort(seen_.begin(), seen_.end());
    seen_.erase(std::unique(seen_.begin(), seen_.end()), seen_.end());
    std::vector<std::uint64_t> counts(values_.size());
    for (const auto& [slot, description] : seen_) ++counts[slot];
    std::vector<std::size_t> order(values_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto n = std::min(most, order.size());
    // Slot numbers are sorted instead of the values, and just the first n of them. Two slots
    // cannot hold equal values, so the comparison leaves no ties and the result does not depend on
    // the order in which values were added.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                      [&](std::size_t a, std::size_t b) {
                        if (counts[a] != counts[b]) return counts[a] > counts[b];
                        return *values_[a] < *values_[b];
                      });
    std::vector<cs::FacetValue> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back({*values_[order[i]], counts[order[i]]});
    return out;
  }

 private:
  // The is_transparent mark, here and in std::equal_to, is what lets find accept a string_view
  // without building a std::string first.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> slots_;
  std::vector<const std::string*> values_;  // by slot
  std::vector<std::pair<std::size_t, std::int64_t>> seen_;  // slot, description id
};

// Keeps the rank order and does not drop repeated ids; callers do that with a set or with
// sorted_unique.
sql::IntList first_descriptions(std::span<const Row> rows) {
  sql::IntList ids;
  const std::size_t n = std::min(rows.size(), facet_rows);
  ids.reserve(n);
  for (std::size_t i = 0; i < n; ++i) ids.push_back(rows[i].description_id);
  return ids;
}

// Sorted and without repeats, so that a join over the list reads each row
// once and walks the index forward.
sql::IntList sorted_unique(sql::IntList ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

// Entity id to description id for the listed entities (`by_entity`) or for
// every entity of the listed descriptions.
StoreResult<std::unordered_map<std::int64_t, std::int64_t>> entity_owners(store::Index& index, const sql::IntList& ids,
                                                                          bool by_entity) {
  // SQLite keeps the written table order of a CROSS JOIN, so the bound list drives the lookups
  // into entity. Both forms return the same two columns and share the loop below. A listed id
  // without an entity row is simply absent from the map.
  auto stmt = by_entity ? TANDEL_TRY(index.conn.cached(
                              "SELECT e.id, e.description_id FROM rarray(?1) r CROSS JOIN entity e ON e.id = r.value"))
                        : TANDEL_TRY(index.conn.cached("SELECT e.id, e.description_id FROM rarray(?1) r\n"
                                                       "             CROSS JOIN entity e ON e.description_id = r.value"));
  TANDEL_TRY_VOID(stmt->bind(1, sorted_unique(ids)));
  std::unordered_map<std::int64_t, std::int64_t> out;
  while (TANDEL_TRY(stmt->step())) out.emplace(TANDEL_TRY(stmt->int64(0)), TANDEL_TRY(stmt->int64(1)));
  return out;
}

StoreResult<std::vector<std::int64_t>> entity_ids_in(store::Index& index, const FtsQuery& query) {
  // The rowid of entity_fts is the entity's id. Reading it alone leaves the entity table untouched
  // until facet_entities has chosen the shorter way to the descriptions.
  auto stmt = TANDEL_TRY(index.conn.cached("SELECT rowid FROM entity_fts WHERE entity_fts MATCH ?1"));
  TANDEL_TRY_VOID(stmt->bind(1, query.text()));
  std::vector<std::int64_t> out;
  while (TANDEL_TRY(stmt->step())) out.push_back(TANDEL_TRY(stmt->int64(0)));
  return out;
}

}  // namespace

std::vector<cs::FacetValue> year_counts(std::span<const Row> rows) {
  std::map<std::string, std::uint64_t> years;
  for (const auto& row : rows) {
    if (!row.captured || row.captured->size() < 4) continue;
    // The fifth byte must start a character, so the year is whole text.
    if (row.captured->size() > 4 && (static_cast<unsigned char>((*row.captured)[4]) & 0xC0) == 0x80) continue;
    // A photo captured 2021-05-03 counts under 2021, its fifth byte being a plain hyphen. The four
    // bytes are not checked to be digits. These counts are of photos, not of distinct
    // descriptions.
    ++years[row.captured->substr(0, 4)];
  }
  std::vector<cs::FacetValue> out;
  for (auto& [year, count] : years) out.push_back({year, count});
  // With 2020 at 9 photos and 2021 and 2023 at 5 each, the order is 2020, 2023, 2021. The cut to
  // eight has to follow the sort, so that the least frequent years are the ones dropped.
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

StoreResult<matcher::FacetEntities> Index::facet_entities(const cs::Query& query, std::span<const matcher::Row> rows) {
  matcher::FacetEntities out;
  if (rows.empty()) return out;
  const sql::IntList first = matcher::first_descriptions(rows);
  const std::unordered_set<std::int64_t> in_first(first.begin(), first.end());
  // Every entity of the first rows, read once when a term needs it.
  std::optional<std::unordered_map<std::int64_t, std::int64_t>> of_first;
  for (const cs::Term* term : matcher::facet_terms_of(query)) {
    std::vector<std::string> names{term->subject};
    names.insert(names.end(), term->synonyms.begin(), term->synonyms.end());
    const auto fts = matcher::FtsQuery::names(text::with_compound_forms(names));
    if (!fts) continue;
    std::vector<matcher::FacetEntity> found;
    const std::vector<matcher::EntityMatch>* held = nullptr;
    // The memo is keyed by query text. Term matching asks for names one word count at a time, so a
    // term without attributes whose name forms share one word count is found here, while a term
    // with mixed word counts usually has to be read below.
    if (entity_memo)
      if (const auto it = entity_memo->by_query.find(fts->text()); it != entity_memo->by_query.end()) held = &it->second;
    if (held != nullptr) {
      // The matching read these names already.
      for (const auto& e : *held)
        if (in_first.contains(e.description_id)) found.push_back({e.entity_id, e.description_id});
    } else {
      // The matched entity ids alone, then their descriptions from the side
      // with fewer rows to look up.
      const auto ids = TANDEL_TRY(matcher::entity_ids_in(*this, *fts));
      // With 1000 distinct first descriptions, 1500 matched ids are looked up directly, while 2500
      // exceed the bound of 2000 and the entities of the first descriptions are read instead. Both
      // ways yield the same pairs.
      if (ids.size() <= 2 * in_first.size()) {
        const auto owners = TANDEL_TRY(matcher::entity_owners(*this, ids, true));
        for (const std::int64_t id : ids)
          if (const auto it = owners.find(id); it != owners.end() && in_first.contains(it->second))
            found.push_back({id, it->second});
      } else {
        if (!of_first) of_first = TANDEL_TRY(matcher::entity_owners(*this, first, false));
        // This map holds entities of the first descriptions alone, so finding an id in it already
        // proves membership and in_first need not be asked.
        for (const std::int64_t id : ids)
          if (const auto it = of_first->find(id); it != of_first->end()) found.push_back({id, it->second});
      }
    }
    // A term with no match among the first rows gets an empty list, and one without a usable query
    // gets no entry; answer skips both. Terms with the same subject share a key, and the later
    // list stays.
    out[term->subject] = std::move(found);
  }
  return out;
}

// Two red entities of description 7 add the pair (red, 7) twice, which the tally folds into one,
// so the counts are of descriptions and not of entities. An entity listed twice keeps the
// description it came with first.
StoreResult<std::vector<cs::FacetValue>> Index::attribute_counts(std::span<const matcher::FacetEntity> entities) {
  std::unordered_map<std::int64_t, std::int64_t> owner;
  sql::IntList ids;
  ids.reserve(entities.size());
  for (const auto& e : entities)
    if (owner.emplace(e.entity_id, e.description_id).second) ids.push_back(e.entity_id);
  auto stmt = TANDEL_TRY(conn.cached("SELECT a.entity_id, a.value FROM rarray(?1) r\n"
                                     "             CROSS JOIN attribute a ON a.entity_id = r.value"));
  TANDEL_TRY_VOID(stmt->bind(1, matcher::sorted_unique(std::move(ids))));
  matcher::ValueTally tally;
  while (TANDEL_TRY(stmt->step())) {
    const auto it = owner.find(TANDEL_TRY(stmt->int64(0)));
    // The index is a file on the photographer's disk: a value of another type
    // is read leniently rather than failing the whole answer.
    const auto value = TANDEL_TRY(stmt->loose_text_view(1));
    // The view belongs to the current row and ends with the next step; add copies the text of a
    // new value before that.
    if (it != owner.end() && value) tally.add(*value, it->second);
  }
  return tally.top(matcher::facet_values);
}

StoreResult<std::vector<cs::FacetValue>> Index::scene_counts(std::span<const matcher::Row> rows) {
  auto stmt = TANDEL_TRY(conn.cached("SELECT t.description_id, t.value FROM rarray(?1) r\n"
                                     "             CROSS JOIN tag t ON t.description_id = r.value WHERE t.kind = 'scene'"));
  // Rows that share a description collapse to one id here, so a scene counts descriptions rather
  // than photos.
  TANDEL_TRY_VOID(stmt->bind(1, matcher::sorted_unique(matcher::first_descriptions(rows))));
  matcher::ValueTally tally;
  while (TANDEL_TRY(stmt->step()))
    if (const auto value = TANDEL_TRY(stmt->loose_text_view(1))) tally.add(*value, TANDEL_TRY(stmt->int64(0)));
  return tally.top(matcher::facet_values);
}

StoreResult<std::vector<cs::Sample>> Index::samples(std::span<const matcher::Row> rows) {
  std::vector<cs::Sample> out;
  auto stmt = TANDEL_TRY(conn.cached("SELECT caption FROM description WHERE id = ?1"));
  // The number of samples does not follow query.limit: 40 rows with a limit of 2 still give five
  // captions.
  for (std::size_t i = 0; i < std::min(rows.size(), matcher::sample_rows); ++i) {
    // SQLite refuses to bind a statement that was stepped and not reset, so the reset has to come
    // before the bind.
    stmt->reset();
    TANDEL_TRY_VOID(stmt->bind(1, rows[i].description_id));
    // A description row that is gone fails the whole answer, whereas a caption without text
    // becomes an empty string.
    if (!TANDEL_TRY(stmt->step())) return std::unexpected(StoreError::sqlite("no description row"));
    out.push_back({std::string(TANDEL_TRY(stmt->loose_text_view(0)).value_or("")), rows[i].local_id});
  }
  return out;
}

// Expects rows in their final state: ranked, filtered by place and, unless the query includes
// them, without related ones. Their order becomes the order of the matches. The related number was
// counted before those rows were dropped.
StoreResult<cs::SearchResult> Index::answer(const cs::Query& query, const Counts& counts,
                                             std::span<const matcher::Row> rows,
                                             const matcher::FacetEntities& entities,
                                             std::uint64_t related, const std::optional<cs::PlaceMatch>& place) {
  cs::SearchResult result;
  result.place = place;
  // With 120 rows and a limit of 50, matches gets 50 ids, count is 120 and truncated becomes true.
  const std::size_t shown = std::min<std::size_t>(rows.size(), query.limit);
  for (std::size_t i = 0; i < shown; ++i) result.matches.push_back(rows[i].local_id);
  result.samples = TANDEL_TRY(samples(rows));
  if (!rows.empty()) {
    // The base the facet counts are measured against: 12000 rows give 5000 for attributes and
    // scenes, but 12000 for years.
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
  // Presence is tested, not value, so a rating_min of 0 still counts as a filter.
  result.snapshot_filters = query.rating_min || query.flag || query.label || !query.keywords.empty();
  return result;
}

}  // namespace tandel_search::store
