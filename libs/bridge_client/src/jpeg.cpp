// Walks a JPEG's markers to its frame header; never reads past the bytes given.
#include "bridge_client/jpeg.hpp"

namespace bridge_client::jpeg {

// The pair is width then height, the reverse of the order in the frame header. Each pass starts
// with i on a marker's 0xFF byte.
std::optional<std::pair<std::uint16_t, std::uint16_t>> dimensions(std::string_view bytes) {
  const std::size_t n = bytes.size();
  const auto b = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
  if (n < 4 || b(0) != 0xFF || b(1) != 0xD8) return std::nullopt;
  std::size_t i = 2;
  while (i + 1 < n) {
    if (b(i) != 0xFF) return std::nullopt;
    const unsigned m = b(i + 1);
    if (m == 0x01) {
      i += 2;
    } else if (m == 0xFF) {
      // Extra 0xFF bytes may pad a marker, so step by one and let the second 0xFF open it.
      i += 1;
    } else if (m == 0xD9 || m == 0xDA) {
      return std::nullopt;
    } else if (m >= 0xD0 && m <= 0xD8) {
      i += 2;
    } else if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      // Height sits at i + 5 and width at i + 7, high byte first: 0x02 0x80 gives 2 * 256 + 128 =
      // 640.
      if (i + 8 >= n) return std::nullopt;
      return std::pair{static_cast<std::uint16_t>(b(i + 7) * 256 + b(i + 8)),
                       static_cast<std::uint16_t>(b(i + 5) * 256 + b(i + 6))};
    } else {
      if (i + 3 >= n) return std::nullopt;
      // The length counts its own two bytes but not the marker's two, so a length of 16 moves i by
      // 18.
      i += 2 + b(i + 2) * 256 + b(i + 3);
    }
  }
  return std::nullopt;
}

}  // namespace bridge_client::jpeg
