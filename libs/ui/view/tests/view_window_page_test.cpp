// Settings › Window in headless frames: the caption under the tiles over
// mode and status, the Height row's fitting in a narrow popover, Custom
// while the window waits, and the permission button.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "parvel_ui/dock.hpp"
#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/headless.hpp"
#include "parvel_ui/view/settings.hpp"
#include "parvel_ui/view/text.hpp"
#include "view_kit_chat.hpp"

namespace gui = parvel_ui::gui;
namespace kit = parvel_ui::view::kit;
namespace view = parvel_ui::view;
namespace action = parvel_ui::view::action;
namespace da = parvel_ui::view::dock_action;
namespace id = parvel_ui::l10n::id;
using parvel_ui::dock::DockStatus;
using parvel_ui::dock::Side;
using parvel_ui::dock::settings::Calibration;
using parvel_ui::dock::settings::Mode;
using parvel_ui::l10n::message;

namespace {

// Draws the settings page alone, at a chosen width, over a chat whose dock is present and in
// Sidecar mode. Tests change `chat.state` after construction and then call `settle`, since the
// page is drawn from the state as it is in that frame.
struct WindowPageRig {
  explicit WindowPageRig(float width = 368) : h(width, 900) {
    chat.state.dock.present = true;
    chat.state.dock.settings.mode = Mode::Sidecar;
  }
  view_chat::ChatFixture chat;
  kit::Headless h;
  view::Actions actions;

  // The list is cleared at the start of each frame, so `actions` holds what the last drawn frame
  // reported and nothing older.
  kit::Headless::Draw drawer() {
    return [this](gui::Ui& ui) {
      actions.clear();
      view::dock::page(ui, chat.state, actions);
    };
  }
  // Runs three frames without input, so that sizes taken from an earlier frame have settled before
  // a test reads the widgets.
  void settle() {
    for (int i = 0; i < 3; ++i) h.frame(drawer());
  }
  // Compares the whole text of a node, not a part of it. A caption with an extra sentence
  // therefore does not pass for the shorter one.
  bool shows(std::string_view text) {
    for (const auto& node : h.kit().access().last_frame()) {
      if (node.text == text) return true;
    }
    return false;
  }
  const gui::AccessNode* node(std::string_view name) const { return h.widget(name); }
  // Gives nullopt for three different reasons: the click did not succeed, the frame did not report
  // exactly one action, or that action was not a dock action. A test that must tell these apart
  // has to look at `actions` itself.
  std::optional<view::DockAction> clicked(std::string_view name) {
    if (!h.click(name, drawer())) return std::nullopt;
    if (actions.size() != 1) return std::nullopt;
    const auto* dock = std::get_if<action::Dock>(&actions.front());
    return dock ? std::optional(dock->action) : std::nullopt;
  }
};

// `meaning` is a finished sentence, while `then` is a message id that is looked up here. The
// message decides how the two are joined.
std::string window_caption(std::string meaning, std::string_view then) {
  return message(id::settings_window_caption, {{"meaning", std::move(meaning)}, {"then", message(then)}});
}

}  // namespace

// The mode supplies the first sentence and the status the second, and the second can depend on the
// mode as well: a missing permission reads differently in Overlay and in Free. Each case looks for
// the complete caption on the drawn page.
TEST(ViewWindowPage, CaptionOverModeAndStatus) {
  const auto side = [](std::string s) { return parvel_ui::l10n::Args{{"side", std::move(s)}}; };
  // The side is written as "right" although no case sets it, so these texts rely on the fixture's
  // settings naming the right side.
  const std::string sidecar = message(id::settings_window_means_sidecar, side("right"));
  const std::string overlay = message(id::settings_window_means_overlay, side("right"));
  const std::string free = message(id::settings_window_means_free);
  // The flag in `Docked` separates a window beside from one inside. `beside_there` is on the left
  // while the settings say right, which is what brings up the sentence about the other side.
  const DockStatus::Kind beside_here = DockStatus::Docked{Side::Right, false};
  const DockStatus::Kind beside_there = DockStatus::Docked{Side::Left, false};
  const DockStatus::Kind inside = DockStatus::Docked{Side::Right, true};
  struct Case {
    Mode mode;
    DockStatus::Kind status;
    bool auto_collapse;
    std::string caption;
  };
  // The two Overlay rows with `inside` differ only in `auto_collapse`: when it is on, the sentence
  // about collapsing follows, and when it is off, nothing does.
  const std::vector<Case> cases{
      {Mode::Sidecar, DockStatus::Free{}, true, window_caption(sidecar, id::settings_window_free_for_now)},
      {Mode::Free, DockStatus::Free{}, true, window_caption(free, id::settings_window_close_becomes_tab)},
      {Mode::Overlay, DockStatus::NeedsPermission{}, true, window_caption(overlay, id::settings_window_needs_permission)},
      {Mode::Free, DockStatus::NeedsPermission{}, true, window_caption(free, id::settings_window_tab_needs_permission)},
      {Mode::Free, DockStatus::WaitingForLightroom{}, true, window_caption(free, id::settings_window_waiting)},
      {Mode::Sidecar, DockStatus::Hidden{}, true, window_caption(sidecar, id::settings_window_hidden)},
      {Mode::Sidecar, inside, true, window_caption(sidecar, id::settings_window_covers_for_now)},
      {Mode::Overlay, inside, true, window_caption(overlay, id::settings_window_click_collapses)},
      {Mode::Overlay, inside, false, overlay},  // the meaning alone
      {Mode::Free, inside, true, window_caption(free, id::settings_window_over_full_screen)},
      {Mode::Sidecar, beside_here, true, window_caption(sidecar, id::settings_window_drag)},
      // On the other side: that sentence alone, naming the side it is on.
      {Mode::Sidecar, beside_there, true, message(id::settings_window_other_side, side("left"))},
      {Mode::Free, beside_there, false, message(id::settings_window_other_side, side("left"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    WindowPageRig rig;
    rig.chat.state.dock.settings.mode = c.mode;
    rig.chat.state.dock.settings.auto_collapse = c.auto_collapse;
    rig.chat.state.dock.status.kind = c.status;
    rig.settle();
    // The page typesets its text through `prose`, so the expected caption must go through it too
    // before the exact comparison.
    EXPECT_TRUE(rig.shows(view::prose(c.caption)));
  }
}

TEST(ViewWindowPage, HeightFitsANarrowPopover) {
  // Never drawn; it lends its layouter so that the widths below are measured with real text and
  // not written down as numbers.
  kit::Headless measure;
  auto& layouter = measure.kit().layouter();
  const auto room = [&](std::string_view message_id) {
    // A button needs its text at size 12 plus 16 for padding, rounded up: a text 40.2 wide needs
    // 57. Font, size and padding must agree with what `height_fit` uses, or the edge cases below
    // miss by a unit.
    return std::ceil(view::text_width_ctx(layouter, message(message_id), {gui::Family::InterMedium, 12.0F}) + 16);
  };
  const float rest = room(id::settings_window_height_choice_custom) + room(id::settings_window_calibrate) + 8;
  const float full = room(id::settings_window_height_choice_panels) + rest;
  const float brief = room(id::settings_window_height_choice_panels_short) + rest;
  using F = view::dock::HeightFit;
  struct Case {
    float width;
    F fit;
  };
  // A width that fits exactly still counts as fitting. One less than `full` switches to the short
  // wording, and one less than `brief` also moves the calibrate button to its own line. The middle
  // cases need the short label to be at least one unit narrower than the long one.
  for (const Case c : {Case{full + 40, F{false, false}}, Case{full, F{false, false}}, Case{full - 1, F{true, false}},
                       Case{brief, F{true, false}}, Case{brief - 1, F{true, true}}})
    EXPECT_EQ(view::dock::height_fit(layouter, c.width), c.fit) << c.width;

  // Through the page: docked beside with a calibration.
  for (const bool narrow : {false, true}) {
    SCOPED_TRACE(narrow);
    WindowPageRig rig(narrow ? 150 : 420);
    rig.chat.state.dock.status.kind = DockStatus::Docked{Side::Right, false};
    rig.chat.state.dock.settings.calibration = Calibration{10, 20};
    rig.settle();
    EXPECT_EQ(rig.node(message(id::settings_window_height_choice_panels_short)) != nullptr, narrow);
    EXPECT_EQ(rig.node(message(id::settings_window_height_choice_panels)) != nullptr, !narrow);
    const auto* custom = rig.node(message(id::settings_window_height_choice_custom));
    const auto* calibrate = rig.node(message(id::settings_window_calibrate));
    ASSERT_NE(custom, nullptr);
    ASSERT_NE(calibrate, nullptr);
    if (narrow) {
      EXPECT_GE(calibrate->y, custom->y + custom->height);  // a line of its own
    } else {
      // Centres are compared, not tops, so buttons of different heights still count as being on
      // one line.
      EXPECT_EQ(calibrate->y + calibrate->height / 2, custom->y + custom->height / 2);
      EXPECT_GT(calibrate->x, custom->x);
    }
    // Clicking draws further frames, so it comes after the positions have been read.
    EXPECT_EQ(rig.clicked(message(id::settings_window_calibrate)), view::DockAction{da::Calibrate{}});
  }
}

// Two separate things are checked for Custom: whether it can be clicked depends on being docked,
// and whether it looks selected depends on a stored calibration. While waiting with a calibration
// it is therefore selected and disabled at once.
TEST(ViewWindowPage, CustomIsInertUntilDocked) {
  struct Case {
    DockStatus::Kind status;
    bool calibrated;
    std::string_view caption;
    std::optional<view::DockAction> custom_click;
  };
  const std::vector<Case> cases{
      {DockStatus::WaitingForLightroom{}, false, id::settings_window_height_panels_waits, std::nullopt},
      {DockStatus::WaitingForLightroom{}, true, id::settings_window_height_custom_waits, std::nullopt},
      {DockStatus::Docked{Side::Right, false}, false, id::settings_window_height_panels, view::DockAction{da::Calibrate{}}},
      {DockStatus::Docked{Side::Right, false}, true, id::settings_window_height_custom, view::DockAction{da::Calibrate{}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    WindowPageRig rig;
    rig.chat.state.dock.status.kind = c.status;
    if (c.calibrated) rig.chat.state.dock.settings.calibration = Calibration{10, 20};
    rig.settle();
    const auto* row = rig.node(message(id::settings_window_height));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->value, message(c.caption));
    const auto* custom = rig.node(message(id::settings_window_height_choice_custom));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->enabled, c.custom_click.has_value());
    EXPECT_EQ(custom->selected, c.calibrated);
    // `clicked` is avoided here because its nullopt would not show whether a disabled button had
    // reported something. The list is read directly instead.
    rig.h.click(message(id::settings_window_height_choice_custom), rig.drawer());
    if (c.custom_click) {
      // Must stop the test on failure, as `front` on an empty list is undefined.
      ASSERT_EQ(rig.actions.size(), 1U);
      EXPECT_EQ(std::get<action::Dock>(rig.actions.front()).action, *c.custom_click);
    } else {
      EXPECT_TRUE(rig.actions.empty());
    }
    // Panels can be clicked in all four cases, even while waiting and with no calibration to
    // reset.
    EXPECT_EQ(rig.clicked(message(id::settings_window_height_choice_panels)),
              view::DockAction{da::ResetCalibration{}});
  }
}

TEST(ViewWindowPage, FreeModeDimsHeightAndCollapse) {
  WindowPageRig rig;
  rig.chat.state.dock.settings.mode = Mode::Free;
  rig.settle();
  const auto* height = rig.node(message(id::settings_window_height));
  const auto* collapse = rig.node(message(id::settings_window_collapse));
  ASSERT_NE(height, nullptr);
  ASSERT_NE(collapse, nullptr);
  EXPECT_FALSE(height->enabled);
  // The row stays on the page in Free mode and explains itself through its value, so both the
  // dimming and the text are checked.
  EXPECT_EQ(height->value, message(id::settings_window_height_free));
  EXPECT_FALSE(collapse->enabled);
  EXPECT_FALSE(rig.clicked(message(id::settings_window_collapse)).has_value());

  WindowPageRig over;
  over.chat.state.dock.settings.mode = Mode::Overlay;
  over.chat.state.dock.settings.auto_collapse = true;
  over.settle();
  // The action carries the new value, so a switch that is on asks for false. Clicks do not change
  // the state, and the two that follow still start from Overlay with collapsing on.
  EXPECT_EQ(over.clicked(message(id::settings_window_collapse)), view::DockAction{da::SetAutoCollapse{false}});
  EXPECT_EQ(over.clicked(message(id::settings_window_side_left)), view::DockAction{da::SetSide{Side::Left}});
  EXPECT_EQ(over.clicked(message(id::settings_window_tile_free)), view::DockAction{da::SetMode{Mode::Free}});
}

TEST(ViewWindowPage, PermissionButtonOnlyWhileThePermissionIsMissing) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing);
    WindowPageRig rig;
    // The first branch names `Kind` explicitly because the two status types have no common type of
    // their own; the second then converts to it.
    rig.chat.state.dock.status.kind = missing ? DockStatus::Kind{DockStatus::NeedsPermission{}} : DockStatus::Free{};
    rig.settle();
    const std::string open = message(id::dock_permission_open);
    // Covers both directions: the button must be there when the permission is missing and absent
    // otherwise. Stopping here avoids a click on a button that was not drawn.
    ASSERT_EQ(rig.node(open) != nullptr, missing);
    if (missing)
      EXPECT_EQ(rig.clicked(open), view::DockAction{da::OpenPermissionSettings{}});
  }
}
