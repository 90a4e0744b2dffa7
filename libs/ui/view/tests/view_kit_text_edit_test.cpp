// The message field's text model: rows as the transcript's layout breaks
// them, caret moves by clusters, words and shown rows, edits with their undo
// steps, and the input method's composition. Measured with a fixed-advance
// font: every character 10 points wide, rows 16 points high.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "parvel_ui/elide.hpp"
#include "parvel_ui/gui/text.hpp"
#include "parvel_ui/view/kit/text_edit.hpp"
#include "tandel_testing/fixed_advance_fonts.hpp"

namespace gui = parvel_ui::gui;
namespace kit = parvel_ui::view::kit;
using kit::Move;

namespace {

constexpr gui::FontId edit_font{gui::Family::Proportional, 10.0F};

// A text model with its own fonts and layouter, so neither cached layouts nor changed glyph widths
// pass from one test case to another.
struct EditRig {
  tandel_testing::FixedAdvanceFonts fonts;
  // Must stay declared after the fonts: members are built in order of declaration, and the
  // layouter is built from them.
  gui::Layouter layouter{fonts};
  kit::TextEdit edit;

  // The default width of 1000 holds 100 characters, so short texts don't wrap. The text is set
  // before it is shaped, as the rows are made from it.
  explicit EditRig(std::string text, float width = 1000) {
    edit.follow(text);
    edit.shape(layouter, {edit_font, gui::Color::grey(230), width});
  }
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    const auto& galley = edit.galley();
    for (std::size_t r = 0; r < galley.rows.size(); ++r) out.push_back(galley.row_text(r));
    return out;
  }
  // Counts steps to the right, not bytes. In "a", a heart with its selector, "b", two steps lead
  // to byte 7, since the heart's cluster takes six bytes.
  void caret_at(std::size_t at) {
    edit.move(Move::Start, false);
    for (std::size_t i = 0; i < at; ++i) edit.move(Move::Right, false);
  }
};

}  // namespace

// The field breaks its rows where the transcript does: the same job laid
// out for a photographer's message gives the same rows.
TEST(ViewKitTextEdit, RowsBreakAsTheTranscriptsDo) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> rows;
  };
  // At 65 wide six characters fit: "aaa bbb" would need 70, so the row ends after the first space.
  // At 45 wide four fit, which cuts the ten letters into 4, 4 and 2.
  const std::vector<Case> cases = {
      {"words wrap, the space hangs at the row's end", "aaa bbb ccc", 65, {"aaa ", "bbb ", "ccc"}},
      {"a word wider than the row breaks anywhere", "abcdefghij", 45, {"abcd", "efgh", "ij"}},
      {"typed line breaks start rows, an empty one too", "a\n\nb", 1000, {"a", "", "b"}},
      {"a line break at the end leaves an empty row for the caret", "ab\n", 1000, {"ab", ""}},
      {"nothing: one empty row", "", 1000, {""}},
  };
  for (const auto& c : cases) {
    EditRig rig(c.text, c.width);
    EXPECT_EQ(rig.rows(), c.rows) << c.name;
    gui::Job job = gui::Job::simple(c.text, edit_font, gui::Color::grey(230));
    job.wrap.max_width = c.width;
    // Laid out directly from the fonts, without the rig's layouter, so the two results are reached
    // separately.
    const gui::Galley transcript = gui::lay_out(job, rig.fonts);
    // Stops here on a different count, as the loop below indexes the transcript's rows by the
    // expected ones.
    ASSERT_EQ(transcript.rows.size(), c.rows.size()) << c.name;
    for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(transcript.row_text(r), c.rows[r]) << c.name;
  }
}

// A frame where nothing changed asks the layouter nothing (a long message is
// not copied and looked up each frame); new fonts or a new scale lay it out
// again.
TEST(ViewKitTextEdit, KeepsItsLayoutUntilTheFontsChange) {
  EditRig rig("abcdefghij", 45);
  const kit::TextShape shape{edit_font, gui::Color::grey(230), 45};
  // Hits and misses together count each request to the layouter, so an unchanged sum means that it
  // wasn't asked at all, not merely that its cache answered.
  const auto asked = [&] { return rig.layouter.hits() + rig.layouter.misses(); };
  EXPECT_EQ(rig.rows(), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  const auto first = asked();
  rig.edit.shape(rig.layouter, shape);
  rig.rows();
  EXPECT_EQ(asked(), first);

  // With "a" and "b" 20 wide, "ab" takes 40 of the 45 points and "c" no longer fits. The other
  // letters keep their 10, four to a row.
  rig.fonts.width_of(U'a', 20).width_of(U'b', 20);
  // Layouts measured with the old widths have to go before the text is shaped again, or the old
  // rows could come back.
  rig.layouter.clear();
  rig.edit.shape(rig.layouter, shape);
  EXPECT_EQ(rig.rows(), (std::vector<std::string>{"ab", "cdef", "ghij"}));

  const auto before_scale = asked();
  // Here the layouter isn't cleared: the edit has to notice the new scale by itself, with the same
  // text and shape as before.
  rig.fonts.pixels_per_point(2);
  rig.edit.shape(rig.layouter, shape);
  rig.rows();
  EXPECT_GT(asked(), before_scale);
}

TEST(ViewKitTextEdit, CaretMovesByShownRows) {
  // Rows "aaa ", "bbb ", "ccc" (65 wide), from bytes 0, 4 and 8.
  EditRig rig("aaa bbb ccc", 65);
  auto& e = rig.edit;
  // Two characters in, so x is 20. On the next row, which starts at byte 4, the same x is byte 6.
  rig.caret_at(2);
  e.move(Move::Down, false);
  EXPECT_EQ(e.caret(), 6U) << "straight down, same x";
  e.move(Move::RowEnd, false);
  EXPECT_EQ(e.caret(), 8U) << "the end of a wrapped row, after its space";
  // Byte 8 is both the end of the second row and the start of the third. This flag tells the two
  // apart, and without it the caret would be drawn one row too low.
  EXPECT_TRUE(e.upstream());
  EXPECT_EQ(e.caret_place().row, 1U) << "shown at the end of its own row, not at the next one's start";
  EXPECT_FLOAT_EQ(e.caret_place().x, 40);
  // Starts from the row where the caret is shown. Going by the byte alone, it would stay at 8, the
  // start of the third row.
  e.move(Move::RowStart, false);
  EXPECT_EQ(e.caret(), 4U);
  EXPECT_EQ(e.caret_place().row, 1U);
  e.move(Move::Up, false);
  e.move(Move::Up, false);
  EXPECT_EQ(e.caret(), 0U) << "Up on the first row goes to the start";
  // The last argument is how many rows a page has. Five is more than the text holds, so the move
  // ends at the last byte.
  e.move(Move::PageDown, false, 5);
  EXPECT_EQ(e.caret(), 11U) << "past the last row: the end";

  // A short row between two long ones keeps the column for the next move.
  EditRig kept("abcdef\nab\nabcdef");
  kept.caret_at(5);
  // The second row has only two letters, so the caret stops at its end, byte 9. The wanted x of 50
  // is remembered, and the third row, from byte 10, has room for it: 10 + 5 = 15.
  kept.edit.move(Move::Down, false);
  EXPECT_EQ(kept.edit.caret(), 9U);
  kept.edit.move(Move::Down, false);
  EXPECT_EQ(kept.edit.caret(), 15U);

  // Shift keeps the anchor; a plain move collapses the selection to its side.
  EditRig sel("hello world");
  sel.caret_at(2);
  sel.edit.move(Move::Right, true);
  sel.edit.move(Move::Right, true);
  EXPECT_EQ(sel.edit.selected(), "ll");
  // The caret was at 4 and the anchor at 2. A plain Left goes to the selection's left side, not
  // one step back from the caret to 3.
  sel.edit.move(Move::Left, false);
  EXPECT_EQ(sel.edit.caret(), 2U);
  EXPECT_FALSE(sel.edit.has_selection());
}

TEST(ViewKitTextEdit, CaretStepsOverClustersAndWords) {
  // "e" with a combining acute, then "x": the caret never stands between
  // them; Backspace takes the mark first, as it was typed after its letter.
  EditRig marks("e\u0301x");
  marks.edit.move(Move::Start, false);
  marks.edit.move(Move::Right, false);
  // One byte for the letter and two for the accent: a single step passes both.
  EXPECT_EQ(marks.edit.caret(), 3U);
  ASSERT_TRUE(marks.edit.erase_back(false));
  EXPECT_EQ(marks.edit.text(), "ex");
  EXPECT_EQ(marks.edit.caret(), 1U);
  marks.edit.move(Move::End, false);
  // From the end over "x" to byte 1, so that Delete has a character in front of it.
  marks.edit.move(Move::Left, false);
  ASSERT_TRUE(marks.edit.erase_forward(false));
  EXPECT_EQ(marks.edit.text(), "e");

  // Thai: a consonant with its vowel and tone mark is one cluster.
  EditRig thai("\u0E01\u0E33\u0E48\u0E02");
  thai.edit.move(Move::Start, false);
  thai.edit.move(Move::Right, false);
  // Three characters of three bytes each, passed in one step.
  EXPECT_EQ(thai.edit.caret(), 9U);
  ASSERT_TRUE(thai.edit.erase_back(false));
  EXPECT_EQ(thai.edit.text(), "\u0E01\u0E33\u0E02") << "the tone mark alone";

  // A flag is two regional indicators, one cluster.
  EditRig flag("a\U0001F1E9\U0001F1EA");
  flag.edit.move(Move::End, false);
  flag.edit.move(Move::Left, false);
  // Back over both indicators, four bytes each, from byte 9 to byte 1.
  EXPECT_EQ(flag.edit.caret(), 1U);
  flag.edit.move(Move::End, false);
  ASSERT_TRUE(flag.edit.erase_back(false));
  EXPECT_EQ(flag.edit.text(), "a") << "a flag goes whole";

  // The words start at bytes 0, 5 and 9, with two spaces before the last. Moving left stops at the
  // start of a word, moving right at its end, so the way back from 5 goes to 7 and then to 15.
  EditRig words("make it  warmer");
  words.edit.move(Move::End, false);
  words.edit.move(Move::WordLeft, false);
  EXPECT_EQ(words.edit.caret(), 9U);
  words.edit.move(Move::WordLeft, false);
  EXPECT_EQ(words.edit.caret(), 5U) << "over the spaces to the word's start";
  words.edit.move(Move::WordRight, false);
  EXPECT_EQ(words.edit.caret(), 7U);
  words.edit.move(Move::WordRight, false);
  EXPECT_EQ(words.edit.caret(), 15U);
  ASSERT_TRUE(words.edit.erase_back(true));
  EXPECT_EQ(words.edit.text(), "make it  ");
}

// Every move, from every place, and every press on a row lands between
// clusters, also where rows break inside a word and where ICU's word rules
// part a Hangul syllable from its trailing consonant.
TEST(ViewKitTextEdit, EveryMoveAndPressLandsBetweenClusters) {
  const std::vector<std::string> texts = {
      "\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F \u0915\u093F\u0915\u093F\u0915\u093F \u0928\u093E",
      "\u0E01\u0E48\u0E33\u0E40\u0E09\u0E1E\u0E32\u0E30\u0E2A\u0E34\u0E48\u0E07 \u0E01\u0E33\u0E01\u0E33",
      "\u1100\u1161\u11A8\u1100\u1161\u11A8 \u1100\u1161\u11A8\uAC00\u11A8 \uAC00\u11A8x",
      "\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F468\u200D\U0001F469\u200D\U0001F467 ab\U0001F44D\U0001F3FD",
      "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7 \U0001F1EB\U0001F1F7",
      "1\uFE0F\u20E32\uFE0F\u20E3#\uFE0F\u20E3 \u2764\uFE0F\u263A\uFE0F\ne\u0301e\u0301",
  };
  const std::vector<Move> moves = {Move::Left,   Move::Right,    Move::WordLeft, Move::WordRight,
                                   Move::Up,     Move::Down,     Move::PageUp,   Move::PageDown,
                                   Move::RowStart, Move::RowEnd, Move::Start,    Move::End};
  for (const auto& text : texts) {
    // The allowed places for the caret. Adding 0 at the front and the size at the back keeps the
    // list sorted, as the binary search requires; a repeated value does no harm.
    auto bounds = parvel_ui::elide::grapheme_starts(text);
    bounds.insert(bounds.begin(), 0);
    bounds.push_back(text.size());
    const auto between = [&](std::size_t at) { return std::binary_search(bounds.begin(), bounds.end(), at); };
    // With characters 10 wide, the rows hold one, two, four or a hundred of them. At 12 a cluster
    // of two characters is already wider than its row.
    for (const float width : {12.0F, 25.0F, 45.0F, 1000.0F}) {
      const std::string where = text + " at width " + std::to_string(width);
      for (const std::size_t from : bounds) {
        for (std::size_t m = 0; m < moves.size(); ++m) {
          // A new rig for each move, so that no selection or remembered column from the move
          // before influences this one.
          EditRig rig(text, width);
          rig.edit.move(Move::Start, false);
          while (rig.edit.caret() < from) rig.edit.move(Move::Right, false);
          // The loop above stops at the first place at or past the start wanted. Equality shows
          // that stepping right didn't jump over it.
          ASSERT_EQ(rig.edit.caret(), from) << where;
          rig.edit.move(moves[m], false, 2);
          ASSERT_TRUE(between(rig.edit.caret())) << where << ": move " << m << " from " << from << " to "
                                                 << rig.edit.caret();
        }
      }
      EditRig rig(text, width);
      const auto& galley = rig.edit.galley();
      for (std::size_t r = 0; r < galley.rows.size(); ++r) {
        // Steps of a quarter character, from left of the row to past its end, so presses fall on
        // both halves of the glyphs and outside them. The cap of 100 keeps the widest case short.
        for (float x = -2; x < std::min(width, 100.0F) + 10; x += 2.5F) {
          rig.edit.press(x, galley.rows[r].y + 1, false, false);
          ASSERT_TRUE(between(rig.edit.caret())) << where << ": a press on row " << r << " at " << x;
          rig.edit.press(x, galley.rows[r].y + 1, false, true);
          // A double click selects, so both ends of the selection have to lie between clusters,
          // not just the caret.
          ASSERT_TRUE(between(rig.edit.caret()) && between(rig.edit.anchor()))
              << where << ": a double click on row " << r << " at " << x;
        }
      }
    }
  }
}

// One Backspace after an emoji, or one Delete before it, takes it whole:
// with its presentation selector, skin tone, keycap or joined parts. A mark
// typed after its letter still goes alone, as it came.
TEST(ViewKitTextEdit, BackspaceAndDeleteTakeAnEmojiWhole) {
  struct Case {
    const char* name;
    std::string cluster;
    std::string after_backspace;  // of "a" + cluster + "b", the caret after the cluster
  };
  const std::vector<Case> cases = {
      {"a heart with its emoji selector", "\u2764\uFE0F", "ab"},
      {"a smile with its emoji selector", "\u263A\uFE0F", "ab"},
      {"a smile with its text selector", "\u263A\uFE0E", "ab"},
      {"a flag", "\U0001F1EB\U0001F1F7", "ab"},
      {"a thumb with a skin tone", "\U0001F44D\U0001F3FD", "ab"},
      {"a keycap", "1\uFE0F\u20E3", "ab"},
      {"a family joined by ZWJ", "\U0001F468\u200D\U0001F469\u200D\U0001F467", "ab"},
      {"an accent typed after its letter", "e\u0301", "aeb"},
      {"a Devanagari vowel sign typed after its consonant", "\u0915\u093F", "a\u0915b"},
  };
  for (const auto& c : cases) {
    EditRig back("a" + c.cluster + "b");
    // One step over "a" and one over the cluster, whatever its length in bytes.
    back.caret_at(2);
    EXPECT_EQ(back.edit.caret(), 1 + c.cluster.size()) << c.name << ": one cluster, one step right";
    ASSERT_TRUE(back.edit.erase_back(false)) << c.name;
    EXPECT_EQ(back.edit.text(), c.after_backspace) << c.name;

    // A rig of its own, since the Backspace above has already changed the first text.
    EditRig forward("a" + c.cluster + "b");
    forward.caret_at(1);
    ASSERT_TRUE(forward.edit.erase_forward(false)) << c.name;
    // This holds for the accent and the vowel sign as well, where Backspace takes only the mark:
    // Delete doesn't split a cluster.
    EXPECT_EQ(forward.edit.text(), "ab") << c.name << ": Delete takes the cluster whole";
  }
}

// A word wider than the field breaks between clusters: the end of one row
// and the start of the next are the same place between two clusters, and
// what is typed there goes between them.
TEST(ViewKitTextEdit, ForcedBreaksKeepClustersWhole) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> rows;
    std::string typed_at_first_row_end;
  };
  // Two characters fit in 25 points. The first Devanagari row could hold the next consonant too,
  // but that would tear it from its vowel sign, so the row ends after one character and leaves the
  // space unused.
  const std::vector<Case> cases = {
      {"Devanagari", "\u0915\u0915\u093F\u0915\u093F", 25, {"\u0915", "\u0915\u093F", "\u0915\u093F"},
       "\u0915X\u0915\u093F\u0915\u093F"},
      {"Thai", "a\u0E01\u0E33\u0E01\u0E33", 25, {"a", "\u0E01\u0E33", "\u0E01\u0E33"}, "aX\u0E01\u0E33\u0E01\u0E33"},
  };
  for (const auto& c : cases) {
    EditRig rig(c.text, c.width);
    ASSERT_EQ(rig.rows(), c.rows) << c.name;
    auto& e = rig.edit;
    e.move(Move::Start, false);
    e.move(Move::RowEnd, false);
    // The byte offset at the end of the first row, to be compared with the start of the second.
    const std::size_t end = e.caret();
    e.move(Move::Down, false);
    e.move(Move::RowStart, false);
    EXPECT_EQ(e.caret(), end) << c.name << ": Home of the second row is End of the first";
    // Back to the first row and its end, so that the caret belongs to the upper row again when "X"
    // is typed. The offset is the same from either side.
    e.move(Move::Up, false);
    e.move(Move::RowEnd, false);
    e.type("X");
    EXPECT_EQ(e.text(), c.typed_at_first_row_end) << c.name;
  }
}

// Every step of the history, merged or not, goes back to the text, caret
// and anchor before it and forth to those after it.
TEST(ViewKitTextEdit, UndoAndRedoWalkEveryKindOfEdit) {
  struct Step {
    const char* name;
    // Moves run first and make no history; all edits of a step have to merge into a single undo.
    std::function<void(kit::TextEdit&)> moves, edits;
  };
  const auto none = [](kit::TextEdit&) {};
  // From "make it" at byte 7, the typing gives "make it all warmer". The space and the "a" go in
  // with one call, and the two letters after them join that step. Two Backspaces and a Delete then
  // leave "make it awarmer", with the caret after the lone "a", which is the word selected next.
  const std::vector<Step> steps = {
      {"typing, one word", none,
       [](auto& e) {
         e.type(" a");
         e.type("l");
         e.type("l");
       }},
      {"a run of erasing both ways", none,
       [](auto& e) {
         e.erase_back(false);
         e.erase_back(false);
         e.erase_forward(false);
       }},
      {"typing over a selected word", [](auto& e) { e.move(Move::WordLeft, true); }, [](auto& e) { e.type("much"); }},
      {"a paste", none, [](auto& e) { e.paste("\u2764\uFE0F "); }},
      {"an input method's choice", none,
       [](auto& e) {
         e.compose("ni");
         e.commit("\u4F60");
       }},
      {"a word taken back", [](auto& e) { e.move(Move::End, false); }, [](auto& e) { e.erase_back(true); }},
      {"a line break", none, [](auto& e) { e.type("\n"); }},
      {"everything cut", [](auto& e) { e.select_all(); }, [](auto& e) { e.cut(); }},
  };
  struct Seen {
    std::string text;
    std::size_t caret, anchor;
  };
  EditRig rig("make it warmer", 1000);
  auto& e = rig.edit;
  rig.caret_at(7);
  std::vector<Seen> before, after;
  for (const auto& step : steps) {
    step.moves(e);
    // Taken after the moves, so an undo is also expected to bring back the selection the edit
    // replaced.
    before.push_back({e.text(), e.caret(), e.anchor()});
    step.edits(e);
    after.push_back({e.text(), e.caret(), e.anchor()});
  }
  ASSERT_EQ(e.text(), "");
  // The test and the decrement share one expression because the index is unsigned: the body sees
  // the last index down to 0, and the loop ends before it could wrap.
  for (std::size_t i = steps.size(); i-- > 0;) {
    ASSERT_TRUE(e.undo()) << steps[i].name;
    EXPECT_EQ(e.text(), before[i].text) << "undo " << steps[i].name;
    EXPECT_EQ(e.caret(), before[i].caret) << "undo " << steps[i].name;
    EXPECT_EQ(e.anchor(), before[i].anchor) << "undo " << steps[i].name;
  }
  // Nothing is left after one undo for each step, so no step was split into several.
  EXPECT_FALSE(e.undo());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    ASSERT_TRUE(e.redo()) << steps[i].name;
    EXPECT_EQ(e.text(), after[i].text) << "redo " << steps[i].name;
    EXPECT_EQ(e.caret(), after[i].caret) << "redo " << steps[i].name;
  }
  EXPECT_FALSE(e.redo());
}

// The rows an edit leaves are those of the text laid out afresh, wherever
// it lands in a long text.
TEST(ViewKitTextEdit, RowsAfterEditsAreThoseOfTheTextAfresh) {
  std::string text;
  while (text.size() < 3000) text += "warmer skin, a little less magenta in the shadows\nand the sky ";
  // Rows of at most 20 characters, so the 3000 bytes fill well over a hundred of them and the
  // edits have many rows before and after.
  EditRig rig(text, 200);
  auto& e = rig.edit;
  const auto check = [&](const char* what) {
    std::string shown = e.text();
    // The galley shows the composed text at the caret, but the text itself doesn't contain it. The
    // fresh copy needs it put in to have the same rows.
    shown.insert(e.caret(), e.composition());
    EditRig fresh(shown, 200);
    const auto& want = fresh.edit.galley();
    const auto& got = e.galley();
    // A failed assertion leaves only this lambda, so the edits that follow still run and are
    // checked.
    ASSERT_EQ(got.rows.size(), want.rows.size()) << what;
    for (std::size_t r = 0; r < want.rows.size(); ++r) {
      ASSERT_EQ(got.row_text(r), want.row_text(r)) << what << " row " << r;
      ASSERT_EQ(got.rows[r].y, want.rows[r].y) << what << " row " << r;
    }
  };
  // Rows are 16 high, so y 800 is row 50, counted from 0.
  e.press(100, 800, false, false);
  e.type("much ");
  check("typed in the middle");
  e.erase_back(true);
  e.erase_back(true);
  check("two words taken back");
  e.paste("a pasted line\nand another ");
  check("pasted with a line feed");
  e.compose("\u306B\u307B");
  check("composing");
  e.commit("\u65E5");
  // The first undo takes back the committed character, the second the paste.
  e.undo();
  e.undo();
  check("undone");
  // A line break at the very start moves every later row down, including those whose text stays
  // the same, so their y has to follow.
  e.move(Move::Start, false);
  e.type("\n");
  check("a line break at the start");
}

TEST(ViewKitTextEdit, Edits) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t caret;
    std::function<void(kit::TextEdit&)> act;
    std::string after;
    std::size_t caret_after;
  };
  // Carets before the edit are counted in steps, those after it in bytes: the replacement
  // character takes three, so "a", it, "b" and "c" end at 6. Two pasted strings are written in two
  // pieces because a hex escape would otherwise swallow the letter after it.
  const std::vector<Case> cases = {
      {"typing goes in at the caret", "mak warmer", 3, [](auto& e) { e.type("e it"); }, "make it warmer", 7},
      {"a line break", "ab", 1, [](auto& e) { e.type("\n"); }, "a\nb", 2},
      {"typing replaces the selection", "make it cooler", 14,
       [](auto& e) {
         // Six steps with Shift, from 14 back to 8, select "cooler".
         for (int i = 0; i < 6; ++i) e.move(Move::Left, true);
         e.type("warmer");
       },
       "make it warmer", 14},
      {"Backspace at the start does nothing", "ab", 0, [](auto& e) { EXPECT_FALSE(e.erase_back(false)); }, "ab", 0},
      {"Delete takes the next character", "abc", 1, [](auto& e) { e.erase_forward(false); }, "ac", 1},
      {"Delete by word", "make it warmer", 4, [](auto& e) { e.erase_forward(true); }, "make warmer", 4},
      {"pasted text: CR LF and CR become line feeds, a tab a space, controls go", "", 0,
       [](auto& e) { e.paste("a\r\nb\rc\td\x01\x7f" "e"); }, "a\nb\nc de", 8},
      {"pasted text keeps a replacement character and drops invalid bytes", "", 0,
       [](auto& e) { e.paste("a\uFFFDb\xFF\xC3" "c"); }, "a\uFFFDbc", 6},
      {"cut takes the selection", "make it warmer", 4,
       [](auto& e) {
         // Selects from byte 4 to the end of the next word, its leading space included, so a
         // single space remains after the cut.
         e.move(Move::WordRight, true);
         EXPECT_EQ(e.cut(), " it");
       },
       "make warmer", 4},
      {"select all, then type", "old words", 3,
       [](auto& e) {
         e.select_all();
         e.type("new");
       },
       "new", 3},
  };
  for (const auto& c : cases) {
    EditRig rig(c.text, 1000);
    rig.caret_at(c.caret);
    c.act(rig.edit);
    EXPECT_EQ(rig.edit.text(), c.after) << c.name;
    EXPECT_EQ(rig.edit.caret(), c.caret_after) << c.name;
  }
}

// A limit counts Unicode characters, not bytes; an edit that would pass it
// keeps what fits of what it puts in, whole clusters from its start.
TEST(ViewKitTextEdit, ALimitKeepsWhatFitsOfAnEdit) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t limit;
    // Returns whether the edit changed the text.
    std::function<bool(kit::TextEdit&)> act;
    std::string after;
  };
  // The words are copied into the returned function, as it runs long after this call has ended.
  const auto paste = [](std::string words) { return [words](kit::TextEdit& e) { return e.paste(words); }; };
  // Of the two accented letters, three characters would fit, but the third is an "e" whose accent
  // would be the fourth. The whole cluster is left out, and only two characters go in. In the last
  // case the selection gives back its two characters before the limit applies, so three of the
  // four letters fit.
  const std::vector<Case> cases = {
      {"letters", "", 2, paste("abc"), "ab"},
      {"two-byte letters count once", "", 2, paste("\u00e9t\u00e9"), "\u00e9t"},
      {"an emoji counts once", "", 1, paste("\U0001F44D\U0001F44E"), "\U0001F44D"},
      {"under the limit, all of it", "", 2000, paste("short"), "short"},
      {"a letter and its mark stay together", "", 3, paste("e\u0301e\u0301"), "e\u0301"},
      {"typed at the limit, nothing", "ab", 2, [](auto& e) { return e.type("c"); }, "ab"},
      {"a selection typed over frees its room", "ab", 3,
       [](auto& e) {
         e.select_all();
         return e.type("xyzw");
       },
       "xyz"},
  };
  for (const auto& c : cases) {
    EditRig rig(c.text, 1000);
    rig.caret_at(c.text.size());
    // Set after the text is in place, so it bears only on the edit that follows.
    rig.edit.limit(c.limit);
    // An edit of which nothing fits has to report that it did nothing.
    EXPECT_EQ(c.act(rig.edit), c.after != c.text) << c.name;
    EXPECT_EQ(rig.edit.text(), c.after) << c.name;
  }
}

TEST(ViewKitTextEdit, UndoGoesAWordAtATime) {
  EditRig rig("");
  auto& e = rig.edit;
  // Typed one by one, these make three steps, "make ", "it " and "w": a letter after a space
  // starts a new one, and the space belongs to the word before it.
  for (const char* typed : {"m", "a", "k", "e", " ", "i", "t", " ", "w"}) e.type(typed);
  ASSERT_EQ(e.text(), "make it w");
  ASSERT_TRUE(e.undo());
  EXPECT_EQ(e.text(), "make it ");
  ASSERT_TRUE(e.undo());
  EXPECT_EQ(e.text(), "make ");
  ASSERT_TRUE(e.redo());
  EXPECT_EQ(e.text(), "make it ");
  // Three Backspaces take "it " away again, and one undo returns it with the caret at 8.
  e.erase_back(false);
  e.erase_back(false);
  e.erase_back(false);
  EXPECT_EQ(e.text(), "make ");
  ASSERT_TRUE(e.undo()) << "a run of Backspace is one step";
  EXPECT_EQ(e.text(), "make it ");
  EXPECT_EQ(e.caret(), 8U);
  // The redone "it " and then "make " are what is left of the history.
  ASSERT_TRUE(e.undo());
  ASSERT_TRUE(e.undo());
  EXPECT_EQ(e.text(), "");
  EXPECT_FALSE(e.undo());

  // A text changed elsewhere (sent, filled in) drops the history and puts
  // the caret at its end.
  e.type("warmer");
  // Returns true because the text differs; the caret goes to 13, the length of the new text. The
  // same text given again reports no change.
  EXPECT_TRUE(e.follow("cooler please"));
  EXPECT_EQ(e.caret(), 13U);
  EXPECT_FALSE(e.undo());
  EXPECT_FALSE(e.follow("cooler please"));
}

TEST(ViewKitTextEdit, CompositionShowsAtTheCaretUntilCommitted) {
  EditRig rig("abcd", 1000);
  auto& e = rig.edit;
  rig.caret_at(2);
  e.move(Move::Right, true);  // "c" selected: the composition replaces it
  e.compose("\u306B\u307B");
  // The selected "c" is gone at once, but the composed characters show only in the rows and don't
  // count as text yet.
  EXPECT_EQ(e.text(), "abd");
  EXPECT_EQ(rig.rows(), std::vector<std::string>{"ab\u306B\u307Bd"});
  // Four characters of 10 stand before the caret: "a", "b" and the two composed ones, which the
  // underline covers from 20 to 40.
  EXPECT_FLOAT_EQ(e.caret_place().x, 40) << "after the composed text";
  const auto underline = e.composition_bands();
  ASSERT_EQ(underline.size(), 1U);
  EXPECT_FLOAT_EQ(underline[0].x0, 20);
  EXPECT_FLOAT_EQ(underline[0].x1, 40);
  e.move(Move::Left, false);
  EXPECT_EQ(e.caret(), 2U) << "the input method's keys move nothing";
  // Refused while composing, so the text around the composition stays as it is.
  EXPECT_FALSE(e.erase_back(false));
  ASSERT_TRUE(e.commit("\u65E5\u672C"));
  EXPECT_EQ(e.text(), "ab\u65E5\u672Cd");
  // Two bytes for "ab" and three for each of the two committed characters.
  EXPECT_EQ(e.caret(), 8U);
  EXPECT_FALSE(e.composing());
  EXPECT_TRUE(e.composition_bands().empty());
}

TEST(ViewKitTextEdit, PointerPlacesTheCaret) {
  EditRig rig("aaa bbb ccc", 65);  // rows at y 0, 16, 32
  auto& e = rig.edit;
  // y 20 lies in the second row, which runs from 16 to 32, and x 70 is past its four characters.
  e.press(70, 20, false, false);
  EXPECT_EQ(e.caret(), 8U) << "right of a wrapped row: its end";
  EXPECT_EQ(e.caret_place().row, 1U);
  e.press(24, 20, false, false);
  // x 24 is nearer to the edge at 20 than to the one at 30, so the caret goes two characters into
  // the row: 4 + 2 = 6.
  EXPECT_EQ(e.caret(), 6U) << "the nearer edge of the glyph under the pointer";
  // In the third row x 12 rounds to one character, byte 9. The anchor stays at 6, so the selection
  // crosses the row break.
  e.drag(12, 40);
  EXPECT_EQ(e.selected(), "b c") << "dragging moves the caret only";
  // The anchor is still at 6 from the earlier press. The caret goes to the start of the last row,
  // byte 8.
  e.press(2, 100, true, false);
  EXPECT_EQ(e.selected(), "b ") << "Shift extends from the anchor; below the rows, the last row";
  e.press(15, 35, false, true);
  EXPECT_EQ(e.selected(), "ccc") << "a double click takes the word";
  const auto bands = e.selection_bands();
  // The word lies within one row, so there is one band: from the row's top at 32, and as wide as
  // three characters.
  ASSERT_EQ(bands.size(), 1U);
  EXPECT_FLOAT_EQ(bands[0].top, 32);
  EXPECT_FLOAT_EQ(bands[0].x1, 30);
}
