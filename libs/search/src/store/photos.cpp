// Photo rows kept in step with the catalogue: batches of scanned photos,
// removals with thirty-day tombstones, the cheap change readings and the pass
// flags; and the positions with their place names.
#include <algorithm>

#include "store/place_names.hpp"
#include "tandel_base/try.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/store/descriptions.hpp"
#include "tandel_search/store/index.hpp"

namespace tandel_search::store {

namespace {

// Each photo of a scanned batch is matched to its row first by local id and then by uuid, so the
// row follows the photo when ids change, and then its fields, keywords and position are written.
// Upserts, removals and position clearing each open one transaction around a loop, while the
// helpers that take a connection open none and rely on their caller's. Removal by request leaves a
// tombstone in removed_key; removal because a local id was taken over does not. The life here is
// in seconds: 30 days of 86400.
constexpr std::int64_t tombstone_life = 2592000;

// A flag is a row in meta holding the text "1"; a missing row or another value reads as false, so
// a new index starts with its flags down.
StoreResult<bool> flag(sql::Connection& conn, std::string_view key) {
  auto v = TANDEL_TRY(meta_get(conn, key));
  return v && *v == "1";
}

StoreResult<void> store_photo(sql::Connection& conn, std::string_view catalog_id, const scan::ScannedPhoto& p) {
  // The item key joins the catalogue's id with the photo's uuid, so it stays the same when the
  // local id changes. Descriptions and tombstones are found by it.
  std::string key = scan::item_key(catalog_id, p.uuid);

  // The local id may now name another photo: that one goes, with its description.
  std::optional<std::string> held;
  {
    auto stmt = TANDEL_TRY(conn.cached("SELECT uuid FROM photo WHERE local_id = ?1"));
    TANDEL_TRY_VOID(stmt->bind(1, p.local_id));
    if (TANDEL_TRY(stmt->step())) held = TANDEL_TRY(stmt->text(0));
  }
  // This has to come before the move and the insert below. With the old row still in place the
  // move would hit the primary key, and the insert would turn into an update that keeps the old
  // photo's uuid and item key.
  if (held && *held != p.uuid) (void)TANDEL_TRY(remove_photo(conn, p.local_id));

  // The same photo under an older local id moves, with everything that follows it.
  std::optional<std::int64_t> older;
  {
    auto stmt = TANDEL_TRY(conn.cached("SELECT local_id FROM photo WHERE uuid = ?1 AND local_id != ?2"));
    TANDEL_TRY_VOID(stmt->bind_all(p.uuid, p.local_id));
    if (TANDEL_TRY(stmt->step())) older = TANDEL_TRY(stmt->int64(0));
  }
  // The keyword and place tables declare ON UPDATE CASCADE on local_id, so their rows go along
  // with the new id. State, attempts and the description link stay on the row.
  if (older) TANDEL_TRY_VOID(conn.execute("UPDATE photo SET local_id = ?1 WHERE local_id = ?2", p.local_id, *older));

  // A description may be stored before the photo has a row here, since it is held by item key. Its
  // id and the two values copied from it are then put in the new row; without one the three stay
  // null.
  std::optional<std::int64_t> description_id;
  std::optional<std::int64_t> people_count;
  std::optional<std::int64_t> has_text;
  {
    auto stmt = TANDEL_TRY(conn.cached("SELECT id, people_count, has_text FROM description WHERE item_key = ?1"));
    TANDEL_TRY_VOID(stmt->bind(1, key));
    if (TANDEL_TRY(stmt->step())) {
      description_id = TANDEL_TRY(stmt->int64(0));
      people_count = TANDEL_TRY(stmt->opt_int64(1));
      has_text = TANDEL_TRY(stmt->opt_int64(2));
    }
  }
  // A video is skipped even when it has a description. The value counts for a new row only, as the
  // update branch below does not set state.
  std::string_view state = p.is_video ? "skipped" : description_id ? "described" : "new";

  {
    // The update branch leaves out state, description_id, people_count and has_text, so scanning
    // again does not undo indexing: a photo in 'submitted' with a new rating gets the rating and
    // stays 'submitted'. A new column read from the catalogue must be added to both halves.
    auto stmt = TANDEL_TRY(conn.cached(
        "INSERT INTO photo (local_id, uuid, item_key, master_id, is_virtual_copy, is_video, file_format,\n"
        "  date_time_original, captured, camera, lens, rating, pick, label, edit_count, last_edit_time, state,\n"
        "  description_id, people_count, has_text)\n"
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20)\n"
        "ON CONFLICT (local_id) DO UPDATE SET master_id = excluded.master_id,\n"
        "  is_virtual_copy = excluded.is_virtual_copy, is_video = excluded.is_video,\n"
        "  file_format = excluded.file_format, date_time_original = excluded.date_time_original,\n"
        "  captured = excluded.captured, camera = excluded.camera, lens = excluded.lens,\n"
        "  rating = excluded.rating, pick = excluded.pick, label = excluded.label,\n"
        "  edit_count = excluded.edit_count, last_edit_time = excluded.last_edit_time"));
    TANDEL_TRY_VOID(stmt->bind_all(p.local_id, p.uuid, key, p.master_id, p.is_virtual_copy, p.is_video,
                                   p.file_format, p.date_time_original, p.captured, p.camera, p.lens, p.rating,
                                   p.pick, p.label, p.edit_count, p.last_edit_time, state, description_id,
                                   people_count, has_text));
    (void)TANDEL_TRY(stmt->execute());
  }

  // The photo is in the catalogue again, so its tombstone goes in the same transaction.
  TANDEL_TRY_VOID(conn.execute("DELETE FROM removed_key WHERE item_key = ?1", key));

  // Keywords are replaced as a whole, so one taken off in the catalogue disappears here too, even
  // when the new list is empty.
  TANDEL_TRY_VOID(conn.execute("DELETE FROM photo_keyword WHERE local_id = ?1", p.local_id));
  if (!p.keywords.empty()) {
    // Two keywords can become equal once trimmed and lowered; the second then meets the primary
    // key and is ignored instead of failing the batch.
    auto stmt = TANDEL_TRY(conn.cached("INSERT OR IGNORE INTO photo_keyword (local_id, keyword) VALUES (?1, ?2)"));
    for (const auto& keyword : p.keywords) {
      std::string k = scan::lower(scan::trim(keyword));
      if (k.empty()) continue;
      TANDEL_TRY_VOID(stmt->bind_all(p.local_id, k));
      (void)TANDEL_TRY(stmt->execute());
    }
  }

  // Without a position the stored one stays; the positions check clears stale ones.
  if (p.gps) TANDEL_TRY_VOID(set_position(conn, p.local_id, p.gps));
  return {};
}

}  // namespace

// The first error returns before the commit, so the batch is stored whole or not at all.
StoreResult<void> Index::upsert_photos(std::span<const scan::ScannedPhoto> batch) {
  auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
  for (const auto& photo : batch) TANDEL_TRY_VOID(store_photo(conn, id, photo));
  TANDEL_TRY_VOID(tx.commit());
  return {};
}

// Returns false and changes nothing when the id has no row. The key is read first because the
// description is deleted by it and the row that holds it goes last. Callers that need a tombstone
// must write it themselves.
StoreResult<bool> remove_photo(sql::Connection& conn, std::int64_t local_id) {
  std::string key;
  {
    auto stmt = TANDEL_TRY(conn.cached("SELECT item_key FROM photo WHERE local_id = ?1"));
    TANDEL_TRY_VOID(stmt->bind(1, local_id));
    if (!TANDEL_TRY(stmt->step())) return false;
    key = TANDEL_TRY(stmt->text(0));
  }
  TANDEL_TRY_VOID(delete_description(conn, key));
  TANDEL_TRY_VOID(conn.execute("DELETE FROM photo WHERE local_id = ?1", local_id));
  return true;
}

StoreResult<void> Index::remove_photos(std::span<const std::int64_t> local_ids) {
  return remove_photos_at(local_ids, unix_now());
}

StoreResult<void> Index::remove_photos_at(std::span<const std::int64_t> local_ids, std::int64_t now) {
  auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
  for (std::int64_t local_id : local_ids) {
    // The key must be read before the removal, which deletes the row holding it; the tombstone
    // needs it afterwards.
    std::optional<std::string> key;
    {
      auto stmt = TANDEL_TRY(conn.cached("SELECT item_key FROM photo WHERE local_id = ?1"));
      TANDEL_TRY_VOID(stmt->bind(1, local_id));
      if (TANDEL_TRY(stmt->step())) key = TANDEL_TRY(stmt->text(0));
    }
    // An unknown id, or the second of two equal ids in the list, finds no row and leaves no
    // tombstone.
    if (!key || !TANDEL_TRY(remove_photo(conn, local_id))) continue;
    TANDEL_TRY_VOID(conn.execute(
        "INSERT INTO removed_key (item_key, removed_at) VALUES (?1, ?2)\n"
        "ON CONFLICT (item_key) DO UPDATE SET removed_at = excluded.removed_at",
        *key, now));
  }
  // Runs on each call, even for an empty list. With now at 3000000 the limit is 408000: a
  // tombstone from 407999 goes, one from 408000 stays.
  TANDEL_TRY_VOID(conn.execute("DELETE FROM removed_key WHERE removed_at < ?1", now - tombstone_life));
  TANDEL_TRY_VOID(tx.commit());
  return {};
}

StoreResult<std::vector<std::int64_t>> Index::local_ids() {
  auto stmt = TANDEL_TRY(conn.prepare("SELECT local_id FROM photo ORDER BY local_id"));
  std::vector<std::int64_t> out;
  while (TANDEL_TRY(stmt.step())) out.push_back(TANDEL_TRY(stmt.int64(0)));
  return out;
}

StoreResult<std::optional<std::int64_t>> Index::max_local_id() {
  auto stmt = TANDEL_TRY(conn.cached("SELECT MAX(local_id) FROM photo"));
  // MAX over an empty table still yields one row, holding null, so an empty index gives no value
  // through the line below.
  if (!TANDEL_TRY(stmt->step())) return std::optional<std::int64_t>{};
  return TANDEL_TRY(stmt->opt_int64(0));
}

StoreResult<std::uint64_t> Index::photo_count() {
  auto stmt = TANDEL_TRY(conn.cached("SELECT COUNT(*) FROM photo"));
  if (!TANDEL_TRY(stmt->step())) return std::uint64_t{0};
  return TANDEL_TRY(stmt->uint64(0));
}

StoreResult<bool> Index::scanned() { return flag(conn, "scanned"); }
StoreResult<bool> Index::pass_complete() { return flag(conn, "pass_complete"); }
StoreResult<bool> Index::first_pass_done() { return flag(conn, "first_pass_done"); }
StoreResult<bool> Index::needs_rebuild() { return flag(conn, "needs_rebuild"); }
StoreResult<void> Index::set_scanned() { return meta_set(conn, "scanned", "1"); }
StoreResult<void> Index::set_pass_complete() { return meta_set(conn, "pass_complete", "1"); }
StoreResult<void> Index::set_first_pass_done() { return meta_set(conn, "first_pass_done", "1"); }
StoreResult<void> Index::clear_needs_rebuild() {
  // Deleting the row is enough, since a missing flag reads as false.
  TANDEL_TRY_VOID(conn.execute("DELETE FROM meta WHERE key = 'needs_rebuild'"));
  return {};
}

// ---- Positions ---------------------------------------------------------------------------

StoreResult<void> set_position(sql::Connection& conn, std::int64_t local_id,
                               const std::optional<std::pair<double, double>>& position) {
  // Both stay null without a position, and the same update then clears the stored coordinates.
  std::optional<double> lat;
  std::optional<double> lon;
  if (position) {
    lat = position->first;
    lon = position->second;
  }
  TANDEL_TRY_VOID(conn.execute("UPDATE photo SET lat = ?2, lon = ?3 WHERE local_id = ?1", local_id, lat, lon));
  // photo_place has no unique key, so names from an earlier position would pile up beside the new
  // ones if they were not deleted first.
  TANDEL_TRY_VOID(conn.execute("DELETE FROM photo_place WHERE local_id = ?1", local_id));
  if (!position) return {};
  auto names = place_names_at(position->first, position->second);
  // The coordinates stay stored even when no name is found for them.
  if (names.empty()) return {};
  auto stmt = TANDEL_TRY(conn.cached("INSERT INTO photo_place (local_id, name) VALUES (?1, ?2)"));
  for (const auto& name : names) {
    TANDEL_TRY_VOID(stmt->bind_all(local_id, name));
    (void)TANDEL_TRY(stmt->execute());
  }
  return {};
}

StoreResult<std::vector<std::int64_t>> Index::positioned() {
  // Testing lat alone is enough because set_position writes both coordinates together.
  auto stmt = TANDEL_TRY(conn.prepare("SELECT local_id FROM photo WHERE lat IS NOT NULL"));
  std::vector<std::int64_t> out;
  while (TANDEL_TRY(stmt.step())) out.push_back(TANDEL_TRY(stmt.int64(0)));
  return out;
}

StoreResult<std::vector<std::int64_t>> Index::without_position(const std::set<std::int64_t>& local_ids) {
  // Ids without a photo row are left out of the answer, not reported as lacking a position.
  auto stmt = TANDEL_TRY(conn.prepare(
      "SELECT local_id FROM photo WHERE lat IS NULL AND local_id IN rarray(?1) ORDER BY local_id"));
  TANDEL_TRY_VOID(stmt.bind(1, sql::IntList(local_ids.begin(), local_ids.end())));
  std::vector<std::int64_t> out;
  while (TANDEL_TRY(stmt.step())) out.push_back(TANDEL_TRY(stmt.int64(0)));
  return out;
}

StoreResult<void> Index::clear_positions(std::span<const std::int64_t> local_ids) {
  auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
  // Passing no position clears the coordinates and deletes the place names in one go.
  for (std::int64_t local_id : local_ids) TANDEL_TRY_VOID(set_position(conn, local_id, std::nullopt));
  TANDEL_TRY_VOID(tx.commit());
  return {};
}

}  // namespace tandel_search::store
