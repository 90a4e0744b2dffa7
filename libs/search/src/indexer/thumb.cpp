// The upload thumbnail from the plug-in's preview: the header and the end
// marker are checked before any decoding, the decode is bounded, and the
// three quality steps keep the upload within its size.
#include "tandel_search/indexer/thumb.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "bridge_client/jpeg.hpp"
#include "tandel_core/colour.hpp"
#include "tandel_core/image.hpp"
#include "tandel_core/jpeg.hpp"
#include "tandel_core/resample.hpp"

namespace tandel_search::indexer::thumb {

namespace {
constexpr PrepareError thumb_not_a_jpeg{"not_a_jpeg"};
constexpr PrepareError thumb_cut_off{"jpeg_cut_off"};
constexpr PrepareError thumb_does_not_decode{"jpeg_does_not_decode"};
constexpr PrepareError thumb_colour_profile{"colour_profile"};
constexpr PrepareError thumb_encode_failed{"jpeg_encode"};
constexpr PrepareError thumb_too_large{"too_large"};

// The marker may be followed by up to 30 stray bytes and still be found.
constexpr std::size_t thumb_end_window = 32;
constexpr std::array<int, 3> thumb_qualities{85, 75, 60};

// Looks for the closing FF D9 near the end instead of only in the last two bytes. The search stops
// one short of the end because it reads pairs.
bool thumb_has_end_marker(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return false;
  std::size_t from = bytes.size() > thumb_end_window ? bytes.size() - thumb_end_window : 0;
  for (std::size_t i = from; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xD9) return true;
  return false;
}

std::uint32_t thumb_scaled(std::uint32_t side_px, double factor) {
  // 301 px at a factor of 0.5 is 150.5 and becomes 151. A very narrow side, 3 px at 0.1, rounds to
  // 0 and is raised to 1, so the image never loses a dimension.
  double v = std::round(static_cast<double>(side_px) * factor);  // half away from zero
  return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(v));
}
}  // namespace

// Two lower-case digits for each byte, high half first, so the text has 64 characters.
std::string sha256_hex(std::span<const std::uint8_t> bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int n = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &n, EVP_sha256(), nullptr);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * n);
  for (unsigned int i = 0; i < n; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 15]);
  }
  return out;
}

std::expected<std::vector<std::uint8_t>, PrepareError> encode(const tandel_core::RgbImage& image, int quality) {
  auto out = tandel_core::jpeg::encode(image, std::clamp(quality, 1, 100));
  if (!out) return std::unexpected(thumb_encode_failed);
  return std::move(*out);
}

// Turns the preview into an upload: read the size from the header, check the end, decode, convert
// to sRGB, shrink, encode. Each stage has its own error and the first failure ends the work, so no
// half-finished thumbnail is returned.
std::expected<Thumb, PrepareError> prepare(std::span<const std::uint8_t> jpeg) {
  std::string_view text(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
  auto dims = bridge_client::jpeg::dimensions(text);
  if (!dims || dims->first == 0 || dims->second == 0) return std::unexpected(thumb_not_a_jpeg);
  std::uint32_t header_size = std::max<std::uint32_t>(dims->first, dims->second);
  if (!thumb_has_end_marker(jpeg)) return std::unexpected(thumb_cut_off);

  auto decoded = tandel_core::jpeg::decode(jpeg, tandel_core::jpeg::default_memory_limit);
  if (!decoded) return std::unexpected(thumb_does_not_decode);
  tandel_core::RgbImage image = std::move(*decoded);
  if (image.width == 0 || image.height == 0) return std::unexpected(thumb_does_not_decode);
  // Done before resizing and encoding, so that both work on sRGB values. A profile that can't be
  // converted is an error, since the upload would otherwise show wrong colours.
  if (!tandel_core::colour::to_srgb_in_place(jpeg, image)) return std::unexpected(thumb_colour_profile);

  // Only shrinks: an image within the side keeps its size. One factor, taken from the longer side
  // in the header, serves both sides and so keeps the proportions.
  if (header_size > side) {
    double factor = static_cast<double>(side) / static_cast<double>(header_size);
    image = tandel_core::resample::resize(image, thumb_scaled(image.width, factor), thumb_scaled(image.height, factor),
                                          tandel_core::resample::Filter::Lanczos3);
  }
  // Each try encodes the same pixels afresh, so losses don't add up, and the first result within
  // most_bytes wins: 75 is tried only if 85 is too big, and 60 only after that. An encoding error
  // ends the loop instead of moving to the next quality.
  for (int quality : thumb_qualities) {
    auto bytes = encode(image, quality);
    if (!bytes) return std::unexpected(bytes.error());
    if (bytes->size() <= most_bytes) {
      Thumb t;
      // Hashed before the bytes are moved away on the next line. The hash is that of the encoded
      // thumbnail, not of the preview it came from.
      t.sha256 = sha256_hex(*bytes);
      t.jpeg = std::move(*bytes);
      t.width = image.width;
      t.height = image.height;
      return t;
    }
  }
  return std::unexpected(thumb_too_large);
}

}  // namespace tandel_search::indexer::thumb
