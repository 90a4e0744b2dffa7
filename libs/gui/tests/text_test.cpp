// Row breaking, dropping to max rows, and the layout cache, measured with a
// fixed-advance font: every character is 10 points wide at size 10.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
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

TEST(TextRows, BreakAtTheListedSpacesOnly) {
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
      {"no break at other characters", "ab-cd", 40, false, {"ab-c", "d"}},
  };
  for (const auto& c : cases) {
    FixedAdvanceFonts fonts;
    const auto galley = gui::lay_out(job(c.text, c.width, SIZE_MAX, c.anywhere), fonts);
    EXPECT_EQ(rows_of(galley), c.rows) << c.name;
    EXPECT_FALSE(galley.elided) << c.name;
  }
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
