// Reading catalogue rows and shaping what the index stores of them.
#include "tandel_search/scan.hpp"

#include <openssl/evp.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_reports/time.hpp"

namespace tandel_search::scan {

using tandel_base::json::Value;

namespace {

// Turns catalogue rows into the cleaned photos that the index stores. A row may be an object read
// by key or an array read by position; both go through read_row, and rows_of leaves out the rows
// that fail. to_scanned then leaves out missing photos and those without a uuid, and tidies the
// remaining fields with the text and time helpers. Row times count seconds from 2001-01-01, so
// this constant is added before calendar work. item_key derives the key that ties a photo to its
// catalogue.
constexpr std::int64_t since_1970 = 978307200;  // 1970-01-01 to 2001-01-01

// ---- Reading one value by the row's rules: a wrong type fails the row ----

bool read_int(const Value& v, std::optional<std::int64_t>& out) {
  // An unsigned value also answers true to is_number_integer, so it is excluded here and gets its
  // own upper limit below.
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    out = v.get<std::int64_t>();
    return true;
  }
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  return false;
}

// Whole numbers are accepted too and become doubles, so a time may be written without a fraction.
bool read_number(const Value& v, std::optional<double>& out) {
  if (!v.is_number()) return false;
  out = v.get<double>();
  return true;
}

// Both coordinates must be present and numeric, or the row fails. Whether they are finite is left
// to to_scanned, which drops only the position.
bool read_gps(const Value& v, std::optional<Gps>& out) {
  if (!v.is_object()) return false;
  auto lat = v.find("latitude");
  auto lon = v.find("longitude");
  if (lat == v.end() || lon == v.end() || !lat->is_number() || !lon->is_number()) return false;
  out = Gps{lat->get<double>(), lon->get<double>()};
  return true;
}

// Null means none where the row allows it.
template <class T, class F>
bool nullable(const Value* v, std::optional<T>& out, F read) {
  // An absent key arrives as nullptr and is treated like null: the read succeeds and out stays
  // empty. Only a present value of the wrong type gives false.
  if (v == nullptr || v->is_null()) return true;
  return read(*v, out);
}

bool read_text(const Value& v, std::optional<std::string>& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

bool read_bool(const Value& v, std::optional<bool>& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

// The order is a contract: read_row asks for fields by these indexes, and array rows are laid out
// the same way. Adding or moving a key means changing the get numbers in read_row as well.
constexpr std::array<const char*, 17> keys = {
    "photoId",    "missing",      "uuid",        "isVirtualCopy",     "masterPhotoId", "fileFormat",
    "isVideo",    "dateTimeOriginal", "editCount", "lastEditTime",   "rating",        "pickStatus",
    "colorNameForLabel", "cameraModel", "lens",  "keywordTags",       "gps"};

// get maps an index of keys to a value, or to nullptr when the row lacks it. The photo id is the
// one field that must be present and not null.
template <class Get>
std::optional<CatalogRow> read_row(Get get) {
  CatalogRow row;
  const Value* id = get(0);
  std::optional<std::int64_t> photo_id;
  if (id == nullptr || !read_int(*id, photo_id)) return std::nullopt;
  row.photo_id = *photo_id;
  // Stricter than the fields below: an absent key keeps the row's default, but an explicit null is
  // not a boolean and fails the row.
  if (const Value* m = get(1)) {
    if (!m->is_boolean()) return std::nullopt;
    row.missing = m->get<bool>();
  }
  bool ok = nullable(get(2), row.uuid, read_text) && nullable(get(3), row.is_virtual_copy, read_bool) &&
            nullable(get(4), row.master_photo_id, read_int) && nullable(get(5), row.file_format, read_text) &&
            nullable(get(6), row.is_video, read_bool) && nullable(get(7), row.date_time_original, read_number) &&
            nullable(get(8), row.edit_count, read_int) && nullable(get(9), row.last_edit_time, read_number) &&
            nullable(get(10), row.rating, read_int) && nullable(get(11), row.pick_status, read_int) &&
            nullable(get(12), row.color_name_for_label, read_text) &&
            nullable(get(13), row.camera_model, read_text) && nullable(get(14), row.lens, read_text) &&
            nullable(get(15), row.keyword_tags, read_text) && nullable(get(16), row.gps, read_gps);
  if (!ok) return std::nullopt;
  return row;
}

bool is_space(UChar32 c) { return u_isUWhiteSpace(c) != 0; }

std::optional<std::string> not_blank(const std::optional<std::string>& text) {
  if (!text || is_blank(*text)) return std::nullopt;
  return text;
}

// x as int64 after rounding, saturating at the ends; NaN gives 0.
std::int64_t saturate(double x) {
  if (std::isnan(x)) return 0;
  // The limit is 2^63, which a double holds exactly, while the largest int64 is not representable
  // as one. Casting a double outside the range is undefined, so both ends are settled before the
  // cast.
  if (x >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (x <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}
// The two differ for negative fractions: -0.5 floors to -1 but truncates to 0. clock_reading uses
// the floor, utc_offset the truncation.
std::int64_t saturating_floor(double x) { return saturate(std::floor(x)); }
std::int64_t saturating_trunc(double x) { return saturate(std::trunc(x)); }

// C++ division rounds toward zero, which would put the second before 1970 into day 0. For -1 and
// 86400 the quotient 0 is lowered to -1. The divisor must not be zero.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

std::optional<CatalogRow> CatalogRow::from_value(const Value& value) {
  if (value.is_object()) {
    return read_row([&](std::size_t i) -> const Value* {
      auto it = value.find(keys[i]);
      return it == value.end() ? nullptr : &*it;
    });
  }
  if (value.is_array()) {
    // Positions carry the meaning here, so a shorter or longer array is refused rather than read
    // with shifted fields.
    if (value.size() != keys.size()) return std::nullopt;
    return read_row([&](std::size_t i) -> const Value* { return &value[i]; });
  }
  return std::nullopt;
}

// A failing element is skipped without a trace and the others keep their order; a value that is
// not an array gives no rows.
std::vector<CatalogRow> rows_of(const Value& value) {
  std::vector<CatalogRow> rows;
  if (!value.is_array()) return rows;
  for (const auto& element : value)
    if (auto row = CatalogRow::from_value(element)) rows.push_back(std::move(*row));
  return rows;
}

std::string trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end) {
    // A separate position is decoded, and begin follows only if the character is white space, so
    // the first kept character is not swallowed.
    std::size_t pos = begin;
    if (!is_space(static_cast<UChar32>(tandel_base::utf8::next(text, pos)))) break;
    begin = pos;
  }
  // Walk back over whole characters from the end.
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    std::size_t pos = start;
    char32_t c = tandel_base::utf8::next(text, pos);
    // The decoded character must end exactly at end. If malformed bytes make it stop elsewhere,
    // trimming ends there instead of cutting into them.
    if (pos != end || !is_space(static_cast<UChar32>(c))) break;
    end = start;
  }
  return std::string(text.substr(begin, end - begin));
}

// The root locale keeps the result the same on every system; under Turkish rules "I" would become
// a dotless letter and stored words would stop matching.
std::string lower(std::string_view text) {
  auto u = icu::UnicodeString::fromUTF8(text);
  u.toLower(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

bool is_blank(std::string_view text) { return trim(text).empty(); }

std::optional<ScannedPhoto> to_scanned(const CatalogRow& row, const OffsetFn& offset) {
  if (row.missing) return std::nullopt;
  if (!row.uuid || is_blank(*row.uuid)) return std::nullopt;
  ScannedPhoto p;
  p.date_time_original = row.date_time_original;
  p.edit_count = row.edit_count;
  p.last_edit_time = row.last_edit_time;
  // A position that is not finite is dropped while the photo itself is kept.
  if (row.gps && std::isfinite(row.gps->latitude) && std::isfinite(row.gps->longitude))
    p.gps = std::pair{row.gps->latitude, row.gps->longitude};
  p.uuid = *row.uuid;
  if (row.keyword_tags) p.keywords = split_keywords(*row.keyword_tags);
  p.file_format = not_blank(row.file_format);
  // The offset is asked for at the capture moment itself, so summer and winter photos can get
  // different ones.
  if (row.date_time_original) p.captured = clock_reading(offset(*row.date_time_original), *row.date_time_original);
  p.camera = not_blank(row.camera_model);
  p.lens = not_blank(row.lens);
  if (row.color_name_for_label) p.label = label_name(*row.color_name_for_label);
  p.local_id = row.photo_id;
  // A photo without a master counts as its own, so a master and its virtual copies share one
  // master_id.
  p.master_id = row.master_photo_id.value_or(row.photo_id);
  if (row.pick_status) p.pick = *row.pick_status > 0 ? 1 : *row.pick_status < 0 ? -1 : 0;
  // Clamped while still 64 bits wide, so a huge value cannot wrap in the narrowing: 9 becomes 5
  // and -1 becomes 0.
  if (row.rating) p.rating = static_cast<std::int32_t>(std::clamp<std::int64_t>(*row.rating, 0, 5));
  p.is_virtual_copy = row.is_virtual_copy.value_or(false);
  p.is_video = row.is_video.value_or(false);
  return p;
}

// Seconds east of UTC in the system's time zone at moment t. Moments that cannot be worked out
// give 0, which the caller cannot tell from UTC itself.
std::int64_t utc_offset(double t) {
  std::int64_t s = 0;
  if (__builtin_add_overflow(saturating_trunc(t), since_1970, &s)) return 0;
  std::int64_t day = floor_div(s, 86400);
  if (day < std::numeric_limits<std::int32_t>::min() || day > std::numeric_limits<std::int32_t>::max()) return 0;
  auto when = static_cast<std::time_t>(s);
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

// Writes the local wall clock without a zone. With t = 0 and offset 3600, s is 978310800, which is
// day 11323 and 3600 seconds, so the text is 2001-01-01T01:00:00. Overflow and times that are not
// finite give none.
std::optional<std::string> clock_reading(std::int64_t offset, double t) {
  if (!std::isfinite(t)) return std::nullopt;
  std::int64_t s = 0;
  if (__builtin_add_overflow(saturating_floor(t), since_1970, &s)) return std::nullopt;
  if (__builtin_add_overflow(s, offset, &s)) return std::nullopt;
  std::int64_t day = floor_div(s, 86400);
  // Because the day was floored, this lies between 0 and 86399 even before 1970: s = -1 gives day
  // -1 and 23:59:59.
  std::int64_t secs = s - day * 86400;
  const auto c = tandel_reports::time::civil(day);
  // Four-digit years keep the text at a fixed width, so comparing it as text also compares by
  // time.
  if (c.year < 1 || c.year > 9999) return std::nullopt;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day, secs / 3600, (secs / 60) % 60,
                     secs % 60);
}

// A recognised label gives its fixed word, with "none" for no label. Other text is trimmed and
// lowered, so a custom " My Tag " becomes "my tag", and blank text gives no label.
std::optional<std::string> label_name(std::string_view name) {
  if (auto label = tandel_core::search::Label::from_lightroom(name)) {
    if (*label == tandel_core::search::Label::None) return std::string("none");
    return std::string(label->word());
  }
  std::string out = lower(trim(name));
  if (out.empty()) return std::nullopt;
  return out;
}

// Blank items vanish, while order and duplicates stay: "cat, , dog" gives "cat" and "dog".
std::vector<std::string> split_keywords(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = text.find(',', start);
    std::string item = trim(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (!item.empty()) out.push_back(std::move(item));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// SHA-256 of "catalog_id:uuid" in lowercase hex, 64 characters. The same photo gives the same key
// on each run, so changing the input format would part stored keys from new ones.
std::string item_key(std::string_view catalog_id, std::string_view uuid) {
  std::string input;
  input.reserve(catalog_id.size() + 1 + uuid.size());
  input.append(catalog_id).append(":").append(uuid);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EVP_Digest(input.data(), input.size(), digest.data(), &size, EVP_sha256(), nullptr);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (unsigned i = 0; i < size; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0xf]);
  }
  return out;
}

}  // namespace tandel_search::scan
