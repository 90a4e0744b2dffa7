// One photo search: candidates from the terms and texts, one statement for
// the filters, ranking in memory, then place matching and the answer.
#include <algorithm>
#include <compare>

#include "tandel_base/try.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_core/search/records.hpp"
#include "tandel_search/matcher.hpp"
#include "tandel_search/text.hpp"

namespace tandel_search::matcher {

namespace {

namespace cs = tandel_core::search;

// Ordering of doubles by their bits, so NaN and -0 have fixed places.
std::strong_ordering total(double a, double b) { return std::strong_order(a, b); }

// Whether `next` should replace `held` in the union of `any` terms.
bool better_hit(const Hit& next, const Hit& held) {
  // A direct hit beats a related one whatever their scores. Then the higher weight wins, and at
  // equal weight the lower rank, since a lower bm25 value means a better match: -3 replaces -1.5.
  if (next.related != held.related) return !next.related;
  if (const auto w = total(next.weight, held.weight); w != 0) return w > 0;
  return total(next.rank, held.rank) < 0;
}

// Keeps the descriptions present in both maps and adds up their scores. Weight 32 with rank -3
// joined with a related hit of weight 16 and rank -1.5 gives weight 48, rank -4.5 and related, as
// one related part makes the whole related.
void narrow(Hits& candidates, const Hits& other) {
  for (auto it = candidates.begin(); it != candidates.end();) {
    const auto found = other.find(it->first);
    if (found == other.end()) {
      it = candidates.erase(it);
      continue;
    }
    it->second = Hit{it->second.weight + found->second.weight, it->second.rank + found->second.rank,
                     it->second.related || found->second.related};
    ++it;
  }
}

// The word none matches the COALESCE in read_rows, which turns a missing label into the same text.
std::string_view label_value(cs::Label label) { return label == cs::Label::None ? "none" : label.word(); }

std::int64_t pick_value(cs::Flag flag) {
  switch (flag) {
    case cs::Flag::Picked: return 1;
    case cs::Flag::Rejected: return -1;
    case cs::Flag::Unflagged: return 0;
  }
  return 0;
}

// The parameters of the search statement, bound in the order added.
using Param = std::variant<std::int64_t, std::string, sql::IntList>;

// The statement text and the parameter list grow side by side: a condition with a placeholder must
// add its value in the same step, or later values would be bound to the wrong placeholder.
StoreResult<std::vector<Row>> read_rows(store::Index& index, const cs::Query& query,
                                        const std::optional<Hits>& candidates) {
  sql::Composed statement;
  std::vector<Param> params;
  if (candidates) {
    // The sorted candidates drive the photo index forward; each is there once.
    statement +=
        "SELECT p.description_id, p.local_id, p.captured FROM rarray(?) r\n"
        "                  CROSS JOIN photo p ON p.description_id = r.value WHERE p.is_video = 0";
    sql::IntList ids;
    ids.reserve(candidates->size());
    // The map's order is unspecified, so the ids are copied out and sorted before they are bound.
    for (const auto& [id, hit] : *candidates) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    params.emplace_back(std::move(ids));
  } else {
    statement +=
        "SELECT p.description_id, p.local_id, p.captured FROM photo p"
        " WHERE p.state = 'described' AND p.description_id IS NOT NULL\n"
        "                  AND p.description_id NOT IN (SELECT id FROM description WHERE parsed IN (0, 2))";
  }
  if (query.captured && query.captured->from) {
    statement += " AND p.captured >= ?";
    params.emplace_back(*query.captured->from);
  }
  // Comparing the first ten characters keeps the whole last day: 2024-05-03T18:20 sorts after
  // 2024-05-03 as full text, but its first ten characters are equal to it. A photo without a
  // capture time fails either bound, because a comparison with NULL is not true.
  if (query.captured && query.captured->to) {
    statement += " AND substr(p.captured, 1, 10) <= ?";
    params.emplace_back(*query.captured->to);
  }
  if (query.camera) {
    statement += " AND p.camera LIKE ? ESCAPE '\\'";
    params.emplace_back(like_escape(*query.camera));
  }
  if (query.lens) {
    statement += " AND p.lens LIKE ? ESCAPE '\\'";
    params.emplace_back(like_escape(*query.lens));
  }
  if (query.rating_min) {
    statement += " AND p.rating >= ?";
    params.emplace_back(static_cast<std::int64_t>(*query.rating_min));
  }
  if (query.flag) {
    statement += " AND p.pick = ?";
    params.emplace_back(pick_value(*query.flag));
  }
  if (query.label) {
    statement += " AND COALESCE(p.label, 'none') = ?";
    params.emplace_back(std::string(label_value(*query.label)));
  }
  // One EXISTS is added per keyword, so a photo must carry all of them; a single list of keywords
  // would accept a photo with just one.
  for (const auto& keyword : query.keywords) {
    statement += " AND EXISTS (SELECT 1 FROM photo_keyword k WHERE k.local_id = p.local_id AND k.keyword = ?)";
    params.emplace_back(text::lower(text::trim(keyword)));
  }
  if (query.people_min) {
    statement += " AND p.people_count >= ?";
    params.emplace_back(static_cast<std::int64_t>(*query.people_min));
  }
  if (query.people_max) {
    statement += " AND p.people_count <= ?";
    params.emplace_back(static_cast<std::int64_t>(*query.people_max));
  }
  // False adds no condition; it does not ask for photos without text.
  if (query.has_text) statement += " AND p.has_text = 1";

  auto stmt = TANDEL_TRY(index.conn.prepare(statement));
  for (std::size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers its parameters from 1.
    const int at = static_cast<int>(i) + 1;
    // The values are moved into the statement, so params must not be read after this loop.
    TANDEL_TRY_VOID(std::visit([&](auto& value) { return stmt.bind(at, std::move(value)); }, params[i]));
  }
  std::vector<Row> rows;
  if (candidates) rows.reserve(candidates->size());
  while (TANDEL_TRY(stmt.step())) {
    Row row;
    row.description_id = TANDEL_TRY(stmt.int64(0));
    row.local_id = TANDEL_TRY(stmt.int64(1));
    // The text is copied because the view ends with the next step. A missing capture time stays an
    // empty optional, which ranks_before sorts after the dated rows.
    if (const auto captured = TANDEL_TRY(stmt.loose_text_view(2))) row.captured = std::string(*captured);
    rows.push_back(std::move(row));
  }
  return rows;
}

StoreResult<cs::SearchResult> run(store::Index& index, const cs::Query& query, const cs::LocationFields& location) {
  const store::Counts counts = TANDEL_TRY(index.counts());

  // An empty optional means that nothing has limited the search yet, while an empty map means that
  // nothing can match. The steps below rely on this difference.
  std::optional<Hits> candidates;
  for (const auto& term : query.all) {
    Hits hits = TANDEL_TRY(index.term_hits(term, false));
    if (!candidates) candidates = std::move(hits);
    else narrow(*candidates, hits);
  }
  Hits any;
  for (const auto& term : query.any) {
    for (const auto& [id, hit] : TANDEL_TRY(index.term_hits(term, false))) {
      auto [it, fresh] = any.emplace(id, hit);
      // Terms of any are alternatives, so a description found by several keeps its best single
      // hit; scores are added up just in narrow, where the terms are required together.
      if (!fresh && better_hit(hit, it->second)) it->second = hit;
    }
  }
  if (!query.any.empty()) {
    // If the any terms found nothing, the empty map still becomes the candidates, so the search
    // ends without rows instead of falling back to all photos.
    if (!candidates) candidates = std::move(any);
    else narrow(*candidates, any);
  }
  for (const auto& entry : query.text) {
    // An entry without a usable query leaves this set empty and so matches nothing.
    std::unordered_set<std::int64_t> ids;
    if (const auto fts = FtsQuery::in(FtsQuery::Columns::TextCaption, text::compound_forms(entry)))
      ids = TANDEL_TRY(index.fts_ids(*fts));
    if (!candidates) {
      candidates.emplace();
      // Text entries filter without scoring: these hits carry no score of their own, and existing
      // candidates keep the score they had.
      for (const std::int64_t id : ids) candidates->emplace(id, Hit{});
    } else {
      std::erase_if(*candidates, [&](const auto& c) { return !ids.contains(c.first); });
    }
  }
  std::unordered_set<std::int64_t> excluded;
  for (const auto& term : query.none) {
    for (const auto& [id, hit] : TANDEL_TRY(index.term_hits(term, true))) excluded.insert(id);
  }
  // Without candidates there is nothing to remove yet; the exclusion is then applied to the rows
  // after they are read.
  if (candidates) std::erase_if(*candidates, [&](const auto& c) { return excluded.contains(c.first); });

  std::vector<Row> rows;
  if (candidates && candidates->empty()) {
    // The place step still runs on the empty list, so that the answer reports on the place even
    // when no term matched.
    auto place = TANDEL_TRY(index.placed(query, location, rows));
    return index.answer(query, counts, rows, {}, 0, place);
  }
  rows = TANDEL_TRY(read_rows(index, query, candidates));
  if (candidates) {
    for (auto& row : rows) {
      const auto it = candidates->find(row.description_id);
      const Hit hit = it == candidates->end() ? Hit{} : it->second;
      row.weight = hit.weight;
      row.rank = hit.rank;
      row.related = hit.related;
    }
  } else {
    std::erase_if(rows, [&](const Row& r) { return excluded.contains(r.description_id); });
  }
  // Ranking comes first because the erasing steps after it keep the order, and answer takes its
  // matches and samples from the front.
  rank(rows);
  auto place = TANDEL_TRY(index.placed(query, location, rows));
  // Counted after the place filter and before the related rows are dropped, so it tells how many
  // related photos fit the whole query. Facets are read after the drop and describe just the rows
  // that stay.
  const auto related = static_cast<std::uint64_t>(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.related; }));
  if (!query.include_related) std::erase_if(rows, [](const Row& r) { return r.related; });
  const auto entities = TANDEL_TRY(index.facet_entities(query, rows));
  return index.answer(query, counts, rows, entities, related, place);
}

}  // namespace

// The input 50%_a becomes %50\%\_a%, which finds that exact text anywhere in the column. Blank
// input gives %%, which matches any text but not NULL.
std::string like_escape(std::string_view raw) {
  const std::string_view trimmed = text::trim(raw);
  std::string out = "%";
  for (const char c : trimmed) {
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  out += '%';
  return out;
}

// The keys apply in turn: direct before related, higher weight, lower rank, dated before undated,
// later capture time, higher local id. A direct hit of weight 1 thus comes before a related one of
// weight 24.
bool ranks_before(const Row& a, const Row& b) {
  if (a.related != b.related) return !a.related;
  if (const auto w = total(a.weight, b.weight); w != 0) return w > 0;
  if (const auto r = total(a.rank, b.rank); r != 0) return r < 0;
  if (a.captured.has_value() != b.captured.has_value()) return a.captured.has_value();
  // Both rows have a capture time or both lack one at this point, so testing a alone is enough to
  // read b.
  if (a.captured && *a.captured != *b.captured) return *a.captured > *b.captured;
  return a.local_id > b.local_id;
}

void rank(std::vector<Row>& rows) { std::stable_sort(rows.begin(), rows.end(), ranks_before); }

// Several store errors fold into one search error, and the remaining kinds keep a short code that
// tells them apart.
cs::SearchError search_error(const StoreError& error) {
  using E = cs::SearchError;
  switch (error.kind) {
    case StoreError::DiskFull: return E{E::DiskFull{}};
    case StoreError::Damaged:
    case StoreError::TooNew: return E{E::Damaged{}};
    case StoreError::NotACatalogId: return E{E::NoIndex{}};
    case StoreError::NeedsUpdate: return E{E::IndexFailed{"index_needs_update"}};
    case StoreError::Busy: return E{E::IndexFailed{"busy"}};
    case StoreError::Invalid: return E{E::IndexFailed{"invalid"}};
    case StoreError::Io: return E{E::IndexFailed{"io"}};
    case StoreError::Sqlite: return E{E::IndexFailed{"sqlite"}};
  }
  return E{E::IndexFailed{"sqlite"}};
}

}  // namespace tandel_search::matcher

namespace tandel_search::store {

std::expected<tandel_core::search::SearchResult, tandel_core::search::SearchError> Index::search_placed(
    const tandel_core::search::Query& query, const tandel_core::search::LocationFields& location) {
  using E = tandel_core::search::SearchError;
  // A query that breaks its own rules is refused before the index is touched.
  if (auto checked = query.check(); !checked) return std::unexpected(E{E::Query{checked.error()}});
  // Every statement of one search reads the same snapshot (WAL lets the
  // indexer go on writing meanwhile): a commit between them would mix counts,
  // rows and facets of two states of the index. The snapshot ends with the
  // search, so nothing waits on the plug-in inside it. A caller's own
  // transaction already gives one.
  std::optional<sql::Transaction> snapshot;
  if (!conn.in_transaction()) {
    auto begun = sql::Transaction::begin(conn);
    if (!begun) return std::unexpected(matcher::search_error(StoreError(begun.error())));
    snapshot.emplace(std::move(*begun));
  }
  // Lives for one search: term matching fills it and facet_entities reads it. It is dropped
  // afterwards because a later search may see another state of the index.
  entity_memo = std::make_shared<matcher::EntityMemo>();
  auto result = matcher::run(*this, query, location);
  // The memo and the snapshot are released before the result is examined, so a failed run cleans
  // up in the same way as a good one.
  entity_memo.reset();
  snapshot.reset();  // only read: rolled back
  if (!result) return std::unexpected(matcher::search_error(result.error()));
  return std::move(*result);
}

}  // namespace tandel_search::store
