// Text folding: the forms stored in the full-text tables and the query phrases.
#include "tandel_search/text.hpp"

#include <gtest/gtest.h>

namespace {

using namespace tandel_search::text;
using Strings = std::vector<std::string>;

TEST(TextNormalize, LowerCasesAndRewritesWholeTableWords) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Grey-Colour harbours!", "gray-color harbors!"},
      {"GREYISH", "grayish"},
      {"greyhound", "greyhound"},
      {"colour2", "colour2"},
      {"Café", "café"},
      {"  two  spaces ", "  two  spaces "},
      {"ΟΔΟΣ", "οδος"},       // final sigma
      {"İstanbul", "i̇stanbul"},  // full mapping: one character becomes two
      {"Coloured,COLOURFUL;greys", "colored,colorful;grays"},
      {"harbour\u0301", "harbor\u0301"},  // a combining mark ends the word
  };
  for (const auto& c : cases) EXPECT_EQ(normalize(c.in), c.out) << c.in;
}

TEST(TextSeparator, RecognisesEveryDisguise) {
  const struct {
    const char* word;
    bool separator;
  } cases[] = {
      {"qxsepqx", true},   {"QXSEPQX", true},  {"qxsépqx", true}, {"qxsepqx\u0301", true},
      {"qxséepqx", false}, {"qxsep", false},   {"qxsepqxx", false}, {"qxsep-qx", false},
      {"qzsepqx", false},  {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(could_be_separator(c.word), c.separator) << c.word;

  EXPECT_EQ(without_separator("car qxsepqx bus"), "car   bus");
  EXPECT_EQ(without_separator("qxsepqx-x"), " -x");
  EXPECT_EQ(without_separator("QXSEPQX\u0301!"), " !");
  EXPECT_EQ(without_separator("aqxsepqx qxsepqxb"), "aqxsepqx qxsepqxb");
}

// Seven-letter words of other scripts are words; a character outside ASCII
// counts only where it looks like (or folds to) the separator's letter.
TEST(TextSeparator, OtherScriptsKeepTheirWordsAndLookAlikesStillGo) {
  const struct {
    const char* word;
    bool separator;
  } cases[] = {
      {"Магазин", false},         // Cyrillic: shop
      {"магазин", false},
      {"θάλασσα", false},         // Greek: sea
      {"ΘΆΛΑΣΣΑ", false},
      {"ラーメン屋さん", false},  // Japanese: ramen shop
      {"北京天安门广场", false},  // Chinese
      {"ωxsepqx", false},         // omega is no q
      {"qxsepqж", false},         // nor zhe an x
      {"qеsepqx", false},         // a Cyrillic e where the x stands
      {"ԛхѕерԛх", true},          // Cyrillic look-alikes throughout
      {"QXSЕPQX", true},          // one Cyrillic capital
      {"QΧSΕΡQΧ", true},          // Greek capitals
      {"qχsερqχ", true},          // and the same lower-cased, as documents are
      {"ｑｘｓｅｐｑｘ", true},   // full width
      {"𝐪𝐱𝐬𝐞𝐩𝐪𝐱", true},      // mathematical bold
      {"qxſepqx", true},          // long s, which the tokenizer folds to s
      {"qxšepqx", true},          // a precomposed accent
  };
  for (const auto& c : cases) EXPECT_EQ(could_be_separator(c.word), c.separator) << c.word;

  // Stored documents and query phrases keep the words and lose the look-alikes.
  EXPECT_EQ(joined({"Магазин", "ラーメン屋さん", "θάλασσα", "Аптека"}),
            "магазин qxsepqx ラーメン屋さん qxsepqx θάλασσα qxsepqx аптека");
  EXPECT_EQ(joined({"ԛхѕерԛх", "QΧSΕΡQΧ", "ｑｘｓｅｐｑｘ"}), "");
  EXPECT_EQ(phrase("Магазин"), "\"магазин\"");
  EXPECT_EQ(phrase("ラーメン屋さん"), "\"ラーメン屋さん\"");
  EXPECT_EQ(phrase("red QΧSΕΡQΧ car"), "\"red   car\"");
}

TEST(TextPhrase, QuotesOrGivesNothing) {
  const struct {
    const char* in;
    std::optional<std::string> out;
  } cases[] = {
      {"", std::nullopt},
      {" \t\u00a0", std::nullopt},
      {"!!!", std::nullopt},
      {"qxsepqx", std::nullopt},
      {"Sea Lion", "\"sea lion\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {" red qxsepqx car ", "\"red   car\""},
      {"Grey", "\"gray\""},
  };
  for (const auto& c : cases) EXPECT_EQ(phrase(c.in), c.out) << c.in;
}

TEST(TextCompound, FormsInTheirOrder) {
  const struct {
    const char* in;
    Strings out;
  } cases[] = {
      {"sea lion", {"sea lion", "sea-lion"}},
      {"t-shirt", {"t-shirt", "t shirt"}},
      {"hot-air balloon", {"hot-air balloon", "hot air balloon", "hot-air-balloon"}},
      {"dog", {"dog"}},
      {"a - b", {"a - b", "a   b", "a---b"}},
      {"x\ty", {"x\ty"}},
      {" dog ", {" dog "}},
  };
  for (const auto& c : cases) EXPECT_EQ(compound_forms(c.in), c.out) << c.in;
  EXPECT_EQ(with_compound_forms({"sea lion", "dog"}), (Strings{"sea lion", "sea-lion", "dog"}));
}

TEST(TextAnyOf, SortedUniquePhrasesOrNothing) {
  EXPECT_EQ(any_of({}), std::nullopt);
  EXPECT_EQ(any_of({"", "!!", "qxsepqx"}), std::nullopt);
  EXPECT_EQ(any_of({"b", "a", "a"}), "(\"a\" OR \"b\")");
  EXPECT_EQ(any_of({"Sea lion", "sea-lion"}), "(\"sea lion\" OR \"sea-lion\")");
  EXPECT_EQ(any_of({"x"}), "(\"x\")");
}

TEST(TextJoined, KeepsItemsWithWordsBetweenSeparators) {
  EXPECT_EQ(joined({"Red car", "", "  ", "blue sky"}), "red car qxsepqx blue sky");
  EXPECT_EQ(joined({}), "");
  EXPECT_EQ(joined({"--", "qxsepqx"}), "");
  EXPECT_EQ(joined({" Grey qxsepqx dog "}), "gray   dog");
}

TEST(TextClasses, LettersDigitsAndWhiteSpace) {
  EXPECT_TRUE(has_word("Ⅻ"));   // Nl
  EXPECT_TRUE(has_word("½"));   // No
  EXPECT_TRUE(has_word("٣"));   // Nd
  EXPECT_TRUE(has_word("日"));
  EXPECT_FALSE(has_word("-_/ \u0301"));
  EXPECT_EQ(trim("\u3000\u00a0 x y\u2009\n"), "x y");
  EXPECT_EQ(trim("\u200b"), "\u200b");  // a zero-width space is not white space
}

}  // namespace
