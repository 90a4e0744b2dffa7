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
#include <optional>

#include "parvel_ui/gui/breaks.hpp"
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

using LineIterator = BreakIterator<UBRK_LINE>;
using ClusterIterator = BreakIterator<UBRK_CHARACTER>;

// ICU's row starts, those between two Hangul characters left out, and the
// starts after U+2007 and U+202F. Without ICU's data, the starts after
// every space that hangs and every line feed.
std::vector<std::size_t> icu_row_starts(std::string_view text) {
  LineIterator& line = thread_breaks<UBRK_LINE>();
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

bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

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

std::size_t glyph_index(const Row& row, std::size_t byte) {
  const auto at = std::lower_bound(row.glyphs.begin(), row.glyphs.end(), byte,
                                   [](const Glyph& glyph, std::size_t b) { return glyph.byte < b; });
  return static_cast<std::size_t>(at - row.glyphs.begin());
}

// How many of the row's glyphs stay when a character does not fit, with
// `start` the text's last row start at or before it (0: none): those before
// that start, or 0 when the row has none.
std::size_t glyphs_kept(const Row& row, std::size_t start) {
  if (start <= row.glyphs.front().byte) return 0;
  return glyph_index(row, start);
}

// Breaks a job's text into rows from `pos` on, where `rows.back()` (empty)
// begins. `last_start(byte)` gives the text's last row start at or before a
// byte (0: none), asked when a row first overflows; `begun(start, after_line_feed)`
// hears of every row begun after the first and may stop the breaking there
// (true), its row then left unfinished at the back. True when it stopped.
template <class LastStart, class Begun>
bool break_rows(const Job& job, FontSource& fonts, std::size_t pos, std::vector<Row>& rows, LastStart&& last_start,
                Begun&& begun) {
  const Wrap& wrap = job.wrap;
  const float max_width = wrap.max_width;
  TextCursor cursor{job};
  Boundaries clusters(job.text, thread_breaks<UBRK_CHARACTER>());
  float x = rows.back().glyphs.empty() ? 0.0F : rows.back().glyphs.back().x + rows.back().glyphs.back().advance;
  // The last row's glyphs from `from` on start a new row, before the
  // character at `byte`; whether the breaking stops there.
  const auto carry = [&](std::size_t from, std::size_t byte) {
    Row next;
    next.glyphs.assign(rows.back().glyphs.begin() + static_cast<std::ptrdiff_t>(from), rows.back().glyphs.end());
    rows.back().glyphs.resize(from);
    place(next);
    x = next.glyphs.empty() ? 0.0F : next.glyphs.back().x + next.glyphs.back().advance;
    const std::size_t start = next.glyphs.empty() ? byte : next.glyphs.front().byte;
    rows.push_back(std::move(next));
    return begun(start, false);
  };

  while (pos < job.text.size()) {
    const std::size_t byte = pos;
    const char32_t c = tandel_base::utf8::next(job.text, pos);
    const std::uint32_t section = cursor.at(byte);
    if (c == U'\n') {
      rows.back().ends_with_newline = true;
      rows.emplace_back();
      x = 0.0F;
      if (begun(pos, true)) return true;
      continue;
    }
    const float advance = fonts.advance(cursor.font(section), c) + job.letter_spacing;
    // A space that would overflow hangs at the row's end; the row breaks after it.
    if (!rows.back().glyphs.empty() && x + advance > max_width && !breaks_after(c)) {
      if (!wrap.break_anywhere) {
        // The line rules take a mark after a space for a letter and may start
        // a row between them: the row starts with the cluster instead.
        std::size_t start = last_start(byte);
        if (start > 0 && !clusters.at(start)) start = clusters.before(start);
        if (const std::size_t kept = glyphs_kept(rows.back(), start); kept > 0 && carry(kept, byte)) return true;
      }
      // No row start left room for it (the carried word may still leave
      // none): the row breaks before the character, or, when that is inside a
      // grapheme cluster, before the cluster; a cluster wider than the row
      // stays whole on it.
      if (!rows.back().glyphs.empty() && x + advance > max_width) {
        std::size_t from = rows.back().glyphs.size();
        bool whole = false;
        if (!wrap.break_anywhere && !clusters.at(byte)) {
          const std::size_t cluster = clusters.before(byte);
          if (cluster > rows.back().glyphs.front().byte) {
            from = glyph_index(rows.back(), cluster);
          } else {
            whole = true;
          }
        }
        if (!whole && carry(from, byte)) return true;
      }
    }
    rows.back().glyphs.push_back({c, byte, section, x, advance});
    x += advance;
  }
  return false;
}

// The heights and tops of rows `from` to `to`, the row before them ending
// at `y`; gives where the last one ends.
float stack_rows(const Job& job, FontSource& fonts, std::vector<Row>& rows, std::size_t from, std::size_t to,
                 float y) {
  TextCursor cursor{job};
  std::size_t first_byte = 0;
  for (std::size_t i = from; i-- > 0;) {
    if (!rows[i].glyphs.empty()) {
      first_byte = rows[i].glyphs.back().byte + 1;
      break;
    }
  }
  for (std::size_t i = from; i < to; ++i) {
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
  }
  return y;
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
  // Where rows may start, found when a row first overflows: a text that fits
  // its width (every one-line measure) needs none.
  const std::vector<std::size_t>* starts = nullptr;
  break_rows(
      job, fonts, 0, rows,
      [&](std::size_t byte) -> std::size_t {
        if (starts == nullptr) starts = &row_starts_of();
        const auto after = std::upper_bound(starts->begin(), starts->end(), byte);
        return after == starts->begin() ? 0 : *std::prev(after);
      },
      [](std::size_t, bool) { return false; });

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

  galley.height = stack_rows(job, fonts, rows, 0, rows.size(), 0.0F);
  float width = 0.0F;
  for (const Row& row : rows) width = std::max(width, row.width);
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

// Letters, digits and ideographs: between two of them, with spaces between,
// the line rules always break (none of them holds a row together across
// spaces, as an opening bracket or a quotation mark may). Also the letters
// of Thai, Lao, Khmer and Burmese, which the rules take for letters, but
// not their marks, which hold to what stands before them.
bool plain_word_character(char32_t c) {
  switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK)) {
    case U_LB_ALPHABETIC:
    case U_LB_HEBREW_LETTER:
    case U_LB_NUMERIC:
    case U_LB_IDEOGRAPHIC:
    case U_LB_H2:
    case U_LB_H3: return true;
    case U_LB_COMPLEX_CONTEXT: {
      const auto kind = u_charType(static_cast<UChar32>(c));
      return kind != U_NON_SPACING_MARK && kind != U_COMBINING_SPACING_MARK;
    }
    default: return false;
  }
}

// A place at or before `at` where the line rules break whatever came before
// it: the text's start, after a line feed, or after spaces between two plain
// words. ICU's line-break iterator reads on from there: asked at an arbitrary
// place of a long run of words, it reads back to the text's start to find
// its footing. What it finds after such a place is what it finds there in
// the whole text, as it starts afresh at each break.
std::size_t fresh_line_start(std::string_view text, std::size_t at) {
  for (std::size_t p = std::min(at, text.size()); p > 0; --p) {
    if (text[p - 1] == '\n') return p;
    if (text[p - 1] != ' ' || p >= text.size()) continue;
    std::size_t pos = p;
    if (!plain_word_character(tandel_base::utf8::next(text, pos))) continue;
    std::size_t spaces = p - 1;
    while (spaces > 0 && text[spaces - 1] == ' ') --spaces;
    if (spaces > 0 && plain_word_character(char_before(text, spaces))) return p;
  }
  return 0;
}

// The row starts of a text after a byte, as row_starts gives them, found a
// little at a time from ICU's line-break iterator set on the text from a
// fresh line start before that byte.
class StartsAfter {
 public:
  StartsAfter(LineIterator& line, std::string_view text, std::size_t from)
      : text_(text), covered_(from), origin_(fresh_line_start(text, from)) {
    if (line.it != nullptr) {
      UErrorCode status = U_ZERO_ERROR;
      utext_openUTF8(&ut_, text.data() + origin_, static_cast<int64_t>(text.size() - origin_), &status);
      ubrk_setUText(line.it, &ut_, &status);
      opened_ = true;
      if (U_SUCCESS(status)) it_ = line.it;
    }
  }
  ~StartsAfter() {
    if (opened_) utext_close(&ut_);
  }
  StartsAfter(const StartsAfter&) = delete;
  StartsAfter& operator=(const StartsAfter&) = delete;

  // The last start at or before `byte` (0 when none after `from`).
  std::size_t last_at(std::size_t byte) {
    while (covered_ < byte && covered_ < text_.size()) step();
    const auto after = std::upper_bound(found_.begin(), found_.end(), byte);
    return after == found_.begin() ? 0 : *std::prev(after);
  }
  // ICU breaks at `at` (after `from`), where it reads on afresh: what it
  // finds after `at` depends on nothing before it. False without ICU.
  bool fresh_at(std::size_t at) {
    while (covered_ < at && covered_ < text_.size()) step();
    return std::binary_search(breaks_.begin(), breaks_.end(), at);
  }

 private:
  // Every start up to ICU's next boundary (without ICU, to the text's end).
  void step() {
    std::size_t to = text_.size();
    if (it_ != nullptr) {
      const int32_t b = first_ ? ubrk_following(it_, static_cast<int32_t>(covered_ - origin_)) : ubrk_next(it_);
      first_ = false;
      if (b != UBRK_DONE) to = std::min(text_.size(), origin_ + static_cast<std::size_t>(b));
    }
    // The starts after U+2007 and U+202F (E2 80 87, E2 80 AF), and without
    // ICU after every space that hangs and every line feed.
    for (std::size_t at = covered_ >= 3 ? covered_ - 3 : 0; at < to; ++at) {
      std::size_t pos = at;
      if (text_[at] == '\xE2') {
        const char32_t c = tandel_base::utf8::next(text_, pos);
        if (!(breaks_after_glue(c) || (it_ == nullptr && breaks_after(c)))) continue;
      } else if (it_ == nullptr && (text_[at] == ' ' || text_[at] == '\n')) {
        pos = at + 1;
      } else {
        continue;
      }
      if (pos > covered_ && pos <= to && pos < text_.size()) add(pos);
    }
    if (it_ != nullptr && to < text_.size()) {
      breaks_.push_back(to);
      std::size_t pos = to;
      if (!(is_hangul(tandel_base::utf8::next(text_, pos)) && is_hangul(char_before(text_, to)))) add(to);
    }
    covered_ = to;
  }
  void add(std::size_t start) {
    if (found_.empty() || found_.back() < start) found_.push_back(start);
  }

  std::string_view text_;
  std::size_t covered_;  // every start up to here is found
  std::size_t origin_;   // where ICU reads from
  std::vector<std::size_t> found_;
  std::vector<std::size_t> breaks_;  // ICU's own
  UText ut_ = UTEXT_INITIALIZER;
  bool opened_ = false;
  UBreakIterator* it_ = nullptr;
  bool first_ = true;
};

// A character of a script whose words ICU finds in a dictionary (Thai, Lao,
// Khmer, Burmese): where it breaks inside a run of them depends on the whole
// run, the text before the break as well as after it.
bool in_dictionary(char32_t c) {
  return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK) == U_LB_COMPLEX_CONTEXT;
}

// Where the run of such characters that ends at `at` begins (`at` when none
// does).
std::size_t dictionary_run_start(std::string_view text, std::size_t at) {
  while (at > 0 && in_dictionary(char_before(text, at))) {
    --at;
    while (at > 0 && is_continuation(text[at])) --at;
  }
  return at;
}

// The common head of two texts, on a character boundary of both.
std::size_t common_head(std::string_view a, std::string_view b) {
  const std::size_t limit = std::min(a.size(), b.size());
  std::size_t n = 0;
  while (n + 64 <= limit && std::memcmp(a.data() + n, b.data() + n, 64) == 0) n += 64;
  while (n < limit && a[n] == b[n]) ++n;
  while (n > 0 && ((n < a.size() && is_continuation(a[n])) || (n < b.size() && is_continuation(b[n])))) --n;
  return n;
}

// The common tail of two texts after `head`, starting on a character boundary.
std::size_t common_tail(std::string_view a, std::string_view b, std::size_t head) {
  const std::size_t limit = std::min(a.size(), b.size()) - head;
  const char* ea = a.data() + a.size();
  const char* eb = b.data() + b.size();
  std::size_t n = 0;
  while (n + 64 <= limit && std::memcmp(ea - n - 64, eb - n - 64, 64) == 0) n += 64;
  while (n < limit && ea[-1 - static_cast<std::ptrdiff_t>(n)] == eb[-1 - static_cast<std::ptrdiff_t>(n)]) ++n;
  while (n > 0 && is_continuation(b[b.size() - n])) --n;
  return n;
}

bool one_section(const Job& job) {
  return job.sections.size() == 1 && job.sections[0].begin == 0 && job.sections[0].end == job.text.size();
}

}  // namespace

void lay_out_again(Galley& galley, Job job, FontSource& fonts) {
  const Job& was = galley.job;
  const bool keeps_shape = one_section(job) && one_section(was) && job.sections[0].font == was.sections[0].font &&
                           job.sections[0].color == was.sections[0].color && job.wrap == was.wrap &&
                           job.wrap.max_rows == std::numeric_limits<std::size_t>::max() && !galley.elided &&
                           job.halign == Align::Left && was.halign == Align::Left &&
                           job.first_row_min_height == was.first_row_min_height &&
                           job.line_height == was.line_height && job.letter_spacing == was.letter_spacing &&
                           !galley.rows.empty();
  if (!keeps_shape) {
    galley = lay_out(job, fonts);
    return;
  }
  const std::string_view before(was.text);
  const std::string_view text(job.text);
  // The one edit that turns the old text into the new: what lies between
  // their common head and tail.
  const std::size_t head = common_head(before, text);
  const std::size_t tail = common_tail(before, text, head);
  if (head == before.size() && head == text.size()) {
    galley.job = std::move(job);
    return;
  }
  const std::size_t edited_end = text.size() - tail;

  std::vector<Row>& rows = galley.rows;
  std::vector<std::size_t> starts(rows.size());
  for (std::size_t i = 0, pos = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    starts[i] = row.glyphs.empty() ? pos : row.glyphs.front().byte;
    std::size_t end = starts[i];
    if (!row.glyphs.empty()) {
      end = row.glyphs.back().byte;
      tandel_base::utf8::next(before, end);
    }
    pos = row.ends_with_newline ? end + 1 : end;
  }
  // A row ends where a character after it overflows: the one after it at
  // the latest, or the next one's first cluster. A few rows before the edit
  // are broken again (none before a line feed, which no later text changes),
  // and before that every row of a dictionary run the edit reaches into, as
  // the words found in it may change anywhere in the run.
  const std::size_t edited_row =
      static_cast<std::size_t>(
          std::upper_bound(starts.begin(), starts.end(), dictionary_run_start(before, head)) - starts.begin()) -
      1;
  std::size_t from = edited_row;
  for (int back = 0; back < 3 && from > 0 && !rows[from - 1].ends_with_newline; ++back) --from;
  // ICU is asked from the start of a dictionary run the first row starts
  // in, where it reads the run whole as it does afresh.
  const std::size_t asked_from = dictionary_run_start(before, starts[from]);

  // Broken afresh from there until a row starts past the edit where one
  // started before, at a place where ICU reads on afresh in both texts: the
  // rows after it are what they were, as a row's content depends only on the
  // text from its start and where rows may start in it.
  thread_local LineIterator new_line;
  thread_local LineIterator old_line;
  thread_local ClusterIterator new_clusters;
  thread_local ClusterIterator old_clusters;
  // Not inside the dictionary run that goes on from the edit either, whose
  // words may change; a later run, after the edit in both texts, has its
  // words found as before.
  std::size_t settled = edited_end;
  for (std::size_t pos = settled; pos < text.size() && in_dictionary(tandel_base::utf8::next(text, pos));) settled = pos;
  std::vector<Row> fresh(1);
  std::size_t in_step = rows.size();
  bool stopped = false;
  {
    StartsAfter starts_after(new_line, text, asked_from);
    std::optional<StartsAfter> starts_before;
    // Clusters too start afresh only at a cluster's start: flags pair their
    // letters by the count of those before them, which the line rules count
    // otherwise.
    Boundaries clusters_after(text, new_clusters);
    Boundaries clusters_before(before, old_clusters);
    stopped = break_rows(
        job, fonts, starts[from], fresh, [&](std::size_t byte) { return starts_after.last_at(byte); },
        [&](std::size_t start, bool after_line_feed) {
          const std::size_t old_start = start + before.size() - text.size();
          if (start < settled) return false;
          const auto it = std::lower_bound(starts.begin() + static_cast<std::ptrdiff_t>(edited_row),
                                           starts.end(), old_start);
          const auto j = static_cast<std::size_t>(it - starts.begin());
          if (it == starts.end() || *it != old_start || j <= from) return false;
          if (rows[j - 1].ends_with_newline != after_line_feed || !starts_after.fresh_at(start)) return false;
          if (!starts_before) starts_before.emplace(old_line, before, asked_from);
          if (!starts_before->fresh_at(old_start)) return false;
          if (!clusters_after.at(start) || !clusters_before.at(old_start)) return false;
          in_step = j;
          return true;
        });
  }
  if (stopped) fresh.pop_back();

  // The rows kept after the new ones move with the text.
  if (before.size() != text.size()) {
    for (std::size_t i = in_step; i < rows.size(); ++i) {
      for (Glyph& glyph : rows[i].glyphs) glyph.byte = glyph.byte + text.size() - before.size();
    }
  }
  const std::size_t count = fresh.size();
  if (count <= in_step - from) {
    std::move(fresh.begin(), fresh.end(), rows.begin() + static_cast<std::ptrdiff_t>(from));
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(from + count),
               rows.begin() + static_cast<std::ptrdiff_t>(in_step));
  } else {
    std::move(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(in_step - from),
              rows.begin() + static_cast<std::ptrdiff_t>(from));
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(in_step),
                std::make_move_iterator(fresh.begin() + static_cast<std::ptrdiff_t>(in_step - from)),
                std::make_move_iterator(fresh.end()));
  }
  galley.job = std::move(job);
  const float top = from == 0 ? 0.0F : rows[from - 1].y + rows[from - 1].height;
  // The rows kept below are stacked again as afresh, one height after
  // another: moved by the difference, their tops would stray by the rounding
  // of each edit.
  float y = stack_rows(galley.job, fonts, rows, from, from + count, top);
  for (std::size_t i = from + count; i < rows.size(); ++i) {
    rows[i].y = y;
    y += rows[i].height;
  }
  galley.width = 0.0F;
  for (const Row& row : rows) galley.width = std::max(galley.width, row.width);
  galley.height = rows.back().y + rows.back().height;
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
