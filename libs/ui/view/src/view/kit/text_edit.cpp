// A field's text, caret and history over the kit's text layout: rows as the
// layout broke them, grapheme clusters and words from ICU.
#include "parvel_ui/view/kit/text_edit.hpp"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <tuple>

#include "parvel_ui/elide.hpp"
#include "tandel_base/utf8.hpp"

namespace parvel_ui::view::kit {

namespace {

// Steps of history kept; older ones are dropped first.
constexpr std::size_t edit_history = 200;

// What may enter the text: line feeds stay (CR LF and CR become one), a tab
// becomes a space, other control characters and invalid bytes go.
std::string edit_clean(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t pos = 0; pos < in.size();) {
    const auto byte = static_cast<unsigned char>(in[pos]);
    if (byte >= 0x20 && byte < 0x7F) {
      out.push_back(in[pos++]);
      continue;
    }
    char32_t c = tandel_base::utf8::next(in, pos);
    if (c == U'\r') {
      if (pos < in.size() && in[pos] == '\n') ++pos;
      c = U'\n';
    }
    if (c == U'\t') c = U' ';
    if ((c < 0x20 && c != U'\n') || (c >= 0x7F && c < 0xA0) || c == tandel_base::utf8::replacement) continue;
    tandel_base::utf8::append(out, c);
  }
  return out;
}

bool edit_all_space(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (!u_isUWhiteSpace(static_cast<UChar32>(tandel_base::utf8::next(text, pos)))) return false;
  }
  return true;
}

// ICU's word boundaries of the text, 0 and its end included; every
// character's start when ICU cannot say.
std::vector<std::size_t> edit_word_bounds(std::string_view text) {
  std::vector<std::size_t> out{0};
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* it = ubrk_open(UBRK_WORD, "", nullptr, 0, &status);
  UText ut = UTEXT_INITIALIZER;
  if (U_SUCCESS(status)) {
    utext_openUTF8(&ut, text.data(), static_cast<int64_t>(text.size()), &status);
    ubrk_setUText(it, &ut, &status);
  }
  if (U_SUCCESS(status)) {
    for (int32_t b = ubrk_following(it, 0); b != UBRK_DONE; b = ubrk_next(it)) {
      const auto at = static_cast<std::size_t>(b);
      if (at > out.back() && at <= text.size()) out.push_back(at);
    }
  } else {
    for (std::size_t pos = 0; pos < text.size();) {
      tandel_base::utf8::next(text, pos);
      out.push_back(pos);
    }
  }
  if (it != nullptr) {
    utext_close(&ut);
    ubrk_close(it);
  }
  if (out.back() != text.size()) out.push_back(text.size());
  return out;
}

}  // namespace

bool TextEdit::follow(std::string_view text) {
  if (text == text_) return false;
  text_ = std::string(text);
  caret_ = anchor_ = text_.size();
  upstream_ = false;
  wanted_x_ = -1;
  undo_.clear();
  redo_.clear();
  run_ = Run::None;
  text_changed();
  return true;
}

void TextEdit::shape(gui::Layouter& layouter, const TextShape& shape) {
  // The layout kept stands while the text, the composition, the shape and
  // the fonts stay: a long text is neither copied nor looked up each frame.
  if (&layouter != layouter_ || shape != shape_ || layouter.generation() != generation_ ||
      layouter.fonts().pixels_per_point() != pixels_per_point_)
    laid_out_ = false;
  layouter_ = &layouter;
  shape_ = shape;
}

const gui::Galley& TextEdit::galley() { return *shared_galley(); }

std::shared_ptr<const gui::Galley> TextEdit::shared_galley() {
  ensure_layout();
  return galley_;
}

void TextEdit::ensure_layout() {
  if (laid_out_ && galley_) return;
  std::string shown = text_;
  if (!preedit_.empty()) shown.insert(caret_, preedit_);
  gui::Job job = gui::Job::simple(std::move(shown), shape_.font, shape_.colour);
  job.wrap.max_width = std::max(1.0F, shape_.width);
  if (layouter_ != nullptr) {
    galley_ = layouter_->layout(job);
    generation_ = layouter_->generation();
    pixels_per_point_ = layouter_->fonts().pixels_per_point();
  } else {
    auto empty = std::make_shared<gui::Galley>();
    empty->job = job;
    empty->rows.emplace_back();
    galley_ = std::move(empty);
  }
  laid_out_ = true;

  // Each row's bytes: a row after a line feed starts past it; a wrapped row
  // starts at its first glyph (a row made by wrapping always has one).
  spans_.clear();
  const std::string_view text(galley_->job.text);
  std::size_t pos = 0;
  for (const gui::Row& row : galley_->rows) {
    Span span;
    span.start = row.glyphs.empty() ? pos : row.glyphs.front().byte;
    span.end = span.start;
    if (!row.glyphs.empty()) {
      span.end = row.glyphs.back().byte;
      tandel_base::utf8::next(text, span.end);
    }
    span.newline = row.ends_with_newline;
    pos = span.newline ? span.end + 1 : span.end;
    spans_.push_back(span);
  }
  if (spans_.empty()) spans_.push_back({});
}

std::pair<std::size_t, std::size_t> TextEdit::selection() const {
  return {std::min(caret_, anchor_), std::max(caret_, anchor_)};
}

std::string TextEdit::selected() const {
  const auto [from, to] = selection();
  return text_.substr(from, to - from);
}

// --- rows ---

std::size_t TextEdit::row_of(std::size_t shown, bool upstream) const {
  const auto after = std::upper_bound(spans_.begin(), spans_.end(), shown,
                                      [](std::size_t at, const Span& span) { return at < span.start; });
  std::size_t row = after == spans_.begin() ? 0 : static_cast<std::size_t>(after - spans_.begin()) - 1;
  if (upstream && row > 0 && spans_[row].start == shown && !spans_[row - 1].newline) --row;
  return row;
}

float TextEdit::x_in_row(std::size_t row, std::size_t shown) const {
  const gui::Row& r = galley_->rows[row];
  if (r.glyphs.empty()) return 0;
  if (shown >= spans_[row].end) return r.glyphs.back().x + r.glyphs.back().advance;
  const auto at = std::lower_bound(r.glyphs.begin(), r.glyphs.end(), shown,
                                   [](const gui::Glyph& glyph, std::size_t b) { return glyph.byte < b; });
  return at == r.glyphs.end() ? r.glyphs.back().x + r.glyphs.back().advance : at->x;
}

std::pair<std::size_t, bool> TextEdit::hit_in_row(std::size_t row, float x) {
  for (const gui::Glyph& glyph : galley_->rows[row].glyphs) {
    if (x < glyph.x + glyph.advance / 2) return {grapheme_start(glyph.byte), false};
  }
  // Past the row's end: a wrapped row keeps the caret at its own end.
  return {spans_[row].end, row + 1 < spans_.size() && !spans_[row].newline};
}

std::size_t TextEdit::row_at(float y) const {
  const auto& rows = galley_->rows;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (y < rows[r].y + rows[r].height) return r;
  }
  return rows.empty() ? 0 : rows.size() - 1;
}

// --- grapheme clusters and words ---

const std::vector<std::size_t>& TextEdit::graphemes() {
  if (!graphemes_found_) {
    graphemes_ = elide::grapheme_starts(text_);
    graphemes_found_ = true;
  }
  return graphemes_;
}

std::size_t TextEdit::grapheme_before(std::size_t at) {
  const auto& starts = graphemes();
  const auto it = std::lower_bound(starts.begin(), starts.end(), at);
  return it == starts.begin() ? 0 : *std::prev(it);
}

std::size_t TextEdit::grapheme_after(std::size_t at) {
  const auto& starts = graphemes();
  const auto it = std::upper_bound(starts.begin(), starts.end(), at);
  return it == starts.end() ? text_.size() : *it;
}

std::size_t TextEdit::grapheme_start(std::size_t at) {
  if (at >= text_.size()) return text_.size();
  const auto& starts = graphemes();
  const auto it = std::upper_bound(starts.begin(), starts.end(), at);
  return it == starts.begin() ? 0 : *std::prev(it);
}

// Found once per text: a word move or erase asks again at every key.
const std::vector<std::size_t>& TextEdit::words() {
  if (!words_found_) {
    words_ = edit_word_bounds(text_);
    words_found_ = true;
  }
  return words_;
}

std::pair<std::size_t, std::size_t> TextEdit::word_at(std::size_t at) {
  const auto& bounds = words();
  if (bounds.size() < 2) return {at, at};
  // The segment holding `at`; at the very end, the last one.
  auto it = std::upper_bound(bounds.begin(), bounds.end(), at);
  if (it == bounds.end()) --it;
  if (it == bounds.begin()) ++it;
  return {*std::prev(it), *it};
}

// Over the spaces to the far edge of the next word.
std::size_t TextEdit::word_left(std::size_t at) {
  const auto& bounds = words();
  auto i = static_cast<std::size_t>(std::lower_bound(bounds.begin(), bounds.end(), at) - bounds.begin());
  i = i == 0 ? 0 : i - 1;
  while (i > 0 && i + 1 < bounds.size() &&
         edit_all_space(std::string_view(text_).substr(bounds[i], bounds[i + 1] - bounds[i])))
    --i;
  return bounds[i];
}

std::size_t TextEdit::word_right(std::size_t at) {
  const auto& bounds = words();
  auto i = static_cast<std::size_t>(std::upper_bound(bounds.begin(), bounds.end(), at) - bounds.begin());
  if (i >= bounds.size()) return text_.size();
  while (i + 1 < bounds.size() &&
         edit_all_space(std::string_view(text_).substr(bounds[i - 1], bounds[i] - bounds[i - 1])))
    ++i;
  return bounds[i];
}

// --- moves ---

void TextEdit::moved() {
  wanted_x_ = -1;
  run_ = Run::None;
}

void TextEdit::move(Move move, bool extend, std::size_t page_rows) {
  if (composing()) return;
  ensure_layout();
  const auto [first, last] = selection();
  const bool collapse = has_selection() && !extend;
  std::size_t to = caret_;
  bool upstream = false;
  float wanted = -1;
  switch (move) {
    case Move::Left: to = collapse ? first : grapheme_before(caret_); break;
    case Move::Right: to = collapse ? last : grapheme_after(caret_); break;
    case Move::WordLeft: to = word_left(caret_); break;
    case Move::WordRight: to = word_right(caret_); break;
    case Move::Up:
    case Move::Down:
    case Move::PageUp:
    case Move::PageDown: {
      const CaretPlace place = caret_place();
      wanted = wanted_x_ >= 0 ? wanted_x_ : place.x;
      const auto steps = static_cast<std::ptrdiff_t>(move == Move::Up || move == Move::Down ? 1 : std::max<std::size_t>(page_rows, 1));
      const bool up = move == Move::Up || move == Move::PageUp;
      const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(place.row) + (up ? -steps : steps);
      if (row < 0) {
        to = 0;
      } else if (row >= static_cast<std::ptrdiff_t>(spans_.size())) {
        to = text_.size();
      } else {
        std::tie(to, upstream) = hit_in_row(static_cast<std::size_t>(row), wanted);
      }
      break;
    }
    case Move::RowStart: to = spans_[row_of(caret_, upstream_)].start; break;
    case Move::RowEnd: {
      const std::size_t row = row_of(caret_, upstream_);
      to = spans_[row].end;
      upstream = row + 1 < spans_.size() && !spans_[row].newline;
      break;
    }
    case Move::Start: to = 0; break;
    case Move::End: to = text_.size(); break;
  }
  caret_ = to;
  upstream_ = upstream;
  if (!extend) anchor_ = to;
  moved();
  wanted_x_ = wanted;
}

void TextEdit::select_all() {
  if (composing()) return;
  anchor_ = 0;
  caret_ = text_.size();
  upstream_ = false;
  moved();
}

void TextEdit::press(float x, float y, bool extend, bool word) {
  if (composing()) return;
  ensure_layout();
  const auto [at, upstream] = hit_in_row(row_at(y), x);
  moved();
  if (word) {
    std::tie(anchor_, caret_) = word_at(at);
    upstream_ = false;
    return;
  }
  caret_ = at;
  upstream_ = upstream;
  if (!extend) anchor_ = at;
}

void TextEdit::drag(float x, float y) {
  if (composing()) return;
  ensure_layout();
  std::tie(caret_, upstream_) = hit_in_row(row_at(y), x);
  moved();
}

// --- edits ---

void TextEdit::replace(std::size_t from, std::size_t to, std::string_view with) {
  text_.replace(from, to - from, with);
  caret_ = anchor_ = from + with.size();
  upstream_ = false;
  wanted_x_ = -1;
  text_changed();
}

void TextEdit::text_changed() {
  laid_out_ = false;
  graphemes_found_ = false;
  words_found_ = false;
}

void TextEdit::remember(Run run) {
  // A word and the spaces after it are one step; the next word starts another.
  const bool merges = run != Run::None && run_ != Run::None && !(run_ == Run::Space && run == Run::Word) &&
                      (run == Run::Erase) == (run_ == Run::Erase);
  run_ = run;
  if (merges) return;
  undo_.push_back({text_, caret_, anchor_});
  if (undo_.size() > edit_history) undo_.erase(undo_.begin());
  redo_.clear();
}

bool TextEdit::type(std::string_view typed) {
  const std::string clean = edit_clean(typed);
  if (clean.empty()) return false;
  const Run run = has_selection() || clean.find('\n') != std::string::npos ? Run::None
                  : edit_all_space(clean)                                  ? Run::Space
                                                                           : Run::Word;
  remember(run);
  const auto [from, to] = selection();
  replace(from, to, clean);
  return true;
}

bool TextEdit::paste(std::string_view pasted) {
  const std::string clean = edit_clean(pasted);
  if (clean.empty()) return false;
  remember(Run::None);
  const auto [from, to] = selection();
  replace(from, to, clean);
  return true;
}

bool TextEdit::erase_back(bool word) {
  if (composing()) return false;
  auto [from, to] = selection();
  const bool single = from == to && !word;
  if (from == to) {
    if (caret_ == 0) return false;
    from = word ? word_left(caret_) : grapheme_before(caret_);
    if (!word) {
      // A mark typed after its letter (a Thai vowel or tone, an accent) goes
      // alone, as it came; an emoji or a flag goes whole.
      std::size_t last = caret_ - 1;
      while (last > from && (static_cast<unsigned char>(text_[last]) & 0xC0) == 0x80) --last;
      std::size_t pos = last;
      const auto c = static_cast<UChar32>(tandel_base::utf8::next(text_, pos));
      const auto kind = u_charType(c);
      if (last > from && (kind == U_NON_SPACING_MARK || kind == U_COMBINING_SPACING_MARK)) from = last;
    }
  }
  remember(single ? Run::Erase : Run::None);
  replace(from, to, {});
  return true;
}

bool TextEdit::erase_forward(bool word) {
  if (composing()) return false;
  auto [from, to] = selection();
  const bool single = from == to && !word;
  if (from == to) {
    if (caret_ >= text_.size()) return false;
    to = word ? word_right(caret_) : grapheme_after(caret_);
  }
  remember(single ? Run::Erase : Run::None);
  replace(from, to, {});
  return true;
}

std::string TextEdit::cut() {
  if (!has_selection() || composing()) return {};
  std::string taken = selected();
  remember(Run::None);
  const auto [from, to] = selection();
  replace(from, to, {});
  return taken;
}

bool TextEdit::undo() { return step(undo_, redo_); }
bool TextEdit::redo() { return step(redo_, undo_); }

// Goes back (or forth) a step of the history, keeping where it was for the
// way back.
bool TextEdit::step(std::vector<State>& from, std::vector<State>& to) {
  if (from.empty() || composing()) return false;
  to.push_back({text_, caret_, anchor_});
  const State back = std::move(from.back());
  from.pop_back();
  replace(0, text_.size(), back.text);
  caret_ = back.caret;
  anchor_ = back.anchor;
  run_ = Run::None;
  return true;
}

void TextEdit::compose(std::string_view preedit) {
  if (preedit_ == preedit) return;
  if (preedit_.empty() && has_selection()) {
    remember(Run::None);
    const auto [from, to] = selection();
    replace(from, to, {});
  }
  preedit_ = std::string(preedit);
  wanted_x_ = -1;
  laid_out_ = false;
}

bool TextEdit::commit(std::string_view chosen) {
  if (!preedit_.empty()) {
    preedit_.clear();
    laid_out_ = false;
  }
  return type(chosen);
}

// --- what to paint ---

CaretPlace TextEdit::caret_place() {
  ensure_layout();
  const std::size_t shown = caret_ + preedit_.size();
  const std::size_t row = row_of(shown, upstream_ && preedit_.empty());
  const gui::Row& r = galley_->rows[row];
  return {row, x_in_row(row, shown), r.y, r.y + r.height};
}

std::vector<RowBand> TextEdit::bands(std::size_t from, std::size_t to, bool through_newlines) {
  std::vector<RowBand> out;
  if (from >= to) return out;
  // A selected line feed shows as a narrow band after its row's text.
  const float newline = through_newlines ? shape_.font.size * 0.35F : 0.0F;
  for (std::size_t r = 0; r < spans_.size(); ++r) {
    const Span& span = spans_[r];
    const std::size_t row_end = span.newline ? span.end + 1 : span.end;
    if (!(from < row_end && to > span.start)) continue;
    const gui::Row& row = galley_->rows[r];
    RowBand band;
    band.x0 = x_in_row(r, std::max(from, span.start));
    band.x1 = x_in_row(r, std::min(to, span.end));
    if (span.newline && to > span.end) band.x1 += newline;
    band.x0 = std::min(band.x0, shape_.width);
    band.x1 = std::min(band.x1, shape_.width + newline);
    band.top = row.y;
    band.bottom = row.y + row.height;
    if (band.x1 > band.x0) out.push_back(band);
  }
  return out;
}

std::vector<RowBand> TextEdit::selection_bands() {
  if (!has_selection() || composing()) return {};
  ensure_layout();
  const auto [from, to] = selection();
  return bands(from, to, true);
}

std::vector<RowBand> TextEdit::composition_bands() {
  if (!composing()) return {};
  ensure_layout();
  return bands(caret_, caret_ + preedit_.size(), false);
}

}  // namespace parvel_ui::view::kit
