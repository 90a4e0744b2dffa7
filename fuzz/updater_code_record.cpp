// The bundle signature's record reader over arbitrary bytes: a record it
// accepts writes back to a text that reads as the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parvel_updater/codesign.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace codesign = parvel_updater::macos::codesign;
  auto rec = codesign::parse_record(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!rec) return 0;
  auto again = codesign::parse_record(codesign::write_record(*rec));
  if (!again || !(*again == *rec)) std::abort();
  (void)codesign::parse_requirement(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
