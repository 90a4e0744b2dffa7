// The descriptions store: the server's raw answer for a photo, and for a
// readable one its full-text document, entities with attributes and tags;
// deleting and pruning them, storing pages of result items, and parsing
// stored answers again once their format is readable.
#include "tandel_search/store/descriptions.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_protocol/describe.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/person_entity.hpp"
#include "tandel_search/store/index.hpp"
#include "tandel_search/store/states.hpp"
#include "tandel_search/text.hpp"

namespace tandel_search::store {

namespace {

namespace describe = tandel_protocol::describe;

// Measured on the text dumped in store_with and compared with a plain greater-than, so a result of
// exactly 65536 bytes is still stored and one of 65537 is rejected.
constexpr std::size_t most_raw_bytes = 65536;
constexpr std::size_t most_version_bytes = 64;
constexpr std::int64_t retry_after_failure = 604800;  // seven days

// Takes the item key as ?1, the time of the next try as ?2 and the error code as ?3. A photo
// already described is left alone, so a late failure cannot take away an answer that was stored
// earlier; videos are left alone too.
constexpr sql::Sql fail_photo =
    "UPDATE photo SET state = 'failed', attempts = 0, next_try_at = ?2, error = ?3\n"
    "WHERE item_key = ?1 AND state != 'described' AND is_video = 0";

// The statements of the store, each borrowed from the connection's cache once
// and kept for a whole page of items, so that storing an item runs no cache
// lookups.
enum Slot {
  // A slot stands for one SQL text, so a new statement needs a slot of its own. slot_count has to
  // stay last, since it sizes the array in Statements.
  select_id, delete_doc, delete_entity_docs, delete_row, unlink_photo, insert_description, link_photo, insert_doc,
  insert_subject, insert_person, insert_attribute, insert_entity_doc, insert_tag, select_removed, mark_failed,
  mark_described, slot_count
};

// Keeps the borrowed statements until it is destroyed, so the connection must outlive it. A query
// taken from here is not reset by going out of scope; its reader has to call reset itself.
class Statements {
 public:
  explicit Statements(sql::Connection& conn) : conn(conn) {}

  // Borrows the statement on the first call for a slot and hands out the same one afterwards. From
  // the second call on the sql argument is ignored, so passing another text with a used slot would
  // run the old one. The pointer is good for as long as this object lives.
  StoreResult<sql::Statement*> get(Slot slot, sql::Sql sql) {
    auto& held = slots_[slot];
    if (!held) held.emplace(TANDEL_TRY(conn.cached(sql)));
    return &**held;
  }

  // Binds the values in order to ?1, ?2 and so on, then executes. The result is the number of
  // changed rows, which store_items uses to tell whether a photo was there to update.
  template <class... Ts>
  StoreResult<int> run(Slot slot, sql::Sql sql, const Ts&... values) {
    sql::Statement* stmt = TANDEL_TRY(get(slot, sql));
    TANDEL_TRY_VOID(stmt->bind_all(values...));
    return TANDEL_TRY(stmt->execute());
  }

  sql::Connection& conn;

 private:
  std::array<std::optional<sql::Cached>, slot_count> slots_;
};

std::string normalized_trimmed(std::string_view s) { return text::normalize(text::trim(s)); }

std::string conditions_of(const describe::Description& d) {
  std::vector<std::string> words;
  for (const std::string_view w : {describe::word(d.time_of_day), describe::word(d.weather)}) {
    // Unknown values are dropped so that a search for the word "unknown" does not find photos that
    // merely lack a time of day or weather. If both drop out, the conditions column gets the join
    // of an empty list.
    if (!w.empty() && w != "unknown") words.emplace_back(w);
  }
  return text::joined(words);
}

// One entity row with its attribute rows and its full-text document.
StoreResult<void> insert_entity(Statements& st, bool subject, std::int64_t description_id, std::int64_t position,
                                std::string_view stored_name, std::string_view fts_name,
                                const std::vector<std::string>& stored_attributes,
                                const std::vector<std::string>& attributes, std::int64_t count) {
  // The two inserts differ in their SQL, hence the two slots. A person row has its count fixed at
  // 1 in the statement, and the count argument goes unused on that branch.
  if (subject) {
    TANDEL_TRY_VOID(st.run(insert_subject,
                           "INSERT INTO entity (description_id, position, name, count) VALUES (?1, ?2, ?3, ?4)",
                           description_id, position, stored_name, count));
  } else {
    TANDEL_TRY_VOID(st.run(insert_person,
                           "INSERT INTO entity (description_id, position, name, count) VALUES (?1, ?2, ?3, 1)",
                           description_id, position, stored_name));
  }
  // Has to be read before the attribute rows go in, because each of those inserts changes the
  // connection's last rowid.
  const std::int64_t entity_id = st.conn.last_insert_rowid();
  for (std::size_t k = 0; k < stored_attributes.size(); ++k) {
    TANDEL_TRY_VOID(st.run(insert_attribute, "INSERT INTO attribute (entity_id, position, value) VALUES (?1, ?2, ?3)",
                           entity_id, static_cast<std::int64_t>(k), stored_attributes[k]));
  }
  // The entity id doubles as the rowid of the full-text row. delete_with relies on this to find
  // the row again.
  TANDEL_TRY_VOID(st.run(insert_entity_doc, "INSERT INTO entity_fts (rowid, name, attrs) VALUES (?1, ?2, ?3)",
                         entity_id, fts_name, text::joined(attributes)));
  return {};
}

// Fills the search tables for a description row that already exists, using its id as the rowid in
// doc_fts. It removes nothing first, so rows left from an earlier indexing of the same id must be
// gone by then; store_with sees to that by deleting before it inserts.
StoreResult<void> index_with(Statements& st, std::int64_t id, const describe::Description& d) {
  std::vector<std::string> subjects;
  subjects.reserve(d.subjects.size());
  for (const auto& s : d.subjects) {
    // Puts the attributes in front of the name, so a subject "car" with the attributes "old" and
    // "red" is indexed as the phrase "old red car".
    std::string item;
    for (const auto& a : s.attributes) {
      item += a;
      item += ' ';
    }
    item += s.name;
    subjects.push_back(std::move(item));
  }
  TANDEL_TRY_VOID(st.run(
      insert_doc,
      "INSERT INTO doc_fts (rowid, caption, subjects, scene, activities, style, text, people, conditions, terms)\n"
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
      id, text::normalize(d.caption), text::joined(subjects), text::joined(d.scene), text::joined(d.activities),
      text::joined(d.style), text::joined(d.text), text::joined(d.people.described), conditions_of(d),
      text::joined(d.terms)));

  std::vector<std::string> stored;
  for (std::size_t i = 0; i < d.subjects.size(); ++i) {
    const auto& s = d.subjects[i];
    // One buffer serves all entities and is cleared for each. It holds the normalized values for
    // the attribute table, while the attributes as received go to insert_entity separately for the
    // full-text row.
    stored.clear();
    for (const auto& a : s.attributes) stored.push_back(normalized_trimmed(a));
    TANDEL_TRY_VOID(insert_entity(st, true, id, static_cast<std::int64_t>(i), normalized_trimmed(s.name),
                                  text::normalize(s.name), stored, s.attributes, s.count));
  }
  for (std::size_t i = 0; i < d.people.described.size(); ++i) {
    // People are numbered on from the subjects: with three subjects, the second person gets
    // position 3 + 1 = 4. Entities made from the same person share that position, and a person
    // that yields none leaves a gap.
    const auto position = static_cast<std::int64_t>(d.subjects.size() + i);
    for (const auto& e : person_entity(d.people.described[i])) {
      stored.clear();
      for (const auto& a : e.attributes) stored.push_back(text::normalize(a));
      const std::string name = text::normalize(e.name);
      TANDEL_TRY_VOID(insert_entity(st, false, id, position, name, name, stored, e.attributes, 1));
    }
  }

  const auto tags = [&](const std::vector<std::string>& items, std::string_view kind) -> StoreResult<void> {
    for (const auto& item : items) {
      const std::string value = normalized_trimmed(item);
      // An item that is blank after trimming and normalizing gets no tag row, though it was still
      // part of the text joined for doc_fts.
      if (value.empty()) continue;
      TANDEL_TRY_VOID(st.run(insert_tag, "INSERT INTO tag (description_id, kind, value) VALUES (?1, ?2, ?3)", id,
                             kind, value));
    }
    return {};
  };
  TANDEL_TRY_VOID(tags(d.scene, "scene"));
  TANDEL_TRY_VOID(tags(d.activities, "activity"));
  TANDEL_TRY_VOID(tags(d.style, "style"));
  return {};
}

// Removes whatever is stored for the key and succeeds without a change when there is nothing, so
// store_with can call it for new and known items alike.
StoreResult<void> delete_with(Statements& st, std::string_view item_key) {
  std::int64_t id = 0;
  {
    sql::Statement* stmt = TANDEL_TRY(st.get(select_id, "SELECT id FROM description WHERE item_key = ?1"));
    TANDEL_TRY_VOID(stmt->bind(1, item_key));
    const bool found = TANDEL_TRY(stmt->step());
    if (found) id = TANDEL_TRY(stmt->int64(0));
    // The statement stays borrowed after this block, so it is reset by hand, and before the early
    // return. Left on its row, it would keep a read open on the connection.
    stmt->reset();
    if (!found) return {};
  }
  // The full-text tables take part in no cascade, so their rows go first.
  TANDEL_TRY_VOID(st.run(delete_doc, "DELETE FROM doc_fts WHERE rowid = ?1", id));
  // The subquery finds the rows through the entity table, so this must run while the description's
  // entities still exist, that is, before the description row is deleted.
  TANDEL_TRY_VOID(st.run(delete_entity_docs,
                         "DELETE FROM entity_fts WHERE rowid IN (SELECT id FROM entity WHERE description_id = ?1)", id));
  TANDEL_TRY_VOID(st.run(delete_row, "DELETE FROM description WHERE id = ?1", id));
  // people_count and has_text on the photo are copies of the description's values, so they are
  // cleared together with the link.
  TANDEL_TRY_VOID(st.run(
      unlink_photo,
      "UPDATE photo SET description_id = NULL, people_count = NULL, has_text = NULL WHERE description_id = ?1", id));
  return {};
}

// Checks the result and version first, then replaces the old description, so a rejected answer
// leaves the earlier one in place. It opens no transaction itself: a caller that needs the delete
// and the inserts to stand or fall together has to hold one, as read_newly_known does.
StoreResult<StoreOutcome> store_with(Statements& st, std::string_view item_key, std::string_view version,
                                     const tandel_base::json::Value& result, std::int64_t stored_at) {
  std::string raw;
  try {
    raw = tandel_base::json::dump(result);
  } catch (const std::exception&) {
    return StoreOutcome{StoreOutcome::Rejected, "result_unreadable"};
  }
  if (raw.size() > most_raw_bytes) return StoreOutcome{StoreOutcome::Rejected, "result_too_large"};
  if (version.empty() || version.size() > most_version_bytes)
    return StoreOutcome{StoreOutcome::Rejected, "bad_describe_version"};

  TANDEL_TRY_VOID(delete_with(st, item_key));

  // 0 means the version is not among the readable ones, 1 that the answer was read, 2 that the
  // version is readable but this answer was not. Rows with 0 are picked up again by
  // read_newly_known; rows with 2 are not.
  int parsed = 0;
  std::optional<describe::Description> d;
  if (std::find(std::begin(readable_versions), std::end(readable_versions), version) != std::end(readable_versions)) {
    auto read = describe::Description::from_value(result);
    parsed = read ? 1 : 2;
    if (read) d = std::move(*read);
  }
  // These stay empty unless the answer was read, which keeps "not known" apart from a real zero,
  // such as a photo with no people in it.
  std::optional<std::string> caption;
  std::optional<std::int64_t> people;
  std::optional<std::int64_t> has_text;
  if (d) {
    caption = d->caption;
    people = d->people.count;
    has_text = d->text.empty() ? 0 : 1;
  }
  TANDEL_TRY_VOID(st.run(
      insert_description,
      "INSERT INTO description (item_key, describe_version, raw, parsed, caption, people_count, has_text, stored_at)\n"
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
      item_key, version, raw, parsed, caption, people, has_text, stored_at));
  // Taken before index_with, whose own inserts would replace the last rowid.
  const std::int64_t id = st.conn.last_insert_rowid();
  if (d) TANDEL_TRY_VOID(index_with(st, id, *d));
  // Changes no row when the key has no photo. The description is then kept without a link until a
  // photo with that key is stored again or prune_orphan_descriptions removes it.
  TANDEL_TRY_VOID(st.run(link_photo,
                         "UPDATE photo SET description_id = ?1, people_count = ?2, has_text = ?3 WHERE item_key = ?4",
                         id, people, has_text, item_key));
  return StoreOutcome{parsed == 1 ? StoreOutcome::Indexed : parsed == 0 ? StoreOutcome::Unparsed
                                                                        : StoreOutcome::Unreadable,
                      {}};
}

}  // namespace

StoreResult<StoreOutcome> store_description(sql::Connection& conn, std::string_view item_key,
                                            std::string_view version, const tandel_base::json::Value& result,
                                            std::int64_t stored_at) {
  Statements st(conn);
  return store_with(st, item_key, version, result, stored_at);
}

StoreResult<void> index_description(sql::Connection& conn, std::int64_t id, const describe::Description& d) {
  Statements st(conn);
  return index_with(st, id, d);
}

StoreResult<void> delete_description(sql::Connection& conn, std::string_view item_key) {
  Statements st(conn);
  return delete_with(st, item_key);
}

// Reads all keys before the first delete, so that the query is finished when its table starts to
// change. All deletes share one transaction, and the returned number is that of the orphans found.
StoreResult<std::uint64_t> Index::prune_orphan_descriptions() {
  auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
  std::vector<std::string> keys;
  {
    auto stmt =
        TANDEL_TRY(conn.prepare("SELECT item_key FROM description WHERE item_key NOT IN (SELECT item_key FROM photo)"));
    while (TANDEL_TRY(stmt.step())) keys.push_back(TANDEL_TRY(stmt.text(0)));
  }
  for (const auto& key : keys) TANDEL_TRY_VOID(delete_description(conn, key));
  TANDEL_TRY_VOID(tx.commit());
  return keys.size();
}

// Items are handled one by one, and a bad item is counted rather than ending the page; a database
// error does end it. No transaction is opened here, so whether the items before such an error are
// kept is up to the caller.
StoreResult<ItemTally> store_items(sql::Connection& conn, std::span<const tandel_protocol::index::ResultItem> items,
                                   std::int64_t now) {
  using tandel_protocol::index::ResultState;
  Statements st(conn);
  ItemTally tally;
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
        // A key listed in removed_key must not come back through an answer that arrives late, so
        // this is asked before anything is stored.
        sql::Statement* stmt = TANDEL_TRY(st.get(select_removed, "SELECT 1 FROM removed_key WHERE item_key = ?1"));
        TANDEL_TRY_VOID(stmt->bind(1, item.key));
        const bool removed = TANDEL_TRY(stmt->step());
        stmt->reset();
        if (removed) {
          ++tally.removed;
          continue;
        }
      }
      const auto outcome = TANDEL_TRY(store_with(st, item.key, *item.describe_version, *item.result, now));
      if (outcome.kind == StoreOutcome::Rejected) {
        // The photo is to be tried again after a week: with now at 1000, next_try_at becomes
        // 605800.
        TANDEL_TRY_VOID(st.run(mark_failed, fail_photo, item.key, now + retry_after_failure, outcome.code));
        ++tally.skipped;
        continue;
      }
      if (outcome.kind == StoreOutcome::Indexed) ++tally.indexed;
      else if (outcome.kind == StoreOutcome::Unparsed) ++tally.unparsed;
      else ++tally.unreadable;
      // Runs for unparsed and unreadable answers as well, since the raw answer is stored in those
      // cases too. No changed row means that the key has no photo or belongs to a video; unlinked
      // is then counted on top of the outcome.
      const int changed = TANDEL_TRY(st.run(
          mark_described,
          "UPDATE photo SET state = 'described', attempts = 0, error = NULL\nWHERE item_key = ?1 AND is_video = 0",
          item.key));
      if (changed == 0) ++tally.unlinked;
    } else if (item.state.word == ResultState::Failed) {
      const std::string code = item.error ? error_code(*item.error) : "failed";
      TANDEL_TRY_VOID(st.run(mark_failed, fail_photo, item.key, now + retry_after_failure, code));
      ++tally.failed;
    } else {
      ++tally.skipped;
    }
  }
  return tally;
}

// Works through the waiting rows in batches of up to 2000 by rising id, each batch in its own
// transaction. If a later batch fails, the earlier ones stay committed. With raw text held to
// 65536 bytes, a batch carries at most about 131 MB of it.
StoreResult<void> Index::read_newly_known() {
  struct Row {
    std::int64_t id;
    std::string key, version, raw;
    std::int64_t stored_at;
  };
  std::int64_t last = 0;
  for (;;) {
    std::vector<Row> rows;
    {
      auto stmt = TANDEL_TRY(conn.prepare(
          "SELECT id, item_key, describe_version, raw, stored_at FROM description\n"
          "WHERE parsed = 0 AND describe_version IN rarray(?1) AND id > ?2\n"
          "ORDER BY id LIMIT ?3"));
      // The list of versions is bound as one value through rarray, so the SQL stays the same
      // however many versions are readable.
      TANDEL_TRY_VOID(stmt.bind(1, sql::TextList(std::begin(readable_versions), std::end(readable_versions))));
      TANDEL_TRY_VOID(stmt.bind(2, last));
      TANDEL_TRY_VOID(stmt.bind(3, std::int64_t{2000}));
      while (TANDEL_TRY(stmt.step())) {
        rows.push_back(Row{TANDEL_TRY(stmt.int64(0)), TANDEL_TRY(stmt.text(1)), TANDEL_TRY(stmt.text(2)),
                           TANDEL_TRY(stmt.text(3)), TANDEL_TRY(stmt.int64(4))});
      }
    }
    if (rows.empty()) return {};
    auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
    Statements st(conn);
    for (const auto& row : rows) {
      // Text that is not JSON is stored again as null.
      auto value = tandel_base::json::parse(row.raw).value_or(tandel_base::json::Value());
      (void)TANDEL_TRY(store_with(st, row.key, row.version, value, row.stored_at));
    }
    TANDEL_TRY_VOID(tx.commit());
    // Going on from the last id read guarantees an end even if a row was rejected and still has
    // parsed = 0. Rows stored again get a new id, possibly a higher one, but their parsed value is
    // no longer 0, so the query passes over them.
    last = rows.back().id;
  }
}

}  // namespace tandel_search::store
