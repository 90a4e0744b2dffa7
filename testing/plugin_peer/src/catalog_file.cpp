// Catalogue and search methods answered from a catalogue file. The file is
// opened read-only for each call, so a test changes the catalogue by writing
// the file between calls. Every value from a request is bound, never written
// into a statement.
#include "catalog_file.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include <fmt/format.h>

#include "tandel_catalog_gen/photo_row.hpp"

namespace tandel_testing::plugin_peer {

namespace {

using Db = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Stmt = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Turns one bridge request into a script by querying the catalogue and, for searches and scans,
// updating state kept between calls. `answer` picks the method, opens its own connection, takes
// the lock and builds the reply from the helpers here, which wrap SQLite handles, read columns and
// match search entries. Collections, shown sources and open scans live in the object under that
// one lock, which the small accessors take as well. A handle that could not be opened or prepared
// comes back as an empty pointer, which callers test before use where they expect failure.
Db open_catalog(const std::filesystem::path& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // Owned before the result is checked, because SQLite usually hands back a connection even when
  // opening fails, and that one must be closed too.
  Db db(raw, sqlite3_close);
  if (rc != SQLITE_OK) return Db(nullptr, sqlite3_close);
  return db;
}

// The length is passed along, so the text need not end in a zero byte. The statement must be
// finalized before its connection closes, which holds when callers declare it after the Db.
Stmt prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
    return Stmt(nullptr, sqlite3_finalize);
  return Stmt(raw, sqlite3_finalize);
}

// Collects the first column of each row; a statement that cannot be prepared gives an empty list.
std::vector<std::int64_t> ids_of(sqlite3* db, std::string_view sql) {
  std::vector<std::int64_t> out;
  auto stmt = prepare(db, sql);
  while (stmt && sqlite3_step(stmt.get()) == SQLITE_ROW) out.push_back(sqlite3_column_int64(stmt.get(), 0));
  return out;
}

std::optional<std::string> text_column(sqlite3_stmt* s, int i) {
  // NULL is tested first because SQLite returns a null pointer for it, from which a std::string
  // must not be built. This also keeps NULL apart from empty text.
  if (sqlite3_column_type(s, i) == SQLITE_NULL) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
}
std::optional<double> real_column(sqlite3_stmt* s, int i) {
  // SQLite reads NULL as 0.0, which is also a real latitude, so the type has to be asked for.
  if (sqlite3_column_type(s, i) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_double(s, i);
}

// row_of reads these by position, 0 for photoId to 21 for country, so a column added or moved here
// needs the same change there.
constexpr std::string_view row_columns =
    "photoId, missing, uuid, isVirtualCopy, masterPhotoId, fileFormat, isVideo, dateTimeOriginal, editCount, "
    "lastEditTime, rating, pickStatus, colorNameForLabel, cameraModel, lens, keywordTags, latitude, longitude, "
    "location, city, state, country";

// Needs a statement that selects row_columns and stands on a row. The row passes through the
// catalogue generator's own JSON writer and is parsed back, so its member names and null handling
// come from there.
Value row_of(sqlite3_stmt* s) {
  tandel_catalog_gen::Photo p;
  p.photo_id = sqlite3_column_int64(s, 0);
  p.missing = sqlite3_column_int64(s, 1) != 0;
  p.uuid = text_column(s, 2);
  p.is_virtual_copy = sqlite3_column_int64(s, 3) != 0;
  p.master_photo_id = sqlite3_column_int64(s, 4);
  p.file_format = text_column(s, 5);
  p.is_video = sqlite3_column_int64(s, 6) != 0;
  p.date_time_original = real_column(s, 7);
  // Read as an integer, NULL would become 0; the check leaves the field at its default instead.
  if (sqlite3_column_type(s, 8) != SQLITE_NULL) p.edit_count = sqlite3_column_int64(s, 8);
  p.last_edit_time = real_column(s, 9);
  p.rating = sqlite3_column_int64(s, 10);
  p.pick_status = sqlite3_column_int64(s, 11);
  p.color_name_for_label = text_column(s, 12);
  p.camera_model = text_column(s, 13);
  p.lens = text_column(s, 14);
  p.keyword_tags = text_column(s, 15).value_or("");
  p.latitude = real_column(s, 16);
  p.longitude = real_column(s, 17);
  p.location = text_column(s, 18).value_or("");
  p.city = text_column(s, 19).value_or("");
  p.state = text_column(s, 20).value_or("");
  p.country = text_column(s, 21).value_or("");
  auto v = tandel_base::json::parse(tandel_catalog_gen::row_json(p));
  return v ? *v : Value::object();
}

// A negative, fractional or textual value counts as absent, so the caller's default applies.
std::optional<std::uint64_t> unsigned_param(const Value& params, const char* key) {
  auto it = params.find(key);
  if (it == params.end() || !it->is_number_unsigned()) return std::nullopt;
  return it->get<std::uint64_t>();
}

// Lower-case ASCII words of a text.
std::vector<std::string> words_of_text(std::string_view text) {
  std::vector<std::string> out;
  std::string word;
  for (char c : text) {
    // Bytes from 0x80 up belong to words, so UTF-8 letters do not split them: "São Paulo" gives
    // two words. The cast is needed because isalnum is undefined for negative char values.
    if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      out.push_back(std::move(word));
      // A moved-from string has no specified content, so it is cleared before the next word.
      word.clear();
    }
  }
  // The last word has no separator after it to push it out.
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

// One entry of a search description: the ids it matches, or none when it is
// not one this peer knows (Lightroom then refuses the search).
std::optional<std::set<std::int64_t>> entry_ids(sqlite3* db, const Value& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto criteria = entry.value("criteria", std::string());
  auto operation = entry.value("operation", std::string());
  std::set<std::int64_t> out;
  if (criteria == "hasGPSData") {
    // Without a value the entry asks for photos that have a position; any value other than true
    // asks for those that lack one.
    const bool want = entry.contains("value") ? entry["value"] == true : true;
    // The two conditions are exact opposites: a photo with a latitude but no longitude counts as
    // having no position.
    const char* sql = want ? "SELECT photoId FROM photos WHERE latitude IS NOT NULL AND longitude IS NOT NULL"
                           : "SELECT photoId FROM photos WHERE latitude IS NULL OR longitude IS NULL";
    for (auto id : ids_of(db, sql)) out.insert(id);
    return out;
  }
  // The field's name comes from this fixed list, never from the request.
  static constexpr std::pair<const char*, const char*> fields[] = {
      {"location", "SELECT photoId, location FROM photos WHERE "},
      {"city", "SELECT photoId, city FROM photos WHERE "},
      {"state", "SELECT photoId, state FROM photos WHERE "},
      {"country", "SELECT photoId, country FROM photos WHERE "}};
  const char* select = nullptr;
  for (const auto& [name, sql] : fields)
    if (criteria == name) select = sql;
  // An unknown field, or a value that is missing or not text, refuses the entry instead of
  // matching nothing.
  if (!select || !entry.contains("value") || !entry["value"].is_string()) return std::nullopt;
  const std::string value = entry["value"].get<std::string>();
  std::string sql = select;
  if (operation == "!=") {
    // In SQL, NULL != 'Paris' is NULL and would drop the row. COALESCE turns an unset city into
    // '', so it matches "not Paris" and is left out for "not empty". The name put into the text
    // has already matched the list above.
    sql += fmt::format("COALESCE({}, '') != ?1", criteria);
  } else if (operation == "words") {
    // Only narrows the rows down; the words themselves are compared below, and this statement has
    // no parameter to bind.
    sql += fmt::format("{} IS NOT NULL", criteria);
  } else {
    return std::nullopt;
  }
  auto stmt = prepare(db, sql);
  if (!stmt) return std::nullopt;
  if (operation == "!=") sqlite3_bind_text(stmt.get(), 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  const auto wanted = words_of_text(value);
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    const auto id = sqlite3_column_int64(stmt.get(), 0);
    // For "!=" the statement has already decided, so each row it returns is a match.
    if (operation == "!=") {
      out.insert(id);
      continue;
    }
    // Every word of the value begins a word of the field, as Lightroom's "contains words".
    const auto have = words_of_text(text_column(stmt.get(), 1).value_or(""));
    // all_of is true for an empty list, so a value without words, such as "--", is ruled out here
    // and matches nothing. "fran san" matches "San Francisco", as order does not count, but
    // "cisco" does not, as it begins no word.
    const bool all = !wanted.empty() && std::all_of(wanted.begin(), wanted.end(), [&](const std::string& w) {
      return std::any_of(have.begin(), have.end(), [&](const std::string& h) { return h.starts_with(w); });
    });
    if (all) out.insert(id);
  }
  return out;
}

}  // namespace

CatalogFile::CatalogFile(std::filesystem::path path, std::optional<std::size_t> partial_rows)
    : path_(std::move(path)), partial_rows_(partial_rows), sources_(Value::array({Value{{"kind", "folder"}, {"name", "All Photographs"}}})) {}

// Returns a copy made under the lock. An unknown name and an emptied collection both give an empty
// list.
std::vector<std::int64_t> CatalogFile::collection(const std::string& name) const {
  std::lock_guard guard(lock_);
  auto it = collections_.find(name);
  return it == collections_.end() ? std::vector<std::int64_t>{} : it->second;
}

Value CatalogFile::sources() const {
  std::lock_guard guard(lock_);
  return sources_;
}

// Uses a connection of its own and no lock, so `answer` can call it before it takes either. No
// value means that the photo was not found; an empty string means that it is there without a uuid.
std::optional<std::string> CatalogFile::uuid_of(std::int64_t id) const {
  Db db = open_catalog(path_);
  if (!db) return std::nullopt;
  auto stmt = prepare(db.get(), "SELECT uuid FROM photos WHERE photoId = ?1");
  if (!stmt) return std::nullopt;
  sqlite3_bind_int64(stmt.get(), 1, id);
  if (sqlite3_step(stmt.get()) != SQLITE_ROW) return std::nullopt;
  return text_column(stmt.get(), 0).value_or("");
}

void CatalogFile::expire_scans() {
  std::lock_guard guard(lock_);
  // next_scan_ is left alone, so new scans get new names and an expired name does not become valid
  // again.
  scans_.clear();
}

// No value means that the request is not answered from the catalogue file, either because the
// method is not listed or because the selected photo is not in it.
std::optional<Script> CatalogFile::answer(const Call& call, std::optional<std::int64_t> selected) {
  const std::string& m = call.method;
  const Value& params = call.params;
  static constexpr const char* methods[] = {"catalog.info", "catalog.check", "catalog.photos", "catalog.endScan",
                                            "catalog.find", "search.show", "search.restoreSources"};
  // The selected photo, when it is one of the file's; other selections are the in-memory photos'.
  if (m == "photo.current" && selected) {
    if (auto uuid = uuid_of(*selected)) return Script{ok(call, Value{{"photoId", *selected}, {"uuid", *uuid}})};
    return std::nullopt;
  }
  if (std::find(std::begin(methods), std::end(methods), m) == std::end(methods)) return std::nullopt;
  // Declared before the statements below, so it is destroyed after them; sqlite3_close refuses a
  // connection that still has statements open.
  Db db = open_catalog(path_);
  if (!db) return Script{fail(call, "CATALOG_UNAVAILABLE", "the catalogue file cannot be opened")};
  // Held to the end, so a request's reads and changes of the shared state form one step.
  // collection(), sources() and expire_scans() take the same lock and must not be called from here
  // on.
  std::lock_guard guard(lock_);

  if (m == "catalog.info" || m == "catalog.check") {
    auto ids = ids_of(db.get(), "SELECT photoId FROM photos ORDER BY photoId");
    Value result{{"photoCount", ids.size()}};
    if (m == "catalog.info") result["path"] = path_.string();
    else result["maxPhotoId"] = ids.empty() ? 0 : ids.back();
    return Script{ok(call, std::move(result))};
  }
  if (m == "catalog.endScan") {
    // Ending a scan that is unknown or already gone is not an error.
    if (auto it = params.find("scan"); it != params.end() && it->is_string()) scans_.erase(it->get<std::string>());
    return Script{ok(call, Value::object())};
  }
  if (m == "catalog.photos") {
    // A list of ids takes precedence over paging: offset, limit and idsOnly are then not looked
    // at.
    if (auto wanted = params.find("photoIds"); wanted != params.end()) {
      if (!wanted->is_array()) return Script{fail(call, "BAD_PARAMS", "photoIds must be an array")};
      auto stmt = prepare(db.get(), fmt::format("SELECT {} FROM photos WHERE photoId = ?1", row_columns));
      Value rows = Value::array();
      Value not_found = Value::array();
      bool partial = false;
      for (const auto& id : *wanted) {
        // Skipped ids appear in neither list and do not count towards the row limit.
        if (!id.is_number_integer()) continue;
        // Ids that were not found use up the limit too. With a limit of 2 and ids 1, 99, 3, where
        // 99 is absent, the answer holds one row and one missing id, leaves 3 out and says it is
        // partial. A request for exactly two ids ends before this test and is complete.
        if (partial_rows_ && rows.size() + not_found.size() >= *partial_rows_) {
          partial = true;
          break;
        }
        // A statement that has been stepped must be reset before SQLite accepts a new binding.
        sqlite3_reset(stmt.get());
        sqlite3_bind_int64(stmt.get(), 1, id.get<std::int64_t>());
        if (sqlite3_step(stmt.get()) == SQLITE_ROW) rows.push_back(row_of(stmt.get()));
        else not_found.push_back(id);
      }
      // Taken before `rows` is moved into the answer.
      const auto count = rows.size();
      return Script{ok(call, Value{{"rows", std::move(rows)}, {"notFound", std::move(not_found)}, {"count", count},
                                   {"partial", partial}})};
    }
    const std::uint64_t offset = unsigned_param(params, "offset").value_or(0);
    const std::uint64_t limit = unsigned_param(params, "limit").value_or(100);
    const bool ids_only = params.value("idsOnly", false);
    if (ids_only) {
      std::string scan;
      if (auto it = params.find("scan"); it != params.end() && it->is_string()) {
        scan = it->get<std::string>();
        // Reached after endScan or expire_scans as well as for a name that was never issued.
        if (!scans_.contains(scan)) return Script{fail(call, "SCAN_NOT_FOUND", "the scan has expired")};
      } else {
        scan = fmt::format("scan-{}", next_scan_++);
        // The ids are saved at the first page and later pages read this list, so rewriting the
        // file during a scan neither shifts the pages nor changes the total.
        scans_[scan] = ids_of(db.get(), "SELECT photoId FROM photos ORDER BY photoId");
      }
      const auto& ids = scans_[scan];
      // Both ends are held within the list. With 250 ids, offset 200 and limit 100 give ids 200 to
      // 249 and done; offset 300 gives an empty page at 250, also done.
      const std::uint64_t from = std::min<std::uint64_t>(offset, ids.size());
      const std::uint64_t to = std::min<std::uint64_t>(from + limit, ids.size());
      Value page = Value::array();
      for (auto i = from; i < to; ++i) page.push_back(ids[i]);
      return Script{ok(call, Value{{"scan", scan}, {"photoIds", std::move(page)}, {"total", ids.size()},
                                   {"offset", from}, {"nextOffset", to}, {"done", to >= ids.size()},
                                   {"partial", false}})};
    }
    // Pages of full rows have no saved scan: the total and the rows are read from the file anew
    // for each page, and "scan" stays empty.
    const auto total = ids_of(db.get(), "SELECT photoId FROM photos").size();
    auto stmt = prepare(db.get(), fmt::format("SELECT {} FROM photos ORDER BY photoId LIMIT ?1 OFFSET ?2", row_columns));
    // Capped so that the unsigned values fit SQLite's signed integers; a huge limit would
    // otherwise turn negative, which SQLite takes as no limit.
    sqlite3_bind_int64(stmt.get(), 1, static_cast<std::int64_t>(std::min<std::uint64_t>(limit, 1u << 30)));
    sqlite3_bind_int64(stmt.get(), 2, static_cast<std::int64_t>(std::min<std::uint64_t>(offset, 1ull << 40)));
    Value rows = Value::array();
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) rows.push_back(row_of(stmt.get()));
    // With 250 photos, offset 200 and limit 100 return 50 rows, so next is 250 and the listing is
    // done. An offset past the end is also brought back to the total.
    const std::uint64_t next = std::min<std::uint64_t>(offset + rows.size(), total);
    return Script{ok(call, Value{{"scan", ""}, {"rows", std::move(rows)}, {"total", total}, {"offset", offset},
                                 {"nextOffset", next}, {"done", next >= total}, {"partial", false}})};
  }
  if (m == "catalog.find") {
    auto desc = params.find("searchDesc");
    if (desc == params.end() || !desc->is_object())
      return Script{fail(call, "BAD_PARAMS", "searchDesc must be an object")};
    std::set<std::int64_t> found;
    if (auto entries = desc->find("entries"); entries != desc->end() && entries->is_array()) {
      for (const auto& e : *entries) {
        auto ids = entry_ids(db.get(), e);
        // One entry that cannot be run fails the whole search, even when the others matched.
        if (!ids) return Script{fail(call, "FIND_FAILED", "Lightroom could not run the search")};
        // A photo needs to match only one of the entries; the set drops repeats and puts the ids
        // in ascending order.
        found.insert(ids->begin(), ids->end());
      }
    } else if (auto ids = entry_ids(db.get(), *desc)) {
      // Without an "entries" array the description itself is read as a single entry.
      found = std::move(*ids);
    } else {
      return Script{fail(call, "FIND_FAILED", "Lightroom could not run the search")};
    }
    // No match is answered with an empty object instead of an empty array, so a client meets both
    // shapes under "photoIds".
    if (found.empty()) return Script{ok(call, Value{{"photoIds", Value::object()}})};
    return Script{ok(call, Value{{"photoIds", Value(std::vector<std::int64_t>(found.begin(), found.end()))}})};
  }
  if (m == "search.show") {
    const std::string name = params.value("collectionName", std::string("Search"));
    auto stmt = prepare(db.get(), "SELECT 1 FROM photos WHERE photoId = ?1");
    std::vector<std::int64_t> kept;
    Value not_found = Value::array();
    if (auto ids = params.find("photoIds"); ids != params.end() && ids->is_array()) {
      for (const auto& id : *ids) {
        if (!id.is_number_integer()) continue;
        sqlite3_reset(stmt.get());
        sqlite3_bind_int64(stmt.get(), 1, id.get<std::int64_t>());
        // Keeps the order of the request, and an id sent twice is kept and counted twice.
        if (sqlite3_step(stmt.get()) == SQLITE_ROW) kept.push_back(id.get<std::int64_t>());
        else not_found.push_back(id);
      }
    }
    const Value shown = Value::array({Value{{"kind", "collection"}, {"name", name}}});
    Value result{{"added", kept.size()}, {"notFound", std::move(not_found)}};
    // Compared before sources_ is replaced below. Showing the same collection again is no change,
    // so "previous" is left out and does not name the results as the place to go back to.
    const bool changed = sources_ != shown;
    result["sourceChanged"] = changed;
    if (changed) {
      Value previous{{"sources", sources_}, {"module", "library"}};
      if (selected) previous["photoId"] = *selected;
      result["previous"] = std::move(previous);
    }
    std::optional<std::int64_t> select;
    if (auto s = params.find("select"); s != params.end() && s->is_number_integer()) select = s->get<std::int64_t>();
    // A photo to select is confirmed only when it is among those kept, which has to be checked
    // before `kept` is moved away on the next line.
    if (select && std::find(kept.begin(), kept.end(), *select) != kept.end()) result["selectedPhotoId"] = *select;
    collections_[name] = std::move(kept);
    sources_ = shown;
    return Script{ok(call, std::move(result))};
  }
  // search.restoreSources: the earlier sources come back and the results collection is emptied.
  auto sources = params.find("sources");
  // Checked before anything changes, so a refused request leaves the collections and sources as
  // they were.
  if (sources == params.end() || !sources->is_array()) return Script{fail(call, "BAD_PARAMS", "sources must be an array")};
  // The names stay in the map and only their ids go, for every collection made so far.
  for (auto& [name, ids] : collections_) ids.clear();
  sources_ = *sources;
  Value result = Value::object();
  // Handed back as it was sent, without looking it up in the file.
  if (auto photo = params.find("photoId"); photo != params.end() && photo->is_number_integer()) result["selectedPhotoId"] = *photo;
  return Script{ok(call, std::move(result))};
}

}  // namespace tandel_testing::plugin_peer
