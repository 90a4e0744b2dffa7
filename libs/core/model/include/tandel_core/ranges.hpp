// Lightroom's slider ranges (the built-in develop-ranges table) and the raw /
// not-raw classification of photos.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <string>
#include <string_view>

#include "tandel_base/text_error.hpp"
#include "tandel_base/json_fwd.hpp"

namespace tandel_core::params {

// Why a table of develop ranges cannot be read.
struct RangesErrorTag;
using RangesError = tandel_base::TextError<RangesErrorTag>;

class FileKind {
 public:
  enum Kind : std::uint8_t { Raw, NotRaw, Unknown };

  constexpr FileKind(Kind kind = Unknown) : kind_(kind) {}
  constexpr operator Kind() const { return kind_; }

  // From Lightroom's fileFormat text: trimmed, upper-cased; "RAW"/"DNG" raw,
  // "VIDEO" or empty unknown, anything else not raw.
  static FileKind from_format(std::string_view file_format);
  // The settings keys decide first ("Temperature" raw, "IncrementalTemperature"
  // not raw); the format text only when neither is there.
  static FileKind of(const tandel_base::json::Value& settings, std::string_view file_format);
  // The settings keys alone; Unknown when neither key is there.
  static FileKind from_dump(const tandel_base::json::Value& settings);

 private:
  Kind kind_;
};

struct Range {
  double min = 0;
  double max = 0;
  bool operator==(const Range&) const = default;
};

// Why a parameter cannot be changed on a photo, in order of precedence.
enum class Unavailable : std::uint8_t {
  IsBlackAndWhite,
  NotBlackAndWhite,
  NoColourSettings,
  NotInSettings,
  NoRange,
  NeedsLightroom16,
};

struct Ranges {
  using Table = std::map<std::string, Range, std::less<>>;
  Table raw;    // on raw photos
  Table jpeg;   // on rendered photos
  Table local;  // mask sliders, by their "local_" names

  // Reads a ranges text; the first problem as one English text.
  [[nodiscard]] static std::expected<Ranges, RangesError> parse(std::string_view text);
  // The built-in table, parsed once per process and shared read-only.
  static const Ranges& embedded();
};

// The built-in develop-ranges text, embedded at build time.
std::string_view embedded_ranges_text();

}  // namespace tandel_core::params
