// The facets and samples of a search read the plain way: entity names joined
// in full-text order, GROUP BY counts over the first rows, one caption per
// row. The search's answer must hold the same; the tests and the search
// fuzz target compare the two.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tandel_core/search/query.hpp"
#include "tandel_core/search/records.hpp"
#include "tandel_search/matcher.hpp"
#include "tandel_search/store/index.hpp"
#include "tandel_search/text.hpp"

namespace tandel_search::testing {

// Works out a search's facets and samples a second time with simple SQL and reports where the two
// differ. compare_with_plain runs the query, hands its ranked matches to plain_answer and compares
// the results as whole lists, so order counts as well as content. plain_answer maps the matches to
// descriptions, gathers entities for the leading terms, then counts attributes and scenes and
// reads the first captions. The text functions serve only to describe a mismatch.
struct PlainAnswer {
  std::vector<tandel_core::search::Facet> facets;  // the year left out: it is counted in memory
  std::vector<tandel_core::search::Sample> samples;
};

// Expects the value in column 0 and its count in column 1. A failed step or an unreadable column
// gives no list at all, so a partly read list cannot pass for a complete one.
inline std::optional<std::vector<tandel_core::search::FacetValue>> plain_facet_values(sql::Statement& stmt) {
  std::vector<tandel_core::search::FacetValue> out;
  while (true) {
    auto row = stmt.step();
    if (!row) return std::nullopt;
    if (!*row) return out;
    auto value = stmt.text(0);
    auto count = stmt.uint64(1);
    if (!value || !count) return std::nullopt;
    out.push_back({*value, *count});
  }
}

// The facets and samples of these matches (every match, ranked); none when a
// statement fails.
inline std::optional<PlainAnswer> plain_answer(store::Index& index, const tandel_core::search::Query& query,
                                               const std::vector<std::int64_t>& matches) {
  namespace cs = tandel_core::search;
  // Counts cover only the best-ranked rows: with 6000 matches, the first 5000 are counted and each
  // facet's "of" is 5000.
  constexpr std::size_t facet_rows = 5000;
  PlainAnswer out;
  if (matches.empty()) return out;
  sql::IntList first;
  auto of_photo = index.conn.prepare("SELECT description_id FROM photo WHERE local_id = ?1");
  if (!of_photo) return std::nullopt;
  // Keeps the order of the matches, so first[i] is the description of matches[i]; the samples
  // below rely on that pairing. A match without a description makes the whole reading fail.
  for (const std::int64_t local : matches) {
    of_photo->reset();
    if (!of_photo->bind(1, local) || !of_photo->step().value_or(false)) return std::nullopt;
    auto id = of_photo->int64(0);
    if (!id) return std::nullopt;
    first.push_back(*id);
  }
  if (first.size() > facet_rows) first.resize(facet_rows);
  const std::set<std::int64_t> in_first(first.begin(), first.end());

  // At most three terms, those of "all" before those of "any": with two in each, the last one is
  // left out. The pointers refer into the query, which must outlive them.
  std::vector<const cs::Term*> terms;
  for (const auto* list : {&query.all, &query.any})
    for (const auto& t : *list)
      if (terms.size() < 3) terms.push_back(&t);
  // A later term of the same subject replaces the earlier one's entities.
  std::map<std::string, sql::IntList> entities;
  for (const cs::Term* t : terms) {
    std::vector<std::string> names{t->subject};
    names.insert(names.end(), t->synonyms.begin(), t->synonyms.end());
    const auto fts = matcher::FtsQuery::names(text::with_compound_forms(names));
    // A term that gives no full-text query adds no entry to the map and is not an error.
    if (!fts) continue;
    auto stmt = index.conn.prepare(
        "SELECT e.id, e.description_id FROM entity_fts f JOIN entity e ON e.id = f.rowid WHERE entity_fts MATCH ?1");
    if (!stmt || !stmt->bind(1, fts->text())) return std::nullopt;
    sql::IntList ids;
    while (true) {
      auto row = stmt->step();
      if (!row) return std::nullopt;
      if (!*row) break;
      // The full-text search spans the whole index, so entities of descriptions outside the
      // counted rows are dropped here.
      if (in_first.contains(stmt->int64(1).value_or(-1))) ids.push_back(stmt->int64(0).value_or(-1));
    }
    entities[t->subject] = std::move(ids);
  }
  const std::uint64_t of = first.size();
  // Goes by term, not by map entry: two terms with the same subject both read the one entry, and
  // the facet appears twice.
  for (const cs::Term* t : terms) {
    const auto it = entities.find(t->subject);
    if (it == entities.end() || it->second.empty()) continue;
    // DISTINCT counts descriptions, not entities, so two men in red in one photo add 1 to "red".
    // Equal counts are ordered by value, which keeps the cut at eight the same on each run.
    auto stmt = index.conn.prepare(
        "SELECT a.value, COUNT(DISTINCT e.description_id) AS n FROM attribute a JOIN entity e ON e.id = a.entity_id\n"
        "WHERE a.entity_id IN rarray(?1) GROUP BY a.value ORDER BY n DESC, a.value LIMIT 8");
    if (!stmt || !stmt->bind(1, it->second)) return std::nullopt;
    auto values = plain_facet_values(*stmt);
    if (!values) return std::nullopt;
    if (!values->empty()) out.facets.push_back({t->subject, std::move(*values), of, cs::FacetKind::Attribute});
  }
  auto scene = index.conn.prepare(
      "SELECT value, COUNT(DISTINCT description_id) AS n FROM tag WHERE kind = 'scene' AND description_id IN rarray(?1)\n"
      "GROUP BY value ORDER BY n DESC, value LIMIT 8");
  if (!scene || !scene->bind(1, first)) return std::nullopt;
  auto values = plain_facet_values(*scene);
  if (!values) return std::nullopt;
  if (!values->empty()) out.facets.push_back({"scene", std::move(*values), of, cs::FacetKind::Scene});

  auto caption = index.conn.prepare("SELECT caption FROM description WHERE id = ?1");
  if (!caption) return std::nullopt;
  // Up to five captions, in rank order. A null caption becomes empty text, while a missing row
  // fails the reading.
  for (std::size_t i = 0; i < std::min<std::size_t>(5, first.size()); ++i) {
    caption->reset();
    if (!caption->bind(1, first[i]) || !caption->step().value_or(false)) return std::nullopt;
    auto text = caption->opt_text(0);
    if (!text) return std::nullopt;
    out.samples.push_back({text->value_or(""), matches[i]});
  }
  return out;
}

inline std::string plain_facets_text(const std::vector<tandel_core::search::Facet>& facets) {
  std::string out;
  for (const auto& f : facets) {
    out += f.name + " (" + std::string(tandel_core::search::word(f.kind)) + ") of " + std::to_string(f.of) + ":";
    for (const auto& v : f.values) out += " " + v.value + "=" + std::to_string(v.count);
    out += "\n";
  }
  return out;
}

inline std::string plain_samples_text(const std::vector<tandel_core::search::Sample>& samples) {
  std::string out;
  for (const auto& s : samples) out += std::to_string(s.photo_id) + ": " + s.caption + "\n";
  return out;
}

// Three outcomes: refused, answered and equal, or answered with a text that says what differs.
struct PlainComparison {
  bool answered = false;  // false: the query was refused
  std::string mismatch;   // empty when the answer and the plain reading agree
};

// Runs the query with every match shown and compares its facets and samples
// with the plain reading.
inline PlainComparison compare_with_plain(store::Index& index, tandel_core::search::Query query) {
  namespace cs = tandel_core::search;
  // The plain reading counts over the matches it is given, so a smaller limit would leave it fewer
  // rows than the search counted. The query is a copy, so the caller's limit is unchanged.
  query.limit = cs::most_limit;
  auto r = index.search_placed(query, {});
  if (!r) {
    // A refused query is a valid outcome and comes back as not answered; other errors are reported
    // as a mismatch.
    if (std::holds_alternative<cs::SearchError::Query>(r.error().kind)) return {};
    return {true, "search failed: " + r.error().display()};
  }
  const auto plain = plain_answer(index, query, r->matches);
  if (!plain) return {true, "a plain statement failed"};
  // Year facets are taken out first, since the plain side does not build them.
  std::vector<cs::Facet> facets;
  for (const auto& f : r->facets)
    if (f.kind != cs::FacetKind::Year) facets.push_back(f);
  std::string mismatch;
  if (facets != plain->facets)
    mismatch += "facets:\n" + plain_facets_text(facets) + "plain:\n" + plain_facets_text(plain->facets);
  if (r->samples != plain->samples)
    mismatch += "samples:\n" + plain_samples_text(r->samples) + "plain:\n" + plain_samples_text(plain->samples);
  return {true, mismatch};
}

}  // namespace tandel_search::testing
