// A field's text, caret and history over the kit's text layout: rows as the
// layout broke them, grapheme clusters and words from ICU asked near the
// caret, and history steps that keep their edits rather than the text.
#include "parvel_ui/view/kit/text_edit.hpp"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <tuple>

#include "parvel_ui/gui/breaks.hpp"
#include "tandel_base/utf8.hpp"

namespace parvel_ui::view::kit {

namespace {

// Steps of history kept; older ones are dropped first.
constexpr std::size_t edit_history = 200;

// The U+FFFD of a text, as against one that stands for invalid bytes.
constexpr std::string_view edit_replacement = "\xEF\xBF\xBD";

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
    const std::size_t start = pos;
    char32_t c = tandel_base::utf8::next(in, pos);
    if (c == U'\r') {
      if (pos < in.size() && in[pos] == '\n') ++pos;
      c = U'\n';
    }
    if (c == U'\t') c = U' ';
    if ((c < 0x20 && c != U'\n') || (c >= 0x7F && c < 0xA0)) continue;
    if (c == tandel_base::utf8::replacement && in.substr(start, pos - start) != edit_replacement) continue;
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

// A code point that makes its cluster an emoji (a pictograph, a skin tone, a
// flag's letter, a keycap, a joiner) or asks for a presentation (a
// variation selector): such a cluster is taken whole.
bool edit_emoji_part(char32_t c) {
  const auto u = static_cast<UChar32>(c);
  return u_hasBinaryProperty(u, UCHAR_EXTENDED_PICTOGRAPHIC) || u_hasBinaryProperty(u, UCHAR_EMOJI_MODIFIER) ||
         u_hasBinaryProperty(u, UCHAR_REGIONAL_INDICATOR) || u_hasBinaryProperty(u, UCHAR_VARIATION_SELECTOR) ||
         c == U'\u20E3' || c == U'\u200D' || (c >= U'\U000E0020' && c <= U'\U000E007F');
}

std::size_t edit_char_before(std::string_view text, std::size_t at) {
  std::size_t start = at - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return start;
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
  // An edit breaks only the rows it reaches again; another shape or other
  // fonts lay the whole text out anew.
  if (&layouter != layouter_ || shape != shape_ || layouter.generation() != generation_ ||
      layouter.fonts().pixels_per_point() != pixels_per_point_) {
    laid_out_ = false;
    reshaped_ = true;
  }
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
  if (layouter_ == nullptr) {
    auto empty = std::make_shared<gui::Galley>();
    empty->job = job;
    empty->rows.emplace_back();
    galley_ = std::move(empty);
  } else if (galley_ && !reshaped_) {
    // A caller may still hold the layout it painted: that one stays as it was.
    if (galley_.use_count() > 1) galley_ = std::make_shared<gui::Galley>(*galley_);
    gui::lay_out_again(*galley_, std::move(job), layouter_->fonts());
  } else {
    galley_ = std::make_shared<gui::Galley>(*layouter_->layout(job));
    generation_ = layouter_->generation();
    pixels_per_point_ = layouter_->fonts().pixels_per_point();
    reshaped_ = false;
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

// --- grapheme clusters and words, asked of ICU near the place ---

std::size_t TextEdit::grapheme_before(std::size_t at) const {
  return gui::Boundaries(text_, gui::thread_breaks<UBRK_CHARACTER>()).before(at);
}

std::size_t TextEdit::grapheme_after(std::size_t at) const {
  return gui::Boundaries(text_, gui::thread_breaks<UBRK_CHARACTER>()).after(at);
}

std::size_t TextEdit::grapheme_start(std::size_t at) const {
  return gui::Boundaries(text_, gui::thread_breaks<UBRK_CHARACTER>()).start(at);
}

std::size_t TextEdit::grapheme_end(std::size_t at) const {
  const std::size_t start = grapheme_start(at);
  return start == at ? at : grapheme_after(start);
}

// ICU's word rules may part what its cluster rules hold together (a Hangul
// syllable and a trailing consonant jamo): a word's edges are widened to
// whole clusters.
std::pair<std::size_t, std::size_t> TextEdit::word_at(std::size_t at) const {
  if (text_.empty()) return {at, at};
  gui::Boundaries words(text_, gui::thread_breaks<UBRK_WORD>());
  // The segment holding `at`; at the very end, the last one.
  if (at >= text_.size()) return {grapheme_start(words.before(text_.size())), text_.size()};
  return {grapheme_start(words.start(at)), grapheme_end(words.after(at))};
}

// Over the spaces to the far edge of the next word.
std::size_t TextEdit::word_left(std::size_t at) const {
  gui::Boundaries words(text_, gui::thread_breaks<UBRK_WORD>());
  std::size_t b = words.before(at);
  while (b > 0 && edit_all_space(std::string_view(text_).substr(b, words.after(b) - b))) b = words.before(b);
  return grapheme_start(b);
}

std::size_t TextEdit::word_right(std::size_t at) const {
  gui::Boundaries words(text_, gui::thread_breaks<UBRK_WORD>());
  std::size_t b = words.after(at);
  while (b < text_.size()) {
    const std::size_t start = words.before(b);
    if (!edit_all_space(std::string_view(text_).substr(start, b - start))) break;
    b = words.after(b);
  }
  return grapheme_end(b);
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

void TextEdit::text_changed() { laid_out_ = false; }

void TextEdit::edit(std::size_t from, std::size_t to, std::string_view with, Run run) {
  // A word and the spaces after it are one step; the next word starts another.
  const bool merges = run != Run::None && run_ != Run::None && !(run_ == Run::Space && run == Run::Word) &&
                      (run == Run::Erase) == (run_ == Run::Erase) && !undo_.empty() &&
                      from <= undo_.back().at + undo_.back().inserted.size() && to >= undo_.back().at;
  run_ = run;
  if (merges) {
    // The step and this edit become one replacement of the text before the
    // step: over the bytes either of them covers.
    Step& last = undo_.back();
    const std::size_t step_end = last.at + last.inserted.size();
    const std::size_t low = std::min(from, last.at);
    const std::size_t high = std::max(to, step_end);
    std::string removed = text_.substr(low, last.at - low);
    removed += last.removed;
    removed.append(text_, step_end, high - step_end);
    std::string inserted = text_.substr(low, from - low);
    inserted += with;
    inserted.append(text_, to, high - to);
    last.at = low;
    last.removed = std::move(removed);
    last.inserted = std::move(inserted);
  } else {
    undo_.push_back({from, text_.substr(from, to - from), std::string(with), caret_, anchor_, 0, 0});
    if (undo_.size() > edit_history) undo_.pop_front();
    redo_.clear();
  }
  replace(from, to, with);
  undo_.back().caret_after = caret_;
  undo_.back().anchor_after = anchor_;
}

std::size_t TextEdit::fitting(std::string_view with, std::size_t from, std::size_t to) const {
  if (limit_ == 0) return with.size();
  const std::size_t kept = tandel_base::utf8::length(text_) - tandel_base::utf8::length(text_.substr(from, to - from));
  const std::size_t room = kept < limit_ ? limit_ - kept : 0;
  std::size_t end = 0;
  for (std::size_t n = 0; n < room && end < with.size(); ++n) tandel_base::utf8::next(with, end);
  if (end >= with.size()) return with.size();
  return gui::Boundaries(with, gui::thread_breaks<UBRK_CHARACTER>()).start(end);
}

bool TextEdit::type(std::string_view typed) {
  std::string clean = edit_clean(typed);
  const auto [from, to] = selection();
  clean.resize(fitting(clean, from, to));
  if (clean.empty()) return false;
  const Run run = has_selection() || clean.find('\n') != std::string::npos ? Run::None
                  : edit_all_space(clean)                                  ? Run::Space
                                                                           : Run::Word;
  edit(from, to, clean, run);
  return true;
}

bool TextEdit::paste(std::string_view pasted) {
  std::string clean = edit_clean(pasted);
  const auto [from, to] = selection();
  clean.resize(fitting(clean, from, to));
  if (clean.empty()) return false;
  edit(from, to, clean, Run::None);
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
      // alone, as it came; an emoji, a flag or a character with its
      // presentation selector goes whole (alone, a selector shows nothing).
      const std::size_t last = edit_char_before(text_, caret_);
      std::size_t pos = last;
      const auto kind = u_charType(static_cast<UChar32>(tandel_base::utf8::next(text_, pos)));
      bool emoji = false;
      for (std::size_t at = from; at < caret_ && !emoji;) emoji = edit_emoji_part(tandel_base::utf8::next(text_, at));
      if (last > from && !emoji && (kind == U_NON_SPACING_MARK || kind == U_COMBINING_SPACING_MARK)) from = last;
    }
  }
  edit(from, to, {}, single ? Run::Erase : Run::None);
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
  edit(from, to, {}, single ? Run::Erase : Run::None);
  return true;
}

std::string TextEdit::cut() {
  if (!has_selection() || composing()) return {};
  std::string taken = selected();
  const auto [from, to] = selection();
  edit(from, to, {}, Run::None);
  return taken;
}

bool TextEdit::undo() { return step(undo_, redo_, true); }
bool TextEdit::redo() { return step(redo_, undo_, false); }

// Goes back (or forth) a step of the history: its edit taken back (or made
// again), and the step kept for the way back.
bool TextEdit::step(std::deque<Step>& from, std::deque<Step>& to, bool back) {
  if (from.empty() || composing()) return false;
  Step s = std::move(from.back());
  from.pop_back();
  if (back) {
    replace(s.at, s.at + s.inserted.size(), s.removed);
    caret_ = s.caret_before;
    anchor_ = s.anchor_before;
  } else {
    replace(s.at, s.at + s.removed.size(), s.inserted);
    caret_ = s.caret_after;
    anchor_ = s.anchor_after;
  }
  run_ = Run::None;
  to.push_back(std::move(s));
  return true;
}

void TextEdit::compose(std::string_view preedit) {
  if (preedit_ == preedit) return;
  if (preedit_.empty() && has_selection()) {
    const auto [from, to] = selection();
    edit(from, to, {}, Run::None);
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
