// What a search reads from an index that changes or holds odd values: every
// statement of one search sees one snapshot while the indexer commits beside
// it, and values of a type this program never writes are read leniently
// instead of failing the whole answer.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "search_fixture.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_core/search/records.hpp"
#include "tandel_search/sql.hpp"
#include "tandel_search/store/index.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_core::search {
void PrintTo(const SearchResult& r, std::ostream* os) {
  *os << "{count " << r.count << ", indexed " << r.indexed << ", total " << r.total << ", matches";
  for (const auto id : r.matches) *os << " " << id;
  *os << ", samples";
  for (const auto& s : r.samples) *os << " [" << s.photo_id << " " << s.caption << "]";
  for (const auto& f : r.facets) {
    *os << ", " << f.name << " of " << f.of << ":";
    for (const auto& v : f.values) *os << " " << v.value << "=" << v.count;
  }
  *os << "}";
}
}  // namespace tandel_core::search

namespace {

namespace cs = tandel_core::search;
namespace fixture = tandel_search::testing;
using tandel_search::store::Index;

constexpr std::int64_t stored_at = 1'700'000'100;

cs::Query dog_query() {
  cs::Query q;
  q.all = {cs::Term{"dog", {}, {}}};
  return q;
}

// Calls `commit` once, when the watched connection starts the first statement
// whose text holds `fragment`: another connection's commit lands between two
// statements of whatever the watched connection is doing.
class CommitBetween {
 public:
  CommitBetween(Index& watched, std::string fragment, std::function<void()> commit)
      : db_(watched.conn.raw()), fragment_(std::move(fragment)), commit_(std::move(commit)) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &CommitBetween::on_statement, this);
  }
  ~CommitBetween() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
  CommitBetween(const CommitBetween&) = delete;
  CommitBetween& operator=(const CommitBetween&) = delete;
  bool committed() const { return committed_; }

 private:
  static int on_statement(unsigned, void* self, void* stmt, void*) {
    auto* me = static_cast<CommitBetween*>(self);
    const char* text = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
    if (!me->committed_ && text != nullptr && std::string_view(text).find(me->fragment_) != std::string_view::npos) {
      me->committed_ = true;
      me->commit_();
    }
    return 0;
  }
  sqlite3* db_;
  std::string fragment_;
  std::function<void()> commit_;
  bool committed_ = false;
};

// The indexer's writer and the search service's reader on one index file;
// the writer commits when the reader starts the statement holding `fragment`.
void commit_during_search(const char* fragment) {
  tandel_testing::TempDir support;
  auto opened = Index::open_at(support.path(), "cat", stored_at);
  ASSERT_TRUE(opened.has_value());
  Index& writer = opened->index;
  fixture::fill_fixture(writer);
  auto reader = Index::open_read_only(support.path(), "cat");
  ASSERT_TRUE(reader.has_value());

  const auto before = reader->search_placed(dog_query(), {});
  ASSERT_TRUE(before.has_value());
  // The indexer stores a new dog photo and describes a found one again.
  const auto commit = [&] {
    const std::vector<tandel_protocol::index::ResultItem> items = {
        fixture::fixture_item(writer.id, 14,
                              R"("caption": "a dog by a lake", "subjects": [{"name": "dog", "attributes": ["grey"], "count": 1}], "scene": ["lake"])"),
        fixture::fixture_item(writer.id, 1,
                              R"("caption": "a dog asleep", "subjects": [{"name": "dog", "attributes": ["white"], "count": 1}], "scene": ["dune"])"),
    };
    ASSERT_TRUE(writer.store_known(items, stored_at).has_value());
  };
  std::optional<cs::SearchResult> during;
  {
    CommitBetween between(*reader, fragment, commit);
    auto r = reader->search_placed(dog_query(), {});
    ASSERT_TRUE(r.has_value()) << r.error().display();
    during = std::move(*r);
    ASSERT_TRUE(between.committed());
  }
  EXPECT_EQ(*during, *before);
  EXPECT_FALSE(reader->conn.in_transaction());

  const auto next = reader->search_placed(dog_query(), {});
  ASSERT_TRUE(next.has_value());
  auto fresh = Index::open_read_only(support.path(), "cat");
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(*next, *fresh->search_placed(dog_query(), {}));
  EXPECT_NE(*next, *before);
  EXPECT_EQ(next->count, before->count + 1);
}

TEST(SearchSnapshot, ACommitBetweenStatementsWaitsForTheNextSearch) {
  // After the counts, before the rows, before the samples, before the scene facet.
  for (const char* fragment :
       {"entity_fts MATCH", "SELECT p.description_id", "SELECT caption FROM description", "kind = 'scene'"}) {
    SCOPED_TRACE(fragment);
    commit_during_search(fragment);
  }
}

// A caller's own transaction is the snapshot; the search leaves it open.
TEST(SearchSnapshot, InsideTheCallersTransaction) {
  auto index = fixture::fixture_index();
  auto tx = tandel_search::sql::Transaction::begin(index.conn);
  ASSERT_TRUE(tx.has_value());
  const auto found = index.search_placed(dog_query(), {});
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->count, 2u);
  EXPECT_TRUE(index.conn.in_transaction());
}

const cs::Facet* facet_named(const cs::SearchResult& r, std::string_view name) {
  for (const auto& f : r.facets)
    if (f.name == name) return &f;
  return nullptr;
}

// Columns rebuilt without a declared type, as another program could leave
// them, so that numbers stay numbers (a TEXT column turns them into text).
constexpr tandel_search::sql::Sql untyped_values =
    "CREATE TABLE tag_kept AS SELECT * FROM tag;\n"
    "DROP TABLE tag;\n"
    "CREATE TABLE tag (description_id INTEGER NOT NULL, kind TEXT NOT NULL, value);\n"
    "INSERT INTO tag SELECT * FROM tag_kept;\n"
    "DROP TABLE tag_kept;\n"
    "CREATE INDEX tag_description ON tag (description_id);\n"
    "CREATE TABLE attribute_kept AS SELECT * FROM attribute;\n"
    "DROP TABLE attribute;\n"
    "CREATE TABLE attribute (entity_id INTEGER NOT NULL, position INTEGER NOT NULL, value,\n"
    "  PRIMARY KEY (entity_id, position)) WITHOUT ROWID;\n"
    "INSERT INTO attribute SELECT * FROM attribute_kept;\n"
    "DROP TABLE attribute_kept;\n";

// One odd value in a row of photo 1 (a black dog on a beach, 2019): the search
// still answers, photo 1 is still found by its other texts, and the value
// counts by its text when it is a number and not at all when it is bytes.
TEST(SearchOddValues, AValueThatIsNotTextFailsNothing) {
  using Values = std::vector<cs::FacetValue>;
  struct Case {
    const char* what;
    tandel_search::sql::Sql change;
    const char* facet;  // the facet to look at
    std::optional<Values> values;  // none: the facet is left out
    const char* caption = "a dog on a beach";  // photo 1's sample
  };
  const Case cases[] = {
      {"nothing odd", "SELECT 1", "scene", Values{{"beach", 1}}},
      {"integer scene",
       "UPDATE tag SET value = 7 WHERE kind = 'scene' AND description_id = "
       "(SELECT description_id FROM photo WHERE local_id = 1)",
       "scene", Values{{"7", 1}}},
      {"real scene",
       "UPDATE tag SET value = 2.5 WHERE kind = 'scene' AND description_id = "
       "(SELECT description_id FROM photo WHERE local_id = 1)",
       "scene", Values{{"2.5", 1}}},
      {"blob scene",
       "UPDATE tag SET value = x'00ff' WHERE kind = 'scene' AND description_id = "
       "(SELECT description_id FROM photo WHERE local_id = 1)",
       "scene", std::nullopt},
      {"integer attribute",
       "UPDATE attribute SET value = 7 WHERE entity_id IN (SELECT e.id FROM entity e "
       "JOIN photo p ON p.description_id = e.description_id WHERE p.local_id = 1)",
       "dog", Values{{"7", 1}, {"brown", 1}}},
      {"real attribute",
       "UPDATE attribute SET value = 2.5 WHERE entity_id IN (SELECT e.id FROM entity e "
       "JOIN photo p ON p.description_id = e.description_id WHERE p.local_id = 1)",
       "dog", Values{{"2.5", 1}, {"brown", 1}}},
      {"blob attribute",
       "UPDATE attribute SET value = x'00ff' WHERE entity_id IN (SELECT e.id FROM entity e "
       "JOIN photo p ON p.description_id = e.description_id WHERE p.local_id = 1)",
       "dog", Values{{"brown", 1}}},
      {"blob capture time", "UPDATE photo SET captured = x'3230' WHERE local_id = 1", "year", Values{{"2019", 1}}},
      {"blob caption",
       "UPDATE description SET caption = x'00ff' WHERE id = (SELECT description_id FROM photo WHERE local_id = 1)",
       "scene", Values{{"beach", 1}}, ""},
      {"blob entity name",
       "UPDATE entity SET name = x'00ff' WHERE description_id = (SELECT description_id FROM photo WHERE local_id = 1)",
       "scene", Values{{"beach", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto index = fixture::fixture_index();
    ASSERT_TRUE(index.conn.execute_batch(untyped_values));
    ASSERT_TRUE(index.conn.execute_batch(c.change));
    const auto found = index.search_placed(dog_query(), {});
    ASSERT_TRUE(found.has_value()) << found.error().display();
    auto matches = found->matches;
    std::sort(matches.begin(), matches.end());
    EXPECT_EQ(matches, (std::vector<std::int64_t>{1, 12}));
    const cs::Facet* facet = facet_named(*found, c.facet);
    if (!c.values) {
      EXPECT_EQ(facet, nullptr);
    } else {
      ASSERT_NE(facet, nullptr);
      EXPECT_EQ(facet->values, *c.values);
    }
    const auto sample = std::find_if(found->samples.begin(), found->samples.end(),
                                     [](const cs::Sample& s) { return s.photo_id == 1; });
    ASSERT_NE(sample, found->samples.end());
    EXPECT_EQ(sample->caption, c.caption);
  }
}

// A stored place name of bytes beside photo 1's real ones: the place search
// still finds photo 1 by the real names.
TEST(SearchOddValues, APlaceNameOfBytes) {
  auto index = fixture::fixture_index();
  ASSERT_TRUE(index.conn.execute_batch("INSERT INTO photo_place (local_id, name) VALUES (1, x'00ff'), (12, 7)"));
  cs::Query q = dog_query();
  q.place = {"Lisbon"};
  const auto found = index.search_placed(q, {});
  ASSERT_TRUE(found.has_value()) << found.error().display();
  EXPECT_EQ(found->matches, (std::vector<std::int64_t>{1}));
}

}  // namespace
