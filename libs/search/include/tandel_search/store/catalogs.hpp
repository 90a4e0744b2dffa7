// The search folder of the support folder, one folder per catalogue id, the
// small "catalog.json" that remembers a catalogue's path, and the catalogues
// found on disk with the sample of photo uuids that recognises them again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tandel_search/error.hpp"
#include "tandel_search/scan.hpp"
#include "tandel_search/sql.hpp"

namespace tandel_search::store {

struct KnownCatalog {
  std::string id;
  std::vector<std::string> sample_uuids;                          // ascending byte order
  std::vector<std::pair<std::int64_t, std::string>> samples;      // still in the index, by local id
  std::optional<std::string> last_path;
  bool operator==(const KnownCatalog&) const = default;
};

inline constexpr std::size_t sample_size = 200;

// support + "search" + id; the id is checked before any path is built.
StoreResult<std::filesystem::path> catalog_dir(const std::filesystem::path& support, std::string_view id);
// "lastPath" of the catalogue's "catalog.json"; none when anything is wrong.
std::optional<std::string> catalog_file_path(const std::filesystem::path& support, std::string_view id);
// What an index records of its catalogue, into `known`: its path and its
// samples, all of them, or none when one cannot be read.
void read_recorded(sql::Connection& conn, KnownCatalog& known);
std::vector<KnownCatalog> known_catalogs(const std::filesystem::path& support);
std::optional<KnownCatalog> last_used_catalog(const std::filesystem::path& support);
// The local ids of the samples read back from Lightroom to recognise a known
// catalogue: the first 200 of those still in its index.
std::vector<std::int64_t> recognising_ids(const KnownCatalog& known);
// Whether Lightroom's rows for those ids recognise the catalogue: enough
// samples (ten, or all it has), and nine in ten of them found with their uuid.
bool recognised_by(const KnownCatalog& known, std::span<const scan::CatalogRow> rows);

// At most n of the items, evenly spaced, the first always among them.
std::vector<std::string> spread(std::span<const std::string> items, std::size_t n);

StoreResult<std::vector<std::string>> sample_uuids_of(sql::Connection& conn);
StoreResult<std::vector<std::pair<std::int64_t, std::string>>> samples_of(sql::Connection& conn);

}  // namespace tandel_search::store
