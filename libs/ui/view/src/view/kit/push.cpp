// The push button every view uses, and the two standard labels.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/text.hpp"
#include "push_paint.hpp"

namespace parvel_ui::view {

namespace {

// Measures, places and paints a push button, and builds the jobs for plain text, notices and
// captions. Push::ui takes its size from measure, reserves that space in the layout, records the
// button for access, asks kit::pressable for its state and only then paints. Measuring and
// painting share push_label_job and push_wrap_width, so the label breaks into the same rows both
// times. A PushColours object overrides the theme's colours for buttons drawn on the same thread
// while it lives.
constexpr float push_padding = 16.0F;
constexpr float push_icon_room = 15.0F;
constexpr float push_row = 17.0F;
constexpr float push_height = 24.0F;

gui::Job push_label_job(const Push& push, float wrap_width, gui::Color colour) {
  auto job = gui::Job::simple(std::string(push.label), push_font, colour);
  // A negative width leaves the job on one line. The row height is fixed only for wrapped labels,
  // to match what measure adds for each further row.
  if (wrap_width >= 0) {
    job.wrap.max_width = wrap_width;
    job.line_height = push_row;
  }
  return job;
}

// The wrap width the label is laid out with; negative for one line.
float push_wrap_width(gui::Layouter& layouter, const Push& push) {
  if (!push.wrap) return -1;
  const float one_line = layouter.layout(push_label_job(push, -1, {}))->width;
  // With a max_width of 100, a label 90 wide needs 106 and wraps at 84, while one 80 wide needs 96
  // and stays on one line.
  return push.max_width < one_line + push_padding ? push.max_width - push_padding : -1;
}

// Returned by reference so that the PushColours constructor and destructor can replace the
// thread's pointer.
const view::kit::PushColours*& push_colours() {
  thread_local const view::kit::PushColours* colours = nullptr;
  return colours;
}

}  // namespace

// The colours in force are saved before this object takes their place, and the destructor puts
// them back. Scopes must therefore end in the reverse order of their start, and the object must
// stay at its address.
kit::PushColours::PushColours(gui::Color idle_fill, gui::Color hovered_fill, gui::Color pressed_fill,
                              gui::Color label_colour)
    : idle(idle_fill), hovered(hovered_fill), pressed(pressed_fill), label(label_colour), previous_(push_colours()) {
  push_colours() = this;
}

kit::PushColours::~PushColours() { push_colours() = previous_; }

PushSize measure(gui::Layouter& layouter, const Push& push) {
  PushSize size;
  size.height = push_height;
  if (!push.icon_only) {
    const auto galley = layouter.layout(push_label_job(push, push_wrap_width(layouter, push), {}));
    size.label_width = galley->width;
    size.rows = galley->rows.size();
    size.icon_room = push.icon != Icon::None ? push_icon_room : 0.0F;
    // Three rows give 24 + 2 × 17 = 58. The count is unsigned, so it is raised to at least 1
    // before the subtraction; zero rows would otherwise wrap round to a huge height.
    size.height = push_height + push_row * static_cast<float>(std::max<std::size_t>(size.rows, 1) - 1);
  }
  size.width = push_padding + size.icon_room + size.label_width;
  // NaN means no minimum on that axis; a minimum can only enlarge the button.
  if (!std::isnan(push.min_size[0])) size.width = std::max(size.width, push.min_size[0]);
  if (!std::isnan(push.min_size[1])) size.height = std::max(size.height, push.min_size[1]);
  return size;
}

gui::Response Push::ui(gui::Ui& ui) const {
  gui::Kit& kit = ui.kit();
  const PushSize size = measure(kit.layouter(), *this);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // An explicit id keeps buttons with the same label apart, and keeps a button's identity when its
  // label changes.
  const std::string_view known_by = id.empty() ? label : id;
  const ImGuiID imgui_id = window->GetID(known_by.data(), known_by.data() + known_by.size());
  const ImVec2 pos = window->DC.CursorPos;
  const ImRect bb(pos, ImVec2(pos.x + size.width, pos.y + size.height));
  ImGui::ItemSize(bb);

  gui::Response response;
  response.id = imgui_id;
  response.x = pos.x;
  response.y = pos.y;
  response.width = size.width;
  response.height = size.height;
  // Recorded ahead of the early returns, and under the label even when only the icon is painted.
  kit.access().record({imgui_id, gui::AccessKind::Button, ui.enabled(), std::string(label), {}, false, pos.x, pos.y,
                       size.width, size.height});
  const kit::Pressable pressed = kit::pressable(imgui_id, {pos.x, pos.y, size.width, size.height});
  // Copied before the shown test, so the caller gets a click or the focus even when the rest is
  // skipped.
  response.clicked = pressed.clicked;
  response.focused = pressed.focused;
  if (!pressed.shown) return response;
  const bool hovered = pressed.hovered;
  const bool held = pressed.held;
  response.hovered = hovered;
  response.held = held;
  response.double_clicked = hovered && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
  // The response is complete by now; only painting is left out.
  if (!ImGui::IsRectVisible(bb.Min, bb.Max)) return response;

  theme::WidgetState look = push_paint::button_look(response.focused, held, response.clicked, hovered);
  if (const kit::PushColours* colours = push_colours(); colours && ui.enabled()) {
    // A click counts as pressed, so the frame that reports it still shows the pressed fill. The
    // border stays the theme's, which keeps the focus mark, and a disabled button keeps the
    // theme's look altogether.
    look.weak_bg_fill = held || response.clicked ? colours->pressed : hovered ? colours->hovered : colours->idle;
    look.foreground.color = colours->label;
  }
  ImDrawList* list = window->DrawList;
  gui::Color label_colour = look.foreground.color;
  // At rest a quiet button has no frame, and its own label colour wins over a PushColours one.
  // This also holds while it is held with the pointer moved off it, unless it has the focus.
  if (quiet && !hovered && !response.focused) {
    label_colour = quiet_label;
  } else {
    push_paint::frame(list, bb.Min.x, bb.Min.y, bb.Max.x, bb.Max.y, look.weak_bg_fill, look.border.width,
                      look.border.color, corner_radius);
  }

  const float centre_x = (bb.Min.x + bb.Max.x) / 2;
  const float centre_y = (bb.Min.y + bb.Max.y) / 2;
  if (icon_only) {
    if (icon != Icon::None) paint_icon_scaled(ui, icon, label_colour, {centre_x, centre_y}, 1.0F);
    return response;
  }
  // Icon and label are centred as one group. A 40-wide label with an icon makes a button 71 wide:
  // the group starts at 8, the icon is centred at 12 and the label starts at 23.
  const float group = centre_x - (size.label_width + size.icon_room) / 2;
  if (icon != Icon::None) paint_icon_scaled(ui, icon, label_colour, {group + 4, centre_y}, 1.0F);
  if (!label.empty()) {
    // Laid out again because the colour is known only now. It is faded here, whereas
    // paint_icon_scaled fades the icon's colour itself.
    const auto galley =
        kit.layouter().layout(push_label_job(*this, push_wrap_width(kit.layouter(), *this), push_paint::faded(label_colour)));
    gui::paint(kit, list, group + size.icon_room, centre_y - galley->height / 2, *galley);
  }
  return response;
}

gui::Job text(std::string_view string, gui::FontId font, gui::Color colour) {
  return gui::Job::simple(std::string(string), font, colour);
}

gui::Response notice_text(gui::Ui& ui, std::string_view words) {
  auto job = text(prose(words), notice_font, push_paint::faded(gui::Color::grey(208)));
  job.line_height = 17.0F;
  // Keeps the wrap width positive when the area has no room left.
  job.wrap.max_width = std::max(1.0F, ui.available_width());
  return ui.label(job);
}

gui::Response caption(gui::Ui& ui, std::string_view words, bool wrap) {
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 2.0F);
  auto job = text(typeset(words), caption_font, push_paint::faded(gui::Color::grey(154)));
  if (wrap) job.wrap.max_width = std::max(1.0F, ui.available_width());
  return ui.label(job);
}

}  // namespace parvel_ui::view
