// One catalogue's photo index: the SQLite file "index.sqlite" in the
// catalogue's folder, how it is opened (read-write for the indexer, read-only
// for searches, in memory for the self-check), migrated, and set aside when
// damaged or too new; and every operation on it, grouped by the table it keeps.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tandel_search/error.hpp"
#include "tandel_search/sql.hpp"
#include "tandel_search/store/states.hpp"

namespace tandel_protocol::index {
struct ResultItem;
struct ResultsPage;
}  // namespace tandel_protocol::index
namespace tandel_core::search {
struct PhotoEntry;
struct Term;
struct Query;
struct SearchResult;
struct SearchError;
struct LocationFields;
struct PlaceMatch;
struct FacetValue;
struct Sample;
}  // namespace tandel_core::search
namespace tandel_search::matcher {
struct Hit;
struct Row;
struct EntityMatch;
struct EntityMemo;
struct FacetEntity;
class FtsQuery;
}  // namespace tandel_search::matcher
namespace tandel_search::scan {
struct ScannedPhoto;
}

namespace tandel_search::store {

namespace fs = std::filesystem;

struct ItemTally;  // the descriptions store's count of what it did with result items

inline constexpr int schema_version = 3;
inline constexpr std::string_view database_name = "index.sqlite";

struct SetAside;
struct Opened;

class Index {
 public:
  std::string id;                         // the catalogue id, equal to the meta "catalog_id"
  std::optional<fs::path> support_dir;    // absent in memory and when read-only
  sql::Connection conn;

  // ---- Opening ------------------------------------------------------------------
  static StoreResult<Opened> open(const fs::path& support, std::string_view id);
  static StoreResult<Opened> open_at(const fs::path& support, std::string_view id, std::int64_t now);
  // A new catalogue id; the folder and database are made and the path noted.
  static StoreResult<Index> create(const fs::path& support, const std::optional<std::string>& catalog_path);
  static StoreResult<Index> open_read_only(const fs::path& support, std::string_view id);
  static StoreResult<Index> open_in_memory(std::string_view id);
  // Whether the window must open the index once (older schema, descriptions to read again).
  static bool needs_update(const fs::path& support, std::string_view id);
  static StoreResult<Opened> set_aside_damaged(Index index);
  static StoreResult<Opened> set_aside_damaged_at(Index index, std::int64_t now);

  // ---- Catalogue files ------------------------------------------------------------
  StoreResult<void> set_last_path(std::string_view path);
  StoreResult<void> set_sample_uuids(std::span<const std::string> uuids);

  // ---- Photo rows --------------------------------------------------------------------
  StoreResult<void> upsert_photos(std::span<const scan::ScannedPhoto> batch);
  StoreResult<void> remove_photos(std::span<const std::int64_t> local_ids);
  StoreResult<void> remove_photos_at(std::span<const std::int64_t> local_ids, std::int64_t now);
  StoreResult<std::vector<std::int64_t>> local_ids();
  StoreResult<std::optional<std::int64_t>> max_local_id();
  StoreResult<std::uint64_t> photo_count();
  StoreResult<bool> scanned();
  StoreResult<bool> pass_complete();
  StoreResult<bool> first_pass_done();
  StoreResult<bool> needs_rebuild();
  StoreResult<void> set_scanned();
  StoreResult<void> set_pass_complete();
  StoreResult<void> set_first_pass_done();
  StoreResult<void> clear_needs_rebuild();

  // ---- Indexing states -----------------------------------------------------------------
  StoreResult<std::vector<ToPrepare>> next_to_prepare(std::int64_t now, std::uint32_t limit);
  StoreResult<bool> mark_prepared(std::int64_t local_id, std::string_view sha256);
  StoreResult<void> unprepare(std::span<const std::string> item_keys);
  StoreResult<void> reset_prepared();
  StoreResult<void> mark_submitted(std::span<const std::string> item_keys);
  StoreResult<void> record_prepare_failure(std::int64_t local_id, std::string_view error, std::int64_t now);
  StoreResult<void> fail_photo(std::string_view item_key, std::string_view error, std::int64_t now);
  StoreResult<std::uint64_t> retry_failed(std::int64_t at);
  StoreResult<std::string> results_cursor();
  StoreResult<ItemTally> store_results(const tandel_protocol::index::ResultsPage& page, std::int64_t now);
  StoreResult<ItemTally> store_known(std::span<const tandel_protocol::index::ResultItem> items, std::int64_t now);
  // Read again only when the database changed since the last reading (by this
  // connection or another one): each search and each indexer step asks.
  StoreResult<Counts> counts();
  StoreResult<tandel_core::search::PhotoEntry> photo_entry(std::int64_t local_id,
                                                           const std::optional<std::string>& expected_uuid);

  // ---- Positions --------------------------------------------------------------------
  StoreResult<std::vector<std::int64_t>> positioned();
  StoreResult<std::vector<std::int64_t>> without_position(const std::set<std::int64_t>& local_ids);
  StoreResult<void> clear_positions(std::span<const std::int64_t> local_ids);

  // ---- Descriptions (kept by the descriptions store) -------------------------------
  StoreResult<std::uint64_t> prune_orphan_descriptions();
  StoreResult<void> read_newly_known();

  // ---- Search (tandel_search/matcher.hpp) ------------------------------------------
  // One term's matches by description id; with `exclude` every description that
  // may show the term, each with the zero hit.
  StoreResult<std::unordered_map<std::int64_t, matcher::Hit>> term_hits(const tandel_core::search::Term& term,
                                                                         bool exclude);
  StoreResult<std::vector<std::pair<std::int64_t, double>>> fts_ranked(const matcher::FtsQuery& query);
  StoreResult<std::unordered_set<std::int64_t>> fts_ids(const matcher::FtsQuery& query);
  StoreResult<std::vector<matcher::EntityMatch>> entity_matches(const matcher::FtsQuery& query);
  // The whole search: checked, matched, filtered, ranked, placed and summed up.
  std::expected<tandel_core::search::SearchResult, tandel_core::search::SearchError> search_placed(
      const tandel_core::search::Query& query, const tandel_core::search::LocationFields& location);
  StoreResult<std::unordered_map<std::string, std::vector<matcher::FacetEntity>>> facet_entities(
      const tandel_core::search::Query& query, std::span<const matcher::Row> rows);
  StoreResult<tandel_core::search::SearchResult> answer(
      const tandel_core::search::Query& query, const Counts& counts, std::span<const matcher::Row> rows,
      const std::unordered_map<std::string, std::vector<matcher::FacetEntity>>& facet_entities,
      std::uint64_t related, const std::optional<tandel_core::search::PlaceMatch>& place);
  StoreResult<std::vector<tandel_core::search::FacetValue>> attribute_counts(
      std::span<const matcher::FacetEntity> entities);
  StoreResult<std::vector<tandel_core::search::FacetValue>> scene_counts(std::span<const matcher::Row> rows);
  StoreResult<std::vector<tandel_core::search::Sample>> samples(std::span<const matcher::Row> rows);
  // Keeps the rows some source places at the query's places; none when it names none.
  StoreResult<std::optional<tandel_core::search::PlaceMatch>> placed(const tandel_core::search::Query& query,
                                                                     const tandel_core::search::LocationFields& location,
                                                                     std::vector<matcher::Row>& rows);
  StoreResult<std::unordered_set<std::int64_t>> placed_by_position(std::span<const std::string> places);
  StoreResult<std::unordered_set<std::int64_t>> named_by_position();

  // ---- Steps of opening, open for the tests --------------------------------------------
  static StoreResult<Index> open_file(const fs::path& path, std::string_view id, bool check);
  static StoreResult<Index> prepare(sql::Connection conn, std::string_view id, bool check);
  static StoreResult<Opened> fresh_after(const fs::path& folder, const fs::path& path, std::string_view id,
                                         StoreError reason, std::int64_t now);

  // The last reading of `counts` with the stamps it was taken at (left last, so
  // that the index is still built from its first three members).
  struct CountsRead {
    std::int64_t data_version = 0;  // moves on with every commit of another connection
    std::int64_t changes = 0;       // rows changed by this connection
    Counts counts;
  };
  std::optional<CountsRead> counts_read;
  // Set for the length of one search, which asks for the same entity names
  // when matching and again for the facets; nothing is written meanwhile.
  std::shared_ptr<matcher::EntityMemo> entity_memo;
  StoreResult<Counts> count_states();
};

struct SetAside {
  std::string name;  // the file name the old database now has
  StoreError reason;  // Damaged or TooNew
};

struct Opened {
  Index index;
  std::optional<SetAside> set_aside;
};

// Brings the schema to the current version, one committed step at a time.
StoreResult<void> migrate(sql::Connection& conn);
// The statements of each migration step (0: to version 1 ...), for tests that build older files.
sql::Sql migration_step(int step);

// Removes one photo and its description, without a tombstone, inside the
// caller's transaction; whether a photo was there.
StoreResult<bool> remove_photo(sql::Connection& conn, std::int64_t local_id);
// Stores or clears a photo's position and the names of the places around it,
// inside the caller's transaction.
StoreResult<void> set_position(sql::Connection& conn, std::int64_t local_id,
                               const std::optional<std::pair<double, double>>& position);

StoreResult<std::optional<std::string>> meta_get(sql::Connection& conn, std::string_view key);
// The upsert of one meta value.
StoreResult<void> meta_set(sql::Connection& conn, std::string_view key, std::string_view value);

// Whole seconds since the Unix epoch; 0 when the clock reads before it.
std::int64_t unix_now();

// The describe versions this program reads.
inline constexpr std::string_view readable_versions[] = {"v4"};

}  // namespace tandel_search::store

namespace tandel_search {
std::string_view sqlite_version();
}
