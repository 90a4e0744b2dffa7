// Eliding measured with a fixed-advance font: every code point is 10 points
// wide at size 10 (also the joiners and marks inside a grapheme, which makes
// splitting one easy to see).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parvel_ui/elide.hpp"
#include "tandel_testing/fixed_advance_fonts.hpp"

namespace gui = parvel_ui::gui;
namespace elide = parvel_ui::elide;
using tandel_testing::FixedAdvanceFonts;

namespace {
// Checks where a text is cut, which format the ellipsis takes and what measuring costs. As each
// code point is 10 wide, the ellipsis included, the expected results can be counted by hand. The
// layouter holds on to the fonts, so the fonts are declared first wherever the two are used.
constexpr gui::FontId plain{gui::Family::Proportional, 10.0F};
constexpr gui::FontId bold{gui::Family::InterSemibold, 10.0F};
// Joined into one grapheme, yet 50 wide here, so a cut in the middle of it would show up in the
// result.
const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // 5 code points
const std::string flag = "\U0001F1E9\U0001F1EA";                            // 2
const std::string skin = "\U0001F44D\U0001F3FD";                            // 2
const std::string e_marks = "e\u0301\u0323";                                // 3
}  // namespace

TEST(Elide, CutsOnGraphemesAndDropsSpacesBeforeTheEllipsis) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::string shown;
  };
  // At 40, "abcdef" keeps three letters and the ellipsis. The family case needs 10 + 50 + 10 = 70,
  // so at 69 the whole emoji goes. In the case with four spaces six code points would fit at 70,
  // but the spaces are then dropped, leaving "ab" and the ellipsis.
  const std::vector<Case> cases = {
      {"fits: as it is", "abcd", 40, "abcd"},
      {"empty: never cut", "", 0, ""},
      {"plain cut", "abcdef", 40, "abc\u2026"},
      {"spaces before the ellipsis go", "ab    cdefghij", 70, "ab\u2026"},
      {"other white space goes too", "ab\u3000\u00A0\u2009cdefgh", 60, "ab\u2026"},
      {"first grapheme too wide: the ellipsis alone", "abc", 15, "\u2026"},
      {"emoji family kept whole", "a" + family + "bc", 70, "a" + family + "\u2026"},
      {"emoji family dropped whole", "a" + family + "bc", 69, "a\u2026"},
      {"flag kept whole", "a" + flag + "bc", 40, "a" + flag + "\u2026"},
      {"flag dropped whole", "a" + flag + "bc", 30, "a\u2026"},
      {"skin tone dropped whole", "a" + skin + "bc", 30, "a\u2026"},
      {"combining marks kept whole", "a" + e_marks + "bc", 50, "a" + e_marks + "\u2026"},
      {"combining marks dropped whole", "a" + e_marks + "bc", 40, "a\u2026"},
      {"no-break space inside a word cut like any letter", "ab\u00A0cdef", 50, "ab\u00A0c\u2026"},
  };
  for (const auto& c : cases) {
    FixedAdvanceFonts fonts;
    gui::Layouter layouter(fonts);
    EXPECT_EQ(elide::cut_str(layouter, c.text, plain, c.width), c.shown) << c.name;
    const auto job = gui::Job::simple(c.text, plain);
    const auto cut = elide::cut(layouter, job, c.width);
    // cut returns nothing when the text fits, so a value has to mean that the text changed.
    EXPECT_EQ(cut.has_value(), c.shown != c.text) << c.name;
    // The ellipsis alone may be too wide, as there is nothing shorter to fall back on.
    if (cut) EXPECT_FALSE(elide::too_wide(layouter, *cut, c.width) && c.shown != "\u2026") << c.name;
  }
}

TEST(Elide, TheEllipsisTakesTheFormatOfTheTextItFollows) {
  // A bold name (20 wide) followed by plain text.
  gui::Job job;
  job.append("Jo", bold, gui::Color::grey(230));
  job.append(": done here", plain, gui::Color::grey(208));
  struct Case {
    const char* name;
    float width;
    std::string text;
    std::vector<gui::Section> sections;
  };
  // Section ends are byte offsets, and the ellipsis is 3 bytes long: "Jo: do" is 6, so its section
  // ends at 9. At 35, "Jo" and the ellipsis take 30 and the colon would make it 40, so the cut
  // falls between the sections and the ellipsis stays bold.
  const std::vector<Case> cases = {
      {"cut in the plain part", 70, "Jo: do\u2026",
       {{0, 2, bold, gui::Color::grey(230)}, {2, 9, plain, gui::Color::grey(208)}}},
      {"cut in the bold name", 20, "J\u2026", {{0, 4, bold, gui::Color::grey(230)}}},
      {"cut right after the name", 35, "Jo\u2026", {{0, 5, bold, gui::Color::grey(230)}}},
  };
  FixedAdvanceFonts fonts;
  gui::Layouter layouter(fonts);
  for (const auto& c : cases) {
    const auto cut = elide::cut(layouter, job, c.width);
    ASSERT_TRUE(cut) << c.name;
    EXPECT_EQ(cut->text, c.text) << c.name;
    EXPECT_EQ(cut->sections, c.sections) << c.name;
    EXPECT_EQ(cut->wrap, job.wrap) << c.name;  // other settings unchanged
  }
}

// The cut at byte 1 lies before the first section, which starts at 2. Its start is pulled back to
// 1 so the ellipsis still has a format, its end becomes the new text's length of 4, and the second
// section goes.
TEST(Elide, ShortenedKeepsTheFirstSectionEvenWhenItStartsAfterTheCut) {
  gui::Job job;
  job.sections.push_back({2, 4, bold, gui::Color::grey(1)});
  job.sections.push_back({4, 6, plain, gui::Color::grey(2)});
  job.text = "abcdef";
  job.halign = gui::Align::Right;
  job.first_row_min_height = 7;
  const auto out = elide::shortened(job, 1);
  EXPECT_EQ(out.text, "a\u2026");
  ASSERT_EQ(out.sections.size(), 1U);
  EXPECT_EQ(out.sections[0].begin, 1U);
  EXPECT_EQ(out.sections[0].end, out.text.size());
  EXPECT_EQ(out.halign, gui::Align::Right);
  EXPECT_EQ(out.first_row_min_height, 7.0F);
}

TEST(Elide, MeasuresThroughTheLayoutCache) {
  FixedAdvanceFonts fonts;
  gui::Layouter layouter(fonts);
  // 2000 wide against a limit of 300, so the search has the whole string to halve.
  const std::string text(200, 'x');
  elide::cut_str(layouter, text, plain, 300);
  // The count after the first cut is the baseline: the same call again must not add a miss.
  const auto first = layouter.misses();
  EXPECT_LE(first, 10U);  // one test and about log2(200) halvings
  elide::cut_str(layouter, text, plain, 300);
  EXPECT_EQ(layouter.misses(), first);  // the next frame costs lookups only
}
