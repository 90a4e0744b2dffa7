// Close-up requests kept in the chat's step lines: any JSON reads or is
// refused, and regions that read write back to the same regions.
#include <cstdint>
#include <cstdlib>

#include "tandel_base/json.hpp"
#include "tandel_core/detail.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tandel_core::detail;
  auto value = tandel_base::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!value) return 0;
  auto regions = regions_from_json(*value);
  if (!regions) return 0;
  (void)validate(*regions);
  auto again = regions_from_json(*tandel_base::json::parse(regions_to_json(*regions)));
  if (!again || again->size() != regions->size()) std::abort();
  for (std::size_t i = 0; i < regions->size(); ++i) {
    const Region& a = (*regions)[i];
    const Region& b = (*again)[i];
    // NaN never equals itself; compare the rest.
    if (a.label != b.label || a.zoom != b.zoom || (a.x == a.x && a.x != b.x) || (a.y == a.y && a.y != b.y)) std::abort();
  }
  return 0;
}
