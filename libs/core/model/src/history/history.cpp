// History-step names and their words in the 16 languages.
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "tandel_base/utf8.hpp"
#include "tandel_core/history.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::history {
namespace {

using lang::Language;

// Sizes in this file are bytes, and this mark takes three of them in UTF-8, so name() has to
// reserve ELLIPSIS.size() and not one.
constexpr std::string_view ELLIPSIS = "…";

// One row per language, in the language list's order.
constexpr std::array<Words, Language::count> WORDS{{
    {"edit", "mask", "undo \"{}\"", "revert", "view of the whole image (no change)", "put the crop back", "crop",
     ", angle", "crop reset to the whole image"},
    {"Bearbeitung", "Maske", "Rückgängig: „{}“", "Alles rückgängig", "Ansicht des ganzen Bildes (keine Änderung)",
     "Freistellen wiederhergestellt", "Freistellen", ", Winkel", "Freistellen auf das ganze Bild zurückgesetzt"},
    {"edición", "máscara", "deshacer «{}»", "deshacer todo", "vista de la imagen completa (sin cambios)",
     "recorte restaurado", "recortar", ", ángulo", "recorte restablecido a la imagen completa"},
    {"modification", "masque", "annuler «\u00A0{}\u00A0»", "tout annuler", "vue de l’image entière (aucune modification)",
     "recadrage rétabli", "recadrage", ", angle", "recadrage ramené à l’image entière"},
    {"modifica", "maschera", "annulla «{}»", "annulla tutto", "vista dell’immagine intera (nessuna modifica)",
     "ritaglio ripristinato", "ritaglia", ", angolo", "ritaglio riportato all’immagine intera"},
    {"bewerking", "masker", "“{}” ongedaan maken", "alles ongedaan maken",
     "weergave van de hele afbeelding (geen wijziging)", "uitsnede hersteld", "uitsnijden", ", hoek",
     "uitsnede teruggezet naar de hele afbeelding"},
    {"edição", "máscara", "desfazer “{}”", "desfazer tudo", "visualização da imagem inteira (sem alteração)",
     "corte restaurado", "cortar", ", ângulo", "corte redefinido para a imagem inteira"},
    {"правка", "маска", "отмена «{}»", "отмена всех шагов", "просмотр всего изображения (без изменений)",
     "рамка восстановлена", "рамка", ", угол", "рамка сброшена на все изображение"},
    {"redigering", "mask", "ångra ”{}”", "ångra allt", "visning av hela bilden (ingen ändring)",
     "beskärning återställd", "beskär", ", räta upp", "beskärning återställd till hela bilden"},
    {"redigering", "maske", "angre «{}»", "angre alt", "visning av hele bildet (ingen endring)",
     "beskjæring gjenopprettet", "beskjær", ", vinkel", "beskjæring tilbakestilt til hele bildet"},
    {"edycja", "maska", "cofnij „{}”", "cofnij wszystko", "podgląd całego obrazu (bez zmian)",
     "przywrócone kadrowanie", "kadrowanie", ", kąt", "kadrowanie przywrócone do całego obrazu"},
    {"編集", "マスク", "「{}」を取り消し", "すべて取り消し", "画像全体の表示（変更なし）", "切り抜きを復元", "切り抜き",
     "、角度", "切り抜きを画像全体にリセット"},
    {"编辑", "蒙版", "还原“{}”", "全部还原", "查看整个图像（无更改）", "恢复裁剪", "裁剪", "，角度", "裁剪重置为整个图像"},
    {"編輯", "遮色片", "還原「{}」", "全部還原", "檢視整個影像（無變更）", "還原裁切", "裁切", "，角度", "裁切重設為整個影像"},
    {"편집", "마스크", "“{}” 실행 취소", "모두 실행 취소", "전체 이미지 보기(변경 없음)", "자르기 복원", "자르기", ", 각도",
     "자르기를 전체 이미지로 재설정"},
    {"การแก้ไข", "มาสก์", "เลิกทำ “{}”", "เลิกทำทั้งหมด", "มุมมองภาพทั้งหมด (ไม่มีการเปลี่ยนแปลง)", "คืนค่าการครอบตัด",
     "ครอบตัด", " มุม", "รีเซ็ตการครอบตัดเป็นภาพทั้งหมด"},
}};

// The longest beginning of at most `bytes` bytes that ends on a character boundary.
std::string_view cut(std::string_view text, std::size_t bytes) {
  // This return also protects the loop below: past it, bytes < text.size(), so text[end] is a byte
  // of the text.
  if (text.size() <= bytes) return text;
  // text[end] is the first byte to be dropped. While it is a continuation byte (10xxxxxx), a cut
  // there would split a character, so end moves back to the lead byte. "né" is 6E C3 A9: with
  // bytes = 2, text[2] is A9, end becomes 1, text[1] is C3, and "n" is returned.
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// The text without trailing white space.
std::string_view trim_end(std::string_view text) {
  for (;;) {
    // Looks for the last character from the back: the loop steps over continuation bytes, so start
    // ends up just behind the lead byte. It is 0 when the text is empty or has no lead byte, and
    // then the text is returned as it is.
    std::size_t start = text.size();
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return text;
    --start;
    std::size_t pos = start;
    // The decoded character must also end exactly at the end of the text. If it does not, the tail
    // is malformed and is kept.
    if (!util::is_white_space(tandel_base::utf8::next(text, pos)) || pos != text.size()) return text;
    text = text.substr(0, start);
  }
}

// Languages not listed keep the decimal point, so a language added to the list gets a comma only
// once it is entered here.
bool decimal_comma(Language language) {
  switch (language.id()) {
    case Language::De: case Language::Es: case Language::Fr: case Language::It: case Language::Nl:
    case Language::PtBr: case Language::Ru: case Language::Sv: case Language::Nb: case Language::Pl:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The result has at most MAX_NAME_BYTES bytes. A name that is too long loses bytes from its middle
// part, so that a prefix and suffix such as a pair of quotation marks stay whole while there is
// room for them.
std::string name(std::string_view prefix, std::string_view text, std::string_view suffix) {
  std::string full = fmt::format("{}{}{}{}", PRODUCT_PREFIX, prefix, text, suffix);
  if (full.size() <= MAX_NAME_BYTES) return full;
  const std::size_t fixed = ELLIPSIS.size() + PRODUCT_PREFIX.size() + prefix.size() + suffix.size();
  // Without room for text the finished string is cut from its end, with no ellipsis added. The
  // test also keeps the unsigned subtraction below from wrapping around.
  if (fixed >= MAX_NAME_BYTES) return std::string(cut(full, MAX_NAME_BYTES));
  // Trimmed before and after the loop that removes ellipses: the first pass uncovers an ellipsis
  // followed by spaces, the second removes spaces that stood before it. "abc … " becomes "abc …",
  // then "abc ", then "abc", and gets one new ellipsis.
  std::string_view kept = trim_end(cut(text, MAX_NAME_BYTES - fixed));
  while (kept.ends_with(ELLIPSIS)) kept.remove_suffix(ELLIPSIS.size());
  kept = trim_end(kept);
  return fmt::format("{}{}{}{}{}", PRODUCT_PREFIX, prefix, kept, ELLIPSIS, suffix);
}

// The template is split by hand at "{}" and its halves go to name() as prefix and suffix. A long
// step is then shortened inside its quotation marks, and braces within the step are plain text,
// not format fields.
std::string Words::undo(std::string_view step) const {
  const auto at = undo_template.find("{}");
  // A template without "{}" serves as the prefix, so the step follows directly behind it.
  if (at == std::string_view::npos) return name(undo_template, step, "");
  return name(undo_template.substr(0, at), step, undo_template.substr(at + 2));
}

// With aspect "3:2" and an angle of 1.25, the rounding gives 12.5, then 13, then 1.3: "crop 3:2,
// angle 1.3°" in English and "Freistellen 3:2, Winkel 1,3°" in German.
std::string Words::crop(Language language, std::string_view aspect, std::optional<double> angle_degrees) const {
  std::string out = fmt::format("{} {}", crop_word, aspect);
  if (!angle_degrees) return out;
  // Half away from zero to one decimal; + 0.0 turns a rounded -0 into 0.
  std::string number = fmt::format("{:.1f}", std::round(*angle_degrees * 10) / 10 + 0.0);
  // The format call writes a point whatever the system's locale, so the comma is put in
  // afterwards.
  if (decimal_comma(language))
    for (char& c : number)
      if (c == '.') c = ',';
  return fmt::format("{}{} {}°", out, angle, number);
}

// Rows are found by position alone, so WORDS must keep the order of Language::index(). An index
// beyond the table throws std::out_of_range. The reference stays valid for the whole run, since
// WORDS is static.
const Words& words(Language language) { return WORDS.at(language.index()); }

// Removes at most one prefix, and only at the very start; a name that fits none of the cases comes
// back unchanged. The result is a copy and does not depend on the caller's buffer.
std::string strip_history_prefix(std::string_view name) {
  // This name has no colon, so the prefix tests would miss it. It is compared as a whole and gives
  // the English word "edit" whatever the language.
  constexpr std::string_view plain = "Parvel edit";
  constexpr std::string_view product = "Parvel: ";
  constexpr std::string_view former = "ZiV Tandel: ";
  if (name == plain) return "edit";
  if (name.starts_with(product)) return std::string(name.substr(product.size()));
  if (name.starts_with(former)) return std::string(name.substr(former.size()));
  return std::string(name);
}

}  // namespace tandel_core::history
