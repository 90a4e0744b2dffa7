// Catalogue rows as the plug-in sends them, the record the index stores for
// each, and the small functions that shape stored values: the capture time as
// a local clock reading, label names, keyword lists and a photo's item key.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_base/json_fwd.hpp"

namespace tandel_search::scan {

struct Gps {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const Gps&) const = default;
};

// One row of "catalog.photos", fields in the plug-in's order.
struct CatalogRow {
  std::int64_t photo_id = 0;
  bool missing = false;
  std::optional<std::string> uuid;
  std::optional<bool> is_virtual_copy;
  std::optional<std::int64_t> master_photo_id;
  std::optional<std::string> file_format;
  std::optional<bool> is_video;
  std::optional<double> date_time_original;  // seconds since 2001-01-01 UTC
  std::optional<std::int64_t> edit_count;
  std::optional<double> last_edit_time;
  std::optional<std::int64_t> rating;
  std::optional<std::int64_t> pick_status;
  std::optional<std::string> color_name_for_label;
  std::optional<std::string> camera_model;
  std::optional<std::string> lens;
  std::optional<std::string> keyword_tags;
  std::optional<Gps> gps;

  // An object by key, or an array of the 17 values in field order; none when
  // any value has the wrong type.
  static std::optional<CatalogRow> from_value(const tandel_base::json::Value& value);
  bool operator==(const CatalogRow&) const = default;
};

// The rows of an array that read; anything else gives none.
std::vector<CatalogRow> rows_of(const tandel_base::json::Value& value);

struct ScannedPhoto {
  std::optional<double> date_time_original;
  std::optional<std::int64_t> edit_count;
  std::optional<double> last_edit_time;
  std::optional<std::pair<double, double>> gps;  // latitude, longitude; both finite
  std::string uuid;
  std::vector<std::string> keywords;
  std::optional<std::string> file_format;
  std::optional<std::string> captured;
  std::optional<std::string> camera;
  std::optional<std::string> lens;
  std::optional<std::string> label;
  std::int64_t local_id = 0;
  std::int64_t master_id = 0;
  std::int64_t pick = 0;
  std::int32_t rating = 0;
  bool is_virtual_copy = false;
  bool is_video = false;
  bool operator==(const ScannedPhoto&) const = default;
};

// The local zone's offset from UTC in seconds at a time given in seconds since 2001.
using OffsetFn = std::function<std::int64_t(double)>;

// None for a missing photo or one without a usable uuid.
std::optional<ScannedPhoto> to_scanned(const CatalogRow& row, const OffsetFn& offset);
std::int64_t utc_offset(double seconds_since_2001);
// "YYYY-MM-DDThh:mm:ss" of the local clock; none when not a date of years 1 to 9999.
std::optional<std::string> clock_reading(std::int64_t offset, double seconds_since_2001);
std::optional<std::string> label_name(std::string_view name);
std::vector<std::string> split_keywords(std::string_view text);
// Lower-case hex SHA-256 of "<catalog id>:<uuid>".
std::string item_key(std::string_view catalog_id, std::string_view uuid);

// Unicode white space trimmed from both ends; full Unicode lower-casing.
std::string trim(std::string_view text);
std::string lower(std::string_view text);
bool is_blank(std::string_view text);

}  // namespace tandel_search::scan
