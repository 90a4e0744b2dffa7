// Masks inside a photo's develop settings: the listing of Lightroom's local
// corrections, the table of mask sliders, the component kinds the agent may ask
// for, and the words and names the system uses for them.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_base/text_error.hpp"
#include "tandel_base/json_fwd.hpp"
#include "tandel_core/crop.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_core/lang/language.hpp"
#include "tandel_core/problem.hpp"

namespace tandel_core::photo {
class PhotoModel;
}

namespace tandel_core::masks {

// Why a mask request is refused.
struct ErrorTag;
using Error = tandel_base::TextError<ErrorTag>;

// One mask slider: shown value = stored value x scale.
struct LocalSlider {
  std::string_view name;
  std::string_view key;         // inside a correction
  std::string_view local_name;  // its range in the local ranges table
  double scale = 1;
  double default_value = 0;  // shown units
  std::uint8_t decimals = 0;
  bool needs_ziv16 = false;  // exists only in Lightroom Classic 16
};

// The 32 mask sliders in their fixed order.
std::span<const LocalSlider> local_sliders();

// A component kind the agent may ask for; people and landscape carry a part code
// (Lightroom's MaskSubCategoryID).
struct Kind {
  enum Tag : std::uint8_t { Subject, Sky, Background, People, Landscape, Linear, Radial, Luminance };
  Tag tag = Subject;
  std::uint32_t part = 0;

  [[nodiscard]] static std::expected<Kind, Error> parse(std::string_view kind, std::string_view part);
  // The English label: "Subject", "Linear Gradient", a part's label, "?" for an unknown part.
  std::string_view label() const;
  bool is_ai() const { return tag <= Landscape; }
  bool operator==(const Kind&) const = default;
};

// The name Lightroom gives a new component of this kind, such as "Subject 1".
std::string label_in(const Kind& kind, std::uint64_t number, const glossary::Glossary& glossary,
                     lang::Language language);

// One component of a mask request, positions as fractions of the render the agent saw.
struct Component {
  std::string kind;
  std::string part;
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double feather = 0;
  bool invert = false;
  bool subtract = false;
};

// One mask as listed.
struct MaskInfo {
  std::uint64_t number = 0;  // 1-based among the object elements
  std::string id;            // "CorrectionID", empty when not a text
  std::string name;
  bool made_by_app = false;
  bool active = true;
  std::vector<std::string> components;
  std::vector<std::pair<std::string, double>> sliders;  // shown values that differ from the default
  std::uint64_t ai_pending = 0;                         // AI selections not computed yet

  bool operator==(const MaskInfo&) const = default;
};

std::vector<MaskInfo> list(const photo::PhotoModel& model, std::span<const std::string> made,
                           const std::optional<crop::Geometry>& geometry);
std::vector<std::pair<std::string, double>> sliders_of(const tandel_base::json::Value& correction, bool ziv16);
std::string component_text(const tandel_base::json::Value& component, const std::optional<crop::Geometry>& geometry);
// A number text with two decimals; any other text unchanged.
std::string short_number(std::string_view text);
// The lines that tell the model the photo's masks.
std::vector<std::string> state_lines(const photo::PhotoModel& model, std::span<const std::string> made,
                                     const std::optional<crop::Geometry>& geometry);

const LocalSlider* find_slider(std::string_view name);
// "Exposure +0.50", "Shadows -20".
std::string format_slider(std::string_view name, double value);
std::string format_slider_value(std::uint8_t decimals, double value);
std::vector<std::string_view> offered_names(bool ziv16);

// The History-step form of a mask's name: "Parvel: " and at most 40 characters.
std::string mask_name(std::string_view text);
// New random identifiers: hyphenated, and 32 digits; upper-case hexadecimal.
std::string uuid();
std::string uuid_v4();

edit::Problem problem(std::string_view subject, std::string_view message);

}  // namespace tandel_core::masks
