// Settings › Window: where the window sits (the three tiles and the caption
// that explains the position now), the side, the height while docked and
// collapsing on a click into Lightroom. Every choice is a dock action.
#include <imgui.h>

#include <cmath>
#include <string>
#include <vector>

#include "parvel_ui/dock.hpp"
#include "parvel_ui/dock/chrome.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view/controls.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/settings.hpp"
#include "parvel_ui/view/text.hpp"
#include "kit/push_paint.hpp"

namespace parvel_ui::view::dock {

namespace {

namespace id = l10n::id;
using parvel_ui::dock::DockStatus;
using parvel_ui::dock::Side;
using parvel_ui::dock::settings::Mode;

// Draws the window settings anew each frame: page reads the dock view and the stored settings,
// lays the rows out from top to bottom and appends an action for a choice, leaving the state it
// reads untouched. height_fit has to run before the height row is drawn, since its answer picks
// the first segment's label and decides whether the calibrate button sits in the row or on a line
// below. Its widths come from window_label_room, which adds 16 to the text's width in the medium
// font and rounds up, so 40.2 gives 57.
float window_label_room(gui::Layouter& layouter, std::string_view message_id) {
  return std::ceil(text_width_ctx(layouter, l10n::message(message_id), controls::medium_font) + 16);
}

}  // namespace

// Tries the long panels label first, then the short one, and gives the button its own line only if
// the short one is too wide as well. The button's room is counted even when page will not draw it,
// so the label does not change when a calibration is stored or the window docks.
HeightFit height_fit(gui::Layouter& layouter, float available) {
  const float custom = window_label_room(layouter, id::settings_window_height_choice_custom);
  const float calibrate = window_label_room(layouter, id::settings_window_calibrate);
  // The 8 is the gap page leaves between the choice and the button. With rooms of 120, 70 and 80
  // the need is 278: at 260 available the short label is used, and if that takes 60 the need falls
  // to 218 and one line is enough.
  float need = window_label_room(layouter, id::settings_window_height_choice_panels) + custom + calibrate + 8;
  HeightFit fit;
  if (available < need) {
    fit.short_panels = true;
    need = window_label_room(layouter, id::settings_window_height_choice_panels_short) + custom + calibrate + 8;
    fit.own_line = need > available;
  }
  return fit;
}

void page(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const auto& view = s.dock;
  const auto& chosen = view.settings;
  const bool free = chosen.mode == Mode::Free;
  // The mode is what was chosen and the status is where the window is now. They can differ, so
  // both must agree before the page treats the window as docked.
  const bool docked_now = view.status.is<DockStatus::Docked>() && !free;
  // There is no separate flag for a custom height: a stored calibration is what makes it custom.
  const bool custom = chosen.calibration.has_value();

  kit::vertical_space(8);
  controls::section_title(ui, l10n::message(id::settings_window_where));
  if (const auto mode = controls::position_tiles(ui, chosen.side, chosen.mode))
    actions.emplace_back(action::Dock{dock_action::SetMode{*mode}});

  kit::vertical_space(8);
  {
    auto job = gui::Job::simple(prose(view.position_caption()), gui::FontId{gui::Family::Proportional, 11.0F},
                                push_paint::faded(gui::Color::grey(181)));
    job.line_height = 15;
    // Keeps the wrap width at 1 or more when the ui has no width left.
    job.wrap.max_width = std::max(1.0F, ui.available_width());
    ui.label(job);
  }
  if (view.status.is<DockStatus::NeedsPermission>()) {
    kit::vertical_space(8);
    const std::string open = l10n::message(id::dock_permission_open);
    if (Push{.label = open}.ui(ui).clicked) actions.emplace_back(action::Dock{dock_action::OpenPermissionSettings{}});
  }

  controls::section_rule(ui);

  // Side.
  {
    const std::vector<controls::Segment> sides{{l10n::message(id::settings_window_side_left), {}},
                                               {l10n::message(id::settings_window_side_right), {}}};
    const std::string caption = l10n::message(id::settings_window_side_caption);
    const auto picked = controls::row(ui, true, l10n::message(id::settings_window_side), std::string_view(caption),
                                      true, [&](gui::Ui& inner) {
                                        return controls::segmented_except(
                                            inner, true, sides, chosen.side == Side::Left ? 0 : 1, std::nullopt);
                                      });
    // The index follows the order of the sides vector, 0 for Left, as does the selected index
    // passed above. Reordering the segments means changing both.
    if (picked)
      actions.emplace_back(action::Dock{dock_action::SetSide{*picked == 0 ? Side::Left : Side::Right}});
  }

  // Height.
  {
    std::string_view caption_id;
    // Free wins over everything else. Otherwise a window that is not docked now gets the caption
    // that says the height waits, so a calibrated window that is not docked takes custom_waits.
    if (free) caption_id = id::settings_window_height_free;
    else if (!docked_now) caption_id = custom ? id::settings_window_height_custom_waits : id::settings_window_height_panels_waits;
    else caption_id = custom ? id::settings_window_height_custom : id::settings_window_height_panels;
    const std::string caption = l10n::message(caption_id);
    const HeightFit fit = height_fit(ui.kit().layouter(), ui.available_width());
    const std::vector<controls::Segment> heights{
        {l10n::message(fit.short_panels ? id::settings_window_height_choice_panels_short
                                        : id::settings_window_height_choice_panels),
         l10n::message(id::settings_window_height_choice_panels_tip)},
        {l10n::message(id::settings_window_height_choice_custom), l10n::message(id::settings_window_calibrate_tip)}};
    // The button needs a calibration to adjust and a docked window to adjust it on. Without a
    // calibration, the custom segment is the way in.
    const bool calibrate = custom && docked_now;
    const std::string calibrate_label = l10n::message(id::settings_window_calibrate);
    const std::string calibrate_tip = l10n::message(id::settings_window_calibrate_tip);
    const auto picked = controls::row(
        ui, !free, l10n::message(id::settings_window_height), std::string_view(caption), !free,
        [&](gui::Ui& inner) {
          // Right to left: Calibrate… at the right edge, the choice before it.
          if (calibrate && !fit.own_line) {
            // The row fills from the right, so the button's size must be known before it can be
            // placed.
            const PushSize size = measure(inner.kit().layouter(), Push{.label = calibrate_label});
            controls::place(size.width, size.height);
            calibrate_button(inner, calibrate_label, calibrate_tip, actions);
            if (auto* row = kit::RightToLeft::current()) row->space(8);
          }
          // Segment 1, the custom height, is the exception passed here unless the window is docked
          // now.
          return controls::segmented_except(inner, true, heights, custom ? 1 : 0,
                                            docked_now ? std::nullopt : std::optional<std::size_t>(1));
        });
    // Going back to the panels' height means dropping the calibration. Picking custom only starts
    // calibrating, so that segment is not marked as chosen until the settings hold a calibration.
    if (picked && *picked == 0) actions.emplace_back(action::Dock{dock_action::ResetCalibration{}});
    if (picked && *picked == 1) actions.emplace_back(action::Dock{dock_action::Calibrate{}});
    // Drawn after the row has closed, so the button starts on a line of its own.
    if (calibrate && fit.own_line) {
      calibrate_button(ui, calibrate_label, calibrate_tip, actions);
      kit::vertical_space(8);
    }
  }

  // Collapse.
  {
    const auto* docked = view.status.docked();
    // An overlay window can collapse whatever its status. Any other must be docked inside
    // Lightroom: docked beside it, the switch is off limits and the caption says why.
    const bool enabled = chosen.mode == Mode::Overlay || (docked != nullptr && docked->inside);
    const std::string caption = l10n::message(enabled ? id::settings_window_collapse_over
                                              : free  ? id::settings_window_collapse_free
                                                      : id::settings_window_collapse_beside);
    const std::string title = l10n::message(id::settings_window_collapse);
    const bool on = chosen.auto_collapse;
    const bool clicked = controls::row(ui, enabled, title, std::string_view(caption), enabled, [&](gui::Ui& inner) {
      return controls::switch_(inner, on, title).clicked;
    });
    // The action carries the opposite of the value drawn this frame. The switch itself changes
    // once the settings do.
    if (clicked && enabled) actions.emplace_back(action::Dock{dock_action::SetAutoCollapse{!on}});
  }
}

}  // namespace parvel_ui::view::dock
