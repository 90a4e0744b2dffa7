// The chat's images by path: a process-wide store of bytes for images whose
// files are not written yet, reading by path, and decoding a JPEG into a
// picture no larger than the view needs.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/gui/texture.hpp"

namespace parvel_ui::images {

using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// 8-bit RGBA, straight alpha, rows top first without padding.
struct Picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;

  // For uploading as a texture.
  gui::ImageView view() const { return {width, height, rgba}; }
};

// Keeps the bytes under the path until `forget_saved` finds its file; a later
// call for the same path replaces them.
void remember(std::string_view path, Bytes bytes);
// Drops every entry whose path names an existing regular file.
void forget_saved();
// The remembered bytes, else the file's content; else "{path}: {system error}".
std::expected<Bytes, std::string> read(std::string_view path);

// Decodes JPEG bytes (no other format) and shrinks them so the longer side is
// at most `longest`, never enlarging. The error is the decoder's own text.
std::expected<Picture, std::string> decode(std::span<const std::uint8_t> jpeg, std::uint32_t longest);
std::expected<Picture, std::string> decode_file(std::string_view path, std::uint32_t longest);

}  // namespace parvel_ui::images
