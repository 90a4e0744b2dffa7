// The kit's areas in headless frames: popups placed on the screen, wrapping
// rows, sticky and shrinking scroll areas, the topmost layer under nested
// popups and modals, clicks outside a popup, and the runner's input read by
// the views.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;

TEST(ViewKitAreas, PlacementKeepsPopupsOnTheScreen) {
  const kit::Rect screen{0, 0, 400, 300};
  const kit::Rect anchor{100, 150, 40, 24};
  struct Case {
    const char* name;
    kit::Placement placement;
    float w, h;
    kit::Rect want;
  };
  const std::vector<Case> cases = {
      {"above the anchor, left edges aligned", kit::Placement::above_or_below(anchor, 4), 200, 100,
       {100, 46, 200, 100}},
      {"no room above: below it", kit::Placement::above_or_below({100, 60, 40, 24}, 4), 200, 100, {100, 88, 200, 100}},
      {"room neither above nor below: above, pushed down onto the screen",
       kit::Placement::above_or_below({100, 100, 40, 24}, 4), 200, 250, {100, 0, 200, 250}},
      {"past the right edge: moved left", kit::Placement::above_or_below({350, 150, 40, 24}, 4), 200, 100,
       {200, 46, 200, 100}},
      {"top-right corner on the point", {{300, 20}, kit::Corner::TopRight}, 120, 80, {180, 20, 120, 80}},
      {"top-right corner past the left edge", {{50, 20}, kit::Corner::TopRight}, 120, 80, {0, 20, 120, 80}},
      {"below the bottom edge: moved up", {{10, 280}, kit::Corner::TopLeft}, 50, 60, {10, 240, 50, 60}},
      {"wider than the screen: the left edge wins", {{30, 30}, kit::Corner::TopLeft}, 500, 20, {0, 30, 500, 20}},
      {"centred", {{200, 150}, kit::Corner::Center}, 100, 50, {150, 125, 100, 50}},
      {"below, right edges aligned", kit::Placement::below_right(anchor, 8), 120, 50, {20, 182, 120, 50}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kit::place(c.placement, c.w, c.h, screen), c.want) << c.name;
  }
}

TEST(ViewKitAreas, WrappingRowBreaksWhereTheNextItemDoesNotFit) {
  kit::Headless h(400, 300);
  std::vector<ImVec2> at;
  int lines = 0;
  float below = 0;
  h.frame([&](gui::Ui& ui) {
    ImGui::SetCursorScreenPos(ImVec2(10, 20));
    {
      kit::WrapRow row(ui, 8, 6, 100.0F);
      // 40 + 8 + 40 fit in 100; the third item starts a line; an item wider
      // than the row on a line of its own stays there.
      for (const auto& [w, item_h] : {std::pair{40.0F, 10.0F}, {40.0F, 24.0F}, {40.0F, 10.0F}, {150.0F, 12.0F},
                                     {10.0F, 10.0F}}) {
        row.place(w, item_h);
        at.push_back(ImGui::GetCursorScreenPos());
        ImGui::Dummy(ImVec2(w, item_h));
      }
      lines = row.lines();
    }
    below = ImGui::GetCursorScreenPos().y;
  });
  ASSERT_EQ(at.size(), 5U);
  EXPECT_EQ(lines, 4);
  EXPECT_FLOAT_EQ(at[0].x, 10);
  EXPECT_FLOAT_EQ(at[0].y, 20);
  EXPECT_FLOAT_EQ(at[1].x, 58);
  EXPECT_FLOAT_EQ(at[1].y, 20);
  EXPECT_FLOAT_EQ(at[2].x, 10);
  EXPECT_FLOAT_EQ(at[2].y, 20 + 24 + 6);  // under the tallest item of the line
  EXPECT_FLOAT_EQ(at[3].x, 10);
  EXPECT_FLOAT_EQ(at[3].y, 50 + 10 + 6);
  EXPECT_FLOAT_EQ(at[4].y, 66 + 12 + 6);
  EXPECT_GE(below, 84 + 10);
}

namespace {
// A scroll area of `rows` rows 20 points tall; returns its offset and rect.
struct KitAreasScrolled {
  float offset = 0;
  bool at_bottom = false;
  kit::Rect rect;
};

KitAreasScrolled kit_areas_scroll_frame(kit::Headless& h, kit::FrameInput input, int rows, kit::ScrollOptions options) {
  KitAreasScrolled out;
  h.frame(std::move(input), [&](gui::Ui& ui) {
    kit::ScrollArea area(ui, "transcript", options);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    for (int i = 0; i < rows; ++i) ImGui::Dummy(ImVec2(100, 20));
    ImGui::PopStyleVar();
    out.offset = area.offset();
    out.at_bottom = area.at_bottom();
    out.rect = area.rect();
  });
  return out;
}
}  // namespace

TEST(ViewKitAreas, StickyScrollFollowsGrowthUntilScrolledUp) {
  kit::Headless h(300, 400);
  const kit::ScrollOptions sticky{.stick_to_bottom = true, .max_height = 100};
  int rows = 10;  // 200 points in a 100-point area
  KitAreasScrolled s;
  for (int i = 0; i < 3; ++i) s = kit_areas_scroll_frame(h, {}, rows, sticky);
  EXPECT_FLOAT_EQ(s.offset, 100);
  // Rows are added: the area follows to the end.
  rows = 15;
  for (int i = 0; i < 2; ++i) s = kit_areas_scroll_frame(h, {}, rows, sticky);
  EXPECT_FLOAT_EQ(s.offset, 200);
  EXPECT_TRUE(s.at_bottom);

  // The photographer scrolls up: more rows do not pull the view down.
  s = kit_areas_scroll_frame(h, kit::FrameInput({kit::PointerMove{50, 50}}), rows, sticky);
  s = kit_areas_scroll_frame(h, kit::FrameInput({kit::Wheel{kit::WheelUnit::Lines, 0, 2}}), rows, sticky);
  const float up = s.offset;
  EXPECT_LT(up, 200);
  EXPECT_FALSE(s.at_bottom);
  rows = 20;
  for (int i = 0; i < 3; ++i) s = kit_areas_scroll_frame(h, {}, rows, sticky);
  EXPECT_FLOAT_EQ(s.offset, up);

  // Back at the end, it holds there again.
  s = kit_areas_scroll_frame(h, kit::FrameInput({kit::Wheel{kit::WheelUnit::Lines, 0, -100}}), rows, sticky);
  s = kit_areas_scroll_frame(h, {}, rows, sticky);
  EXPECT_FLOAT_EQ(s.offset, 300);
  rows = 22;
  for (int i = 0; i < 2; ++i) s = kit_areas_scroll_frame(h, {}, rows, sticky);
  EXPECT_FLOAT_EQ(s.offset, 340);

  // Without stickiness the view stays where it was.
  kit::Headless plain(300, 400);
  for (int i = 0; i < 3; ++i) s = kit_areas_scroll_frame(plain, {}, 10, {.max_height = 100});
  EXPECT_FLOAT_EQ(s.offset, 0);
}

TEST(ViewKitAreas, ShrinkingScrollAreaIsAsTallAsItsContentUpToItsLimit) {
  struct Case {
    int rows;
    float height;
  };
  for (const auto& c : {Case{3, 60}, Case{5, 100}, Case{12, 100}}) {
    kit::Headless h(300, 400);
    KitAreasScrolled s;
    for (int i = 0; i < 3; ++i) s = kit_areas_scroll_frame(h, {}, c.rows, {.shrink_height = true, .max_height = 100});
    EXPECT_FLOAT_EQ(s.rect.h, c.height) << c.rows << " rows";
  }
  // The kit asks for the frame again while the measured height settles.
  kit::Headless h(300, 400);
  kit_areas_scroll_frame(h, {}, 3, {.shrink_height = true, .max_height = 100});
  EXPECT_TRUE(h.kit().wants_repaint());
  kit_areas_scroll_frame(h, {}, 3, {.shrink_height = true, .max_height = 100});
  kit_areas_scroll_frame(h, {}, 3, {.shrink_height = true, .max_height = 100});
  kit_areas_scroll_frame(h, {}, 3, {.shrink_height = true, .max_height = 100});
  EXPECT_FALSE(h.kit().wants_repaint());
}

namespace {
struct KitAreasLayers {
  kit::Layer main, outer, inner;
  kit::Rect outer_rect, inner_rect;
  bool outer_top = false, inner_top = false;
  bool clicked_outside = false;
};

// The main window, a popup at (40, 40), and, drawn inside it, a popup at
// (120, 100); `modal` makes the inner one a dimming modal.
KitAreasLayers kit_areas_nested(kit::Headless& h, kit::FrameInput input, bool inner_shown, bool modal) {
  KitAreasLayers out;
  h.frame(std::move(input), [&](gui::Ui& ui) {
    out.main = kit::current_layer();
    kit::Popup outer(ui, "outer", {.placement = {{40, 40}, kit::Corner::TopLeft}, .width = 200});
    ImGui::Dummy(ImVec2(200, 150));
    out.outer = outer.layer();
    out.outer_rect = outer.rect();
    out.clicked_outside = outer.clicked_outside();
    if (inner_shown) {
      kit::PopupOptions options{.placement = {{120, 100}, kit::Corner::TopLeft}, .width = 100};
      if (modal) {
        options = kit::dimming_modal(100, {.fill = gui::Color::grey(56)});
      }
      kit::Popup inner(ui, "inner", options);
      ImGui::Dummy(ImVec2(100, 100));
      out.inner = inner.layer();
      out.inner_rect = inner.rect();
      out.inner_top = inner.topmost();
    }
    out.outer_top = outer.topmost();
  });
  return out;
}
}  // namespace

TEST(ViewKitAreas, TopmostLayerUnderNestedPopups) {
  kit::Headless h(400, 400);
  KitAreasLayers l;
  for (int i = 0; i < 3; ++i) l = kit_areas_nested(h, {}, true, false);
  ASSERT_NE(l.outer, l.main);
  ASSERT_NE(l.inner, l.outer);
  EXPECT_EQ(l.outer_rect, (kit::Rect{40, 40, 200, 150}));
  EXPECT_EQ(l.inner_rect, (kit::Rect{120, 100, 100, 100}));

  std::optional<kit::Layer> in_both, in_outer, in_inner_only, outside;
  h.frame([&](gui::Ui&) {
    in_both = kit::topmost_at(150, 150);
    in_outer = kit::topmost_at(50, 50);
    in_inner_only = kit::topmost_at(210, 195);
    outside = kit::topmost_at(300, 350);
  });
  EXPECT_EQ(in_both, l.inner);
  EXPECT_EQ(in_outer, l.outer);
  EXPECT_EQ(in_inner_only, l.inner);
  EXPECT_EQ(outside, l.main);
  EXPECT_TRUE(l.inner_top);
  EXPECT_TRUE(l.outer_top);  // its own nested popup does not cover it

  // Once the inner popup is gone, the outer one is on top where it was.
  for (int i = 0; i < 2; ++i) l = kit_areas_nested(h, {}, false, false);
  h.frame([&](gui::Ui&) { in_both = kit::topmost_at(150, 150); });
  EXPECT_EQ(in_both, l.outer);
  EXPECT_FALSE(kit::topmost_modal().has_value());
}

TEST(ViewKitAreas, AModalCoversEveryLayerUnderIt) {
  kit::Headless h(400, 400);
  KitAreasLayers l;
  for (int i = 0; i < 3; ++i) l = kit_areas_nested(h, {}, true, true);
  EXPECT_EQ(l.inner_rect.x, 150);  // centred on the display
  EXPECT_EQ(l.inner_rect.w, 100);
  std::optional<kit::Layer> corner, on_outer, modal;
  h.frame([&](gui::Ui&) {
    corner = kit::topmost_at(5, 5);
    on_outer = kit::topmost_at(50, 50);
    modal = kit::topmost_modal();
  });
  EXPECT_EQ(corner, l.inner);
  EXPECT_EQ(on_outer, l.inner);
  EXPECT_EQ(modal, l.inner);
  EXPECT_TRUE(l.inner_top);
}

TEST(ViewKitAreas, ClickOutsideAPopup) {
  struct Case {
    const char* name;
    float press_x, press_y, release_x, release_y;
    bool outside;
  };
  const std::vector<Case> cases = {
      {"press and release outside", 300, 300, 300, 300, true},
      {"press and release inside", 60, 60, 60, 60, false},
      {"pressed inside, released outside", 60, 60, 300, 300, false},
  };
  for (const auto& c : cases) {
    kit::Headless h(400, 400);
    for (int i = 0; i < 2; ++i) kit_areas_nested(h, {}, false, false);
    bool seen = false;
    for (auto event : {kit::InputEvent{kit::PointerMove{c.press_x, c.press_y}},
                       kit::InputEvent{kit::PointerButton{0, true, c.press_x, c.press_y}},
                       kit::InputEvent{kit::PointerButton{0, false, c.release_x, c.release_y}}}) {
      seen = kit_areas_nested(h, kit::FrameInput({event}), false, false).clicked_outside || seen;
    }
    EXPECT_EQ(seen, c.outside) << c.name;
  }
}

TEST(ViewKitAreas, ThePopupNamesItselfAndPaintsItsFrame) {
  kit::Headless h(400, 400);
  const auto draw = [&](gui::Ui& ui) {
    kit::Popup p(ui, "feedback popover",
                 {.placement = {{390, 390}, kit::Corner::TopLeft},
                  .width = 100,
                  .look = {.fill = gui::Color::grey(56), .radius = 6, .margin = kit::Margins::all(12),
                           .shadow = parvel_ui::theme::Shadow{{0, 6}, 24, 0, gui::Color{0, 0, 0, 120}}},
                  .name = "Not helpful"});
    ImGui::Dummy(ImVec2(100, 40));
  };
  for (int i = 0; i < 3; ++i) h.frame(draw);
  const auto* node = h.widget("Not helpful");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->kind, gui::AccessKind::Dialog);
  // Margins count in its size; kept inside the 400 x 400 display.
  EXPECT_FLOAT_EQ(node->width, 124);
  EXPECT_FLOAT_EQ(node->height, 64);
  EXPECT_FLOAT_EQ(node->x, 400 - 124);
  EXPECT_FLOAT_EQ(node->y, 400 - 64);
}

TEST(ViewKitAreas, ExactPanelClipsAndMeasuresItsContent) {
  kit::Headless h(400, 400);
  kit::Rect inner;
  float content = -1;
  ImVec2 first;
  const auto draw = [&](gui::Ui& ui) {
    kit::Panel panel(ui, "input", {20, 300, 360, 80}, {.fill = gui::Color::grey(51), .margin = {12, 12, 12, 12}});
    first = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(50, 30));
    ImGui::Dummy(ImVec2(50, 30));
    inner = panel.inner();
    content = panel.content_height();
  };
  for (int i = 0; i < 2; ++i) h.frame(draw);
  EXPECT_EQ(inner, (kit::Rect{32, 312, 336, 56}));
  EXPECT_FLOAT_EQ(first.x, 32);
  EXPECT_FLOAT_EQ(first.y, 312);
  // 12 + two rows with the theme's spacing between them + 12.
  EXPECT_GT(content, 12 + 60 + 12 - 0.5F);
  EXPECT_LT(content, 12 + 60 + 12 + 20);
}

TEST(ViewKitAreas, TheRunnersEventsReachTheViewsAndAConsumedKeyIsGone) {
  kit::Headless h(300, 300);
  gui::Kit& k = h.kit();
  // As the native runner does: ImGui is fed by its backend, the kit holds the
  // frame's events, and no input scope is open.
  k.set_frame_events({kit::PointerMove{3, 4}, kit::KeyEvent{kit::Key::Enter, true, false, {}},
                      kit::TextInput{"a"}});
  k.begin_frame(300, 300);
  ImGui::Begin("runner");
  std::vector<kit::InputEvent> seen = kit::input().events();
  const bool consumed = view::consume_plain_enter();
  const bool again = view::consume_plain_enter();
  const std::vector<kit::InputEvent> left = kit::input().events();
  gui::Ui ui(k);
  kit::set_cursor(ui, gui::Cursor::ZoomIn);
  kit::set_cursor(ui, gui::Cursor::Hand);
  ImGui::End();
  k.end_frame();
  EXPECT_EQ(seen.size(), 3U);
  EXPECT_TRUE(consumed);
  EXPECT_FALSE(again);
  ASSERT_EQ(left.size(), 2U);
  EXPECT_EQ(left[0], kit::InputEvent(kit::PointerMove{3, 4}));
  EXPECT_EQ(left[1], kit::InputEvent(kit::TextInput{"a"}));
  EXPECT_EQ(k.requested_cursor(), gui::Cursor::Hand);  // the last ask wins
  k.begin_frame(300, 300);
  EXPECT_FALSE(k.requested_cursor().has_value());  // asked again each frame
  k.end_frame();
}

namespace {
// A 100-point scroll area holding a 20-point button, then 20-point rows
// (200 points in all); whether the button is held and was clicked.
struct KitAreasDragged {
  float offset = 0;
  bool held = false;
  bool clicked = false;
};

KitAreasDragged kit_areas_drag_frame(kit::Headless& h, std::vector<kit::InputEvent> events, int rows = 9,
                                     bool sticky = false) {
  KitAreasDragged out;
  h.frame(kit::FrameInput(std::move(events)), [&](gui::Ui& ui) {
    kit::ScrollArea area(ui, "dragged", {.stick_to_bottom = sticky, .max_height = 100});
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    out.clicked = ImGui::Button("Button", ImVec2(100, 20));
    out.held = ImGui::IsItemActive();
    for (int i = 0; i < rows; ++i) ImGui::Dummy(ImVec2(100, 20));
    ImGui::PopStyleVar();
    out.offset = area.offset();
  });
  return out;
}

kit::InputEvent kit_areas_button(float y, bool pressed) { return kit::PointerButton{0, pressed, 50, y}; }
}  // namespace

TEST(ViewKitAreas, DraggingTheContentScrollsIt) {
  kit::Headless h(300, 400);
  kit_areas_drag_frame(h, {kit::PointerMove{50, 90}});
  kit_areas_drag_frame(h, {kit_areas_button(90, true)});
  kit_areas_drag_frame(h, {kit::PointerMove{50, 60}});
  EXPECT_FLOAT_EQ(kit_areas_drag_frame(h, {kit::PointerMove{50, 50}}).offset, 30);
  // Past the end it stops there; the way back follows the pointer again.
  kit_areas_drag_frame(h, {kit::PointerMove{50, -200}});
  EXPECT_FLOAT_EQ(kit_areas_drag_frame(h, {kit::PointerMove{50, -180}}).offset, 100);
  kit_areas_drag_frame(h, {kit_areas_button(-180, false)});
  // Released: moving no longer scrolls.
  kit_areas_drag_frame(h, {kit::PointerMove{50, 90}});
  EXPECT_FLOAT_EQ(kit_areas_drag_frame(h, {}).offset, 80);
}

TEST(ViewKitAreas, APressOnAWidgetInAScrollAreaStaysTheWidgets) {
  kit::Headless h(300, 400);
  kit_areas_drag_frame(h, {kit::PointerMove{50, 18}});
  EXPECT_TRUE(kit_areas_drag_frame(h, {kit_areas_button(18, true)}).held);
  kit_areas_drag_frame(h, {kit::PointerMove{50, 14}});
  const auto moved = kit_areas_drag_frame(h, {kit::PointerMove{50, 12}});
  EXPECT_TRUE(moved.held);
  EXPECT_FLOAT_EQ(moved.offset, 0);
  EXPECT_TRUE(kit_areas_drag_frame(h, {kit_areas_button(12, false)}).clicked);
}

TEST(ViewKitAreas, DraggingAStickyAreaOffTheEndLetsGoOfIt) {
  kit::Headless h(300, 400);
  int rows = 9;
  for (int i = 0; i < 3; ++i) kit_areas_drag_frame(h, {}, rows, true);
  EXPECT_FLOAT_EQ(kit_areas_drag_frame(h, {kit::PointerMove{50, 50}}, rows, true).offset, 100);
  kit_areas_drag_frame(h, {kit_areas_button(50, true)}, rows, true);
  kit_areas_drag_frame(h, {kit::PointerMove{50, 75}}, rows, true);
  kit_areas_drag_frame(h, {kit_areas_button(75, false)}, rows, true);
  rows = 12;  // the content grows; the view stays where the drag left it
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(kit_areas_drag_frame(h, {}, rows, true).offset, 75);
}

namespace {
// A shrinking scroll area whose content is a square as wide as the area lets
// it be (as the Window page's tiles are), under a limit between the
// content's two heights with and without room kept for a scroll bar.
struct KitAreasSquare {
  float available = 0;
  kit::Rect rect;
};

KitAreasSquare kit_areas_square_frame(kit::Headless& h, float max_height) {
  KitAreasSquare out;
  h.frame([&](gui::Ui& ui) {
    kit::ScrollArea area(ui, "square", {.shrink_height = true, .max_height = max_height});
    out.available = ui.available_width();
    ImGui::Dummy(ImVec2(out.available, out.available));
    out.rect = area.rect();
  });
  return out;
}
}  // namespace

TEST(ViewKitAreas, AScrollAreaWhoseContentFollowsItsWidthComesToRest) {
  // A bar that took room would flip the area between two layouts for ever:
  // with it the narrower square fits, without it the wider one does not.
  kit::Headless h(300, 400);
  const float width = kit_areas_square_frame(h, 1000).rect.w;
  for (const float limit : {width - 3, width - 1, width + 1}) {
    SCOPED_TRACE(limit);
    for (int i = 0; i < 4; ++i) kit_areas_square_frame(h, limit);
    for (int i = 0; i < 4; ++i) {
      const KitAreasSquare s = kit_areas_square_frame(h, limit);
      EXPECT_FLOAT_EQ(s.available, width) << "the bar takes no room";
      EXPECT_FLOAT_EQ(s.rect.h, std::min(limit, width));
      EXPECT_FALSE(h.kit().wants_repaint()) << "frame " << i;
      EXPECT_FALSE(h.kit().layout_changed()) << "frame " << i;
    }
  }
}

TEST(ViewKitAreas, TheFloatingBarScrollsByItsHandle) {
  // 100 points shown of 200: the handle is half the area and travels 50
  // points for the 100 the content can scroll. It lies 3 points inside the
  // area's right edge.
  kit::Headless h(300, 400);
  const auto area = [&](std::vector<kit::InputEvent> events) {
    float offset = 0;
    kit::Rect rect;
    h.frame(kit::FrameInput(std::move(events)), [&](gui::Ui& ui) {
      kit::ScrollArea scrolled(ui, "bar", {.max_height = 100});
      ImGui::Dummy(ImVec2(50, 200));
      offset = scrolled.offset();
      rect = scrolled.rect();
    });
    return std::pair{offset, rect};
  };
  const kit::Rect r = area({}).second;
  area({});
  const float x = r.right() - 5;
  const auto press = [&](float y, bool down) { return kit::InputEvent(kit::PointerButton{0, down, x, y}); };

  // Dragged by its middle: the content follows twice as far.
  area({kit::PointerMove{x, r.y + 25}});
  area({press(r.y + 25, true)});
  area({kit::PointerMove{x, r.y + 45}});
  EXPECT_FLOAT_EQ(area({}).first, 40);
  area({kit::PointerMove{x, r.y + 200}});  // held past the end: at the end
  EXPECT_FLOAT_EQ(area({}).first, 100);
  area({press(r.y + 200, false)});
  // A press on the track above the handle brings the handle's middle there.
  area({kit::PointerMove{x, r.y + 35}});
  area({press(r.y + 35, true)});
  EXPECT_FLOAT_EQ(area({}).first, 20);
  area({press(r.y + 35, false)});
}
