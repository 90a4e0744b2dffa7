// Typographic passes and fitting texts to a width. Fitting measures through
// the layouter's font source in one pass over the text, and keeps its results
// in the layouter, so a text fitted again in the next frame costs a lookup.
#include "parvel_ui/view/text.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <vector>

#include "parvel_ui/elide.hpp"
#include "tandel_base/utf8.hpp"

namespace parvel_ui::view {

namespace {

constexpr std::string_view text_ellipsis = "\u2026";
constexpr std::string_view text_open_quote = "\u201C";
constexpr std::string_view text_close_quote = "\u201D";

// Routine tags of the layouter's kept results.
constexpr std::uint32_t text_kept_one_line = 1;
constexpr std::uint32_t text_kept_quoted = 2;

bool text_white(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; }

std::size_t text_count_of(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The grapheme cut for a text known not to fit. A text of one character
// comes back from it whole (its layout never breaks before a row's first
// character), though it does not fit: it becomes the ellipsis alone.
std::string text_cut_to(gui::Layouter& measure, std::string_view text, gui::FontId font, float max_width) {
  std::string out = elide::cut_str(measure, text, font, max_width);
  if (out == text) return std::string(text_ellipsis);
  return out;
}

std::size_t text_without_commas(std::string_view text, std::size_t end) {
  while (end > 0 && text[end - 1] == ',') --end;
  return end;
}

// gui::breaks_after, inlined for the per-character loop.
constexpr bool text_hangs(char32_t c) {
  return c == U' ' || c == U'\u2007' || c == U'\u2009' || c == U'\u200A' || c == U'\u202F';
}

// Where a candidate of the word rule ends (trailing commas dropped) and its
// width before the "…".
struct TextWordEnd {
  std::size_t end;
  float width;
};

std::string text_fit_rows(gui::Layouter& measure, std::string_view text, gui::FontId font, float max_width) {
  // Several rows are no single line; every candidate is measured the long way.
  if (text_width_ctx(measure, text, font) <= max_width) return std::string(text);
  std::vector<std::size_t> ends;
  for (std::size_t at = text.find(' '); at != std::string_view::npos; at = text.find(' ', at + 1)) ends.push_back(at);
  for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
    std::string candidate(text.substr(0, text_without_commas(text, *it)));
    candidate.append(text_ellipsis);
    if (text_width_ctx(measure, candidate, font) <= max_width) return candidate;
  }
  return text_cut_to(measure, text, font, max_width);
}

// The word rule over the widths noted at each space, for a text known not to
// fit whole.
// A character the ASCII table leaves out, its advance, and where the next
// one starts. Out of line and returned by value, so the hot loop keeps its
// running sums in registers.
struct TextWide {
  char32_t c;
  float advance;
  std::size_t next;
};

[[gnu::noinline]] TextWide text_wide_advance(gui::Layouter& measure, gui::FontId font, std::string_view text,
                                             std::size_t pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  char32_t c = byte;
  if (byte < 0x80) {
    ++pos;
  } else {
    c = tandel_base::utf8::next(text, pos);
  }
  float advance = 0.0F;
  measure.fonts().advances(font, std::u32string_view(&c, 1), &advance);
  return {c, advance, pos};
}

float text_dots_width(gui::Layouter& measure, gui::FontId font) {
  float dots = 0.0F;
  constexpr char32_t dots_char = U'\u2026';
  measure.fonts().advances(font, std::u32string_view(&dots_char, 1), &dots);
  return dots;
}

// The result is built in `out`, whose storage is reused from call to call.
std::string_view text_fit_words(gui::Layouter& measure, std::string_view text, gui::FontId font, float max_width,
                                float dots, const TextWordEnd* word_end_at, std::size_t space_count, std::string& out) {
  for (std::size_t k = space_count; k-- > 0;) {
    if (word_end_at[k].width + dots <= max_width) {
      out.assign(text.substr(0, word_end_at[k].end));
      out.append(text_ellipsis);
      return out;
    }
  }
  out = text_cut_to(measure, text, font, max_width);
  return out;
}

// What the walk would still meet after `pos`: a line break, or a character
// whose advance is negative (or not a number). The characters the ASCII
// table leaves out are asked of the font source as the walk would ask them.
enum class TextRest : std::uint8_t { OnlyAdds, LineBreak, MayShrink };

// The character at `pos`, its advance and where the next one starts: from
// the ASCII table when it holds the character, else from the font source.
TextWide text_step(gui::Layouter& measure, gui::FontId font, const float* table, std::string_view text,
                   std::size_t pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80 && table[byte] >= 0.0F) return {byte, table[byte], pos + 1};
  return text_wide_advance(measure, font, text, pos);
}

[[gnu::noinline]] TextRest text_rest(gui::Layouter& measure, gui::FontId font, const float* table,
                                     std::string_view text, std::size_t pos) {
  while (pos < text.size()) {
    if (text[pos] == '\n') return TextRest::LineBreak;
    const TextWide step = text_step(measure, font, table, text, pos);
    if (!(step.advance >= 0.0F)) return TextRest::MayShrink;
    pos = step.next;
  }
  return TextRest::OnlyAdds;
}

// Whether the text's last character may be one that hangs past the end.
bool text_may_end_hanging(std::string_view text) {
  if (text.empty()) return false;
  const auto last = static_cast<unsigned char>(text.back());
  return last >= 0x80 || last == ' ';
}

// The width of the text without the characters it ends with that hang past
// the end, summed in the layout's order. Only for a text without line breaks.
[[gnu::noinline]] float text_width_unhung(gui::Layouter& measure, gui::FontId font, const float* table,
                                          std::string_view text) {
  float x = 0.0F;
  float before_hanging = 0.0F;
  for (std::size_t pos = 0; pos < text.size();) {
    const TextWide step = text_step(measure, font, table, text, pos);
    x += step.advance;
    pos = step.next;
    if (!text_hangs(step.c)) before_hanging = x;
  }
  return before_hanging;
}

// The text itself when it fits, else the shortened text in `out`.
std::string_view text_fit_uncached(gui::Layouter& measure, std::string_view text, gui::FontId font, float max_width,
                                   std::string& out) {
  const auto rows = [&]() -> std::string_view {
    out = text_fit_rows(measure, text, font, max_width);
    return out;
  };
  // One pass: the characters, their advances in one call, then the running
  // width, noting the width at every word end. Sums run in the layout's order,
  // so each width equals what laying the candidate out would give.
  thread_local std::u32string chars_kept;
  thread_local std::vector<float> advances_kept;
  thread_local std::vector<TextWordEnd> word_ends_kept;
  thread_local std::vector<std::size_t> spaces_kept;
  auto& chars = chars_kept;
  auto& advances = advances_kept;
  auto& word_ends = word_ends_kept;
  auto& spaces = spaces_kept;
  // Sized once for the most characters the text can hold; the loops below
  // then run on plain pointers.
  if (word_ends.size() < text.size()) word_ends.resize(text.size());
  TextWordEnd* const word_end_at = word_ends.data();

  // With the font source's ASCII table: one loop over the bytes, asking the
  // source only for the characters the table leaves out. The same sums as
  // the general loop below.
  if (const float* table = measure.fonts().ascii_advances(font)) {
    // Spaces come at no pattern a branch predictor could learn: each
    // character notes a word end at `space` and counts it only when it is a
    // space. The width without the spaces the text ends with is worked out
    // after the walk, and only when it can differ from the running width.
    float x = 0.0F;
    float before_commas = 0.0F;  // the width where the current run of commas began
    std::size_t commas_at = 0;   // where it began
    bool in_commas = false;
    bool walk_may_stop = true;
    bool shrinks = false;  // a character whose advance is negative (or not a number) was met
    std::size_t space = 0;
    for (std::size_t pos = 0; pos < text.size();) {
      // Sixteen bytes at a time, then a look at whether the rest is needed.
      const std::size_t chunk_end = std::min(text.size(), pos + 16);
      while (pos < chunk_end) {
        const std::size_t at = pos;
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte == '\n') return rows();
        float advance = 0.0F;
        bool is_space = false;
        bool is_comma = false;
        if (byte < 0x80 && table[byte] >= 0.0F) {
          advance = table[byte];
          is_space = byte == ' ';
          is_comma = byte == ',';
          ++pos;
        } else {
          const TextWide wide = text_wide_advance(measure, font, text, pos);
          advance = wide.advance;
          is_space = wide.c == U' ';
          is_comma = wide.c == U',';
          shrinks = shrinks || !(advance >= 0.0F);
          pos = wide.next;
        }
        word_end_at[space] = {in_commas ? commas_at : at, in_commas ? before_commas : x};
        space += is_space ? 1 : 0;
        if (is_comma && !in_commas) [[unlikely]] {
          commas_at = at;
          before_commas = x;
        }
        in_commas = is_comma;
        x += advance;
      }
      // Past the width outside a run of commas, the last character taking
      // width: when nothing after this can make the width smaller, the text
      // does not fit, and every later word end (and the ellipsis after it)
      // lies past the width too, so the rest needs no sums.
      const auto last = static_cast<unsigned char>(text[pos - 1]);
      if (x > max_width && last < 0x80 && last != ' ' && !in_commas && walk_may_stop) [[unlikely]] {
        walk_may_stop = false;
        const TextRest rest = text_rest(measure, font, table, text, pos);
        if (rest == TextRest::LineBreak) return rows();
        if (rest == TextRest::OnlyAdds) {
          const float dots = text_dots_width(measure, font);
          if (!(dots < 0.0F)) return text_fit_words(measure, text, font, max_width, dots, word_end_at, space, out);
        }
      }
    }
    // With no advance below zero the width without the hanging spaces is at
    // most the running width, and equal to it unless the text ends in one.
    const bool may_differ = shrinks || (x > max_width && text_may_end_hanging(text));
    const float width = may_differ ? text_width_unhung(measure, font, table, text) : x;
    if (width <= max_width) return text;
    return text_fit_words(measure, text, font, max_width, text_dots_width(measure, font), word_end_at, space, out);
  }

  if (chars.size() < text.size()) chars.resize(text.size());
  if (advances.size() < text.size()) advances.resize(text.size());
  if (spaces.size() < text.size()) spaces.resize(text.size());
  char32_t* const char_at = chars.data();
  std::size_t* const space_at = spaces.data();
  std::size_t n = 0;
  std::size_t space_count = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {  // most of these texts
      if (byte == '\n') return rows();
      if (byte == ' ') space_at[space_count++] = pos;
      char_at[n++] = byte;
      ++pos;
    } else {
      char_at[n++] = tandel_base::utf8::next(text, pos);
    }
  }
  const float* const advance_at = advances.data();
  measure.fonts().advances(font, std::u32string_view(char_at, n), advances.data());
  float x = 0.0F;
  float before_commas = 0.0F;  // the width where the current run of commas began
  float before_spaces = 0.0F;  // the width without the spaces the text ends with
  bool in_commas = false;
  std::size_t space = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = char_at[i];
    if (c == U' ') {
      word_end_at[space] = {text_without_commas(text, space_at[space]), in_commas ? before_commas : x};
      ++space;
    }
    if (c == U',') {
      if (!in_commas) before_commas = x;
      in_commas = true;
    } else {
      in_commas = false;
    }
    x += advance_at[i];
    if (!text_hangs(c)) before_spaces = x;
  }
  if (before_spaces <= max_width) return text;
  return text_fit_words(measure, text, font, max_width, text_dots_width(measure, font), word_end_at, space_count,
                        out);
}

}  // namespace

std::string prose(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  char32_t previous = U' ';
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = tandel_base::utf8::next(text, pos);
    const bool opening = text_white(previous) || previous == U'(';
    switch (c) {
      case U'"': tandel_base::utf8::append(out, opening ? U'\u201C' : U'\u201D'); break;
      case U'\'': tandel_base::utf8::append(out, opening ? U'\u2018' : U'\u2019'); break;
      case U'-': {
        const bool digit = pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
        tandel_base::utf8::append(out, opening && digit ? U'\u2212' : U'-');
        break;
      }
      default: tandel_base::utf8::append(out, c);
    }
    previous = c;
  }
  return out;
}

std::string typeset(std::string_view text) {
  std::string s = prose(text);
  const std::size_t open = s.rfind('(');
  const std::size_t close = s.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return s;
  std::string out = s.substr(0, open + 1);
  // Items are split at ", "; spaces inside them hold together.
  const std::string_view inside = std::string_view(s).substr(open + 1, close - open - 1);
  std::size_t from = 0;
  while (true) {
    const std::size_t comma = inside.find(", ", from);
    const std::string_view item = inside.substr(from, comma == std::string_view::npos ? comma : comma - from);
    for (char c : item) {
      if (c == ' ') {
        out.append("\u00A0");
      } else {
        out.push_back(c);
      }
    }
    if (comma == std::string_view::npos) break;
    out.append(", ");
    from = comma + 2;
  }
  out.append(s, close);
  return out;
}

std::string with_ellipses(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (text.substr(at, 3) == "...") {
      out.append(text_ellipsis);
      at += 3;
    } else {
      out.push_back(text[at++]);
    }
  }
  return out;
}

float text_width_ctx(gui::Layouter& measure, std::string_view text, gui::FontId font) {
  return measure.layout(gui::Job::simple(std::string(text), font))->width;
}

bool fits(gui::Layouter& measure, const gui::Job& job, float max_width) {
  return measure.layout(job)->width <= max_width;
}

float list_lead(gui::Layouter& measure) {
  return text_width_ctx(measure, "6", gui::FontId{gui::Family::Proportional, 12.0F});
}

std::string fit_one_line(gui::Layouter& measure, std::string_view text, gui::FontId font, float max_width) {
  if (const auto kept = measure.derived(text_kept_one_line, text, font, max_width)) return std::string(*kept);
  thread_local std::string shortened;
  return std::string(measure.keep_derived(text_kept_one_line, text, font, max_width,
                                          text_fit_uncached(measure, text, font, max_width, shortened)));
}

std::string fit_quoted(gui::Layouter& measure, std::string_view text, gui::FontId font, float max_width) {
  if (const auto kept = measure.derived(text_kept_quoted, text, font, max_width)) return std::string(*kept);
  std::string out = fit_one_line(measure, text, font, max_width);
  if (out != text) {
    const float q = text_width_ctx(measure, text_close_quote, font);
    out = fit_one_line(measure, text, font, max_width - q);
    if (text_count_of(out, text_close_quote) < text_count_of(out, text_open_quote)) out.append(text_close_quote);
  }
  return std::string(measure.keep_derived(text_kept_quoted, text, font, max_width, out));
}

std::string_view widest_fitting(gui::Layouter& measure, std::span<const std::string> candidates, gui::FontId font,
                                float max_width) {
  if (candidates.empty()) return {};
  for (const auto& candidate : candidates) {
    if (text_width_ctx(measure, candidate, font) <= max_width) return candidate;
  }
  return candidates.back();
}

}  // namespace parvel_ui::view
