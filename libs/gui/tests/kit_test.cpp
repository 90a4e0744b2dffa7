// The kit without a window: ImGui frames run headless, so fonts, the atlas's
// characters and the accessibility sink are checked here.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/ui.hpp"

namespace gui = parvel_ui::gui;

namespace {

void frame(gui::Kit& kit, const std::function<void(gui::Ui&)>& draw, float width = 400) {
  kit.begin_frame(width, 200);
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(width, 200));
  ImGui::Begin("test", nullptr, ImGuiWindowFlags_NoDecoration);
  gui::Ui ui(kit);
  draw(ui);
  ImGui::End();
  kit.end_frame();
}

float width_of(gui::Kit& kit, const std::string& text, gui::FontId font = gui::body_font) {
  return gui::lay_out(gui::Job::simple(text, font), kit.layouter().fonts()).width;
}

}  // namespace

TEST(KitFonts, FacesMergeInChainOrder) {
  // The same text measured with each face first: the first face that has a
  // glyph gives it.
  gui::Kit mono_first;
  auto defs = gui::FontDefinitions::defaults();
  defs.families[gui::Family::Proportional] = {"dejavu-sans-mono", "dejavu-sans"};
  mono_first.set_fonts(defs);
  frame(mono_first, [](gui::Ui&) {});
  gui::Kit sans_first;
  frame(sans_first, [](gui::Ui&) {});
  const float mono = width_of(mono_first, "iiii");
  EXPECT_FLOAT_EQ(mono, width_of(mono_first, "MMMM"));  // fixed pitch
  EXPECT_LT(width_of(sans_first, "iiii"), width_of(sans_first, "MMMM"));
  EXPECT_NE(width_of(sans_first, "iiii"), mono);
}

TEST(KitFonts, NamedFamiliesAreInEffectFromTheNextFrame) {
  gui::Kit kit;
  frame(kit, [](gui::Ui&) {});
  EXPECT_FALSE(kit.has_family(gui::Family::InterSemibold));
  auto defs = gui::FontDefinitions::defaults();
  defs.families[gui::Family::InterSemibold] = {"dejavu-sans"};
  kit.set_fonts(defs);
  EXPECT_FALSE(kit.has_family(gui::Family::InterSemibold));
  EXPECT_TRUE(kit.wants_repaint());  // fonts waiting for the next frame need one
  frame(kit, [](gui::Ui&) {});
  EXPECT_TRUE(kit.has_family(gui::Family::InterSemibold));
  EXPECT_EQ(kit.fonts(), defs);
  EXPECT_FALSE(kit.wants_repaint());
}

TEST(KitFonts, AFaceMergedBehindAnotherTakesTheFirstFacesEm) {
  // Loma's line box is far taller than DejaVu's; sized by its line box it
  // would draw Thai much smaller than the Latin around it. Measured at a large
  // size so whole-pixel rounding stays small.
  static const std::vector<std::uint8_t> loma = [] {
    std::ifstream in("/usr/share/fonts/opentype/tlwg/Loma.otf", std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }();
  if (loma.empty()) GTEST_SKIP() << "fonts-tlwg-loma-otf is not installed";
  // Advances in ems from the faces' own tables: Loma's ก 1240/2048, DejaVu's M 1767/2048.
  constexpr float design_ratio = (1240.0F / 2048.0F) / (1767.0F / 2048.0F);

  gui::Kit kit;
  auto defs = gui::FontDefinitions::defaults();
  defs.faces["loma"] = gui::FaceData{loma, nullptr, 0, 0.0F};
  defs.families[gui::Family::Proportional] = {"dejavu-sans", "loma"};
  kit.set_fonts(defs);
  kit.add_characters(std::string_view("\u0E01"));
  constexpr gui::FontId large{gui::Family::Proportional, 40.0F};
  for (int i = 0; i < 3; ++i) frame(kit, [&](gui::Ui&) { kit.font(large); });
  const float ratio = width_of(kit, "\u0E01", large) / width_of(kit, "M", large);
  EXPECT_NEAR(ratio, design_ratio, design_ratio * 0.05F);
}

TEST(KitAtlas, CharactersLaidOutButMissingAreAddedBeforeTheNextFrame) {
  gui::Kit kit;
  frame(kit, [](gui::Ui&) {});
  const auto builds = kit.atlas_builds();
  EXPECT_TRUE(kit.atlas_has(U'a'));
  EXPECT_FALSE(kit.atlas_has(U'\u03B1'));  // Greek is not in the base ranges
  frame(kit, [](gui::Ui& ui) { ui.label(ui.job("\u03B1\u03B2\u03B3")); });
  EXPECT_TRUE(kit.wants_repaint());
  frame(kit, [](gui::Ui& ui) { ui.label(ui.job("\u03B1\u03B2\u03B3")); });
  EXPECT_EQ(kit.atlas_builds(), builds + 1);
  EXPECT_TRUE(kit.atlas_has(U'\u03B1'));
  EXPECT_FALSE(kit.wants_repaint());
  const ImFont* font = kit.font(gui::body_font);
  EXPECT_NE(font->FindGlyphNoFallback(0x03B1), nullptr);
}

TEST(KitAtlas, ACharacterNoFaceHasIsTriedOnceAndCatalogueCharactersArePreloaded) {
  gui::Kit kit;
  kit.add_characters("\u00E9\u0416");  // é, Ж: a catalogue's letters
  frame(kit, [](gui::Ui&) {});
  EXPECT_TRUE(kit.atlas_has(U'\u0416'));
  EXPECT_FALSE(kit.atlas_has(U'\u4E00'));
  const auto builds = kit.atlas_builds();
  for (int i = 0; i < 4; ++i) frame(kit, [](gui::Ui& ui) { ui.label(ui.job("\u4E00")); });
  EXPECT_EQ(kit.atlas_builds(), builds + 1);  // DejaVu has no Han: one try, then the fallback glyph
  EXPECT_FALSE(kit.wants_repaint());
  EXPECT_FALSE(kit.atlas_has(U'\u5C71'));  // never whole CJK ranges
}

TEST(KitAtlas, TheAsciiTableGivesWhatAdvancesGivesAndOnlyForBuiltSizes) {
  gui::Kit kit;
  frame(kit, [](gui::Ui&) {});
  gui::FontSource& fonts = kit.layouter().fonts();
  const gui::FontId odd_size{gui::Family::Proportional, 13.5F};
  EXPECT_EQ(fonts.ascii_advances(odd_size), nullptr);  // the stand-in size has work left per call
  frame(kit, [&](gui::Ui&) { fonts.advance(odd_size, U'a'); });
  frame(kit, [](gui::Ui&) {});
  for (const gui::FontId font : {gui::body_font, odd_size}) {
    std::u32string ascii;
    for (char32_t c = 0; c < 128; ++c) ascii.push_back(c);
    std::vector<float> expected(128);
    fonts.advances(font, ascii, expected.data());
    const float* table = fonts.ascii_advances(font);
    ASSERT_NE(table, nullptr) << font.size;
    for (char32_t c = 0; c < 128; ++c) {
      if (table[c] >= 0.0F) EXPECT_EQ(table[c], expected[c]) << font.size << " " << static_cast<int>(c);
    }
    EXPECT_GT(table[U'm'], table[U'i']) << font.size;
  }
}

TEST(KitAccess, EachFrameRecordsItsLabelsWithTheirWholeText) {
  gui::Kit kit;
  frame(kit, [](gui::Ui& ui) {
    ui.label(ui.job("first"));
    ui.label(ui.job("second"));
  });
  ASSERT_EQ(kit.access().last_frame().size(), 2U);
  frame(kit, [](gui::Ui& ui) { ui.label(ui.job("only")); });
  ASSERT_EQ(kit.access().last_frame().size(), 1U);
  EXPECT_EQ(kit.access().last_frame()[0].text, "only");
  frame(kit, [](gui::Ui&) {});
  EXPECT_TRUE(kit.access().last_frame().empty());
}

TEST(KitAccess, ATruncatedLabelKeepsItsWholeTextAndState) {
  gui::Kit kit;
  std::vector<gui::AccessNode> seen;
  gui::Response first;
  gui::Response response;
  frame(kit, [&](gui::Ui& ui) {
    first = ui.label(ui.job("first"));
    ui.set_enabled(false);
    response = ui.label(ui.job("a long text that cannot fit"), {.truncate = true});
    seen = kit.access().current();
  }, 60);
  ASSERT_EQ(seen.size(), 2U);
  // Each node also carries the rectangle the label took.
  EXPECT_EQ(seen[0], (gui::AccessNode{first.id, gui::AccessKind::Label, true, "first", {}, false, first.x, first.y,
                                      first.width, first.height}));
  EXPECT_EQ(seen[1], (gui::AccessNode{response.id, gui::AccessKind::Label, false, "a long text that cannot fit", {},
                                      false, response.x, response.y, response.width, response.height}));
  EXPECT_GT(seen[1].y, seen[0].y);
  EXPECT_TRUE(response.elided);
  EXPECT_LE(response.width, 60.0F);
}

TEST(KitLayout, AFrameIsChangedWhenAWidgetOrAWindowMovedSinceTheFrameBefore) {
  // Each step draws a frame and says whether its layout differs from the
  // frame before; a frame drawn the same way again is always unchanged.
  struct Step {
    const char* what;
    std::string text = "label";
    float indent = 0;  // the label's place
    float width = 400;  // the window's
    float scroll = 0;
    bool changed;
  };
  gui::Kit kit;
  float scroll = 0;
  const auto draw = [&](const Step& s) {
    frame(kit, [&](gui::Ui& ui) {
      ImGui::SetCursorPosX(ImGui::GetCursorPosX() + s.indent);
      ui.label(ui.job(s.text));
      ImGui::Dummy(ImVec2(10, 600));  // room to scroll
      if (s.scroll != scroll) ImGui::SetScrollY(s.scroll);
      scroll = s.scroll;
    }, s.width);
  };
  for (const Step& s : {Step{"the first frame", "label", 0, 400, 0, true},
                        Step{"the same again", "label", 0, 400, 0, false},
                        Step{"a label moved", "label", 4, 400, 0, true},
                        Step{"a label's text", "other", 4, 400, 0, true},
                        Step{"the window's size", "other", 4, 380, 0, true},
                        Step{"the same again", "other", 4, 380, 0, false},
                        // The scroll asked for in one frame takes effect in the next.
                        Step{"a scroll asked", "other", 4, 380, 50, false},
                        Step{"the scroll applied", "other", 4, 380, 50, true},
                        Step{"the same again", "other", 4, 380, 50, false}}) {
    draw(s);
    EXPECT_EQ(kit.layout_changed(), s.changed) << s.what;
  }
}

// The views keep their own focus order: ImGui's own Tab (from one text field
// to the next) never runs, whatever key map a backend set up.
TEST(KitKeys, ImGuiNeverSeesTab) {
  gui::Kit kit;
  char first[16] = {};
  char second[16] = {};
  ImGuiID first_id = 0;
  const auto draw = [&](bool ask, bool tab) {
    ImGui::SetCurrentContext(kit.context());
    ImGuiIO& io = ImGui::GetIO();
    io.KeyMap[ImGuiKey_Tab] = gui::scancode(gui::Key::Tab);  // as ImGui's SDL backend maps it
    io.KeysDown[gui::scancode(gui::Key::Tab)] = tab;
    frame(kit, [&](gui::Ui&) {
      if (ask) ImGui::SetKeyboardFocusHere();
      ImGui::InputText("##first", first, sizeof first);
      first_id = ImGui::GetItemID();
      ImGui::InputText("##second", second, sizeof second);
    });
  };
  draw(true, false);
  draw(false, false);
  ASSERT_EQ(ImGui::GetActiveID(), first_id);
  draw(false, true);
  draw(false, false);
  draw(false, false);
  EXPECT_EQ(ImGui::GetActiveID(), first_id) << "Tab left the field the kit's order did not move";
}
