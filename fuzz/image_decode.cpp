// images::decode over arbitrary bytes and asked sizes: the first four bytes
// pick the longest side, the rest is the "JPEG".
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "parvel_ui/images.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint32_t longest = 480;
  if (size >= 4) {
    std::memcpy(&longest, data, 4);
    data += 4;
    size -= 4;
  }
  auto picture = parvel_ui::images::decode(std::span(data, size), longest);
  if (picture && picture->rgba.size() != std::size_t{picture->width} * picture->height * 4) __builtin_trap();
  return 0;
}
