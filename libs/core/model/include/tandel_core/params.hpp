// The parameter catalogue: every global develop adjustment the agent may read
// or change, with its label, settings key, range name, kind, decimals and panel;
// finding a parameter by name and suggesting names for unknown ones.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tandel_core::params {

enum class Panel : std::uint8_t {
  WhiteBalance,
  Tone,
  Presence,
  ParametricCurve,
  Hsl,
  BlackAndWhite,
  ColorGrading,
  Detail,
  LensCorrections,
  Transform,
  Effects,
  Calibration,
};

inline constexpr std::array<Panel, 12> PANELS{
    Panel::WhiteBalance, Panel::Tone,   Panel::Presence,        Panel::ParametricCurve,
    Panel::Hsl,          Panel::BlackAndWhite, Panel::ColorGrading, Panel::Detail,
    Panel::LensCorrections, Panel::Transform, Panel::Effects,   Panel::Calibration,
};

// "White balance", "Tone", ... as texts for the model name the section.
std::string_view section_name(Panel panel);
// The title of Lightroom's develop panel that holds the section ("Basic", "HSL/Color", ...).
std::string_view lightroom_panel(Panel panel);
// The settings key of the panel's enable switch; none for the three Basic sections.
std::optional<std::string_view> enable_switch(Panel panel);

enum class ParamKind : std::uint8_t {
  Slider,     // a number
  Switch,     // on or off, stored as 0 or 1
  Choice,     // a numbered list of options (see ParamSpec::first and options)
  Treatment,  // colour or black and white, stored as the boolean "ConvertToGrayscale"
};

enum class StrengthRole : std::uint8_t {
  Scale,   // the strength slider scales the change
  Set,     // the value is set, not scaled
  Refuse,  // a change to it keeps the whole edit from being scaled
};

struct ParamSpec {
  std::optional<std::string> nonraw_key;  // used instead of key on a photo that is not raw
  std::string label;
  std::string key;
  std::string control;  // the name in the ranges table
  ParamKind kind = ParamKind::Slider;
  std::uint8_t first = 0;            // Choice: the number of the first option
  std::vector<std::string> options;  // Choice: the option names in order
  std::uint8_t decimals = 0;
  Panel panel = Panel::Tone;
  bool ziv16 = false;  // exists only in Lightroom Classic 16

  StrengthRole strength_role() const;
  bool operator==(const ParamSpec&) const = default;
};

// The full list, in its fixed order; used only to fill all().
std::vector<ParamSpec> build_catalogue();

// All 123 entries, built once per process on first use.
const std::vector<ParamSpec>& all();
// The 115 entries without the Lightroom 16 flag, in the same order.
const std::vector<ParamSpec>& catalogue();
// The entries of all() in order: every one when Lightroom 16's parameters are
// offered, else those without the flag.
std::vector<const ParamSpec*> offered(bool ziv16);

// The entry of all() for a label or alias (after normalisation), or null.
const ParamSpec* find(std::string_view name);

// Words split at runs of Unicode white space, lower-cased, joined by one blank.
std::string normalize(std::string_view text);

// At most three labels of catalogue() close to an unknown name, best first.
std::vector<std::string_view> suggestions(std::string_view name);

// Levenshtein distance counted in Unicode scalar values.
std::size_t edit_distance(std::string_view a, std::string_view b);

}  // namespace tandel_core::params
