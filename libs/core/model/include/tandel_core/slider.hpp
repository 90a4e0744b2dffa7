// Checking one requested slider value: a number, rounded to the slider's
// decimals, inside its range; and the names a batch has already given.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_core/problem.hpp"

namespace tandel_core::slider {

// The value to use and, when it was rounded, a note for the agent.
struct Checked {
  double value = 0;
  std::optional<std::string> note;
  bool operator==(const Checked&) const = default;
};

// A caller's extra rule, applied after rounding: given the value as asked and
// as rounded, a refusal message or nothing.
using Rule = std::function<std::optional<std::string>(double given, double rounded)>;

struct Slider {
  std::string range;  // the allowed range as the agent is told it
  std::string name;
  std::function<std::string(double)> format;
  double min = 0;
  double max = 0;
  std::uint8_t decimals = 0;

  [[nodiscard]] std::expected<Checked, edit::Problem> check(double value) const;
  [[nodiscard]] std::expected<Checked, edit::Problem> check_with(double value, const Rule& rule) const;
  edit::Problem problem(std::string message) const;
};

// Setting names already given in one batch.
struct Seen {
  std::vector<std::string> names;

  // Nothing when the name is new (it is remembered); a problem when given before.
  std::optional<edit::Problem> first(std::string_view name);
};

}  // namespace tandel_core::slider
