// The window's language: "language.json", following Lightroom, and resolving a tag.
#include <gtest/gtest.h>

#include <set>

#include "parvel_ui/l10n/setting.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace l10n = parvel_ui::l10n;
using l10n::setting::Follow;
using l10n::setting::LanguageSetting;
using tandel_testing::read_file;
using tandel_testing::TempDir;
using tandel_testing::write_file;

TEST(LanguageFile, ReadsTheFormAndGivesTheDefaultForAnythingElse) {
  struct Case {
    const char* text;
    LanguageSetting expected;
  };
  const LanguageSetting fallback;
  // Reading is all or nothing: a wrong type, a repeated key, a trailing comma or a byte that is
  // not UTF-8 gives the whole default, so "lightroom": false also loses the good choice "de".
  // Unknown keys such as "future" are ignored, and an absent choice means automatic, with the
  // remembered language kept.
  const std::vector<Case> cases = {
      {"{\"choice\": \"de\"}", {"de", std::nullopt}},
      {"{\"choice\": \"automatic\", \"lightroom\": \"fr\"}\n", {"automatic", "fr"}},
      {"{\"lightroom\": \"ja\", \"future\": [1, 2]}", {"automatic", "ja"}},
      {"  {}  ", fallback},
      {"{\"choice\": \"de\", \"choice\": \"fr\"}", fallback},
      {"{\"choice\": \"de\",}", fallback},
      {"{\"choice\": \"de\"} x", fallback},
      {"{\"choice\": \"de\"}{}", fallback},
      {"{\"choice\": 5}", fallback},
      {"{\"choice\": \"de\", \"lightroom\": false}", fallback},
      {"[\"de\"]", fallback},
      {"\"de\"", fallback},
      {"", fallback},
      {"{\"choice\": \"d\xFF\"}", fallback},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageSetting::parse(c.text), c.expected) << c.text;

  TempDir tmp;
  // A path that does not exist gives the default, not an error. load takes the directory and adds
  // the file name itself.
  EXPECT_EQ(LanguageSetting::load(tmp / "nothing-here"), fallback);
  write_file(tmp / "language.json", "{\"choice\": \"pt-BR\"}");
  EXPECT_EQ(LanguageSetting::load(tmp.path()).choice, "pt-BR");
}

TEST(LanguageFile, SavedBytesAndRoundTrip) {
  TempDir tmp;
  const auto support = tmp / "a" / "b";
  // Neither a nor b exists yet, so save has to make both.
  ASSERT_TRUE(LanguageSetting{}.save(support));
  // With nothing remembered the key is left out, not written as null.
  EXPECT_EQ(read_file(support / "language.json"), "{\n  \"choice\": \"automatic\"\n}\n");

  const LanguageSetting both{"zh-Hant", "ja"};
  ASSERT_TRUE(both.save(support));
  EXPECT_EQ(read_file(support / "language.json"), "{\n  \"choice\": \"zh-Hant\",\n  \"lightroom\": \"ja\"\n}\n");
  EXPECT_EQ(LanguageSetting::load(support), both);
}

TEST(LanguageFile, AFailedSaveIsReturned) {
  TempDir tmp;
  // A plain file stands where a directory is needed, so the support directory cannot be made. The
  // failure comes back as false.
  write_file(tmp / "file", "x");
  EXPECT_FALSE(LanguageSetting{}.save(tmp / "file" / "support"));
}

TEST(Follow, LightroomsLanguageIsRememberedOnlyWhenItChanges) {
  Follow f{{"automatic", "de"}, std::nullopt};
  // True means that the remembered language has changed, here from de to ja. The same report again
  // gives false.
  EXPECT_TRUE(f.lightroom_is("ja"));
  EXPECT_EQ(f.setting.lightroom, "ja");
  EXPECT_EQ(f.now, "ja");
  EXPECT_FALSE(f.lightroom_is("ja"));
  // Reporting no language clears now but leaves the remembered ja, so resolve can still fall back
  // on it.
  EXPECT_FALSE(f.lightroom_is(std::nullopt));
  EXPECT_EQ(f.setting.lightroom, "ja");
  EXPECT_EQ(f.now, std::nullopt);
  Follow fresh;
  EXPECT_TRUE(fresh.lightroom_is("fr"));
}

TEST(Resolve, Table) {
  struct Case {
    const char* choice;
    std::optional<std::string_view> now, remembered;
    std::set<std::string_view> accepted;
    std::string_view expected;
  };
  const std::set<std::string_view> all = {"en", "de", "es", "fr", "it", "nl", "pt-BR", "ru",
                                           "sv", "nb", "pl", "ja", "zh-Hans", "zh-Hant", "ko", "th"};
  // The order is the choice, the language reported now, the remembered one, then English. The
  // choice must be an exact tag, so "DE" falls through to ja, while a reported tag is matched more
  // loosely: zh_TW gives zh-Hant, pt_PT gives pt-BR and nn gives nb. A reported language without a
  // match, such as cs, leaves the turn to the remembered one; en_US has a match and so beats de.
  const std::vector<Case> cases = {
      {"automatic", std::nullopt, std::nullopt, all, "en"},
      {"de", "fr", "ja", all, "de"},
      {"automatic", std::nullopt, "fr", all, "fr"},
      {"automatic", "ja", "fr", all, "ja"},
      {"en-XA", "de", std::nullopt, all, "de"},
      {"DE", "ja", std::nullopt, all, "ja"},
      {"de", "ja", std::nullopt, {"en", "ja"}, "ja"},
      {"klingon", std::nullopt, std::nullopt, all, "en"},
      {"automatic", "zh_TW", std::nullopt, all, "zh-Hant"},
      {"automatic", "zh-Hans", std::nullopt, all, "zh-Hans"},
      {"automatic", "pt_PT", std::nullopt, all, "pt-BR"},
      {"automatic", "nn", std::nullopt, all, "nb"},
      {"automatic", "en_US", "de", all, "en"},
      {"automatic", "cs", "de", all, "de"},
      {"automatic", "cs", std::nullopt, all, "en"},
      {"automatic", "ja", "de", {"en", "de"}, "de"},
      {"automatic", "ja", "ko", {"en", "de"}, "en"},
  };
  for (const auto& c : cases) {
    // Pseudo rows are refused whatever the accepted set says, so choosing en-XA gives de, the
    // language reported now.
    auto accept = [&](const l10n::Locale& row) { return !row.pseudo && c.accepted.count(row.tag); };
    EXPECT_EQ(l10n::setting::resolve(c.choice, c.now, c.remembered, accept), c.expected)
        << c.choice << " " << c.now.value_or("-") << " " << c.remembered.value_or("-");
  }
}

TEST(Offered, NeverThePseudoLocaleAlwaysEnglish) {
  EXPECT_FALSE(l10n::setting::offered(*l10n::Locale::find("en-XA")));
  EXPECT_TRUE(l10n::setting::offered(l10n::LOCALES[0]));
  // A choice of the pseudo-locale falls through to Lightroom's language.
  EXPECT_EQ(l10n::setting::resolve("en-XA", "en", std::nullopt, l10n::setting::offered), "en");
}
