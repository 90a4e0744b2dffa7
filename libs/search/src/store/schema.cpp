// The index's schema, written as the migration steps that build it: step 0
// makes version 1, step 1 marks descriptions for a new reading (version 2),
// step 2 adds positions and place names (version 3).
#include "tandel_base/try.hpp"
#include "tandel_search/store/index.hpp"

namespace tandel_search::store {

namespace {

// Brings an index file up to the current schema by running the steps it has not had yet. The
// file's user_version says how many steps it has been through, and that number is also the index
// of the next one in migration_step and set_version. Each step commits together with its new
// version, so an interrupted migration goes on from the last finished step. Files in use have
// already passed the earlier texts, so a change to the schema needs a new step; editing an old one
// would reach new files only.
constexpr sql::Sql step0 =
    "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;\n"
    "CREATE TABLE sample_uuid (uuid TEXT PRIMARY KEY) WITHOUT ROWID;\n"
    "CREATE TABLE photo (\n"
    "  local_id INTEGER PRIMARY KEY,\n"
    "  uuid TEXT NOT NULL UNIQUE,\n"
    "  item_key TEXT NOT NULL UNIQUE,\n"
    "  master_id INTEGER NOT NULL,\n"
    "  is_virtual_copy INTEGER NOT NULL,\n"
    "  is_video INTEGER NOT NULL,\n"
    "  file_format TEXT,\n"
    "  date_time_original REAL,\n"
    "  captured TEXT,\n"
    "  camera TEXT,\n"
    "  lens TEXT,\n"
    "  rating INTEGER NOT NULL DEFAULT 0,\n"
    "  pick INTEGER NOT NULL DEFAULT 0,\n"
    "  label TEXT,\n"
    "  edit_count INTEGER,\n"
    "  last_edit_time REAL,\n"
    "  state TEXT NOT NULL DEFAULT 'new'\n"
    "    CHECK (state IN ('new', 'prepared', 'submitted', 'described', 'failed', 'skipped')),\n"
    "  attempts INTEGER NOT NULL DEFAULT 0,\n"
    "  next_try_at INTEGER NOT NULL DEFAULT 0,\n"
    "  sha256 TEXT,\n"
    "  error TEXT,\n"
    "  description_id INTEGER,\n"
    "  people_count INTEGER,\n"
    "  has_text INTEGER\n"
    ");\n"
    "CREATE INDEX photo_description ON photo (description_id);\n"
    "CREATE INDEX photo_state ON photo (state, captured);\n"
    "CREATE INDEX photo_captured ON photo (captured);\n"
    "CREATE TABLE photo_keyword (\n"
    "  local_id INTEGER NOT NULL REFERENCES photo (local_id) ON DELETE CASCADE ON UPDATE CASCADE,\n"
    "  keyword TEXT NOT NULL,\n"
    "  PRIMARY KEY (local_id, keyword)\n"
    ") WITHOUT ROWID;\n"
    "CREATE INDEX photo_keyword_keyword ON photo_keyword (keyword);\n"
    "CREATE TABLE removed_key (item_key TEXT PRIMARY KEY, removed_at INTEGER NOT NULL) WITHOUT ROWID;\n"
    "CREATE TABLE description (\n"
    "  id INTEGER PRIMARY KEY,\n"
    "  item_key TEXT NOT NULL UNIQUE,\n"
    "  describe_version TEXT NOT NULL,\n"
    "  raw TEXT NOT NULL,\n"
    "  parsed INTEGER NOT NULL CHECK (parsed IN (0, 1, 2)),\n"
    "  caption TEXT,\n"
    "  people_count INTEGER,\n"
    "  has_text INTEGER,\n"
    "  stored_at INTEGER NOT NULL\n"
    ");\n"
    "CREATE INDEX description_parsed ON description (parsed, describe_version);\n"
    "CREATE TABLE entity (\n"
    "  id INTEGER PRIMARY KEY,\n"
    "  description_id INTEGER NOT NULL REFERENCES description (id) ON DELETE CASCADE,\n"
    "  position INTEGER NOT NULL,\n"
    "  name TEXT NOT NULL,\n"
    "  count INTEGER NOT NULL\n"
    ");\n"
    "CREATE INDEX entity_description ON entity (description_id);\n"
    "CREATE TABLE attribute (\n"
    "  entity_id INTEGER NOT NULL REFERENCES entity (id) ON DELETE CASCADE,\n"
    "  position INTEGER NOT NULL,\n"
    "  value TEXT NOT NULL,\n"
    "  PRIMARY KEY (entity_id, position)\n"
    ") WITHOUT ROWID;\n"
    "CREATE TABLE tag (\n"
    "  description_id INTEGER NOT NULL REFERENCES description (id) ON DELETE CASCADE,\n"
    "  kind TEXT NOT NULL CHECK (kind IN ('scene', 'activity', 'style')),\n"
    "  value TEXT NOT NULL\n"
    ");\n"
    "CREATE INDEX tag_description ON tag (description_id);\n"
    "CREATE VIRTUAL TABLE doc_fts USING fts5 (\n"
    "  caption, subjects, scene, activities, style, text, people, conditions, terms,\n"
    "  tokenize = \"porter unicode61 remove_diacritics 2 tokenchars '-'\"\n"
    ");\n"
    "CREATE VIRTUAL TABLE entity_fts USING fts5 (\n"
    "  name, attrs,\n"
    "  tokenize = \"porter unicode61 remove_diacritics 2 tokenchars '-'\"\n"
    ");\n";

// Turns 1 back into 0 and leaves 2 as it is. The raw text stays, so a description can be read
// again from what is stored. Until then its photo counts as unparsed and not as searchable. On a
// new file the table is still empty and nothing changes.
constexpr sql::Sql step1 = "UPDATE description SET parsed = 0 WHERE parsed = 1;\n";

// The columns have no default, so photos already in the index start with null coordinates, which
// the position queries read as no position. The cascades make place names follow a photo when its
// local id changes and go when its row is deleted.
constexpr sql::Sql step2 =
    "ALTER TABLE photo ADD COLUMN lat REAL;\n"
    "ALTER TABLE photo ADD COLUMN lon REAL;\n"
    "CREATE TABLE photo_place (\n"
    "  local_id INTEGER NOT NULL REFERENCES photo (local_id) ON DELETE CASCADE ON UPDATE CASCADE,\n"
    "  name TEXT NOT NULL\n"
    ");\n"
    "CREATE INDEX photo_place_photo ON photo_place (local_id);\n";

// The version each step ends at; PRAGMA takes no parameters, so each is a text of its own.
constexpr sql::Sql set_version[] = {"PRAGMA user_version = 1", "PRAGMA user_version = 2",
                                    "PRAGMA user_version = 3"};

// SQLite reports 0 for a file whose version was never set, which is how migrate recognises a new
// one.
StoreResult<std::int64_t> schema_user_version(sql::Connection& conn) {
  auto stmt = TANDEL_TRY(conn.prepare("PRAGMA user_version"));
  if (!TANDEL_TRY(stmt.step())) return std::unexpected(StoreError::sqlite("client"));
  return TANDEL_TRY(stmt.int64(0));
}

}  // namespace

// Every number above 1 gets step 2, so a further step needs its own case here, along with an entry
// in set_version and a higher schema_version.
sql::Sql migration_step(int step) {
  switch (step) {
    case 0: return step0;
    case 1: return step1;
    default: return step2;
  }
}

StoreResult<void> migrate(sql::Connection& conn) {
  std::int64_t v = TANDEL_TRY(schema_user_version(conn));
  // A file from a newer program is refused before anything is written to it.
  if (v > schema_version) return std::unexpected(StoreError::TooNew);
  // A negative version would be used as an index into set_version below.
  if (v < 0) return std::unexpected(StoreError::Damaged);
  if (v == 0) {
    auto stmt = TANDEL_TRY(conn.prepare("SELECT COUNT(*) FROM sqlite_master"));
    if (!TANDEL_TRY(stmt.step())) return std::unexpected(StoreError::sqlite("client"));
    // Tables without a schema version: not a file this program made.
    if (TANDEL_TRY(stmt.int64(0)) > 0) return std::unexpected(StoreError::Damaged);
  }
  // A file at version 1 starts with step 1 and so skips step 0, whose CREATE TABLE statements
  // would fail on the existing tables. A file already at schema_version runs no step.
  for (auto step = static_cast<int>(v); step < schema_version; ++step) {
    auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
    TANDEL_TRY_VOID(conn.execute_batch(migration_step(step)));
    // user_version lives in the database file and takes part in the transaction, so the tables and
    // the number change together. Set outside it, a stop in between could make the next start
    // repeat a finished step.
    TANDEL_TRY_VOID(conn.execute_batch(set_version[step]));
    TANDEL_TRY_VOID(tx.commit());
  }
  return {};
}

}  // namespace tandel_search::store
