// Elided labels drawn in a headless kit frame: what is shown, what assistive
// technology is told, and when the whole text comes up as a tooltip.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>

#include "parvel_ui/elide.hpp"
#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/ui.hpp"

namespace gui = parvel_ui::gui;
namespace elide = parvel_ui::elide;

namespace {

// Draws one label in a bare window and reports its response and whether a tooltip was up. The
// tests then compare that with the accessibility nodes of the kit's last frame, so they must ask
// the same kit that did the drawing. Both passes write to the same result, and the second one
// counts.
struct Shown {
  gui::Response response;
  bool tooltip = false;
};

// Draws the label in an area `width` points wide, with the pointer over it.
Shown frame(gui::Kit& kit, const std::string& text, float width, bool tooltip, bool enabled = true) {
  Shown shown;
  for (int pass = 0; pass < 2; ++pass) {  // the pointer's hover counts from the second frame
    // ImGui's current context is global and each case makes its own kit, so the context is
    // selected before the pointer is set.
    ImGui::SetCurrentContext(kit.context());
    ImGui::GetIO().MousePos = ImVec2(10, 10);
    kit.begin_frame(600, 200);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(width, 100));
    // Without padding the label gets the window's full width, which lets the cases compare against
    // that width directly.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("area", nullptr, ImGuiWindowFlags_NoDecoration);
    gui::Ui ui(kit);
    ui.set_enabled(enabled);
    shown.response = elide::show(ui, text, tooltip);
    ImGui::End();
    ImGui::PopStyleVar();
    ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
    // ImGui keeps a window's record after it was last shown, so finding it is not enough: Active
    // tells whether it was drawn this frame.
    shown.tooltip = tip && tip->Active;
    kit.end_frame();
  }
  return shown;
}

}  // namespace

TEST(ElideShow, CutLabelsKeepTheirWholeTextForAssistiveTechnology) {
  const std::string text = "Connected to Lightroom Classic, no photo selected";
  struct Case {
    const char* name;
    float width;
    bool tooltip_flag;
    bool enabled;
    bool cut;
    bool tooltip;
  };
  // The text is far wider than 80 and narrower than 600. A tooltip needs all three: a cut label,
  // the flag and an enabled ui.
  const std::vector<Case> cases = {
      {"fits: as it is, no tooltip", 600, true, true, false, false},
      {"cut: tooltip with the whole text", 80, true, true, true, true},
      {"cut, flag clear (the status line): no tooltip", 80, false, true, true, false},
      {"cut but disabled: no tooltip", 80, true, false, true, false},
  };
  for (const auto& c : cases) {
    gui::Kit kit;
    const auto shown = frame(kit, text, c.width, c.tooltip_flag, c.enabled);
    const auto& nodes = kit.access().last_frame();
    ASSERT_EQ(nodes.size(), 1U) << c.name;
    // The node holds the whole text even where the label on screen was cut.
    EXPECT_EQ(nodes[0].text, text) << c.name;
    EXPECT_EQ(nodes[0].enabled, c.enabled) << c.name;
    EXPECT_EQ(nodes[0].kind, gui::AccessKind::Label) << c.name;
    EXPECT_EQ(shown.tooltip, c.tooltip) << c.name;
    EXPECT_LE(shown.response.width, c.width) << c.name;
    // An uncut label is as wide as the full text laid out alone, so a smaller width means it was
    // cut.
    EXPECT_EQ(shown.response.width < kit.layouter().layout(gui::Job::simple(text, gui::body_font))->width, c.cut)
        << c.name;
  }
}

// An empty label still leaves one node, with empty text.
TEST(ElideShow, AnEmptyTextIsDrawnAsItIs) {
  gui::Kit kit;
  const auto shown = frame(kit, "", 10, true);
  EXPECT_FALSE(shown.tooltip);
  ASSERT_EQ(kit.access().last_frame().size(), 1U);
  EXPECT_EQ(kit.access().last_frame()[0].text, "");
}
