// A small RAII layer over SQLite: a connection, statements with typed binds and
// column reads, a transaction guard and a per-connection statement cache.
//
// Statement texts are `Sql` values, which only a constant expression can make:
// no outside text (catalogue rows, descriptions, queries) can ever become SQL;
// values always go in as bound parameters. A list of values is bound to one
// parameter and read with the `rarray` table function ("x IN rarray(?1)").
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tandel_search::sql {

struct Error {
  enum Kind {
    Sqlite,  // SQLite failed: `code` is the extended result code
    Value,   // a column did not read as the asked type or range
    Client,  // the binding was misused: no row where one was expected, a bad parameter ...
  };
  Kind kind = Client;
  int code = 0;
  std::string message;  // for logs and tests

  int primary() const { return code & 0xff; }
};

template <class T>
using Result = std::expected<T, Error>;

// A statement text known at compile time.
struct Sql {
  consteval Sql(const char* text) : text(text) {}
  const char* text;
};

// A statement text put together at run time, but only from compile-time texts.
class Composed {
 public:
  Composed& operator+=(Sql fragment) {
    text_ += fragment.text;
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A list bound to one parameter, read by the `rarray` table function.
using IntList = std::vector<std::int64_t>;
using TextList = std::vector<std::string>;

struct Null {};
inline constexpr Null null{};

class Connection;
namespace detail {
struct ConnectionState;
}

class Statement {
 public:
  Statement() = default;
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Parameters count from 1.
  Result<void> bind(int index, std::int64_t v);
  Result<void> bind(int index, int v) { return bind(index, static_cast<std::int64_t>(v)); }
  Result<void> bind(int index, bool v) { return bind(index, static_cast<std::int64_t>(v ? 1 : 0)); }
  Result<void> bind(int index, double v);
  Result<void> bind(int index, std::string_view v);
  Result<void> bind(int index, const std::string& v) { return bind(index, std::string_view(v)); }
  Result<void> bind(int index, const char* v) { return bind(index, std::string_view(v)); }
  Result<void> bind(int index, Null);
  Result<void> bind(int index, IntList list);
  Result<void> bind(int index, TextList list);
  template <class T>
  Result<void> bind(int index, const std::optional<T>& v) {
    if (!v) return bind(index, null);
    return bind(index, *v);
  }

  // Binds the values to ?1, ?2 ... in order.
  template <class... Ts>
  Result<void> bind_all(const Ts&... values) {
    int i = 0;
    Result<void> r;
    ((r = r ? bind(++i, values) : r), ...);
    return r;
  }

  // One step: true while a row is there, false when the statement is done.
  Result<bool> step();
  // Runs to the end; the number of rows changed.
  Result<int> execute();
  // Back to the start with every parameter unbound.
  void reset();

  // Column reads count from 0. An integer reads only from an INTEGER, a float
  // from an INTEGER or a REAL, a text only from TEXT; NULL reads only as an
  // optional. Anything else, or an integer outside the target's range, is a
  // `Value` error.
  Result<std::int64_t> int64(int column) const;
  Result<std::int32_t> int32(int column) const;
  Result<std::uint64_t> uint64(int column) const;
  Result<double> real(int column) const;
  Result<std::string> text(int column) const;
  // The same text without a copy; valid until the next step or reset.
  Result<std::string_view> text_view(int column) const;
  Result<std::optional<std::int64_t>> opt_int64(int column) const;
  Result<std::optional<double>> opt_real(int column) const;
  Result<std::optional<std::string>> opt_text(int column) const;
  // A lenient read for values a file from disk may hold in any type: TEXT as
  // it is, an INTEGER or REAL as SQLite's text of it, NULL and BLOB as none.
  // Valid until the next step or reset.
  Result<std::optional<std::string_view>> loose_text_view(int column) const;
  bool is_null(int column) const;

  sqlite3_stmt* raw() const { return stmt_; }

 private:
  friend class Connection;
  friend class Cached;
  explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  Error fail(int rc) const;
  sqlite3_stmt* stmt_ = nullptr;
};

// A statement borrowed from the connection's cache; it goes back (reset) when dropped.
class Cached {
 public:
  Cached(Cached&& other) noexcept;
  Cached& operator=(Cached&&) = delete;
  Cached(const Cached&) = delete;
  ~Cached();

  Statement* operator->() { return &stmt_; }
  Statement& operator*() { return stmt_; }

 private:
  friend class Connection;
  Cached(detail::ConnectionState* state, const char* text, Statement stmt)
      : state_(state), text_(text), stmt_(std::move(stmt)) {}
  detail::ConnectionState* state_;
  const char* text_;
  Statement stmt_;
};

enum OpenFlags : unsigned {
  read_only = 1u << 0,
  read_write = 1u << 1,
  create = 1u << 2,
  uri = 1u << 3,       // only for ":memory:"; file paths are never read as URIs
  no_mutex = 1u << 4,  // the connection is used by one thread at a time
};

class Connection {
 public:
  // A file path is made absolute first, so a name starting "file:" is never
  // taken for a URI by a library built to read URIs.
  static Result<Connection> open(const std::filesystem::path& path, unsigned flags);
  static Result<Connection> open_memory(unsigned flags);

  Connection() = default;
  Connection(Connection&&) noexcept;
  Connection& operator=(Connection&&) noexcept;
  ~Connection();

  bool is_open() const;
  void close();

  Result<void> busy_timeout(int milliseconds);
  // Several statements without parameters, run in order.
  Result<void> execute_batch(Sql sql);
  // A statement of its own, finalized when dropped.
  Result<Statement> prepare(Sql sql);
  Result<Statement> prepare(const Composed& composed);
  // A statement from the connection's cache of up to 16; prepared on first use.
  Result<Cached> cached(Sql sql);
  // The `rarray` table function on this connection.
  Result<void> register_rarray();

  // One statement, bound, run to the end: the rows changed.
  template <class... Ts>
  Result<int> execute(Sql sql, const Ts&... values) {
    auto stmt = cached(sql);
    if (!stmt) return std::unexpected(std::move(stmt).error());
    auto b = (*stmt)->bind_all(values...);
    if (!b) return std::unexpected(std::move(b).error());
    return (*stmt)->execute();
  }

  std::int64_t last_insert_rowid() const;
  int changes() const;
  bool in_transaction() const;
  sqlite3* raw() const;

  static constexpr std::size_t cache_capacity = 16;
  std::size_t cached_count() const;

 private:
  Result<Statement> prepare_text(const char* text);
  std::unique_ptr<detail::ConnectionState> state_;
};

// "BEGIN DEFERRED" on construction; "ROLLBACK" when dropped without a commit.
class Transaction {
 public:
  static Result<Transaction> begin(Connection& conn);
  Transaction(Transaction&& other) noexcept : conn_(other.conn_) { other.conn_ = nullptr; }
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction();
  Result<void> commit();

 private:
  explicit Transaction(Connection& conn) : conn_(&conn) {}
  Connection* conn_;
};

// The SQLite library's version text ("3.40.1").
std::string_view library_version();

}  // namespace tandel_search::sql
