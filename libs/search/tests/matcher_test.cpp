// Photo search on a small described catalogue: term scores, words that look
// like FTS5 syntax, whole searches as a table of query and outcome, places,
// the answer's facets and samples, and the ranking order.
#include "tandel_search/matcher.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <ostream>

#include "search_fixture.hpp"
#include "tandel_core/search/query.hpp"

namespace tandel_core::search {
// GoogleTest finds PrintTo through the namespace of its argument, so it has to stand in
// tandel_core::search beside PlaceMatch; from the anonymous namespace below it would not be found.
// An absent optional prints as "-".
void PrintTo(const PlaceMatch& m, std::ostream* os) {
  *os << "{by fields " << m.matched_by_location_fields << ", by gps " << m.matched_by_gps_position
      << ", by description " << m.matched_by_description << ", ignoring " << m.matches_ignoring_the_place
      << ", no place name " << (m.of_those_with_no_place_name ? std::to_string(*m.of_those_with_no_place_name) : "-")
      << ", skipped " << m.location_fields_skipped.value_or("-") << "}";
}
}  // namespace tandel_core::search

namespace {

namespace cs = tandel_core::search;
namespace matcher = tandel_search::matcher;
using tandel_search::store::Index;

cs::Term term_of(std::string subject, std::vector<std::string> synonyms = {}, std::vector<std::string> attributes = {}) {
  return cs::Term{std::move(subject), std::move(synonyms), std::move(attributes)};
}

// The local id of every photo of a description id, for reading hits.
std::int64_t photo_of(Index& index, std::int64_t description_id) {
  // Hits are keyed by description id, while the tests name photos. A description shared by several
  // photos gives just the first row, and one without a photo fails the test and reads as -1.
  auto stmt = index.conn.prepare("SELECT local_id FROM photo WHERE description_id = ?1");
  EXPECT_TRUE(stmt.has_value());
  EXPECT_TRUE(stmt->bind(1, description_id).has_value());
  EXPECT_TRUE(stmt->step().value_or(false));
  return stmt->int64(0).value_or(-1);
}

std::map<std::int64_t, matcher::Hit> hits_by_photo(Index& index, const cs::Term& term, bool exclude = false) {
  auto hits = index.term_hits(term, exclude);
  EXPECT_TRUE(hits.has_value()) << (hits ? "" : hits.error().display());
  std::map<std::int64_t, matcher::Hit> out;
  if (hits)
    for (const auto& [id, hit] : *hits) out[photo_of(index, id)] = hit;
  return out;
}

int count_statements(unsigned, void* counter, void*, void*) {
  ++*static_cast<int*>(counter);
  return 0;
}

class SearchIndex : public ::testing::Test {
 protected:
  // The index is built once for the whole suite and shared by its tests, so a test must leave it
  // as it found it: no writes, and a trace set on its connection has to be taken off again.
  static void SetUpTestSuite() { shared_ = new Index(tandel_search::testing::fixture_index()); }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }
  Index& index() { return *shared_; }
  static Index* shared_;
};
Index* SearchIndex::shared_ = nullptr;

TEST_F(SearchIndex, TermScores) {
  struct Case {
    const char* name;
    cs::Term term;
    std::int64_t photo;
    std::optional<double> weight;  // none: no hit for the photo
    bool related;
    bool ranked = true;  // the ranking query found it
  };
  // The weights add up from steps: 32 for an entity, 16 for the caption, 4 where the word is only
  // part of an entity's name. Dog in photo 1 is 32 + 16 = 48, with nothing for the subjects text
  // since the entity already counted. A car that holds both red and dark red gets 31 more.
  const Case cases[] = {
      {"entity, caption; subjects not counted again", term_of("dog"), 1, 48, false},
      {"lion inside sea lion is only a part", term_of("lion"), 3, 4, true},
      {"lion as the whole entity", term_of("lion"), 4, 48, false},
      {"a match only in terms is weak", term_of("dog"), 10, 0, true},
      {"synonym names the entity", term_of("dog", {"puppy"}), 2, 48, false},
      {"red alone holds one attribute: no bonus", term_of("car", {}, {"red", "dark red"}), 5, 32, false, false},
      {"dark red holds both: bonus 31", term_of("car", {}, {"red", "dark red"}), 6, 32 + 31, false, false},
      {"person entity from the people texts", term_of("man"), 7, 32 + 16, false},
      {"no match at all", term_of("giraffe"), 1, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hits = hits_by_photo(index(), c.term);
    const auto it = hits.find(c.photo);
    // No weight means the photo must be missing from the hits, which is not the same as weight 0:
    // photo 10 is a hit with 0 and counts as related.
    if (!c.weight) {
      EXPECT_EQ(it, hits.end());
      continue;
    }
    ASSERT_NE(it, hits.end());
    EXPECT_DOUBLE_EQ(it->second.weight, *c.weight);
    EXPECT_EQ(it->second.related, c.related);
    // FTS5's bm25 is negative for a match, and the better the match the lower. A rank of exactly 0
    // therefore marks a hit that the ranking query did not find.
    if (c.ranked) EXPECT_LT(it->second.rank, 0.0);
    else EXPECT_EQ(it->second.rank, 0.0);  // the ranking query's bm25
  }
}

TEST_F(SearchIndex, ExclusionComparesWordCountsWithoutAttributes) {
  // "sea lion" excludes its own photo; "lion" excludes only the whole lion.
  EXPECT_TRUE(hits_by_photo(index(), term_of("sea lion"), true).contains(3));
  // lion has one word and sea lion two, so excluding lion takes photo 4 and leaves photo 3. An
  // exclusion needs no order, hence its hits are default ones without weight or rank.
  const auto lion = hits_by_photo(index(), term_of("lion"), true);
  EXPECT_TRUE(lion.contains(4));
  EXPECT_FALSE(lion.contains(3));
  for (const auto& [photo, hit] : lion) EXPECT_EQ(hit, matcher::Hit{});
  // With attributes the word count is not compared.
  EXPECT_TRUE(hits_by_photo(index(), term_of("lion", {}, {"wet"}), true).contains(3));
}

TEST_F(SearchIndex, PunctuationOnlyRunsNoStatement) {
  int statements = 0;
  sqlite3_trace_v2(index().conn.raw(), SQLITE_TRACE_STMT, count_statements, &statements);
  auto hits = index().term_hits(term_of("!!!", {"..."}), false);
  auto excluded = index().term_hits(term_of("?!"), true);
  // The trace holds a pointer to the local counter, and the connection outlives this test. A mask
  // of 0 with a null callback takes it off before the counter goes out of scope, and before a
  // failed ASSERT could return.
  sqlite3_trace_v2(index().conn.raw(), 0, nullptr, nullptr);
  ASSERT_TRUE(hits.has_value());
  ASSERT_TRUE(excluded.has_value());
  EXPECT_TRUE(hits->empty());
  EXPECT_TRUE(excluded->empty());
  EXPECT_EQ(statements, 0);
}

TEST_F(SearchIndex, PunctuationAttributesLeaveTheFullTextSteps) {
  // No entity query runs, but "!!! dog" still reads as "dog" in the caption
  // and the subjects.
  const auto hits = hits_by_photo(index(), term_of("dog", {}, {"!!!"}));
  ASSERT_TRUE(hits.contains(1));
  // The entity's 32 is missing, so here the subjects text does count: 16 for the caption plus 2.
  EXPECT_DOUBLE_EQ(hits.at(1).weight, 16 + 2);
}

TEST_F(SearchIndex, SyntaxLookingWordsArePlainWords) {
  const char* words[] = {"\"", "a \"quoted\" word", "*", "NEAR(", "NEAR(a b)", "caption:", "caption: dog",
                         "AND", "OR", "NOT", "-x", "^x", "{caption}", "(", ")", "dog*", "+", "\\", "a\0\"b"};
  for (const std::string_view w0 : words) {
    // As a const char* the last entry stops at its NUL and arrives here as "a", so the comparison
    // picks it out and builds the full four bytes with an explicit length.
    const std::string w(w0 == "a" ? std::string_view("a\0\"b", 4) : w0);
    SCOPED_TRACE(w);
    for (bool exclude : {false, true}) {
      // The word goes in as subject, synonym and attribute at once, then as subject alone, because
      // attributes change which steps run and both ways must accept it.
      auto hits = index().term_hits(term_of(w, {w}, {w}), exclude);
      EXPECT_TRUE(hits.has_value()) << (hits ? "" : hits.error().display());
      auto plain = index().term_hits(term_of(w), exclude);
      EXPECT_TRUE(plain.has_value()) << (plain ? "" : plain.error().display());
    }
    cs::Query q;
    // The leading x gives each entry a plain word, so that entries such as * or ( still have
    // something to look for.
    q.text = {"x " + w};
    q.place = {"x " + w};
    auto r = index().search_placed(q, {});
    EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().display());
  }
  // The words of photo 13 are found as words.
  cs::Query q;
  q.text = {"NEAR", "caption:"};
  auto r = index().search_placed(q, {});
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->matches, (std::vector<std::int64_t>{13}));
}

TEST(SearchHelpers, LikeEscapeAndWords) {
  // Trims the blanks, puts a backslash before %, _ and the backslash itself, and adds the two
  // outer % that do match anything, so the text is found anywhere in a value.
  EXPECT_EQ(matcher::like_escape("  Canon 5D_Mk%  "), "%Canon 5D\\_Mk\\%%");
  EXPECT_EQ(matcher::like_escape("a\\b"), "%a\\\\b%");
  EXPECT_EQ(matcher::word_count("sea lion"), 2u);
  // A hyphen joins and a blank splits: sea-lion is one word, hot-air balloon two. A combining
  // accent, checked further down, does not split a word either.
  EXPECT_EQ(matcher::word_count("sea-lion"), 1u);
  EXPECT_EQ(matcher::word_count("hot-air balloon"), 2u);
  EXPECT_EQ(matcher::word_count("e\xCC\x81t\xC3\xA9"), 1u);
  EXPECT_EQ(matcher::words_of("dark-red, glossy"), (std::set<std::string>{"dark-red", "glossy"}));
  // The second member is the attribute's set of words, and distinct_held counts the different sets
  // among the indices it is given. 0 and 3 are both {red} and make 1; the empty set at 2 counts as
  // a set of its own.
  std::vector<matcher::AttributeTerm> attrs{{{}, {"red"}}, {{}, {"dark", "red"}}, {{}, {}}, {{}, {"red"}}};
  const std::size_t both[] = {0, 1};
  const std::size_t red[] = {0};
  const std::size_t twins[] = {0, 3};
  const std::size_t empty_one[] = {2};
  EXPECT_EQ(matcher::distinct_held(attrs, both), 2u);
  EXPECT_EQ(matcher::distinct_held(attrs, red), 1u);
  EXPECT_EQ(matcher::distinct_held(attrs, twins), 1u);  // equal sets count once
  EXPECT_EQ(matcher::distinct_held(attrs, empty_one), 1u);
}

TEST(SearchHelpers, RankingOrder) {
  using R = matcher::Row;
  // Rows that are only related come last whatever their weight, so 6 with 20 ends behind 1 with
  // 10. Before that the order goes by higher weight, lower rank, later capture time with none at
  // the end, and for 2 and 3, equal in all of these, the higher id.
  std::vector<R> rows{
      {std::nullopt, 10, -1, false, 1, 1},
      {"2020-01-01T00:00:00", 10, -1, false, 2, 2},
      {"2020-01-01T00:00:00", 10, -1, false, 3, 3},
      {"2020-01-01T00:00:0", 10, -1, false, 4, 4},  // a prefix counts as smaller
      {"2021-01-01T00:00:00", 10, -2, false, 5, 5},
      {"2022-01-01T00:00:00", 20, 0, true, 6, 6},
      {"2022-01-01T00:00:00", 11, 0, false, 7, 7},
      {"2022-01-01T00:00:00", std::nan(""), 0, false, 8, 8},
  };
  matcher::rank(rows);
  std::vector<std::int64_t> order;
  for (const auto& r : rows) order.push_back(r.local_id);
  // NaN sorts above every number in the total order.
  EXPECT_EQ(order, (std::vector<std::int64_t>{8, 7, 5, 3, 2, 4, 1, 6}));
}

TEST(SearchHelpers, YearCounts) {
  using R = matcher::Row;
  std::vector<R> rows{{"2019-05-01T10:00:00"}, {"2019-07-02T11:00:00"}, {"2021-01-01T00:00:00"},
                      {"2018-01-01T00:00:00"}, {std::nullopt}, {"201"}, {"2017\xC3\xA9"}};
  // The accented letter takes two bytes, so the first four bytes of this value would cut it in
  // half. Such a row adds no year, nor does one with no date or with fewer than four characters.
  rows[6].captured = std::string("201\xC3\xA9");  // no character boundary after four bytes
  const auto years = matcher::year_counts(rows);
  ASSERT_EQ(years.size(), 3u);
  EXPECT_EQ(years[0], (cs::FacetValue{"2019", 2}));
  EXPECT_EQ(years[1], (cs::FacetValue{"2021", 1}));
  EXPECT_EQ(years[2], (cs::FacetValue{"2018", 1}));
}

TEST(SearchHelpers, StoreErrorsBecomeSearchErrors) {
  using E = cs::SearchError;
  using S = tandel_search::StoreError;
  const std::pair<S::Kind, E> cases[] = {
      {S::DiskFull, E{E::DiskFull{}}},         {S::Damaged, E{E::Damaged{}}},
      {S::TooNew, E{E::Damaged{}}},            {S::NotACatalogId, E{E::NoIndex{}}},
      {S::NeedsUpdate, E{E::IndexFailed{"index_needs_update"}}},
      {S::Busy, E{E::IndexFailed{"busy"}}},    {S::Invalid, E{E::IndexFailed{"invalid"}}},
      {S::Io, E{E::IndexFailed{"io"}}},        {S::Sqlite, E{E::IndexFailed{"sqlite"}}},
  };
  for (const auto& [kind, expected] : cases) EXPECT_EQ(matcher::search_error(S(kind)), expected);
  EXPECT_EQ(matcher::search_error(S::Busy).display(), "the search failed (busy)");
}

struct SearchCase {
  const char* name;
  cs::Query query;
  std::vector<std::int64_t> ids;
  std::uint64_t related = 0;
  std::optional<std::uint64_t> count;  // default: the number of ids
};

cs::Query with(auto fill) {
  cs::Query q;
  fill(q);
  return q;
}

TEST_F(SearchIndex, Searches) {
  const SearchCase cases[] = {
      {"all and any: the weights add", with([](cs::Query& q) {
         q.all = {term_of("dog")};
         q.any = {term_of("beach"), term_of("running")};
       }), {1, 12}, 1},
      {"any keeps the non-related hit", with([](cs::Query& q) { q.any = {term_of("dog"), term_of("quiet")}; }),
       {12, 1, 10}},
      {"related counted though dropped", with([](cs::Query& q) { q.any = {term_of("dog")}; }), {12, 1}, 1},
      {"related kept on request", with([](cs::Query& q) {
         q.any = {term_of("dog")};
         q.include_related = true;
       }), {12, 1, 10}, 1},
      {"text entries narrow", with([](cs::Query& q) { q.text = {"sign", "menu"}; }), {9, 8}},
      {"text of the separator word only", with([](cs::Query& q) { q.text = {"qxsepqx"}; }), {}},
      {"none with candidates", with([](cs::Query& q) {
         q.any = {term_of("car")};
         q.none = {term_of("car", {}, {"dark red"})};
       }), {5}},
      {"none without candidates", with([](cs::Query& q) {
         // Nothing but the rating picks photos here, so the exclusion works on the filtered rows.
         // Photos 12 and 1, which pass the same rating in the next case, drop out as dogs, while 2
         // stays: its entity is a puppy.
         q.rating_min = 4;
         q.none = {term_of("dog")};
       }), {7, 2}},
      {"filters only, newest first", with([](cs::Query& q) {
         q.rating_min = 4;
         q.flag = cs::Flag::Picked;
       }), {7, 2, 12, 1}},
      {"camera % and _ literal", with([](cs::Query& q) { q.camera = "  5D_Mk%  "; }), {1}},
      {"camera _ is not any character", with([](cs::Query& q) { q.camera = "Z_6"; }), {3}},
      {"label none", with([](cs::Query& q) { q.label = cs::Label::None; }), {9, 8, 3, 6, 4, 10, 13, 11}},
      {"keyword trimmed and lower-cased", with([](cs::Query& q) { q.keywords = {" HOLIDAY "}; }), {2, 1}},
      {"dates include both days", with([](cs::Query& q) {
         q.captured = cs::DateRange{"2019-05-01", "2020-06-01"};
       }), {5, 2, 12, 1}},
      {"people and text", with([](cs::Query& q) {
         q.people_min = 1;
         q.people_max = 1;
       }), {7}},
      {"has text", with([](cs::Query& q) { q.has_text = true; }), {9, 8}},
      {"limit 1", with([](cs::Query& q) {
         q.any = {term_of("street")};
         q.limit = 1;
       }), {7}, 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = index().search_placed(c.query, {});
    ASSERT_TRUE(r.has_value()) << r.error().display();
    EXPECT_EQ(r->matches, c.ids);
    // count is taken before the limit: the street search has limit 1, finds 4 and returns photo 7
    // alone, and that difference is what sets truncated.
    EXPECT_EQ(r->count, c.count.value_or(c.ids.size()));
    EXPECT_EQ(r->related_only, c.related);
    EXPECT_EQ(r->truncated, r->matches.size() < r->count);
    EXPECT_FALSE(r->place.has_value());
    EXPECT_EQ(r->indexed, 13u);
    EXPECT_EQ(r->total, 14u);
    EXPECT_EQ(r->not_indexed, 1u);
  }
}

// Seven-letter words of other scripts are stored and found; a look-alike of
// the list separator is kept out of both sides.
TEST(SearchOtherScripts, SevenLetterWordsAreFoundAndLookAlikesAreNot) {
  using tandel_search::testing::FixturePhoto;
  const std::vector<FixturePhoto> photos = {
      {1, R"("caption": "a shop front", "text": ["Магазин"])"},
      {2, R"("caption": "a noodle bar", "text": ["ラーメン屋さん"])"},
      {3, R"("caption": "a quay", "text": ["θάλασσα", "Аптека"])"},
      {4, R"("caption": "a poster", "text": ["ԛхѕерԛх"], "subjects": [{"name": "Магазин", "attributes": [], "count": 1}])"},
  };
  Index index = tandel_search::testing::fixture_index(photos);
  const struct {
    const char* text;
    std::vector<std::int64_t> ids;
  } cases[] = {
      {"Магазин", {1}},  {"магазин", {1}}, {"ラーメン屋さん", {2}}, {"θάλασσα", {3}},
      {"Аптека", {3}},   {"ԛхѕерԛх", {}},  {"qxsepqx", {}},
  };
  for (const auto& c : cases) {
    // Text entries search the words read in the photo and not its subjects: Магазин gives 1 and
    // not 4, whose subject carries that word. The subject search below finds 4, from a lower-case
    // spelling.
    auto r = index.search_placed(with([&](cs::Query& q) { q.text = {c.text}; }), {});
    ASSERT_TRUE(r.has_value()) << r.error().display();
    EXPECT_EQ(r->matches, c.ids) << c.text;
  }
  auto subject = index.search_placed(with([](cs::Query& q) { q.all = {term_of("магазин")}; }), {});
  ASSERT_TRUE(subject.has_value()) << subject.error().display();
  EXPECT_EQ(subject->matches, (std::vector<std::int64_t>{4}));
}

TEST_F(SearchIndex, RefusedQueryReadsNothing) {
  int statements = 0;
  sqlite3_trace_v2(index().conn.raw(), SQLITE_TRACE_STMT, count_statements, &statements);
  // A query with no condition is refused by its own check before the index is read, so the trace
  // counts 0 statements.
  auto r = index().search_placed(cs::Query{}, {});
  sqlite3_trace_v2(index().conn.raw(), 0, nullptr, nullptr);
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(std::holds_alternative<cs::SearchError::Query>(r.error().kind));
  EXPECT_EQ(statements, 0);
}

TEST_F(SearchIndex, AnswerFacetsAndSamples) {
  cs::Query q;
  q.any = {term_of("dog")};
  q.rating_min = 5;
  auto r = index().search_placed(q, {});
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->snapshot_filters);
  ASSERT_EQ(r->samples.size(), 2u);
  EXPECT_EQ(r->samples[0], (cs::Sample{"two dogs running", 12}));
  ASSERT_EQ(r->facets.size(), 3u);
  EXPECT_EQ(r->facets[0].name, "dog");
  EXPECT_EQ(r->facets[0].kind, cs::FacetKind::Attribute);
  EXPECT_EQ(r->facets[0].values, (std::vector<cs::FacetValue>{{"black", 1}, {"brown", 1}}));
  EXPECT_EQ(r->facets[1].name, "scene");
  // Photos without a value add nothing to a facet: two photos match but the scene counts 1, while
  // the year 2019 counts both.
  EXPECT_EQ(r->facets[1].values, (std::vector<cs::FacetValue>{{"beach", 1}}));
  EXPECT_EQ(r->facets[2].name, "year");
  EXPECT_EQ(r->facets[2].values, (std::vector<cs::FacetValue>{{"2019", 2}}));

  cs::Query none;
  none.all = {term_of("giraffe")};
  r = index().search_placed(none, {});
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->matches.empty());
  EXPECT_TRUE(r->facets.empty());
  EXPECT_TRUE(r->samples.empty());
  EXPECT_EQ(r->total, 14u);
}

TEST_F(SearchIndex, ManyRowsBoundTheFacets) {
  // 6,000 described photos, every one a dog on a beach.
  std::vector<tandel_search::testing::FixturePhoto> photos;
  for (std::int64_t i = 1; i <= 6000; ++i)
    photos.push_back({i, R"("caption": "a dog", "subjects": [{"name": "dog", "attributes": ["black"], "count": 1}], "scene": ["beach"])",
                      "2019-01-01T00:00:00"});
  auto big = tandel_search::testing::fixture_index(photos);
  cs::Query q;
  q.all = {term_of("dog")};
  q.limit = 5000;
  auto r = big.search_placed(q, {});
  ASSERT_TRUE(r.has_value()) << r.error().display();
  EXPECT_EQ(r->count, 6000u);
  EXPECT_EQ(r->matches.size(), 5000u);
  EXPECT_TRUE(r->truncated);
  ASSERT_EQ(r->facets.size(), 3u);
  // Attributes and scenes are counted over 5,000 of the 6,000 matches, years over all of them. The
  // field of says which base a count belongs to, so the two must not be compared without it.
  EXPECT_EQ(r->facets[0].of, 5000u);
  EXPECT_EQ(r->facets[0].values, (std::vector<cs::FacetValue>{{"black", 5000}}));
  EXPECT_EQ(r->facets[1].of, 5000u);
  EXPECT_EQ(r->facets[1].values, (std::vector<cs::FacetValue>{{"beach", 5000}}));
  EXPECT_EQ(r->facets[2].of, 6000u);
  EXPECT_EQ(r->facets[2].values, (std::vector<cs::FacetValue>{{"2019", 6000}}));
  EXPECT_EQ(r->samples.size(), 5u);
}

TEST_F(SearchIndex, Places) {
  using LF = cs::LocationFields;
  // match lists the matches without a place name, then those by location fields, by position and
  // by description, then the matches ignoring the place, and last why the location fields were
  // skipped. For Lisbon 5 by position and photo 11 by its caption make the 6 ids.
  struct Case {
    const char* name;
    std::vector<std::string> place;
    LF location;
    std::vector<std::int64_t> ids;
    cs::PlaceMatch match;
  };
  // Photos 1, 5, 6 lie in Lisbon, 2 and 8 in Sintra (region Lisbon), 3, 7 and 12
  // in Porto; the caption of 11 names Lisbon; 4, 11 and 13 have no place name.
  const Case cases[] = {
      {"Lisbon, no lookup: Sintra lies in the Lisbon region", {"Lisbon"}, LF{}, {1, 2, 5, 6, 8, 11},
       {std::nullopt, 0, 5, 1, 13, "no_bridge"}},
      {"Lisbon District: no stored name holds both words", {"Lisbon District"}, LF{}, {},
       {std::nullopt, 0, 0, 0, 13, "no_bridge"}},
      {"Lisbon, Portugal needs both words in one name", {"Lisbon, Portugal"}, LF{LF::Failed{"older_plugin"}}, {},
       {std::nullopt, 0, 0, 0, 13, "older_plugin"}},
      {"Sintra Portugal", {"Sintra Portugal"}, LF{LF::Failed{"bridge_error"}}, {},
       {std::nullopt, 0, 0, 0, 13, "bridge_error"}},
      {"location fields only, with the located set", {"Porto"},
       LF{LF::LookedUp{{9, 10}, std::unordered_set<std::int64_t>{9, 10, 8}}}, {9, 10, 7, 3, 12},
       {3, 2, 3, 0, 13, std::nullopt}},
  };
  // For Porto, 9 and 10 come from the lookup and 3, 7 and 12 from their positions. Photo 8 is in
  // the located set too, so of 13 photos just 4, 11 and 13 have no place name, which gives the 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cs::Query q;
    q.rating_min = std::nullopt;
    q.has_text = false;
    q.place = c.place;
    // None of these conditions drops a described photo, so the matches ignoring the place are all
    // 13 in each case.
    q.people_max = 100;
    auto r = index().search_placed(q, c.location);
    ASSERT_TRUE(r.has_value()) << r.error().display();
    ASSERT_TRUE(r->place.has_value());
    std::vector<std::int64_t> ids = r->matches;
    EXPECT_EQ(std::set<std::int64_t>(ids.begin(), ids.end()), std::set<std::int64_t>(c.ids.begin(), c.ids.end()));
    EXPECT_EQ(*r->place, c.match);
  }
}

TEST_F(SearchIndex, PositionNames) {
  // "Lisbon" finds the photos in the city and in its region.
  const std::string lisbon[] = {"Lisbon"};
  auto ids = index().placed_by_position(lisbon);
  ASSERT_TRUE(ids.has_value());
  EXPECT_EQ(*ids, (std::unordered_set<std::int64_t>{1, 2, 5, 6, 8}));
  // Names with no letters in them must give an empty set and not every photo that has a position.
  const std::string nothing[] = {"!!!", ""};
  ids = index().placed_by_position(nothing);
  ASSERT_TRUE(ids.has_value());
  EXPECT_TRUE(ids->empty());
  auto named = index().named_by_position();
  ASSERT_TRUE(named.has_value());
  EXPECT_EQ(*named, (std::unordered_set<std::int64_t>{1, 2, 3, 5, 6, 7, 8, 12}));
}

}  // namespace
