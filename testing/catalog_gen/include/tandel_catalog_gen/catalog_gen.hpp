// A seeded stand-in for a photographer's Lightroom catalogue: photos with
// the values the plug-in sends for each (ids with gaps, videos, virtual
// copies, blank uuids, missing files, keywords, positions near real places,
// location fields, twenty years of capture times, ratings, flags, labels,
// cameras and lenses) and one description per photo as the index service
// would return it. The same seed always gives the same catalogue.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_catalog_gen/photo_row.hpp"
#include "tandel_protocol/index.hpp"
#include "tandel_search/scan.hpp"

struct sqlite3;

namespace tandel_catalog_gen {

struct Options {
  std::uint64_t photos = 1000;
  std::uint64_t seed = 1;
  // A catalogue at rest: every photo still there and with a uuid, so that
  // Lightroom's count of it is the index's photos and videos (for trying the
  // window by hand). Otherwise the same kinds of photo.
  bool plain = false;
};

std::vector<Photo> generate(const Options& options);

// The stand-in catalogue: one SQLite table `photos` with a column per row key
// (and latitude, longitude, location, city, state, country).
std::expected<void, std::string> write_catalog(const std::vector<Photo>& photos, const std::filesystem::path& path);

// One JSON line per described photo: {"uuid", "describe_version", "result"}.
std::expected<void, std::string> write_descriptions(const std::vector<Photo>& photos,
                                                    const std::filesystem::path& path);

// Checks a photo index's descriptions against their full-text rows: every
// parsed description has its document and nothing else has one; every entity
// its document; no entity, tag or photo link outlives its description. The
// first broken rule, or none.
std::optional<std::string> index_mismatch(sqlite3* index);

// The photos as an index of catalogue `catalog_id` takes them: each row read
// as the plug-in sends it, and for each photo with a description a result
// the service would store (under `cursor`).
struct IndexFeed {
  std::vector<tandel_search::scan::ScannedPhoto> photos;
  std::vector<tandel_protocol::index::ResultItem> results;
};
IndexFeed index_feed(const std::vector<Photo>& photos, std::string_view catalog_id, std::string_view cursor = {});

}  // namespace tandel_catalog_gen
