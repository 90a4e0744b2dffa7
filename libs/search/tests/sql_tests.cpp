// The SQLite layer: typed reads, the transaction guard, the statement cache,
// the `rarray` table function and file names.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tandel_search/error.hpp"
#include "tandel_search/sql.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace tandel_search::sql {
namespace {

// Tests the SQLite wrapper, mostly on throwaway in-memory databases that vanish with their
// connection. A test opens a connection, fills a small table if it needs one, runs SQL through
// prepare, execute or cached, and compares values, change counts or errors. Results come wrapped,
// so comparing one with a plain value demands both success and that value. A statement has to be
// stepped onto a row before its columns are read. Table functions belong to one connection in
// SQLite, which is why rarray is registered on each new one here.
Connection memory() {
  auto c = Connection::open_memory(read_write | create | uri | no_mutex);
  EXPECT_TRUE(c.has_value());
  (void)c->register_rarray();
  return std::move(*c);
}

TEST(SqlReads, TypedColumnsReadOnlyTheirOwnTypes) {
  auto conn = memory();
  // Columns count from 0. Column 4 holds the largest int64, column 6 a one-byte blob, and column 7
  // holds 3000000000, which is above the int32 maximum of 2147483647.
  auto stmt = conn.prepare("SELECT 5, 2.5, 'x', NULL, 9223372036854775807, -1, x'00', 3000000000");
  ASSERT_TRUE(stmt.has_value());
  ASSERT_EQ(stmt->step(), true);
  using Read = std::function<bool(const Statement&, int)>;
  // The wrappers keep only whether the read succeeded, so readers with different result types fit
  // in one table.
  Read as_int64 = [](const Statement& s, int c) { return s.int64(c).has_value(); };
  Read as_int32 = [](const Statement& s, int c) { return s.int32(c).has_value(); };
  Read as_uint64 = [](const Statement& s, int c) { return s.uint64(c).has_value(); };
  Read as_real = [](const Statement& s, int c) { return s.real(c).has_value(); };
  Read as_text = [](const Statement& s, int c) { return s.text(c).has_value(); };
  Read as_opt_int = [](const Statement& s, int c) { return s.opt_int64(c).has_value(); };
  Read as_opt_text = [](const Statement& s, int c) { return s.opt_text(c).has_value(); };
  Read as_text_view = [](const Statement& s, int c) { return s.text_view(c).has_value(); };
  struct Case {
    const char* what;
    int column;
    Read read;
    bool reads;
  };
  // An integer may be read as a real, but a real isn't narrowed to an integer. The optional
  // readers succeed on NULL, which is a value for them, and still refuse a wrong type.
  const Case cases[] = {
      {"integer as int64", 0, as_int64, true},     {"real as int64", 1, as_int64, false},
      {"text as int64", 2, as_int64, false},       {"null as int64", 3, as_int64, false},
      {"null as optional int", 3, as_opt_int, true}, {"text as optional int", 2, as_opt_int, false},
      {"integer as real", 0, as_real, true},       {"real as real", 1, as_real, true},
      {"text as real", 2, as_real, false},         {"text as text", 2, as_text, true},
      {"integer as text", 0, as_text, false},      {"blob as text", 6, as_text, false},
      {"null as optional text", 3, as_opt_text, true}, {"max as int32", 4, as_int32, false},
      {"3e9 as int32", 7, as_int32, false},        {"5 as int32", 0, as_int32, true},
      {"-1 as uint64", 5, as_uint64, false},       {"max as uint64", 4, as_uint64, true},
      {"text as text view", 2, as_text_view, true}, {"integer as text view", 0, as_text_view, false},
      {"blob as text view", 6, as_text_view, false}, {"null as text view", 3, as_text_view, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(*stmt, c.column), c.reads) << c.what;

  // A mismatch converts to the store's "value"; reading past the columns is the client's fault.
  EXPECT_EQ(StoreError(stmt->int64(2).error()).display(), "the photo index: SQLite value");
  EXPECT_EQ(StoreError(stmt->int64(99).error()).display(), "the photo index: SQLite client");
}

TEST(SqlReads, LooseTextReadsNumbersAsTheirTextAndNothingElse) {
  auto conn = memory();
  auto stmt = conn.prepare("SELECT 'x', '', 5, -2.5, 1e300, NULL, x'6869'");
  ASSERT_TRUE(stmt.has_value());
  ASSERT_EQ(stmt->step(), true);
  // NULL and bytes are successful reads without a value, unlike a column past the end, which is an
  // error. Reals appear in SQLite's own spelling, so 1e300 comes back as "1.0e+300".
  const std::optional<std::string_view> expected[] = {"x", "", "5", "-2.5", "1.0e+300", std::nullopt, std::nullopt};
  for (int column = 0; column < 7; ++column)
    EXPECT_EQ(stmt->loose_text_view(column).value(), expected[column]) << column;
  EXPECT_FALSE(stmt->loose_text_view(7).has_value());
}

TEST(SqlReads, ExecuteCountsChangesAndBindsEveryKind) {
  auto conn = memory();
  ASSERT_TRUE(conn.execute_batch("CREATE TABLE t (a, b, c, d)"));
  // execute returns the number of rows changed. The next insert binds an empty optional, which is
  // stored as NULL.
  EXPECT_EQ(conn.execute("INSERT INTO t VALUES (?1, ?2, ?3, ?4)", std::int64_t{1}, 2.5, "three", null), 1);
  EXPECT_EQ(conn.execute("INSERT INTO t VALUES (?1, ?2, ?3, ?4)", 2, std::optional<double>{}, std::string("x"),
                         std::optional<std::string>("y")),
            1);
  // Without a WHERE clause the update touches both inserted rows, hence 2.
  EXPECT_EQ(conn.execute("UPDATE t SET b = 0"), 2);
  // A parameter past the statement's own is refused rather than ignored.
  auto wrong = conn.execute("DELETE FROM t WHERE a = ?1", 1, 2);
  ASSERT_FALSE(wrong.has_value());
  EXPECT_EQ(wrong.error().kind, Error::Client);
}

TEST(SqlReads, ConstraintFailuresKeepTheirCode) {
  auto conn = memory();
  ASSERT_TRUE(conn.execute_batch("CREATE TABLE t (a INTEGER PRIMARY KEY)"));
  ASSERT_TRUE(conn.execute("INSERT INTO t VALUES (1)"));
  auto again = conn.execute("INSERT INTO t VALUES (1)");
  ASSERT_FALSE(again.has_value());
  // 1555 is SQLite's extended code for a primary key conflict: 6 * 256 + 19, where 19 is the plain
  // constraint code. Losing the extended part would print 19.
  EXPECT_EQ(StoreError(again.error()).display(), "the photo index: SQLite ConstraintViolation (1555)");
}

TEST(SqlPrepare, OneStatementPerText) {
  auto conn = memory();
  EXPECT_TRUE(conn.prepare("SELECT 1;").has_value());
  // SQLite compiles just the first statement of a text, so accepting this one would silently leave
  // the second unrun.
  EXPECT_FALSE(conn.prepare("SELECT 1; SELECT 2").has_value());
}

TEST(SqlTransaction, RolledBackUnlessCommitted) {
  auto conn = memory();
  ASSERT_TRUE(conn.execute_batch("CREATE TABLE t (a)"));
  {
    // This guard leaves its scope without a commit, so its destructor has to undo the insert of 1.
    auto tx = Transaction::begin(conn);
    ASSERT_TRUE(tx.has_value());
    ASSERT_TRUE(conn.execute("INSERT INTO t VALUES (1)"));
  }
  EXPECT_FALSE(conn.in_transaction());
  {
    auto tx = Transaction::begin(conn);
    ASSERT_TRUE(conn.execute("INSERT INTO t VALUES (2)"));
    ASSERT_TRUE(tx->commit());
    // The first commit ended the transaction, so a second one has nothing to commit and reports an
    // error.
    EXPECT_FALSE(tx->commit().has_value());
  }
  // Only the committed 2 may be left; "1,2" would mean that the first guard kept its row.
  auto stmt = conn.prepare("SELECT group_concat(a) FROM t");
  ASSERT_EQ(stmt->step(), true);
  EXPECT_EQ(stmt->text(0), "2");
}

TEST(SqlCache, KeepsSixteenAndHandsBackResetStatements) {
  auto conn = memory();
  ASSERT_TRUE(conn.execute_batch("CREATE TABLE t (a)"));
  ASSERT_TRUE(conn.execute("INSERT INTO t VALUES (?1)", 7));
  {
    // The handle gives its statement back when the scope ends, so the next block borrows the same
    // one.
    auto s = conn.cached("SELECT a FROM t WHERE a = ?1");
    ASSERT_TRUE((*s)->bind(1, 7));
    ASSERT_EQ((*s)->step(), true);  // left in the middle of its rows
  }
  {
    auto s = conn.cached("SELECT a FROM t WHERE a = ?1");
    // Reset and unbound: NULL matches nothing.
    EXPECT_EQ((*s)->step(), false);
  }
  // Eighteen different texts are more than the cache holds, so some must leave it and the count
  // stops at the capacity.
  constexpr Sql texts[] = {"SELECT 1", "SELECT 2", "SELECT 3", "SELECT 4", "SELECT 5", "SELECT 6",
                           "SELECT 7", "SELECT 8", "SELECT 9", "SELECT 10", "SELECT 11", "SELECT 12",
                           "SELECT 13", "SELECT 14", "SELECT 15", "SELECT 16", "SELECT 17", "SELECT 18"};
  for (auto text : texts) ASSERT_TRUE(conn.cached(text).has_value());
  EXPECT_EQ(conn.cached_count(), Connection::cache_capacity);
  {
    // Borrowed twice at once: both work, one copy goes back.
    auto a = conn.cached("SELECT 1");
    auto b = conn.cached("SELECT 1");
    EXPECT_EQ((*a)->step(), true);
    EXPECT_EQ((*b)->step(), true);
  }
  EXPECT_EQ(conn.cached_count(), Connection::cache_capacity);
}

TEST(SqlRarray, ListsOfIntegersAndTextsInOneParameter) {
  auto conn = memory();
  ASSERT_TRUE(conn.execute_batch("CREATE TABLE t (n INTEGER, s TEXT)"));
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(conn.execute("INSERT INTO t VALUES (?1, ?2)", i, std::to_string(i)));
  struct Case {
    const char* what;
    IntList ints;
    std::int64_t expected;
  };
  IntList many;
  // The even numbers from 0 to 4998 make 2500 entries, and each has its row.
  for (int i = 0; i < 5000; i += 2) many.push_back(i);
  // 99999 has no row, so "some" counts 3. IN asks for membership, so the repeated 4 still counts
  // its row once.
  const Case cases[] = {{"empty", {}, 0}, {"some", {1, 2, 3, 99999}, 3}, {"repeated", {4, 4}, 1}, {"many", many, 2500}};
  for (const auto& c : cases) {
    auto stmt = conn.prepare("SELECT COUNT(*) FROM t WHERE n IN rarray(?1)");
    ASSERT_TRUE(stmt->bind(1, c.ints));
    ASSERT_EQ(stmt->step(), true);
    EXPECT_EQ(stmt->int64(0), c.expected) << c.what;
  }
  // Column s holds each number as text, so "7" and "12" match and "x" finds nothing.
  auto stmt = conn.prepare("SELECT group_concat(n) FROM t WHERE s IN rarray(?1)");
  ASSERT_TRUE(stmt->bind(1, TextList{"7", "x", "12"}));
  ASSERT_EQ(stmt->step(), true);
  EXPECT_EQ(stmt->text(0), "7,12");

  // Rebinding a reused statement replaces the list; unbound, the list is empty.
  auto reused = conn.cached("SELECT COUNT(*) FROM t WHERE n IN rarray(?1)");
  // SQLite refuses to bind to a statement that is still running, so each round ends with a reset.
  // The lists {0, 1}, {1, 2} and {2, 3} each match two rows.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE((*reused)->bind(1, IntList{round, round + 1}));
    ASSERT_EQ((*reused)->step(), true);
    EXPECT_EQ((*reused)->int64(0), 2);
    (*reused)->reset();
  }
  // The last reset also dropped the binding; a kept list {2, 3} would count 2 here.
  ASSERT_EQ((*reused)->step(), true);
  EXPECT_EQ((*reused)->int64(0), 0);
}

TEST(SqlOpen, FileNamesAreNeverUris) {
  tandel_testing::TempDir dir;
  // The name carries a URI's scheme and a mode=memory query, and must still be taken literally up
  // to its last character.
  auto path = dir / "file:index.sqlite?mode=memory";
  auto conn = Connection::open(path, read_write | create | no_mutex);
  ASSERT_TRUE(conn.has_value());
  // SQLite can put off creating a file until something is written, so a table is made before
  // looking for it.
  ASSERT_TRUE(conn->execute_batch("CREATE TABLE t (a)"));
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tandel_search::sql
