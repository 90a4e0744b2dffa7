// Photo search over the index: how one term is matched and scored, how a
// whole query becomes ranked photos, how places narrow them, and the answer
// that sums them up. Query words reach FTS5 only as quoted phrases inside
// the fixed templates of `FtsQuery`, and reach SQL only as bound values.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tandel_core/search/records.hpp"
#include "tandel_search/sql.hpp"
#include "tandel_search/store/index.hpp"

namespace tandel_search::matcher {

// The match of one description for one term.
struct Hit {
  double weight = 0;  // higher is better
  double rank = 0;    // bm25: lower is better; 0 when none
  bool related = false;
  bool operator==(const Hit&) const = default;
};

using Hits = std::unordered_map<std::int64_t, Hit>;  // by description id

// Where in a description a term was found.
enum class Place : std::uint8_t { EntityName, Caption, Scene, EntityPart, Subjects, Text };
double weight(Place place);  // 32, 16, 8, 4, 2, 1

// One photo read by the search statement.
struct Row {
  std::optional<std::string> captured;
  double weight = 0;
  double rank = 0;
  bool related = false;
  std::int64_t description_id = 0;
  std::int64_t local_id = 0;
  bool operator==(const Row&) const = default;
};

struct EntityMatch {
  std::int64_t entity_id = 0;
  std::int64_t description_id = 0;
  std::string name;
  bool operator==(const EntityMatch&) const = default;
};

// Entity matches by full-text query text, kept while one search runs.
struct EntityMemo {
  std::unordered_map<std::string, std::vector<EntityMatch>> by_query;
};

// An entity a facet counts, with the description it belongs to.
struct FacetEntity {
  std::int64_t entity_id = 0;
  std::int64_t description_id = 0;
  bool operator==(const FacetEntity&) const = default;
};

// The entities of the first rows named by a term, by the term's subject.
using FacetEntities = std::unordered_map<std::string, std::vector<FacetEntity>>;

// An FTS5 query made only from the fixed templates, with every text a quoted
// phrase; none when the forms give no phrase.
class FtsQuery {
 public:
  enum class Columns : std::uint8_t {
    StrongWithAttributes,   // {caption scene activities style people conditions}
    StrongPlain,            // {caption scene activities style conditions}
    RankingWithAttributes,  // {caption scene activities style people conditions}
    RankingPlain,           // {caption subjects scene activities style people conditions}
    WeakWithAttributes,     // {text terms}
    WeakPlain,              // {subjects people text terms}
    Caption,                // {caption}
    SceneLike,              // {scene activities style conditions}
    Text,                   // {text}
    SubjectsPeople,         // {subjects people}
    TextCaption,            // {text caption}
    Described,              // {caption subjects scene text}
  };
  static std::string_view filter(Columns columns);

  // "name : (...)"
  static std::optional<FtsQuery> names(const std::vector<std::string>& forms);
  // "name : (...) AND attrs : (...)"
  static std::optional<FtsQuery> names_with(const std::vector<std::string>& forms,
                                            const std::vector<std::string>& attribute_forms);
  // "{columns} : (...)"
  static std::optional<FtsQuery> in(Columns columns, const std::vector<std::string>& forms);

  const std::string& text() const { return text_; }

 private:
  explicit FtsQuery(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

// Runs of letters, digits, "-" and combining marks.
std::size_t word_count(std::string_view text);
// Composed between characters that are neither letters, digits nor "-".
std::set<std::string> words_of(std::string_view text);

struct AttributeTerm {
  std::vector<std::string> forms;  // the attribute's compound forms
  std::set<std::string> words;     // words of the normalized attribute
};
// The attribute words the listed attribute terms cover, not counting one that
// another listed attribute already holds.
std::size_t distinct_held(std::span<const AttributeTerm> terms, std::span<const std::size_t> indices);

// The trimmed text with "%", "_" and "\" escaped, between two "%".
std::string like_escape(std::string_view text);

// Sort order of the ranking: not related, higher weight, lower rank, later
// capture, higher local id; doubles in their total order.
bool ranks_before(const Row& a, const Row& b);
void rank(std::vector<Row>& rows);

// The eight most frequent capture years of the rows.
std::vector<tandel_core::search::FacetValue> year_counts(std::span<const Row> rows);

// The search error of an index error.
tandel_core::search::SearchError search_error(const StoreError& error);

}  // namespace tandel_search::matcher
