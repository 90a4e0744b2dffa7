// The product marks: decoding, sizing to whole device pixels and the one
// texture per mark.
#include "parvel_ui/mark.hpp"

#include <imgui.h>
#include <png.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <expected>
#include <vector>

#include <fmt/format.h>

extern "C" {
// The PNG files of data/marks, linked in by the build.
#define PARVEL_MARK_SYMBOLS(id) extern const unsigned char parvel_mark_##id##_begin[], parvel_mark_##id##_end[];
PARVEL_MARK_SYMBOLS(greeting_1x)
PARVEL_MARK_SYMBOLS(greeting_2x)
PARVEL_MARK_SYMBOLS(small_1x)
PARVEL_MARK_SYMBOLS(small_2x)
PARVEL_MARK_SYMBOLS(tab_word_left_1x)
PARVEL_MARK_SYMBOLS(tab_word_left_2x)
PARVEL_MARK_SYMBOLS(tab_word_right_1x)
PARVEL_MARK_SYMBOLS(tab_word_right_2x)
#undef PARVEL_MARK_SYMBOLS
}

namespace parvel_ui::mark {

namespace {

// The length is the distance between the two symbols, so a begin and an end of different marks
// must never be paired.
#define PARVEL_MARK_SPAN(id) std::span<const std::uint8_t>(parvel_mark_##id##_begin, parvel_mark_##id##_end)

// Four bytes a pixel in the order R, G, B, A, rows packed without padding; resample and the upload
// rely on that layout.
struct Rgba {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

// The format has to be set after the header is read and before PNG_IMAGE_SIZE, which computes the
// buffer size from it. Asking for RGBA makes libpng convert palette, grey or opaque files, so
// callers see one layout.
std::expected<Rgba, std::string> decode(std::span<const std::uint8_t> bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::unexpected(image.message);
  image.format = PNG_FORMAT_RGBA;
  Rgba out{image.width, image.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    const std::string message = image.message;
    png_image_free(&image);
    return std::unexpected(message);
  }
  return out;
}

// Catmull-Rom on premultiplied colour, so transparent edges do not darken;
// back to straight alpha for the texture.
Rgba resample(const Rgba& from, Size to) {
  // Adding 127 rounds the division to nearest: colour 200 at alpha 128 becomes 25727 / 255 = 100.
  // Converting back below gives (25500 + 64) / 128 = 199, so a round trip may lose a step.
  std::vector<std::uint8_t> pre(from.pixels.size());
  for (std::size_t i = 0; i < pre.size(); i += 4) {
    const unsigned a = from.pixels[i + 3];
    for (int c = 0; c < 3; ++c) pre[i + c] = static_cast<std::uint8_t>((from.pixels[i + c] * a + 127) / 255);
    pre[i + 3] = static_cast<std::uint8_t>(a);
  }
  Rgba out{to.width, to.height, std::vector<std::uint8_t>(std::size_t{to.width} * to.height * 4)};
  // The zero strides mean packed rows, 4 is the channel count and 3 the index of alpha. The linear
  // colour space filters the stored values as they are, without a gamma conversion.
  stbir_resize_uint8_generic(pre.data(), static_cast<int>(from.width), static_cast<int>(from.height), 0,
                             out.pixels.data(), static_cast<int>(to.width), static_cast<int>(to.height), 0, 4, 3,
                             STBIR_FLAG_ALPHA_PREMULTIPLIED, STBIR_EDGE_CLAMP, STBIR_FILTER_CATMULLROM,
                             STBIR_COLORSPACE_LINEAR, nullptr);
  for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
    const unsigned a = out.pixels[i + 3];
    for (int c = 0; c < 3; ++c) {
      // The filter overshoots: colour never above its alpha.
      const unsigned v = std::min<unsigned>(out.pixels[i + c], a);
      // Zero alpha is handled first because it is the divisor. The clamp keeps the result within a
      // byte: an unclamped 110 at alpha 100 would give 281 and wrap to 25.
      out.pixels[i + c] = a == 0 ? 0 : static_cast<std::uint8_t>((v * 255 + a / 2) / a);
    }
  }
  return out;
}

// A drawing that already has the wanted size is used untouched, 1x before 2x; other sizes are
// resampled from the 2x one, which has more detail. A PNG that does not decode gives one
// transparent pixel, so painting goes on with nothing visible.
Rgba texture_image(const Images& images, Mark mark, Size size) {
  const auto i = static_cast<std::size_t>(mark);
  if (auto one = decode(images.one_x[i]); one && one->width == size.width && one->height == size.height) return *one;
  else if (!one)
    return {1, 1, {0, 0, 0, 0}};
  auto two = decode(images.two_x[i]);
  if (!two) return {1, 1, {0, 0, 0, 0}};
  if (two->width == size.width && two->height == size.height) return *two;
  return resample(*two, size);
}

}  // namespace

std::string_view name(Mark mark) {
  switch (mark) {
    case Mark::Greeting:
      return "Greeting";
    case Mark::Small:
      return "Small";
    case Mark::TabWordLeft:
      return "TabWordLeft";
    case Mark::TabWordRight:
      return "TabWordRight";
  }
  return "Greeting";
}

// Size at scale 1; pixel_size scales it, and its proportions fix the width.
Size nominal(Mark mark) {
  switch (mark) {
    case Mark::Greeting:
      return {43, 40};
    case Mark::Small:
      return {35, 32};
    case Mark::TabWordLeft:
    case Mark::TabWordRight:
      return {12, 70};
  }
  return {43, 40};
}

// Both lists are indexed by the numeric value of Mark, so their order must follow the enum. The
// static is built on the first call and the returned reference stays valid afterwards.
const Images& built_in() {
  static const Images images{
      {PARVEL_MARK_SPAN(greeting_1x), PARVEL_MARK_SPAN(small_1x), PARVEL_MARK_SPAN(tab_word_left_1x),
       PARVEL_MARK_SPAN(tab_word_right_1x)},
      {PARVEL_MARK_SPAN(greeting_2x), PARVEL_MARK_SPAN(small_2x), PARVEL_MARK_SPAN(tab_word_left_2x),
       PARVEL_MARK_SPAN(tab_word_right_2x)},
  };
  return images;
}

// Stops at the first PNG that fails and names it; nullopt means that both sizes of each mark in
// ALL decode. Painting hides such a failure, so this is where it can be seen.
std::optional<std::string> check_all(const Images& images) {
  for (const auto mark : ALL) {
    const auto i = static_cast<std::size_t>(mark);
    for (const bool two_x : {false, true})
      if (auto decoded = decode(two_x ? images.two_x[i] : images.one_x[i]); !decoded)
        return fmt::format("the mark {} (2x: {}) does not decode: {}", name(mark), two_x, decoded.error());
  }
  return std::nullopt;
}

Size pixel_size(Mark mark, float s) {
  const auto n = nominal(mark);
  const auto W = static_cast<float>(n.width);
  const auto H = static_cast<float>(n.height);
  // Single precision, halves away from zero; the width follows the rounded height.
  const float h = std::max(std::round(s * H), 1.0F);
  const float w = std::max(std::round(W * h / H), 1.0F);
  return {static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)};
}

Painter::~Painter() {
  for (auto& entry : cache_)
    if (entry && entry->texture) textures_.free(entry->texture);
}

Painted Painter::paint(Mark mark, Point at, float s) {
  // The negated test also catches NaN, which s <= 0 would let through.
  if (!(s > 0)) s = 1;  // no grid to snap to otherwise
  const auto size = pixel_size(mark, s);
  // One slot per mark, holding the last size painted. A change of scale replaces the texture, so
  // one painter used at two scales in turn uploads again at each switch.
  auto& entry = cache_[static_cast<std::size_t>(mark)];
  if (!entry || entry->size != size) {
    if (entry && entry->texture) textures_.free(entry->texture);
    const auto image = texture_image(images_, mark, size);
    const gui::ImageView view{image.width, image.height, image.pixels};
    const auto texture =
        textures_.upload(fmt::format("mark:{}:{}x{}", name(mark), size.width, size.height), view);
    // Stores the size asked for, not the image's, so a mark that fell back to the 1x1 pixel is not
    // decoded again on each call.
    entry = Entry{size, texture};
  }
  // Moves the corner to a whole device pixel: x = 10.3 at scale 2 is 20.6, rounds to 21 and
  // becomes 10.5. The far corner is min plus the pixel size over s, so one texel lands on one
  // pixel and stays sharp.
  const Point min{std::round(at.x * s) / s, std::round(at.y * s) / s};
  return {entry->texture, min,
          {min.x + static_cast<float>(size.width) / s, min.y + static_cast<float>(size.height) / s}};
}

void paint(Painter& painter, Mark mark, Point at) {
  const auto painted = painter.paint(mark, at, ImGui::GetIO().DisplayFramebufferScale.y);
  // The vertical scale serves both axes. White as tint leaves the mark's own colours unchanged.
  const auto id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(painted.texture.value));
  ImGui::GetWindowDrawList()->AddImage(id, {painted.min.x, painted.min.y}, {painted.max.x, painted.max.y}, {0, 0},
                                       {1, 1}, IM_COL32_WHITE);
}

}  // namespace parvel_ui::mark
