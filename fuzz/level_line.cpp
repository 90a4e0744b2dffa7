// Level lines kept in the chat's session log: any JSON reads or is refused, and
// a line that reads writes back to a text that reads as the same line.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "tandel_base/json.hpp"
#include "tandel_core/level/line.hpp"

namespace {

bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool same(const tandel_core::level::Line& a, const tandel_core::level::Line& b) {
  // Infinities are written as null and come back as not a number.
  const auto eq = [](double x, double y) { return same(x, y) || (!std::isfinite(x) && std::isnan(y)); };
  return a.direction == b.direction && eq(a.start[0], b.start[0]) && eq(a.start[1], b.start[1]) &&
         eq(a.end[0], b.end[0]) && eq(a.end[1], b.end[1]) && eq(a.tilt, b.tilt) && eq(a.length, b.length) &&
         eq(a.coverage, b.coverage) && eq(a.rms, b.rms) && eq(a.contrast, b.contrast);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tandel_core::level;
  auto value = tandel_base::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!value) return 0;
  if (auto lines = lines_from_json(*value)) {
    auto again = lines_from_json(*tandel_base::json::parse(lines_to_json(*lines)));
    if (!again || again->size() != lines->size()) std::abort();
    for (std::size_t i = 0; i < lines->size(); ++i)
      if (!same((*lines)[i], (*again)[i])) std::abort();
  }
  if (auto line = Line::from_json(*value)) {
    auto again = Line::from_json(*tandel_base::json::parse(line->to_json()));
    if (!again || !same(*line, *again)) std::abort();
  }
  return 0;
}
