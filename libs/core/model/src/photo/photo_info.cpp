// The plug-in's record of one photo, read strictly and written in field order.
#include <array>

#include <fmt/format.h>

#include "tandel_base/try.hpp"
#include "tandel_core/photo.hpp"

namespace tandel_core::photo {
namespace {

namespace json = tandel_base::json;

// Reads one photo's record from JSON and writes it back. PhotoInfo::from_json accepts an array by
// position or an object by name and brings both into one array of pointers in the order of FIELDS,
// so from_fields applies the same rules to either form. That order is also the index used in
// from_fields, so the two must change together. The pointers refer into the parsed value, which
// must stay alive until the fields are converted.
constexpr std::array<std::string_view, 10> FIELDS{
    "photoId",       "uuid",          "fileName",          "fileFormat",        "dimensions",
    "croppedDimensions", "isVirtualCopy", "availableForEditing", "originalAvailable", "smartPreview",
};

json::Error invalid_length(std::size_t n, std::string_view expected) {
  return json::Error{fmt::format("invalid length {}, expected {}", n, expected)};
}

// Absent and null both mean that the size is not known. A value that is present but malformed is
// an error, not an empty size.
std::expected<std::optional<Size>, json::Error> optional_size(const json::Value* v) {
  if (v == nullptr || v->is_null()) return std::optional<Size>{};
  return std::optional<Size>(TANDEL_TRY(Size::from_json(*v)));
}

std::expected<std::optional<bool>, json::Error> optional_flag(const json::Value* v) {
  if (v == nullptr || v->is_null()) return std::optional<bool>{};
  return std::optional<bool>(TANDEL_TRY(json::as<bool>(*v)));
}

// The values by field, whichever form the record came in; null pointers for absent ones.
std::expected<PhotoInfo, json::Error> from_fields(const std::array<const json::Value*, 10>& f) {
  PhotoInfo info;
  if (f[0] == nullptr) return std::unexpected(json::missing_field(FIELDS[0]));
  info.photo_id = TANDEL_TRY(json::as<std::int64_t>(*f[0]));
  // photoId and uuid are the only fields whose absence is an error.
  if (f[1] == nullptr) return std::unexpected(json::missing_field(FIELDS[1]));
  info.uuid = TANDEL_TRY(json::as<std::string>(*f[1]));
  // An absent field keeps the default of PhotoInfo. An explicit null is not treated as absent
  // here: it goes to json::as like any other value, unlike in optional_size and optional_flag.
  if (f[2] != nullptr) info.file_name = TANDEL_TRY(json::as<std::string>(*f[2]));
  if (f[3] != nullptr) info.file_format = TANDEL_TRY(json::as<std::string>(*f[3]));
  info.dimensions = TANDEL_TRY(optional_size(f[4]));
  info.cropped_dimensions = TANDEL_TRY(optional_size(f[5]));
  if (f[6] != nullptr) info.is_virtual_copy = TANDEL_TRY(json::as<bool>(*f[6]));
  if (f[7] != nullptr) info.available_for_editing = TANDEL_TRY(json::as<bool>(*f[7]));
  info.original_available = TANDEL_TRY(optional_flag(f[8]));
  info.smart_preview = TANDEL_TRY(optional_flag(f[9]));
  return info;
}

// Writes exactly one value, so it has to follow a key call directly. An unknown size becomes null,
// which optional_size reads back as empty.
void write_size(json::Writer& w, const std::optional<Size>& size) {
  if (!size) {
    w.null();
    return;
  }
  w.begin_object().member("width", size->width).member("height", size->height).end_object();
}

}  // namespace

std::expected<Size, json::Error> Size::from_json(const json::Value& v) {
  if (v.is_array()) {
    // The array form is width, then height: [6000, 4000] is 6000 wide and 4000 high.
    if (v.size() != 2) return std::unexpected(invalid_length(v.size(), "struct Size with 2 elements"));
    return Size{TANDEL_TRY(json::as<std::uint32_t>(v[0])), TANDEL_TRY(json::as<std::uint32_t>(v[1]))};
  }
  const auto obj = TANDEL_TRY(json::Object::of(v, "struct Size"));
  Size size;
  size.width = TANDEL_TRY(obj.required<std::uint32_t>("width"));
  size.height = TANDEL_TRY(obj.required<std::uint32_t>("height"));
  return size;
}

std::expected<PhotoInfo, json::Error> PhotoInfo::from_json(const json::Value& v) {
  std::array<const json::Value*, 10> fields{};
  if (v.is_array()) {
    // The first two positions are the required photoId and uuid, so a shorter array cannot be a
    // record. Later positions may be left off the end: three elements fill photoId, uuid and
    // fileName, and the other seven pointers stay null.
    if (v.size() < 2 || v.size() > FIELDS.size())
      return std::unexpected(invalid_length(v.size(), "struct PhotoInfo with 10 elements"));
    for (std::size_t i = 0; i < v.size(); ++i) fields[i] = &v[i];
    return from_fields(fields);
  }
  const auto obj = TANDEL_TRY(json::Object::of(v, "struct PhotoInfo"));
  // A name that is not found leaves a null pointer, the same mark as a position left off an array.
  for (std::size_t i = 0; i < FIELDS.size(); ++i) fields[i] = obj.find(FIELDS[i]);
  return from_fields(fields);
}

std::expected<PhotoInfo, json::Error> PhotoInfo::parse(std::string_view text) {
  const auto value = TANDEL_TRY(json::parse(text));
  return from_json(value);
}

void PhotoInfo::write(json::Writer& w) const {
  w.begin_object().member("photoId", photo_id).member("uuid", uuid).member("fileName", file_name);
  w.member("fileFormat", file_format).key("dimensions");
  write_size(w, dimensions);
  w.key("croppedDimensions");
  write_size(w, cropped_dimensions);
  w.member("isVirtualCopy", is_virtual_copy).member("availableForEditing", available_for_editing);
  // Unknown flags are left out altogether, while unknown sizes are written as null; the reader
  // takes both as empty.
  if (original_available) w.member("originalAvailable", *original_available);
  if (smart_preview) w.member("smartPreview", *smart_preview);
  w.end_object();
}

std::string PhotoInfo::to_json() const {
  std::string out;
  // The writer appends to out as it goes, so out must be declared first and outlive it.
  json::Writer writer(out);
  write(writer);
  return out;
}

bridge::PhotoRef PhotoInfo::photo_ref() const { return bridge::PhotoRef{uuid, photo_id}; }

}  // namespace tandel_core::photo
