// Catalogues, their English fallback, the active catalogue and the no-break pass.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/l10n/check.hpp"

namespace l10n = parvel_ui::l10n;
using l10n::Args;
using l10n::Catalogue;
using l10n::Language;
using l10n::Locale;

namespace {

// Made to differ from the translations below: only-english has no counterpart there, hint has a
// value as well as an attribute, and label reads only $t.
constexpr std::string_view english_text =
    "# $n: photos\n"
    "count = { $n ->\n"
    "    [one] { $n } photo\n"
    "   *[other] { $n } photos\n"
    "}\n"
    "only-english = { $n } in English\n"
    "hint = Hint\n"
    "    .tip = Tip\n"
    "label = { $t } and more\n";
constexpr std::string_view english_sources[] = {english_text};

struct Fixture : ::testing::Test {
  // The active catalogue is shared by the whole process. It is reset before and after a test, or a
  // language set in one would decide the result of the next.
  void SetUp() override { l10n::testing::reset(); }
  void TearDown() override { l10n::testing::reset(); }
};

using Lookup = Fixture;
using Active = Fixture;

}  // namespace

TEST_F(Lookup, NumbersInTheCataloguesLanguageAndEnglishInTheFallback) {
  constexpr std::string_view de[] = {"count = { $n } Fotos\nhint =\n    .tip = Tipp\nlabel = { $t } und { $x }\n"};
  const Locale row{"de", de, Language::De, false};
  auto c = Catalogue::build(row, english_sources);
  EXPECT_EQ(c->get("count", {{"n", 1234}}), "1.234 Fotos");
  EXPECT_EQ(c->get("count", {{"n", 999}}), "999 Fotos");
  // The language's formatting writes U+2212 for the minus. Verbatim, two lines down, keeps the
  // ASCII hyphen and has no grouping.
  EXPECT_EQ(c->get("count", {{"n", -5}}), "\u22125 Fotos");
  EXPECT_EQ(c->get("count", {{"n", l10n::Verbatim{1234}}}), "1234 Fotos");
  EXPECT_EQ(c->get("count", {{"n", l10n::Verbatim{-5}}}), "-5 Fotos");
  // Missing in German: English's text with English grouping.
  EXPECT_EQ(c->get("only-english", {{"n", 1234}}), "1,234 in English");
  // Attributes without a value count as missing.
  EXPECT_EQ(c->get("hint"), "Hint");
  // A formatting error shows inline; no fallback.
  EXPECT_EQ(c->get("label", {{"t", "a"}}), "a und {$x}");
  // get reports an id that neither catalogue has as nullopt, while format gives the id back, so
  // its caller has a text to show.
  EXPECT_EQ(c->get("nowhere"), std::nullopt);
  EXPECT_EQ(c->format("nowhere"), "nowhere");
}

TEST_F(Lookup, FrenchGroupingAndEveryBreakableSpaceBecomeNoBreak) {
  constexpr std::string_view fr[] = {"count = { $n } photos\nlabel = { $t }\u202F:\n"};
  const Locale row{"fr", fr, Language::Fr, false};
  auto c = Catalogue::build(row, english_sources);
  EXPECT_EQ(c->get("count", {{"n", 1234}}), "1\u00A0234 photos");
  // U+2007, U+2009 and U+200A come in with the argument and U+202F stands in the message; all four
  // are replaced. U+200B stays, as it is a place where a line may break and not a visible space.
  EXPECT_EQ(c->get("label", {{"t", "a\u2007b\u2009c\u200Ad\u200Be"}}), "a\u00A0b\u00A0c\u00A0d\u200Be\u00A0:");
}

TEST_F(Lookup, ThaiWordMarksBecomeHairSpacesAndHairSpacesPassedInSurvive) {
  constexpr std::string_view th[] = {"label = ก\u200Bข { $t }\u200Aค\n"};
  const Locale row{"th", th, Language::Th, false};
  auto c = Catalogue::build(row, english_sources);
  // Three marks, three results: the message's U+200B becomes U+200A, the message's own U+200A
  // becomes U+00A0, and the U+200A inside the argument stays. A single replacement over the
  // finished text could not tell the last two apart.
  EXPECT_EQ(c->get("label", {{"t", "x\u200Ay"}}), "ก\u200Aข x\u200Ay\u00A0ค");
  EXPECT_EQ(c->get("label", {{"t", "plain"}}), "ก\u200Aข plain\u00A0ค");
  // In any other language the same argument's hair space is unbroken.
  constexpr std::string_view de[] = {"label = { $t }\n"};
  const Locale de_row{"de", de, Language::De, false};
  EXPECT_EQ(Catalogue::build(de_row, english_sources)->get("label", {{"t", "x\u200Ay"}}), "x\u00A0y");
}

TEST(Unbroken, ReplacesOnlyTheFourBreakableSpaces) {
  EXPECT_EQ(l10n::unbroken("50\u202F%"), "50\u00A0%");
  // U+2028 shares its first two UTF-8 bytes with the four spaces, so the third byte has to decide.
  EXPECT_EQ(l10n::unbroken("a b\u200Bc\u2028"), "a b\u200Bc\u2028");
  EXPECT_EQ(l10n::unbroken("\u2007\u2009\u200A\u202F"), "\u00A0\u00A0\u00A0\u00A0");
  // These are the first two bytes of a three-byte character: the look at the third must not run
  // past the end.
  EXPECT_EQ(l10n::unbroken("\xE2\x80"), "\xE2\x80");
  // Nothing to replace: the same buffer comes back.
  std::string text(100, 'x');
  // A hundred characters do not fit the small buffer inside common string types, so the text is on
  // the heap and a move keeps its address.
  const char* data = text.data();
  auto out = l10n::unbroken(std::move(text));
  EXPECT_EQ(out.data(), data);
}

TEST_F(Active, EnglishBeforeSetThenSetSwapsOnlyOnAChange) {
  EXPECT_EQ(l10n::current()->locale().tag, "en");
  EXPECT_EQ(l10n::current(), l10n::english());
  EXPECT_EQ(l10n::message(l10n::id::header_new_chat), "New chat");
  EXPECT_EQ(l10n::message("no-such-message-anywhere"), "no-such-message-anywhere");

  EXPECT_TRUE(l10n::set("de"));
  auto german = l10n::current();
  EXPECT_EQ(german->locale().tag, "de");
  EXPECT_FALSE(l10n::set("de"));
  EXPECT_EQ(l10n::current(), german);  // nothing rebuilt

  // Tags are matched exactly, so these four give English. set returns true because German was
  // active; setting "en" right after changes nothing and returns false.
  for (const char* other : {"DE", "de_DE", "xx", ""}) {
    EXPECT_TRUE(l10n::set(other)) << other;
    EXPECT_EQ(l10n::current()->locale().tag, "en") << other;
    EXPECT_EQ(l10n::current(), l10n::english()) << other;
    EXPECT_FALSE(l10n::set("en"));
    // Back to German, or the next tag would find English already active and set would return
    // false.
    ASSERT_TRUE(l10n::set("de"));
  }
}

TEST_F(Active, AHolderKeepsItsCatalogueAfterASwap) {
  ASSERT_TRUE(l10n::set("fr"));
  auto held = l10n::current();
  ASSERT_TRUE(l10n::set("ja"));
  EXPECT_EQ(held->locale().tag, "fr");
  EXPECT_EQ(held->format(l10n::id::header_new_chat).empty(), false);
}

TEST_F(Active, PercentInTheActiveLanguage) {
  EXPECT_EQ(l10n::fmt::percent(42), "42%");
  ASSERT_TRUE(l10n::set("fr"));
  EXPECT_EQ(l10n::fmt::percent(1234), "1\u00A0234\u00A0%");
  ASSERT_TRUE(l10n::set("de"));
  EXPECT_EQ(l10n::fmt::percent(50), "50\u00A0%");
}

TEST_F(Active, ReadersOnOtherThreadsWhileTheUiThreadSwaps) {
  std::atomic<bool> stop{false};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i)
    readers.emplace_back([&] {
      while (!stop) EXPECT_EQ(l10n::message(l10n::id::header_new_chat).empty(), false);
    });
  // Even rounds set Japanese and odd ones German, so each of the twenty calls is a real swap. The
  // readers can expect some text, but not in which language.
  for (int i = 0; i < 20; ++i) l10n::set(i % 2 ? "de" : "ja");
  // The readers loop until this is set, so it has to come before the joins.
  stop = true;
  for (auto& t : readers) t.join();
}

TEST_F(Active, TheTestBuildChecksTheArgumentsGiven) {
  // The first English message that takes a variable.
  const auto& english = l10n::english()->bundle();
  std::string id;
  for (const auto& [key, shape] : l10n::check::shapes(l10n::LOCALES[0].sources).first)
    if (id.empty() && !key.starts_with("-") && !shape.reads.empty()) id = key;
  ASSERT_FALSE(id.empty());
  ASSERT_NE(english.message(id), nullptr);
  // Catches the failure added by the check that argument_check.cpp installs, and wants exactly
  // one. The first call gives no argument, the second a wrong name.
  EXPECT_NONFATAL_FAILURE(l10n::message(id), "was given {}");
  EXPECT_NONFATAL_FAILURE(l10n::message(id, {{"surely_not_a_variable", 1}}), "surely_not_a_variable");
}
