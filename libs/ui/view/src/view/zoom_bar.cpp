// The zoom bar: the four zoom choices and, at the row's right end, the live
// reading or the zoom as a percentage. It changes the lent zoom in place.
#include "parvel_ui/view/zoom_bar.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>

#include "parvel_ui/elide.hpp"
#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/text.hpp"
#include "kit/push_paint.hpp"

namespace parvel_ui::view {

namespace {

namespace id = parvel_ui::l10n::id;

// Draws the choices from a table, left to right, then fits the readout into what is left of the
// row. zoom_bar works out the current state once, before the buttons, so after a click the
// highlight moves on the next frame, while the percentage is computed after the loop and is new at
// once. The geometry's fit is the lower bound throughout: it decides which choices are enabled,
// when the state counts as Fit and the smallest percentage shown.
constexpr float bar_spacing = 4.0F;
constexpr float bar_choice_height = 20.0F;
constexpr gui::FontId bar_reading_font{gui::Family::Proportional, 12.0F};
constexpr gui::FontId bar_percent_font{gui::Family::Proportional, 11.0F};

struct BarChoice {
  std::string_view label_id;  // empty: the label is not translated
  std::string_view label;
  float factor;               // 0 for Fit
  std::string_view tip;
  ZoomState state;
};
// Table order is screen order. Each state has to be the one zoom_state returns for that factor, or
// the button would not light up when its zoom is in force.
constexpr BarChoice bar_choices[] = {
    {id::viewer_zoom_fit, "", 0.0F, id::viewer_zoom_fit_tip, ZoomState::Fit},
    {"", "1:1", 1.0F, id::viewer_zoom_1_tip, ZoomState::One},
    {"", "2:1", 2.0F, id::viewer_zoom_2_tip, ZoomState::Two},
    {"", "4:1", 4.0F, id::viewer_zoom_4_tip, ZoomState::Four},
};

// The text before `cut` when it occurs (first or last), else the whole text.
std::string bar_before(const std::string& text, std::string_view cut, bool last) {
  const auto at = last ? text.rfind(cut) : text.find(cut);
  return at == std::string::npos ? text : text.substr(0, at);
}

float bar_effective(const zoom::View& view, const zoom::Geometry& geometry) {
  // The factor counts only in Zoomed mode, and never below the fit: a factor of 0.2 with a fit of
  // 0.35 gives 0.35.
  return view.mode == zoom::View::Mode::Zoomed ? std::max(view.factor, geometry.fit()) : geometry.fit();
}

}  // namespace

ZoomState zoom_state(const zoom::View& view, const zoom::Geometry& geometry) {
  // Tested before the factors, so a view that is not zoomed reads as Fit even when its scale
  // happens to be 1.
  if (!view.zoomed(geometry)) return ZoomState::Fit;
  const float z = view.scale(geometry);
  // Each tolerance is a thousandth of its factor: 2.0015 still counts as Two, but 1.0015 is Other.
  if (std::abs(z - 1.0F) <= 0.001F) return ZoomState::One;
  if (std::abs(z - 2.0F) <= 0.002F) return ZoomState::Two;
  if (std::abs(z - 4.0F) <= 0.004F) return ZoomState::Four;
  return ZoomState::Other;
}

bool zoom_choice_enabled(float factor, const zoom::Geometry& geometry) {
  // The fit is 1 without a pixel width, so the threshold is 1.001 then.
  return factor > geometry.fit() * 1.001F;
}

// Gives the reading in three lengths, longest first. "A: -5, 7 (x)" loses its prefix and gets a
// true minus sign, giving "−5, 7 (x)", then "−5, 7", then "−5". Where a separator is missing, a
// form equals the one before it.
std::array<std::string, 3> readout_forms(std::string_view reading) {
  std::string text(reading);
  if (const auto colon = text.find(": "); colon != std::string::npos) text.erase(0, colon + 2);
  std::string long_form;
  // The minus sign takes three bytes in UTF-8 where the hyphen took one, so 8 spare bytes cover
  // four of them. More would only make the string grow.
  long_form.reserve(text.size() + 8);
  for (const char c : text) {
    if (c == '-')
      long_form += "\u2212";
    else
      long_form += c;
  }
  std::string middle = bar_before(long_form, " (", true);
  // Cut from the middle form, so a comma inside the dropped brackets cannot leave an open bracket
  // behind.
  std::string short_form = bar_before(middle, ", ", false);
  return {std::move(long_form), std::move(middle), std::move(short_form)};
}

std::string zoom_percent(const zoom::View& view, const zoom::Geometry& geometry) {
  const double hundred = static_cast<double>(bar_effective(view, geometry)) * 100.0;
  // Halves to even: the default rounding mode of nearbyint.
  const int mode = std::fegetround();
  // The rounding mode belongs to the whole thread, so it is put back right after. A zoom of 0.625
  // gives 62.5 and rounds to 62; 0.375 gives 37.5 and rounds to 38.
  std::fesetround(FE_TONEAREST);
  double whole = std::nearbyint(hundred);
  std::fesetround(mode);
  if (!(whole > 0)) whole = 0;  // negative values and NaN as 0
  // Converting a double beyond the integer's range is undefined, so huge values and infinity stop
  // here. NaN has already become 0 above.
  whole = std::min(whole, 1e15);
  return l10n::fmt::percent(static_cast<std::uint64_t>(whole));
}

gui::Response ZoomChoice::ui(gui::Ui& ui) const {
  gui::Kit& kit = ui.kit();
  // Measured in the button font even when the label is drawn in the plain one, so selecting a
  // choice does not shift its neighbours. The 10 leaves 5 on each side.
  const float width = text_width_ctx(kit.layouter(), label, gui::button_font) + 10.0F;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // The label is the identity, so two choices with the same label in one window would share an id.
  const ImGuiID wid = window->GetID(label.data(), label.data() + label.size());
  const ImVec2 pos = window->DC.CursorPos;
  const ImRect bb(pos, ImVec2(pos.x + width, pos.y + bar_choice_height));
  ImGui::ItemSize(bb);

  gui::Response response;
  response.id = wid;
  response.x = pos.x;
  response.y = pos.y;
  response.width = width;
  response.height = bar_choice_height;
  // Recorded before the early returns, so assistive technology is told of the button even when
  // nothing is painted.
  kit.access().record(
      {wid, gui::AccessKind::Button, ui.enabled(), std::string(label), {}, selected, pos.x, pos.y, width, bar_choice_height});
  const kit::Pressable pressed = kit::pressable(wid, {pos.x, pos.y, width, bar_choice_height});
  response.clicked = pressed.clicked;
  response.focused = pressed.focused;
  // Click and focus are already copied, so the caller gets them even here; hovered and held keep
  // their defaults.
  if (!pressed.shown) return response;
  const bool hovered = pressed.hovered;
  response.hovered = hovered;
  response.held = pressed.held;
  if (!ImGui::IsRectVisible(bb.Min, bb.Max)) return response;

  ImDrawList* list = window->DrawList;
  if (response.focused)
    list->AddRect(ImVec2(bb.Min.x + 0.5F, bb.Min.y + 0.5F), ImVec2(bb.Max.x - 0.5F, bb.Max.y - 0.5F),
                  push_paint::u32(gui::Color::grey(154)), 3.0F, 0, 1.0F);
  const gui::FontId font = selected ? gui::button_font : gui::FontId{gui::Family::Proportional, 12.0F};
  const gui::Color colour = selected ? gui::Color::grey(240) : hovered ? gui::Color::grey(208) : gui::Color::grey(154);
  const auto galley = kit.layouter().layout(gui::Job::simple(std::string(label), font, push_paint::faded(colour)));
  gui::paint(kit, list, (bb.Min.x + bb.Max.x - galley->width) / 2, (bb.Min.y + bb.Max.y - galley->height) / 2,
             *galley);
  return response;
}

void zoom_bar(gui::Ui& ui, zoom::View& view, const zoom::Geometry& geometry, std::optional<std::string_view> reading) {
  const ZoomState now = zoom_state(view, geometry);
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const ImVec2 room = ImGui::GetContentRegionAvail();
  const float left = origin.x;
  const float right = origin.x + std::max(0.0F, room.x);
  // The buttons are centred on this height: with 30 available, they run from 5 to 25 below the
  // origin.
  const float height = std::max(room.y, bar_choice_height);
  const float middle = origin.y + height / 2;

  float x = left;
  for (const auto& choice : bar_choices) {
    const std::string label = choice.label_id.empty() ? std::string(choice.label) : l10n::message(choice.label_id);
    // Fit has factor 0, which could not pass the comparison with the fit, so it is let through by
    // itself.
    const bool enabled = choice.factor == 0.0F || zoom_choice_enabled(choice.factor, geometry);
    ImGui::SetCursorScreenPos(ImVec2(x, middle - bar_choice_height / 2));
    gui::Response response;
    {
      kit::Disabled disabled(ui, !enabled);
      response = ZoomChoice{label, now == choice.state}.ui(ui);
    }
    kit::tip_when_hovered(ui, response, l10n::message(choice.tip));
    if (response.clicked && enabled) {
      if (choice.factor == 0.0F) {
        view.mode = zoom::View::Mode::Fit;
        // Resets the centre too, so no earlier pan is left over. The factor can stay, since it is
        // not read outside Zoomed mode.
        view.centre = {0.5F, 0.5F};
      } else {
        const auto& a = geometry.area;
        // A button has no pointer position on the picture to zoom around, so the middle of the
        // area is used: an area from 100 to 500 gives 300.
        view.zoom_to(geometry, choice.factor, {(a.min_x + a.max_x) / 2, (a.min_y + a.max_y) / 2});
      }
    }
    x += response.width + bar_spacing;
  }

  // The readout, from the row's right end.
  const float space = std::max(0.0F, right - x - 8.0F);
  gui::Job job;
  if (reading) {
    const auto forms = readout_forms(*reading);
    const std::string_view shown = widest_fitting(ui.kit().layouter(), forms, bar_reading_font, space);
    // shown is only a view, so its text is copied into the job while forms is still alive.
    job = gui::Job::simple(std::string(shown), bar_reading_font, gui::Color::grey(181));
  } else {
    job = gui::Job::simple(zoom_percent(view, geometry), bar_percent_font, gui::Color::grey(154));
  }
  const auto galley = ui.kit().layouter().layout(job);
  const float width = std::min(galley->width, space);
  ImGui::SetCursorScreenPos(ImVec2(right - width, middle - galley->height / 2));
  {
    kit::RightEdge edge(right);
    elide::show(ui, job, false);
  }
  // The readout left the cursor at the right, so it is moved below the bar for whatever comes
  // next.
  ImGui::SetCursorScreenPos(ImVec2(left, origin.y + height));
}

}  // namespace parvel_ui::view
