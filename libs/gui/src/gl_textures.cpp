// OpenGL 3 textures for the views' images.
#include "parvel_ui/gui/gl_textures.hpp"

// Keeps RGBA images as mipmapped GL textures, indexed two ways: held_ maps a GL name to its text
// name, size and filter, and names_ maps the text name back to the GL name. Uploading and freeing
// change both maps together, so the two must stay in step. The GL calls, those of the destructor
// included, need the context that owns the textures to be current.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace parvel_ui::gui {

namespace {

void fill(GLuint name, const ImageView& image, Magnify magnify) {
  glBindTexture(GL_TEXTURE_2D, name);
  // Unpack settings belong to the context, not the texture: a row length left by other code would
  // make GL read these tightly packed rows at the wrong stride.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify == Magnify::Nearest ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), 0,
               GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace

GlTextures::~GlTextures() {
  for (auto& [name, held] : held_) {
    const auto gl = static_cast<GLuint>(name);
    glDeleteTextures(1, &gl);
  }
}

TextureId GlTextures::upload(std::string_view name, const ImageView& image) {
  return upload_with(name, image, Magnify::Linear);
}

TextureId GlTextures::upload_with(std::string_view name, const ImageView& image, Magnify magnify) {
  if (!image.valid()) return {};
  if (auto id = find(name)) {
    // A known name keeps its id, so ids handed out earlier show the new image. The filter is
    // stored first because replace() reads it from held_.
    held_[id->value].magnify = magnify;
    replace(*id, image);
    return *id;
  }
  GLuint gl = 0;
  glGenTextures(1, &gl);
  if (gl == 0) return {};
  fill(gl, image, magnify);
  held_[gl] = Held{std::string(name), {image.width, image.height}, magnify};
  names_[std::string(name)] = gl;
  return TextureId{gl};
}

bool GlTextures::replace(TextureId id, const ImageView& image) {
  auto it = held_.find(id.value);
  if (it == held_.end() || !image.valid()) return false;
  fill(static_cast<GLuint>(id.value), image, it->second.magnify);
  it->second.size = {image.width, image.height};
  return true;
}

std::optional<TextureId> GlTextures::find(std::string_view name) const {
  auto it = names_.find(name);
  if (it == names_.end()) return std::nullopt;
  return TextureId{it->second};
}

std::optional<TextureSize> GlTextures::size(TextureId id) const {
  auto it = held_.find(id.value);
  if (it == held_.end()) return std::nullopt;
  return it->second.size;
}

void GlTextures::free(TextureId id) {
  auto it = held_.find(id.value);
  if (it == held_.end()) return;
  const auto gl = static_cast<GLuint>(id.value);
  glDeleteTextures(1, &gl);
  // The key lives in the held_ entry, so names_ must be erased before that entry goes.
  names_.erase(it->second.name);
  held_.erase(it);
}

void GlTextures::free(std::string_view name) {
  if (auto id = find(name)) free(*id);
}

}  // namespace parvel_ui::gui
