// The answer's facets and samples beside the same figures read the plain way
// (entity names joined in full-text order, GROUP BY counts, one caption per
// row), for many queries on the small catalogue, on a generated one and on
// 6,000 rows of one kind.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>
#include <set>

#include "plain_answer.hpp"
#include "search_fixture.hpp"
#include "tandel_catalog_gen/catalog_gen.hpp"
#include "tandel_core/search/query.hpp"

namespace {

namespace cs = tandel_core::search;
using tandel_search::store::Index;

// Compares one query's answer with the plain reading; whether it was answered.
bool same_as_plain(Index& index, const cs::Query& query) {
  const auto compared = tandel_search::testing::compare_with_plain(index, query);
  EXPECT_EQ(compared.mismatch, "");
  return compared.answered;
}

// The texts of the statements a connection runs, while it lives.
class StatementLog {
 public:
  explicit StatementLog(Index& index) : index_(index) {
    sqlite3_trace_v2(index_.conn.raw(), SQLITE_TRACE_STMT, &StatementLog::note, this);
  }
  ~StatementLog() { sqlite3_trace_v2(index_.conn.raw(), 0, nullptr, nullptr); }
  bool ran(std::string_view fragment) const {
    return std::any_of(texts_.begin(), texts_.end(), [&](const std::string& t) { return t.find(fragment) != std::string::npos; });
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
  const auto feed = gen::index_feed(gen::generate({.photos = 1500, .seed = 21}), "gen");
  ASSERT_TRUE(index.upsert_photos(feed.photos).has_value());
  ASSERT_TRUE(index.store_known(feed.results, 1'700'000'000).has_value());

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
