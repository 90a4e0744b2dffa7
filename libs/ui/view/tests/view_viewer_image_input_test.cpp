// The viewer image's input without a display: the wheel, the zoom keys and
// the press machine, driven by scripted events over a known geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "parvel_ui/gui/input.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view/viewer_image.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;
namespace zoom = parvel_ui::zoom;
namespace action = parvel_ui::view::action;

namespace {

// A is 432 x 432 points; a 400 x 400 image fits at 1 in I (16..416).
const zoom::Geometry input_square{{0, 0, 432, 432}, {16, 16, 416, 416}, {400, 400}};

// A fitted rectangle 300 points wide for an image of `pixels`: the fit is 300 / pixels.
zoom::Geometry input_fitted(float pixels) {
  // The box sits centred on A: 66 and 366 are both 150 points from 216, the middle of 432. Passing
  // 1000 gives a fit of 0.3, and passing 200 gives 1.5, so a test picks its fit by choosing the
  // pixel count.
  return {{0, 0, 432, 432}, {66, 66, 366, 366}, {pixels, pixels}};
}

// Starts from a fresh view in Fit and zooms about (216, 216), the middle of A in the geometries
// used here. Anchoring there keeps the view's centre at (0.5, 0.5), so the expected positions
// follow from the factor alone.
zoom::View input_zoomed(const zoom::Geometry& g, float factor) {
  zoom::View v;
  v.zoom_to(g, factor, {216, 216});
  return v;
}

// Builds a key going down; the second field is the pressed flag. A test that needs a release has
// to write out the KeyEvent itself, as the released Z further down does.
gui::KeyEvent input_key(gui::Key key, gui::Mods mods = {}, bool repeat = false) {
  return gui::KeyEvent{key, true, repeat, mods};
}
constexpr gui::Mods input_command{.command = true};

// Runs key_zoom over the events; what is consumed leaves `events`.
struct KeyRun {
  // The view is taken by value and handed back here after key_zoom has changed it, so the caller's
  // own view stays as it was and can be compared or reused.
  zoom::View view;
  gui::InputEvents events;
  bool changed = false;
};
// Plays the part of one frame's key handling: key_zoom reads the events, asks the callback to
// consume the keys it takes, and edits the view. By default no field has focus and the pointer is
// at (100, 100), which lies on the fitted image of input_fitted, since that spans 66 to 366.
KeyRun input_keys(const zoom::Geometry& g, zoom::View v, std::vector<gui::InputEvent> events, bool focus = false,
                  std::optional<zoom::Point> hover = zoom::Point{100, 100}) {
  KeyRun run{v, gui::InputEvents(std::move(events))};
  // key_zoom walks this copy while its callback removes keys from run.events. Handing it the live
  // list would let the list change during the walk.
  const std::vector<gui::InputEvent> seen = run.events.events();
  run.changed = view::key_zoom(
      run.view, g, seen, [&](gui::Key key, gui::Mods mods) { return run.events.consume_key(key, mods); }, focus, hover);
  return run;
}

// The image point under the screen point.
zoom::Point input_under(const zoom::View& v, const zoom::Geometry& g, zoom::Point p) {
  // Gives fractions of the image, 0 to 1 from edge to edge, and values outside that range for a
  // point beside it. With the image drawn from 16 to 416, x = 200 becomes 184 / 400 = 0.46.
  // Comparing this before and after a zoom shows whether the anchor held.
  const auto r = v.image_rect(g);
  return {(p.x - r.min_x) / (r.max_x - r.min_x), (p.y - r.min_y) / (r.max_y - r.min_y)};
}

}  // namespace

// Zooming from the wheel is exponential: the factor is multiplied by 2 to the power of (points
// scrolled / 200). The 40 passed to wheel_zoom is the height of a line in points, which turns line
// units into points.
TEST(ViewerImageInput, WheelZoomsAboutThePointer) {
  // Fit 0.4: one line makes the image 460 points wide, wider than A, so
  // nothing is centred or clamped near the pointer.
  const zoom::Geometry g{{0, 0, 432, 432}, {16, 16, 416, 416}, {1000, 1000}};
  const zoom::Point pointer{200, 210};
  // Taken from a default view, which is in Fit, so it gives the fractions (0.46, 0.485) that the
  // zoom below has to keep under the pointer.
  const auto before = input_under(zoom::View{}, g, pointer);

  zoom::View v;
  view::wheel_zoom(v, g, std::vector<gui::InputEvent>{gui::Wheel{gui::WheelUnit::Lines, 0, 1}}, 40, pointer);
  EXPECT_TRUE(v.zoomed(g));
  // One line is 40 points and 40 / 200 = 0.2, so the factor becomes 0.4 * 1.149 = 0.46.
  EXPECT_NEAR(v.factor, 0.4 * std::pow(2.0, 0.2), 1e-5);
  const auto after = input_under(v, g, pointer);
  EXPECT_NEAR(after.x, before.x, 1e-4);
  EXPECT_NEAR(after.y, before.y, 1e-4);

  // Points and pages count too; a page is A's height.
  zoom::View pages;
  view::wheel_zoom(pages, g, std::vector<gui::InputEvent>{gui::Wheel{gui::WheelUnit::Pages, 0, 0.5F}}, 40, pointer);
  // Half a page is half of A's 432 points, so 216, and the factor becomes about 0.4 * 2.114 =
  // 0.85.
  EXPECT_NEAR(pages.factor, 0.4 * std::pow(2.0, 216.0 / 200), 1e-4);

  // Sideways scrolling does nothing; scrolling down from Fit stays in Fit.
  for (const auto& wheel : {gui::Wheel{gui::WheelUnit::Lines, 3, 0}, gui::Wheel{gui::WheelUnit::Points, 0, -40}}) {
    zoom::View still;
    view::wheel_zoom(still, g, std::vector<gui::InputEvent>{wheel}, 40, pointer);
    // The whole view is compared, so neither the mode nor the centre may have changed, even where
    // the factor alone would look the same.
    EXPECT_EQ(still, zoom::View{});
  }
  // Without a pointer over the image, about A's centre.
  zoom::View centred;
  view::wheel_zoom(centred, g, std::vector<gui::InputEvent>{gui::Wheel{gui::WheelUnit::Points, 0, 400}}, 40,
                   std::nullopt);
  // 400 points are two doublings, from 0.4 to 1.6, so the image is 1600 points wide. It is then
  // far larger than A on both axes, and a wrong anchor would show up as a shifted centre.
  EXPECT_NEAR(centred.centre.x, 0.5, 1e-5);
  EXPECT_NEAR(centred.centre.y, 0.5, 1e-5);
}

TEST(ViewerImageInput, ZTogglesBetweenFitAndTheFirstWholeChoice) {
  // Fit 0.3: Z goes to 1:1 with the image point under the pointer kept.
  const auto g = input_fitted(1000);
  // The pointer is 34 points into the 300-point image, a fraction of 0.113. At 1:1 the image's
  // left edge then lies at 100 - 113 = -13, still beyond A's edge, so the clamp does not disturb
  // the anchor.
  const zoom::Point pointer{100, 120};
  auto first = input_keys(g, {}, {input_key(gui::Key::Z)}, false, pointer);
  EXPECT_TRUE(first.changed);
  EXPECT_TRUE(first.view.zoomed(g));
  EXPECT_FLOAT_EQ(first.view.factor, 1);
  const auto kept = input_under(first.view, g, pointer);
  const auto was = input_under(zoom::View{}, g, pointer);
  EXPECT_NEAR(kept.x, was.x, 1e-4);
  EXPECT_NEAR(kept.y, was.y, 1e-4);
  EXPECT_TRUE(first.events.events().empty()) << "consumed";
  // Again: back to Fit, centred.
  auto second = input_keys(g, first.view, {input_key(gui::Key::Z)});
  // Leaving the zoom has to reset the centre as well as the mode, because the first Z moved the
  // centre away from the middle to keep the point under the pointer.
  EXPECT_FALSE(second.view.zoomed(g));
  EXPECT_EQ(second.view.centre, (zoom::Point{0.5F, 0.5F}));

  // The pointer off the image: anchored at A's centre.
  auto off = input_keys(g, {}, {input_key(gui::Key::Z)}, false, zoom::Point{10, 10});
  // (10, 10) is inside A but outside the fitted box that starts at 66. Used as the anchor it would
  // give a fraction of about -0.19 and pull the centre off 0.5.
  EXPECT_NEAR(off.view.centre.x, 0.5, 1e-5);

  struct Case {
    std::string_view what;
    float pixels;  // of the 300-point fit
    // The factor that Z should reach, or nothing if the view should stay in Fit.
    std::optional<float> to;
  };
  // The pixel counts are chosen to give the fit in each title: 300 / 200 = 1.5, 300 / 303 = 0.99,
  // 300 / 120 = 2.5. The target has to lie above the fit, so 1.5 skips 1:1, and 2.5 goes straight
  // to 4:1 without stopping at 3:1.
  const Case cases[] = {
      {"fit 1.5 goes to 2:1", 200, 2.0F},
      {"fit 0.99 goes to 1:1", 303, 1.0F},
      {"fit 2.5 goes to 4:1", 120, 4.0F},
      {"fit 4.2: nothing above it", 300 / 4.2F, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto gc = input_fitted(c.pixels);
    auto run = input_keys(gc, {}, {input_key(gui::Key::Z)});
    EXPECT_TRUE(run.events.events().empty()) << "Z is consumed either way";
    EXPECT_EQ(run.view.zoomed(gc), c.to.has_value());
    if (c.to) EXPECT_FLOAT_EQ(run.view.factor, *c.to);
  }
}

TEST(ViewerImageInput, KeysThatDoNothing) {
  const auto g = input_fitted(1000);
  struct Case {
    std::string_view what;
    std::vector<gui::InputEvent> events;
    bool focus;
    // Separates a key that was ignored from one that was taken without effect: 1 means other
    // handlers still find the event in the list, 0 means it was removed although the view did not
    // change.
    std::size_t left;  // events not consumed
  };
  const Case cases[] = {
      {"Shift+Z is not consumed", {input_key(gui::Key::Z, {.shift = true})}, false, 1},
      {"Z while a field has focus is left to it", {input_key(gui::Key::Z)}, true, 1},
      {"a held Z's repeats are consumed but do nothing", {input_key(gui::Key::Z, {}, true)}, false, 0},
      {"a released Z", {gui::KeyEvent{gui::Key::Z, false, false, {}}}, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto run = input_keys(g, {}, c.events, c.focus);
    EXPECT_FALSE(run.changed);
    // Each run starts from a default view, so equality with another default view shows that
    // nothing was touched.
    EXPECT_EQ(run.view, zoom::View{});
    EXPECT_EQ(run.events.events().size(), c.left);
  }
}

// Plain Z gives way to a focused field, but the command combinations do not, so the same
// expectations are run with and without focus.
TEST(ViewerImageInput, CommandKeysStepAndFitWithOrWithoutFocus) {
  const auto g = input_fitted(1000);  // fit 0.3: the ladder's next is 1/3
  for (const bool focus : {false, true}) {
    SCOPED_TRACE(focus);
    // = and + in one frame: both consumed, one step.
    auto in = input_keys(g, {}, {input_key(gui::Key::Equals, input_command),
                                 input_key(gui::Key::Equals, {.shift = true, .command = true})},
                         focus);
    EXPECT_TRUE(in.events.events().empty());
    // Both events ask for zooming in. A step for each would carry the factor past 1/3 to a higher
    // rung, so this value also proves that there was one step.
    EXPECT_NEAR(in.view.factor, 1.0 / 3, 1e-5);

    auto out = input_keys(g, input_zoomed(g, 1), {input_key(gui::Key::Minus, input_command)}, focus);
    // Starting on the rung at 1, a step down lands on the next lower rung, 2/3.
    EXPECT_NEAR(out.view.factor, 2.0 / 3, 1e-5);

    auto zero = input_keys(g, input_zoomed(g, 2), {input_key(gui::Key::Digit0, input_command)}, focus);
    EXPECT_TRUE(zero.events.events().empty());
    EXPECT_EQ(zero.view.mode, zoom::View::Mode::Fit);
    EXPECT_EQ(zero.view.centre, (zoom::Point{0.5F, 0.5F}));
  }
}

namespace {

using InputEventList = std::vector<gui::InputEvent>;

// Button 0 is the primary button, the one whose state ImageInput carries in primary_down. The
// press and the release differ in the flag after it.
gui::InputEvent input_press(float x, float y) { return gui::PointerButton{0, true, x, y}; }
gui::InputEvent input_release(float x, float y) { return gui::PointerButton{0, false, x, y}; }
gui::InputEvent input_move(float x, float y) { return gui::PointerMove{x, y}; }

enum class InputPressKind { None, Pan, PanDragging, PointDrag };
// Reduces the press variant to something a table can list. A Pan that has not yet left the click
// distance counts as Pan and may still end as a click; once dragging is set it can't. Whatever is
// neither a pan nor a point drag, including the empty state, counts as None.
InputPressKind input_kind(const zoom::Press& press) {
  if (const auto* pan = std::get_if<zoom::Pan>(&press)) return pan->dragging ? InputPressKind::PanDragging : InputPressKind::Pan;
  if (std::holds_alternative<zoom::PointDrag>(press)) return InputPressKind::PointDrag;
  return InputPressKind::None;
}

// Actions compared with a tolerance on their fractions.
void input_expect_actions(const view::Actions& got, const view::Actions& want) {
  // The loop below indexes both lists by the position in got, so a length mismatch has to end the
  // helper here. A failed ASSERT returns from this function but not from the test that called it.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    // std::get on the wanted action throws if it holds another alternative, so the kinds are
    // matched before the fractions are read.
    ASSERT_EQ(got[i].index(), want[i].index());
    if (const auto* m = std::get_if<action::MarkPoint>(&got[i])) {
      const auto& w = std::get<action::MarkPoint>(want[i]);
      EXPECT_NEAR(m->x, w.x, 1e-4);
      EXPECT_NEAR(m->y, w.y, 1e-4);
    } else if (const auto* m = std::get_if<action::MovePoint>(&got[i])) {
      const auto& w = std::get<action::MovePoint>(want[i]);
      EXPECT_EQ(m->index, w.index);
      EXPECT_NEAR(m->x, w.x, 1e-4);
      EXPECT_NEAR(m->y, w.y, 1e-4);
    } else {
      // Actions without fractions, such as UnmarkPoint with its index, are compared exactly.
      EXPECT_EQ(got[i], want[i]);
    }
  }
}

}  // namespace

TEST(ViewerImageInput, PressMachine) {
  // The square image at Fit: a point at fractions (x, y) sits at 16 + 400x.
  const auto zoomed4 = input_zoomed(input_square, 4);  // 1600 points wide, centred: the middle stays at 216
  // One row is one frame given to press_machine: the state before it, the events and pointer state
  // it sees, and the actions and press it should leave. The defaults describe the common case, an
  // image of the chat with nothing held.
  struct Case {
    std::string_view what;
    zoom::View view;
    bool picker;  // the points are the picker's (else the chat's marked points)
    std::vector<view::SpotAt> points;
    bool chat = true;
    bool space = false;
    InputEventList events;
    // A press that is open while this is false is finished even if no release event arrived, as in
    // the row where the pointer was let go outside the window.
    bool down = false;                    // the button after the events
    std::optional<zoom::Point> pointer;   // after the events
    // The size in pixels of the image that readings are taken from. A point's shift is also judged
    // in these pixels: 3 points at 4:1 are 3 / 1600 of the width, which is 0.75 pixel of 400 but
    // 0.19 pixel of 100.
    zoom::Point reading{400, 400};
    view::Actions want;
    InputPressKind left = InputPressKind::None;
    // Lets a row begin with a press left over from an earlier frame.
    zoom::Press start = {};
    bool own_layer = true;
  };
  // Fractions come from the drawn rectangle. At Fit a release at x = 118 marks (118 - 16) / 400 =
  // 102 / 400, so the release decides the place, not the press at 116. A dragged point keeps the
  // offset at which it was grabbed: (0.9, 0.1) sits at (376, 56), is pressed at (378, 54), and
  // would land at (428, 2) on release, outside the image, so it is held to the corner (1, 0). At
  // 4:1 the overview spans 328 to 424, which is why a press at 376 belongs to it.
  const Case cases[] = {
      {"a click on the image, away from points, marks one there", {}, true, {{0.5, 0.5}}, true, false,
       {input_press(116, 66), input_release(118, 66)}, false, {}, {400, 400},
       {action::MarkPoint{102.0 / 400, 50.0 / 400}}},
      {"released after 1 point on a point: not moved, removed", {}, true, {{0.5, 0.5}}, true, false,
       {input_press(216, 216), input_move(217, 216), input_release(217, 216)}, false, {}, {400, 400},
       {action::UnmarkPoint{0}}},
      {"3 points at 4:1, reading image as large as the texture: moved", zoomed4, true, {{0.5, 0.5}}, true, false,
       {input_press(216, 216), input_move(219, 216), input_release(219, 216)}, false, {}, {400, 400},
       {action::MovePoint{0, 0.5 + 3.0 / 1600, 0.5}}},
      {"the same at a quarter of the pixels (0.19 pixel): removed", zoomed4, true, {{0.5, 0.5}}, true, false,
       {input_press(216, 216), input_move(219, 216), input_release(219, 216)}, false, {}, {100, 100},
       {action::UnmarkPoint{0}}},
      {"grabbed off its centre, dragged past the edges: placed on them", {}, true, {{0.9, 0.1}}, true, false,
       {input_press(378, 54), input_move(430, 2), input_release(430, 0)}, false, {}, {400, 400},
       {action::MovePoint{0, 1, 0}}},
      {"released outside the window: finished where the pointer was last", {}, true, {{0.5, 0.5}}, true, false,
       {input_press(216, 216), input_move(250, 216)}, false, std::nullopt, {400, 400},
       {action::MovePoint{0, 0.5 + 34.0 / 400, 0.5}}},
      {"still held: nothing yet", {}, true, {{0.5, 0.5}}, true, false,
       {input_press(216, 216), input_move(250, 216)}, true, zoom::Point{250, 216}, {400, 400}, {},
       InputPressKind::PointDrag},
      {"a press after a removal in the same frame is ignored", {}, true, {{0.5, 0.5}}, true, false,
       {input_press(216, 216), input_release(216, 216), input_press(100, 100), input_release(100, 100)}, false, {},
       {400, 400}, {action::UnmarkPoint{0}}},
      {"a click with Space held does nothing", {}, false, {}, true, true,
       {input_press(100, 100), input_release(100, 100)}, false, {}, {400, 400}, {}},
      {"a click on a point with Space held neither removes nor moves it", {}, true, {{0.5, 0.5}}, true, true,
       {input_press(216, 216), input_release(216, 216)}, false, {}, {400, 400}, {}},
      {"Space held at the press, released without it: no click", {}, false, {}, true, false,
       {input_release(100, 100)}, false, {}, {400, 400}, {}, InputPressKind::None,
       zoom::Pan{false, true, {100, 100}, {100, 100}}},
      {"on an image no item shows, clicks do nothing", {}, false, {}, false, false,
       {input_press(100, 100), input_release(100, 100)}, false, {}, {400, 400}, {}},
      {"a click on the chat's marked point opens the picker", {}, false, {{0.5, 0.5}}, true, false,
       {input_press(216, 216), input_release(216, 216)}, false, {}, {400, 400}, {action::OpenPicker{}}},
      {"a click in the margin beside the image marks nothing", {}, false, {}, true, false,
       {input_press(8, 100), input_release(8, 100)}, false, {}, {400, 400}, {}},
      {"a press in the strip under A is not taken", {}, false, {}, true, false,
       {input_press(100, 440), input_release(100, 440)}, false, {}, {400, 400}, {}},
      {"a press under a popup is not taken", {}, false, {}, true, false,
       {input_press(100, 100), input_release(100, 100)}, false, {}, {400, 400}, {}, InputPressKind::None, {}, false},
      {"a press in the overview belongs to it", zoomed4, false, {}, true, false,
       {input_press(376, 376), input_move(340, 340), input_release(340, 340)}, false, {}, {400, 400}, {}},
      {"the window losing focus drops the press unfinished", {}, true, {{0.5, 0.5}}, true, false,
       {input_press(216, 216), input_move(250, 216), gui::FocusLost{}, input_release(250, 216)}, false, {},
       {400, 400}, {}},
      {"a drag beyond the click distance pans, and is no click", zoomed4, false, {}, true, false,
       {input_press(216, 216), input_move(150, 216), input_release(150, 216)}, false, {}, {400, 400}, {}},
      {"a pan under way stays dragging", zoomed4, false, {}, true, false,
       {input_press(216, 216), input_move(150, 216)}, true, zoom::Point{150, 216}, {400, 400}, {},
       InputPressKind::PanDragging},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    parvel_ui::state::Picker picker;
    picker.path = "/chat/a.jpg";
    // The same points go to the picker and to the input, so a row exercises one list of points,
    // and the picker pointer below decides whether they can be edited.
    picker.points = c.points;
    view::ImageInput in;
    in.geometry = input_square;
    in.events = c.events;
    in.points = c.points;
    in.picker = c.picker ? &picker : nullptr;
    in.chat_image = c.chat;
    in.space = c.space;
    in.reading_size = c.reading;
    in.primary_down = c.down;
    in.pointer = c.pointer;
    // Left unset in the other rows, where presses are still taken, so a missing predicate counts
    // as the image's own layer.
    if (!c.own_layer) in.own_layer = [](zoom::Point) { return false; };
    // The machine edits the view and the press in place, so each row works on copies of its start
    // values.
    zoom::View v = c.view;
    zoom::Press press = c.start;
    const auto out = view::press_machine(in, v, press);
    input_expect_actions(out.actions, c.want);
    // The press is what the caller carries into the next frame. One left open by mistake would
    // turn the next movement into a drag.
    EXPECT_EQ(input_kind(press), c.left);
  }
}

TEST(ViewerImageInput, PansFollowThePointerAndStopAtTheEdges) {
  // At 4:1 the image is 1600 points wide and spans -584 to 1016, so there is room to pan on both
  // sides before an edge reaches A.
  const auto start = input_zoomed(input_square, 4);
  view::ImageInput in;
  in.geometry = input_square;
  const InputEventList events{input_press(216, 216), input_move(220, 216), input_move(150, 216), input_release(100, 216)};
  in.events = events;
  in.chat_image = true;
  zoom::View v = start;
  zoom::Press press;
  EXPECT_TRUE(view::press_machine(in, v, press).actions.empty());
  // Moved left by 116 points in all: the image point at the centre moved right.
  const auto before = start.image_rect(input_square);
  const auto after = v.image_rect(input_square);
  // The movements add up to 4 - 70 - 50 = -116. The last 50 points are reported by the release
  // alone, and the first 4 must count in the total as well.
  EXPECT_NEAR(after.min_x - before.min_x, -116, 0.01);
  EXPECT_NEAR(after.min_y, before.min_y, 0.01);

  // Far beyond the image's edge: it stops covering A.
  const InputEventList far{input_press(216, 216), input_move(5000, 216), input_release(5000, 216)};
  in.events = far;
  zoom::View edge = start;
  // The press variable is used again, so the release in the first run has to have left it empty
  // for this press to start a new pan. The pointer moves 4784 points, which would put the left
  // edge at 4200, but it stops at 0.
  view::press_machine(in, edge, press);
  EXPECT_NEAR(edge.image_rect(input_square).min_x, 0, 0.01);

  // A press held on into the next frame keeps panning there.
  zoom::View held = start;
  zoom::Press going;
  const InputEventList first{input_press(216, 216), input_move(200, 216)};
  in.events = first;
  // Neither frame contains a release. With the button reported as up, the machine would end the
  // press at the end of the first frame and the second would not pan.
  in.primary_down = true;
  view::press_machine(in, held, going);
  const InputEventList second{input_move(180, 216)};
  in.events = second;
  view::press_machine(in, held, going);
  // Both frames together move from 216 to 180, which is -36: 16 points in the first and 20 in the
  // second. The same press object is passed to both calls and links them.
  EXPECT_NEAR(held.image_rect(input_square).min_x - before.min_x, -36, 0.01);
}

TEST(ViewerImageInput, LiveReadingIsReadAgainOnlyWhenThePatchChanges) {
  // An evenly grey image, so any patch inside it can be read and the position alone decides what
  // happens.
  auto grey = std::make_shared<tandel_core::RgbImage>();
  grey->width = 400;
  grey->height = 300;
  grey->pixels.assign(std::size_t{400} * 300 * 3, 120);
  parvel_ui::state::Picker picker;
  picker.path = "/chat/a.jpg";
  picker.image = grey;

  std::optional<zoom::ReadingCache> cache;
  view::live_reading(cache, &picker, zoom::Fraction{0.3, 0.3});
  ASSERT_TRUE(cache && cache->reading);
  EXPECT_EQ(cache->reading->label, "here");
  // Half a pixel further the patch is the same: nothing is read.
  cache->reading->label = "kept";
  // The label was overwritten as a marker: a fresh reading would bring back "here". The position
  // moves from pixel 120 to 120.5, which selects the same patch.
  view::live_reading(cache, &picker, zoom::Fraction{0.3 + 0.5 / 400, 0.3});
  EXPECT_EQ(cache->reading->label, "kept");
  // 0.6 of 400 is pixel 240, a different patch, so the reading is replaced and the marker
  // disappears.
  view::live_reading(cache, &picker, zoom::Fraction{0.6, 0.3});
  ASSERT_TRUE(cache->reading);
  EXPECT_EQ(cache->reading->label, "here");

  // Off the image: a patch but no reading; no position or no image: nothing cached.
  view::live_reading(cache, &picker, zoom::Fraction{1.2, 0.5});
  ASSERT_TRUE(cache);
  EXPECT_FALSE(cache->reading);
  view::live_reading(cache, &picker, std::nullopt);
  EXPECT_FALSE(cache);
  // The call before emptied the cache. It is filled again so that the check after removing the
  // image sees a cache being cleared, not one that was already empty.
  cache = zoom::ReadingCache{};
  picker.image.reset();
  view::live_reading(cache, &picker, zoom::Fraction{0.3, 0.3});
  EXPECT_FALSE(cache);
}

TEST(ViewerImageInput, PointsAndChatImagesOfTheFrame) {
  parvel_ui::state::ChatState state;
  parvel_ui::state::Item::Image image;
  image.file = "/chat/a.jpg";
  state.session.transcript.push(parvel_ui::state::Item{image});
  parvel_ui::state::Item::Measured measured;
  measured.render = "/chat/m.jpg";
  state.session.transcript.push(parvel_ui::state::Item{measured});
  state.session.transcript.push(
      parvel_ui::state::Item{parvel_ui::state::Item::Measured{}});  // measured without an image

  // An item can bring an image into the chat in two ways: as the file of an Image or as the render
  // of a Measured item. The whole transcript is searched for either.
  EXPECT_TRUE(view::is_chat_image(state, "/chat/a.jpg"));
  EXPECT_TRUE(view::is_chat_image(state, "/chat/m.jpg"));
  EXPECT_FALSE(view::is_chat_image(state, "/chat/other.jpg"));
  EXPECT_FALSE(view::is_chat_image(state, ""));

  // The chat's marked points belong to the image they were marked on.
  state.points.kept = {{0.1, 0.2}};
  state.points.kept_image = "/chat/a.jpg";
  EXPECT_EQ(view::frame_points(state, "/chat/a.jpg"), (std::vector<view::SpotAt>{{0.1, 0.2}}));
  // The kept point is still in the state, but kept_image names the other file, so it must not
  // appear here.
  EXPECT_TRUE(view::frame_points(state, "/chat/m.jpg").empty());
  // The open picker's points win.
  parvel_ui::state::Picker picker;
  picker.path = "/chat/m.jpg";
  picker.points = {{0.5, 0.5}, {0.6, 0.6}};
  state.points.picker = picker;
  // The picker is open on this path, for which the kept list gave nothing just before, so both
  // points come from the picker.
  EXPECT_EQ(view::frame_points(state, "/chat/m.jpg").size(), 2u);
}
