// A photo as the plug-in describes it (PhotoInfo), and its develop settings
// exactly as the plug-in sends them (PhotoModel), read through accessors that
// never fail.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_core/ai_status.hpp"
#include "tandel_core/bridge/photo_ref.hpp"
#include "tandel_core/crop.hpp"
#include "tandel_core/curve.hpp"
#include "tandel_core/params.hpp"
#include "tandel_core/ranges.hpp"

namespace tandel_core::photo {

struct Size {
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  [[nodiscard]] static std::expected<Size, tandel_base::json::Error> from_json(const tandel_base::json::Value& value);
  bool operator==(const Size&) const = default;
};

struct PhotoInfo {
  std::int64_t photo_id = 0;
  std::string uuid;
  std::string file_name;
  std::string file_format;
  std::optional<Size> dimensions;
  std::optional<Size> cropped_dimensions;
  bool is_virtual_copy = false;
  bool available_for_editing = false;
  std::optional<bool> original_available;  // none: not stated
  std::optional<bool> smart_preview;

  // An object keyed by the camelCase names, or an array in field order.
  [[nodiscard]] static std::expected<PhotoInfo, tandel_base::json::Error> from_json(const tandel_base::json::Value& value);
  [[nodiscard]] static std::expected<PhotoInfo, tandel_base::json::Error> parse(std::string_view text);
  // Compact JSON, keys in field order.
  std::string to_json() const;
  void write(tandel_base::json::Writer& writer) const;

  bridge::PhotoRef photo_ref() const;
  bool operator==(const PhotoInfo&) const = default;
};

// How much colour information a settings object carries.
enum class SettingsShape : std::uint8_t { Full, NoColour, Partial };

SettingsShape settings_shape(const tandel_base::json::Value& settings);
// "WB+T+IT+S+P" for the colour keys present, "none" without any.
std::string colour_keys_code(const tandel_base::json::Value& settings);

// The built-in default settings of a raw and of a rendered photo, parsed once.
namespace defaults {
const tandel_base::json::Value& raw();
const tandel_base::json::Value& rendered();
}  // namespace defaults

class PhotoModel {
 public:
  std::optional<ai_status::AiStatus> ai;
  tandel_base::json::Value dump;
  params::FileKind kind;
  bool colour_seen = false;  // colour keys were seen in this or an earlier reading
  bool ziv16 = false;        // the plug-in offers Lightroom 16's parameters

  // The only constructor: refuses settings whose kind cannot be told.
  [[nodiscard]] static std::expected<PhotoModel, std::string> from_dump_as(tandel_base::json::Value dump,
                                                             std::string_view file_format);

  // The settings value of a key; null when absent (or the settings are not an object).
  const tandel_base::json::Value* get(std::string_view key) const;
  std::optional<double> number(std::string_view key) const;
  // The key a parameter is stored under on this photo.
  const std::string& key_of(const params::ParamSpec& param_spec) const;

  std::optional<double> value(const params::ParamSpec& param_spec) const;
  std::optional<double> default_value(const params::ParamSpec& param_spec) const;
  [[nodiscard]] std::expected<params::Range, params::Unavailable> range(const params::ParamSpec& param_spec) const;

  std::optional<std::uint8_t> orientation() const;
  crop::CropRect crop() const;
  [[nodiscard]] std::expected<crop::Geometry, std::string> geometry(std::uint32_t full_width, std::uint32_t full_height) const;
  std::optional<std::vector<curve::Point>> curve(curve::Channel channel) const;
  bool extended_curves() const;
  const tandel_base::json::Value* look() const;
  std::optional<std::string> profile() const;
  bool panel_off(params::Panel panel) const;

 private:
  PhotoModel() = default;
};

}  // namespace tandel_core::photo
