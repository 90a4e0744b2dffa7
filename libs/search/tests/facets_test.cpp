// The answer's facets and samples beside the same figures read the plain way
// (entity names joined in full-text order, GROUP BY counts, one caption per
// row), for many queries on the small catalogue, on a generated one and on
// 6,000 rows of one kind.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "search_fixture.hpp"
#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_search/matcher.hpp"
#include "tandel_search/text.hpp"

namespace {

namespace cs = tandel_core::search;
namespace matcher = tandel_search::matcher;
namespace sql = tandel_search::sql;
using tandel_search::store::Index;

constexpr std::size_t plain_facet_rows = 5000;

struct PlainAnswer {
  std::vector<cs::Facet> facets;  // the year left out: it is counted in memory
  std::vector<cs::Sample> samples;
};

std::vector<cs::FacetValue> plain_values(sql::Statement& stmt) {
  std::vector<cs::FacetValue> out;
  while (stmt.step().value_or(false)) out.push_back({stmt.text(0).value_or("?"), stmt.uint64(1).value_or(0)});
  return out;
}

// The facets and samples of these matches (every match, ranked), read with
// the statements the answer was first written with.
PlainAnswer plain_answer(Index& index, const cs::Query& query, const std::vector<std::int64_t>& matches) {
  PlainAnswer out;
  if (matches.empty()) return out;
  sql::IntList first;
  auto of_photo = index.conn.prepare("SELECT description_id FROM photo WHERE local_id = ?1");
  for (const std::int64_t local : matches) {
    of_photo->reset();
    EXPECT_TRUE(of_photo->bind(1, local).has_value());
    EXPECT_TRUE(of_photo->step().value_or(false));
    first.push_back(of_photo->int64(0).value_or(-1));
  }
  if (first.size() > plain_facet_rows) first.resize(plain_facet_rows);
  const std::set<std::int64_t> in_first(first.begin(), first.end());

  std::vector<const cs::Term*> terms;
  for (const auto* list : {&query.all, &query.any})
    for (const auto& t : *list)
      if (terms.size() < 3) terms.push_back(&t);
  std::map<std::string, sql::IntList> entities;
  for (const cs::Term* t : terms) {
    std::vector<std::string> names{t->subject};
    names.insert(names.end(), t->synonyms.begin(), t->synonyms.end());
    const auto fts = matcher::FtsQuery::names(tandel_search::text::with_compound_forms(names));
    if (!fts) continue;
    auto stmt = index.conn.prepare(
        "SELECT e.id, e.description_id FROM entity_fts f JOIN entity e ON e.id = f.rowid WHERE entity_fts MATCH ?1");
    EXPECT_TRUE(stmt->bind(1, fts->text()).has_value());
    sql::IntList ids;
    while (stmt->step().value_or(false))
      if (in_first.contains(stmt->int64(1).value_or(-1))) ids.push_back(stmt->int64(0).value_or(-1));
    entities[t->subject] = std::move(ids);
  }
  const std::uint64_t of = first.size();
  for (const cs::Term* t : terms) {
    const auto it = entities.find(t->subject);
    if (it == entities.end() || it->second.empty()) continue;
    auto stmt = index.conn.prepare(
        "SELECT a.value, COUNT(DISTINCT e.description_id) AS n FROM attribute a JOIN entity e ON e.id = a.entity_id\n"
        "WHERE a.entity_id IN rarray(?1) GROUP BY a.value ORDER BY n DESC, a.value LIMIT 8");
    EXPECT_TRUE(stmt->bind(1, it->second).has_value());
    if (auto values = plain_values(*stmt); !values.empty())
      out.facets.push_back({t->subject, std::move(values), of, cs::FacetKind::Attribute});
  }
  auto scene = index.conn.prepare(
      "SELECT value, COUNT(DISTINCT description_id) AS n FROM tag WHERE kind = 'scene' AND description_id IN rarray(?1)\n"
      "GROUP BY value ORDER BY n DESC, value LIMIT 8");
  EXPECT_TRUE(scene->bind(1, first).has_value());
  if (auto values = plain_values(*scene); !values.empty())
    out.facets.push_back({"scene", std::move(values), of, cs::FacetKind::Scene});

  auto caption = index.conn.prepare("SELECT caption FROM description WHERE id = ?1");
  for (std::size_t i = 0; i < std::min<std::size_t>(5, first.size()); ++i) {
    caption->reset();
    EXPECT_TRUE(caption->bind(1, first[i]).has_value());
    EXPECT_TRUE(caption->step().value_or(false));
    out.samples.push_back({caption->opt_text(0).value_or(std::nullopt).value_or(""), matches[i]});
  }
  return out;
}

std::string facets_text(const std::vector<cs::Facet>& facets) {
  std::string out;
  for (const auto& f : facets) {
    out += f.name + " of " + std::to_string(f.of) + ":";
    for (const auto& v : f.values) out += " " + v.value + "=" + std::to_string(v.count);
    out += "\n";
  }
  return out;
}

// Runs the query with every match shown and compares its facets and samples
// with the plain reading; false when the query was refused.
bool same_as_plain(Index& index, cs::Query query) {
  query.limit = cs::most_limit;
  auto r = index.search_placed(query, {});
  if (!r) {
    EXPECT_TRUE(std::holds_alternative<cs::SearchError::Query>(r.error().kind)) << r.error().display();
    return false;
  }
  const PlainAnswer plain = plain_answer(index, query, r->matches);
  std::vector<cs::Facet> facets;
  for (const auto& f : r->facets)
    if (f.kind != cs::FacetKind::Year) facets.push_back(f);
  EXPECT_EQ(facets_text(facets), facets_text(plain.facets));
  EXPECT_EQ(facets, plain.facets);
  EXPECT_EQ(r->samples, plain.samples);
  return true;
}

// The texts of the statements a connection runs, while it lives.
class StatementLog {
 public:
  explicit StatementLog(Index& index) : index_(index) {
    sqlite3_trace_v2(index_.conn.raw(), SQLITE_TRACE_STMT, &StatementLog::note, this);
  }
  ~StatementLog() { sqlite3_trace_v2(index_.conn.raw(), 0, nullptr, nullptr); }
  bool ran(std::string_view part) const {
    return std::any_of(texts_.begin(), texts_.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
  }

 private:
  static int note(unsigned, void* self, void* stmt, void*) {
    static_cast<StatementLog*>(self)->texts_.insert(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
    return 0;
  }
  Index& index_;
  std::set<std::string> texts_;
};

struct Vocabulary {
  std::vector<std::string> subjects;
  std::vector<std::string> attributes;
  std::vector<std::string> texts;
};

// Seeded queries of one to four terms with synonyms and attributes, text
// entries, exclusions and filters.
std::vector<cs::Query> random_queries(const Vocabulary& words, unsigned seed, int count) {
  std::mt19937 rng(seed);
  const auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
  const auto term = [&] {
    cs::Term t{pick(words.subjects), {}, {}};
    if (rng() % 4 == 0) t.synonyms.push_back(pick(words.subjects));
    for (unsigned k = rng() % 3; k > 0; --k) t.attributes.push_back(pick(words.attributes));
    return t;
  };
  std::vector<cs::Query> out;
  for (int i = 0; i < count; ++i) {
    cs::Query q;
    for (unsigned k = rng() % 3; k > 0; --k) q.all.push_back(term());
    for (unsigned k = rng() % 3; k > 0; --k) q.any.push_back(term());
    if (rng() % 6 == 0) q.none.push_back(term());
    if (rng() % 5 == 0) q.text.push_back(pick(words.texts));
    if (rng() % 5 == 0) q.rating_min = 1 + rng() % 5;
    q.include_related = rng() % 3 == 0;
    out.push_back(std::move(q));
  }
  return out;
}

cs::Term facet_term(std::string subject, std::vector<std::string> attributes = {},
                    std::vector<std::string> synonyms = {}) {
  return cs::Term{std::move(subject), std::move(synonyms), std::move(attributes)};
}

TEST(AnswerFacets, SmallCatalogueAsThePlainStatementsSayForManyQueries) {
  auto index = tandel_search::testing::fixture_index();
  const Vocabulary words{{"dog", "puppy", "lion", "sea lion", "car", "cat", "man", "sign", "animal", "beach"},
                         {"red", "dark red", "black", "brown", "wet", "glossy", "hat"},
                         {"menu", "sign", "open", "dog"}};
  int answered = 0;
  for (const auto& q : random_queries(words, 11, 300)) answered += same_as_plain(index, q) ? 1 : 0;
  EXPECT_GT(answered, 200);
}

TEST(AnswerFacets, GeneratedCatalogueAsThePlainStatementsSayForManyQueries) {
  namespace gen = tandel_catalog_gen;
  auto index = std::move(*Index::open_in_memory("gen"));
  std::vector<tandel_search::scan::ScannedPhoto> rows;
  std::vector<tandel_protocol::index::ResultItem> items;
  for (const auto& p : gen::generate({.photos = 1500, .seed = 21})) {
    auto row = tandel_search::scan::CatalogRow::from_value(*tandel_base::json::parse(gen::row_json(p)));
    if (!row) continue;
    auto scanned = tandel_search::scan::to_scanned(*row, [](double) { return std::int64_t{0}; });
    if (!scanned) continue;
    rows.push_back(*scanned);
    if (!p.description) continue;
    tandel_protocol::index::ResultItem item;
    item.key = tandel_search::scan::item_key("gen", scanned->uuid);
    item.state = tandel_protocol::index::ResultState::from("succeeded");
    item.describe_version = "v4";
    item.result = *tandel_base::json::parse(*p.description);
    items.push_back(std::move(item));
  }
  ASSERT_TRUE(index.upsert_photos(rows).has_value());
  ASSERT_TRUE(index.store_known(items, 1'700'000'000).has_value());

  const Vocabulary words{{"dog", "person", "car", "tree", "boat", "butterfly", "sea lion", "hot-air balloon",
                          "coffee cup", "t-shirt", "owl", "market", "beach"},
                         {"red", "old", "small", "wooden", "dark", "shiny", "black", "misty"},
                         {"market", "beach", "city street"}};
  StatementLog log(index);
  int answered = 0;
  for (const auto& q : random_queries(words, 5, 150)) answered += same_as_plain(index, q) ? 1 : 0;
  EXPECT_GT(answered, 100);
  // A facet term with attributes finds its entities from the fewer side: the
  // matched entities themselves, or every entity of the first rows.
  cs::Query few;
  few.any = {facet_term("dog"), facet_term("butterfly", {"small"})};
  EXPECT_TRUE(same_as_plain(index, few));
  cs::Query many;
  many.all = {facet_term("dog", {"black"})};
  EXPECT_TRUE(same_as_plain(index, many));
  // Two facet terms of one subject: the later one's entities count.
  cs::Query twice;
  twice.any = {facet_term("dog", {}, {"tree"}), facet_term("dog", {"black"})};
  EXPECT_TRUE(same_as_plain(index, twice));
  EXPECT_TRUE(log.ran("CROSS JOIN entity e ON e.id = r.value"));
  EXPECT_TRUE(log.ran("CROSS JOIN entity e ON e.description_id = r.value"));
}

TEST(AnswerFacets, SixThousandRowsCountTheFirstFiveThousandAsThePlainStatementsSay) {
  std::vector<tandel_search::testing::FixturePhoto> photos;
  const char* colours[] = {"black", "brown", "white"};
  const char* scenes[] = {"beach", "park"};
  for (std::int64_t i = 1; i <= 6000; ++i)
    photos.push_back({i,
                      std::string(R"("caption": "a dog", "subjects": [{"name": "dog", "attributes": [")") +
                          colours[i % 3] + R"("], "count": 1}], "scene": [")" + scenes[i % 2] + R"("])",
                      "2019-01-01T00:00:00"});
  auto big = tandel_search::testing::fixture_index(photos);
  cs::Query plain_dog;
  plain_dog.all = {facet_term("dog")};
  EXPECT_TRUE(same_as_plain(big, plain_dog));
  cs::Query black_dog;
  black_dog.any = {facet_term("dog", {"black"})};
  EXPECT_TRUE(same_as_plain(big, black_dog));
}

}  // namespace
