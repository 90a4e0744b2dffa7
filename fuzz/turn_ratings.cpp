// A chat's feedback.json from arbitrary bytes: ratings or none, never a crash;
// ratings that read, once written, read back the same and write the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_core/agent/feedback.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tandel_core::agent::feedback::Ratings;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto ratings = Ratings::from_text(text);
  if (!ratings) return 0;
  const auto written = ratings->to_text();
  auto again = Ratings::from_text(written);
  if (!again || *again != *ratings || again->to_text() != written) std::abort();
  return 0;
}
