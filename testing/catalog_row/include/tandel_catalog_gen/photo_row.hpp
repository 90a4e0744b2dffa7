// One photo of the stand-in catalogue as the plug-in sends it: the values of
// its catalogue row, and the row written as JSON. The stand-in plug-in serves
// these rows, so this sits below the generator and needs nothing of the index.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tandel_catalog_gen {

// One catalogue photo, by the keys of the plug-in's catalogue rows; the
// position is split in two columns, and Lightroom's location fields follow.
struct Photo {
  std::int64_t photo_id = 0;
  bool missing = false;
  std::optional<std::string> uuid;
  bool is_virtual_copy = false;
  std::int64_t master_photo_id = 0;
  std::optional<std::string> file_format;
  bool is_video = false;
  std::optional<double> date_time_original;  // seconds since 2001-01-01 UTC
  std::optional<std::int64_t> edit_count;
  std::optional<double> last_edit_time;
  std::int64_t rating = 0;
  std::int64_t pick_status = 0;
  std::optional<std::string> color_name_for_label;
  std::optional<std::string> camera_model;
  std::optional<std::string> lens;
  std::string keyword_tags;  // comma-separated
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::string location;
  std::string city;
  std::string state;
  std::string country;
  // The description's JSON (compact, as the service's "result"), for photos
  // with a uuid that is not blank.
  std::optional<std::string> description;
};

// The photo as the plug-in's catalogue row, a JSON object.
std::string row_json(const Photo& photo);

}  // namespace tandel_catalog_gen
