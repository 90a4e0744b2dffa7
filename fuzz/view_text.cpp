// Model or server text through the typographic passes, the fitting routines
// and the row breaking: no crash, valid UTF-8 out, a fitted text either fits
// or is the ellipsis alone, a wrapped text keeps every character once, and
// after an edit its rows laid out again are those laid out afresh.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/elide.hpp"
#include "parvel_ui/view/banners.hpp"
#include "parvel_ui/view/text.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_testing/fixed_advance_fonts.hpp"

namespace {

void view_text_check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte picks the width, the second the advance of spaces and commas.
  const float width = static_cast<float>(data[0]) * 2.0F;
  tandel_testing::FixedAdvanceFonts fonts;
  fonts.width_of(U' ', static_cast<float>(data[1] % 16)).width_of(U',', static_cast<float>(data[1] / 16));
  const std::string_view raw(reinterpret_cast<const char*>(data + 2), size - 2);
  namespace view = parvel_ui::view;
  namespace utf8 = tandel_base::utf8;

  view_text_check(utf8::valid(view::prose(raw)));
  view_text_check(utf8::valid(view::typeset(raw)));
  view_text_check(utf8::valid(view::with_ellipses(utf8::sanitize(raw))));

  // Texts reach the views decoded, so as valid UTF-8.
  const std::string text = utf8::sanitize(raw);
  parvel_ui::gui::Layouter layouter(fonts);
  const parvel_ui::gui::FontId font{parvel_ui::gui::Family::Proportional, 10.0F};
  for (const std::string& fitted : {view::fit_one_line(layouter, view::with_ellipses(text), font, width),
                                    view::fit_one_line(layouter, text, font, width),
                                    view::fit_quoted(layouter, text, font, width),
                                    view::fit_one_line(layouter, view::typeset(text), font, width)}) {
    view_text_check(utf8::valid(fitted));
    view_text_check(fitted == "\u2026" || view::text_width_ctx(layouter, fitted, font) <= width);
  }
  const std::string one_line = view::fit_one_line(layouter, text, font, width);
  view_text_check(one_line == text || one_line.ends_with("\u2026"));

  // Fitted through the font source's ASCII table (some characters left to the
  // long way), the same result.
  tandel_testing::FixedAdvanceFonts tabled = fonts;
  tabled.ascii_table(true, data[0] % 2 == 0 ? U"" : U"e,");
  parvel_ui::gui::Layouter tabled_layouter(tabled);
  view_text_check(view::fit_one_line(tabled_layouter, text, font, width) == one_line);
  // And when a character or the ellipsis takes width back, the same as the
  // general walk.
  tandel_testing::FixedAdvanceFonts shrinking = fonts;
  shrinking.width_of(U'<', -static_cast<float>(data[1] % 32)).width_of(U'\u2026', data[0] % 4 == 1 ? -20.0F : 10.0F);
  tandel_testing::FixedAdvanceFonts shrinking_tabled = shrinking;
  shrinking_tabled.ascii_table(true, data[0] % 2 == 0 ? U"" : U"e,");
  parvel_ui::gui::Layouter shrinking_layouter(shrinking);
  parvel_ui::gui::Layouter shrinking_tabled_layouter(shrinking_tabled);
  view_text_check(view::fit_one_line(shrinking_tabled_layouter, text, font, width) ==
                  view::fit_one_line(shrinking_layouter, text, font, width));

  // Where rows may start: the answer found without ICU is ICU's. Wrapped,
  // the rows hold the text's characters in order (line feeds end rows), a
  // row of more than one grapheme cluster is no wider than the width, and a
  // wrapped row starts at a cluster's start (a caret at its start is
  // between clusters).
  namespace gui = parvel_ui::gui;
  view_text_check(gui::row_starts(text) == gui::row_starts(text, true));
  auto wrapped = gui::Job::simple(text, font);
  wrapped.wrap.max_width = width;
  const gui::Galley galley = gui::lay_out(wrapped, fonts);
  const std::vector<std::size_t> cluster_starts = parvel_ui::elide::grapheme_starts(text);
  std::string kept;
  for (std::size_t row = 0; row < galley.rows.size(); ++row) {
    kept += galley.row_text(row);
    if (row > 0 && !galley.rows[row - 1].ends_with_newline && !galley.rows[row].glyphs.empty()) {
      view_text_check(std::binary_search(cluster_starts.begin(), cluster_starts.end(),
                                         galley.rows[row].glyphs.front().byte));
    }
    std::size_t shown = galley.rows[row].glyphs.size();
    while (shown > 0 && gui::breaks_after(galley.rows[row].glyphs[shown - 1].c)) --shown;
    std::string clusters;
    for (std::size_t g = 0; g < shown; ++g) utf8::append(clusters, galley.rows[row].glyphs[g].c);
    view_text_check(parvel_ui::elide::grapheme_starts(clusters).empty() || galley.rows[row].width <= width);
  }
  std::string unbroken = text;
  std::erase(unbroken, '\n');
  view_text_check(kept == unbroken);

  // After an edit (some characters taken out, the text's first few put in
  // their place), laid out again as laid out afresh; and after a second edit
  // of that text (its last few put in elsewhere), again. Rows of a height
  // that is no sum of whole numbers show a top strayed by rounding.
  tandel_testing::FixedAdvanceFonts uneven(10.0F, 16.3F);
  uneven.width_of(U' ', static_cast<float>(data[1] % 16)).width_of(U',', static_cast<float>(data[1] / 16));
  gui::Galley again = gui::lay_out(wrapped, uneven);
  std::string edited = text;
  for (int edit = 0; edit < 2; ++edit) {
    const auto char_start = [&](std::size_t at) {
      while (at > 0 && at < edited.size() && (static_cast<unsigned char>(edited[at]) & 0xC0) == 0x80) --at;
      return at;
    };
    const std::uint8_t place = data[edit], span = data[1 - edit];
    const std::size_t from = char_start(place * edited.size() / 256);
    const std::size_t to = std::max(from, char_start(std::min(edited.size(), from + span % 8)));
    const std::size_t put = span % 5;
    const std::size_t put_from = edit == 0 ? 0 : char_start(edited.size() - std::min(edited.size(), put));
    const std::size_t put_to = edit == 0 ? char_start(std::min(edited.size(), put)) : edited.size();
    edited.replace(from, to - from, edited.substr(put_from, put_to - put_from));
    auto edited_job = gui::Job::simple(edited, font);
    edited_job.wrap.max_width = width;
    gui::lay_out_again(again, edited_job, uneven);
    const gui::Galley afresh = gui::lay_out(edited_job, uneven);
    view_text_check(again.rows.size() == afresh.rows.size() && again.height == afresh.height &&
                    again.width == afresh.width);
    for (std::size_t row = 0; row < afresh.rows.size(); ++row) {
      const auto& a = again.rows[row];
      const auto& b = afresh.rows[row];
      view_text_check(a.glyphs.size() == b.glyphs.size() && a.y == b.y && a.width == b.width &&
                      a.ends_with_newline == b.ends_with_newline);
      for (std::size_t g = 0; g < b.glyphs.size(); ++g)
        view_text_check(a.glyphs[g].byte == b.glyphs[g].byte && a.glyphs[g].x == b.glyphs[g].x);
    }
  }

  // The sign-in address as the banner shows it: a tail of the address, and a
  // sentence that stays valid text.
  const std::string shown = view::shortened_address(text);
  view_text_check(text.ends_with(shown) && !shown.starts_with("http://") && utf8::valid(shown));
  view_text_check(utf8::valid(view::sign_in_words(text, data[1] % 2 == 0)));
  return 0;
}
