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

constexpr std::string_view ellipsis = "\u2026";
constexpr std::string_view open_quote = "\u201C";
constexpr std::string_view close_quote = "\u201D";

// Routine tags of the layouter's kept results.
constexpr std::uint32_t kept_fit_one_line = 1;
constexpr std::uint32_t kept_fit_quoted = 2;

bool white(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; }

std::size_t count_of(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The advance of each character, with where it starts; one pass.
struct Advances {
  std::vector<std::size_t> bytes;
  std::vector<float> x;  // left edge of each character; x.back() is the total
  bool one_row = true;
};

Advances advances_of(gui::FontSource& fonts, std::string_view text, gui::FontId font) {
  Advances a;
  a.bytes.reserve(text.size() + 1);
  a.x.reserve(text.size() + 1);
  float x = 0.0F;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t byte = pos;
    const char32_t c = tandel_base::utf8::next(text, pos);
    if (c == U'\n') a.one_row = false;
    a.bytes.push_back(byte);
    a.x.push_back(x);
    x += fonts.advance(font, c);
  }
  a.bytes.push_back(text.size());
  a.x.push_back(x);
  return a;
}

// The width a one-row layout gives the text: spaces it may break after hang
// past the end and take no width.
float row_width(const Advances& a, std::string_view text) {
  std::size_t n = a.bytes.size() - 1;
  while (n > 0) {
    std::size_t pos = a.bytes[n - 1];
    if (!gui::breaks_after(tandel_base::utf8::next(text, pos))) break;
    --n;
  }
  return a.x[n];
}

// The width of text[0, end) followed by "…", `end` on a character start.
float prefix_width(const Advances& a, std::size_t end, float ellipsis_advance) {
  const auto it = std::lower_bound(a.bytes.begin(), a.bytes.end(), end);
  return a.x[static_cast<std::size_t>(it - a.bytes.begin())] + ellipsis_advance;
}

std::size_t without_trailing_commas(std::string_view text, std::size_t end) {
  while (end > 0 && text[end - 1] == ',') --end;
  return end;
}

std::string fit_uncached(gui::Layouter& measure, std::string_view text, gui::FontId font, float max_width) {
  gui::FontSource& fonts = measure.fonts();
  const Advances a = advances_of(fonts, text, font);
  if (!a.one_row) {
    // Several rows are no single line; measure every candidate the long way.
    if (text_width_ctx(measure, text, font) <= max_width) return std::string(text);
    std::vector<std::size_t> ends;
    for (std::size_t at = text.find(' '); at != std::string_view::npos; at = text.find(' ', at + 1)) ends.push_back(at);
    for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
      std::string candidate(text.substr(0, without_trailing_commas(text, *it)));
      candidate.append(ellipsis);
      if (text_width_ctx(measure, candidate, font) <= max_width) return candidate;
    }
    return elide::cut_str(measure, text, font, max_width);
  }
  if (row_width(a, text) <= max_width) return std::string(text);
  // Word i ends at the i-th single space; the candidates run from the most
  // words down to one, each read off the same advances.
  const float dots = fonts.advance(font, U'\u2026');
  std::vector<std::size_t> ends;
  for (std::size_t at = text.find(' '); at != std::string_view::npos; at = text.find(' ', at + 1)) ends.push_back(at);
  for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
    const std::size_t end = without_trailing_commas(text, *it);
    if (prefix_width(a, end, dots) <= max_width) {
      std::string candidate(text.substr(0, end));
      candidate.append(ellipsis);
      return candidate;
    }
  }
  return elide::cut_str(measure, text, font, max_width);
}

}  // namespace

std::string prose(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  char32_t previous = U' ';
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = tandel_base::utf8::next(text, pos);
    const bool opening = white(previous) || previous == U'(';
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
      out.append(ellipsis);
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
  if (const std::string* kept = measure.derived(kept_fit_one_line, text, font, max_width)) return *kept;
  std::string out = fit_uncached(measure, text, font, max_width);
  measure.keep_derived(kept_fit_one_line, text, font, max_width, out);
  return out;
}

std::string fit_quoted(gui::Layouter& measure, std::string_view text, gui::FontId font, float max_width) {
  if (const std::string* kept = measure.derived(kept_fit_quoted, text, font, max_width)) return *kept;
  std::string out = fit_one_line(measure, text, font, max_width);
  if (out != text) {
    const float q = text_width_ctx(measure, close_quote, font);
    out = fit_one_line(measure, text, font, max_width - q);
    if (count_of(out, close_quote) < count_of(out, open_quote)) out.append(close_quote);
  }
  measure.keep_derived(kept_fit_quoted, text, font, max_width, out);
  return out;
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
