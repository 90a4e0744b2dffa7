// The picker panel under the image: readings of different widths line up on
// the same right edges, the gap narrows with the column, a row's cross
// removes that point, the list and the image highlight each other, and the
// note about replaced points shows only for points waiting on another image.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/state.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/picker.hpp"
#include "parvel_ui/view/text.hpp"
#include "parvel_ui/words.hpp"
#include "view_kit_chat.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
namespace state = parvel_ui::state;

namespace {

state::Reading picker_test_reading(std::string label, std::array<double, 3> lab, std::array<std::uint8_t, 3> srgb) {
  state::Reading r;
  r.label = std::move(label);
  r.lab = lab;
  r.srgb = srgb;
  return r;
}

// Three points: narrow values, wide values, and no reading at all.
state::Picker picker_test_three() {
  // The readings stop one short of the points: index 2 has a point and no reading. The two
  // readings belong to points 0 and 1 by position, so code that walks both lists must take its
  // bound from the shorter one.
  state::Picker p;
  p.path = "/chat/photo.jpg";
  p.points = {{0.1, 0.1}, {0.5, 0.5}, {0.9, 0.9}};
  p.readings = {picker_test_reading("1", {5, 3, -2}, {7, 8, 9}),
                picker_test_reading("2", {98, -104, 45}, {255, 128, 64})};
  return p;
}

// Looks through the vertices of the last rendered frame for one whose packed colour equals
// `colour` bit for bit, alpha included, so a blended or half-transparent shade does not count.
// Where it was drawn does not matter: a single match anywhere in the window is enough.
bool picker_test_painted(ImU32 colour) {
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data) return false;
  for (int i = 0; i < data->CmdListsCount; ++i)
    for (const auto& v : data->CmdLists[i]->VtxBuffer)
      if (v.col == colour) return true;
  return false;
}

}  // namespace

TEST(ViewPicker, ValuesOfAllRowsShareTheirRightEdges) {
  const auto picker = picker_test_three();
  kit::Headless h(600, 400);
  view::Actions actions;
  view::ListLayout layout;
  float x0 = 0;
  const auto draw = [&](gui::Ui& ui) {
    // The cursor position exists only while the frame is being built, so the list's left edge is
    // taken here; the layout's right edges are distances from it.
    x0 = ImGui::GetCursorScreenPos().x;
    layout = view::list_layout(ui.kit().layouter(), picker, ui.available_width());
    view::point_list(ui, picker, layout, std::nullopt, actions);
  };
  h.frame(draw);
  // Bounded by the readings, not the points, since the third point has no cells to compare.
  for (std::size_t row = 0; row < picker.readings.size(); ++row) {
    const auto cells = parvel_ui::words::reading_cells(picker.readings[row]);
    for (std::size_t c = 0; c < 4; ++c) {
      const auto& values = cells.columns[c].second;
      ASSERT_EQ(values.size(), layout.columns[c].right.size());
      for (std::size_t j = 0; j < values.size(); ++j) {
        const auto* node = h.widget(values[j]);
        ASSERT_TRUE(node) << values[j];
        EXPECT_NEAR(node->x + node->width, x0 + layout.columns[c].right[j], 0.01) << "row " << row << " column " << c;
      }
    }
  }
  EXPECT_TRUE(h.widget("No reading: the image could not be read")) << "the third point has no reading";
  EXPECT_TRUE(h.widget("3"));

  // The placeholders hold each column open: L as wide as "100" at least,
  // even though no reading reaches 100.
  gui::Layouter& measure = h.kit().layouter();
  // Right edges count from the list's left, so what lies before the first L value has to come off
  // before its width can be compared with that of "100".
  const float start = view::list_lead(measure) + 30;
  const gui::FontId values_font{gui::Family::Proportional, 12.0F};
  EXPECT_GE(layout.columns[0].right[0] - start + 0.01F, view::text_width_ctx(measure, "100", values_font));
  EXPECT_GE(layout.columns[3].right[0] - layout.columns[2].right[0] - layout.gap + 0.01F,
            view::text_width_ctx(measure, "255", values_font));
  EXPECT_GT(layout.warnings, layout.columns[3].right[2]);
}

TEST(ViewPicker, GapNarrowsWhenTheColumnIsTight) {
  const auto picker = picker_test_three();
  kit::Headless h(600, 400);
  struct Case {
    float available;
    float gap;
  };
  for (const Case c : {Case{440, 16}, Case{200, 12}}) {
    view::ListLayout layout;
    h.frame([&](gui::Ui& ui) { layout = view::list_layout(ui.kit().layouter(), picker, c.available); });
    SCOPED_TRACE(c.available);
    EXPECT_EQ(layout.gap, c.gap);
    EXPECT_FLOAT_EQ(layout.warnings - layout.columns[3].right.back(), c.gap);
    // Equal value widths let the step between two neighbours stand for the first one's width:
    // right[1] - right[0] is 8 between the values plus one width w. With w = 20 and a gap of 16,
    // right[0] lies 36 past column 2's edge and right[1] another 28.
    EXPECT_FLOAT_EQ(layout.columns[3].right[0] - layout.columns[2].right[0],
                    c.gap + (layout.columns[3].right[1] - layout.columns[3].right[0] - 8))
        << "the sRGB column's values are alike in width here";
  }
}

TEST(ViewPicker, CrossOfThePointRemovesThatPoint) {
  auto picker = picker_test_three();
  picker.readings.push_back(picker_test_reading("3", {50, 0, 0}, {118, 118, 118}));
  kit::Headless h(600, 400);
  view::Actions actions;
  const auto draw = [&](gui::Ui& ui) {
    const auto layout = view::list_layout(ui.kit().layouter(), picker, ui.available_width());
    view::point_list(ui, picker, layout, std::nullopt, actions);
  };
  h.frame(draw);
  ASSERT_TRUE(h.click("Remove point 3", draw));
  // Nothing clears the actions between frames, so a size of 1 also rules out the same click being
  // reported twice.
  ASSERT_EQ(actions.size(), 1U);
  // Names count from 1, actions from 0: point 3 is index 2.
  EXPECT_EQ(actions.front(), view::Action{view::action::UnmarkPoint{2}});
}

TEST(ViewPicker, ListAndImageHighlightEachOther) {
  const auto picker = picker_test_three();
  const ImU32 highlight = IM_COL32(0x3c, 0x3c, 0x3c, 255);
  kit::Headless h(600, 400);
  view::Actions actions;
  std::optional<std::size_t> reported;
  std::optional<std::size_t> image_point;
  float top = 0;
  const auto draw = [&](gui::Ui& ui) {
    top = ImGui::GetCursorScreenPos().y;
    const auto layout = view::list_layout(ui.kit().layouter(), picker, ui.available_width());
    reported = view::point_list(ui, picker, layout, image_point, actions);
  };
  kit::FrameInput away;
  away.push(kit::PointerMove{590, 390});
  // Two frames, because ImGui decides what the pointer hovers from the windows of the frame
  // before.
  h.frame(away, draw);
  h.frame(away, draw);
  EXPECT_FALSE(reported);
  EXPECT_FALSE(picker_test_painted(highlight));

  // From image to list: the index goes in as an argument and lights the row, while the returned
  // value keeps speaking of the pointer alone.
  image_point = 1;
  h.frame(away, draw);
  EXPECT_FALSE(reported) << "a point hovered on the image is not the row under the pointer";
  EXPECT_TRUE(picker_test_painted(highlight));

  // Cleared first, otherwise the highlight below could still be the one asked for from the image.
  image_point.reset();
  kit::FrameInput over;
  // Rows are 24 points high, so one whole row plus half of the next lands in the middle of the
  // second, index 1. With top at 8 that is y = 44.
  over.push(kit::PointerMove{100, top + 24 + 12});
  h.frame(over, draw);
  h.frame(over, draw);
  EXPECT_EQ(reported, 1U);
  EXPECT_TRUE(picker_test_painted(highlight));
}

TEST(ViewPicker, ReplacedPointsNoteOnlyForPointsOfAnotherImage) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> kept;
    std::optional<std::string> kept_image;
    bool note;
  };
  const std::vector<Case> cases = {
      {"nothing waits", {}, std::nullopt, false},
      {"waiting on this image", {{0.2, 0.2}, {0.3, 0.3}}, "/chat/photo.jpg", false},
      {"waiting on another image", {{0.2, 0.2}, {0.3, 0.3}}, "/chat/other.jpg", true},
      {"waiting without an image", {{0.2, 0.2}, {0.3, 0.3}}, std::nullopt, true},
  };
  // Says 2 points because each non-empty case keeps two; changing the cases means changing this
  // text.
  const std::string note = "Points you mark here replace the 2 points waiting on another image.";
  for (const auto& c : cases) {
    view_chat::ChatFixture chat;
    chat.state.points.picker = state::Picker{"/chat/photo.jpg", {}, {}, nullptr};
    chat.state.points.kept = c.kept;
    chat.state.points.kept_image = c.kept_image;
    kit::Headless h(600, 500);
    view::Actions actions;
    h.frame(
        [&](gui::Ui& ui) { view::picker_panel(ui, *chat.state.points.picker, actions, chat.state, std::nullopt, 2); });
    EXPECT_EQ(h.widget(note) != nullptr, c.note) << c.name;
    EXPECT_TRUE(h.widget("Their readings appear here. Done keeps the points for your next message.")) << c.name;
    EXPECT_FALSE(h.widget("Clear all")) << c.name;
  }
}

TEST(ViewPicker, PanelKeepsItsHeightWhenTheFirstPointIsAdded) {
  view_chat::ChatFixture chat;
  chat.state.points.picker = state::Picker{"/chat/photo.jpg", {}, {}, nullptr};
  kit::Headless h(600, 500);
  view::Actions actions;
  // Takes the panel's height as the distance the cursor moves while drawing it. Both frames
  // overwrite top and bottom, so the figure returned is that of the second, settled one.
  const auto height = [&] {
    float top = 0;
    float bottom = 0;
    const auto draw = [&](gui::Ui& ui) {
      top = ImGui::GetCursorScreenPos().y;
      view::picker_panel(ui, *chat.state.points.picker, actions, chat.state, std::nullopt, 3);
      bottom = ImGui::GetCursorScreenPos().y;
    };
    h.frame(draw);
    h.frame(draw);
    return bottom - top;
  };
  const float empty = height();
  chat.state.points.picker->points = {{0.5, 0.5}};
  const float one = height();
  EXPECT_FLOAT_EQ(empty, one);
  // 48 points besides three rows of 24, 120 in all; the 3 matches the last argument of
  // picker_panel above.
  EXPECT_FLOAT_EQ(one, 24 + 24 + 3 * 24);
  EXPECT_TRUE(h.widget("Clear all"));
}

TEST(ViewPicker, GuidanceStepsDownToTheCountAsTheRowNarrows) {
  kit::Headless h(900, 200);
  view::Actions actions;
  struct Case {
    std::size_t n;
    float width;
    std::size_t shown;  // index into the candidates
  };
  // The same count at two widths shows the stepping: 3 points use candidate 0 with 800 points of
  // width and are down to candidate 3 at 120.
  for (const Case c : {Case{0, 600, 0}, Case{3, 800, 0}, Case{3, 120, 3}, Case{6, 800, 0}, Case{6, 120, 2}}) {
    const auto candidates = view::guidance_candidates(c.n);
    h.frame([&](gui::Ui& ui) {
      kit::RightEdge edge(ImGui::GetCursorScreenPos().x + c.width);
      view::guidance(ui, c.n, actions);
    });
    SCOPED_TRACE(testing::Message() << c.n << " points at " << c.width);
    // Must stop the test here: the indexing that follows does not check its range.
    ASSERT_LT(c.shown, candidates.size());
    EXPECT_TRUE(h.widget(candidates[c.shown])) << candidates[c.shown];
    EXPECT_EQ(h.widget("Clear all") != nullptr, c.n > 0);
  }
  EXPECT_EQ(view::guidance_candidates(6).back(), "6 of 6 points.");
  EXPECT_EQ(view::guidance_candidates(0).size(), 2U);
}
