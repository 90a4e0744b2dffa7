// The kit's record of font faces and families: named faces (bytes, index in a
// collection, vertical offset) and for each family the chain of face names,
// first face first. A glyph is drawn from the first face of the chain that
// has it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "parvel_ui/gui/text.hpp"

namespace parvel_ui::gui {

struct FaceData {
  std::span<const std::uint8_t> bytes;
  std::shared_ptr<const void> owner;  // keeps the bytes alive (a mapping); none for built-in data
  std::uint32_t index = 0;            // face inside a collection
  // Fraction of the font size by which glyphs move down (negative: up).
  float y_offset_factor = 0.0F;

  friend bool operator==(const FaceData& a, const FaceData& b) {
    return a.bytes.data() == b.bytes.data() && a.bytes.size() == b.bytes.size() && a.index == b.index &&
           a.y_offset_factor == b.y_offset_factor;
  }
};

struct FontDefinitions {
  std::map<std::string, FaceData> faces;
  std::map<Family, std::vector<std::string>> families;
  friend bool operator==(const FontDefinitions&, const FontDefinitions&) = default;

  // The kit's own faces: "dejavu-sans" for the proportional family and
  // "dejavu-sans-mono" for the monospace one, built into the program.
  static FontDefinitions defaults();
};

// The built-in DejaVu faces' bytes.
std::span<const std::uint8_t> dejavu_sans();
std::span<const std::uint8_t> dejavu_sans_mono();

}  // namespace parvel_ui::gui
