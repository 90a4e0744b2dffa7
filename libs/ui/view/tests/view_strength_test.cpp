// The strength row driven by scripted pointer and key input: which actions
// a drag, a click, a double click and the arrow keys give, and how the value
// is shown.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/strength.hpp"
#include "tandel_core/strength.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
namespace action = parvel_ui::view::action;

namespace {

// The slider's node of the last frame (the label shares its name).
const gui::AccessNode* strength_slider_node(kit::Headless& h) {
  for (const auto& node : h.kit().access().last_frame())
    if (node.kind == gui::AccessKind::Slider) return &node;
  return nullptr;
}

// One strength row whose shown value follows the actions as the chat state
// would: a drag or key step shows its value at once.
struct StrengthRig {
  kit::Headless h{400, 200};
  tandel_core::strength::StrengthState edit;
  double value = 1.0;
  bool enabled = true;
  float shift = 0;  // the row drawn this far right of where the window puts it
  view::Actions all;

  StrengthRig() {
    edit.name = "  Warmth ";
    // The atlas gains the row's font sizes over the first frames.
    for (int i = 0; i < 3; ++i) draw({});
  }

  kit::Headless::Draw drawer() {
    return [this](gui::Ui& ui) {
      const ImVec2 at = ImGui::GetCursorScreenPos();
      ImGui::SetCursorScreenPos(ImVec2(at.x + shift, at.y));
      view::Actions actions;
      view::strength_row(ui, {&edit, value, enabled}, actions);
      for (const auto& a : actions) {
        if (const auto* drag = std::get_if<action::DragStrength>(&a)) value = drag->value;
        if (const auto* key = std::get_if<action::KeyStrength>(&a)) value = key->value;
        all.push_back(a);
      }
    };
  }
  void draw(std::vector<kit::InputEvent> events) { h.frame(kit::FrameInput(std::move(events)), drawer()); }
  const gui::AccessNode& slider() {
    const gui::AccessNode* node = strength_slider_node(h);
    EXPECT_NE(node, nullptr);
    return *node;
  }
  // The pointer's x for a percent: the track runs 2 points inside each end.
  // Pointers sit on whole points (the toolkit floors them).
  float x_of(double percent) {
    const auto& s = slider();
    return std::round(s.x + 2 + static_cast<float>(percent / 200.0) * (s.width - 4));
  }
  float y() { return slider().y + slider().height / 2; }
  // The handle's centre at the value shown, as it is painted.
  float handle() {
    const auto& s = slider();
    return s.x + 2 + static_cast<float>(view::strength_percent(value) / 200.0) * (s.width - 4);
  }
  // Moves the row so that the handle's centre stands on a whole point, where
  // pointers can be put at whole distances from it.
  void handle_on_a_whole_point() {
    shift += std::ceil(handle()) - handle();
    draw({});
  }
};

}  // namespace

TEST(ViewStrength, DragSendsEveryChangeThenOneRelease) {
  StrengthRig rig;
  const float y = rig.y();
  rig.draw({kit::PointerMove{rig.x_of(100), y}});
  rig.draw({kit::PointerButton{0, true, rig.x_of(100), y}});
  rig.draw({kit::PointerMove{rig.x_of(130), y}});
  rig.draw({kit::PointerMove{rig.x_of(130), y}});  // no change: nothing sent
  rig.draw({kit::PointerMove{rig.x_of(160), y}});
  rig.draw({kit::PointerButton{0, false, rig.x_of(160), y}});
  const view::Actions expected = {action::DragStrength{1.3}, action::DragStrength{1.6}, action::ReleaseStrength{1.6}};
  EXPECT_EQ(rig.all, expected);
}

TEST(ViewStrength, ClickOnTheTrackMovesThereAndReleases) {
  StrengthRig rig;
  const float y = rig.y();
  rig.draw({kit::PointerMove{rig.x_of(40), y}});
  rig.draw({kit::PointerButton{0, true, rig.x_of(40), y}});
  rig.draw({kit::PointerButton{0, false, rig.x_of(40), y}});
  const view::Actions expected = {action::DragStrength{0.4}, action::ReleaseStrength{0.4}};
  EXPECT_EQ(rig.all, expected);
}

TEST(ViewStrength, ClickOnTheHandleOnlyReleases) {
  StrengthRig rig;
  const float x = rig.x_of(100);
  const float y = rig.y();
  rig.draw({kit::PointerMove{x, y}});
  rig.draw({kit::PointerButton{0, true, x, y}});
  rig.draw({kit::PointerButton{0, false, x, y}});
  const view::Actions expected = {action::ReleaseStrength{1.0}};
  EXPECT_EQ(rig.all, expected);
}

// A press on the handle, as the press draws it (2.5 points each side of its
// centre), keeps the value when let go unmoved, and a drag from there moves
// it by the pointer's travel, without a jump as it starts; a press on the
// track beside it takes the value under the pointer. 1.08 points a percent.
TEST(ViewStrength, APressOnTheHandleKeepsTheValueAndADragFromItMovesByTheTravel) {
  struct Case {
    const char* name;
    float press;              // points right of the handle's centre
    std::vector<float> then;  // the pointer's places after, the last let go at
    std::vector<int> dragged;
    int released;
  };
  const std::vector<Case> cases = {
      {"on its centre", 0, {}, {}, 146},
      {"1 point right", 1, {}, {}, 146},
      {"1 point left", -1, {}, {}, 146},
      {"2 points right", 2, {}, {}, 146},
      {"2 points left", -2, {}, {}, 146},
      {"3 points right: the track", 3, {}, {149}, 149},
      {"3 points left: the track", -3, {}, {143}, 143},
      {"far out on the track", -100, {}, {53}, 53},
      {"2 points right, dragged 27 right", 2, {29}, {171}, 171},
      {"2 points left, dragged 54 left and back", -2, {-56, -2}, {96, 146}, 146},
      {"1 point right, held still", 1, {1, 1}, {}, 146},
      {"3 points right, dragged 27 right", 3, {30}, {149, 174}, 174},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StrengthRig rig;
    rig.value = 1.46;
    rig.handle_on_a_whole_point();
    ASSERT_NEAR(rig.slider().width, 220.0F, 1e-3);
    const float h = std::round(rig.handle());
    ASSERT_NEAR(rig.handle(), h, 1e-3);
    const float y = rig.y();
    rig.draw({kit::PointerMove{h + c.press, y}});
    rig.draw({kit::PointerButton{0, true, h + c.press, y}});
    float at = h + c.press;
    for (const float x : c.then) {
      at = h + x;
      rig.draw({kit::PointerMove{at, y}});
    }
    rig.draw({kit::PointerButton{0, false, at, y}});
    view::Actions expected;
    for (const int p : c.dragged) expected.emplace_back(action::DragStrength{p / 100.0});
    expected.emplace_back(action::ReleaseStrength{c.released / 100.0});
    EXPECT_EQ(rig.all, expected);
  }
}

TEST(ViewStrength, DoubleClickReleasesThenResets) {
  StrengthRig rig;
  rig.value = 0.75;
  rig.draw({});
  const float x = rig.x_of(75);
  const float y = rig.y();
  rig.draw({kit::PointerMove{x, y}});
  rig.draw({kit::PointerButton{0, true, x, y}});
  rig.draw({kit::PointerButton{0, false, x, y}});
  rig.draw({kit::PointerButton{0, true, x, y}});
  rig.draw({kit::PointerButton{0, false, x, y}});
  const view::Actions expected = {action::ReleaseStrength{0.75}, action::ResetStrength{}};
  EXPECT_EQ(rig.all, expected);
}

TEST(ViewStrength, ArrowKeysStepWhileFocusedAndStopAtTheEnds) {
  StrengthRig rig;
  rig.value = 2.0;
  rig.draw({});
  // A click on the handle gives the slider the keyboard focus.
  const float x = rig.x_of(200);
  const float y = rig.y();
  rig.draw({kit::PointerMove{x, y}});
  rig.draw({kit::PointerButton{0, true, x, y}});
  rig.draw({kit::PointerButton{0, false, x, y}});
  rig.draw({kit::PointerMove{x, y + 60}});
  ASSERT_EQ(rig.all, (view::Actions{action::ReleaseStrength{2.0}}));
  rig.all.clear();

  rig.draw({kit::KeyEvent{kit::Key::Right}});
  EXPECT_TRUE(rig.all.empty()) << "at 200 % the right arrow changes nothing";
  rig.draw({kit::KeyEvent{kit::Key::Left}});
  rig.draw({kit::KeyEvent{kit::Key::Left}, kit::KeyEvent{kit::Key::Left, true, true}});
  rig.draw({kit::KeyEvent{kit::Key::Right}});
  const view::Actions expected = {action::KeyStrength{1.99}, action::KeyStrength{1.97}, action::KeyStrength{1.98}};
  ASSERT_EQ(rig.all.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(std::get<action::KeyStrength>(rig.all[i]).value, std::get<action::KeyStrength>(expected[i]).value, 1e-9);
}

TEST(ViewStrength, TabGivesTheArrowsAndSpaceIsAClick) {
  StrengthRig rig;
  rig.value = 1.2;
  rig.draw({kit::KeyEvent{kit::Key::Tab}});
  ASSERT_EQ(rig.h.kit().access().focused_ids().size(), 1U);
  EXPECT_EQ(rig.h.kit().access().focused_ids().front(), rig.slider().id);
  rig.draw({kit::KeyEvent{kit::Key::Right}});
  rig.draw({kit::KeyEvent{kit::Key::Space}});
  rig.draw({kit::KeyEvent{kit::Key::Left, true, false, kit::Mods{.shift = true}}});
  ASSERT_EQ(rig.all.size(), 2U) << "Shift+arrow is no step";
  EXPECT_NEAR(std::get<action::KeyStrength>(rig.all[0]).value, 1.21, 1e-9);
  EXPECT_NEAR(std::get<action::ReleaseStrength>(rig.all[1]).value, 1.21, 1e-9);
}

TEST(ViewStrength, ArrowKeysDoNothingWithoutFocus) {
  StrengthRig rig;
  rig.draw({kit::KeyEvent{kit::Key::Right}});
  rig.draw({kit::KeyEvent{kit::Key::Left}});
  EXPECT_TRUE(rig.all.empty());
}

TEST(ViewStrength, DisabledRowTakesNoInput) {
  StrengthRig rig;
  rig.enabled = false;
  rig.draw({});
  EXPECT_FALSE(rig.slider().enabled);
  const float y = rig.y();
  rig.draw({kit::PointerMove{rig.x_of(40), y}});
  rig.draw({kit::PointerButton{0, true, rig.x_of(40), y}});
  rig.draw({kit::PointerButton{0, false, rig.x_of(40), y}});
  EXPECT_TRUE(rig.all.empty());
}

TEST(ViewStrength, ShownPercentRoundsAndClamps) {
  struct Case {
    double value;
    std::uint32_t percent;
  };
  for (const Case c : {Case{1.234, 123}, Case{1.0, 100}, Case{0.005, 1}, Case{2.5, 200}, Case{-0.3, 0},
                       Case{std::nan(""), 0}, Case{1.995, 200}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(view::strength_percent(c.value), c.percent);
  }
  // The slider tells assistive technology the same value.
  StrengthRig rig;
  rig.value = 1.234;
  rig.draw({});
  EXPECT_EQ(rig.slider().value, "123");
}

TEST(ViewStrength, PercentKeepsItsSignWithTheNumber) {
  struct Case {
    const char* tag;
    const char* text;
  };
  for (const Case c : {Case{"de", "200\u00A0%"}, Case{"fr", "200\u00A0%"}, Case{"en", "200%"}}) {
    SCOPED_TRACE(c.tag);
    parvel_ui::l10n::set(c.tag);
    EXPECT_EQ(view::strength_text(200), c.text);
  }
  parvel_ui::l10n::testing::reset();
}

TEST(ViewStrength, SliderWidthStaysBetween60And220) {
  for (const float width : {120.0F, 300.0F, 900.0F}) {
    SCOPED_TRACE(width);
    kit::Headless h(width, 200);
    tandel_core::strength::StrengthState edit;
    h.frame([&](gui::Ui& ui) {
      view::Actions actions;
      view::strength_row(ui, {&edit, 1.0, true}, actions);
    });
    const gui::AccessNode* slider = strength_slider_node(h);
    ASSERT_NE(slider, nullptr);
    EXPECT_GE(slider->width, 60.0F);
    EXPECT_LE(slider->width, 220.0F);
    if (width == 120.0F) EXPECT_EQ(slider->width, 60.0F);
    if (width == 900.0F) EXPECT_EQ(slider->width, 220.0F);
  }
}

TEST(ViewStrength, TipNamesTheTrimmedEdit) {
  EXPECT_EQ(view::strength_tip("  Warmth \n"), "Strength of \u201CWarmth\u201D: drag to taste, no message, no credits");
}
