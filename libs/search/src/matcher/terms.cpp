// Matching one term against the descriptions: entity names, the columns of
// the full-text document, and the score of each description found.
#include <algorithm>
#include <map>
#include <numeric>

#include "tandel_base/try.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_search/matcher.hpp"
#include "tandel_search/text.hpp"

namespace tandel_search::matcher {

namespace {

using Columns = FtsQuery::Columns;

// Indexed by the numeric value of Columns in FtsQuery::filter, so the entries must stay in the
// order of that enumeration.
constexpr std::string_view column_filters[] = {
    "{caption scene activities style people conditions}",
    "{caption scene activities style conditions}",
    "{caption scene activities style people conditions}",
    "{caption subjects scene activities style people conditions}",
    "{text terms}",
    "{subjects people text terms}",
    "{caption}",
    "{scene activities style conditions}",
    "{text}",
    "{subjects people}",
    "{text caption}",
    "{caption subjects scene text}",
};

// Places found per description, one bit each: a place counts once however
// often it is found, and the weights are whole numbers, so the sum does not
// depend on the order found.
using FoundPlaces = std::unordered_map<std::int64_t, std::uint8_t>;

// The byte has room for eight places, so the numeric value of a Place must stay below 8.
constexpr std::uint8_t place_bit(Place p) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(p)); }

// A description not seen before starts at zero, so the first place found creates its entry.
void found(FoundPlaces& places, std::int64_t id, Place place) { places[id] |= place_bit(place); }

// A description found in the caption and the scene weighs 16 + 8 = 24; finding it in the caption
// again sets the same bit and changes nothing.
double found_weight(const FoundPlaces& places, std::int64_t id) {
  const auto it = places.find(id);
  if (it == places.end()) return 0;
  double sum = 0;
  for (const Place p : {Place::EntityName, Place::Caption, Place::Scene, Place::EntityPart, Place::Subjects, Place::Text})
    if ((it->second & place_bit(p)) != 0) sum += weight(p);
  return sum;
}

bool found_as_entity(const FoundPlaces& places, std::int64_t id) {
  const auto it = places.find(id);
  return it != places.end() && (it->second & (place_bit(Place::EntityName) | place_bit(Place::EntityPart))) != 0;
}

// A hyphen joins, so t-shirt is one word, and a combining mark stays with its letter instead of
// splitting the word.
bool word_char(char32_t c) { return text::is_alphanumeric(c) || c == U'-' || text::is_combining_mark(c); }

// Name forms grouped by their number of words.
std::map<std::size_t, std::vector<std::string>> by_word_count(const std::vector<std::string>& forms) {
  std::map<std::size_t, std::vector<std::string>> groups;
  // The forms dog, puppy and guide dog give group 1 with dog and puppy and group 2 with guide dog.
  // The group's number is later compared with the word count of an entity's name, to tell a full
  // name from a part.
  for (const auto& f : forms) groups[word_count(f)].push_back(f);
  return groups;
}

std::vector<std::string> names_of(const tandel_core::search::Term& term) {
  std::vector<std::string> names{term.subject};
  names.insert(names.end(), term.synonyms.begin(), term.synonyms.end());
  return names;
}

// FTS5 reads its query up to the first NUL, which would cut a quoted phrase
// short; a NUL in a word separates like a space.
std::optional<std::string> expression_of(const std::vector<std::string>& forms) {
  if (std::none_of(forms.begin(), forms.end(), [](const std::string& f) { return f.find('\0') != std::string::npos; }))
    return text::any_of(forms);
  // The forms are copied just when one of them holds a NUL; otherwise they are used as they are.
  std::vector<std::string> clean = forms;
  for (auto& f : clean) std::replace(f.begin(), f.end(), '\0', ' ');
  return text::any_of(clean);
}

}  // namespace

// The weights are powers of two, so one place outweighs all lower ones together: 16 + 8 + 4 + 2 +
// 1 = 31 stays below 32. A changed weight has to keep this, and the attribute bonus in hits_of,
// which reaches 31 at most, depends on it too.
double weight(Place place) {
  switch (place) {
    case Place::EntityName: return 32;
    case Place::Caption: return 16;
    case Place::Scene: return 8;
    case Place::EntityPart: return 4;
    case Place::Subjects: return 2;
    case Place::Text: return 1;
  }
  return 0;
}

std::string_view FtsQuery::filter(Columns columns) { return column_filters[static_cast<std::size_t>(columns)]; }

std::optional<FtsQuery> FtsQuery::names(const std::vector<std::string>& forms) {
  auto expr = expression_of(forms);
  if (!expr) return std::nullopt;
  return FtsQuery("name : " + *expr);
}

// Both parts are matched against one entity_fts row, so the name and the attribute must belong to
// the same entity. Returns nothing when either side has no usable form.
std::optional<FtsQuery> FtsQuery::names_with(const std::vector<std::string>& forms,
                                             const std::vector<std::string>& attribute_forms) {
  auto names = expression_of(forms);
  auto attrs = expression_of(attribute_forms);
  if (!names || !attrs) return std::nullopt;
  return FtsQuery("name : " + *names + " AND attrs : " + *attrs);
}

std::optional<FtsQuery> FtsQuery::in(Columns columns, const std::vector<std::string>& forms) {
  auto expr = expression_of(forms);
  if (!expr) return std::nullopt;
  return FtsQuery(std::string(filter(columns)) + " : " + *expr);
}

std::size_t word_count(std::string_view text) {
  std::size_t count = 0;
  bool inside = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const bool w = word_char(tandel_base::utf8::next(text, pos));
    // A word is counted at its first character, when the one before was outside a word, so runs of
    // separators add nothing: "red,  t-shirt" counts 2.
    if (w && !inside) ++count;
    inside = w;
  }
  return count;
}

// The set is sorted, which the std::includes in distinct_held requires.
std::set<std::string> words_of(std::string_view text) {
  std::set<std::string> out;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    const char32_t c = tandel_base::utf8::next(text, pos);
    if (!text::is_alphanumeric(c) && c != U'-') {
      // Two separators in a row leave at equal to start, and no empty word is added.
      if (at > start) out.emplace(text.substr(start, at - start));
      // The decoder has already moved pos past the separator, so the next word starts there,
      // whatever the separator's length in bytes.
      start = pos;
    }
  }
  if (text.size() > start) out.emplace(text.substr(start));
  return out;
}

// Counts the words of the held attributes without counting a narrower one again. For red, dark red
// and wool, red is contained in dark red and adds nothing, dark red adds 2 and wool 1, giving 3.
std::size_t distinct_held(std::span<const AttributeTerm> terms, std::span<const std::size_t> indices) {
  std::size_t sum = 0;
  for (const std::size_t a : indices) {
    const auto& mine = terms[a].words;
    const bool contained = std::any_of(indices.begin(), indices.end(), [&](std::size_t b) {
      if (b == a) return false;
      const auto& other = terms[b].words;
      if (!std::includes(other.begin(), other.end(), mine.begin(), mine.end())) return false;
      // Of two attributes with equal words, the one with the lower index counts; without this tie
      // rule they would cancel each other out.
      return other.size() > mine.size() || (other.size() == mine.size() && b < a);
    });
    // An attribute without words counts as one if no other attribute covers it.
    if (!contained) sum += mine.empty() ? 1 : mine.size();
  }
  return sum;
}

namespace {

StoreResult<std::vector<std::pair<std::int64_t, double>>> ranked_in(store::Index& index, const FtsQuery& query) {
  // The numbers are bm25 weights in the order of the table's columns, so a change of those columns
  // has to be matched here. A lower result is a better match.
  auto stmt = TANDEL_TRY(index.conn.cached(
      "SELECT rowid, bm25(doc_fts, 8.0, 1.0, 2.0, 2.0, 2.0, 0.25, 0.5, 2.0, 1.0) FROM doc_fts WHERE doc_fts MATCH ?1"));
  TANDEL_TRY_VOID(stmt->bind(1, query.text()));
  std::vector<std::pair<std::int64_t, double>> out;
  while (TANDEL_TRY(stmt->step())) out.emplace_back(TANDEL_TRY(stmt->int64(0)), TANDEL_TRY(stmt->real(1)));
  return out;
}

StoreResult<std::unordered_set<std::int64_t>> ids_in(store::Index& index, const FtsQuery& query) {
  // Leaves out bm25, for callers that need to know just which descriptions match.
  auto stmt = TANDEL_TRY(index.conn.cached("SELECT rowid FROM doc_fts WHERE doc_fts MATCH ?1"));
  TANDEL_TRY_VOID(stmt->bind(1, query.text()));
  std::unordered_set<std::int64_t> out;
  while (TANDEL_TRY(stmt->step())) out.insert(TANDEL_TRY(stmt->int64(0)));
  return out;
}

StoreResult<std::vector<EntityMatch>> entities_read(store::Index& index, const FtsQuery& query) {
  auto stmt = TANDEL_TRY(
      index.conn.cached("SELECT e.id, e.description_id, e.name FROM entity_fts f JOIN entity e ON e.id = f.rowid\n"
                  "             WHERE entity_fts MATCH ?1"));
  TANDEL_TRY_VOID(stmt->bind(1, query.text()));
  std::vector<EntityMatch> out;
  while (TANDEL_TRY(stmt->step()))
    out.push_back({TANDEL_TRY(stmt->int64(0)), TANDEL_TRY(stmt->int64(1)),
                   std::string(TANDEL_TRY(stmt->loose_text_view(2)).value_or(""))});
  return out;
}

// The matches of a query as kept for the running search, or read into `own`
// outside a search; never copied.
StoreResult<const std::vector<EntityMatch>*> entities_in(store::Index& index, const FtsQuery& query,
                                                         std::vector<EntityMatch>& own) {
  // The pointer returned leads either to own or into the memo, so own has to live as long as the
  // caller reads through it.
  if (!index.entity_memo) {
    own = TANDEL_TRY(entities_read(index, query));
    return &own;
  }
  auto& by_query = index.entity_memo->by_query;
  if (const auto it = by_query.find(query.text()); it != by_query.end()) return &it->second;
  // A failed read returns here and leaves nothing in the memo.
  auto read = TANDEL_TRY(entities_read(index, query));
  return &by_query.emplace(query.text(), std::move(read)).first->second;
}

// Finds the descriptions for one term. Excluding returns bare ids by a stricter test; otherwise
// entity matches and column matches are gathered, and the hits are split into direct ones and
// related ones.
StoreResult<Hits> hits_of(store::Index& index, const tandel_core::search::Term& term, bool exclude) {
  const bool with_attributes = !term.attributes.empty();
  const std::vector<std::string> name_forms = text::with_compound_forms(names_of(term));
  std::vector<std::string> qualified_forms;
  if (with_attributes) {
    std::vector<std::string> qualified;
    // Pairs each attribute with each name: red and wool with coat and jacket give red coat, red
    // jacket, wool coat and wool jacket. These phrases are searched in the document columns.
    for (const auto& a : term.attributes)
      for (const auto& n : names_of(term)) qualified.push_back(std::string(text::trim(a)) + " " + std::string(text::trim(n)));
    qualified_forms = text::with_compound_forms(qualified);
  } else {
    qualified_forms = name_forms;
  }
  const std::vector<std::string> attribute_forms = text::with_compound_forms(term.attributes);
  const bool has_attribute_expr = text::any_of(attribute_forms).has_value();
  const Columns strong_columns = with_attributes ? Columns::StrongWithAttributes : Columns::StrongPlain;

  if (exclude) {
    Hits out;
    // Without usable attributes, an entity excludes its description just when its name has as many
    // words as the form. Excluding dog does not drop a photo for an entity named hot dog, which
    // has two words.
    if (!has_attribute_expr) {
      for (const auto& [count, forms] : by_word_count(name_forms)) {
        const auto query = FtsQuery::names(forms);
        if (!query) continue;
        std::vector<EntityMatch> own;
        for (const auto& e : *TANDEL_TRY(entities_in(index, *query, own)))
          if (word_count(e.name) == count) out.emplace(e.description_id, Hit{});
      }
    } else if (const auto query = FtsQuery::names_with(name_forms, attribute_forms)) {
      std::vector<EntityMatch> own;
      // With attributes the word count is not compared: a name match together with one of the
      // attributes is enough.
      for (const auto& e : *TANDEL_TRY(entities_in(index, *query, own))) out.emplace(e.description_id, Hit{});
    }
    // The document's strong columns exclude as well, so a description can be dropped without a
    // matching entity.
    if (const auto query = FtsQuery::in(strong_columns, qualified_forms)) {
      for (const std::int64_t id : TANDEL_TRY(ids_in(index, *query))) out.emplace(id, Hit{});
    }
    return out;
  }

  std::vector<AttributeTerm> attribute_terms;
  for (const auto& a : term.attributes) {
    auto forms = text::compound_forms(a);
    // An attribute without a usable form is left out here and so does not count towards the total
    // behind the bonus.
    if (!text::any_of(forms)) continue;
    attribute_terms.push_back({std::move(forms), words_of(text::normalize(a))});
  }

  FoundPlaces places;
  // For a description, the most attribute words held by a single fully named entity.
  std::unordered_map<std::int64_t, std::size_t> held;
  std::unordered_map<std::int64_t, double> strong;  // description id to bm25
  for (const auto& [count, forms] : by_word_count(name_forms)) {
    if (!text::any_of(forms)) continue;
    struct Seen {
      std::int64_t description_id;
      Place place;
      std::vector<std::size_t> options;
    };
    std::vector<Seen> seen;
    std::unordered_map<std::int64_t, std::size_t> seen_at;
    // With attributes, one query runs per attribute, so that each entity collects the list of
    // those it holds. Without them a single query on the names is enough.
    const std::size_t options = with_attributes ? attribute_terms.size() : 1;
    for (std::size_t i = 0; i < options; ++i) {
      const auto query = with_attributes ? FtsQuery::names_with(forms, attribute_terms[i].forms) : FtsQuery::names(forms);
      if (!query) continue;
      std::vector<EntityMatch> own;
      for (const auto& e : *TANDEL_TRY(entities_in(index, *query, own))) {
        auto [it, fresh] = seen_at.emplace(e.entity_id, seen.size());
        if (fresh) {
          // For the form dog, an entity named dog is a full name, while hot dog with its two words
          // is a part.
          seen.push_back({e.description_id, word_count(e.name) == count ? Place::EntityName : Place::EntityPart, {}});
        }
        seen[it->second].options.push_back(i);
      }
    }
    for (const auto& s : seen) {
      found(places, s.description_id, s.place);
      if (with_attributes) {
        if (s.place == Place::EntityName) {
          auto& h = held[s.description_id];
          // Takes the best entity and not the sum, so a red hat and a wool hat do not pass for a
          // red wool hat.
          h = std::max(h, distinct_held(attribute_terms, s.options));
        }
        // With attributes, a part of a name is enough for a direct hit, as the attribute narrows
        // it already. Without them, just a full name counts here. The 0.0 stands until the ranking
        // query supplies a value.
        strong.emplace(s.description_id, 0.0);
      } else if (s.place == Place::EntityName) {
        strong.emplace(s.description_id, 0.0);
      }
    }
  }

  std::unordered_map<std::int64_t, double> bonus;
  std::vector<std::size_t> every(attribute_terms.size());
  std::iota(every.begin(), every.end(), std::size_t{0});
  const std::size_t total = distinct_held(attribute_terms, every);
  // With a total of 1 there is no degree to reward, and the division below would be by zero.
  if (total > 1) {
    // Spreads the bonus from 0 to 31: of three words, an entity holding two gets 1 * 31 / 2 = 15.5
    // and one holding three gets 31. The min is needed because overlapping attributes can count
    // more than the total: red wool and wool blue give 4, while adding red wool blue makes it 3.
    for (const auto& [id, h] : held)
      if (h > 1) bonus[id] = static_cast<double>(std::min(h, total) - 1) * 31.0 / static_cast<double>(total - 1);
  }

  std::vector<std::pair<std::int64_t, double>> weak;
  if (text::any_of(qualified_forms)) {
    const auto strong_query = FtsQuery::in(strong_columns, qualified_forms);
    // emplace leaves ids already found through an entity as they are and adds the ones found by
    // text alone.
    for (const std::int64_t id : TANDEL_TRY(ids_in(index, *strong_query))) strong.emplace(id, 0.0);
    const auto ranking = FtsQuery::in(with_attributes ? Columns::RankingWithAttributes : Columns::RankingPlain,
                                      qualified_forms);
    // Ranking sets the value of descriptions that are already strong and adds none. A strong one
    // that this query does not find keeps 0.0.
    for (const auto& [id, value] : TANDEL_TRY(ranked_in(index, *ranking))) {
      if (auto it = strong.find(id); it != strong.end()) it->second = value;
    }
    const auto caption = TANDEL_TRY(ids_in(index, *FtsQuery::in(Columns::Caption, qualified_forms)));
    const auto scene = TANDEL_TRY(ids_in(index, *FtsQuery::in(Columns::SceneLike, qualified_forms)));
    const auto texts = TANDEL_TRY(ids_in(index, *FtsQuery::in(Columns::Text, qualified_forms)));
    const auto subjects = TANDEL_TRY(ids_in(index, *FtsQuery::in(Columns::SubjectsPeople, qualified_forms)));
    for (const std::int64_t id : caption) found(places, id, Place::Caption);
    for (const std::int64_t id : scene) found(places, id, Place::Scene);
    for (const std::int64_t id : texts) found(places, id, Place::Text);
    // Runs after the entity places are recorded: a description found through an entity does not
    // score again for the same name in its subjects.
    for (const std::int64_t id : subjects)
      if (!found_as_entity(places, id)) found(places, id, Place::Subjects);
    weak = TANDEL_TRY(ranked_in(index, 
        *FtsQuery::in(with_attributes ? Columns::WeakWithAttributes : Columns::WeakPlain, qualified_forms)));
  }

  Hits out;
  // Weak hits go in first as related, and the strong loop then overwrites those found both ways,
  // so a description is related just when nothing strong found it. Swapping the loops would
  // reverse that.
  for (const auto& [id, value] : weak) out[id] = Hit{found_weight(places, id), value, true};
  for (const auto& [id, value] : strong) {
    const auto b = bonus.find(id);
    out[id] = Hit{found_weight(places, id) + (b == bonus.end() ? 0.0 : b->second), value, false};
  }
  return out;
}

}  // namespace
}  // namespace tandel_search::matcher

namespace tandel_search::store {

StoreResult<std::vector<std::pair<std::int64_t, double>>> Index::fts_ranked(const matcher::FtsQuery& query) {
  return matcher::ranked_in(*this, query);
}

StoreResult<std::unordered_set<std::int64_t>> Index::fts_ids(const matcher::FtsQuery& query) {
  return matcher::ids_in(*this, query);
}

// Returns a copy, so the caller's list does not depend on the memo or on the local one.
StoreResult<std::vector<matcher::EntityMatch>> Index::entity_matches(const matcher::FtsQuery& query) {
  std::vector<matcher::EntityMatch> own;
  return *TANDEL_TRY(matcher::entities_in(*this, query, own));
}

// With exclude set, the hits carry no scores and serve as a set of description ids.
StoreResult<matcher::Hits> Index::term_hits(const tandel_core::search::Term& term, bool exclude) {
  return matcher::hits_of(*this, term, exclude);
}

}  // namespace tandel_search::store
