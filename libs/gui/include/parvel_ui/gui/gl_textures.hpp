// Textures in OpenGL 3: RGBA8, linear with mipmaps (magnified linearly or by
// nearest neighbour, as uploaded), clamped to the edge. Every
// call needs the window's GL context current on the calling thread.
#pragma once

#include <map>
#include <string>

#include "parvel_ui/gui/texture.hpp"

namespace parvel_ui::gui {

class GlTextures final : public Textures {
 public:
  GlTextures() = default;
  ~GlTextures() override;
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  TextureId upload(std::string_view name, const ImageView& image) override;
  TextureId upload_with(std::string_view name, const ImageView& image, Magnify magnify) override;
  bool replace(TextureId id, const ImageView& image) override;
  std::optional<TextureId> find(std::string_view name) const override;
  std::optional<TextureSize> size(TextureId id) const override;
  void free(TextureId id) override;
  void free(std::string_view name) override;

 private:
  struct Held {
    std::string name;
    TextureSize size;
    Magnify magnify = Magnify::Linear;
  };
  std::map<std::uint64_t, Held> held_;
  std::map<std::string, std::uint64_t, std::less<>> names_;
};

}  // namespace parvel_ui::gui
