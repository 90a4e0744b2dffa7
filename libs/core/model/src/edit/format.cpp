// Develop values written the way Lightroom's panels show them.
#include <cmath>

#include <fmt/format.h>

#include "tandel_core/edit/format.hpp"
#include "tandel_core/number_text.hpp"
#include "tandel_core/ranges.hpp"

namespace tandel_core::edit {

using params::ParamKind;

namespace {

// Writes a develop value as panel text, chosen by the kind of its parameter: a word for switches,
// treatments and choices, a number for sliders. A choice outside its list of options falls back to
// the number. Numbers are rounded first, and the sign is settled afterwards on the rounded text.
std::string number_text(const params::ParamSpec& param_spec, params::FileKind kind, double value) {
  if (param_spec.label == "Temp" && param_spec.panel == params::Panel::WhiteBalance && kind == params::FileKind::Raw)
    return fmt::format("{:.0f} K", value);
  std::string text = fmt::format("{:.{}f}", value, param_spec.decimals);
  // A value that rounds to zero reads 0, never -0.
  if (text.find_first_not_of("-0.") == std::string::npos) {
    // Drops only the minus sign and keeps the decimals: "-0.00" becomes "0.00".
    text.erase(0, text.find_first_not_of('-'));
    return text;
  }
  if (value > 0) {
    const auto& ranges = params::Ranges::embedded();
    const auto& table = kind == params::FileKind::Raw ? ranges.raw : ranges.jpeg;
    const auto it = table.find(param_spec.control);
    // Only a control whose range reaches below zero gets a plus: 25 reads "+25" on a range from
    // -100 to 100, but "25" on one from 0.
    if (it != table.end() && it->second.min < 0) return "+" + text;
  }
  return text;
}

}  // namespace

std::string format_value(const params::ParamSpec& param_spec, params::FileKind kind, double value) {
  switch (param_spec.kind) {
    case ParamKind::Switch:
      return value >= 0.5 ? "on" : "off";
    case ParamKind::Treatment:
      return value >= 0.5 ? "Black & White" : "Color";
    case ParamKind::Choice: {
      const long long n = round_saturating(value);
      // Options count from first: with first 1, the value 2 picks index 1. The lower bound is
      // tested before the cast, which would turn a negative difference into a huge index.
      if (n >= param_spec.first && static_cast<unsigned long long>(n - param_spec.first) < param_spec.options.size())
        return param_spec.options[static_cast<std::size_t>(n - param_spec.first)];
      return number_text(param_spec, kind, value);
    }
    case ParamKind::Slider:
      break;
  }
  return number_text(param_spec, kind, value);
}

}  // namespace tandel_core::edit
