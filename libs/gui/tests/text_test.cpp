// Row breaking, dropping to max rows, and the layout cache, measured with a
// fixed-advance font: every character is 10 points wide at size 10.
#include <gtest/gtest.h>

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

constexpr gui::FontId ten{gui::Family::Proportional, 10.0F};

gui::Job job(std::string text, float width, std::size_t rows = SIZE_MAX, bool anywhere = false) {
  auto j = gui::Job::simple(std::move(text), ten);
  j.wrap.max_width = width;
  j.wrap.max_rows = rows;
  j.wrap.break_anywhere = anywhere;
  return j;
}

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
    EXPECT_EQ(gui::row_starts(text), gui::row_starts(text, true)) << text;
  }
}

// The texts answered without ICU are those for which ICU would answer the
// same: every text of three characters from them, asked both ways.
TEST(RowStarts, TheQuickAnswerIsIcusForEveryTextItTakes) {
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
    const auto galley = gui::lay_out(job(c.text, c.width, c.max_rows, true), fonts);
    EXPECT_EQ(galley.elided, c.elided) << c.name;
    EXPECT_EQ(rows_of(galley), c.rows) << c.name;
    for (const auto& row : galley.rows) EXPECT_LE(row.width, std::max(c.width, 10.0F)) << c.name;
  }
}

TEST(TextRows, SectionsGiveEachCharacterItsFontAndRowHeight) {
  FixedAdvanceFonts fonts;
  gui::Job j;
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
  EXPECT_EQ(galley.rows[1].glyphs[0].byte, 2U);
  EXPECT_EQ(galley.height, 48.0F);
}

TEST(TextRows, AlignmentAndFirstRowHeight) {
  FixedAdvanceFonts fonts;
  auto j = job("ab", 100);
  j.halign = gui::Align::Right;
  j.first_row_min_height = 24;
  auto galley = gui::lay_out(j, fonts);
  EXPECT_EQ(galley.rows[0].glyphs[0].x, 80.0F);
  EXPECT_EQ(galley.rows[0].height, 24.0F);
  j.halign = gui::Align::Center;
  galley = gui::lay_out(j, fonts);
  EXPECT_EQ(galley.rows[0].glyphs[0].x, 40.0F);
}

TEST(LayoutCache, KeyedByJobWidthAndPixelsPerPoint) {
  FixedAdvanceFonts fonts;
  gui::Layouter layouter(fonts);
  const auto a = layouter.layout(job("hello world", 60));
  EXPECT_EQ(layouter.layout(job("hello world", 60)), a);
  EXPECT_EQ(layouter.hits(), 1U);
  EXPECT_NE(layouter.layout(job("hello world", 50)), a);  // width
  EXPECT_NE(layouter.layout(job("hello worle", 60)), a);  // text
  auto coloured = job("hello world", 60);
  coloured.sections[0].color = gui::Color::grey(1);
  EXPECT_NE(layouter.layout(coloured), a);  // format
  fonts.pixels_per_point(2.0F);
  EXPECT_NE(layouter.layout(job("hello world", 60)), a);  // pixels per point
  EXPECT_EQ(layouter.hits(), 1U);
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
  EXPECT_EQ(rows_of(*layouter.layout(job(text, 100))), rows_of(gui::lay_out(job(text, 100), fonts)));
  EXPECT_EQ(rows_of(*layouter.layout(job(text, 60))), rows_of(gui::lay_out(job(text, 60), fonts)));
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
    layouter.layout(job(text, 70));
  }
  layouter.layout(job(text, 90));
  EXPECT_EQ(layouter.starts_found(), 1U);
  layouter.end_frame();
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
    ASSERT_FALSE(layouter.derived(1, text, font, 100).has_value());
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
  for (std::size_t i = texts.size(); i-- > 0;) order.push_back(i);
  for (std::size_t i = 0; i < texts.size(); ++i) order.push_back(i * 37 % texts.size());
  for (const std::size_t i : order) {
    EXPECT_EQ(layouter.derived(1, texts[i], font, 100), std::optional<std::string_view>(result_of(i))) << i;
    // The next record under another key: no answer.
    EXPECT_FALSE(layouter.derived(2, texts[i], font, 100).has_value()) << i;
    EXPECT_FALSE(layouter.derived(1, texts[i], font, 101).has_value()) << i;
  }
}

TEST(DerivedTexts, AKeyKeptTwiceAnswersWithTheFirst) {
  FixedAdvanceFonts fonts;
  gui::Layouter layouter(fonts);
  const gui::FontId font{gui::Family::Proportional, 12};
  layouter.keep_derived(1, "before", font, 100, "B");
  layouter.keep_derived(1, "twice", font, 100, "first");
  layouter.keep_derived(1, "twice", font, 100, "second");
  EXPECT_EQ(layouter.derived(1, "twice", font, 100), std::optional<std::string_view>("first"));
  layouter.end_frame();
  // Asked in the order kept: the record after the first one is the second.
  EXPECT_EQ(layouter.derived(1, "before", font, 100), std::optional<std::string_view>("B"));
  EXPECT_EQ(layouter.derived(1, "twice", font, 100), std::optional<std::string_view>("first"));
  EXPECT_EQ(layouter.derived(1, "twice", font, 100), std::optional<std::string_view>("first"));
  layouter.end_frame();  // the second copy went unused
  EXPECT_EQ(layouter.derived(1, "twice", font, 100), std::optional<std::string_view>("first"));
}
