// History-step names: the prefix, the 200-byte cut, undo and crop texts.
#include <gtest/gtest.h>

#include "tandel_base/utf8.hpp"
#include "tandel_core/history.hpp"

namespace {

namespace history = tandel_core::history;
using tandel_core::lang::Language;

// Pins the exact texts of history steps, whose names must fit in 200 bytes of UTF-8. history::name
// joins a prefix, a text and a suffix behind "Parvel: " and shortens the text to make room. The
// Words of a language build the undo and crop texts, and undo keeps to the same limit. The
// expected lengths follow from 8 bytes for "Parvel: " and 3 for "…".
TEST(HistoryName, ShortNamesStandAsGiven) {
  EXPECT_EQ(history::name("", "Warmer", ""), "Parvel: Warmer");
  EXPECT_EQ(history::name("a ", "b", " c"), "Parvel: a b c");
}

TEST(HistoryName, LongTextsAreCutOnACharacterBoundary) {
  const std::string ascii(300, 'x');
  const auto name = history::name("", ascii, "");
  // With no prefix or suffix, 200 - 8 - 3 = 189 bytes remain for the text, so 189 of the 300
  // letters are kept.
  EXPECT_EQ(name.size(), 200u);
  EXPECT_TRUE(name.ends_with("…"));

  // Two-byte characters: the cut never splits one.
  std::string wide;
  for (int i = 0; i < 150; ++i) wide += "é";
  const auto cut = history::name("", wide, "");
  // At two bytes each, 94 characters (188 bytes) fit into the 189, giving 199 bytes in all; hence
  // an upper bound here and not an exact size.
  EXPECT_LE(cut.size(), 200u);
  EXPECT_TRUE(tandel_base::utf8::valid(cut));
  EXPECT_TRUE(cut.ends_with("é…"));

  // Blanks and ellipses at the cut go before the one "…" is added.
  const std::string room(189, 'a');  // 200 - 3 - 8 bytes of text fit
  EXPECT_EQ(history::name("", room.substr(0, 186) + "   " + "tail", ""), "Parvel: " + room.substr(0, 186) + "…");
  // The cut at 189 falls inside the second "…" (bytes 188 to 190), so it moves back to 187; the "…
  // " left at the end is then stripped, down to the 183 letters.
  EXPECT_EQ(history::name("", room.substr(0, 183) + "… … " + "tail", ""), "Parvel: " + room.substr(0, 183) + "…");
}

TEST(HistoryName, NoRoomForTextCutsTheWholeName) {
  const std::string prefix(150, 'p');
  const std::string suffix(60, 's');
  const auto name = history::name(prefix, "text", suffix);
  EXPECT_EQ(name.size(), 200u);
  // The fixed parts alone take 8 + 150 + 60 = 218 bytes, so shortening the text cannot help. The
  // joined name is cut at 200 instead, which keeps "text" and 38 letters of the suffix.
  EXPECT_EQ(name, ("Parvel: " + prefix + "text" + suffix).substr(0, 200));
  EXPECT_EQ(name.find("…"), std::string::npos);
}

TEST(HistoryWords, UndoQuotesTheStep) {
  EXPECT_EQ(history::words(Language::En).undo("Warmer"), "Parvel: undo \"Warmer\"");
  EXPECT_EQ(history::words(Language::De).undo("Wärmer"), "Parvel: Rückgängig: „Wärmer“");
  EXPECT_EQ(history::words(Language::Fr).undo("X"), "Parvel: annuler «\u00A0X\u00A0»");
  const auto long_undo = history::words(Language::En).undo(std::string(250, 'w'));
  EXPECT_LE(long_undo.size(), 200u);
  // The step name is shortened inside the quotes, so the closing quote survives the cut.
  EXPECT_TRUE(long_undo.ends_with("…\""));
  EXPECT_TRUE(long_undo.starts_with("Parvel: undo \"www"));
}

TEST(HistoryWords, CropTexts) {
  EXPECT_EQ(history::words(Language::De).crop(Language::De, "3:2", 1.26), "Freistellen 3:2, Winkel 1,3°");
  EXPECT_EQ(history::words(Language::En).crop(Language::En, "3:2", 1.26), "crop 3:2, angle 1.3°");
  EXPECT_EQ(history::words(Language::En).crop(Language::En, "3:2", std::nullopt), "crop 3:2");
  // 1.25 is exact in binary, so this pins that a half rounds away from zero; rounding half to even
  // would give 1.2.
  EXPECT_EQ(history::words(Language::En).crop(Language::En, "1:1", 1.25), "crop 1:1, angle 1.3°");
  // Rounding -0.04 to one decimal gives a negative zero, and its sign must not show.
  EXPECT_EQ(history::words(Language::En).crop(Language::En, "1:1", -0.04), "crop 1:1, angle 0.0°");
  EXPECT_EQ(history::words(Language::Ja).crop(Language::Ja, "1:1", 2.0), "切り抜き 1:1、角度 2.0°");
  EXPECT_EQ(history::words(Language::ZhHans).crop(Language::ZhHans, "1:1", 2.0), "裁剪 1:1，角度 2.0°");
  EXPECT_EQ(history::words(Language::Th).crop(Language::Th, "1:1", 2.0), "ครอบตัด 1:1 มุม 2.0°");
  EXPECT_EQ(history::words(Language::Pl).crop(Language::Pl, "4:5", -3.14), "kadrowanie 4:5, kąt -3,1°");
}

TEST(HistoryWords, EveryLanguageHasEveryWordAndOneSlot) {
  for (auto language : Language::all()) {
    const auto& w = history::words(language);
    for (auto word : {w.edit, w.mask, w.revert, w.whole_view, w.crop_restored, w.crop_word, w.angle, w.crop_reset})
      EXPECT_FALSE(word.empty()) << language.tag();
    EXPECT_NE(w.undo_template.find("{}"), std::string_view::npos) << language.tag();
  }
  EXPECT_EQ(history::words(Language::Ko).edit, "편집");
  // The angle word carries its own separator, because languages differ there: a comma here, "、" in
  // Japanese, a plain space in Thai.
  EXPECT_EQ(history::words(Language::Sv).angle, ", räta upp");
}

}  // namespace

TEST(HistoryWords, LongUndoNamesInEveryLanguageStayWithin200Bytes) {
  // Three-byte characters, so a cut at a fixed byte count would split one.
  std::string text;
  while (text.size() < 300) text += "写真 ";
  for (std::size_t i = 0; i < tandel_core::lang::Language::count; ++i) {
    const auto language = tandel_core::lang::Language::all()[i];
    const auto& w = tandel_core::history::words(language);
    const std::string name = w.undo(text);
    EXPECT_LE(name.size(), 200u) << language.tag();
    EXPECT_TRUE(tandel_base::utf8::valid(name)) << language.tag();
    const auto slot = w.undo_template.find("{}");
    // slot + 2 skips the "{}" itself; what follows it in the template, such as a closing quote,
    // must stand whole after the "…".
    EXPECT_TRUE(name.ends_with(std::string("…") + std::string(w.undo_template.substr(slot + 2)))) << name;
  }
}
