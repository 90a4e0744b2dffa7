// The window's fonts: Inter built in (regular, medium, semibold), then per
// family a chain of system faces for Japanese, Chinese, Korean and Thai,
// ordered by the window's language so shared Han characters take the shapes
// of that language. System faces are memory-mapped once, picked inside
// collections by full name, checked for a probe character and moved
// vertically so their lines sit centred on Inter's line box.
//
// macOS's font files are not on Linux: a table of Linux stand-ins (Noto Sans
// CJK, Loma, DejaVu Sans) is used there, beside the macOS table kept as data.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parvel_ui/gui/fonts.hpp"
#include "tandel_core/lang/language.hpp"

namespace parvel_ui::fonts {

using tandel_core::lang::Language;

enum class Weight : std::uint8_t { Regular, Medium, Semibold };
std::string_view name(Weight weight);  // "regular", "medium", "semibold"

enum class Slot : std::uint8_t { Ja, ZhHans, ZhHant, Ko, Th, Wide, Symbols };
std::string_view name(Slot slot);  // "ja", "zh-hans", "zh-hant", "ko", "th", "wide", "symbols"
// The character a face must draw to serve the slot; none for wide and symbols.
std::optional<char32_t> probe(Slot slot);

// Inter Regular's vertical metrics (from its hhea table) in ems.
struct Metrics {
  float ascent = 0;
  float descent = 0;  // negative
  float line_gap = 0;
};

// A font file mapped read-only, shared by every face taken from it.
class Mapped {
 public:
  static std::shared_ptr<const Mapped> open(const std::filesystem::path& path);
  ~Mapped();
  Mapped(const Mapped&) = delete;
  Mapped& operator=(const Mapped&) = delete;
  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  Mapped(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  const std::uint8_t* data_;
  std::size_t size_;
};

// One place to look for a face: a file and the full name of the face inside
// it (empty: the first face). A file "asset:NAME" is looked for in the
// downloaded-font folders.
struct Candidate {
  std::string_view file;
  std::string_view face;
};

enum class Table : std::uint8_t { Mac, Linux };

// Where the faces are looked for. Tests point the roots at a fixture tree.
struct Roots {
  std::filesystem::path fonts = "/";                           // prefix of every absolute font path
  std::filesystem::path assets = "/System/Library/AssetsV2";  // downloaded-font assets
#if defined(__APPLE__)
  Table table = Table::Mac;
#else
  Table table = Table::Linux;
#endif
};

// The candidates of a slot and weight in the given table, in the order tried.
std::span<const Candidate> candidates(Table table, Slot slot, Weight weight);

// The slots in the order the language falls back to them.
std::array<Slot, 7> order(Language language);

// The slot's face of that weight; a missing medium or semibold face falls back
// to the slot's regular one. Found once per process, then cached.
std::optional<gui::FaceData> slot_face(Slot slot, Weight weight);

// For one weight, over the language's slot order: each slot's face name
// ("script-" + slot + "-" + weight) and face; slots without a face are skipped.
std::vector<std::pair<std::string, gui::FaceData>> fallbacks(Weight weight, Language language);

// The downloaded-font folders ("AssetData" of each font asset), computed once.
const std::vector<std::filesystem::path>& mac_asset();

Metrics inter_metrics();

// The built-in Inter faces.
std::span<const std::uint8_t> inter(Weight weight);

// The characters of a locale's catalogue, for the font atlas.
std::u32string catalogue_characters(std::string_view locale_tag);

namespace testing {
// New roots; every cache is emptied.
void set_roots(Roots roots);
// How many candidates were tried on disk since the roots were set.
std::size_t candidates_tried();
}  // namespace testing

}  // namespace parvel_ui::fonts

namespace parvel_ui::theme {

// The font definitions of a language: Inter's three families and the
// monospace family, each followed by the language's system faces. Built once
// per language, then copied from the cache.
gui::FontDefinitions fonts(tandel_core::lang::Language language);

}  // namespace parvel_ui::theme
