// Row breaking of text jobs and the layout cache.
#include "parvel_ui/gui/text.hpp"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>

#include "tandel_base/utf8.hpp"

namespace parvel_ui::gui {

std::string_view family_name(Family family) {
  switch (family) {
    case Family::Proportional: return "proportional";
    case Family::Monospace: return "monospace";
    case Family::InterMedium: return "inter-medium";
    case Family::InterSemibold: return "inter-semibold";
  }
  return "proportional";
}

Job Job::simple(std::string text, FontId font, Color color) {
  Job job;
  job.sections.push_back({0, text.size(), font, color});
  job.text = std::move(text);
  return job;
}

void Job::append(std::string_view more, FontId font, Color color) {
  const std::size_t begin = text.size();
  text.append(more);
  sections.push_back({begin, text.size(), font, color});
}

std::string Galley::row_text(std::size_t row) const {
  std::string out;
  if (row >= rows.size()) return out;
  for (const auto& glyph : rows[row].glyphs) tandel_base::utf8::append(out, glyph.c);
  return out;
}

bool breaks_after(char32_t c) {
  return c == U' ' || c == U'\u2007' || c == U'\u2009' || c == U'\u200A' || c == U'\u202F';
}

namespace {

// The characters of the texts whose row starts are known without ICU,
// because its rules give them no start but after spaces: letters, digits,
// the punctuation that at most holds its neighbours together, and line
// feeds. Hyphens, slashes, opening brackets, "!", "?", "%", "$", "+", "|"
// and tabs make starts of their own.
constexpr std::array<bool, 128> quick_ascii = [] {
  std::array<bool, 128> table{};
  for (char c = 'a'; c <= 'z'; ++c) table[static_cast<unsigned char>(c)] = true;
  for (char c = 'A'; c <= 'Z'; ++c) table[static_cast<unsigned char>(c)] = true;
  for (char c = '0'; c <= '9'; ++c) table[static_cast<unsigned char>(c)] = true;
  for (char c : std::string_view(" \n,.:;'\"_&@#*=~<>^`)]")) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

// Beyond ASCII: letters of the alphabets that space their words, digits,
// no-break spaces and quotation marks.
bool quick_beyond_ascii(char32_t c) {
  switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK)) {
    case U_LB_ALPHABETIC:
    case U_LB_AMBIGUOUS:
    case U_LB_HEBREW_LETTER:
    case U_LB_NUMERIC:
    case U_LB_GLUE:
    case U_LB_QUOTATION: return true;
    default: return false;
  }
}

// Those of them that ICU mostly keeps off a row's start after spaces (not
// always: before a digit it may not), so a text with one there is asked of ICU.
bool quick_holds_to_spaces(char32_t c) {
  return c == U',' || c == U'.' || c == U':' || c == U';' || c == U')' || c == U']';
}

// ICU holds U+2007 and U+202F to their neighbours; the window breaks after
// them (its own texts carry U+00A0 where a space must hold).
bool breaks_after_glue(char32_t c) { return c == U'\u2007' || c == U'\u202F'; }

bool is_hangul(char32_t c) {
  switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK)) {
    case U_LB_H2:
    case U_LB_H3:
    case U_LB_JL:
    case U_LB_JV:
    case U_LB_JT: return true;
    default: return false;
  }
}

char32_t char_before(std::string_view text, std::size_t at) {
  std::size_t start = at - 1;
  while (start > 0 && at - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return tandel_base::utf8::next(text, start);
}

// The row starts of a text of quick characters, or none when a character
// is not one of them (or stands where ICU may answer otherwise).
std::optional<std::vector<std::size_t>> quick_row_starts(std::string_view text) {
  std::vector<std::size_t> starts;
  starts.reserve(text.size() / 4 + 1);  // about one start a word
  bool after_spaces = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    const auto byte = static_cast<unsigned char>(text[pos]);
    char32_t c = byte;
    if (byte < 0x80) {
      if (!quick_ascii[byte]) return std::nullopt;
      ++pos;
    } else {
      c = tandel_base::utf8::next(text, pos);
      if (!quick_beyond_ascii(c)) return std::nullopt;
    }
    if (c == U' ') {
      after_spaces = true;
      continue;
    }
    if (after_spaces) {
      if (quick_holds_to_spaces(c)) return std::nullopt;
      // A line feed ends the row itself.
      if (c != U'\n') starts.push_back(at);
      after_spaces = false;
    }
    if ((c == U'\n' || breaks_after_glue(c)) && pos < text.size()) starts.push_back(pos);
  }
  return starts;
}

// One line-break iterator per thread, opened on first use (opening one
// loads its rules and costs far more than a text's breaks).
struct LineIterator {
  UBreakIterator* it = nullptr;
  LineIterator() {
    UErrorCode status = U_ZERO_ERROR;
    it = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
    if (U_FAILURE(status)) {
      ubrk_close(it);
      it = nullptr;
    }
  }
  ~LineIterator() { ubrk_close(it); }
  LineIterator(const LineIterator&) = delete;
  LineIterator& operator=(const LineIterator&) = delete;
};

// ICU's row starts, those between two Hangul characters left out, and the
// starts after U+2007 and U+202F. Without ICU's data, the starts after
// every space that hangs and every line feed.
std::vector<std::size_t> icu_row_starts(std::string_view text) {
  thread_local LineIterator line;
  std::vector<std::size_t> starts;
  UErrorCode status = U_ZERO_ERROR;
  UText ut = UTEXT_INITIALIZER;
  if (line.it != nullptr) {
    utext_openUTF8(&ut, text.data(), static_cast<int64_t>(text.size()), &status);
    ubrk_setUText(line.it, &ut, &status);
  }
  const bool icu = line.it != nullptr && U_SUCCESS(status);
  if (icu) {
    for (int32_t b = ubrk_following(line.it, 0); b != UBRK_DONE; b = ubrk_next(line.it)) {
      const auto at = static_cast<std::size_t>(b);
      if (at >= text.size()) break;
      std::size_t pos = at;
      if (is_hangul(tandel_base::utf8::next(text, pos)) && is_hangul(char_before(text, at))) continue;
      starts.push_back(at);
    }
  }
  if (line.it != nullptr) utext_close(&ut);
  // U+2007 and U+202F are E2 80 87 and E2 80 AF.
  std::vector<std::size_t> more;
  for (std::size_t at = text.find('\xE2'); at != std::string_view::npos; at = text.find('\xE2', at + 1)) {
    std::size_t pos = at;
    const char32_t c = tandel_base::utf8::next(text, pos);
    if (pos < text.size() && (breaks_after_glue(c) || (!icu && breaks_after(c)))) more.push_back(pos);
  }
  if (!icu) {
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
      if (text[at] == ' ' || text[at] == '\n') more.push_back(at + 1);
    }
    std::sort(more.begin(), more.end());
  }
  if (more.empty()) return starts;
  std::vector<std::size_t> out;
  out.reserve(starts.size() + more.size());
  std::set_union(starts.begin(), starts.end(), more.begin(), more.end(), std::back_inserter(out));
  return out;
}

}  // namespace

std::vector<std::size_t> row_starts(std::string_view text, bool ask_icu) {
  if (!ask_icu) {
    if (auto quick = quick_row_starts(text)) return *std::move(quick);
  }
  return icu_row_starts(text);
}

namespace {

struct TextCursor {
  const Job& job;
  std::size_t section = 0;

  // The section of the character at `byte`: the one holding it, else the last
  // one starting before it, else the first.
  std::uint32_t at(std::size_t byte) {
    const auto& sections = job.sections;
    if (sections.empty()) return 0;
    if (section < sections.size() && sections[section].begin <= byte && byte < sections[section].end) {
      return static_cast<std::uint32_t>(section);
    }
    std::size_t best = 0;
    bool found = false;
    for (std::size_t i = 0; i < sections.size(); ++i) {
      if (sections[i].begin <= byte && byte < sections[i].end) {
        section = i;
        return static_cast<std::uint32_t>(i);
      }
      if (sections[i].begin <= byte && (!found || sections[i].begin >= sections[best].begin)) {
        best = i;
        found = true;
      }
    }
    return static_cast<std::uint32_t>(best);
  }

  FontId font(std::uint32_t index) const {
    return index < job.sections.size() ? job.sections[index].font : FontId{};
  }
};

float content_width(const Row& row) {
  // Spaces a row breaks after hang past its end and take no width.
  std::size_t n = row.glyphs.size();
  while (n > 0 && breaks_after(row.glyphs[n - 1].c)) --n;
  if (n == 0) return 0.0F;
  const auto& last = row.glyphs[n - 1];
  return last.x + last.advance;
}

void place(Row& row) {
  float x = 0.0F;
  for (auto& glyph : row.glyphs) {
    glyph.x = x;
    x += glyph.advance;
  }
}

// How many of the row's glyphs stay when the character at `byte` does not
// fit: those before the row's last start, or 0 when the row has none.
std::size_t glyphs_kept(const Row& row, std::size_t byte, const std::vector<std::size_t>& starts) {
  auto after = std::upper_bound(starts.begin(), starts.end(), byte);
  if (after == starts.begin()) return 0;
  const std::size_t start = *std::prev(after);
  if (start <= row.glyphs.front().byte) return 0;
  const auto at = std::lower_bound(row.glyphs.begin(), row.glyphs.end(), start,
                                   [](const Glyph& glyph, std::size_t b) { return glyph.byte < b; });
  return static_cast<std::size_t>(at - row.glyphs.begin());
}

// The layout, with `row_starts_of()` giving the text's row starts when a
// row first overflows.
template <class RowStartsOf>
Galley lay_out_with(const Job& job, FontSource& fonts, RowStartsOf&& row_starts_of) {
  Galley galley;
  galley.job = job;
  const Wrap& wrap = job.wrap;
  const float max_width = wrap.max_width;
  TextCursor cursor{job};

  std::vector<Row> rows(1);
  float x = 0.0F;
  // Where rows may start, found when a row first overflows: a text that fits
  // its width (every one-line measure) needs none.
  const std::vector<std::size_t>* starts = nullptr;

  std::size_t pos = 0;
  while (pos < job.text.size()) {
    const std::size_t byte = pos;
    const char32_t c = tandel_base::utf8::next(job.text, pos);
    const std::uint32_t section = cursor.at(byte);
    if (c == U'\n') {
      rows.back().ends_with_newline = true;
      rows.emplace_back();
      x = 0.0F;
      continue;
    }
    const float advance = fonts.advance(cursor.font(section), c) + job.letter_spacing;
    Row* row = &rows.back();
    // A space that would overflow hangs at the row's end; the row breaks after it.
    if (!row->glyphs.empty() && x + advance > max_width && !breaks_after(c)) {
      Row next;
      if (!wrap.break_anywhere) {
        if (starts == nullptr) starts = &row_starts_of();
        if (const std::size_t kept = glyphs_kept(*row, byte, *starts); kept > 0) {
          next.glyphs.assign(row->glyphs.begin() + static_cast<std::ptrdiff_t>(kept), row->glyphs.end());
          row->glyphs.resize(kept);
        }
      }
      place(next);
      x = next.glyphs.empty() ? 0.0F : next.glyphs.back().x + next.glyphs.back().advance;
      rows.push_back(std::move(next));
      row = &rows.back();
      // The carried word may still leave no room for this character.
      if (!row->glyphs.empty() && x + advance > max_width) {
        rows.emplace_back();
        row = &rows.back();
        x = 0.0F;
      }
    }
    row->glyphs.push_back({c, byte, section, x, advance});
    x += advance;
  }

  if (rows.size() > wrap.max_rows) {
    galley.elided = true;
    rows.resize(std::max<std::size_t>(wrap.max_rows, 1));
    Row& last = rows.back();
    last.ends_with_newline = false;
    if (wrap.overflow) {
      const std::uint32_t section = last.glyphs.empty() ? cursor.at(job.text.size()) : last.glyphs.back().section;
      const float advance = fonts.advance(cursor.font(section), *wrap.overflow);
      while (!last.glyphs.empty() && content_width(last) + advance > max_width) last.glyphs.pop_back();
      while (!last.glyphs.empty() && breaks_after(last.glyphs.back().c)) last.glyphs.pop_back();
      const float at = content_width(last);
      last.glyphs.push_back({*wrap.overflow, job.text.size(), section, at, advance});
    }
  }

  float y = 0.0F;
  float width = 0.0F;
  std::size_t first_byte = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    float height = 0.0F;
    if (row.glyphs.empty()) {
      height = fonts.row_height(cursor.font(cursor.at(first_byte)));
    } else {
      first_byte = row.glyphs.back().byte + 1;
      std::uint32_t previous = UINT32_MAX;
      for (const auto& glyph : row.glyphs) {
        if (glyph.section == previous) continue;
        previous = glyph.section;
        height = std::max(height, fonts.row_height(cursor.font(glyph.section)));
      }
    }
    if (job.line_height > 0.0F) height = job.line_height;
    if (i == 0) height = std::max(height, job.first_row_min_height);
    row.y = y;
    row.height = height;
    row.width = content_width(row);
    y += height;
    width = std::max(width, row.width);
  }
  if (job.halign != Align::Left) {
    const float box = std::isfinite(max_width) ? max_width : width;
    const float share = job.halign == Align::Center ? 0.5F : 1.0F;
    for (Row& row : rows) {
      const float shift = std::max(0.0F, (box - row.width) * share);
      for (auto& glyph : row.glyphs) glyph.x += shift;
    }
  }
  galley.rows = std::move(rows);
  galley.width = width;
  galley.height = y;
  return galley;
}

}  // namespace

Galley lay_out(const Job& job, FontSource& fonts) {
  std::vector<std::size_t> starts;
  return lay_out_with(job, fonts, [&]() -> const std::vector<std::size_t>& {
    starts = row_starts(job.text);
    return starts;
  });
}

namespace {

std::size_t mix(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}
std::size_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

std::size_t key_of(const Job& job, float ppp) {
  std::size_t h = std::hash<std::string_view>{}(job.text);
  for (const auto& s : job.sections) {
    h = mix(h, s.begin);
    h = mix(h, s.end);
    h = mix(h, static_cast<std::size_t>(s.font.family));
    h = mix(h, bits(s.font.size));
    h = mix(h, std::bit_cast<std::uint32_t>(s.color));
  }
  h = mix(h, bits(job.wrap.max_width));
  h = mix(h, job.wrap.max_rows);
  h = mix(h, job.wrap.break_anywhere ? 1 : 0);
  h = mix(h, job.wrap.overflow ? *job.wrap.overflow + 1 : 0);
  h = mix(h, bits(job.first_row_min_height));
  h = mix(h, static_cast<std::size_t>(job.halign));
  h = mix(h, bits(job.line_height));
  h = mix(h, bits(job.letter_spacing));
  return mix(h, bits(ppp));
}

}  // namespace

std::shared_ptr<const Galley> Layouter::layout(const Job& job) {
  const float ppp = fonts_->pixels_per_point();
  const std::size_t key = key_of(job, ppp);
  auto [first, last] = entries_.equal_range(key);
  for (auto it = first; it != last; ++it) {
    if (it->second.pixels_per_point == ppp && it->second.job == job) {
      it->second.used = true;
      if (it->second.starts != nullptr) it->second.starts->used = true;
      ++hits_;
      return it->second.galley;
    }
  }
  ++misses_;
  Starts* starts = nullptr;
  auto galley = std::make_shared<const Galley>(lay_out_with(job, *fonts_, [&]() -> const std::vector<std::size_t>& {
    starts = &row_starts_of(job.text);
    return starts->at;
  }));
  entries_.emplace(key, Entry{job, ppp, galley, starts, true});
  return galley;
}

Layouter::Starts& Layouter::row_starts_of(const std::string& text) {
  auto it = starts_.find(text);
  if (it == starts_.end()) {
    it = starts_.emplace(text, Starts{row_starts(text), false}).first;
    ++starts_found_;
  }
  it->second.used = true;
  return it->second;
}

namespace {

// One pass over the text's bytes, 16 at a time, each block folded in by a
// wide multiply whose two halves are xored; routine, font, width and
// pixels per point are folded in separately and joined at the end.
__extension__ using DerivedWide = unsigned __int128;

std::uint64_t derived_fold(std::uint64_t a, std::uint64_t b) {
  const DerivedWide product = static_cast<DerivedWide>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

std::uint64_t derived_load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

std::uint64_t derived_load4(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

std::uint64_t derived_key(std::uint32_t routine, std::string_view text, FontId font, float width, float ppp) {
  constexpr std::uint64_t k0 = 0xa0761d6478bd642fULL;
  constexpr std::uint64_t k1 = 0xe7037ed1a0b428dbULL;
  constexpr std::uint64_t k2 = 0x8ebc6af09c88c6e3ULL;
  const std::uint64_t family = static_cast<std::uint8_t>(font.family);
  const std::uint64_t shape = (std::uint64_t{routine} << 40) ^ (family << 32) ^ std::bit_cast<std::uint32_t>(font.size);
  const std::uint64_t room =
      (std::uint64_t{std::bit_cast<std::uint32_t>(width)} << 32) | std::bit_cast<std::uint32_t>(ppp);
  // Hashing the text does not wait on the other fields: both are joined last.
  const std::uint64_t seed = derived_fold(shape ^ k0, room ^ k1);
  std::uint64_t h = k2;
  const char* p = text.data();
  const std::size_t n = text.size();
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  if (n <= 16) {
    if (n >= 4) {
      // Two overlapping reads of 4 from each end cover 4 to 16 bytes.
      const std::size_t half = (n >> 3) << 2;
      a = (derived_load4(p) << 32) | derived_load4(p + half);
      b = (derived_load4(p + n - 4) << 32) | derived_load4(p + n - 4 - half);
    } else if (n > 0) {
      a = (std::uint64_t{static_cast<unsigned char>(p[0])} << 16) |
          (std::uint64_t{static_cast<unsigned char>(p[n >> 1])} << 8) | static_cast<unsigned char>(p[n - 1]);
    }
  } else {
    std::size_t left = n;
    for (; left > 16; left -= 16, p += 16) h = derived_fold(derived_load8(p) ^ k1, derived_load8(p + 8) ^ h);
    // The last 16 bytes, overlapping what came before.
    a = derived_load8(p + left - 16);
    b = derived_load8(p + left - 8);
  }
  return derived_fold(seed ^ n, derived_fold(a ^ k1, b ^ h) ^ k2);
}

std::uint64_t derived_slot_of(std::uint64_t hash, std::size_t record) {
  return (hash & 0xffffffff00000000ULL) | (record + 1);
}

}  // namespace

bool Layouter::derived_is(const Derived& d, std::uint32_t routine, std::string_view text, FontId font, float width,
                          float ppp) const {
  return d.text_size == text.size() && d.routine == routine && d.font == font && d.width == width &&
         d.pixels_per_point == ppp &&
         (text.empty() || std::memcmp(derived_arena_.data() + d.text_at, text.data(), text.size()) == 0);
}

std::size_t Layouter::derived_find(std::uint64_t hash, std::uint32_t routine, std::string_view text, FontId font,
                                   float width, float ppp) const {
  if (derived_slots_.empty()) return SIZE_MAX;
  const std::size_t mask = derived_slots_.size() - 1;
  const std::uint64_t tag = hash & 0xffffffff00000000ULL;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const std::uint64_t slot = derived_slots_[i];
    if (slot == 0) return SIZE_MAX;
    if ((slot & 0xffffffff00000000ULL) != tag) continue;
    const std::size_t record = (slot & 0xffffffffULL) - 1;
    const Derived& d = derived_[record];
    if (d.hash == hash && derived_is(d, routine, text, font, width, ppp)) return record;
  }
}

void Layouter::derived_slot(std::size_t record) {
  const std::uint64_t hash = derived_[record].hash;
  const std::size_t mask = derived_slots_.size() - 1;
  std::size_t i = hash & mask;
  while (derived_slots_[i] != 0) i = (i + 1) & mask;
  derived_slots_[i] = derived_slot_of(hash, record);
}

void Layouter::derived_rehash(std::size_t slots) {
  derived_slots_.assign(slots, 0);
  for (std::size_t n = 0; n < derived_.size(); ++n) derived_slot(n);
}

std::string_view Layouter::derived_hit(std::size_t record) {
  Derived& d = derived_[record];
  d.used = true;
  ++hits_;
  derived_next_ = record + 1;
  return std::string_view(derived_arena_).substr(d.result_at, d.result_size);
}

std::optional<std::string_view> Layouter::derived(std::uint32_t routine, std::string_view text, FontId font,
                                                  float width) {
  const float ppp = fonts_->pixels_per_point();
  if (derived_next_ < derived_.size() && !derived_twice_ &&
      derived_is(derived_[derived_next_], routine, text, font, width, ppp)) {
    return derived_hit(derived_next_);
  }
  const std::uint64_t hash = derived_key(routine, text, font, width, ppp);
  const std::size_t found = derived_find(hash, routine, text, font, width, ppp);
  if (found == SIZE_MAX) {
    miss_text_ = text.data();
    miss_size_ = text.size();
    miss_routine_ = routine;
    miss_font_ = font;
    miss_width_ = width;
    miss_ppp_ = ppp;
    miss_hash_ = hash;
    return std::nullopt;
  }
  return derived_hit(found);
}

std::string_view Layouter::keep_derived(std::uint32_t routine, std::string_view text, FontId font, float width,
                                        std::string_view result) {
  const float ppp = fonts_->pixels_per_point();
  // The key of the last miss was hashed, and found absent, already.
  const bool last_miss = text.data() == miss_text_ && text.size() == miss_size_ && routine == miss_routine_ &&
                         font == miss_font_ && width == miss_width_ && ppp == miss_ppp_;
  const std::uint64_t hash = last_miss ? miss_hash_ : derived_key(routine, text, font, width, ppp);
  if (!last_miss && !derived_twice_ && derived_find(hash, routine, text, font, width, ppp) != SIZE_MAX) {
    derived_twice_ = true;
  }
  miss_text_ = nullptr;
  // The result is the text itself when it fits: kept once. Compared before
  // the text goes into the arena, whose growth may move it.
  const bool same = result.size() == text.size() &&
                    (result.data() == text.data() || result.empty() ||
                     std::memcmp(result.data(), text.data(), text.size()) == 0);
  const auto text_at = static_cast<std::uint32_t>(derived_arena_.size());
  derived_arena_.append(text);
  const auto result_at = same ? text_at : static_cast<std::uint32_t>(derived_arena_.size());
  if (!same) derived_arena_.append(result);
  // Filled in place: a record built aside and copied in stalls on its
  // narrow stores.
  Derived& d = derived_.emplace_back();
  d.hash = hash;
  d.routine = routine;
  d.font = font;
  d.width = width;
  d.pixels_per_point = ppp;
  d.text_at = text_at;
  d.text_size = static_cast<std::uint32_t>(text.size());
  d.result_at = result_at;
  d.result_size = static_cast<std::uint32_t>(result.size());
  d.used = true;
  derived_next_ = derived_.size();
  if (derived_.size() * 2 > derived_slots_.size()) {
    derived_rehash(std::max<std::size_t>(64, std::bit_ceil(derived_.size() * 4)));
  } else {
    derived_slot(derived_.size() - 1);
  }
  return std::string_view(derived_arena_).substr(result_at, result.size());
}

void Layouter::end_frame() {
  std::erase_if(entries_, [](const auto& item) { return !item.second.used; });
  for (auto& [key, entry] : entries_) entry.used = false;
  std::erase_if(starts_, [](const auto& item) { return !item.second.used; });
  for (auto& [text, starts] : starts_) starts.used = false;
  // The kept derived texts move into a fresh arena.
  std::string arena;
  std::vector<Derived> kept;
  for (const Derived& d : derived_) {
    if (!d.used) continue;
    Derived k = d;
    k.used = false;
    k.text_at = static_cast<std::uint32_t>(arena.size());
    arena.append(derived_arena_, d.text_at, d.text_size);
    // An empty text's result starts where the text does, yet may differ.
    if (d.result_at == d.text_at && d.result_size == d.text_size) {
      k.result_at = k.text_at;
    } else {
      k.result_at = static_cast<std::uint32_t>(arena.size());
      arena.append(derived_arena_, d.result_at, d.result_size);
    }
    kept.push_back(k);
  }
  derived_ = std::move(kept);
  derived_arena_ = std::move(arena);
  if (!derived_slots_.empty()) derived_rehash(derived_slots_.size());
  derived_next_ = 0;
  if (derived_.empty()) derived_twice_ = false;
  miss_text_ = nullptr;
}

void Layouter::clear() {
  ++generation_;
  entries_.clear();
  starts_.clear();
  derived_.clear();
  derived_arena_.clear();
  std::fill(derived_slots_.begin(), derived_slots_.end(), 0U);
  derived_next_ = 0;
  derived_twice_ = false;
  miss_text_ = nullptr;
}

}  // namespace parvel_ui::gui
