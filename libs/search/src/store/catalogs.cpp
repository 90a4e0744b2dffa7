// The search folder and its catalogue folders, "catalog.json", the catalogues
// found on disk and the sample of photo uuids.
#include "tandel_search/store/catalogs.hpp"

#include <algorithm>
#include <map>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_search/store/index.hpp"

namespace tandel_search::store {

namespace fs = std::filesystem;

namespace {

// Keeps one folder per catalogue under "search" and finds out which catalogues are there, which
// was used last and whether a given catalogue is a known one. The last path is recorded in the
// index and again in this small file, which steps in when the index yields no path. A stored
// sample of photo uuids is the fingerprint: recognising_ids() names the photos to look up, and
// recognised_by() compares the rows found with the sample. Folder names count only if they are
// valid catalogue ids.
constexpr std::string_view catalog_file = "catalog.json";

std::optional<fs::file_time_type> modified(const fs::path& p) {
  std::error_code ec;
  auto t = fs::last_write_time(p, ec);
  if (ec) return std::nullopt;
  return t;
}

}  // namespace

// Nothing is assigned until all three reads have succeeded, so a failure midway leaves `known` as
// it was and the caller can fall back to the file.
void read_recorded(sql::Connection& conn, KnownCatalog& known) {
  auto last = meta_get(conn, "last_path");
  if (!last) return;
  auto uuids = sample_uuids_of(conn);
  if (!uuids) return;
  auto samples = samples_of(conn);
  if (!samples) return;
  known.last_path = std::move(*last);
  known.sample_uuids = std::move(*uuids);
  known.samples = std::move(*samples);
}

// The id is checked before it becomes part of a path, so an arbitrary string cannot name a folder
// elsewhere. The folder is not created here.
StoreResult<fs::path> catalog_dir(const fs::path& support, std::string_view id) {
  if (!tandel_protocol::index::is_valid_id(id)) return std::unexpected(StoreError::NotACatalogId);
  return support / "search" / std::string(id);
}

// Each failure, from a bad id to an empty path, gives none, as the file is only a second source.
std::optional<std::string> catalog_file_path(const fs::path& support, std::string_view id) {
  auto folder = catalog_dir(support, id);
  if (!folder) return std::nullopt;
  auto bytes = tandel_reports::files::read_whole(*folder / catalog_file);
  if (!bytes) return std::nullopt;
  auto value = tandel_base::json::parse(*bytes);
  if (!value || !value->is_object()) return std::nullopt;
  auto it = value->find("lastPath");
  if (it == value->end() || !it->is_string()) return std::nullopt;
  std::string path = it->get<std::string>();
  if (path.empty()) return std::nullopt;
  return path;
}

StoreResult<void> Index::set_last_path(std::string_view path) {
  // The index comes first, then the file. Without a support folder the index is the only record.
  TANDEL_TRY_VOID(meta_set(conn, "last_path", path));
  if (!support_dir) return {};
  fs::path folder = TANDEL_TRY(catalog_dir(*support_dir, id));
  // An unchanged path is not written again, which also leaves alone the file's modification time
  // that last_used_catalog() looks at.
  if (catalog_file_path(*support_dir, id) == std::optional<std::string>(path)) return {};
  std::string text = "{\"lastPath\":";
  tandel_base::json::write_string(text, path);
  text += "}\n";
  TANDEL_TRY_VOID(tandel_reports::files::write_atomic(folder / catalog_file, text));
  return {};
}

std::vector<KnownCatalog> known_catalogs(const fs::path& support) {
  std::vector<KnownCatalog> out;
  std::error_code ec;
  fs::directory_iterator it(support / "search", ec);
  if (ec) return out;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code fec;
    fs::path db = it->path() / database_name;
    if (!fs::is_regular_file(db, fec)) continue;
    std::string name = tandel_base::utf8::sanitize(it->path().filename().native());
    if (!tandel_protocol::index::is_valid_id(name)) continue;
    KnownCatalog known;
    known.id = name;
    // A short read, with none of the opening's machinery.
    if (auto conn = sql::Connection::open(db, sql::read_only); conn && conn->busy_timeout(5000))
      read_recorded(*conn, known);
    // A catalogue whose index could not be read stays in the list, with the path from the file if
    // there is one.
    if (!known.last_path) known.last_path = catalog_file_path(support, name);
    out.push_back(std::move(known));
  }
  // Directory order is unspecified; sorting by id makes the list repeatable, and
  // last_used_catalog() settles ties by it.
  std::stable_sort(out.begin(), out.end(), [](const KnownCatalog& a, const KnownCatalog& b) { return a.id < b.id; });
  return out;
}

std::optional<KnownCatalog> last_used_catalog(const fs::path& support) {
  // Times first: reading an index read-only leaves an empty "-wal" behind,
  // which must not make that catalogue look used just now.
  std::map<std::string, std::optional<fs::file_time_type>> times;
  std::error_code ec;
  fs::directory_iterator it(support / "search", ec);
  if (ec) return std::nullopt;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::optional<fs::file_time_type> time;
    for (const char* name : {"index.sqlite", "index.sqlite-wal", "catalog.json"}) {
      fs::path file = it->path() / name;
      std::error_code size_ec;
      // A missing file gives an error value other than zero here, goes on to modified() and yields
      // no time there.
      if (std::string_view(name) == "index.sqlite-wal" && fs::file_size(file, size_ec) == 0) continue;
      auto t = modified(file);
      if (t && (!time || *t > *time)) time = t;
    }
    // The key is sanitized just as in known_catalogs(), or the lookup by id below would miss it.
    times[tandel_base::utf8::sanitize(it->path().filename().native())] = time;
  }
  std::optional<KnownCatalog> best;
  std::optional<fs::file_time_type> best_time;
  for (auto& known : known_catalogs(support)) {
    if (!known.last_path) continue;
    std::optional<fs::file_time_type> time = times[known.id];
    // Later in the list wins a tie; no time is older than any time.
    bool better = !best || (time && (!best_time || *time >= *best_time)) || (!time && !best_time);
    if (better) {
      best = std::move(known);
      best_time = time;
    }
  }
  return best;
}

// Takes the same leading samples as recognised_by(). Both must use the same limit, or rows would
// be asked for that are not counted, or the other way round.
std::vector<std::int64_t> recognising_ids(const KnownCatalog& known) {
  const std::size_t n = std::min(sample_size, known.samples.size());
  std::vector<std::int64_t> ids;
  ids.reserve(n);
  for (std::size_t i = 0; i < n; ++i) ids.push_back(known.samples[i].first);
  return ids;
}

bool recognised_by(const KnownCatalog& known, std::span<const scan::CatalogRow> rows) {
  const std::size_t n = std::min(sample_size, known.samples.size());
  if (n == 0) return false;
  std::unordered_map<std::int64_t, const std::string*> uuid_of;
  for (std::size_t i = 0; i < n; ++i) uuid_of.emplace(known.samples[i].first, &known.samples[i].second);
  // A row repeated in the answer counts once.
  std::unordered_set<std::int64_t> found;
  for (const scan::CatalogRow& row : rows) {
    const auto it = uuid_of.find(row.photo_id);
    if (it != uuid_of.end() && row.uuid && *row.uuid == *it->second) found.insert(row.photo_id);
  }
  // A sample under ten counts only if it is complete: 4 photos out of 4 recorded uuids may decide,
  // 4 out of 12 may not, since the other uuids no longer match a photo.
  const bool enough = n >= 10 || n == known.sample_uuids.size();
  // At least nine tenths must match, in whole numbers: 9 of 10 is enough, while with 5 samples all
  // 5 are needed, because 40 is less than 45.
  return enough && 10 * found.size() >= 9 * n;
}

std::vector<std::string> spread(std::span<const std::string> items, std::size_t n) {
  if (n >= items.size()) return {items.begin(), items.end()};
  std::vector<std::string> out;
  out.reserve(n);
  // Picks at even distances from the first item on: 4 out of 10 items are those at 0, 2, 5 and 7.
  // There are more items than picks here, so no index repeats.
  for (std::size_t i = 0; i < n; ++i) out.push_back(items[i * items.size() / n]);
  return out;
}

StoreResult<void> Index::set_sample_uuids(std::span<const std::string> uuids) {
  // Deleting and inserting form one transaction, so a failure on the way brings the old sample
  // back. The caller must not have a transaction open already.
  auto tx = TANDEL_TRY(sql::Transaction::begin(conn));
  TANDEL_TRY_VOID(conn.execute("DELETE FROM sample_uuid"));
  // The limit applies before duplicates are ignored, so repeated uuids can leave fewer rows than
  // the limit.
  std::size_t n = std::min(uuids.size(), sample_size);
  for (std::size_t i = 0; i < n; ++i)
    TANDEL_TRY_VOID(conn.execute("INSERT OR IGNORE INTO sample_uuid (uuid) VALUES (?1)", uuids[i]));
  TANDEL_TRY_VOID(tx.commit());
  return {};
}

StoreResult<std::vector<std::string>> sample_uuids_of(sql::Connection& conn) {
  auto stmt = TANDEL_TRY(conn.prepare("SELECT uuid FROM sample_uuid ORDER BY uuid"));
  std::vector<std::string> out;
  while (TANDEL_TRY(stmt.step())) out.push_back(TANDEL_TRY(stmt.text(0)));
  return out;
}

// The join drops uuids that no photo has any more, so this list can be shorter than that of
// sample_uuids_of(); recognised_by() relies on the difference. The order by id keeps the leading
// samples the same from call to call while the data is unchanged.
StoreResult<std::vector<std::pair<std::int64_t, std::string>>> samples_of(sql::Connection& conn) {
  auto stmt = TANDEL_TRY(
      conn.prepare("SELECT p.local_id, s.uuid FROM sample_uuid s JOIN photo p ON p.uuid = s.uuid ORDER BY p.local_id"));
  std::vector<std::pair<std::int64_t, std::string>> out;
  while (TANDEL_TRY(stmt.step())) out.emplace_back(TANDEL_TRY(stmt.int64(0)), TANDEL_TRY(stmt.text(1)));
  return out;
}

}  // namespace tandel_search::store
