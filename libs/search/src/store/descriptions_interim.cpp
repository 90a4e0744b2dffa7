// Stands in for the descriptions store until it is merged: the description
// rows, photo links and result items, without the full-text, entity and tag
// rows. The descriptions store replaces this file as a whole.
#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_protocol/describe.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/store/descriptions.hpp"
#include "tandel_search/store/index.hpp"

namespace tandel_search::store {

// Succeeds without a change when the key has no description. The full-text tables are cleared here
// although index_description below writes nothing to them.
StoreResult<void> delete_description(sql::Connection& conn, std::string_view item_key) {
  std::int64_t id = 0;
  {
    auto stmt = TANDEL_TRY(conn.cached("SELECT id FROM description WHERE item_key = ?1"));
    TANDEL_TRY_VOID(stmt->bind(1, item_key));
    if (!TANDEL_TRY(stmt->step())) return {};
    // The id is copied out so that the cached query can be let go at the end of the block, before
    // the deletes begin.
    id = TANDEL_TRY(stmt->int64(0));
  }
  TANDEL_TRY_VOID(conn.execute("DELETE FROM doc_fts WHERE rowid = ?1", id));
  // Must come before the description is deleted, because the subquery needs the entity rows that
  // belong to it.
  TANDEL_TRY_VOID(
      conn.execute("DELETE FROM entity_fts WHERE rowid IN (SELECT id FROM entity WHERE description_id = ?1)", id));
  TANDEL_TRY_VOID(conn.execute("DELETE FROM description WHERE id = ?1", id));
  TANDEL_TRY_VOID(conn.execute(
      "UPDATE photo SET description_id = NULL, people_count = NULL, has_text = NULL WHERE description_id = ?1", id));
  return {};
}

// Reports success without writing anything. An answer that store_description counts as Indexed
// therefore has its description row and photo link, but no search rows.
StoreResult<void> index_description(sql::Connection&, std::int64_t, const tandel_protocol::describe::Description&) {
  return {};
}

// Size and version are checked before the old description is deleted, so a rejected answer leaves
// it untouched. The several statements are not wrapped in a transaction here; that is left to the
// caller.
StoreResult<StoreOutcome> store_description(sql::Connection& conn, std::string_view item_key,
                                            std::string_view version, const tandel_base::json::Value& result,
                                            std::int64_t stored_at) {
  std::string raw = tandel_base::json::dump(result);
  if (raw.size() > 65536) return StoreOutcome{StoreOutcome::Rejected, "result_too_large"};
  if (version.empty() || version.size() > 64) return StoreOutcome{StoreOutcome::Rejected, "bad_describe_version"};
  TANDEL_TRY_VOID(delete_description(conn, item_key));
  // 0 stands for a version not read here, 1 for an answer that was read, 2 for one that could not
  // be. read_newly_known asks for rows with 0, so a row with 2 is not tried again.
  int parsed = 0;
  std::optional<tandel_protocol::describe::Description> d;
  if (version == "v4") {
    auto r = tandel_protocol::describe::Description::from_value(result);
    parsed = r ? 1 : 2;
    if (r) d = std::move(*r);
  }
  // Empty unless the answer was read, so an unread answer is not mistaken for one with no people
  // or no text.
  std::optional<std::string> caption;
  std::optional<std::int64_t> people;
  std::optional<std::int64_t> has_text;
  if (d) {
    caption = d->caption;
    people = d->people.count;
    has_text = d->text.empty() ? 0 : 1;
  }
  TANDEL_TRY_VOID(conn.execute(
      "INSERT INTO description (item_key, describe_version, raw, parsed, caption, people_count, has_text, stored_at)\n"
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
      item_key, version, raw, parsed, caption, people, has_text, stored_at));
  // Read straight after the insert, while the last rowid is still that of the description.
  std::int64_t id = conn.last_insert_rowid();
  if (d) TANDEL_TRY_VOID(index_description(conn, id, *d));
  TANDEL_TRY_VOID(conn.execute(
      "UPDATE photo SET description_id = ?1, people_count = ?2, has_text = ?3 WHERE item_key = ?4", id, people,
      has_text, item_key));
  return StoreOutcome{parsed == 1 ? StoreOutcome::Indexed : parsed == 0 ? StoreOutcome::Unparsed
                                                                        : StoreOutcome::Unreadable,
                      {}};
}

// Sorts each item into the tally and goes on past bad ones; a database error stops the page and is
// returned. unlinked is counted in addition to indexed, unparsed or unreadable, so the fields can
// add up to more than the number of items.
StoreResult<ItemTally> store_items(sql::Connection& conn, std::span<const tandel_protocol::index::ResultItem> items,
                                   std::int64_t now) {
  using tandel_protocol::index::ResultState;
  ItemTally tally;
  // The condition on state protects a photo that already has its description from a failure
  // reported later.
  constexpr sql::Sql fail =
      "UPDATE photo SET state = 'failed', attempts = 0, next_try_at = ?2, error = ?3\n"
      "WHERE item_key = ?1 AND state != 'described' AND is_video = 0";
  for (const auto& item : items) {
    if (!tandel_protocol::index::is_valid_id(item.key)) {
      ++tally.skipped;
      continue;
    }
    if (item.state.word == ResultState::Succeeded) {
      if (!item.describe_version || !item.result) {
        ++tally.skipped;
        continue;
      }
      {
        // Asked before storing, so that a late answer cannot bring back an item whose key was
        // removed.
        auto stmt = TANDEL_TRY(conn.cached("SELECT 1 FROM removed_key WHERE item_key = ?1"));
        TANDEL_TRY_VOID(stmt->bind(1, item.key));
        if (TANDEL_TRY(stmt->step())) {
          ++tally.removed;
          continue;
        }
      }
      auto outcome = TANDEL_TRY(store_description(conn, item.key, *item.describe_version, *item.result, now));
      if (outcome.kind == StoreOutcome::Rejected) {
        // 604800 seconds are 7 times 86400, so a rejected answer has its photo tried again a week
        // after now.
        TANDEL_TRY_VOID(conn.execute(fail, item.key, now + 604800, outcome.code));
        ++tally.skipped;
        continue;
      }
      if (outcome.kind == StoreOutcome::Indexed) ++tally.indexed;
      else if (outcome.kind == StoreOutcome::Unparsed) ++tally.unparsed;
      else ++tally.unreadable;
      // The photo counts as described once the raw answer is stored, even if it could not be
      // parsed. Zero changed rows means no photo with this key, or a video.
      int changed = TANDEL_TRY(conn.execute(
          "UPDATE photo SET state = 'described', attempts = 0, error = NULL\nWHERE item_key = ?1 AND is_video = 0",
          item.key));
      if (changed == 0) ++tally.unlinked;
    } else if (item.state.word == ResultState::Failed) {
      std::string code = item.error ? error_code(*item.error) : "failed";
      TANDEL_TRY_VOID(conn.execute(fail, item.key, now + 604800, code));
      ++tally.failed;
    } else {
      ++tally.skipped;
    }
  }
  return tally;
}

// The keys are gathered first and the query is closed before any row is deleted from the table it
// reads. A failed delete returns before the commit.
StoreResult<std::uint64_t> Index::prune_orphan_descriptions() {
  auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
  std::vector<std::string> keys;
  {
    auto stmt = TANDEL_TRY(
        conn.prepare("SELECT item_key FROM description WHERE item_key NOT IN (SELECT item_key FROM photo)"));
    while (TANDEL_TRY(stmt.step())) keys.push_back(TANDEL_TRY(stmt.text(0)));
  }
  for (const auto& key : keys) TANDEL_TRY_VOID(delete_description(conn, key));
  TANDEL_TRY_VOID(tx.commit());
  return keys.size();
}

// Takes up to 2000 rows at a time and commits after each batch, so the work done stays if a later
// batch fails.
StoreResult<void> Index::read_newly_known() {
  std::int64_t last = 0;
  for (;;) {
    struct Row {
      std::int64_t id;
      std::string key, version, raw;
      std::int64_t stored_at;
    };
    std::vector<Row> rows;
    {
      auto stmt = TANDEL_TRY(conn.prepare(
          "SELECT id, item_key, describe_version, raw, stored_at FROM description\n"
          "WHERE parsed = 0 AND describe_version IN rarray(?1) AND id > ?2\n"
          "ORDER BY id LIMIT ?3"));
      TANDEL_TRY_VOID(stmt.bind(1, sql::TextList(std::begin(readable_versions), std::end(readable_versions))));
      TANDEL_TRY_VOID(stmt.bind(2, last));
      TANDEL_TRY_VOID(stmt.bind(3, 2000));
      while (TANDEL_TRY(stmt.step()))
        rows.push_back(Row{TANDEL_TRY(stmt.int64(0)), TANDEL_TRY(stmt.text(1)), TANDEL_TRY(stmt.text(2)),
                           TANDEL_TRY(stmt.text(3)), TANDEL_TRY(stmt.int64(4))});
    }
    if (rows.empty()) return {};
    auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
    for (const auto& row : rows) {
      // Storing again deletes the old row and inserts a new one, so the row's id changes while its
      // stored_at is passed through unchanged.
      auto value = tandel_base::json::parse(row.raw).value_or(tandel_base::json::Value());
      (void)TANDEL_TRY(store_description(conn, row.key, row.version, value, row.stored_at));
    }
    TANDEL_TRY_VOID(tx.commit());
    // Moves past every row of the batch, including one that was rejected or stays unparsed;
    // without this such a row would be selected again and again.
    last = rows.back().id;
  }
}

}  // namespace tandel_search::store
