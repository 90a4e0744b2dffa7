// The strength slider's model of the agent's latest edit: which journal steps
// make up that edit, what in it has an amount that can be scaled (global
// sliders, mask sliders, tone curves), and the settings, notes and texts of the
// edit at any strength between 0 and 2. Pure: the journal's step files are read
// through the caller's loader.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tandel_base/io_error.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/curve.hpp"
#include "tandel_core/edit.hpp"
#include "tandel_core/journal.hpp"
#include "tandel_core/strength/record.hpp"
#include "tandel_core/params.hpp"
#include "tandel_core/ranges.hpp"
#include "tandel_core/strength/refusal.hpp"

namespace tandel_core::masks {
struct LocalSlider;
}

namespace tandel_core::strength {

using tandel_base::json::Value;

// What one scalable number belongs to.
// (No member initialisers in the alternatives: the variant must be default-constructible here.)
struct AmountTarget {
  struct Global {
    const params::ParamSpec* param;
  };
  struct Mask {
    std::string id;    // the correction's "CorrectionID"
    std::string name;  // its display name
    const masks::LocalSlider* slider;
  };
  std::variant<Global, Mask> kind;
};

// A value at some strength: rounded, clamped, and whether it sits at its bound.
struct Valued {
  double value = 0;
  bool at_limit = false;
};

// One scalable number, in the units the slider shows.
struct Amount {
  AmountTarget target;
  double before = 0;
  double after = 0;
  double min = 0;
  double max = 0;
  bool temperature = false;  // raw Kelvin, scaled in mired
  std::uint8_t decimals = 0;

  Valued at(double s) const;
  // The strength at which the value reaches its bound; none when it does not change.
  std::optional<double> limit() const;
  // "Exposure", or: Mask "Sky" Exposure (the lead word as given).
  std::string name(std::string_view mask_word) const;
  std::string format(params::FileKind kind, double value) const;
};

// One tone-curve channel: the after curve's x positions with y before and after.
struct CurveScale {
  std::vector<std::int64_t> xs;
  std::vector<std::int64_t> before;
  std::vector<std::int64_t> after;
  std::uint8_t channel = 0;  // 0 master, 1 red, 2 green, 3 blue

  struct Points {
    std::vector<curve::Point> points;
    bool edge = false;  // some point was pushed past 0 or 255
  };
  Points at(double s) const;
  std::vector<double> limits() const;
};

// "master", "red", "green", "blue".
std::string_view channel_word(std::uint8_t channel);
// "ToneCurvePV2012", "ToneCurvePV2012Red" ...
std::string_view channel_key(std::uint8_t channel);

// What the window's slider shows.
struct StrengthState {
  bool limited = false;
  double ceiling = 0;
  std::string name;
  std::optional<std::string> turn;
  double strength = 1.0;
  std::uint32_t group = 0;
  std::uint32_t id = 0;
  bool operator==(const StrengthState&) const = default;
};

// The agent's latest edit as one scalable whole.
struct Group {
  std::string name;
  std::vector<std::pair<std::uint32_t, Strength>> strengths;  // the strength steps after it, oldest first
  std::vector<Amount> amounts;
  std::vector<CurveScale> curves;
  std::optional<std::string> turn;
  std::uint32_t id = 0;
  params::FileKind kind = params::FileKind::Raw;

  // The group and s of the last strength step, else the id and 1.0.
  std::pair<std::uint32_t, double> strength() const;
  StrengthState state() const;
  // The strength to apply for a request: whole percent, at most the ceiling.
  [[nodiscard]] std::expected<double, Refusal> target(double requested) const;
  // The edit that takes the photo from strength `from` to `to`, or why it cannot.
  [[nodiscard]] std::expected<edit::ValidEdit, std::string> press(const Value& current, double from, double to) const;
  std::string values_text(double s) const;
  std::string model_line() const;
};

// Reads a step file by its name.
using Loader = std::function<std::expected<Value, tandel_base::IoError>(std::string_view)>;

// The latest edit of the journal's steps (oldest first), or why it has no strength.
[[nodiscard]] std::expected<Group, Refusal> group(std::span<const journal::Step> steps, const Loader& load,
                                    params::FileKind photo_kind);

[[nodiscard]] std::expected<Amount, std::string> global_amount(const params::ParamSpec& param, std::string_view key,
                                                 params::FileKind kind, const Value& before, const Value& after);
// Appends the mask sliders the edit changed; a reason when a mask changed otherwise.
std::optional<std::string> mask_amounts(const Value& before, const Value& after, std::vector<Amount>& amounts);
// The catalogue parameter stored under the key on a photo of this kind.
const params::ParamSpec* spec_for(std::string_view key, params::FileKind kind);
// "the profile", "the crop", or the key itself.
std::string what_key(std::string_view key);

// Whether sending `send` to a photo with `current` settings would change it.
bool changes(const Value& current, const Value& send);

}  // namespace tandel_core::strength
