// Typographic passes and fitting, measured with a fixed-advance font (every
// character 10 points at size 10 unless given its own width).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parvel_ui/elide.hpp"
#include "parvel_ui/view/text.hpp"
#include "tandel_testing/fixed_advance_fonts.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
using tandel_testing::FixedAdvanceFonts;

namespace {
constexpr gui::FontId view_text_font{gui::Family::Proportional, 10.0F};

// Fitting the long way: every candidate laid out and measured on its own.
std::string view_text_naive_fit(gui::Layouter& layouter, const std::string& text, float max_width) {
  if (view::text_width_ctx(layouter, text, view_text_font) <= max_width) return text;
  std::vector<std::size_t> spaces;
  for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) spaces.push_back(at);
  for (auto it = spaces.rbegin(); it != spaces.rend(); ++it) {
    std::string candidate = text.substr(0, *it);
    while (!candidate.empty() && candidate.back() == ',') candidate.pop_back();
    candidate += "\u2026";
    if (view::text_width_ctx(layouter, candidate, view_text_font) <= max_width) return candidate;
  }
  const std::string cut = parvel_ui::elide::cut_str(layouter, text, view_text_font, max_width);
  return cut == text ? "\u2026" : cut;
}
}  // namespace

TEST(ViewText, ProseAndTypeset) {
  struct Case {
    const char* name;
    std::string in;
    std::string prose;
    std::string typeset;
  };
  const std::vector<Case> cases = {
      {"quotes open at the start, after a space and after (", "\"Hi\" and (\"x\") 'a'",
       "\u201CHi\u201D and (\u201Cx\u201D) \u2018a\u2019", "\u201CHi\u201D and (\u201Cx\u201D) \u2018a\u2019"},
      {"minus at opening places only", "-5 to x-3 (-2) and -a",
       "\u22125 to x-3 (\u22122) and -a", "\u22125 to x-3 (\u22122) and -a"},
      {"apostrophe inside a word closes", "it's", "it\u2019s", "it\u2019s"},
      {"a quote after a tab or a no-break space opens", "a\t\"b\u00A0\"c", "a\t\u201Cb\u00A0\u201Cc",
       "a\t\u201Cb\u00A0\u201Cc"},
      {"the last list holds together item by item", "Set (Exposure +0.5, Shadows -10) and (Clarity 5, Vibrance 10)",
       "Set (Exposure +0.5, Shadows \u221210) and (Clarity 5, Vibrance 10)",
       "Set (Exposure +0.5, Shadows \u221210) and (Clarity\u00A05, Vibrance\u00A010)"},
      {"no ) after the last (: prose only", "a (b c) d (e f", "a (b c) d (e f", "a (b c) d (e f"},
      {") before (: prose only", "x) y (z", "x) y (z", "x) y (z"},
      {"empty parentheses", "a ()", "a ()", "a ()"},
      {"invalid bytes come out replaced", std::string("a\xff\"b"), "a\uFFFD\u201Db", "a\uFFFD\u201Db"},
      {"empty", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(view::prose(c.in), c.prose) << c.name;
    EXPECT_EQ(view::typeset(c.in), c.typeset) << c.name;
  }
}

TEST(ViewText, ThreeDotsBecomeOneEllipsis) {
  struct Case {
    std::string in;
    std::string out;
  };
  for (const auto& c : std::vector<Case>{{"Thinking...", "Thinking\u2026"},
                                         {"a....b", "a\u2026.b"},
                                         {"..", ".."},
                                         {"\u2026 ... ...", "\u2026 \u2026 \u2026"},
                                         {"", ""}}) {
    EXPECT_EQ(view::with_ellipses(c.in), c.out) << c.in;
  }
}

TEST(ViewText, FittingToAWidth) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::string one_line;
    std::string quoted;
  };
  const std::vector<Case> cases = {
      {"fits: unchanged", "abc def", 70, "abc def", "abc def"},
      {"room for two of three words: comma dropped", "aa, bb, cc", 70, "aa, bb\u2026", "aa\u2026"},
      {"room for one word: its comma dropped", "aa, bb, cc", 40, "aa\u2026", "aa\u2026"},
      {"several trailing commas all go", "aa,,, bb", 70, "aa\u2026", "aa\u2026"},
      {"one word too long: cut at a grapheme", "abcdefgh", 50, "abcd\u2026", "abc\u2026"},
      {"no word fits: cut", "abcdef gh", 40, "abc\u2026", "ab\u2026"},
      {"a cut quote is closed", "\u201Cab cd\u201D ef", 80, "\u201Cab cd\u201D\u2026", "\u201Cab\u2026\u201D"},
      {"a text that fits keeps unbalanced quotes", "\u201Cab cd", 60, "\u201Cab cd", "\u201Cab cd"},
      {"trailing space hangs: still fits", "abc ", 30, "abc ", "abc "},
      {"double space: empty word kept", "ab  cd ef", 60, "ab \u2026", "ab \u2026"},
      {"nothing at all fits", "abc", 5, "\u2026", "\u2026"},
      {"one character too wide", "a", 5, "\u2026", "\u2026"},
      {"several rows measured the long way", "ab cd\nef gh", 40, "ab\u2026", "ab\u2026"},
  };
  for (const auto& c : cases) {
    FixedAdvanceFonts fonts;
    gui::Layouter layouter(fonts);
    EXPECT_EQ(view::fit_one_line(layouter, c.text, view_text_font, c.width), c.one_line) << c.name;
    EXPECT_EQ(view::fit_quoted(layouter, c.text, view_text_font, c.width), c.quoted) << c.name;
    // Asked again, the kept result is the same.
    EXPECT_EQ(view::fit_one_line(layouter, c.text, view_text_font, c.width), c.one_line) << c.name;
  }
}

TEST(ViewText, OnePassFittingAgreesWithMeasuringEveryCandidate) {
  // Uneven advances, so word ends fall between whole tens.
  FixedAdvanceFonts fonts;
  fonts.width_of(U'i', 3.5F).width_of(U'm', 14.25F).width_of(U' ', 2.75F).width_of(U',', 2.5F).width_of(U'\u2026', 9.0F);
  const std::vector<std::string> texts = {"mim imm, mi i,, mmm iii", "i i i i i i i i", "mmmm, iiii, mmmm, iiii",
                                          "m  m  i", ",,, ,, ,", "mi \u00E9i, mm i",
                                          // A comma run across the width; trailing spaces.
                                          "mmmmmm,,,,,,,,,,,,,,,,,,,,,,,, i mm\u00E9", "mm mm              ",
                                          // Thin spaces at the end hang too.
                                          "mm i\u2009\u2009", "mmmmmmmmmmmmmmmmmmmm \u2009"};
  // With the font source's ASCII table, whole or with characters it leaves to
  // the long way, the same results.
  FixedAdvanceFonts tabled = fonts;
  tabled.ascii_table(true);
  FixedAdvanceFonts part_tabled = fonts;
  part_tabled.ascii_table(true, U"m,");
  for (const auto& text : texts) {
    for (float width = 0; width <= 200; width += 0.75F) {
      gui::Layouter slow(fonts);
      const std::string expected = view_text_naive_fit(slow, text, width);
      for (FixedAdvanceFonts* source : {&fonts, &tabled, &part_tabled}) {
        gui::Layouter fast(*source);
        EXPECT_EQ(view::fit_one_line(fast, text, view_text_font, width), expected) << text << " at " << width;
      }
    }
  }
}

TEST(ViewText, FittingWithTheTableAgreesWhenAdvancesTakeWidthBack) {
  // A character with a negative advance past the width, or a negative
  // ellipsis, can bring a later word end back within it: the walk through
  // the ASCII table must not stop early then. The general walk is the judge.
  FixedAdvanceFonts back;
  back.width_of(U'm', 14.0F).width_of(U'<', -30.0F).width_of(U'\u00AB', -30.0F);
  FixedAdvanceFonts dots_back = back;
  dots_back.width_of(U'\u2026', -40.0F);
  const std::vector<std::string> texts = {"mmm mmm mmm <<<< mm mm", "mmm mmm mmm \u00AB\u00AB\u00AB mm mm",
                                          "mm mm mm mm mm mm mm", "mmmm,,,, mm << mm", "mmm mmm mmm << "};
  for (FixedAdvanceFonts* source : {&back, &dots_back}) {
    FixedAdvanceFonts tabled = *source;
    tabled.ascii_table(true);
    for (const auto& text : texts) {
      for (float width = 0; width <= 200; width += 5) {
        gui::Layouter general(*source);
        gui::Layouter fast(tabled);
        EXPECT_EQ(view::fit_one_line(fast, text, view_text_font, width),
                  view::fit_one_line(general, text, view_text_font, width))
            << text << " at " << width;
      }
    }
  }
}

TEST(ViewText, KeptFitsAreWhatFittingAfreshGives) {
  // Random lines at random widths over several frames, asked in the order of
  // the frame before or in another, some of them left out for a frame: each
  // answer equals the fit of a layouter that has kept nothing.
  FixedAdvanceFonts fonts;
  fonts.width_of(U'i', 3.5F).width_of(U'm', 14.25F).width_of(U' ', 2.75F).width_of(U',', 2.5F).ascii_table(true);
  const std::vector<std::string> words = {"mim", "i,", "mm,,", "\u00E9m", "iii", "m", ""};
  std::uint32_t seed = 33;
  const auto random = [&seed] {
    seed = seed * 1103515245U + 12345U;
    return seed >> 8;
  };
  struct Ask {
    std::string text;
    float width;
    bool quoted;
  };
  std::vector<Ask> asks;
  for (int i = 0; i < 300; ++i) {
    std::string text;
    const auto count = random() % 12;
    for (std::size_t w = 0; w < count; ++w) text += (w > 0 ? " " : "") + words[random() % words.size()];
    // A few widths below zero: there even an empty text becomes "…".
    asks.push_back({text, static_cast<float>(random() % 160) * 0.5F - 2.0F, random() % 4 == 0});
  }
  const auto fit = [](gui::Layouter& layouter, const Ask& ask) {
    return ask.quoted ? view::fit_quoted(layouter, ask.text, view_text_font, ask.width)
                      : view::fit_one_line(layouter, ask.text, view_text_font, ask.width);
  };
  gui::Layouter kept(fonts);
  for (int frame = 0; frame < 6; ++frame) {
    // Odd frames ask in another order: by a stride through the list.
    if (frame % 2 == 1) {
      std::vector<Ask> strided;
      for (std::size_t i = 0; i < asks.size(); ++i) strided.push_back(asks[i * 7 % asks.size()]);
      asks = strided;
    }
    const std::size_t asked = frame == 3 ? asks.size() / 2 : asks.size();
    for (std::size_t i = 0; i < asked; ++i) {
      gui::Layouter fresh(fonts);
      EXPECT_EQ(fit(kept, asks[i]), fit(fresh, asks[i])) << asks[i].text << " at " << asks[i].width;
    }
    kept.end_frame();
  }
  EXPECT_GT(kept.hits(), 0U);
}

TEST(ViewText, WidestFittingAndMeasures) {
  FixedAdvanceFonts fonts;
  gui::Layouter layouter(fonts);
  const std::vector<std::string> wordings = {"longest one", "shorter", "short"};
  struct Case {
    float width;
    std::string_view chosen;
  };
  for (const Case c : {Case{110, "longest one"}, Case{109, "shorter"}, Case{50, "short"}, Case{10, "short"}}) {
    EXPECT_EQ(view::widest_fitting(layouter, wordings, view_text_font, c.width), c.chosen) << c.width;
  }
  EXPECT_EQ(view::widest_fitting(layouter, std::vector<std::string>{}, view_text_font, 100), "");
  EXPECT_FLOAT_EQ(view::list_lead(layouter), 12.0F);  // one character at 12 points
  EXPECT_FLOAT_EQ(view::text_width_ctx(layouter, "ab\ncde", view_text_font), 30.0F);
  auto job = gui::Job::simple("abcdef", view_text_font);
  EXPECT_TRUE(view::fits(layouter, job, 60));
  EXPECT_FALSE(view::fits(layouter, job, 59));
  job.wrap.max_width = 30;  // the job's own wrapping counts
  EXPECT_TRUE(view::fits(layouter, job, 30));
}
