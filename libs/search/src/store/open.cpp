// Opening an index: read-write with its checks and migrations, read-only for
// searches, in memory; setting a damaged or too new file aside with retention
// of the two newest sets; the meta table.
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <system_error>
#include <tuple>

#include "tandel_base/try.hpp"
#include "tandel_base/uuid.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/store/catalogs.hpp"
#include "tandel_search/store/index.hpp"

namespace tandel_search::store {

namespace {

// Milliseconds that a connection waits for another one's lock before it gives up, five seconds for
// read-write and read-only opening alike.
constexpr int busy_ms = 5000;
// aside_name writes names with this prefix and suffix, and keep_newest_sets recognizes old sets by
// them. After a change, sets made under the former names would no longer be pruned.
constexpr std::string_view aside_prefix = "index.damaged-";
constexpr std::string_view aside_suffix = ".sqlite";
// SQLite names its write-ahead log and shared-memory file by adding these to the database's full
// file name. They have to move and be deleted together with it.
constexpr const char* companions[] = {"-wal", "-shm"};

StoreError io_from(const std::error_code& ec) {
  return StoreError(tandel_base::IoError::from_errno(ec.value()));
}

// Looks at the path itself and does not follow a link, so a dangling link counts as present. A
// status that cannot be read counts as absent.
bool path_exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

fs::path with_suffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += std::string(suffix);
  return out;
}

// "index.damaged-<now>.sqlite", or with "-<n>" when that name is taken.
std::string aside_name(const fs::path& folder, std::int64_t now) {
  std::string name = std::string(aside_prefix) + std::to_string(now) + std::string(aside_suffix);
  // With now at 1700 the names tried are index.damaged-1700.sqlite, then
  // index.damaged-1700-1.sqlite, then -2, until one is free.
  for (std::int64_t n = 1; path_exists(folder / name); ++n)
    name = std::string(aside_prefix) + std::to_string(now) + "-" + std::to_string(n) + std::string(aside_suffix);
  return name;
}

std::optional<std::int64_t> signed_decimal(std::string_view text) {
  // One sign at most; from_chars takes "-" but not "+".
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text has to be a number: "12x" stops early, an empty text or a lone sign has no
  // digits, and a value too large for 64 bits sets ec. All of these give nullopt.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// Keeps the set just made and the newest of the others; names that do not read
// as a set are never touched. The one just made is kept by name, not by its
// seconds, since the clock may have gone back since an earlier set-aside.
StoreResult<void> keep_newest_sets(const fs::path& folder, std::string_view just_made) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::unexpected(io_from(ec));
  std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> sets;
  // When increment fails, the iterator becomes the end iterator and the loop stops as if the
  // folder were done. The check of ec after the loop is what tells the two apart.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return std::unexpected(io_from(ec));
    std::string name = it->path().filename().string();
    // 21 is the length of the prefix, 14, plus that of the suffix, 7, which keeps the length of
    // the middle part from going below zero. Names of log files end in -wal or -shm and so are not
    // taken for sets.
    if (name.size() < 21 || !name.starts_with(aside_prefix) || !name.ends_with(aside_suffix)) continue;
    std::string_view middle(name);
    middle = middle.substr(aside_prefix.size(), middle.size() - aside_prefix.size() - aside_suffix.size());
    // For index.damaged-1700-2.sqlite the middle is "1700-2", giving 1700 seconds and counter 2.
    // Without a dash the counter is 0, so the first set of a second sorts before the numbered
    // ones.
    auto dash = middle.find('-');
    std::string_view secs = middle.substr(0, dash);
    std::string_view counter = dash == std::string_view::npos ? std::string_view("0") : middle.substr(dash + 1);
    auto s = signed_decimal(secs);
    auto c = signed_decimal(counter);
    if (!s || !c || name == just_made) continue;
    // The views above point into name, so both numbers must be parsed before it is moved away
    // here.
    sets.emplace_back(*s, *c, std::move(name));
  }
  if (ec) return std::unexpected(io_from(ec));
  std::sort(sets.begin(), sets.end());
  // Sorted from oldest to newest, and the loop stops one short of the end. Of (100, 0), (100, 1)
  // and (200, 0) the first two are removed. Errors are ignored here, so an old set that cannot be
  // deleted does not keep the index from opening.
  for (std::size_t i = 0; i + 1 < sets.size(); ++i) {
    const auto& name = std::get<2>(sets[i]);
    std::error_code ignored;
    fs::remove(folder / name, ignored);
    for (const char* suffix : companions) fs::remove(with_suffix(folder / name, suffix), ignored);
  }
  return {};
}

// The timeout is set first so that the change to WAL can already wait for a lock. Foreign keys are
// a setting of the connection in SQLite and have to be switched on at every opening. rarray must
// be registered before read_newly_known, which prepare runs later.
StoreResult<void> prepare_read_write(sql::Connection& conn) {
  TANDEL_TRY_VOID(conn.busy_timeout(busy_ms));
  {
    // The answer is not checked: a database in memory stays in memory mode.
    auto stmt = TANDEL_TRY(conn.prepare("PRAGMA journal_mode = WAL"));
    (void)TANDEL_TRY(stmt.step());
  }
  TANDEL_TRY_VOID(conn.execute_batch("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL;"));
  TANDEL_TRY_VOID(conn.register_rarray());
  return {};
}

// SQLite answers with the single row "ok" for a sound file and with descriptions of the problems
// otherwise, so looking at the first row is enough.
StoreResult<void> quick_check(sql::Connection& conn) {
  auto stmt = TANDEL_TRY(conn.prepare("PRAGMA quick_check"));
  if (!TANDEL_TRY(stmt.step())) return std::unexpected(StoreError::Damaged);
  auto first = stmt.opt_text(0);
  if (!first || *first != "ok") return std::unexpected(StoreError::Damaged);
  return {};
}

StoreResult<std::int64_t> user_version(sql::Connection& conn) {
  auto stmt = TANDEL_TRY(conn.prepare("PRAGMA user_version"));
  if (!TANDEL_TRY(stmt.step())) return std::unexpected(StoreError::sqlite("client"));
  return TANDEL_TRY(stmt.int64(0));
}

// A log or shared-memory file without its database is left from a set-aside
// that did not finish: SQLite would replay that old log into a new file, so it
// goes aside before a fresh database is made.
StoreResult<void> move_stray_companions(const fs::path& folder, const fs::path& path, std::int64_t now) {
  bool stray = false;
  for (const char* suffix : companions) stray = stray || path_exists(with_suffix(path, suffix));
  if (!stray) return {};
  // Both files get the same base name, with their own suffix added, so they still belong together
  // after the move.
  std::string name = aside_name(folder, now);
  for (const char* suffix : companions) {
    fs::path from = with_suffix(path, suffix);
    if (!path_exists(from)) continue;
    std::error_code ec;
    fs::rename(from, with_suffix(folder / name, suffix), ec);
    if (ec) return std::unexpected(io_from(ec));
  }
  return {};
}

}  // namespace

// A clock set before 1970 gives 0 rather than a negative time.
std::int64_t unix_now() {
  auto secs = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  return std::max<std::int64_t>(0, secs.count());
}

// A key that is not there is a success holding an empty optional; the error side is left for
// failures of the database.
StoreResult<std::optional<std::string>> meta_get(sql::Connection& conn, std::string_view key) {
  auto stmt = TANDEL_TRY(conn.cached("SELECT value FROM meta WHERE key = ?1"));
  TANDEL_TRY_VOID(stmt->bind(1, key));
  if (!TANDEL_TRY(stmt->step())) return std::optional<std::string>{};
  return std::optional<std::string>(TANDEL_TRY(stmt->text(0)));
}

StoreResult<void> meta_set(sql::Connection& conn, std::string_view key, std::string_view value) {
  TANDEL_TRY_VOID(conn.execute(
      "INSERT INTO meta (key, value) VALUES (?1, ?2)\nON CONFLICT (key) DO UPDATE SET value = excluded.value", key,
      value));
  return {};
}

// The order matters: the check runs before migrate so that a damaged file is not rewritten, and
// meta is read after migrate so that the table is there even in a new file. Stored answers are
// parsed again last, once the file is known to belong to this catalogue.
StoreResult<Index> Index::prepare(sql::Connection conn, std::string_view id, bool check) {
  TANDEL_TRY_VOID(prepare_read_write(conn));
  if (check) TANDEL_TRY_VOID(quick_check(conn));
  TANDEL_TRY_VOID(migrate(conn));
  auto stored = TANDEL_TRY(meta_get(conn, "catalog_id"));
  if (stored) {
    // An index of another catalogue is treated as damaged.
    if (*stored != id) return std::unexpected(StoreError::Damaged);
  } else {
    // The three rows are written in one transaction, so an interrupted first opening cannot leave
    // a catalogue id without its creation time and cursor. A later opening that finds the id would
    // not add them.
    auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
    std::string created = std::to_string(unix_now());
    constexpr sql::Sql insert = "INSERT INTO meta (key, value) VALUES (?1, ?2)";
    TANDEL_TRY_VOID(conn.execute(insert, "catalog_id", id));
    TANDEL_TRY_VOID(conn.execute(insert, "created_at", created));
    TANDEL_TRY_VOID(conn.execute(insert, "results_cursor", "0"));
    TANDEL_TRY_VOID(tx.commit());
  }
  Index index{std::string(id), std::nullopt, std::move(conn)};
  TANDEL_TRY_VOID(index.read_newly_known());
  return index;
}

StoreResult<Index> Index::open_file(const fs::path& path, std::string_view id, bool check) {
  auto conn = TANDEL_TRY(sql::Connection::open(path, sql::read_write | sql::create | sql::no_mutex));
  return prepare(std::move(conn), id, check);
}

StoreResult<Opened> Index::open(const fs::path& support, std::string_view id) {
  return open_at(support, id, unix_now());
}

// Opens the index of a catalogue, making folder and database as needed. An existing file found
// damaged or too new is put aside and replaced, and the result then says so; any other error goes
// to the caller with the file left where it is.
StoreResult<Opened> Index::open_at(const fs::path& support, std::string_view id, std::int64_t now) {
  fs::path folder = TANDEL_TRY(catalog_dir(support, id));
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return std::unexpected(io_from(ec));
  fs::path path = folder / database_name;
  // Must be asked before open_file, which creates the database. It decides whether stray logs are
  // moved, whether the quick check runs and whether a failure may lead to a set-aside.
  bool existed = path_exists(path);
  if (!existed) TANDEL_TRY_VOID(move_stray_companions(folder, path, now));
  auto index = open_file(path, id, existed);
  if (!index) {
    auto kind = index.error().kind;
    if (existed && (kind == StoreError::Damaged || kind == StoreError::TooNew)) {
      auto opened = TANDEL_TRY(fresh_after(folder, path, id, index.error(), now));
      opened.index.support_dir = support;
      return opened;
    }
    return std::unexpected(std::move(index).error());
  }
  index->support_dir = support;
  return Opened{std::move(*index), std::nullopt};
}

// Callers must have no open connection to the path left, since its files are renamed here. The
// fresh index comes back without its support_dir, which both callers fill in.
StoreResult<Opened> Index::fresh_after(const fs::path& folder, const fs::path& path, std::string_view id,
                                       StoreError reason, std::int64_t now) {
  std::string name = aside_name(folder, now);
  std::error_code ec;
  // The database goes first. If the work breaks off before its companions have followed, they are
  // left without a database, and the next open_at moves them away through move_stray_companions.
  fs::rename(path, folder / name, ec);
  if (ec) return std::unexpected(io_from(ec));
  for (const char* suffix : companions) {
    fs::path from = with_suffix(path, suffix);
    if (!path_exists(from)) continue;
    fs::rename(from, with_suffix(folder / name, suffix), ec);
    if (ec) return std::unexpected(io_from(ec));
  }
  TANDEL_TRY_VOID(keep_newest_sets(folder, name));
  auto index = TANDEL_TRY(open_file(path, id, false));
  // The fresh file is empty, and this entry records in it that its contents have to be built
  // again.
  TANDEL_TRY_VOID(meta_set(index.conn, "needs_rebuild", "1"));
  return Opened{std::move(index), SetAside{std::move(name), std::move(reason)}};
}

// The new random id names a folder of its own, so open_at normally finds no database there and
// creates one.
StoreResult<Index> Index::create(const fs::path& support, const std::optional<std::string>& catalog_path) {
  std::string id = tandel_base::Uuid::v4().simple();
  auto opened = TANDEL_TRY(open_at(support, id, unix_now()));
  if (catalog_path) TANDEL_TRY_VOID(opened.index.set_last_path(*catalog_path));
  return std::move(opened.index);
}

StoreResult<Index> Index::open_read_only(const fs::path& support, std::string_view id) {
  fs::path folder = TANDEL_TRY(catalog_dir(support, id));
  fs::path path = folder / database_name;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::unexpected(StoreError::io_kind(tandel_base::IoKind::not_found));
  auto conn = TANDEL_TRY(sql::Connection::open(path, sql::read_only | sql::no_mutex));
  TANDEL_TRY_VOID(conn.busy_timeout(busy_ms));
  TANDEL_TRY_VOID(conn.register_rarray());
  std::int64_t v = TANDEL_TRY(user_version(conn));
  // A read-only connection cannot migrate, so versions 1 and 2 are reported as needing an update
  // instead. Other lower numbers, such as the 0 of a file that was never set up, count as damaged.
  if (v > schema_version) return std::unexpected(StoreError::TooNew);
  if (v == 1 || v == 2) return std::unexpected(StoreError::NeedsUpdate);
  if (v != schema_version) return std::unexpected(StoreError::Damaged);
  auto stored = TANDEL_TRY(meta_get(conn, "catalog_id"));
  if (!stored || *stored != id) return std::unexpected(StoreError::Damaged);
  return Index{std::string(id), std::nullopt, std::move(conn)};
}

StoreResult<Index> Index::open_in_memory(std::string_view id) {
  // Checked here because no folder is looked up for an index in memory, so catalog_dir does not
  // get to see the id.
  if (!tandel_protocol::index::is_valid_id(id)) return std::unexpected(StoreError::NotACatalogId);
  auto conn = TANDEL_TRY(sql::Connection::open_memory(sql::read_write | sql::create | sql::uri | sql::no_mutex));
  return prepare(std::move(conn), id, false);
}

// Tells whether opening read-write would have work to do: a migration from version 1 or 2, or
// stored answers whose version has become readable. Any failure on the way gives false, as do a
// missing file and one that is too new.
bool Index::needs_update(const fs::path& support, std::string_view id) {
  auto folder = catalog_dir(support, id);
  if (!folder) return false;
  fs::path path = *folder / database_name;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  auto conn = sql::Connection::open(path, sql::read_only | sql::no_mutex);
  if (!conn) return false;
  (void)conn->register_rarray();
  // An unreadable version is taken for the current one, so the decision falls to the query below,
  // which gives false if it fails as well.
  std::int64_t v = user_version(*conn).value_or(schema_version);
  if (v == 1 || v == 2) return true;
  if (v != schema_version) return false;
  auto stmt = conn->prepare(
      "SELECT EXISTS (SELECT 1 FROM description WHERE parsed = 0 AND describe_version IN rarray(?1))");
  if (!stmt) return false;
  if (!stmt->bind(1, sql::TextList(std::begin(readable_versions), std::end(readable_versions)))) return false;
  auto row = stmt->step();
  if (!row || !*row) return false;
  return stmt->int64(0).value_or(0) == 1;
}

StoreResult<Opened> Index::set_aside_damaged(Index index) { return set_aside_damaged_at(std::move(index), unix_now()); }

StoreResult<Opened> Index::set_aside_damaged_at(Index index, std::int64_t now) {
  // Without a support folder there are no files to put aside, so a new index in memory takes the
  // place of the old one, marked for rebuilding in the same way.
  if (!index.support_dir) {
    auto fresh = TANDEL_TRY(open_in_memory(index.id));
    TANDEL_TRY_VOID(meta_set(fresh.conn, "needs_rebuild", "1"));
    return Opened{std::move(fresh), std::nullopt};
  }
  fs::path support = *index.support_dir;
  std::string id = index.id;
  // Closed before fresh_after renames the files. SQLite usually removes the log when the last
  // connection closes, which is why the companions may already be gone by then.
  index.conn.close();
  fs::path folder = TANDEL_TRY(catalog_dir(support, id));
  auto opened = TANDEL_TRY(fresh_after(folder, folder / database_name, id, StoreError::Damaged, now));
  opened.index.support_dir = support;
  return opened;
}

}  // namespace tandel_search::store

namespace tandel_search {
std::string_view sqlite_version() { return sql::library_version(); }
}  // namespace tandel_search
