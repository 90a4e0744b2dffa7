// Row breaking, dropping to max rows, and the layout cache, measured with a
// fixed-advance font: every character is 10 points wide at size 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parvel_ui/gui/text.hpp"
#include "tandel_testing/fixed_advance_fonts.hpp"

namespace gui = parvel_ui::gui;
using tandel_testing::FixedAdvanceFonts;

namespace {

// At size 10 the fixed font advances 10 points for each character and gives rows 16 points high,
// so a width in the tables below divided by 10 is the number of characters that fit.
constexpr gui::FontId ten{gui::Family::Proportional, 10.0F};

// The defaults drop no rows and break only at allowed places; a test passes rows or anywhere to
// change one of these. Width is in points, so 45 holds four characters with 5 points left over.
gui::Job job(std::string text, float width, std::size_t rows = SIZE_MAX, bool anywhere = false) {
  auto j = gui::Job::simple(std::move(text), ten);
  j.wrap.max_width = width;
  j.wrap.max_rows = rows;
  j.wrap.break_anywhere = anywhere;
  return j;
}

// Row text keeps its trailing spaces but not the line feed that ended it: "ab cd" can give "ab "
// and "cd", while "ab\ncd" gives "ab" and "cd".
std::vector<std::string> rows_of(const gui::Galley& galley) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < galley.rows.size(); ++i) out.push_back(galley.row_text(i));
  return out;
}

}  // namespace

TEST(TextRows, BreakAtTheListedSpacesAndWhereTheLineRulesAllow) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    bool anywhere;
    std::vector<std::string> rows;
  };
  // "ab cd" needs 50 points, so at 40 the row ends at the last allowed start, after the space.
  // "abcd ef" shows that a space may hang: "abcd" fills the 40 and the space still stays on that
  // row. Where no allowed start fits, as in "abcdefg hi" at 30, the word is cut by characters, and
  // its last piece "g " shares the ordinary rules again.
  const std::vector<Case> cases = {
      {"fits", "ab cd", 50, false, {"ab cd"}},
      {"after a space", "ab cd", 40, false, {"ab ", "cd"}},
      {"the space hangs past the edge", "abcd ef", 40, false, {"abcd ", "ef"}},
      {"figure space", "ab\u2007cd", 40, false, {"ab\u2007", "cd"}},
      {"thin space", "ab\u2009cd", 40, false, {"ab\u2009", "cd"}},
      {"hair space", "ab\u200Acd", 40, false, {"ab\u200A", "cd"}},
      {"narrow no-break space", "ab\u202Fcd", 40, false, {"ab\u202F", "cd"}},
      {"never at a no-break space: the word is too wide, so anywhere", "ab\u00A0cd", 40, false, {"ab\u00A0c", "d"}},
      {"latest opportunity wins", "a b c d", 40, false, {"a b ", "c d"}},
      {"one word too wide breaks anywhere", "abcdefg hi", 30, false, {"abc", "def", "g ", "hi"}},
      {"break anywhere when asked", "ab cdefg", 40, true, {"ab c", "defg"}},
      {"a newline always breaks", "ab\ncd", 100, false, {"ab", "cd"}},
      {"a trailing newline gives an empty row", "ab\n", 100, false, {"ab", ""}},
      {"empty text is one empty row", "", 100, false, {""}},
      {"a row holds at least one character", "abc", 5, false, {"a", "b", "c"}},
      {"after a hyphen, as the line rules allow", "ab-cd", 40, false, {"ab-", "cd"}},
      {"not after a full stop inside a word", "a.bcdef", 40, false, {"a.bc", "def"}},
  };
  for (const auto& c : cases) {
    FixedAdvanceFonts fonts;
    const auto galley = gui::lay_out(job(c.text, c.width, SIZE_MAX, c.anywhere), fonts);
    EXPECT_EQ(rows_of(galley), c.rows) << c.name;
    // Without a row limit nothing can be dropped, so the flag stays false even when a word is cut
    // in pieces.
    EXPECT_FALSE(galley.elided) << c.name;
  }
}

// Every character 10 points wide: a width of 10 n holds n characters.
TEST(TextRows, ScriptsWithoutSpacesBreakWhereTheirLineRulesAllow) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> rows;
  };
  // 36 of the 37 characters fit in 360 points, but the one left over is a full stop, which may not
  // start a row; the character before it therefore moves down too.
  const std::string caption = "送信するのはエラーの内容とバージョンのみで、写真やチャットは送信しません。";  // 37
  const std::vector<Case> cases = {
      {"the full stop goes down with the character before it", caption, 360,
       {"送信するのはエラーの内容とバージョンのみで、写真やチャットは送信しませ", "ん。"}},
      {"no row starts with a long vowel mark, a small kana or a comma", caption, 100,
       {"送信するのはエラーの", "内容とバージョンのみ", "で、写真やチャットは", "送信しません。"}},
      {"Chinese keeps its full-width comma on the row before", "仅发送出错的内容和版本号，绝不发送您的照片或对话。", 120,
       {"仅发送出错的内容和版本", "号，绝不发送您的照片或对", "话。"}},
      {"Korean breaks at its spaces, not between syllables",
       "무엇이 잘못되었는지와 버전만 보내며, 사진이나 채팅은 절대 보내지 않습니다.", 100,
       {"무엇이 ", "잘못되었는지와 ", "버전만 보내며, ", "사진이나 채팅은 ", "절대 보내지 ", "않습니다."}},
      {"a Korean word wider than the row still breaks", "무엇이 잘못되었는지와", 50, {"무엇이 ", "잘못되었는", "지와"}},
      {"Thai breaks between its words", "เฉพาะสิ่งที่ผิดพลาดและเวอร์ชัน", 100,
       {"เฉพาะสิ่ง", "ที่ผิดพลาด", "และ", "เวอร์ชัน"}},
      {"Thai breaks at the hair spaces that mark its words", "ส่ง\u200Aรายงาน\u200Aข้อผิดพลาด", 100,
       {"ส่ง\u200Aรายงาน\u200A", "ข้อผิดพลาด"}},
      {"Latin text breaks at its spaces as before",
       "Only what went wrong and the version, never your photos or chats.", 200,
       {"Only what went wrong ", "and the version, ", "never your photos or ", "chats."}},
      {"an address breaks after its slashes", "see https://example.com/help/page now", 150,
       {"see https://", "example.com/", "help/page now"}},
      {"a Latin word wider than the row still breaks anywhere", "Supercalifragilistic yes", 80,
       {"Supercal", "ifragili", "stic yes"}},
      {"no row starts with a closing bracket, nor ends with an opening one", "(see below) ( a b )", 60,
       {"(see ", "below) ", "( a ", "b )"}},
  };
  for (const auto& c : cases) {
    FixedAdvanceFonts fonts;
    const auto galley = gui::lay_out(job(c.text, c.width), fonts);
    EXPECT_EQ(rows_of(galley), c.rows) << c.name;
  }
}

// A word wider than its row breaks between grapheme clusters, never inside
// one: no row starts with a vowel sign, a tone or the rest of an emoji.
TEST(TextRows, AWordWiderThanItsRowBreaksBetweenClusters) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> rows;
  };
  // In the first case two characters fit in 25 points, but the second consonant owns the vowel
  // sign after it, so the row ends one character earlier. A cluster too wide for a row is not cut:
  // the family is five code points, 50 points, on a row of 45. Where a mark follows a space the
  // two are one cluster, so the row ends before the space and not after it.
  const std::vector<Case> cases = {
      {"a Devanagari vowel sign stays with its consonant", "\u0915\u0915\u093F\u0915\u093F", 25,
       {"\u0915", "\u0915\u093F", "\u0915\u093F"}},
      {"Thai sara am stays with its consonant", "a\u0E01\u0E33", 25, {"a", "\u0E01\u0E33"}},
      {"a skin tone stays with its hand", "\U0001F44D\U0001F3FD", 15, {"\U0001F44D\U0001F3FD"}},
      {"a family joined by ZWJ stays whole, wider than the row",
       "ab\U0001F468\u200D\U0001F469\u200D\U0001F467", 45, {"ab", "\U0001F468\u200D\U0001F469\u200D\U0001F467"}},
      {"one cluster wider than the row stays whole on it", "\u0E01\u0E33", 15, {"\u0E01\u0E33"}},
      {"a keycap and the next cluster", "1\uFE0F\u20E3x", 25, {"1\uFE0F\u20E3", "x"}},
      {"Latin letters break before the one that does not fit", "abcdef", 45, {"abcd", "ef"}},
      {"a mark after a space goes to the next row with it", "a \u0301b", 35, {"a", " \u0301b"}},
      {"Thai sara am after a space goes with it", "\u0E01 \u0E33\u0E01", 35, {"\u0E01", " \u0E33\u0E01"}},
  };
  for (const auto& c : cases) {
    FixedAdvanceFonts fonts;
    EXPECT_EQ(rows_of(gui::lay_out(job(c.text, c.width), fonts)), c.rows) << c.name;
  }
  // Asked to break anywhere, a row still breaks before the character.
  FixedAdvanceFonts fonts;
  // The same text and width as the sara am case in the table, which keeps the consonant and its
  // vowel together. With break_anywhere the first two characters take 20 of the 25 points and the
  // vowel starts the second row.
  EXPECT_EQ(rows_of(gui::lay_out(job("a\u0E01\u0E33", 25, SIZE_MAX, true), fonts)),
            (std::vector<std::string>{"a\u0E01", "\u0E33"}));
}

namespace {

// Every row, glyph for glyph: text, bytes, places, heights.
void text_expect_same_rows(const gui::Galley& got, const gui::Galley& want, const std::string& what) {
  // The loop below indexes both galleys by the row count of one, so a mismatch has to stop here.
  // ASSERT leaves only this helper; a caller that wants to stop as well must check HasFailure.
  ASSERT_EQ(rows_of(got), rows_of(want)) << what;
  // The galley has to carry the new job after an edit, since the next edit is laid out from what
  // it holds.
  EXPECT_EQ(got.job, want.job) << what;
  EXPECT_EQ(got.width, want.width) << what;
  EXPECT_EQ(got.height, want.height) << what;
  for (std::size_t r = 0; r < want.rows.size(); ++r) {
    const gui::Row& a = got.rows[r];
    const gui::Row& b = want.rows[r];
    // Compared exactly, without a tolerance: positions must come from the same sequence of float
    // additions as a fresh layout.
    EXPECT_EQ(a.y, b.y) << what << " row " << r;
    EXPECT_EQ(a.height, b.height) << what << " row " << r;
    EXPECT_EQ(a.width, b.width) << what << " row " << r;
    EXPECT_EQ(a.ends_with_newline, b.ends_with_newline) << what << " row " << r;
    for (std::size_t g = 0; g < b.glyphs.size(); ++g) {
      // An edit that changes the length shifts the byte offset of the glyphs after it, so rows
      // with the right text can still carry stale offsets.
      EXPECT_EQ(a.glyphs[g].byte, b.glyphs[g].byte) << what << " row " << r << " glyph " << g;
      EXPECT_EQ(a.glyphs[g].x, b.glyphs[g].x) << what << " row " << r << " glyph " << g;
    }
  }
}

// A font source that counts the characters it measures.
class CountingFonts : public FixedAdvanceFonts {
 public:
  // Counts calls, so a character measured twice counts twice. It forwards to the base class, which
  // keeps the layout the same as with the plain fonts.
  float advance(gui::FontId font, char32_t c) override {
    ++measured;
    return FixedAdvanceFonts::advance(font, c);
  }
  std::size_t measured = 0;
};

}  // namespace

// Laying a text out again after an edit gives what laying it out afresh
// gives: edits of every kind, anywhere, in texts of several scripts, with
// line feeds, runs of spaces and words wider than their rows.
TEST(TextRows, LaidOutAgainAfterAnEditAsAfresh) {
  // The texts differ in how far an edit can reach: line feeds and an empty paragraph stop it, Thai
  // has words without spaces, flags and joined emoji form clusters, and the last text is one long
  // word followed by runs of spaces.
  const std::vector<std::string> texts = {
      "Make the sky a little less blue, keep the warm light (on the faces) - please! See f/2.8 and 1,000.5 "
      "or https://example.com/help/page now.\nA second paragraph\n\nand a third one, well-known and/or not. ",
      "\u0E40\u0E09\u0E1E\u0E32\u0E30\u0E2A\u0E34\u0E48\u0E07\u0E17\u0E35\u0E48\u0E1C\u0E34\u0E14\u0E1E\u0E25\u0E32"
      "\u0E14\u0E41\u0E25\u0E30\u0E40\u0E27\u0E2D\u0E23\u0E4C\u0E0A\u0E31\u0E19 \u0E01\u0E33\u0E01\u0E33 "
      "\u0915\u093F\u0924\u0928\u093E \u0915\u093F\u0915\u093F\u0915\u093F\u0915\u093F\u0915\u093F\u0915\u093F",
      "\u9001\u4FE1\u3059\u308B\u306E\u306F\u30A8\u30E9\u30FC\u306E\u5185\u5BB9\u3068\u30D0\u30FC\u30B8\u30E7\u30F3"
      "\u3002 \uBB34\uC5C7\uC774 \uC798\uBABB\uB418\uC5C8\uB294\uC9C0\uC640 \U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA"
      "\U0001F44D\U0001F3FD \u2764\uFE0F\U0001F468\u200D\U0001F469\u200D\U0001F467 ab\u00A0cd a\u2007b a\u202Fb",
      "Supercalifragilisticexpialidocious-and-then-some-more-words-without-a-space-anywhere-in-them     x   y",
  };
  // Several pieces join what stands before them instead of standing alone: the vowels U+0E33 and
  // U+093F and the skin tone extend a cluster. The last piece is half a flag, which can pair with
  // a letter beside it.
  const std::vector<std::string> pieces = {"e", " ", "\n", "word ", "\u0E33", "\u093F", "\U0001F3FD", "-", "!",
                                           "long-unbroken-piece-of-text", "(", "\u0E01\u0E33", "\u0915", "\U0001F1EB"};
  // A fixed seed repeats the same edits on each run, so the width and edit number in a failure
  // lead back to it. One sequence runs through all widths and texts, so adding or removing one
  // changes the edits that follow.
  unsigned seed = 5;
  const auto random = [&](std::size_t below) {
    // Unsigned arithmetic wraps by definition, so the overflow is intended. The low eight bits are
    // shifted out because they repeat with short periods in a generator of this kind. Results run
    // from 0 to below - 1.
    seed = seed * 1103515245U + 12345U;
    return below == 0 ? 0 : (seed >> 8) % below;
  };
  for (const float width : {45.0F, 120.0F, 300.0F}) {
    for (const auto& start : texts) {
      FixedAdvanceFonts fonts;
      // Made once for each text and then carried through all 60 edits, so a small error left by
      // one edit is the starting point of the next.
      gui::Galley galley = gui::lay_out(job(start, width), fonts);
      std::string text = start;
      for (int edit = 0; edit < 60; ++edit) {
        // Edits from and to character starts.
        const auto char_start = [&](std::size_t at) {
          while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
          return at;
        };
        // The bound is one more than the size, so an edit can also fall at the very end and
        // append.
        const std::size_t from = char_start(random(text.size() + 1));
        // About one edit in three replaces up to 39 bytes, cut back to a character start; the
        // others only insert. The maximum keeps to from falling below from, which would make the
        // unsigned length wrap.
        const std::size_t to =
            random(3) == 0 ? std::max(from, char_start(std::min(text.size(), from + random(40)))) : from;
        const std::string what =
            "width " + std::to_string(width) + ", edit " + std::to_string(edit) + " of " + start.substr(0, 12);
        // About one edit in four puts in nothing: a deletion when a range was chosen, and
        // otherwise an unchanged text, which must also be laid out again correctly.
        text.replace(from, to - from, random(4) == 0 ? "" : pieces[random(pieces.size())]);
        gui::lay_out_again(galley, job(text, width), fonts);
        text_expect_same_rows(galley, gui::lay_out(job(text, width), fonts), what);
        // Once the galley is wrong, the edits after it would fail for the same reason, so the
        // first failure ends the test.
        if (HasFailure()) return;
      }
    }
  }
}

// Laid out again as afresh where an edit changes rows away from it: the
// words ICU finds in a Thai run depend on the whole run, before the edit
// and after it; flags pair their letters by the count before them; and the
// rows below stand where afresh their heights, added one after another, put
// them.
TEST(TextRows, LaidOutAgainAsAfreshWhereAnEditReachesFar) {
  struct Case {
    const char* name;
    std::string before, after;
    float width;
    std::vector<std::pair<char32_t, float>> widths;  // of characters not 10 wide
  };
  // In the first case the first two characters take 2 of the 4.25 points and the third, 40 wide,
  // overflows. Where the first row ends therefore turns on the word starts found before the edit,
  // although the edit is at the end of the run.
  const std::vector<Case> cases = {
      {"a Thai run shortened at its end, the words found before the edit change",
       "\u0E30\u0E40\u0E1E\u0E32\u0E30", "\u0E30\u0E40\u0E1E\u0E32", 4.25F,
       {{U'\u0E30', 1}, {U'\u0E40', 1}, {U'\u0E1E', 40}, {U'\u0E32', 40}}},
      {"a Thai run cut at its start, the words found after the edit change",
       "\u0E25\u0E30\u0E01\u0E33\u0E07\u0E32", "\u200B\u0E01\u0E33\u0E07\u0E32", 35, {}},
      {"a keycap mark put between the letters of a flag", "\U0001F1EB\U0001F1F7\U0001F1EB\U0001F1F7",
       "\U0001F1EB\u20E3\U0001F1F7\U0001F1EB\U0001F1F7", 10.5F, {}},
      {"a word put in the first of many rows of a fractional height",
       "make the sky a little less blue and keep the warm light on the faces, please, and the shadows too",
       "make the sky a very little less blue and keep the warm light on the faces, please, and the shadows too",
       45, {}},
  };
  for (const auto& c : cases) {
    // The row height 16.3 has no exact float value, so adding it row by row rounds differently
    // from multiplying it or shifting the rows by a difference. A whole number such as 16 would
    // hide that.
    FixedAdvanceFonts fonts(10.0F, 16.3F);
    // Set before either layout, so that both measure with the same widths.
    for (const auto& [ch, w] : c.widths) fonts.width_of(ch, w);
    gui::Galley galley = gui::lay_out(job(c.before, c.width), fonts);
    gui::lay_out_again(galley, job(c.after, c.width), fonts);
    text_expect_same_rows(galley, gui::lay_out(job(c.after, c.width), fonts), c.name);
  }
}

// A keystroke in the middle of a long paragraph measures the rows around
// it, not the whole text; a job in another shape is laid out whole.
TEST(TextRows, LaidOutAgainBreaksOnlyTheRowsAnEditReaches) {
  std::string text;
  while (text.size() < 20000) text += "Make the sky a little less blue and keep the warm light on the faces. ";
  CountingFonts fonts;
  gui::Galley galley = gui::lay_out(job(text, 200), fonts);
  // Clears the count of the first full layout; only the work of the edit is measured.
  fonts.measured = 0;
  // The text is plain ASCII, 286 sentences of 70 bytes, so any offset is a character start, and
  // this one lies about halfway through 20,020 bytes.
  text.insert(10001, "e");
  gui::lay_out_again(galley, job(text, 200), fonts);
  // 200 measurements are ten full rows, against more than 20,000 characters in the text. The bound
  // leaves room for rows around the edit but not for a second full layout.
  EXPECT_LT(fonts.measured, 200U) << "a few rows of 20 characters";
  text_expect_same_rows(galley, gui::lay_out(job(text, 200), fonts), "one character typed");

  // What a long run of controls holds to (a slash, then a letter) decides
  // whether a row may start after it, far past the edit.
  const std::string run = std::string("ab/") + std::string(100, '\x01') + "cd ef gh";
  std::string letter = run;
  // One byte replaces another, so no offset moves and only the break rules change: whether a row
  // may start at byte 103, the "c" after the controls, depends on byte 2.
  letter[2] = 'x';
  gui::Galley slash = gui::lay_out(job(run, 45), fonts);
  gui::lay_out_again(slash, job(letter, 45), fonts);
  text_expect_same_rows(slash, gui::lay_out(job(letter, 45), fonts), "a slash made a letter");
  // The way back matters as well: here a row start has to appear where the galley had none.
  gui::lay_out_again(slash, job(run, 45), fonts);
  text_expect_same_rows(slash, gui::lay_out(job(run, 45), fonts), "and back");

  text.erase(10001, 1);
  auto centred = job(text, 200);
  // Glyph positions depend on the alignment, so rows kept from the left-aligned galley would stand
  // in the wrong place even where their text is unchanged.
  centred.halign = gui::Align::Center;
  gui::lay_out_again(galley, centred, fonts);
  text_expect_same_rows(galley, gui::lay_out(centred, fonts), "centred");
}

// Marks each row start in the text with "|".
std::string with_starts(std::string_view text, const std::vector<std::size_t>& starts) {
  std::string out;
  std::size_t from = 0;
  for (const std::size_t at : starts) {
    out.append(text.substr(from, at - from)).append("|");
    from = at;
  }
  return out.append(text.substr(from));
}

TEST(RowStarts, WhereIcuAllowsAndAfterTheSpacesItHoldsTogether) {
  // Neither the beginning nor the end of a text is listed as a start, so "one\ntwo\n" has one mark
  // and not two. A run of spaces stays whole before its mark. Spaces just inside brackets or
  // before a full stop give no start, as "( a ) x . y" shows.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"ab cd  ef ", "ab |cd  |ef "},
      {"a\u00A0b a\u2007b a\u2009b a\u200Ab a\u202Fb", "a\u00A0b |a\u2007|b |a\u2009|b |a\u200A|b |a\u202F|b"},
      {"one\ntwo\n", "one\n|two\n"},
      {"well-known and/or Hi!there", "well-|known |and/|or |Hi!|there"},
      {"don't \"quote\" 1,000.5 e.g. “curly” naïve café", "don't |\"quote\" |1,000.5 |e.g. |“curly” |naïve |café"},
      {"( a ) x . y", "( a ) |x . |y"},
      {"写真を明るく。", "写|真|を|明|る|く。"},
      {"チャットは", "チャッ|ト|は"},
      {"사진을 밝게, 조금", "사진을 |밝게, |조금"},
      {"ภาพถ่ายของคุณ", "ภาพถ่าย|ของ|คุณ"},
  };
  for (const auto& [text, want] : cases) {
    EXPECT_EQ(with_starts(text, gui::row_starts(text)), want) << text;
    // The second argument asks ICU even for a text the quick answer would take, so both ways must
    // agree here too.
    EXPECT_EQ(gui::row_starts(text), gui::row_starts(text, true)) << text;
  }
}

// The texts answered without ICU are those for which ICU would answer the
// same: every text of three characters from them, asked both ways.
TEST(RowStarts, TheQuickAnswerIsIcusForEveryTextItTakes) {
  // 25 ASCII characters and 17 others make 42, so the loops below try 74,088 texts. Three
  // characters let a rule see a neighbour on both sides. A character newly answered without ICU
  // has to be added here to be covered.
  std::vector<std::string> alphabet;
  for (char c : std::string_view(" aZ09\n,.:;'\"_&@#*=~<>^`])")) alphabet.emplace_back(1, c);
  for (const char* c : {"é", "я", "ß", "·", "×", "²", "א", "\u00A0", "“", "”", "’", "«", "»", "\u2007", "\u2009",
                        "\u200A", "\u202F"}) {
    alphabet.emplace_back(c);
  }
  std::size_t differ = 0;
  for (const auto& a : alphabet) {
    for (const auto& b : alphabet) {
      for (const auto& c : alphabet) {
        const std::string text = a + b + c;
        // The count goes up only on a difference, and only the first five texts are printed; the
        // check after the loops still fails on the total.
        if (gui::row_starts(text) != gui::row_starts(text, true) && ++differ <= 5) ADD_FAILURE() << text;
      }
    }
  }
  EXPECT_EQ(differ, 0U);
}

TEST(TextRows, DroppedTextIsFlaggedAndEndsInTheOverflowCharacter) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::size_t max_rows;
    bool elided;
    std::vector<std::string> rows;
  };
  // The overflow character takes its 10 points from the last kept row: "abcde" at 40 keeps three
  // letters and then the mark. In "a   bcdef" at 50 the four places before the mark hold "a" and
  // three spaces, and the spaces are removed, leaving the mark right after the letter.
  const std::vector<Case> cases = {
      {"exactly fits one row", "abcd", 40, 1, false, {"abcd"}},
      {"one too many", "abcde", 40, 1, true, {"abc\u2026"}},
      {"two rows kept", "ab cd ef", 30, 2, true, {"ab ", "cd\u2026"}},
      {"a newline past the last row", "ab\ncd", 100, 1, true, {"ab\u2026"}},
      {"spaces before the overflow go", "a   bcdef", 50, 1, true, {"a\u2026"}},
      {"room for the overflow alone", "abc", 10, 1, true, {"\u2026"}},
  };
  for (const auto& c : cases) {
    FixedAdvanceFonts fonts;
    // These cases break anywhere, so the last row is cut by characters and not at a word.
    const auto galley = gui::lay_out(job(c.text, c.width, c.max_rows, true), fonts);
    EXPECT_EQ(galley.elided, c.elided) << c.name;
    EXPECT_EQ(rows_of(galley), c.rows) << c.name;
    // A row holds at least one character, 10 points wide, whatever the width asked for, hence the
    // floor.
    for (const auto& row : galley.rows) EXPECT_LE(row.width, std::max(c.width, 10.0F)) << c.name;
  }
}

TEST(TextRows, SectionsGiveEachCharacterItsFontAndRowHeight) {
  FixedAdvanceFonts fonts;
  gui::Job j;
  // At size 20 a character is 20 points wide and its row 32 high, twice the figures of the other
  // section.
  j.append("ab", {gui::Family::InterSemibold, 20.0F}, gui::Color::grey(230));
  j.append("cd", ten, gui::Color::grey(208));
  j.wrap.max_width = 45;
  const auto galley = gui::lay_out(j, fonts);
  ASSERT_EQ(galley.rows.size(), 2U);
  EXPECT_EQ(galley.row_text(0), "ab");  // 20 + 20, and "c" would pass 45
  EXPECT_EQ(galley.rows[0].glyphs[1].x, 20.0F);
  EXPECT_EQ(galley.rows[0].height, 32.0F);
  EXPECT_EQ(galley.rows[1].height, 16.0F);
  EXPECT_EQ(galley.rows[1].y, 32.0F);
  EXPECT_EQ(galley.rows[1].glyphs[0].section, 1U);
  // Byte offsets count from the start of the whole job text, not of the row or section: "c"
  // follows the two bytes of "ab".
  EXPECT_EQ(galley.rows[1].glyphs[0].byte, 2U);
  EXPECT_EQ(galley.height, 48.0F);
}

TEST(TextRows, AlignmentAndFirstRowHeight) {
  FixedAdvanceFonts fonts;
  auto j = job("ab", 100);
  j.halign = gui::Align::Right;
  // A minimum for the first row only; it lifts the natural 16 points to 24.
  j.first_row_min_height = 24;
  auto galley = gui::lay_out(j, fonts);
  // Alignment works within the wrap width: the text is 20 of 100 points wide, so it starts at 100
  // - 20 = 80 here and at 80 / 2 = 40 when centred.
  EXPECT_EQ(galley.rows[0].glyphs[0].x, 80.0F);
  EXPECT_EQ(galley.rows[0].height, 24.0F);
  j.halign = gui::Align::Center;
  galley = gui::lay_out(j, fonts);
  EXPECT_EQ(galley.rows[0].glyphs[0].x, 40.0F);
}

TEST(LayoutCache, KeyedByJobWidthAndPixelsPerPoint) {
  FixedAdvanceFonts fonts;
  gui::Layouter layouter(fonts);
  // Results are compared as handles: equal means the cached galley itself came back, not just one
  // with the same rows.
  const auto a = layouter.layout(job("hello world", 60));
  EXPECT_EQ(layouter.layout(job("hello world", 60)), a);
  EXPECT_EQ(layouter.hits(), 1U);
  EXPECT_NE(layouter.layout(job("hello world", 50)), a);  // width
  EXPECT_NE(layouter.layout(job("hello worle", 60)), a);  // text
  auto coloured = job("hello world", 60);
  // Colour moves no glyph, yet it is part of the job and so of the key.
  coloured.sections[0].color = gui::Color::grey(1);
  EXPECT_NE(layouter.layout(coloured), a);  // format
  fonts.pixels_per_point(2.0F);
  EXPECT_NE(layouter.layout(job("hello world", 60)), a);  // pixels per point
  EXPECT_EQ(layouter.hits(), 1U);
  // The misses are the first layout and one for each changed part: width, text, colour and pixels
  // per point.
  EXPECT_EQ(layouter.misses(), 5U);
}

TEST(LayoutCache, KeepsWhatTheLastFrameUsed) {
  FixedAdvanceFonts fonts;
  gui::Layouter layouter(fonts);
  const auto kept = layouter.layout(job("kept", 100));
  layouter.layout(job("dropped", 100));
  layouter.end_frame();
  EXPECT_EQ(layouter.cached(), 2U);  // both used in the frame just ended
  EXPECT_EQ(layouter.layout(job("kept", 100)), kept);
  // This frame asked only for "kept", so the other entry goes now, one frame after its last use.
  layouter.end_frame();
  EXPECT_EQ(layouter.cached(), 1U);
  EXPECT_EQ(layouter.layout(job("kept", 100)), kept);
  layouter.clear();
  EXPECT_EQ(layouter.cached(), 0U);
}

TEST(LayoutCache, FindsATextsRowStartsOnceWhileFramesUseIt) {
  FixedAdvanceFonts fonts;
  gui::Layouter layouter(fonts);
  const std::string text = "送信するのはエラーの内容とバージョンのみで、写真やチャットは送信しません。";
  // The cached row starts must lead to the same rows as a layout made without the cache.
  EXPECT_EQ(rows_of(*layouter.layout(job(text, 100))), rows_of(gui::lay_out(job(text, 100), fonts)));
  EXPECT_EQ(rows_of(*layouter.layout(job(text, 60))), rows_of(gui::lay_out(job(text, 60), fonts)));
  // Row starts depend on the text alone, so another font size needs a new layout but no new
  // search.
  auto bigger = gui::Job::simple(text, {gui::Family::Proportional, 20.0F});
  bigger.wrap.max_width = 100;
  layouter.layout(bigger);
  layouter.layout(job(text, 1000));  // fits: no starts needed
  EXPECT_EQ(layouter.starts_found(), 1U);
  layouter.end_frame();
  layouter.layout(job(text, 70));
  EXPECT_EQ(layouter.starts_found(), 1U);
  // Kept while frames find a layout of the text kept, and asked for anew
  // after a frame without it.
  for (int frame = 0; frame < 3; ++frame) {
    layouter.end_frame();
    // A hit on the stored layout does not need the starts, but it still counts as use of the text
    // and keeps them for the new width asked for after the loop.
    layouter.layout(job(text, 70));
  }
  layouter.layout(job(text, 90));
  EXPECT_EQ(layouter.starts_found(), 1U);
  layouter.end_frame();
  // The first call closes the frame that used the text, the second an empty one, and only that
  // drops the starts.
  layouter.end_frame();
  layouter.layout(job(text, 80));
  EXPECT_EQ(layouter.starts_found(), 2U);
  layouter.clear();
  layouter.layout(job(text, 80));
  EXPECT_EQ(layouter.starts_found(), 3U);
}

TEST(DerivedTexts, KeptByRoutineTextFontAndWidthUntilAFrameLeavesThemUnused) {
  FixedAdvanceFonts fonts;
  gui::Layouter layouter(fonts);
  const gui::FontId font{gui::Family::Proportional, 12};
  // Enough entries to grow the table several times.
  for (int i = 0; i < 300; ++i) {
    const std::string text = "line " + std::to_string(i);
    // The calling pattern: ask first, and on a miss compute the result and hand it to
    // keep_derived, which returns the kept text.
    ASSERT_FALSE(layouter.derived(1, text, font, 100).has_value());
    // Even lines keep a result equal to their text and odd ones a different result, so both kinds
    // are looked up later.
    const std::string result = i % 2 == 0 ? text : "cut " + std::to_string(i);
    EXPECT_EQ(layouter.keep_derived(1, text, font, 100, result), result);
  }
  layouter.end_frame();  // all of them were made in that frame
  struct Case {
    const char* name;
    std::uint32_t routine;
    std::string text;
    gui::FontId font;
    float width;
    std::optional<std::string> want;
  };
  // Each miss changes a single part of a stored key, so a part left out of the comparison would
  // show as a wrong hit.
  const std::vector<Case> cases = {
      {"kept as it is", 1, "line 4", font, 100, "line 4"},
      {"kept cut", 1, "line 7", font, 100, "cut 7"},
      {"another routine", 2, "line 7", font, 100, std::nullopt},
      {"another width", 1, "line 7", font, 99, std::nullopt},
      {"another font", 1, "line 7", {gui::Family::Monospace, 12}, 100, std::nullopt},
      {"another text", 1, "line 300", font, 100, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = layouter.derived(c.routine, c.text, c.font, c.width);
    EXPECT_EQ(got ? std::optional<std::string>(std::string(*got)) : std::nullopt, c.want) << c.name;
  }
  // The frame used lines 4 and 7 only: they stay, the rest go.
  layouter.end_frame();
  EXPECT_EQ(layouter.derived(1, "line 7", font, 100), std::optional<std::string_view>("cut 7"));
  EXPECT_EQ(layouter.derived(1, "line 4", font, 100), std::optional<std::string_view>("line 4"));
  EXPECT_FALSE(layouter.derived(1, "line 5", font, 100).has_value());
  layouter.end_frame();
  layouter.end_frame();
  EXPECT_FALSE(layouter.derived(1, "line 7", font, 100).has_value());
  // Kept again after the clean-up, under a key hashed at the miss.
  EXPECT_EQ(layouter.keep_derived(1, "line 7", font, 100, "cut again"), "cut again");
  EXPECT_EQ(layouter.derived(1, "line 7", font, 100), std::optional<std::string_view>("cut again"));
  layouter.clear();
  EXPECT_FALSE(layouter.derived(1, "line 7", font, 100).has_value());
}

TEST(DerivedTexts, AnyOrderOfAskingFindsEachKeptText) {
  FixedAdvanceFonts fonts;
  gui::Layouter layouter(fonts);
  const gui::FontId font{gui::Family::Proportional, 12};
  // Texts of every length up to 40, each differing from the next in one byte,
  // so every byte of the key counts; the empty one with a result that is not.
  std::vector<std::string> texts;
  // Length n adds the plain text and n changed copies, 861 texts in all. Text 0 is empty and must
  // still be told apart from a miss.
  for (std::size_t n = 0; n <= 40; ++n) {
    std::string text(n, 'a');
    texts.push_back(text);
    for (std::size_t at = 0; at < n; ++at) {
      std::string changed = text;
      changed[at] = 'b';
      texts.push_back(changed);
    }
  }
  const auto result_of = [](std::size_t i) { return "result " + std::to_string(i); };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_FALSE(layouter.derived(1, texts[i], font, 100).has_value()) << i;
    layouter.keep_derived(1, texts[i], font, 100, result_of(i));
  }
  layouter.end_frame();
  // In the order kept (as the next frame asks), backwards, and by a stride.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < texts.size(); ++i) order.push_back(i);
  // The test runs before the decrement, so index 0 is visited and the unsigned counter is not used
  // after it wraps.
  for (std::size_t i = texts.size(); i-- > 0;) order.push_back(i);
  // 37 shares no factor with 861, so the stride visits each text exactly once; another number of
  // texts needs this checked again.
  for (std::size_t i = 0; i < texts.size(); ++i) order.push_back(i * 37 % texts.size());
  for (const std::size_t i : order) {
    EXPECT_EQ(layouter.derived(1, texts[i], font, 100), std::optional<std::string_view>(result_of(i))) << i;
    // The next record under another key: no answer.
    EXPECT_FALSE(layouter.derived(2, texts[i], font, 100).has_value()) << i;
    // These misses come between the hits on purpose: a failed lookup must not upset the next one.
    EXPECT_FALSE(layouter.derived(1, texts[i], font, 101).has_value()) << i;
  }
}

TEST(DerivedTexts, AKeyKeptTwiceAnswersWithTheFirst) {
  FixedAdvanceFonts fonts;
  gui::Layouter layouter(fonts);
  const gui::FontId font{gui::Family::Proportional, 12};
  layouter.keep_derived(1, "before", font, 100, "B");
  layouter.keep_derived(1, "twice", font, 100, "first");
  // Kept without asking first, which makes a second record under the same key; lookups must go on
  // answering with the first.
  layouter.keep_derived(1, "twice", font, 100, "second");
  EXPECT_EQ(layouter.derived(1, "twice", font, 100), std::optional<std::string_view>("first"));
  layouter.end_frame();
  // Asked in the order kept: the record after the first one is the second.
  EXPECT_EQ(layouter.derived(1, "before", font, 100), std::optional<std::string_view>("B"));
  EXPECT_EQ(layouter.derived(1, "twice", font, 100), std::optional<std::string_view>("first"));
  EXPECT_EQ(layouter.derived(1, "twice", font, 100), std::optional<std::string_view>("first"));
  layouter.end_frame();  // the second copy went unused
  // Dropping the unused copy must leave the first record in place and still reachable.
  EXPECT_EQ(layouter.derived(1, "twice", font, 100), std::optional<std::string_view>("first"));
}
