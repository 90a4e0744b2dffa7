// The zoom bar under the viewer's image: the choices Fit, 1:1, 2:1 and 4:1
// and, at its right end, the live colour reading while points are marked,
// otherwise the zoom as a percentage. It changes the lent zoom in place and
// appends no action. The rules are pure functions beside it, for tests.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "parvel_ui/zoom.hpp"

namespace parvel_ui::gui {
class Ui;
struct Response;
}  // namespace parvel_ui::gui

namespace parvel_ui::view {

// One zoom choice as a widget: its label and whether it is the current zoom.
struct ZoomChoice {
  std::string_view label;
  bool selected = false;

  // Draws the choice (label width + 10 by 20 points, no background) and
  // reports it to assistive technology as a selectable item.
  gui::Response ui(gui::Ui& ui) const;
};

// The choices and the readout in the area; `reading` is the live reading's
// line while the picker reads one.
void zoom_bar(gui::Ui& ui, zoom::View& view, const zoom::Geometry& geometry,
              std::optional<std::string_view> reading = std::nullopt);

// Where the view stands among the choices: Fit, a choice's factor within
// its tolerance (0.001 per unit of factor), or some other zoom.
enum class ZoomState : std::uint8_t { Fit, One, Two, Four, Other };
ZoomState zoom_state(const zoom::View& view, const zoom::Geometry& geometry);

// A factor's choice can be clicked only when it is above the fit.
bool zoom_choice_enabled(float factor, const zoom::Geometry& geometry);

// The readout of a live reading, longest first: everything after the
// label with minus signs, the same without the flags, the first figures alone.
std::array<std::string, 3> readout_forms(std::string_view reading);

// The zoom shown as a whole percentage in the active language (halves to even).
std::string zoom_percent(const zoom::View& view, const zoom::Geometry& geometry);

}  // namespace parvel_ui::view
