// Text jobs: a text with format sections and wrapping rules, laid out into rows
// of positioned glyphs. Advances come from a FontSource, so layouts can be
// computed (and tested) without a GPU or real fonts.
//
// Rows break where ICU's line-break iterator allows (after spaces, between
// Chinese and Japanese characters, between Thai words, never before closing
// punctuation) and after U+2007 and U+202F, never at U+00A0 (the window turns
// spaces that must hold together into U+00A0); anywhere when the job asks for
// it; and when one word alone is wider than a row, between its grapheme
// clusters (a cluster wider than a row stays whole on it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace parvel_ui::gui {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  static constexpr Color grey(std::uint8_t n) { return {n, n, n, 255}; }
  friend bool operator==(Color, Color) = default;
};

// The font families of the window: the proportional and monospace chains and
// the two named Inter families.
enum class Family : std::uint8_t { Proportional, Monospace, InterMedium, InterSemibold };
std::string_view family_name(Family family);  // "proportional", …, "inter-semibold"

// A family at a size in points.
struct FontId {
  Family family = Family::Proportional;
  float size = 13.0F;
  friend bool operator==(FontId, FontId) = default;
};

// A byte range of the job's text with its format. Ranges lie on character
// boundaries; text outside every section takes the last section before it
// (or the first section).
struct Section {
  std::size_t begin = 0;
  std::size_t end = 0;
  FontId font;
  Color color = Color::grey(208);
  friend bool operator==(const Section&, const Section&) = default;
};

struct Wrap {
  float max_width = std::numeric_limits<float>::infinity();
  std::size_t max_rows = std::numeric_limits<std::size_t>::max();
  bool break_anywhere = false;
  // Shown at the end of the last row when text is dropped to stay within max_rows.
  std::optional<char32_t> overflow = U'\u2026';
  friend bool operator==(const Wrap&, const Wrap&) = default;
};

enum class Align : std::uint8_t { Left, Center, Right };

struct Job {
  std::string text;
  std::vector<Section> sections;
  Wrap wrap;
  float first_row_min_height = 0.0F;
  Align halign = Align::Left;
  // Every row this high, its text centred in it; 0: the fonts' own heights.
  float line_height = 0.0F;
  // Added after every character's advance, points.
  float letter_spacing = 0.0F;
  friend bool operator==(const Job&, const Job&) = default;

  // The whole text in one section.
  static Job simple(std::string text, FontId font, Color color = Color::grey(208));
  void append(std::string_view text, FontId font, Color color);
};

struct Glyph {
  char32_t c = 0;
  std::size_t byte = 0;  // where the character starts in the job's text
  std::uint32_t section = 0;
  float x = 0.0F;  // left edge within the row, points
  float advance = 0.0F;
};

struct Row {
  std::vector<Glyph> glyphs;
  float y = 0.0F;  // top, points
  float width = 0.0F;
  float height = 0.0F;
  bool ends_with_newline = false;
};

// A laid-out job.
struct Galley {
  Job job;
  std::vector<Row> rows;
  float width = 0.0F;
  float height = 0.0F;
  // Text was dropped to stay within the job's max_rows.
  bool elided = false;

  std::string row_text(std::size_t row) const;  // UTF-8 of the row's glyphs
};

// Glyph advances and row heights, in points.
class FontSource {
 public:
  virtual ~FontSource() = default;
  virtual float advance(FontId font, char32_t c) = 0;
  // The advance of each character in order, into `out` (as long as `chars`);
  // the same values `advance` gives, found in one call.
  virtual void advances(FontId font, std::u32string_view chars, float* out) {
    for (char32_t c : chars) *out++ = advance(font, c);
  }
  // The advances of the 128 ASCII characters, as `advances` gives them, for a
  // caller's own loop; a negative entry (or no table) means ask `advances`.
  // Valid while the source's fonts stay as they are (within a frame).
  virtual const float* ascii_advances(FontId /*font*/) { return nullptr; }
  virtual float row_height(FontId font) = 0;
  virtual float pixels_per_point() const = 0;
};

// Lays jobs out, keeping the results of this frame and the last one: the same
// job at the same width and pixels per point costs a lookup. The row starts
// of each text are kept as long as a layout of it is, so a text wrapped again
// at another width or in another format is not asked of ICU again.
class Layouter {
 public:
  explicit Layouter(FontSource& fonts) : fonts_(&fonts) {}

  std::shared_ptr<const Galley> layout(const Job& job);
  // Drops the layouts not used since the last call; call once a frame.
  void end_frame();
  // Forgets every layout (fonts changed).
  void clear();
  // Counts the clears: a layout a caller keeps past its frame stands while
  // this stays the same (and the pixels per point do).
  std::uint64_t generation() const { return generation_; }

  FontSource& fonts() { return *fonts_; }

  // Texts a fitting routine derived from a text for a font and width, kept
  // with the same lifetime as the layouts: a repeat costs one lookup. The
  // text returned is valid until the next keep_derived, end_frame or clear.
  std::optional<std::string_view> derived(std::uint32_t routine, std::string_view text, FontId font, float width);
  // Keeps `result` and gives back the kept copy (valid as above).
  std::string_view keep_derived(std::uint32_t routine, std::string_view text, FontId font, float width,
                                std::string_view result);

  std::size_t hits() const { return hits_; }
  std::size_t misses() const { return misses_; }
  std::size_t cached() const { return entries_.size(); }
  // Texts whose row starts were found (not kept from before).
  std::size_t starts_found() const { return starts_found_; }

 private:
  // A text's row starts, kept while a frame uses a layout of the text.
  struct Starts {
    std::vector<std::size_t> at;
    bool used;
  };
  struct Entry {
    Job job;
    float pixels_per_point;
    std::shared_ptr<const Galley> galley;
    Starts* starts;  // the row starts its layout asked for, if any
    bool used;
  };
  // A derived text: its key and where its text and result lie in the arena
  // (a result equal to the text is kept once).
  struct Derived {
    std::uint64_t hash;
    std::uint32_t routine;
    FontId font;
    float width;
    float pixels_per_point;
    std::uint32_t text_at, text_size;
    std::uint32_t result_at, result_size;
    bool used;
  };
  Starts& row_starts_of(const std::string& text);
  std::size_t derived_find(std::uint64_t hash, std::uint32_t routine, std::string_view text, FontId font, float width,
                           float ppp) const;
  bool derived_is(const Derived& d, std::uint32_t routine, std::string_view text, FontId font, float width,
                  float ppp) const;
  std::string_view derived_hit(std::size_t record);
  void derived_slot(std::size_t record);
  void derived_rehash(std::size_t slots);
  FontSource* fonts_;
  std::unordered_multimap<std::size_t, Entry> entries_;
  std::unordered_map<std::string, Starts> starts_;
  std::size_t starts_found_ = 0;
  // Flat per-frame store: records, one arena of their texts, and an
  // open-addressed table, a power of two, of slots holding the record number
  // + 1 (0: empty) in the low half and the hash's high half above it, so a
  // probe reads no record that cannot match.
  std::vector<Derived> derived_;
  std::string derived_arena_;
  std::vector<std::uint64_t> derived_slots_;
  // Frames ask for the same texts in the same order: the record after the
  // last one found is tried before hashing. Off once a key may be kept
  // twice, where the hashed lookup decides which one answers.
  std::size_t derived_next_ = 0;
  bool derived_twice_ = false;
  // The key of the last miss, so that keeping its result hashes no more.
  const char* miss_text_ = nullptr;
  std::size_t miss_size_ = 0;
  std::uint32_t miss_routine_ = 0;
  FontId miss_font_;
  float miss_width_ = 0;
  float miss_ppp_ = 0;
  std::uint64_t miss_hash_ = 0;
  std::size_t hits_ = 0;
  std::size_t misses_ = 0;
  std::uint64_t generation_ = 0;
};

// The layout itself, uncached.
Galley lay_out(const Job& job, FontSource& fonts);

// Lays `galley` out for `job` as lay_out would, when the job is the
// galley's own but for its text, with the fonts as they were: of a plain
// text in one section, left aligned, with no limit on its rows, only the
// rows around the edit are broken again, the rest kept (a keystroke in a
// long text costs a few rows). Any other job is laid out whole.
void lay_out_again(Galley& galley, Job job, FontSource& fonts);

// The spaces that hang past a row's end, taking no width there: U+0020,
// U+2007, U+2009, U+200A and U+202F.
bool breaks_after(char32_t c);

// The byte offsets, ascending, at which a row of the text may start (never 0
// nor the text's end): where ICU's line-break iterator allows, except
// between two Hangul characters (Korean breaks at the spaces between its
// words), and after U+2007, U+202F and line feeds. Texts of letters, digits,
// spaces and the punctuation that only holds its neighbours together are
// answered without ICU, as it would answer them; `ask_icu` asks it all the
// same (to compare the two).
std::vector<std::size_t> row_starts(std::string_view text, bool ask_icu = false);

}  // namespace parvel_ui::gui
