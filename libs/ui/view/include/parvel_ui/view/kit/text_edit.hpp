// The text of a multi-line field with its caret, selection, composition and
// undo history, and the moves and edits its keys and pointer make. Rows come
// from the kit's text layout (the transcript's line breaking), so Up and Down
// go by the rows shown; the caret never stops inside a grapheme cluster.
// Positions are byte offsets into the text. No ImGui here: the field
// (text_field.hpp) feeds it the frame's input and paints what it says.
//
// A long text costs little per keystroke: an edit breaks again only the rows
// around it, clusters and words are found near the caret, and each step of
// the history keeps its edit rather than a copy of the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parvel_ui/gui/text.hpp"

namespace parvel_ui::view::kit {

// How the text is laid out: its font and colour, wrapped within `width`.
struct TextShape {
  gui::FontId font;
  gui::Color colour;
  float width = 0;
  friend bool operator==(const TextShape&, const TextShape&) = default;
};

enum class Move : std::uint8_t {
  Left, Right, WordLeft, WordRight, Up, Down, PageUp, PageDown, RowStart, RowEnd, Start, End,
};

// Where the caret shows in the layout: its row, its left edge and the row's
// top and bottom, in points from the layout's top-left corner.
struct CaretPlace {
  std::size_t row = 0;
  float x = 0, top = 0, bottom = 0;
};

// A piece of a row to paint (the selection or the composition): from x0 to
// x1 on the row at top..bottom.
struct RowBand {
  float x0 = 0, x1 = 0, top = 0, bottom = 0;
};

class TextEdit {
 public:
  const std::string& text() const { return text_; }
  // Takes the text as it stands now. When it is not what the last edit left
  // (it was changed elsewhere: emptied by sending, filled in by the app), the
  // caret goes to its end and the history is dropped. True when it differed.
  bool follow(std::string_view text);

  // The layout the rows come from, through the layouter; kept across frames
  // while the text, the composition, the shape and the layouter's fonts
  // stay. Call `shape` once a frame.
  void shape(gui::Layouter& layouter, const TextShape& shape);
  const gui::Galley& galley();
  // The same, for a caller that keeps it while it edits (the layout may be
  // made anew meanwhile, and the edit holds only the newest).
  std::shared_ptr<const gui::Galley> shared_galley();

  std::size_t caret() const { return caret_; }
  std::size_t anchor() const { return anchor_; }
  bool has_selection() const { return caret_ != anchor_; }
  // The selected bytes, first to last.
  std::pair<std::size_t, std::size_t> selection() const;
  std::string selected() const;
  // The caret shows at the end of the row above rather than at the start of
  // the row its position begins (after End on a wrapped row).
  bool upstream() const { return upstream_; }

  // Moves the caret; `extend` keeps the anchor (a selection grows). Page
  // moves go `page_rows` rows.
  void move(Move move, bool extend, std::size_t page_rows = 1);
  void select_all();
  // The pointer pressed at (x, y) of the layout: the caret goes to the
  // nearest place (the anchor stays with `extend`); dragging moves the caret
  // only. `word` selects the word there (a double click).
  void press(float x, float y, bool extend, bool word);
  void drag(float x, float y);

  // Edits, each replacing the selection; true when the text changed. Typed
  // text merges with what was typed just before into one undo step, a word
  // at a time; pasted text is a step of its own. Line feeds stay, other
  // control characters and invalid bytes go (a tab becomes a space, CR LF
  // and CR a line feed). Backspace takes a mark typed after its letter alone
  // and an emoji (with its selectors, tones and joined parts) whole.
  bool type(std::string_view typed);
  bool paste(std::string_view pasted);
  // At most this many characters (0: no limit): an edit that would pass it
  // keeps what fits of what it puts in, whole clusters from its start.
  void limit(std::size_t characters) { limit_ = characters; }
  bool erase_back(bool word);
  bool erase_forward(bool word);
  // The selection taken out (empty without one).
  std::string cut();
  bool undo();
  bool redo();

  // The input method's text being composed, shown at the caret and not part
  // of the text until committed. Starting one replaces the selection.
  void compose(std::string_view preedit);
  bool commit(std::string_view chosen);
  const std::string& composition() const { return preedit_; }
  bool composing() const { return !preedit_.empty(); }

  // In the current layout: where the caret shows (after the composition),
  // the selection's bands and the composition's bands.
  CaretPlace caret_place();
  std::vector<RowBand> selection_bands();
  std::vector<RowBand> composition_bands();

 private:
  struct Span {
    std::size_t start = 0, end = 0;  // bytes of the shown text; end before a line feed
    bool newline = false;
  };
  // One step of the history: the bytes at `at` that were `removed` became
  // `inserted`, the caret and anchor as they were before and after.
  struct Step {
    std::size_t at = 0;
    std::string removed, inserted;
    std::size_t caret_before = 0, anchor_before = 0;
    std::size_t caret_after = 0, anchor_after = 0;
  };
  enum class Run : std::uint8_t { None, Word, Space, Erase };

  // Replaces the bytes from `from` to `to` with `with` as a step of the
  // history, or as part of the last one while a run of typing goes on.
  void edit(std::size_t from, std::size_t to, std::string_view with, Run run);
  void replace(std::size_t from, std::size_t to, std::string_view with);
  // The bytes of `with` that fit under the limit in place of from..to.
  std::size_t fitting(std::string_view with, std::size_t from, std::size_t to) const;
  void text_changed();
  bool step(std::deque<Step>& from, std::deque<Step>& to, bool back);
  void moved();
  void ensure_layout();
  std::size_t row_of(std::size_t shown, bool upstream) const;
  float x_in_row(std::size_t row, std::size_t shown) const;
  std::pair<std::size_t, bool> hit_in_row(std::size_t row, float x);
  std::size_t row_at(float y) const;
  std::vector<RowBand> bands(std::size_t from, std::size_t to, bool through_newlines);
  std::size_t grapheme_before(std::size_t at) const;
  std::size_t grapheme_after(std::size_t at) const;
  std::size_t grapheme_start(std::size_t at) const;
  std::size_t grapheme_end(std::size_t at) const;  // of the cluster holding `at`
  std::pair<std::size_t, std::size_t> word_at(std::size_t at) const;
  std::size_t word_left(std::size_t at) const;
  std::size_t word_right(std::size_t at) const;

  std::string text_;
  std::size_t caret_ = 0, anchor_ = 0;
  bool upstream_ = false;
  float wanted_x_ = -1;  // kept by Up and Down
  std::string preedit_;
  std::size_t limit_ = 0;

  std::deque<Step> undo_, redo_;
  Run run_ = Run::None;

  gui::Layouter* layouter_ = nullptr;
  std::uint64_t generation_ = 0;  // the layouter's, when it laid the text out
  float pixels_per_point_ = 0;
  TextShape shape_;
  std::shared_ptr<gui::Galley> galley_;
  std::vector<Span> spans_;
  bool laid_out_ = false;
  bool reshaped_ = true;  // the layout kept is of another shape or other fonts
};

}  // namespace parvel_ui::view::kit
