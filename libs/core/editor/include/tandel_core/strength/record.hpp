// The strength slider's record in a journal step. The journal reads and
// writes it; the strength code above the journal gives it its meaning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>

#include "tandel_base/json_fwd.hpp"

namespace tandel_core::strength {

using tandel_base::json::Value;

// The record a strength step keeps in its journal step.
struct Strength {
  double s = 1.0;             // 1.0 is the edit as the agent made it
  std::uint32_t group = 0;    // number of the first step of the edit it scales

  // The object {s, group} or the array [s, group]; other keys are ignored.
  [[nodiscard]] static std::expected<Strength, tandel_base::json::Error> from_json(const Value& value);
  Value to_value() const;
  // Compact JSON, "s" first.
  std::string to_json() const;
  // The journal's pretty form at the given indent, "s" first.
  void pretty_to(std::string& out, std::size_t indent) const;
  bool operator==(const Strength&) const = default;
};

}  // namespace tandel_core::strength
