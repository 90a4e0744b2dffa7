// The develop-settings object: construction and the typed accessors.
#include <array>

#include <fmt/format.h>

#include "tandel_core/params/json_member.hpp"
#include "tandel_core/photo.hpp"
#include "tandel_core/revert.hpp"

namespace tandel_core::photo {
namespace {

namespace json = tandel_base::json;
using params::FileKind;
using params::Panel;
using params::ParamKind;
using params::Unavailable;
using params::detail::is_false;
using params::detail::is_true;
using params::detail::member;
using params::detail::number_of;
using params::detail::text_of;

// Wraps one develop-settings object and answers typed questions about it. PhotoModel::from_dump_as
// settles whether the photo is raw, and key_of, default_value and range then use that kind to pick
// keys and tables. Lookups go through get, where a null pointer means the key is absent; accessors
// turn that into an empty optional, a neutral value or an Unavailable reason. The members ziv16
// and colour_seen are only read here, and they change what value and range answer.
constexpr std::string_view UNKNOWN_KIND =
    "the develop settings have neither Temperature nor IncrementalTemperature, and the photo's file format does "
    "not say whether it is raw; is this a photo with develop settings?";

// The settings keys that carry colour; without any of them a reading has no colour part.
constexpr std::array<std::string_view, 15> COLOUR_KEYS{
    "WhiteBalance",        "Temperature",         "Tint",
    "IncrementalTemperature", "IncrementalTint",  "Saturation",
    "Vibrance",            "CameraProfile",       "AutoLateralCA",
    "DefringePurpleAmount", "DefringePurpleHueLo", "DefringePurpleHueHi",
    "DefringeGreenAmount", "DefringeGreenHueLo",  "DefringeGreenHueHi",
};

struct ColourCode {
  std::string_view key;
  std::string_view code;
};
// The order of this table is the order of the codes in the text that colour_keys_code builds.
constexpr std::array<ColourCode, 5> COLOUR_CODES{{
    {"WhiteBalance", "WB"},
    {"Temperature", "T"},
    {"IncrementalTemperature", "IT"},
    {"Saturation", "S"},
    {"CameraProfile", "P"},
}};

// The two settings keys that can hold one channel's curve; PhotoModel::curve prefers the extended
// one.
struct CurveKeys {
  std::string_view extended;
  std::string_view plain;
};
// Indexed by the numeric value of curve::Channel, so the rows must stay in that enum's order.
constexpr std::array<CurveKeys, 4> CURVE_KEYS{{
    {"ExtendedToneCurvePV2012", "ToneCurvePV2012"},
    {"ExtendedToneCurvePV2012Red", "ToneCurvePV2012Red"},
    {"ExtendedToneCurvePV2012Green", "ToneCurvePV2012Green"},
    {"ExtendedToneCurvePV2012Blue", "ToneCurvePV2012Blue"},
}};

// The position is the number that orientation returns and geometry passes on as turns: "AB" gives
// 0 and "CD" gives 2. Reordering the entries would change the geometry of crops.
constexpr std::array<std::string_view, 4> ORIENTATIONS{"AB", "BC", "CD", "DA"};


template <class Keys>
bool contains(const Keys& keys, std::string_view key) {
  for (auto k : keys)
    if (k == key) return true;
  return false;
}

}  // namespace

// Either temperature key is enough for Full, whatever else is absent. Partial means that some
// other colour key was found, and NoColour that none was.
SettingsShape settings_shape(const json::Value& settings) {
  if (member(settings, "Temperature") || member(settings, "IncrementalTemperature")) return SettingsShape::Full;
  for (auto key : COLOUR_KEYS)
    if (member(settings, key)) return SettingsShape::Partial;
  return SettingsShape::NoColour;
}

// Settings with WhiteBalance, Temperature and Saturation give "WB+T+S"; with none of the listed
// keys the result is "none".
std::string colour_keys_code(const json::Value& settings) {
  std::string out;
  for (const auto& c : COLOUR_CODES) {
    if (!member(settings, c.key)) continue;
    if (!out.empty()) out += '+';
    out += c.code;
  }
  return out.empty() ? "none" : out;
}

std::expected<PhotoModel, std::string> PhotoModel::from_dump_as(json::Value dump, std::string_view file_format) {
  // The kind must be worked out before the dump is moved into the model, since it is read from the
  // dump's keys.
  const FileKind kind = FileKind::of(dump, file_format);
  if (kind == FileKind::Unknown) return std::unexpected(std::string(UNKNOWN_KIND));
  PhotoModel model;
  model.dump = std::move(dump);
  model.kind = kind;
  return model;
}

const json::Value* PhotoModel::get(std::string_view key) const { return member(dump, key); }

std::optional<double> PhotoModel::number(std::string_view key) const { return number_of(get(key)); }

// The non-raw key is used only if the parameter has one; otherwise both kinds share the same key.
// The result refers into param_spec, so it must not outlive it.
const std::string& PhotoModel::key_of(const params::ParamSpec& param_spec) const {
  return param_spec.nonraw_key && kind != FileKind::Raw ? *param_spec.nonraw_key : param_spec.key;
}

std::optional<double> PhotoModel::value(const params::ParamSpec& param_spec) const {
  // Treatment is a yes or no read from ConvertToGrayscale, so it has a value even when that key is
  // absent: 0.
  if (param_spec.kind == ParamKind::Treatment) return is_true(get("ConvertToGrayscale")) ? 1.0 : 0.0;
  const std::string& key = key_of(param_spec);
  if (auto n = number(key)) return n;
  // A Lightroom 16 parameter may be missing from the dump while still being available, so its
  // default stands in for the missing number.
  if (param_spec.ziv16 && ziv16) return revert::lightroom_16_default(key);
  return std::nullopt;
}

std::optional<double> PhotoModel::default_value(const params::ParamSpec& param_spec) const {
  // Raw photos get no fixed white balance default. This test has to precede the table lookup,
  // which could otherwise supply one.
  if (kind == FileKind::Raw && param_spec.panel == Panel::WhiteBalance) return std::nullopt;
  if (param_spec.panel == Panel::BlackAndWhite) return 0.0;
  if (param_spec.ziv16) return revert::lightroom_16_default(param_spec.key);
  const json::Value& base = kind == FileKind::Raw ? defaults::raw() : defaults::rendered();
  return number_of(member(base, key_of(param_spec)));
}

// The order of the checks decides which reason the caller sees: first a missing Lightroom 16, then
// settings without colour, then the missing key itself, and last a control without a range.
std::expected<params::Range, Unavailable> PhotoModel::range(const params::ParamSpec& param_spec) const {
  const std::string& key = key_of(param_spec);
  const bool grey = is_true(get("ConvertToGrayscale"));
  if (param_spec.ziv16 && !ziv16) return std::unexpected(Unavailable::NeedsLightroom16);
  // Lightroom 16 parameters skip the look at the settings: a dump may lack them.
  if (!param_spec.ziv16) {
    // Without any colour keys, a missing colour setting says nothing about the photo, so it is
    // reported as NoColourSettings before the key test below can blame the treatment. A true
    // colour_seen skips this.
    if (!colour_seen && settings_shape(dump) == SettingsShape::NoColour) {
      if (contains(COLOUR_KEYS, key)) return std::unexpected(Unavailable::NoColourSettings);
      if (param_spec.panel == Panel::Hsl || param_spec.panel == Panel::Calibration ||
          (param_spec.panel == Panel::BlackAndWhite && param_spec.kind != ParamKind::Treatment))
        return std::unexpected(Unavailable::NoColourSettings);
    }
    if (get(key) == nullptr) {
      // These settings are expected to be missing in black and white, so grey explains the
      // absence; in a colour photo the key is simply not there.
      if (param_spec.panel == Panel::Hsl || param_spec.label == "Saturation" || param_spec.label == "Vibrance")
        return std::unexpected(grey ? Unavailable::IsBlackAndWhite : Unavailable::NotInSettings);
      // The reverse of the case above: a missing black-and-white setting is explained by the photo
      // being in colour.
      if (param_spec.panel == Panel::BlackAndWhite)
        return std::unexpected(grey ? Unavailable::NotInSettings : Unavailable::NotBlackAndWhite);
      return std::unexpected(Unavailable::NotInSettings);
    }
  }
  // On and off settings have no entry to look up; their range is fixed at 0 to 1.
  if (param_spec.kind == ParamKind::Switch || param_spec.kind == ParamKind::Treatment) return params::Range{0, 1};
  const auto& ranges = params::Ranges::embedded();
  const auto& table = kind == FileKind::Raw ? ranges.raw : ranges.jpeg;
  const auto it = table.find(param_spec.control);
  if (it == table.end()) return std::unexpected(Unavailable::NoRange);
  return it->second;
}

// An absent, non-text or unlisted orientation gives nullopt, which geometry turns into a refusal.
std::optional<std::uint8_t> PhotoModel::orientation() const {
  const std::string* text = text_of(get("orientation"));
  if (text == nullptr) return std::nullopt;
  for (std::size_t i = 0; i < ORIENTATIONS.size(); ++i)
    if (*text == ORIENTATIONS[i]) return static_cast<std::uint8_t>(i);
  return std::nullopt;
}

// Missing edges fall back to the whole frame, 0 to 1 in both directions with no angle, so a photo
// without crop settings reads as uncropped.
crop::CropRect PhotoModel::crop() const {
  return crop::CropRect{
      number("CropLeft").value_or(0),  number("CropTop").value_or(0),   number("CropRight").value_or(1),
      number("CropBottom").value_or(1), number("CropAngle").value_or(0),
  };
}

std::expected<crop::Geometry, std::string> PhotoModel::geometry(std::uint32_t full_width,
                                                                 std::uint32_t full_height) const {
  const auto turns = orientation();
  if (!turns) {
    const std::string* text = text_of(get("orientation"));
    const std::string shown = text != nullptr ? *text : "?";
    return std::unexpected(fmt::format(
        "this photo's orientation ({}) is mirrored or unknown, and crops are only supported on photos that are "
        "upright or turned",
        shown));
  }
  return crop::Geometry{crop(), full_width, full_height, *turns};
}

std::optional<std::vector<curve::Point>> PhotoModel::curve(curve::Channel channel) const {
  const auto& keys = CURVE_KEYS.at(static_cast<std::size_t>(channel));
  const json::Value* v = get(keys.extended);
  // The plain key is tried only when the extended one is absent. An extended value that from_dump
  // cannot read gives nullopt and does not fall back.
  if (v == nullptr) v = get(keys.plain);
  if (v == nullptr) return std::nullopt;
  return curve::from_dump(*v);
}

bool PhotoModel::extended_curves() const {
  for (const auto& k : CURVE_KEYS)
    if (get(k.extended)) return true;
  return false;
}

const json::Value* PhotoModel::look() const {
  const json::Value* v = get("Look");
  return v != nullptr && v->is_object() ? v : nullptr;
}

std::optional<std::string> PhotoModel::profile() const {
  // The name inside Look goes first; CameraProfile is used only when there is no Look object or
  // its Name is not text.
  if (const json::Value* l = look()) {
    if (const std::string* name = text_of(member(*l, "Name"))) return *name;
  }
  if (const std::string* camera = text_of(get("CameraProfile"))) return *camera;
  return std::nullopt;
}

bool PhotoModel::panel_off(Panel panel) const {
  const auto key = params::enable_switch(panel);
  // A panel without an enabling key cannot be switched off, so it counts as on.
  if (!key) return false;
  return is_false(get(*key));
}

}  // namespace tandel_core::photo
