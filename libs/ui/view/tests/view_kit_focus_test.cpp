// The kit's keyboard focus order in headless frames: Tab and Shift+Tab
// through the controls in drawing order, Space and Enter pressing the focused
// one, the focus look, a text field as one stop, modals and menus keeping the
// focus inside and giving it back to their opener as they close, and a
// control out of sight scrolled into view.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/view/controls.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace kit = parvel_ui::view::kit;
namespace controls = parvel_ui::view::controls;

namespace {

const kit::Mods focus_shift{.shift = true};

// Makes the input of one frame: a single key going down, with no release after it. A test that
// needs the key to come up again sends that event itself.
kit::FrameInput focus_key(kit::Key key, kit::Mods mods = {}, bool repeat = false) {
  return kit::FrameInput({kit::KeyEvent{key, true, repeat, mods}});
}

// The name of the widget with the keyboard focus in the last frame; "" for
// none, "?" for one that recorded no node.
std::string focus_name(kit::Headless& h) {
  // The nodes come from what the last frame recorded, so call this after a frame. An id that has
  // the focus but no node gives "?", which keeps a missing record apart from no focus at all.
  const auto nodes = h.kit().access().focused();
  if (!nodes.empty()) return nodes.front()->text;
  return h.kit().access().focused_ids().empty() ? "" : "?";
}

// Buttons A to D, B disabled; the clicks of the last frame.
struct FocusButtons {
  kit::Headless h;
  std::vector<std::string> clicked;
  bool b_disabled = true;
  void draw(gui::Ui& ui) {
    // Cleared at the start of every draw, so a click must be checked before the next frame is run.
    clicked.clear();
    for (const char* name : {"A", "B", "C", "D"}) {
      // The guard lives for one pass of the loop, so disabling B does not reach C or D. The name
      // is compared as a string because two `const char*` would compare addresses.
      kit::Disabled off(ui, b_disabled && std::string(name) == "B");
      if (view::Push{.label = name}.ui(ui).clicked) clicked.emplace_back(name);
    }
  }
  void frame(kit::FrameInput input = {}) {
    h.frame(std::move(input), [this](gui::Ui& ui) { draw(ui); });
  }
  void key(kit::Key key, kit::Mods mods = {}, bool repeat = false) { frame(focus_key(key, mods, repeat)); }
};

// How many vertices of the current frame's window draw list wear the colour.
std::size_t focus_vertices_of(const char* window, ImU32 colour) {
  // Looks the window up in the current ImGui context. A window that was never drawn counts as 0,
  // the same as one without the colour, so a test that expects 0 should also have a step that
  // expects more.
  const ImGuiWindow* w = ImGui::FindWindowByName(window);
  if (!w) return 0;
  std::size_t n = 0;
  // The match is exact, alpha included: the faded vertices ImGui adds at the edges of antialiased
  // shapes are not counted.
  for (const ImDrawVert& v : w->DrawList->VtxBuffer)
    if (v.col == colour) ++n;
  return n;
}

}  // namespace

// With B disabled the order is A, C, D. Four Tabs therefore end on A again, and four Shift+Tabs
// from no focus give D, C, A, D.
TEST(ViewKitFocus, TabAndShiftTabWalkTheEnabledControlsInDrawingOrderAndWrap) {
  struct Case {
    const char* name;
    std::vector<std::pair<kit::Key, kit::Mods>> keys;
    std::vector<std::string> focused;  // after each key
  };
  const kit::Mods plain{};
  const std::vector<Case> cases = {
      {"forwards past the disabled one, round to the first",
       {{kit::Key::Tab, plain}, {kit::Key::Tab, plain}, {kit::Key::Tab, plain}, {kit::Key::Tab, plain}},
       {"A", "C", "D", "A"}},
      {"backwards from nothing starts at the last",
       {{kit::Key::Tab, focus_shift}, {kit::Key::Tab, focus_shift}, {kit::Key::Tab, focus_shift},
        {kit::Key::Tab, focus_shift}},
       {"D", "C", "A", "D"}},
      {"there and back",
       {{kit::Key::Tab, plain}, {kit::Key::Tab, plain}, {kit::Key::Tab, focus_shift}},
       {"A", "C", "A"}},
      {"Control+Tab and the arrows move nothing",
       {{kit::Key::Tab, plain}, {kit::Key::Tab, kit::Mods{.command = true}}, {kit::Key::Down, plain}},
       {"A", "A", "A"}},
  };
  // Each case gets a new scene, so no focus carries over, and the first frame shows that nothing
  // is focused until a key asks for it. `focused[i]` belongs to `keys[i]`, so the two lists must
  // have the same length.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FocusButtons f;
    f.frame();
    EXPECT_EQ(focus_name(f.h), "");
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      f.key(c.keys[i].first, c.keys[i].second);
      EXPECT_EQ(focus_name(f.h), c.focused[i]) << "after key " << i;
      // Moving the focus must not press anything, neither the control it leaves nor the one it
      // reaches.
      EXPECT_TRUE(f.clicked.empty());
    }
  }

  // Two Tabs in one frame step twice; an enabled B joins the order.
  FocusButtons f;
  // The first event moves from nothing to A and the second from A to B. The second is marked as a
  // repeat, so a held Tab keeps walking, whereas the repeats of a held Enter press nothing in the
  // next test.
  f.b_disabled = false;
  f.frame();
  f.frame(kit::FrameInput({kit::KeyEvent{kit::Key::Tab}, kit::KeyEvent{kit::Key::Tab, true, true}}));
  EXPECT_EQ(focus_name(f.h), "B");
}

// Only a fresh, plain key down presses. The repeat, Shift+Enter and release rows expect an empty
// list, so holding Enter cannot press a button over and over.
TEST(ViewKitFocus, SpaceOrEnterPressesTheFocusedControlOnly) {
  struct Case {
    const char* name;
    kit::FrameInput input;
    std::vector<std::string> clicked;
  };
  const std::vector<Case> cases = {
      {"Space", focus_key(kit::Key::Space), {"C"}},
      {"Enter", focus_key(kit::Key::Enter), {"C"}},
      {"a held key's repeats", focus_key(kit::Key::Enter, {}, true), {}},
      {"Shift+Enter", focus_key(kit::Key::Enter, focus_shift), {}},
      {"a release", kit::FrameInput({kit::KeyEvent{kit::Key::Space, false}}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FocusButtons f;
    f.frame();
    // Two Tabs reach C, not B: the first goes to A and the second passes the disabled B.
    f.key(kit::Key::Tab);
    f.key(kit::Key::Tab);
    ASSERT_EQ(focus_name(f.h), "C");
    f.frame(c.input);
    EXPECT_EQ(f.clicked, c.clicked);
    EXPECT_EQ(focus_name(f.h), "C") << "pressing keeps the focus";
  }

  // Without a focus, Space and Enter are left in the input for others.
  FocusButtons f;
  f.frame();
  bool left = false;
  // The check runs after the buttons are drawn, in the same frame. Had one of them used up Enter,
  // `pressed` would be false by then, so the order of these two lines is the point of the test.
  f.h.frame(focus_key(kit::Key::Enter), [&](gui::Ui& ui) {
    f.draw(ui);
    left = kit::input().pressed(kit::Key::Enter, {});
  });
  EXPECT_TRUE(f.clicked.empty());
  EXPECT_TRUE(left);
}

TEST(ViewKitFocus, APointerPressTakesTheFocusAway) {
  FocusButtons f;
  f.frame();
  f.key(kit::Key::Tab);
  ASSERT_EQ(focus_name(f.h), "A");
  ASSERT_NE(f.h.widget("D"), nullptr);
  // The position is read once, before the press, so press and release land on the same spot two
  // units inside D's corner.
  const float x = f.h.widget("D")->x + 2;
  const float y = f.h.widget("D")->y + 2;
  // A press anywhere: the pointer decides, the focus look goes.
  f.frame(kit::FrameInput({kit::PointerButton{0, true, x, y}}));
  f.frame(kit::FrameInput({kit::PointerButton{0, false, x, y}}));
  // The click is looked for after the release frame, since each draw empties the list. D is
  // pressed by the pointer without gaining the keyboard focus, which is why the Space that follows
  // presses nothing.
  EXPECT_EQ(f.clicked, std::vector<std::string>{"D"});
  EXPECT_EQ(focus_name(f.h), "");
  f.key(kit::Key::Space);
  EXPECT_TRUE(f.clicked.empty());
}

namespace {

// Controls drawn by name: "~name" is a text field, which takes the keyboard
// when the focus comes to it; "|" starts another child area of the window;
// "-name" is a disabled button; "^name" a button far down its area, out of
// sight.
struct FocusScene {
  // Tests change `controls` between frames to make a control vanish, turn disabled or be replaced
  // while it has the focus. The text field is only an imitation, a recorded node with a blank of
  // the same size, so its keyboard state is kept in `typing` and not in ImGui.
  kit::Headless h{400, 400};
  std::vector<std::string> controls;
  std::vector<std::string> clicked;
  std::string typing;  // the field holding the keyboard
  void draw(gui::Ui& ui) {
    clicked.clear();
    int areas = 0;
    for (const auto& name : controls) {
      if (name == "|") {
        // Starting an area closes the one before it, and the first "|" has none to close. The
        // raised count then serves as the child's id: 1 for the first area, 2 for the second.
        // Controls listed before any "|" sit directly in the window.
        if (areas++ > 0) ImGui::EndChild();
        ImGui::BeginChild(areas, ImVec2(0, 120));
      } else if (name.starts_with("~")) {
        const std::string label = name.substr(1);
        // The id is made from the name and not from the position in the list, so the field stays
        // the same control when the buttons before it disappear.
        const ImGuiID id = ImGui::GetID(name.c_str());
        // The kit is told whether this field holds the keyboard now, and its answer decides what
        // happens to `typing`. Both answers must be acted on, or the next frame would report the
        // wrong holder.
        const kit::FieldFocus keys = kit::field_stop(id, typing == label);
        if (keys == kit::FieldFocus::Take) typing = label;
        if (keys == kit::FieldFocus::Leave) typing.clear();
        const ImVec2 at = ImGui::GetCursorScreenPos();
        // Nothing else would record this field, so it enters its own node. Without it `focus_name`
        // would have no label to return for the field.
        ui.kit().access().record({id, gui::AccessKind::TextField, true, label, {}, false, at.x, at.y, 100, 20});
        ImGui::Dummy(ImVec2(100, 20));
      } else if (name.starts_with("^")) {
        const ImVec2 at = ImGui::GetCursorPos();
        // The button lands 1000 below the cursor, far outside an area 120 high, and the cursor is
        // then put back so that the next control is drawn as if this one were not there.
        ImGui::SetCursorPos(ImVec2(at.x, at.y + 1000));
        if (view::Push{.label = name.substr(1)}.ui(ui).clicked) clicked.push_back(name.substr(1));
        ImGui::SetCursorPos(at);
      } else {
        const bool off = name.starts_with("-");
        kit::Disabled disabled(ui, off);
        const std::string label = off ? name.substr(1) : name;
        if (view::Push{.label = label}.ui(ui).clicked) clicked.push_back(label);
      }
    }
    // Closes the last area, which no further "|" has closed. `BeginChild` and `EndChild` must pair
    // up even when the area is empty.
    if (areas > 0) ImGui::EndChild();
  }
  void frame(kit::FrameInput input = {}) {
    h.frame(std::move(input), [this](gui::Ui& ui) { draw(ui); });
  }
};

}  // namespace

TEST(ViewKitFocus, AControlGoneHandsTheFocusToItsNeighbourInItsArea) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    std::string focused;
    std::vector<std::string> after;
    std::string neighbour;  // "" for none
  };
  // Without a field, the expected heir is the next control in the area, or the one before when
  // nothing follows. In the rows with a field the field wins, even from in front: with Send
  // disabled between "message" and "Mark", the focus goes to "message". Controls out of sight or
  // in another area do not count, and an area that keeps none of its controls drops the focus.
  const std::vector<Case> cases = {
      {"used and gone: the next one", {"A", "B", "C", "D"}, "B", {"A", "C", "D"}, "C"},
      {"disabled: the next one", {"A", "B", "C"}, "B", {"A", "-B", "C"}, "C"},
      {"the last one gone: the one before", {"A", "B", "C"}, "C", {"A", "B"}, "B"},
      {"another drawn in its place takes it", {"A", "Send", "D"}, "Send", {"A", "Stop", "D"}, "Stop"},
      {"a banner's only button: the field after it, not the button after that",
       {"OK", "~message", "Send", "Mark"}, "OK", {"~message", "Send", "Mark"}, "message"},
      {"two gone together: the field after them", {"A", "Download", "Not now", "~message", "Mark"}, "Not now",
       {"A", "~message", "Mark"}, "message"},
      {"a button gone disabled: the field before it, not the button after it", {"~message", "Send", "Mark"},
       "Send", {"~message", "-Send", "Mark"}, "message"},
      {"only a field left beside it", {"OK", "~message"}, "OK", {"~message"}, "message"},
      {"a neighbour far out of sight is passed over", {"|", "^Far", "Reply"}, "Reply", {"|", "^Far"}, ""},
      {"the nearest one in sight", {"|", "^Far", "Near", "Reply", "|", "Foot"}, "Reply",
       {"|", "^Far", "Near", "|", "Foot"}, "Near"},
      {"its whole area drawn anew: dropped", {"Row 1", "Row 2"}, "Row 2", {"Switch", "Menu"}, ""},
      {"no neighbour in another area", {"|", "Back", "|", "Close"}, "Close", {"|", "Back", "|"}, ""},
      {"neighbours in its own area only", {"|", "Head", "|", "A", "B", "|", "Foot"}, "B",
       {"|", "Head", "|", "A", "|", "Foot"}, "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FocusScene f;
    f.controls = c.before;
    f.frame();
    // A frame after each Tab: the one bringing a control into view.
    for (int i = 0; i < 8 && focus_name(f.h) != c.focused; ++i) {
      f.frame(focus_key(kit::Key::Tab));
      f.frame();
    }
    ASSERT_EQ(focus_name(f.h), c.focused);
    f.controls = c.after;
    // The handover is given three frames without input, so the checks below look at the settled
    // result and not at a step on the way.
    f.frame();
    f.frame();
    f.frame();
    EXPECT_EQ(focus_name(f.h), c.neighbour);
    // With no neighbour this searches for a bare "~", which no row contains, so `field` is false
    // and `typing` is expected to be empty.
    const bool field = std::find(c.after.begin(), c.after.end(), "~" + c.neighbour) != c.after.end();
    EXPECT_EQ(f.typing, field ? c.neighbour : "") << "a field taking the focus over takes the keyboard";
    f.frame(focus_key(kit::Key::Space));
    // A field that took over the focus also expects an empty list: Space there must not press a
    // button near it.
    EXPECT_EQ(f.clicked, c.neighbour.empty() || field ? std::vector<std::string>{}
                                                      : std::vector<std::string>{c.neighbour})
        << "Space presses the control that took the focus over, and only it";
  }

  // With the focus dropped, Tab starts again from the first.
  FocusScene f;
  f.controls = {"A", "B"};
  f.frame();
  f.frame(focus_key(kit::Key::Tab));
  // The focus is on B, the second control, when both are replaced. Tab then gives C and not D, so
  // the old position in the order is not remembered.
  f.frame(focus_key(kit::Key::Tab));
  f.controls = {"C", "D"};
  f.frame();
  f.frame();
  f.frame(focus_key(kit::Key::Tab));
  EXPECT_EQ(focus_name(f.h), "C");
}

// Both colours are compared exactly, so a change to the theme's button border or idle fill has to
// be repeated in these constants.
TEST(ViewKitFocus, AFocusedButtonWearsTheLightBorderAQuietOneItsBackground) {
  constexpr ImU32 ring = IM_COL32(154, 154, 154, 255);
  constexpr ImU32 idle_fill = IM_COL32(72, 72, 72, 255);
  kit::Headless h;
  const auto draw = [](gui::Ui& ui) {
    (void)view::Push{.label = "Quiet", .quiet = true}.ui(ui);
    (void)view::Push{.label = "Plain"}.ui(ui);
  };
  h.frame(draw);
  EXPECT_EQ(focus_vertices_of("headless", ring), 0U);
  // The baseline with nothing focused. The count must rise while Quiet has the focus and return to
  // this same number once the focus has moved on to Plain.
  const std::size_t fills = focus_vertices_of("headless", idle_fill);
  h.frame(focus_key(kit::Key::Tab), draw);
  ASSERT_EQ(focus_name(h), "Quiet");
  EXPECT_GT(focus_vertices_of("headless", ring), 0U) << "the focused button's border";
  EXPECT_GT(focus_vertices_of("headless", idle_fill), fills) << "the quiet button shows its fill";
  h.frame(focus_key(kit::Key::Tab), draw);
  ASSERT_EQ(focus_name(h), "Plain");
  EXPECT_GT(focus_vertices_of("headless", ring), 0U);
  EXPECT_EQ(focus_vertices_of("headless", idle_fill), fills) << "at rest the quiet button paints nothing again";
}

// A field as the message box keeps it: one stop between two buttons, taking
// the keyboard when Tab brings the focus and asking for it when nothing has it.
TEST(ViewKitFocus, ATextFieldIsOneStopThatTabEntersAndLeaves) {
  kit::Headless h;
  char text[64] = {};
  std::vector<std::string> clicked;
  // Limits the unasked grab of the keyboard to once. The field may still take it later, but then
  // only because Tab brought the focus to it.
  bool asked = false;
  bool field_holds = false;
  const auto draw = [&](gui::Ui& ui) {
    clicked.clear();
    if (view::Push{.label = "Before"}.ui(ui).clicked) clicked.emplace_back("Before");
    // This must be computed in the same window and id scope as the input below. That makes it the
    // id ImGui gives the field, so the comparisons with `ActiveId` tell whether the field is being
    // edited.
    const ImGuiID field = ImGui::GetID("##field");
    const kit::FieldFocus stop = kit::field_stop(field, GImGui->ActiveId == field);
    // Done before the field is drawn, so that it no longer holds the keyboard when it handles this
    // frame's input.
    if (stop == kit::FieldFocus::Leave) ImGui::ClearActiveID();
    // Like the message box: a plain Enter never reaches the field.
    if (GImGui->ActiveId == field) (void)view::consume_plain_enter();
    if (stop == kit::FieldFocus::Take || (stop == kit::FieldFocus::Free && GImGui->ActiveId == 0 && !asked)) {
      // The request applies to the item drawn next, so nothing may come between it and the input
      // field.
      ImGui::SetKeyboardFocusHere();
      asked = asked || stop == kit::FieldFocus::Free;
    }
    ImGui::InputTextMultiline("##field", text, sizeof text, ImVec2(200, 40));
    field_holds = GImGui->ActiveId == field;
    if (view::Push{.label = "After"}.ui(ui).clicked) clicked.emplace_back("After");
  };
  const auto type = [&](const char* characters) { h.frame(kit::FrameInput({kit::TextInput{characters}}), draw); };
  h.frame(draw);  // the field asks for the keyboard, nothing else has the focus
  h.frame(draw);
  ASSERT_TRUE(field_holds);
  // Three letters are typed in the course of the test to show where the keyboard is: "x" and "z"
  // while the field holds it, "y" while After has the focus. The text at the end must be "xz",
  // which also shows that Enter added no line break and Space no blank.
  type("x");
  h.frame(focus_key(kit::Key::Tab), draw);
  EXPECT_FALSE(field_holds) << "Tab leaves the field";
  EXPECT_EQ(focus_name(h), "After");
  type("y");
  h.frame(focus_key(kit::Key::Tab), draw);
  EXPECT_EQ(focus_name(h), "Before") << "round past the end to the first";
  h.frame(focus_key(kit::Key::Tab), draw);
  // Tab alone only asks for the keyboard; the field is checked after one more frame, as at the
  // start of the test.
  h.frame(draw);
  EXPECT_TRUE(field_holds) << "Tab from the control before it enters the field";
  type("z");
  h.frame(focus_key(kit::Key::Enter), draw);
  EXPECT_TRUE(clicked.empty()) << "Enter in the field presses no button";
  h.frame(focus_key(kit::Key::Tab, focus_shift), draw);
  EXPECT_EQ(focus_name(h), "Before");
  EXPECT_FALSE(field_holds);
  h.frame(focus_key(kit::Key::Space), draw);
  EXPECT_EQ(clicked, std::vector<std::string>{"Before"});
  EXPECT_EQ(std::string(text), "xz");
}

TEST(ViewKitFocus, AModalKeepsTheFocusInsideAndTheControlUnderItInert) {
  kit::Headless h(400, 300);
  bool modal = false;
  std::vector<std::string> clicked;
  const auto draw = [&](gui::Ui& ui) {
    clicked.clear();
    // Drawn in every frame, with or without the modal, so it stays a possible target for the focus
    // and for Enter while the dialog is up.
    if (view::Push{.label = "Under"}.ui(ui).clicked) clicked.emplace_back("Under");
    if (!modal) return;
    kit::Popup popup(ui, "dialog", kit::dimming_modal(200, {}));
    if (!popup.open()) return;
    if (view::Push{.label = "Yes"}.ui(ui).clicked) clicked.emplace_back("Yes");
    if (view::Push{.label = "No"}.ui(ui).clicked) clicked.emplace_back("No");
  };
  h.frame(draw);
  h.frame(focus_key(kit::Key::Tab), draw);
  ASSERT_EQ(focus_name(h), "Under");
  modal = true;
  h.frame(draw);
  h.frame(draw);
  // Under had the focus when the modal appeared, so this Enter would press it if the modal did not
  // cut it off.
  h.frame(focus_key(kit::Key::Enter), draw);
  EXPECT_TRUE(clicked.empty()) << "the control under the modal is not pressed";
  // The third step goes back to Yes: the order wraps within the dialog and does not pass through
  // Under.
  for (const char* expected : {"Yes", "No", "Yes"}) {
    h.frame(focus_key(kit::Key::Tab), draw);
    EXPECT_EQ(focus_name(h), expected);
  }
  h.frame(focus_key(kit::Key::Space), draw);
  EXPECT_EQ(clicked, std::vector<std::string>{"Yes"});
}

TEST(ViewKitFocus, AControlOutOfSightIsScrolledIntoView) {
  kit::Headless h(300, 400);
  kit::Rect area;
  const auto draw = [&](gui::Ui& ui) {
    kit::ScrollArea scroll(ui, "list", {.max_height = 100});
    // Taken anew in each frame, so the checks compare the row with the area as it was last drawn.
    area = scroll.rect();
    for (int i = 0; i < 12; ++i) (void)view::Push{.label = "Row " + std::to_string(i)}.ui(ui);
  };
  h.frame(draw);
  h.frame(draw);
  const auto* last = h.widget("Row 11");
  ASSERT_NE(last, nullptr);
  ASSERT_GT(last->y, area.bottom()) << "the last row starts out of sight";
  // Shift+Tab with no focus starts at the last control, which reaches Row 11 in one step. The
  // frame after it gives the list time to scroll.
  h.frame(focus_key(kit::Key::Tab, focus_shift), draw);
  h.frame(draw);
  ASSERT_EQ(focus_name(h), "Row 11");
  // Looked up again because the row has moved since the first lookup. The half unit of slack below
  // allows for rounding of the scroll position.
  last = h.widget("Row 11");
  EXPECT_GE(last->y, area.y);
  EXPECT_LE(last->y + last->height, area.bottom() + 0.5F);
}

TEST(ViewKitFocus, AMenuOpensFromTheKeyboardAndTheArrowsChoose) {
  kit::Headless h(400, 400);
  const std::vector<std::string> options = {"Automatic", "English", "Deutsch"};
  std::size_t selected = 0;
  std::vector<std::string> clicked;
  const auto draw = [&](gui::Ui& ui) {
    clicked.clear();
    const auto choice = controls::menu(ui, "Language", options, selected);
    // The menu only reports a choice; storing it is up to the caller, and the next frame passes it
    // back in.
    if (choice.changed) selected = choice.index;
    if (view::Push{.label = "Next"}.ui(ui).clicked) clicked.emplace_back("Next");
  };
  h.frame(draw);
  h.frame(focus_key(kit::Key::Tab), draw);
  ASSERT_EQ(focus_name(h), "Language");
  h.frame(focus_key(kit::Key::Space), draw);
  h.frame(draw);
  EXPECT_EQ(focus_name(h), "Automatic") << "the list opens with the focus on the chosen entry";
  // The focus starts on Automatic. Down moves it to English, Tab to Deutsch and Up back to
  // English, so Enter chooses index 1.
  h.frame(focus_key(kit::Key::Down), draw);
  h.frame(focus_key(kit::Key::Tab), draw);
  EXPECT_EQ(focus_name(h), "Deutsch") << "the arrows and Tab stay in the list";
  h.frame(focus_key(kit::Key::Up), draw);
  h.frame(focus_key(kit::Key::Enter), draw);
  h.frame(draw);
  EXPECT_EQ(selected, 1U);
  EXPECT_EQ(focus_name(h), "Language") << "the focus goes back to the menu";
  EXPECT_EQ(h.widget("Deutsch"), nullptr) << "the list closed";

  // Escape closes the list without choosing.
  h.frame(focus_key(kit::Key::Enter), draw);
  h.frame(draw);
  ASSERT_NE(h.widget("Deutsch"), nullptr);
  // Down moves the focus off the chosen entry first. If Escape chose the focused entry, `selected`
  // would no longer be 1.
  h.frame(focus_key(kit::Key::Down), draw);
  h.frame(focus_key(kit::Key::Escape), draw);
  h.frame(draw);
  EXPECT_EQ(h.widget("Deutsch"), nullptr);
  EXPECT_EQ(selected, 1U);
  EXPECT_TRUE(clicked.empty());
}

TEST(ViewKitFocus, EachContextKeepsItsOwnFocus) {
  kit::Headless chat;
  kit::Headless picker;
  const auto draw = [](gui::Ui& ui) {
    (void)view::Push{.label = "One"}.ui(ui);
    (void)view::Push{.label = "Two"}.ui(ui);
  };
  chat.frame(draw);
  picker.frame(draw);
  chat.frame(focus_key(kit::Key::Tab), draw);
  picker.frame(focus_key(kit::Key::Tab, focus_shift), draw);
  // Chat is drawn once more after the picker's Shift+Tab, so a focus shared between the two would
  // show up here as a wrong name.
  chat.frame(draw);
  EXPECT_EQ(focus_name(chat), "One");
  EXPECT_EQ(focus_name(picker), "Two");
}

namespace {

// "Open" between two buttons opens a dialog holding "Yes" and "No", either
// of which closes it, as Escape does: the kit's modal, ImGui's modal popup
// (the confirm dialog), a popover that confines the focus but not the
// pointer, or a part drawn in the opener's place (the image viewer).
enum class FocusDialog : std::uint8_t { KitModal, PopupModal, Popover, InPlace };

// One scene for four kinds of dialog, so that the same table of cases can run over each. `draw`
// only notes what was pressed; `frame` turns that into opening or closing once the frame is over.
struct FocusDialogScene {
  kit::Headless h{400, 300};
  FocusDialog kind = FocusDialog::KitModal;
  bool open = false;
  std::vector<std::string> clicked;
  bool shown = false;  // the focus look showed in the last frame

  void draw(gui::Ui& ui) {
    clicked.clear();
    const auto push = [&](const char* name) {
      if (view::Push{.label = name}.ui(ui).clicked) clicked.emplace_back(name);
    };
    const auto inside = [&] {
      push("Yes");
      push("No");
      // Read only where the dialog's content is drawn, and noted like a press, so Escape closes
      // the dialog by the same path as the buttons.
      if (kit::consume_key(kit::Key::Escape, {})) clicked.emplace_back("Escape");
    };
    // The part in place is the one kind that hides its opener: Open is not drawn at all while the
    // dialog is up, yet the focus has to return to it afterwards.
    if (!open || kind != FocusDialog::InPlace) {
      push("Before");
      push("Open");
      push("After");
    }
    if (open) {
      switch (kind) {
        case FocusDialog::KitModal: {
          kit::Popup popup(ui, "dialog", kit::dimming_modal(200, {}));
          if (popup.open()) inside();
          break;
        }
        case FocusDialog::PopupModal:
          // Opened only when it is not open yet, since this runs in every frame. `EndPopup` may be
          // called only when `BeginPopupModal` returned true.
          if (!ImGui::IsPopupOpen("modal")) ImGui::OpenPopup("modal");
          if (ImGui::BeginPopupModal("modal", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize)) {
            inside();
            ImGui::EndPopup();
          }
          break;
        case FocusDialog::Popover:
          ImGui::SetNextWindowPos(ImVec2(200, 150));
          ImGui::Begin("popover", nullptr,
                       ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoNav);
          {
            // The inner block ends the focus part before `ImGui::End`, while the popover is still
            // the current window.
            const kit::FocusPart part(ImGui::GetCurrentWindow()->ID, true);
            inside();
          }
          ImGui::End();
          break;
        case FocusDialog::InPlace: {
          const kit::FocusPart part(ImGui::GetID("in place"));
          inside();
          break;
        }
      }
    }
    shown = kit::focus_shown();
  }
  void frame(kit::FrameInput input = {}) {
    h.frame(std::move(input), [this](gui::Ui& ui) { draw(ui); });
    // `open` changes only after the frame is done, so a dialog first appears in the frame after
    // the press and is drawn for the last time in the frame that closes it.
    for (const auto& c : clicked) {
      if (c == "Open") open = true;
      if (c == "Yes" || c == "No" || c == "Escape") open = false;
    }
  }
  void key(kit::Key key) {
    // Press and release are two frames, and the second empties `clicked`. Callers therefore check
    // `open`, which the first frame has already updated.
    frame(focus_key(key));
    frame(kit::FrameInput({kit::KeyEvent{key, false}}));
  }
  void click(const char* name) {
    const auto* w = h.widget(name);
    // A failed assertion here leaves only this helper, not the test that called it. The position
    // is copied from the widget before the frames below draw it again.
    ASSERT_NE(w, nullptr) << name;
    const float x = w->x + w->width / 2;
    const float y = w->y + w->height / 2;
    frame(kit::FrameInput({kit::PointerMove{x, y}}));
    frame(kit::FrameInput({kit::PointerButton{0, true, x, y}}));
    frame(kit::FrameInput({kit::PointerButton{0, false, x, y}}));
  }
  void settle() {
    for (int i = 0; i < 3; ++i) frame();
  }
};

const char* focus_dialog_name(FocusDialog kind) {
  switch (kind) {
    case FocusDialog::KitModal: return "the kit's modal";
    case FocusDialog::PopupModal: return "a modal popup";
    case FocusDialog::Popover: return "a confining popover";
    case FocusDialog::InPlace: return "a part in the opener's place";
  }
  // Reached only for a value outside the enum. The switch has no default, so a compiler can warn
  // when a new kind is left out.
  return "";
}

}  // namespace

TEST(ViewKitFocus, ADialogClosedGivesTheFocusBackToTheControlThatOpenedIt) {
  struct Case {
    const char* name;
    bool by_key;  // opened with Enter on a focused Open, else clicked
    int tabs;     // presses of Tab inside
    std::function<void(FocusDialogScene&)> close;
    std::string focused;  // after it closed
  };
  // The focus returns to Open only when the keyboard was used both to open and to close. A pointer
  // at either end gives "", even if Tab was pressed in between.
  const std::vector<Case> cases = {
      {"a button pressed from the keyboard", true, 2, [](FocusDialogScene& f) { f.key(kit::Key::Enter); }, "Open"},
      {"Escape after tabbing inside", true, 1, [](FocusDialogScene& f) { f.key(kit::Key::Escape); }, "Open"},
      {"Escape with no Tab", true, 0, [](FocusDialogScene& f) { f.key(kit::Key::Escape); }, "Open"},
      {"opened by the keyboard, closed by the pointer", true, 1, [](FocusDialogScene& f) { f.click("No"); }, ""},
      {"opened and closed by the pointer", false, 0, [](FocusDialogScene& f) { f.click("No"); }, ""},
      {"opened by the pointer, closed from the keyboard", false, 1,
       [](FocusDialogScene& f) { f.key(kit::Key::Escape); }, ""},
  };
  // Each of the six cases runs on each of the four kinds, always in a new scene, so the trace has
  // to name both.
  for (const FocusDialog kind :
       {FocusDialog::KitModal, FocusDialog::PopupModal, FocusDialog::Popover, FocusDialog::InPlace}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(focus_dialog_name(kind)) + ": " + c.name);
      FocusDialogScene f;
      f.kind = kind;
      f.settle();
      if (c.by_key) {
        // The first Tab reaches Before and the second reaches Open.
        f.key(kit::Key::Tab);
        f.key(kit::Key::Tab);
        ASSERT_EQ(focus_name(f.h), "Open");
        f.key(kit::Key::Enter);
      } else {
        f.click("Open");
      }
      ASSERT_TRUE(f.open);
      f.settle();
      std::set<std::string> reached;
      for (int i = 0; i < c.tabs; ++i) {
        f.key(kit::Key::Tab);
        // Gathers every stop on the way, so a Tab that slipped out and came back would still be
        // noticed. For the cases without a Tab the set stays empty and the check below has nothing
        // to reject.
        reached.insert(focus_name(f.h));
      }
      for (const char* under : {"Before", "Open", "After"}) EXPECT_EQ(reached.count(under), 0U) << "Tab stays inside";
      c.close(f);
      ASSERT_FALSE(f.open);
      f.settle();
      EXPECT_EQ(focus_name(f.h), c.focused);
      EXPECT_EQ(f.shown, !c.focused.empty()) << "shown as it was, and no ring where none was";
      if (c.focused.empty()) continue;
      // The name alone would not prove that the focus works, so the opener is pressed once more.
      // Cases that end without a focus have nothing to press and were skipped above.
      f.key(kit::Key::Space);
      EXPECT_TRUE(f.open) << "Space presses the opener again";
    }
  }
}
