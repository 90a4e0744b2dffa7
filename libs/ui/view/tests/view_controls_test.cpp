// The settings controls in headless frames: where a row puts its control and
// how often it lays out again, segments and tiles that must not answer, and
// the list row's summary cut inside a single long word.
#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/view/controls.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/text.hpp"

namespace gui = parvel_ui::gui;
namespace kit = parvel_ui::view::kit;
namespace controls = parvel_ui::view::controls;
using parvel_ui::dock::Side;
using parvel_ui::dock::settings::Mode;

namespace {

constexpr float controls_test_width = 400;

// Where a stand-in control of a given size was placed.
struct ControlsPlaced {
  float x = 0, y = 0;
};

// One row titled "Title" with a stand-in control of the size asked for.
struct ControlsRowRig {
  kit::Headless h{controls_test_width, 300};
  float control_w = 40;
  float control_h = 24;
  ControlsPlaced placed;

  kit::Headless::Draw drawer() {
    return [this](gui::Ui& ui) {
      controls::row(ui, true, "Title", std::string_view("A caption under the title"), true, [this](gui::Ui&) {
        controls::place(control_w, control_h);
        const ImVec2 at = ImGui::GetCursorScreenPos();
        placed = {at.x, at.y};
        ImGui::Dummy(ImVec2(control_w, control_h));
      });
    };
  }
  // Frames until the row stops asking for another pass (at most `limit`).
  int settle(int limit = 5) {
    for (int i = 1; i <= limit; ++i) {
      h.frame(drawer());
      if (!h.kit().wants_repaint()) return i;
    }
    return limit + 1;
  }
  const gui::AccessNode& row() {
    for (const auto& node : h.kit().access().last_frame()) {
      if (node.text == "Title") return node;
    }
    throw std::runtime_error("no row");
  }
};

}  // namespace

TEST(ViewControls, RowPutsAWideControlUnderItsText) {
  struct Case {
    float share;  // of the row's width
    bool stacked;
  };
  for (const Case c : {Case{0.30F, false}, Case{0.44F, false}, Case{0.46F, true}, Case{0.9F, true}}) {
    SCOPED_TRACE(c.share);
    ControlsRowRig rig;
    rig.settle();
    const float W = rig.row().width;
    rig.control_w = std::floor(W * c.share);
    rig.settle();
    const auto& row = rig.row();
    if (c.stacked) {
      // Left-aligned under the text, and the row tall enough for both.
      EXPECT_FLOAT_EQ(rig.placed.x, row.x);
      EXPECT_GT(rig.placed.y, row.y + 19);
      EXPECT_GE(row.y + row.height, rig.placed.y + rig.control_h);
    } else {
      EXPECT_FLOAT_EQ(rig.placed.x + rig.control_w, row.x + W);
      EXPECT_LT(rig.placed.y, row.y + row.height / 2);
    }
  }
}

TEST(ViewControls, RowLaysOutAgainOnlyWhenItsControlChangesSize) {
  ControlsRowRig rig;
  // The first frame has no remembered size: one more pass, then none.
  rig.h.frame(rig.drawer());
  EXPECT_TRUE(rig.h.kit().wants_repaint());
  for (int i = 0; i < 10; ++i) {
    rig.h.frame(rig.drawer());
    EXPECT_FALSE(rig.h.kit().wants_repaint()) << "frame " << i;
  }
  struct Case {
    float dw, dh;
    bool again;
  };
  for (const Case c : {Case{0.4F, 0, false}, Case{0.3F, 0.3F, false}, Case{0.4F, 0.4F, true}, Case{0, 6, true},
                       Case{-12, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.dw << " x " << c.dh);
    const float w = rig.control_w;
    const float h = rig.control_h;
    rig.control_w += c.dw;
    rig.control_h += c.dh;
    rig.h.frame(rig.drawer());
    EXPECT_EQ(rig.h.kit().wants_repaint(), c.again);
    rig.h.frame(rig.drawer());
    EXPECT_FALSE(rig.h.kit().wants_repaint());
    rig.control_w = w;  // back, as remembered or not
    rig.control_h = h;
    rig.settle();
  }
}

TEST(ViewControls, RowWhoseControlFlipsBetweenTwoSizesSettles) {
  // A control a point taller at every other pass, as one snapped to whole
  // pixels at the two places its own size puts it: one more pass for the
  // first change, then the row stops asking instead of flipping for ever.
  ControlsRowRig rig;
  rig.settle();
  const float base = rig.control_h;
  std::vector<bool> asked;
  for (int i = 0; i < 8; ++i) {
    rig.control_h = base + static_cast<float>((i + 1) % 2);
    rig.h.frame(rig.drawer());
    asked.push_back(rig.h.kit().wants_repaint());
  }
  EXPECT_EQ(asked, (std::vector<bool>{true, false, false, false, false, false, false, false}));
}

TEST(ViewControls, DisabledRowReportsItselfAndItsSwitchDisabled) {
  kit::Headless h{controls_test_width, 200};
  int clicks = 0;
  const auto draw = [&](gui::Ui& ui) {
    if (controls::row(ui, false, "Greyed", std::string_view("Why"), false,
                      [](gui::Ui& inner) { return controls::switch_(inner, true, "Greyed").clicked; }))
      ++clicks;
    // A row without a title is named by its caption.
    controls::row(ui, true, "", std::string_view("Only a caption"), true, [](gui::Ui&) {});
  };
  for (int i = 0; i < 3; ++i) h.frame(draw);
  const auto* knob = h.widget("Greyed");
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->kind, gui::AccessKind::Switch);
  EXPECT_FALSE(knob->enabled);
  EXPECT_TRUE(knob->selected);
  ASSERT_TRUE(h.click("Greyed", draw));
  EXPECT_EQ(clicks, 0);
  const auto* lone = h.widget("Only a caption");
  ASSERT_NE(lone, nullptr);
  EXPECT_EQ(lone->kind, gui::AccessKind::Label);
}

TEST(ViewControls, SegmentsAnswerClicksButNeverTheInertOne) {
  const std::vector<controls::Segment> options{{"One", ""}, {"Two", "The second"}, {"Three", ""}};
  struct Case {
    std::size_t selected;
    std::optional<std::size_t> inert;
    std::string clicked;
    std::optional<std::size_t> result;
  };
  const std::vector<Case> cases{
      {0, std::nullopt, "Two", 1},
      {1, std::nullopt, "Two", 1},  // the selected one answers again
      {1, 1, "Two", std::nullopt},  // inert and selected
      {0, 1, "Two", std::nullopt},
      {0, 1, "Three", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clicked + " selected " + std::to_string(c.selected));
    kit::Headless h{controls_test_width, 100};
    std::optional<std::size_t> last;
    const auto draw = [&](gui::Ui& ui) { last = controls::segmented_except(ui, true, options, c.selected, c.inert); };
    h.frame(draw);
    ASSERT_TRUE(h.click(c.clicked, draw));
    EXPECT_EQ(last, c.result);
    const auto* node = h.widget(c.clicked);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->kind, gui::AccessKind::RadioButton);
    EXPECT_EQ(node->selected, c.selected == (c.clicked == "Two" ? 1U : 2U));
    EXPECT_EQ(node->enabled, c.inert != (c.clicked == "Two" ? 1U : 2U));
  }
}

TEST(ViewControls, TilesAnswerOnlyForAnotherMode) {
  struct Case {
    Mode current;
    std::string clicked;
    std::optional<Mode> result;
  };
  for (const Case& c : {Case{Mode::Overlay, "Over panels", std::nullopt}, Case{Mode::Overlay, "Free", Mode::Free},
                        Case{Mode::Free, "Beside", Mode::Sidecar}, Case{Mode::Sidecar, "Beside", std::nullopt}}) {
    SCOPED_TRACE(c.clicked);
    kit::Headless h{controls_test_width, 300};
    std::optional<Mode> last;
    const auto draw = [&](gui::Ui& ui) { last = controls::position_tiles(ui, Side::Left, c.current); };
    h.frame(draw);
    ASSERT_TRUE(h.click(c.clicked, draw));
    EXPECT_EQ(last, c.result);
    // One tile is selected, and all three are equally tall.
    int selected = 0;
    std::vector<float> heights;
    for (const auto& node : h.kit().access().last_frame()) {
      if (node.kind != gui::AccessKind::RadioButton) continue;
      selected += node.selected ? 1 : 0;
      heights.push_back(node.height);
    }
    EXPECT_EQ(selected, 1);
    ASSERT_EQ(heights.size(), 3U);
    EXPECT_EQ(heights[0], heights[1]);
    EXPECT_EQ(heights[1], heights[2]);
  }
}

TEST(ViewControls, SummaryIsCutAtWordsElseInsideTheWord) {
  kit::Headless h{controls_test_width, 100};
  auto& layouter = h.kit().layouter();
  const gui::FontId font{gui::Family::Proportional, 11.0F};
  const std::string word = "Superextraordinarilylongword";
  const float width = parvel_ui::view::text_width_ctx(layouter, word, font) / 2;

  const std::string cut = controls::fit_summary(layouter, word, width);
  ASSERT_GT(cut.size(), std::string("…").size());
  EXPECT_EQ(cut.substr(cut.size() - 3), "…");
  EXPECT_EQ(word.rfind(cut.substr(0, cut.size() - 3), 0), 0U);
  EXPECT_LE(parvel_ui::view::text_width_ctx(layouter, cut, font), width);
  // One more character would not have fitted.
  const std::string longer = word.substr(0, cut.size() - 3 + 1) + "…";
  EXPECT_GT(parvel_ui::view::text_width_ctx(layouter, longer, font), width);

  EXPECT_EQ(controls::fit_summary(layouter, "Short", width), "Short");
  EXPECT_EQ(controls::fit_summary(layouter, "Two words " + word, width), "Two words…");
  EXPECT_EQ(controls::fit_summary(layouter, word, 1), "…");
}

TEST(ViewControls, ListRowTellsWhenItsSummaryWasCut) {
  for (const bool long_summary : {false, true}) {
    SCOPED_TRACE(long_summary);
    kit::Headless h{200, 100};
    const std::string summary = long_summary ? "Averyveryverylongsummarywithoutanyspaceinit" : "Opens by hand";
    gui::Response response;
    const auto draw = [&](gui::Ui& ui) {
      response =
          controls::settings_row(ui, parvel_ui::view::Icon::Sliders, "General", summary, gui::Color::grey(154), false);
    };
    h.frame(draw);
    const auto* row = h.widget("General");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->kind, gui::AccessKind::Button);
    EXPECT_EQ(row->height, 44);
    EXPECT_EQ(response.elided, long_summary);
  }
}
