// Indexing states: the preparation queue, the moves between states with their
// retry delays, the results cursor, the counts and one photo's entry.
#include "tandel_search/store/states.hpp"

#include <sqlite3.h>

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_core/search/records.hpp"
#include "tandel_protocol/describe.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/store/descriptions.hpp"
#include "tandel_search/store/index.hpp"

namespace tandel_search::store {

namespace {

// Moves a photo from 'new' through 'prepared' and 'submitted' to 'described', with 'failed' as a
// waiting place that leads back into the queue. next_to_prepare hands out due photos, the mark
// methods record progress, and the failure methods set next_try_at, which decides when a photo is
// due again. Updates name the states they may start from, so a late or repeated call leaves a
// photo that has moved on alone. Result pages go to store_items together with the cursor that
// marks how far they were read. Times and delays are in seconds.
constexpr std::int64_t week = 604800;
constexpr std::int64_t retry_step = 600;
constexpr std::size_t code_chars = 64;

// The order must match the values of PhotoState, since word and parse_state cast between a value
// and a position in this list. The spellings must be those the CHECK on photo.state accepts.
constexpr std::string_view words[] = {"new", "prepared", "submitted", "described", "failed", "skipped"};

bool code_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == ':' || c == '_';
}

}  // namespace

std::string_view word(PhotoState state) { return words[static_cast<std::size_t>(state)]; }

// The match is exact, and an unknown word gives no value, so the caller chooses what to do with
// it.
std::optional<PhotoState> parse_state(std::string_view text) {
  for (std::size_t i = 0; i < std::size(words); ++i)
    if (words[i] == text) return static_cast<PhotoState>(i);
  return std::nullopt;
}

// Reduces an error text to a short code: characters outside code_char are dropped, not replaced,
// so "no such file" becomes "nosuchfile". The limit counts the characters kept, not those read. A
// text with nothing left becomes "failed". Running it on its own result changes nothing, which
// lets photo_entry apply it again to a stored code.
std::string error_code(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (out.size() == code_chars) break;
    if (code_char(c)) out.push_back(c);
  }
  if (out.empty()) return "failed";
  return out;
}

// The due photos, newest capture first, those without a capture time last, ties
// by the highest local id. Sorting every due photo on each call cost seconds at
// a million photos; instead each of the two states is walked in the order the
// photo_state index keeps (state, captured, then the local id as the rowid),
// and only the first `limit` of each are merged. New photos are read first:
// when there are `limit` of them, a failed photo captured before the last one
// cannot be among the first `limit`, so the walk over failed photos (most of
// them waiting for days) stops at that capture time.
StoreResult<std::vector<ToPrepare>> Index::next_to_prepare(std::int64_t now, std::uint32_t limit) {
  std::vector<ToPrepare> out;
  // Without this the offset below would be -1, which SQLite treats as 0.
  if (limit == 0) return out;
  std::optional<std::string> bound;
  {
    auto last = TANDEL_TRY(conn.cached(
        "SELECT captured FROM photo\n"
        "WHERE state = 'new' AND next_try_at <= ?1 AND is_video = 0\n"
        "ORDER BY captured DESC, local_id DESC LIMIT 1 OFFSET ?2"));
    // Skipping limit - 1 rows lands on the last new photo that could be returned: for a limit of
    // 10 the offset is 9. With fewer new photos than that there is no row, and bound stays empty.
    TANDEL_TRY_VOID(last->bind_all(now, static_cast<std::int64_t>(limit) - 1));
    // A capture time that is not text (a file from elsewhere) leaves the walk unbounded.
    if (TANDEL_TRY(last->step()))
      if (auto text = last->text_view(0)) bound = std::string(*text);
  }
  // The comparison is >= because a failed photo with the same capture time but a higher local id
  // still comes first. It also drops failed photos without a capture time, which sort behind the
  // new ones that already fill the limit. The two texts must otherwise stay alike.
  auto stmt = bound ? TANDEL_TRY(conn.cached(
                          "SELECT local_id, item_key FROM (\n"
                          "  SELECT * FROM (SELECT local_id, item_key, captured FROM photo\n"
                          "    WHERE state = 'new' AND next_try_at <= ?1 AND is_video = 0\n"
                          "    ORDER BY captured DESC, local_id DESC LIMIT ?2)\n"
                          "  UNION ALL\n"
                          "  SELECT * FROM (SELECT local_id, item_key, captured FROM photo\n"
                          "    WHERE state = 'failed' AND captured >= ?3 AND next_try_at <= ?1 AND is_video = 0\n"
                          "    ORDER BY captured DESC, local_id DESC LIMIT ?2))\n"
                          "ORDER BY captured IS NULL, captured DESC, local_id DESC LIMIT ?2"))
                    : TANDEL_TRY(conn.cached(
                          "SELECT local_id, item_key FROM (\n"
                          "  SELECT * FROM (SELECT local_id, item_key, captured FROM photo\n"
                          "    WHERE state = 'new' AND next_try_at <= ?1 AND is_video = 0\n"
                          "    ORDER BY captured DESC, local_id DESC LIMIT ?2)\n"
                          "  UNION ALL\n"
                          "  SELECT * FROM (SELECT local_id, item_key, captured FROM photo\n"
                          "    WHERE state = 'failed' AND next_try_at <= ?1 AND is_video = 0\n"
                          "    ORDER BY captured DESC, local_id DESC LIMIT ?2))\n"
                          "ORDER BY captured IS NULL, captured DESC, local_id DESC LIMIT ?2"));
  TANDEL_TRY_VOID(stmt->bind_all(now, static_cast<std::int64_t>(limit)));
  // The third parameter exists only in the bounded text.
  if (bound) TANDEL_TRY_VOID(stmt->bind(3, *bound));
  while (TANDEL_TRY(stmt->step())) out.push_back(ToPrepare{TANDEL_TRY(stmt->int64(0)), TANDEL_TRY(stmt->text(1))});
  return out;
}

// False means that no row changed: the id is unknown, or the photo is already submitted, described
// or skipped. A photo that is already prepared is accepted, so preparing it again replaces the
// hash.
StoreResult<bool> Index::mark_prepared(std::int64_t local_id, std::string_view sha256) {
  if (!tandel_protocol::index::is_sha256_hex(sha256)) return std::unexpected(StoreError::invalid("sha256"));
  int changed = TANDEL_TRY(conn.execute(
      "UPDATE photo SET state = 'prepared', sha256 = ?2, error = NULL\n"
      "WHERE local_id = ?1 AND state IN ('new', 'failed', 'prepared')",
      local_id, sha256));
  return changed == 1;
}

StoreResult<void> Index::unprepare(std::span<const std::string> item_keys) {
  auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
  for (const auto& key : item_keys)
    TANDEL_TRY_VOID(conn.execute(
        "UPDATE photo SET state = 'new', sha256 = NULL\nWHERE item_key = ?1 AND state = 'prepared'", key));
  TANDEL_TRY_VOID(tx.commit());
  return {};
}

// Does for every prepared photo what unprepare does for the given keys.
StoreResult<void> Index::reset_prepared() {
  TANDEL_TRY_VOID(conn.execute("UPDATE photo SET state = 'new', sha256 = NULL WHERE state = 'prepared'"));
  return {};
}

// Also accepts photos that are 'new' or 'failed', so being prepared first is not required.
// Clearing attempts gives a photo that comes back later its full number of tries; the hash is
// kept.
StoreResult<void> Index::mark_submitted(std::span<const std::string> item_keys) {
  auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
  for (const auto& key : item_keys)
    TANDEL_TRY_VOID(conn.execute(
        "UPDATE photo SET state = 'submitted', attempts = 0, error = NULL\n"
        "WHERE item_key = ?1 AND state IN ('new', 'prepared', 'failed')",
        key));
  TANDEL_TRY_VOID(tx.commit());
  return {};
}

StoreResult<void> Index::record_prepare_failure(std::int64_t local_id, std::string_view error, std::int64_t now) {
  std::int64_t attempts = 0;
  {
    auto stmt = TANDEL_TRY(conn.cached("SELECT attempts FROM photo WHERE local_id = ?1"));
    TANDEL_TRY_VOID(stmt->bind(1, local_id));
    // A photo that has left the index meanwhile is no error.
    if (!TANDEL_TRY(stmt->step())) return {};
    attempts = TANDEL_TRY(stmt->int64(0));
  }
  // The first failure makes c 1 and the photo is due again after 600 seconds, the second makes it
  // 2 and the wait 1200. The third makes it 3: the photo becomes 'failed' with a wait of 604800
  // seconds, and the count returns to 0 so that it gets three tries again after the week.
  std::int64_t c = attempts + 1;
  std::string_view state = "new";
  std::int64_t due = now + retry_step * c;
  if (c > 2) {
    state = "failed";
    c = 0;
    due = now + week;
  }
  // The state is checked again in the update, so a photo that is submitted or described keeps its
  // state and its due time.
  TANDEL_TRY_VOID(conn.execute(
      "UPDATE photo SET state = ?2, attempts = ?3, next_try_at = ?4, error = ?5\n"
      "WHERE local_id = ?1 AND state IN ('new', 'prepared', 'failed')",
      local_id, state, c, due, error_code(error)));
  return {};
}

// Goes straight to the week's wait without the short retries, from any state but 'described'.
// Videos are left out so that they stay 'skipped'.
StoreResult<void> Index::fail_photo(std::string_view item_key, std::string_view error, std::int64_t now) {
  TANDEL_TRY_VOID(conn.execute(
      "UPDATE photo SET state = 'failed', attempts = 0, next_try_at = ?2, error = ?3\n"
      "WHERE item_key = ?1 AND state != 'described' AND is_video = 0",
      item_key, now + week, error_code(error)));
  return {};
}

// The photos stay 'failed'; only their due time moves, and next_to_prepare picks them up once its
// now reaches at. Returns how many were changed.
StoreResult<std::uint64_t> Index::retry_failed(std::int64_t at) {
  int changed = TANDEL_TRY(
      conn.execute("UPDATE photo SET attempts = 0, next_try_at = ?1 WHERE state = 'failed' AND is_video = 0", at));
  return static_cast<std::uint64_t>(changed);
}

StoreResult<std::string> Index::results_cursor() {
  auto v = TANDEL_TRY(meta_get(conn, "results_cursor"));
  // Until a first page has been stored, reading starts from "0".
  return v.value_or("0");
}

// The cursor is checked before anything is written. Items and cursor then commit together: a
// cursor saved without its items would skip them for good, so the two must stay in one
// transaction.
StoreResult<ItemTally> Index::store_results(const tandel_protocol::index::ResultsPage& page, std::int64_t now) {
  if (!tandel_protocol::index::is_valid_cursor(page.cursor)) return std::unexpected(StoreError::invalid("cursor"));
  auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
  auto tally = TANDEL_TRY(store_items(conn, page.items, now));
  TANDEL_TRY_VOID(conn.execute(
      "INSERT INTO meta (key, value) VALUES ('results_cursor', ?1)\n"
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
      page.cursor));
  TANDEL_TRY_VOID(tx.commit());
  return tally;
}

// Stores items as store_results does but leaves the cursor where it is, for results that do not
// come from the page sequence.
StoreResult<ItemTally> Index::store_known(std::span<const tandel_protocol::index::ResultItem> items,
                                          std::int64_t now) {
  auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
  auto tally = TANDEL_TRY(store_items(conn, items, now));
  TANDEL_TRY_VOID(tx.commit());
  return tally;
}

// Keeps the last reading and counts again only when one of two stamps has moved. data_version
// moves when another connection commits but not for this connection's writes, and the total of
// changes covers those, so neither is enough alone.
StoreResult<Counts> Index::counts() {
  // After this connection's own writes in an open transaction a reading could
  // see rows that a rollback takes away without moving either stamp, so it is
  // not kept. A transaction that has only read (a search's snapshot) holds
  // still under both stamps.
  if (sqlite3_txn_state(conn.raw(), nullptr) == SQLITE_TXN_WRITE) {
    counts_read.reset();
    return count_states();
  }
  std::int64_t version = 0;
  {
    auto stmt = TANDEL_TRY(conn.cached("PRAGMA data_version"));
    if (TANDEL_TRY(stmt->step())) version = TANDEL_TRY(stmt->int64(0));
  }
  const std::int64_t changes = sqlite3_total_changes64(conn.raw());
  if (counts_read && counts_read->data_version == version && counts_read->changes == changes)
    return counts_read->counts;
  auto read = count_states();
  if (!read) {
    counts_read.reset();
    return read;
  }
  // The stamps were read before the counting. If another connection commits in between, the
  // reading is kept under the older version, and the next call sees a different one and counts
  // again.
  counts_read = CountsRead{version, changes, *read};
  return read;
}

StoreResult<Counts> Index::count_states() {
  Counts c;
  {
    auto stmt = TANDEL_TRY(conn.cached("SELECT state, COUNT(*) FROM photo GROUP BY state"));
    while (TANDEL_TRY(stmt->step())) {
      auto state = parse_state(TANDEL_TRY(stmt->text(0)));
      // A state word this code does not know is left out of the counts instead of failing them.
      if (!state) continue;
      c.by_state[static_cast<std::size_t>(*state)] = TANDEL_TRY(stmt->uint64(1));
    }
  }
  std::uint64_t unusable = 0;
  {
    // SQLite keeps the written order for a CROSS JOIN, so it walks the few descriptions picked by
    // parsed and looks up their photos, not the other way round. Both 0 and 2 make a description
    // unusable for search; 0 alone counts as unparsed.
    auto stmt = TANDEL_TRY(conn.cached(
        "SELECT COUNT(*), COUNT(*) FILTER (WHERE d.parsed = 0)\n"
        "FROM description d CROSS JOIN photo p ON p.description_id = d.id\n"
        "WHERE d.parsed IN (0, 2) AND p.state = 'described'"));
    if (TANDEL_TRY(stmt->step())) {
      unusable = TANDEL_TRY(stmt->uint64(0));
      c.unparsed = TANDEL_TRY(stmt->uint64(1));
    }
  }
  // Skipped photos are not in the total; they are reported as videos below.
  for (PhotoState s : {PhotoState::New, PhotoState::Prepared, PhotoState::Submitted, PhotoState::Described,
                       PhotoState::Failed})
    c.total += c.state(s);
  std::uint64_t described = c.state(PhotoState::Described);
  // With 100 described photos, 7 of them at parsed 0 and 3 at 2, unusable is 10 and 90 are
  // searchable. The comparison keeps the unsigned subtraction from wrapping, as the two numbers
  // come from separate queries.
  c.searchable = described > unusable ? described - unusable : 0;
  c.videos = c.state(PhotoState::Skipped);
  return c;
}

StoreResult<tandel_core::search::PhotoEntry> Index::photo_entry(std::int64_t local_id,
                                                                const std::optional<std::string>& expected_uuid) {
  using tandel_core::search::PhotoEntry;
  auto stmt = TANDEL_TRY(conn.cached(
      "SELECT p.uuid, p.state, p.error, d.describe_version, d.raw, d.parsed, d.stored_at\n"
      "FROM photo p LEFT JOIN description d ON d.id = p.description_id\n"
      "WHERE p.local_id = ?1"));
  TANDEL_TRY_VOID(stmt->bind(1, local_id));
  if (!TANDEL_TRY(stmt->step())) return PhotoEntry{PhotoEntry::NotInIndex{}};
  std::string uuid = TANDEL_TRY(stmt->text(0));
  // The same local id can name another photo in another catalogue, so the uuid settles it. Without
  // an expected uuid the check is left out.
  if (expected_uuid && *expected_uuid != uuid) return PhotoEntry{PhotoEntry::OtherCatalog{}};
  auto version = TANDEL_TRY(stmt->opt_text(3));
  auto raw = TANDEL_TRY(stmt->opt_text(4));
  // The left join gives nulls when no description is linked. The description decides here, not the
  // state word, so a photo that has one is shown with it in whatever state it is.
  if (!version || !raw) {
    std::string state = TANDEL_TRY(stmt->text(1));
    auto error = TANDEL_TRY(stmt->opt_text(2));
    PhotoEntry::NotDescribed nd;
    nd.state = std::string(word(parse_state(state).value_or(PhotoState::New)));
    if (error) nd.error = error_code(*error);
    return PhotoEntry{std::move(nd)};
  }
  std::int64_t parsed = TANDEL_TRY(stmt->int64(5));
  std::int64_t stored_at = TANDEL_TRY(stmt->int64(6));
  tandel_core::search::PhotoDescription pd;
  // A time of 0 or below is left unset, since the cast would turn a negative one into a huge
  // number.
  if (stored_at > 0) pd.stored = static_cast<std::uint64_t>(stored_at);
  pd.describe_version = *version;
  auto value = tandel_base::json::parse(*raw);
  std::optional<tandel_protocol::describe::Description> read;
  // Only a description marked 1 is read into its fields. One marked 0 or 2, or one that no longer
  // reads, is shown as its JSON, and text that is not JSON becomes "null".
  if (parsed == 1 && value) {
    if (auto d = tandel_protocol::describe::Description::from_value(*value)) read = std::move(*d);
  }
  if (read) pd.description = std::move(*read);
  else pd.description = value ? tandel_base::json::dump(*value) : std::string("null");
  return PhotoEntry{PhotoEntry::Described{std::move(pd)}};
}

}  // namespace tandel_search::store
