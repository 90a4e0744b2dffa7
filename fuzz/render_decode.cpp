// The decoders of renders and full-size images: arbitrary bytes never crash,
// and whatever decodes has the size its pixels say.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "tandel_core/colour.hpp"
#include "tandel_core/detail.hpp"
#include "tandel_core/stats.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (auto image = tandel_core::detail::decode(bytes)) {
    if (image->pixels.size() != image->pixel_count() * 3) std::abort();
    (void)tandel_core::stats::blank(*image);
  }
  if (auto converted = tandel_core::colour::to_srgb(std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) {
    if (converted->outcome.kind != tandel_core::colour::ColourOutcome::Kind::Converted &&
        !std::equal(converted->jpeg.begin(), converted->jpeg.end(), bytes.begin(), bytes.end()))
      std::abort();
  }
  return 0;
}
