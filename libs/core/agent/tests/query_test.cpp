// The photo-search query: the lenient reader, the checks in their order, and
// the status line of every state of photo search.
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_core/search/records.hpp"

namespace {

namespace search = tandel_core::search;
using search::Query;

std::expected<Query, search::QueryError> read(std::string_view text) {
  auto value = tandel_base::json::parse(text);
  EXPECT_TRUE(value.has_value()) << text;
  return Query::from_value(*value);
}

std::string repeat(std::string_view piece, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

std::string terms(std::size_t n) {
  std::string out = "[";
  for (std::size_t i = 0; i < n; ++i) out += std::string(i ? "," : "") + R"({"subject":"t)" + std::to_string(i) + "\"}";
  return out + "]";
}

TEST(SearchQuery, ReadAndCheckTable) {
  const std::string a80 = repeat("é", 80);
  const std::string a81 = repeat("é", 81);
  struct Row {
    std::string input;
    std::string error;  // empty: read and checked
  };
  const std::vector<Row> rows = {
      {R"({"text":["beach"]})", ""},
      {R"({})", "the query is empty: give a term in all or any, text, or a filter"},
      {R"({"none":[{"subject":"people"}]})", ""},
      {R"({"limit":100,"include_related":true})", "the query is empty: give a term in all or any, text, or a filter"},
      {R"({"has_text":false,"captured":{"from":null}})",
       "the query is empty: give a term in all or any, text, or a filter"},
      {R"({"has_text":true})", ""},
      {R"({"flag":"ANY","label":" ","text":["x"]})", ""},
      {R"({"label":"grey"})",
       "the search query does not fit the schema: unknown variant `grey`, expected one of `red`, `yellow`, `green`, "
       "`blue`, `purple`, `gray`, `none`"},
      {R"({"flag":"maybe"})",
       "the search query does not fit the schema: unknown variant `maybe`, expected one of `picked`, `rejected`, "
       "`none`, `unflagged`"},
      {R"({"flag":3})", "the search query does not fit the schema: invalid type: integer `3`, expected a string"},
      {R"({"camera":"  "})", "the query is empty: give a term in all or any, text, or a filter"},
      {R"({"camera":7})", "the search query does not fit the schema: invalid type: integer `7`, expected a string"},
      {R"({"rating_min":0,"text":["x"]})", ""},
      {R"({"rating_min":6})", "rating_min is 0 (none) or 1 to 5"},
      {R"({"rating_min":-1})", "the search query does not fit the schema: invalid value: integer `-1`, expected u32"},
      {R"({"limit":0,"text":["x"]})", ""},
      {R"({"limit":-3,"text":["x"]})", "limit is 1 to 5000"},
      {R"({"limit":5001,"text":["x"]})", "limit is 1 to 5000"},
      {R"({"limit":99999999999,"text":["x"]})", "limit is 1 to 5000"},
      {R"({"limit":2.5,"text":["x"]})",
       "the search query does not fit the schema: invalid type: floating point `2.5`, expected i64"},
      {R"({"people_max":-1})", "the query is empty: give a term in all or any, text, or a filter"},
      {R"({"people_max":0})", ""},
      {R"({"people_min":4,"people_max":2})", "people_min is above people_max"},
      {R"({"captured":{"from":"2024-02-30"}})", ""},
      {R"({"captured":{"from":"2024-2-3"}})", "captured.from must be a date as YYYY-MM-DD"},
      {R"({"captured":{"to":"2024-13-01"}})", "captured.to must be a date as YYYY-MM-DD"},
      {R"({"captured":{"from":"2024-05-01","to":"2024-04-01"}})", "captured.from is after captured.to"},
      {R"({"captured":" ","text":["x"]})", ""},
      {R"({"captured":"2024"})",
       "the search query does not fit the schema: invalid type: string \"2024\", expected struct DateRange"},
      {R"({"captured":{"from":"2024-01-01","at":1}})",
       "the search query does not fit the schema: unknown field `at`, expected `from` or `to`"},
      {"{\"any\":" + terms(13) + "}", "any holds at most 12 terms"},
      {"{\"all\":" + terms(12) + "}", ""},
      {R"({"any":[{"subject":"--"}]})", "every term in any needs a subject"},
      {R"({"all":[{"synonyms":["x"]}]})", "the search query does not fit the schema: missing field `subject`"},
      {R"({"all":[{"subject":"x","weight":1}]})",
       "the search query does not fit the schema: unknown field `weight`, expected one of `subject`, `synonyms`, "
       "`attributes`"},
      {R"({"all":[{"subject":"dog","synonyms":[)" + repeat("\"w\",", 16) + R"("w"]}]})",
       "all: at most 16 words in a list"},
      {R"({"none":[{"subject":"dog","attributes":[")" + a81 + R"("]}]})",
       "none: a word or phrase is at most 80 characters"},
      {R"({"all":[{"subject":")" + a80 + R"("}]})", ""},
      {R"({"all":[{"subject":")" + a81 + R"("}]})", "all: a word or phrase is at most 80 characters"},
      {R"({"text":["?"]})", "text, keywords and place entries must not be empty"},
      {R"({"place":["Zürich", " "]})", "text, keywords and place entries must not be empty"},
      {R"({"keywords":[)" + repeat("\"k\",", 12) + R"("k"]})", "keywords: at most 12 words in a list"},
      {R"({"text":["x"],"lens":")" + a81 + R"("})", "lens: a word or phrase is at most 80 characters"},
      {R"({"year":2020})",
       "the search query does not fit the schema: unknown field `year`, expected one of `all`, `any`, `none`, `text`, "
       "`captured`, `camera`, `lens`, `rating_min`, `flag`, `label`, `keywords`, `people_min`, `people_max`, "
       "`has_text`, `limit`, `include_related`, `place`"},
      {R"({"all":null,"text":null,"place":["北京"]})", ""},
      {R"({"text":"beach"})",
       "the search query does not fit the schema: invalid type: string \"beach\", expected a sequence"},
      {R"([[],[],[],["beach"]])", ""},
      {R"("beach")", "the search query does not fit the schema: invalid type: string \"beach\", expected struct Query"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.input);
    auto q = read(row.input);
    if (row.error.empty()) {
      EXPECT_TRUE(q.has_value()) << q.error();
    } else {
      ASSERT_FALSE(q.has_value());
      EXPECT_EQ(q.error(), row.error);
    }
  }
}

TEST(SearchQuery, LenientValues) {
  auto q = read(R"({"text":["beach"],"camera":" X100V ","flag":" Unflagged ","label":"None","limit":0,
                   "people_max":99999999999,"captured":{"from":"2024-01-01","to":"  "}})");
  ASSERT_TRUE(q) << q.error();
  EXPECT_EQ(q->camera, " X100V ");
  EXPECT_EQ(q->flag, search::Flag::Unflagged);
  EXPECT_EQ(q->label, search::Label(search::Label::None));
  EXPECT_EQ(q->limit, 2000u);
  EXPECT_EQ(q->people_max, 4294967295u);
  ASSERT_TRUE(q->captured);
  EXPECT_EQ(q->captured->from, "2024-01-01");
  EXPECT_FALSE(q->captured->to);
}

TEST(SearchQuery, SmallHelpers) {
  EXPECT_TRUE(search::is_day("2024-02-30"));
  EXPECT_TRUE(search::is_day("0000-12-31"));
  for (std::string_view bad : {"2024-2-3", "2024-00-10", "2024-01-32", "2024/01/01", "2024-01-011", "２０２４-01-01"})
    EXPECT_FALSE(search::is_day(bad)) << bad;
  EXPECT_TRUE(search::has_word("--a"));
  EXPECT_TRUE(search::has_word("٣"));
  EXPECT_TRUE(search::has_word("日"));
  EXPECT_FALSE(search::has_word("?! -"));
  EXPECT_FALSE(search::has_word(""));
  using L = search::Label;
  EXPECT_EQ(L::from_lightroom(" Grey "), L(L::None));
  EXPECT_EQ(L::from_lightroom(""), L(L::None));
  EXPECT_EQ(L::from_lightroom("PURPLE"), L(L::Purple));
  EXPECT_EQ(L::from_lightroom("orange"), std::nullopt);
}

TEST(SearchStatusLine, EveryStateAndActivity) {
  using S = search::SearchStatus;
  using A = search::Activity;
  auto on = [](A activity, std::uint64_t first = 0) { return S{S::On{activity, first, 0, 1234, 5000}}; };
  struct Row {
    S status;
    std::string_view line;
  };
  const Row rows[] = {
      {S{S::Off{}}, "Photo search: off (to turn it on: the gear › Photo search)"},
      {S{S::NotSignedIn{1500, 2000000}},
       "Photo search: not signed in; 1,500 of 2,000,000 photos indexed, and nothing more is indexed until this "
       "computer signs in"},
      {S{S::RestartNeeded{}}, "Photo search: Lightroom needs a restart to finish updating Parvel"},
      {S{S::NotRead{}}, "Photo search: on; Lightroom's catalog has not been read yet, so nothing can be searched yet"},
      {S{S::On{A{A::Reading}, 120, 500, 0, 500}},
       "Photo search: on; 0 of 500 photos indexed; reading the catalog (120 of 500 photos seen)"},
      {on(A{A::Indexing}), "Photo search: on; 1,234 of 5,000 photos indexed; indexing"},
      {on(A{A::UpToDate}), "Photo search: on; 1,234 of 5,000 photos indexed; up to date"},
      {on(A::paused(search::PauseReason::OnBattery)),
       "Photo search: on; 1,234 of 5,000 photos indexed; indexing paused (battery)"},
      {on(A::paused(search::PauseReason::WindowClosed)),
       "Photo search: on; 1,234 of 5,000 photos indexed; indexing paused (indexing runs only while the Parvel window "
       "is open)"},
      {on(A::paused(search::PauseReason::NeedsPlan)), "Photo search: not available (photo search comes with a plan)"},
      {on(A::paused(search::PauseReason::NeedsPurchase)),
       "Photo search: not available (photo search opens once credits are bought)"},
      {on(A{A::FreeIndexUsed}, 3766),
       "Photo search: on; 1,234 of 5,000 photos indexed; free index used; 3,766 photos waiting for 'Keep indexing "
       "with credits'"},
      {on(A{A::OtherCatalog}, 12),
       "Photo search: on; 1,234 of 5,000 photos indexed; free index in use for another catalog; 12 photos waiting "
       "for 'Keep indexing with credits'"},
      {on(A{A::NoCredits}, 1000), "Photo search: on; 1,234 of 5,000 photos indexed; out of credits; 1,000 photos waiting"},
      {on(A{A::DiskFull}), "Photo search: on; 1,234 of 5,000 photos indexed; indexing stopped: the disk is full"},
      {on(A{A::Rebuilding}),
       "Photo search: on; 1,234 of 5,000 photos indexed; the index was damaged and is being rebuilt from the server"},
      {S{S::Updating{}},
       "Photo search: on; the photo index is being updated after an update of Parvel (a minute or so), and nothing "
       "can be searched until it is done"},
      {S{S::Stopped{}},
       "Photo search: stopped on an error; it starts again by itself, and nothing can be searched meanwhile"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.status.context_line(), row.line);
}

TEST(SearchRecords, ErrorWordsAndCounts) {
  using E = search::SearchError;
  EXPECT_EQ(E{E::IndexFailed{"disk I/O error"}}.display(), "the search failed (disk I/O error)");
  EXPECT_EQ(E{E::Query{search::QueryError("limit is 1 to 5000")}}.display(), "limit is 1 to 5000");
  EXPECT_EQ(E{E::NeedsPurchase{}}.display(), "photo search opens once credits are bought");
  EXPECT_EQ(E{E::DiskFull{}}.display(), "the disk is full, so the photo index cannot be read");
  EXPECT_EQ(search::SearchResult::not_indexed_of(120, 100), 0u);
  EXPECT_EQ(search::SearchResult::not_indexed_of(100, 120), 20u);
}

}  // namespace
