// The language table and locale-tag reading.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

#include "tandel_core/lang/language.hpp"

namespace {

using tandel_core::lang::Language;

// Checks the table of languages and the ways text is turned into one of them. The first test fixes
// the order, tags, names and folders of the rows; the second reads locale tags in the forms
// systems and browsers write them; the last covers the lookup that yields English when no language
// is found.
TEST(Language, TableRowsInOrder) {
  const auto all = Language::all();
  // This must stop the test on a mismatch, because the loop below indexes tags by the table's
  // size.
  ASSERT_EQ(all.size(), 16u);
  const char* tags[] = {"en", "de", "es", "fr", "it", "nl", "pt-BR", "ru",
                        "sv", "nb", "pl", "ja", "zh-Hans", "zh-Hant", "ko", "th"};
  // A set drops duplicates, so a name or folder shared by two languages would leave fewer than 16
  // entries.
  std::set<std::string_view> folders, natives, english;
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].index(), i);
    EXPECT_EQ(all[i].tag(), tags[i]);
    // Every tag reads back as its own language.
    EXPECT_EQ(Language::from_tag(all[i].tag()), all[i]) << tags[i];
    folders.insert(all[i].lightroom_folder());
    natives.insert(all[i].native_name());
    english.insert(all[i].english_name());
  }
  EXPECT_EQ(folders.size(), 16u);
  EXPECT_EQ(natives.size(), 16u);
  EXPECT_EQ(english.size(), 16u);

  EXPECT_EQ(Language().id(), Language::En);
  // Folder names do not follow from the tags: pt-BR has the folder pt, and the Chinese scripts go
  // by region.
  EXPECT_EQ(Language(Language::PtBr).lightroom_folder(), "pt");
  EXPECT_EQ(Language(Language::ZhHans).lightroom_folder(), "zh_cn");
  EXPECT_EQ(Language(Language::ZhHant).lightroom_folder(), "zh_tw");
  EXPECT_EQ(Language(Language::PtBr).native_name(), "Português (Brasil)");
  EXPECT_EQ(Language(Language::Th).native_name(), "ไทย");
  EXPECT_EQ(Language(Language::ZhHant).english_name(), "Chinese (Traditional)");
  EXPECT_EQ(fmt::format("{}", Language(Language::Nb)), "Norwegian");
  EXPECT_EQ(Language(Language::En).script_class(), 0u);
  EXPECT_EQ(Language(Language::Ru).script_class(), 1u);
  // Polish is in the same class as Russian, not that of English, although it is written in Latin
  // letters.
  EXPECT_EQ(Language(Language::Pl).script_class(), 1u);
  EXPECT_EQ(Language(Language::Ja).script_class(), 2u);
  EXPECT_EQ(Language(Language::Th).script_class(), 2u);
}

// Case is ignored, - and _ both separate pieces, and anything from a . or @ on has no effect. The
// first piece left must be a known language code, so "x-en" and "eng" fail. For Chinese the later
// pieces choose between the scripts: TW, HK and MO give Traditional, and a bare zh gives
// Simplified.
TEST(Language, FromTagOverRealWorldTags) {
  struct Case {
    std::string_view tag;
    std::optional<Language> want;
  };
  const Case cases[] = {
      {"en", Language::En},
      {"  en_US \t", Language::En},
      {"\u00A0en-GB\u3000", Language::En},  // Unicode white space around it
      {"-en", Language::En},                 // empty pieces are dropped
      {"en--US", Language::En},
      {"EN", Language::En},
      {"de_DE.UTF-8", Language::De},
      {"de_DE@euro", Language::De},
      {"de-AT", Language::De},
      {"es-419", Language::Es},
      {"fr_CA", Language::Fr},
      {"it", Language::It},
      {"nl-BE", Language::Nl},
      {"pt_BR", Language::PtBr},
      {"PT_pt", Language::PtBr},
      {"pt", Language::PtBr},
      {"ru_RU", Language::Ru},
      {"sv-SE", Language::Sv},
      {"nb-NO", Language::Nb},
      {"no-NO", Language::Nb},
      {"nn", Language::Nb},
      {"nb", Language::Nb},
      {"pl_PL", Language::Pl},
      {"ja_JP.UTF-8", Language::Ja},
      {"ko-KR", Language::Ko},
      {"th_TH", Language::Th},
      {"zh", Language::ZhHans},
      {"zh-CN", Language::ZhHans},
      {"zh_CN", Language::ZhHans},
      {"zh-SG", Language::ZhHans},
      {"zh-Hans", Language::ZhHans},
      {"zh_TW", Language::ZhHant},
      {"zh-HK", Language::ZhHant},
      {"zh-MO", Language::ZhHant},
      {"zh-Hant", Language::ZhHant},
      {"zh-Hant-TW", Language::ZhHant},
      {"zh-Hans-HK", Language::ZhHans},  // the script wins over the region
      {"zh-Hant-Hans", Language::ZhHans},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"_@x", std::nullopt},
      {".UTF-8", std::nullopt},
      {"eng", std::nullopt},
      {"e", std::nullopt},
      {"fi", std::nullopt},
      {"fi_FI", std::nullopt},
      {"x-en", std::nullopt},
      {"\xC3\x84n", std::nullopt},  // non-ASCII letters are not folded
      {"\xFF", std::nullopt},
  };
  // The quotes in the message make blank tags and stray spaces visible.
  for (const auto& c : cases) EXPECT_EQ(Language::from_tag(c.tag), c.want) << '"' << c.tag << '"';
  EXPECT_EQ(Language::from_lightroom("zh_TW"), Language::ZhHant);
  EXPECT_EQ(Language::from_lightroom("xx"), std::nullopt);
}

// A missing, empty or unsupported tag ends in English here, where from_tag would report nothing,
// so callers need no error path.
TEST(Language, FromHelloFallsBackToEnglish) {
  EXPECT_EQ(Language::from_hello(std::nullopt), Language::En);
  EXPECT_EQ(Language::from_hello("fi_FI"), Language::En);
  EXPECT_EQ(Language::from_hello(""), Language::En);
  EXPECT_EQ(Language::from_hello("ja"), Language::Ja);
  EXPECT_EQ(Language::from_hello("zh_tw"), Language::ZhHant);
}

}  // namespace
