// The plug-in's catalogue row of a stand-in photo, written as JSON.
#include "tandel_catalog_gen/photo_row.hpp"

#include <string_view>

#include "tandel_base/json.hpp"

namespace tandel_catalog_gen {

// Writes the keys in a fixed order, with an absent value as an explicit null instead of a left-out
// key. The location, city, state, country and description are not part of the row; the table and
// the descriptions file carry them.
std::string row_json(const Photo& p) {
  std::string out;
  tandel_base::json::Writer w(out);
  const auto text = [&](std::string_view key, const std::optional<std::string>& v) {
    w.key(key);
    if (v) w.string(*v);
    else w.null();
  };
  w.begin_object().member("photoId", p.photo_id).member("missing", p.missing);
  text("uuid", p.uuid);
  w.member("isVirtualCopy", p.is_virtual_copy).member("masterPhotoId", p.master_photo_id);
  text("fileFormat", p.file_format);
  w.member("isVideo", p.is_video);
  w.key("dateTimeOriginal");
  if (p.date_time_original) w.float_number(*p.date_time_original);
  else w.null();
  w.key("editCount");
  if (p.edit_count) w.signed_number(*p.edit_count);
  else w.null();
  w.key("lastEditTime");
  if (p.last_edit_time) w.float_number(*p.last_edit_time);
  else w.null();
  w.member("rating", p.rating).member("pickStatus", p.pick_status).key("colorNameForLabel");
  if (p.color_name_for_label) w.string(*p.color_name_for_label);
  else w.null();
  text("cameraModel", p.camera_model);
  text("lens", p.lens);
  w.member("keywordTags", p.keyword_tags);
  w.key("gps");
  // The two columns become one nested object, and a position with one half absent counts as none:
  // a latitude without a longitude gives "gps": null.
  if (p.latitude && p.longitude) {
    w.begin_object().member("latitude", *p.latitude).member("longitude", *p.longitude).end_object();
  } else {
    w.null();
  }
  w.end_object();
  return out;
}

}  // namespace tandel_catalog_gen
