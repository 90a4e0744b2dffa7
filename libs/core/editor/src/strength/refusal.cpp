// Display texts of the strength slider's refusals.
#include "tandel_core/strength/refusal.hpp"

#include <cmath>

#include <fmt/format.h>

#include "tandel_core/number_text.hpp"

namespace tandel_core::strength {

std::string Refusal::display() const {
  struct Visit {
    std::string operator()(const NoStrength& r) const {
      return fmt::format("Parvel's latest edit on this photo has no strength to change: {}", r.reason);
    }
    std::string operator()(const OutOfRange& r) const {
      // The window never sends a non-finite request; should one come, it is shown as it is.
      if (!std::isfinite(r.requested)) return fmt::format("{} % is outside 0 to {} %", r.requested * 100, 200);
      return fmt::format("{} % is outside 0 to {} %", round_saturating(r.requested * 100), 200);
    }
    std::string operator()(const NoChange&) const { return "that strength changes nothing on the photo"; }
  };
  return std::visit(Visit{}, kind);
}

}  // namespace tandel_core::strength
