// Thumbnail preparation on arbitrary bytes: a thumbnail or one fixed failure,
// never a crash; a thumbnail fits 512 pixels and 128 KiB and carries its digest.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "tandel_search/indexer/thumb.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace thumb = tandel_search::indexer::thumb;
  auto t = thumb::prepare(std::span<const std::uint8_t>(data, size));
  if (!t) {
    if (t.error().code.empty()) std::abort();
    return 0;
  }
  if (t->width == 0 || t->height == 0 || t->width > thumb::side || t->height > thumb::side) std::abort();
  if (t->jpeg.size() > thumb::most_bytes) std::abort();
  if (t->sha256 != thumb::sha256_hex(t->jpeg)) std::abort();
  return 0;
}
