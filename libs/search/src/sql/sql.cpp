// The SQLite layer: connections, statements, typed reads, the statement cache
// and the transaction guard.
#include "tandel_search/sql.hpp"

#include <sqlite3.h>

#include <limits>
#include <list>
#include <utility>

#include "sql/rarray.hpp"

namespace tandel_search::sql {

namespace detail {

// Wraps SQLite connections and statements so that failures come back as values and handles are
// released by destructors. A Connection owns one heap-allocated state with the database handle and
// the cache of idle statements. cached() takes a statement out of that cache, and the destructor
// of the borrowed Cached resets it and gives it back. Statements are bound, stepped and read
// column by column, with the stored type checked before a value is converted. A Cached and a
// Transaction point back to what they came from, so both must end before the connection does.
struct ConnectionState {
  sqlite3* db = nullptr;
  // Most recently returned first; at most `Connection::cache_capacity` entries.
  std::list<std::pair<std::string, sqlite3_stmt*>> cache;

  ~ConnectionState() { close(); }

  // Cached statements are finalized before the handle closes. sqlite3_close_v2 accepts statements
  // that are still alive elsewhere and puts off the real closing until the last one is finalized.
  void close() {
    for (auto& [text, stmt] : cache) sqlite3_finalize(stmt);
    cache.clear();
    if (db != nullptr) sqlite3_close_v2(db);
    db = nullptr;
  }

  void give_back(const char* text, sqlite3_stmt* stmt) {
    // The reset ends the statement's hold on its read, and clearing the bindings frees bound lists
    // and texts, so an idle entry pins neither locks nor memory.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (db == nullptr) {
      sqlite3_finalize(stmt);
      return;
    }
    for (auto& entry : cache) {
      if (entry.first == text) {  // a second copy, borrowed while the first was out
        sqlite3_finalize(stmt);
        return;
      }
    }
    // The returned statement goes to the front, so the one evicted at the back has been idle
    // longest.
    cache.emplace_front(text, stmt);
    while (cache.size() > Connection::cache_capacity) {
      sqlite3_finalize(cache.back().second);
      cache.pop_back();
    }
  }
};

}  // namespace detail

namespace {

// Prefers the connection's extended code, which says more than the plain one. It is trusted only
// if its low byte agrees with the failing call: 2067, a unique violation, has the low byte 19 and
// so matches a plain constraint error of 19.
Error sqlite_error(sqlite3* db, int rc) {
  Error e;
  e.kind = Error::Sqlite;
  e.code = db != nullptr ? sqlite3_extended_errcode(db) : rc;
  // The connection's last code can lag behind a failure that never reached it.
  if ((e.code & 0xff) != (rc & 0xff)) e.code = rc;
  e.message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return e;
}

Error client(std::string message) { return Error{Error::Client, 0, std::move(message)}; }
Error value(std::string message) { return Error{Error::Value, 0, std::move(message)}; }

}  // namespace

// ---- Statement --------------------------------------------------------------------

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

// The statement held so far is finalized first, since this object is its only owner. The
// moved-from side is left null, so its destructor has nothing to release.
Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    if (stmt_ != nullptr) sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

Statement::~Statement() {
  if (stmt_ != nullptr) sqlite3_finalize(stmt_);
}

Error Statement::fail(int rc) const { return sqlite_error(sqlite3_db_handle(stmt_), rc); }

// Holds the whole body of each bind overload, with `index` and `stmt_` taken from the place of
// use. The range check comes first, so a bad index, or a moved-from statement with zero
// parameters, gives a client error without evaluating the bind call.
#define TANDEL_SQL_BIND(call)                          \
  do {                                                 \
    if (index < 1 || index > sqlite3_bind_parameter_count(stmt_)) \
      return std::unexpected(client("parameter index out of range")); \
    int rc = (call);                                   \
    if (rc != SQLITE_OK) return std::unexpected(fail(rc)); \
    return {};                                         \
  } while (0)

Result<void> Statement::bind(int index, std::int64_t v) { TANDEL_SQL_BIND(sqlite3_bind_int64(stmt_, index, v)); }
Result<void> Statement::bind(int index, double v) { TANDEL_SQL_BIND(sqlite3_bind_double(stmt_, index, v)); }
Result<void> Statement::bind(int index, std::string_view v) {
  // SQLite copies the text, so the caller's view need not outlive this call.
  TANDEL_SQL_BIND(sqlite3_bind_text64(stmt_, index, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}
Result<void> Statement::bind(int index, Null) { TANDEL_SQL_BIND(sqlite3_bind_null(stmt_, index)); }
Result<void> Statement::bind(int index, IntList list) {
  TANDEL_SQL_BIND(rarray::bind(stmt_, index, rarray::Array{std::move(list)}));
}
Result<void> Statement::bind(int index, TextList list) {
  TANDEL_SQL_BIND(rarray::bind(stmt_, index, rarray::Array{std::move(list)}));
}

#undef TANDEL_SQL_BIND

// True means a row is ready to read, false that the statement has finished. A moved-from statement
// gives a client error.
Result<bool> Statement::step() {
  if (stmt_ == nullptr) return std::unexpected(client("no statement"));
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The error is taken before the reset, while the connection still describes this failure. The
  // reset leaves the statement ready to be bound and run again.
  Error e = fail(rc);
  sqlite3_reset(stmt_);
  return std::unexpected(std::move(e));
}

// Runs to the end and drops the rows it passes. The count is SQLite's number for the latest
// insert, update or delete on the connection, so after a statement of another kind it still tells
// of an earlier change. Bindings stay in place, unlike after reset().
Result<int> Statement::execute() {
  for (;;) {
    auto more = step();
    if (!more) return std::unexpected(std::move(more).error());
    if (!*more) break;
  }
  int changed = sqlite3_changes(sqlite3_db_handle(stmt_));
  sqlite3_reset(stmt_);
  return changed;
}

void Statement::reset() {
  if (stmt_ == nullptr) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool Statement::is_null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

namespace {
bool in_range(const sqlite3_stmt* stmt, int column) {
  return column >= 0 && column < sqlite3_column_count(const_cast<sqlite3_stmt*>(stmt));
}
}  // namespace

// Reads strictly: SQLite would turn the text "12" into 12 and NULL into 0, while here both are
// errors. The other typed readers keep to the same idea.
Result<std::int64_t> Statement::int64(int column) const {
  if (!in_range(stmt_, column)) return std::unexpected(client("column out of range"));
  if (sqlite3_column_type(stmt_, column) != SQLITE_INTEGER) return std::unexpected(value("not an integer"));
  return sqlite3_column_int64(stmt_, column);
}

Result<std::int32_t> Statement::int32(int column) const {
  auto v = int64(column);
  if (!v) return std::unexpected(std::move(v).error());
  // The column is read at full width first, so 2147483648 is reported as out of range instead of
  // being cut to a negative number.
  if (*v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
    return std::unexpected(value("integer out of range"));
  return static_cast<std::int32_t>(*v);
}

Result<std::uint64_t> Statement::uint64(int column) const {
  auto v = int64(column);
  if (!v) return std::unexpected(std::move(v).error());
  if (*v < 0) return std::unexpected(value("integer out of range"));
  return static_cast<std::uint64_t>(*v);
}

// Integers are accepted too, so a stored 3 reads as 3.0. Beyond 2^53 the conversion can round.
Result<double> Statement::real(int column) const {
  if (!in_range(stmt_, column)) return std::unexpected(client("column out of range"));
  int type = sqlite3_column_type(stmt_, column);
  if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::unexpected(value("not a number"));
  if (type == SQLITE_INTEGER) return static_cast<double>(sqlite3_column_int64(stmt_, column));
  return sqlite3_column_double(stmt_, column);
}

Result<std::string> Statement::text(int column) const {
  auto view = text_view(column);
  if (!view) return std::unexpected(std::move(view).error());
  return std::string(*view);
}

// The view points into memory of SQLite and ends with the next step, reset or finalize of the
// statement; text() returns a copy for longer use.
Result<std::string_view> Statement::text_view(int column) const {
  if (!in_range(stmt_, column)) return std::unexpected(client("column out of range"));
  if (sqlite3_column_type(stmt_, column) != SQLITE_TEXT) return std::unexpected(value("not a text"));
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // The length is asked after the text, so it counts the bytes of the UTF-8 form, and a text with
  // a zero byte inside keeps its full length.
  int n = sqlite3_column_bytes(stmt_, column);
  return p == nullptr ? std::string_view() : std::string_view(p, static_cast<std::size_t>(n));
}

// Only NULL reads as none. A column out of range or of the wrong type falls through to int64() and
// stays an error, as in the two readers after it.
Result<std::optional<std::int64_t>> Statement::opt_int64(int column) const {
  if (in_range(stmt_, column) && is_null(column)) return std::optional<std::int64_t>{};
  auto v = int64(column);
  if (!v) return std::unexpected(std::move(v).error());
  return std::optional<std::int64_t>(*v);
}

Result<std::optional<double>> Statement::opt_real(int column) const {
  if (in_range(stmt_, column) && is_null(column)) return std::optional<double>{};
  auto v = real(column);
  if (!v) return std::unexpected(std::move(v).error());
  return std::optional<double>(*v);
}

Result<std::optional<std::string>> Statement::opt_text(int column) const {
  if (in_range(stmt_, column) && is_null(column)) return std::optional<std::string>{};
  auto v = text(column);
  if (!v) return std::unexpected(std::move(v).error());
  return std::optional<std::string>(std::move(*v));
}

// Takes numbers as well as texts, so a stored 7 reads as "7". NULL and blobs give none, and only a
// bad column is an error. The view lives as briefly as that of text_view().
Result<std::optional<std::string_view>> Statement::loose_text_view(int column) const {
  if (!in_range(stmt_, column)) return std::unexpected(client("column out of range"));
  const int type = sqlite3_column_type(stmt_, column);
  if (type != SQLITE_TEXT && type != SQLITE_INTEGER && type != SQLITE_FLOAT) return std::optional<std::string_view>{};
  // For a number SQLite makes the text form here.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  const auto n = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column));
  return std::optional<std::string_view>(p == nullptr ? std::string_view() : std::string_view(p, n));
}

// ---- Cached --------------------------------------------------------------------------

Cached::Cached(Cached&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)), text_(other.text_), stmt_(std::move(other.stmt_)) {}

// The pointer is taken out of the inner statement first; otherwise that statement's destructor
// would finalize what the cache now holds. A moved-from object has no state and returns nothing.
Cached::~Cached() {
  if (state_ != nullptr && stmt_.stmt_ != nullptr) state_->give_back(text_, std::exchange(stmt_.stmt_, nullptr));
}

// ---- Connection ----------------------------------------------------------------------

namespace {

int open_flags(unsigned flags) {
  int f = 0;
  if (flags & read_only) f |= SQLITE_OPEN_READONLY;
  if (flags & read_write) f |= SQLITE_OPEN_READWRITE;
  if (flags & create) f |= SQLITE_OPEN_CREATE;
  if (flags & uri) f |= SQLITE_OPEN_URI;
  if (flags & no_mutex) f |= SQLITE_OPEN_NOMUTEX;
  return f;
}

// The open state leaves through `out`; the Connection in the result is an empty one that only
// marks success.
Result<Connection> open_named(const char* name, int flags, std::unique_ptr<detail::ConnectionState>& out) {
  auto state = std::make_unique<detail::ConnectionState>();
  int rc = sqlite3_open_v2(name, &state->db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually allocates a handle even when opening fails. The message is copied from it
    // before the state's destructor closes it.
    Error e = sqlite_error(state->db, rc);
    return std::unexpected(std::move(e));
  }
  sqlite3_extended_result_codes(state->db, 1);
  out = std::move(state);
  return Connection{};
}

}  // namespace

Result<Connection> Connection::open(const std::filesystem::path& path, unsigned flags) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(path, ec);
  if (ec) return std::unexpected(client("path cannot be made absolute"));
  Connection c;
  // The path is absolute and the URI flag is removed, so a file named ":memory:" or "file:x" is
  // opened as a file and not taken for a special name.
  auto r = open_named(absolute.c_str(), open_flags(flags & ~static_cast<unsigned>(uri)), c.state_);
  if (!r) return std::unexpected(std::move(r).error());
  return c;
}

Result<Connection> Connection::open_memory(unsigned flags) {
  Connection c;
  auto r = open_named(":memory:", open_flags(flags), c.state_);
  if (!r) return std::unexpected(std::move(r).error());
  return c;
}

Connection::Connection(Connection&&) noexcept = default;
// Moving passes on the pointer to the state while the state keeps its address, so borrowed
// statements still find their way back.
Connection& Connection::operator=(Connection&&) noexcept = default;
Connection::~Connection() = default;

bool Connection::is_open() const { return state_ != nullptr && state_->db != nullptr; }

void Connection::close() { state_.reset(); }

sqlite3* Connection::raw() const { return state_ ? state_->db : nullptr; }

Result<void> Connection::busy_timeout(int milliseconds) {
  if (!is_open()) return std::unexpected(client("closed connection"));
  int rc = sqlite3_busy_timeout(state_->db, milliseconds);
  if (rc != SQLITE_OK) return std::unexpected(sqlite_error(state_->db, rc));
  return {};
}

// Runs several statements in turn and stops at the first failure. Those before it stay applied
// unless a transaction surrounds the batch.
Result<void> Connection::execute_batch(Sql sql) {
  if (!is_open()) return std::unexpected(client("closed connection"));
  int rc = sqlite3_exec(state_->db, sql.text, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return std::unexpected(sqlite_error(state_->db, rc));
  return {};
}

Result<Statement> Connection::prepare(Sql sql) { return prepare_text(sql.text); }

Result<Statement> Connection::prepare(const Composed& composed) { return prepare_text(composed.text().c_str()); }

Result<Statement> Connection::prepare_text(const char* text) {
  if (!is_open()) return std::unexpected(client("closed connection"));
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(state_->db, text, -1, &stmt, &tail);
  if (rc != SQLITE_OK) return std::unexpected(sqlite_error(state_->db, rc));
  // SQLite reports success with no statement for text that is empty or holds only comments.
  if (stmt == nullptr) return std::unexpected(client("empty statement"));
  // Ownership comes before the check of the tail, so a refused text still finalizes its statement.
  // "SELECT 1;" with a newline after it passes; "SELECT 1; SELECT 2" is refused at the second S,
  // and so is a trailing comment.
  Statement s(stmt);
  // One statement per text: a second one would silently never run.
  for (; tail != nullptr && *tail != '\0'; ++tail) {
    if (*tail != ' ' && *tail != '\n' && *tail != '\t' && *tail != '\r' && *tail != ';')
      return std::unexpected(client("more than one statement"));
  }
  return s;
}

Result<Cached> Connection::cached(Sql sql) {
  if (!is_open()) return std::unexpected(client("closed connection"));
  auto& cache = state_->cache;
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (it->first == sql.text) {
      sqlite3_stmt* stmt = it->second;
      // A borrowed statement leaves the cache, so two users never step the same one. A second
      // request for the same text in the meantime prepares its own copy, and give_back() keeps
      // just one of them.
      cache.erase(it);
      return Cached(state_.get(), sql.text, Statement(stmt));
    }
  }
  auto s = prepare(sql);
  if (!s) return std::unexpected(std::move(s).error());
  return Cached(state_.get(), sql.text, std::move(*s));
}

std::size_t Connection::cached_count() const { return state_ ? state_->cache.size() : 0; }

Result<void> Connection::register_rarray() {
  if (!is_open()) return std::unexpected(client("closed connection"));
  int rc = rarray::register_module(state_->db);
  if (rc != SQLITE_OK) return std::unexpected(sqlite_error(state_->db, rc));
  return {};
}

std::int64_t Connection::last_insert_rowid() const { return sqlite3_last_insert_rowid(state_->db); }
int Connection::changes() const { return sqlite3_changes(state_->db); }
// SQLite switches autocommit off between BEGIN and the end of the transaction, so zero means one
// is open.
bool Connection::in_transaction() const { return is_open() && sqlite3_get_autocommit(state_->db) == 0; }

// ---- Transaction ---------------------------------------------------------------------

Result<Transaction> Transaction::begin(Connection& conn) {
  // Deferred takes no lock yet; the first read or write does. SQLite refuses a BEGIN inside an
  // open transaction, so these guards cannot be nested.
  auto r = conn.execute_batch("BEGIN DEFERRED");
  if (!r) return std::unexpected(std::move(r).error());
  return Transaction(conn);
}

Result<void> Transaction::commit() {
  if (conn_ == nullptr) return std::unexpected(client("transaction already ended"));
  auto r = conn_->execute_batch("COMMIT");
  if (!r) return r;  // still open: the destructor rolls it back
  conn_ = nullptr;
  return {};
}

Transaction::~Transaction() {
  // Some errors make SQLite roll back by itself, and a ROLLBACK after that would fail, so the
  // connection is asked first. A destructor cannot return a result, so the outcome is dropped.
  if (conn_ != nullptr && conn_->in_transaction()) (void)conn_->execute_batch("ROLLBACK");
}

std::string_view library_version() { return sqlite3_libversion(); }

}  // namespace tandel_search::sql
