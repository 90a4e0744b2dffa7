// Boundaries of a text (grapheme clusters, words, rows) from ICU's break
// iterators, read near the places asked about rather than over the whole
// text: a keystroke in a long text asks a few.
#pragma once

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <cstddef>
#include <string_view>

namespace parvel_ui::gui {

// An ICU break iterator of one kind; null without ICU's data. Opening one
// loads its rules and costs far more than a text's breaks, so each thread
// keeps its own (`thread_breaks`).
template <UBreakIteratorType Kind>
struct BreakIterator {
  UBreakIterator* it = nullptr;
  BreakIterator() {
    UErrorCode status = U_ZERO_ERROR;
    it = ubrk_open(Kind, "", nullptr, 0, &status);
    if (U_FAILURE(status)) {
      ubrk_close(it);
      it = nullptr;
    }
  }
  ~BreakIterator() { ubrk_close(it); }
  BreakIterator(const BreakIterator&) = delete;
  BreakIterator& operator=(const BreakIterator&) = delete;
};

template <UBreakIteratorType Kind>
BreakIterator<Kind>& thread_breaks() {
  thread_local BreakIterator<Kind> breaks;
  return breaks;
}

// The boundaries of one kind in a text, asked of `source`, which is set on
// the text at the first question ICU must answer (no other text may use it
// meanwhile). Between two ASCII characters (CR LF aside) a grapheme cluster
// always ends, without ICU. Without ICU's data every character is a cluster
// and a word. Places asked about are character starts.
class Boundaries {
 public:
  template <UBreakIteratorType Kind>
  Boundaries(std::string_view text, BreakIterator<Kind>& source)
      : text_(text), source_(source.it), clusters_(Kind == UBRK_CHARACTER) {}
  ~Boundaries();
  Boundaries(const Boundaries&) = delete;
  Boundaries& operator=(const Boundaries&) = delete;

  // A boundary lies at `byte` (the text's start and end are ones).
  bool at(std::size_t byte);
  // The last boundary before `byte` (0 when none).
  std::size_t before(std::size_t byte);
  // The first boundary after `byte` (the text's end when none).
  std::size_t after(std::size_t byte);
  // The last boundary at or before `byte`.
  std::size_t start(std::size_t byte);

 private:
  bool ascii_pair(std::size_t first) const;
  UBreakIterator* icu();

  std::string_view text_;
  UBreakIterator* source_;
  bool clusters_;
  UText ut_ = UTEXT_INITIALIZER;
  bool opened_ = false;
  bool icu_ = false;
};

}  // namespace parvel_ui::gui
