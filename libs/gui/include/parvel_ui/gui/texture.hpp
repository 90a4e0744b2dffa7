// Textures the views paint with: 8-bit RGBA images uploaded once under a name
// and drawn by handle. Every texture is clamped at its edges and mipmapped and
// sampled linearly when shown smaller than its pixels, so it stays smooth;
// enlarged, it is sampled linearly too unless uploaded with nearest-neighbour
// magnification, which keeps enlarged pixels square.
//
// The window uses the OpenGL implementation (gl_textures.hpp); tests use the
// recording double in tandel_testing/recording_textures.hpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace parvel_ui::gui {

// A texture's handle; 0 is no texture. For OpenGL it is the texture's name.
struct TextureId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(TextureId, TextureId) = default;
};

// Straight (not premultiplied) RGBA rows, top row first, 4 bytes a pixel,
// no padding: rgba.size() == width * height * 4.
struct ImageView {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::span<const std::uint8_t> rgba;

  bool valid() const {
    return width > 0 && height > 0 && rgba.size() == std::size_t{width} * height * 4;
  }
};

struct TextureSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  friend bool operator==(TextureSize, TextureSize) = default;
};

// How a texture is sampled when shown larger than its pixels.
enum class Magnify : std::uint8_t { Linear, Nearest };

class Textures {
 public:
  virtual ~Textures() = default;

  // `upload` with the magnification given; a store that knows only linear
  // sampling uploads as `upload` does.
  virtual TextureId upload_with(std::string_view name, const ImageView& image, Magnify magnify) {
    (void)magnify;
    return upload(name, image);
  }

  // Uploads the image under the name. A name already held keeps its handle and
  // gets the new pixels (and size). An invalid image uploads nothing and gives
  // no texture.
  virtual TextureId upload(std::string_view name, const ImageView& image) = 0;
  // New pixels (and size) for a held texture; false for an unknown handle or
  // an invalid image.
  virtual bool replace(TextureId id, const ImageView& image) = 0;
  // The handle held under the name.
  virtual std::optional<TextureId> find(std::string_view name) const = 0;
  virtual std::optional<TextureSize> size(TextureId id) const = 0;
  // Frees the texture; unknown handles and names are ignored.
  virtual void free(TextureId id) = 0;
  virtual void free(std::string_view name) = 0;
};

}  // namespace parvel_ui::gui
