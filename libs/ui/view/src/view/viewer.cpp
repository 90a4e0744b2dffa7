// The image viewer's frame, in the chat window or as the point picker's whole
// face: Escape and Enter, the bar at the top, the picker panel under the
// image while marking, and the image area between them.
#include "parvel_ui/view/viewer.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "parvel_ui/elide.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/runner.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/picker.hpp"
#include "parvel_ui/view/text.hpp"
#include "parvel_ui/view/viewer_image.hpp"
#include "parvel_ui/zoom.hpp"
#include "kit/push_paint.hpp"

namespace parvel_ui::view {

namespace {

namespace id = l10n::id;

constexpr gui::FontId viewer_title_font{gui::Family::InterMedium, 14.0F};
constexpr gui::FontId viewer_second_font{gui::Family::Proportional, 11.0F};
constexpr gui::Color viewer_panel = gui::Color::grey(0x33);
constexpr gui::Color viewer_image_area = gui::Color::grey(0x1e);

// For a window that fills its viewport: no decoration or moving, no position saved between runs,
// and a click does not raise it over other windows.
constexpr ImGuiWindowFlags viewer_whole_window = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                                ImGuiWindowFlags_NoSavedSettings |
                                                ImGuiWindowFlags_NoBringToFrontOnFocus;

// A press of the key without Command (Control), Shift and Option in any state.
bool viewer_consume(kit::Key key) {
  // Tries the four mixes of Shift and Option with Command off. Using |= rather than stopping at
  // the first hit means all four are consumed, so no second press of the key is left for widgets
  // drawn later in the frame.
  bool pressed = false;
  for (const bool shift : {false, true})
    for (const bool option : {false, true}) pressed |= kit::consume_key(key, kit::Mods{shift, false, option});
  return pressed;
}

// A widget holds the keyboard: a field being edited, or a control with the
// keyboard focus.
bool viewer_keyboard_taken() { return GImGui->ActiveId != 0 || kit::focused() != 0; }

}  // namespace

// Measures both labels whatever the mode, so the button keeps its width when marking starts or
// ends. If Back measures 40 and Cancel 50, the sums are 71 and 66 and both buttons get at least
// 71. Back is the one drawn with a chevron.
float viewer_left_width(gui::Layouter& measure) {
  const float back = text_width_ctx(measure, l10n::message(id::viewer_back), push_font) + 31;
  const float cancel = text_width_ctx(measure, l10n::message(id::picker_cancel), push_font) + 16;
  return std::max({back, cancel, 0.0F});
}

// Expects the cursor at the vertical centre of the two lines, not at their top, and takes its
// width from the right edge the caller has set.
void viewer_title(gui::Ui& ui, const state::ChatState& s, std::string_view path) {
  gui::Layouter& measure = ui.kit().layouter();
  const float width = std::max(0.0F, ui.available_width());
  const ViewerWords words = viewer_words(s, path);
  const std::string title = fit_quoted(measure, words.title, viewer_title_font, width);
  std::string second;
  // The first alternative that fits is taken, so their order in the list is their order of
  // preference.
  for (const auto& alternative : words.alternatives) {
    if (text_width_ctx(measure, alternative, viewer_second_font) <= width) {
      second = alternative;
      break;
    }
  }
  // An empty first alternative that fits is chosen by the loop and rightly leaves the line empty.
  // Measuring the first one again tells that case from nothing having fitted; then the last
  // alternative is shortened to the width.
  if (second.empty() && !words.alternatives.empty() &&
      text_width_ctx(measure, words.alternatives.front(), viewer_second_font) > width)
    second = fit_quoted(measure, words.alternatives.back(), viewer_second_font, width);

  const auto first_job = text(title, viewer_title_font, push_paint::faded(gui::Color::grey(0xe6)));
  const auto second_job = text(second, viewer_second_font, push_paint::faded(gui::Color::grey(0xb5)));
  const float first_height = measure.layout(first_job)->height;
  const float second_height = measure.layout(second_job)->height;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // With heights of 17 and 13 the pair is 31 tall with its gap, so it starts 15.5 above the cursor
  // and the second line begins 18 below that start.
  const float top = at.y - (first_height + 1 + second_height) / 2;
  ImGui::SetCursorScreenPos(ImVec2(at.x, top));
  elide::show(ui, first_job, true);
  ImGui::SetCursorScreenPos(ImVec2(at.x, top + first_height + 1));
  elide::show(ui, second_job, true);
}

// Works inwards from both ends: the leave button fixes the title's left edge, the button on the
// right moves its right edge, and the title gets what remains. Clicks are queued as actions, not
// applied.
void viewer_bar(gui::Ui& ui, bool marking, const state::ChatState& s, std::string_view path, Actions& actions) {
  gui::Layouter& layouter = ui.kit().layouter();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float available = ui.available_width();
  const float height = std::max(0.0F, ImGui::GetContentRegionAvail().y);
  const float centre = at.y + height / 2;
  const Band band = column_band(available);
  const float left = at.x + band.left;
  // A moving edge: the button on the right is aligned to it and then pushes it left. From 800, a
  // button 64 wide leaves 728 after its gap of 8, and the title ends at 724 after the further 4.
  float right = left + band.width;

  // Back or Cancel, one width for both.
  const std::string back = l10n::message(marking ? id::picker_cancel : id::viewer_back);
  const Push leave{.label = back,
                   .icon = marking ? Icon::None : Icon::ChevronLeft,
                   .min_size = {viewer_left_width(layouter), 24}};
  // Measured before drawing, because the size is needed both to centre the button on the bar and
  // to place the title 12 points after it.
  const auto leave_size = measure(layouter, leave);
  ImGui::SetCursorScreenPos(ImVec2(left, centre - leave_size.height / 2));
  const auto left_pressed = leave.ui(ui);
  kit::tip_when_hovered(ui, left_pressed, l10n::message(marking ? id::picker_cancel_tip : id::viewer_back_tip));
  // Back and Cancel send the same action; only the label, icon and tip differ.
  if (left_pressed.clicked && ui.enabled()) actions.emplace_back(action::CloseViewer{});
  const float title_left = left + leave_size.width + 12;

  if (marking) {
    // The same test guards Enter in viewer(), so the key and the button agree on when marking may
    // finish.
    const bool allowed = done_allowed(s);
    const std::string label = l10n::message(id::picker_done);
    const Push done{.label = label, .min_size = {64, 24}};
    const auto size = measure(layouter, done);
    ImGui::SetCursorScreenPos(ImVec2(right - size.width, centre - size.height / 2));
    // Covers the rest of this block, so the button and its tip are drawn while it is in force and
    // the title after it is not affected.
    kit::Disabled disabled(ui, !allowed);
    // Held in an optional so that the colours are set only when Done is allowed, yet last until
    // the button has been drawn.
    std::optional<kit::PushColours> colours;
    if (allowed)
      colours.emplace(gui::Color::grey(0x5e), gui::Color::grey(0x76), gui::Color::grey(0x52), gui::Color::grey(0xe6));
    const auto pressed = done.ui(ui);
    kit::tip_when_hovered(ui, pressed, l10n::message(id::picker_done_tip));
    if (pressed.clicked && allowed && ui.enabled()) actions.emplace_back(action::PickerDone{});
    right -= size.width + 8;
  } else if (is_chat_image(s, path)) {
    // Offered only when is_chat_image accepts the path; for other images the title may run on to
    // the end of the band.
    const std::string label = l10n::message(id::viewer_mark_points);
    const Push mark{.label = label, .icon = Icon::Diamond, .min_size = {0, 24}};
    const auto size = measure(layouter, mark);
    ImGui::SetCursorScreenPos(ImVec2(right - size.width, centre - size.height / 2));
    const auto pressed = mark.ui(ui);
    kit::tip_when_hovered(ui, pressed, l10n::message(id::viewer_mark_points_tip));
    if (pressed.clicked && ui.enabled()) actions.emplace_back(action::OpenPicker{});
    right -= size.width + 8;
  }
  right -= 4;

  ImGui::SetCursorScreenPos(ImVec2(title_left, centre));
  {
    // In a narrow window the right edge can fall left of the title's start; the larger of the two
    // gives the title zero width instead of a negative one.
    kit::RightEdge edge(std::max(title_left, right));
    viewer_title(ui, s, path);
  }
  // Everything above was placed by absolute position. Going back and claiming the whole bar as one
  // item makes the layout advance by its full size, wherever the last widget ended.
  ImGui::SetCursorScreenPos(at);
  ImGui::Dummy(ImVec2(available, height));
}

// Runs in a fixed order: keys, bar, picker panel, then the image, which gets the height left over.
// Nothing is drawn without an open viewer. The state is read-only; changes leave as actions, while
// zoom is altered in place.
void viewer(gui::Ui& ui, const state::ChatState& s, zoom::ImageView& zoom, Textures& textures, Actions& actions) {
  if (!s.viewer) return;
  const std::string path = *s.viewer;
  zoom.follow(path);
  // Drawn in the chat's place: closed, it gives the focus back to the
  // picture that opened it.
  const kit::FocusPart part(ImGui::GetID("image viewer"));

  // Taken before the panels are drawn and whatever holds the keyboard, so a focused control does
  // not keep Escape from closing the viewer.
  if (viewer_consume(kit::Key::Escape)) actions.emplace_back(action::CloseViewer{});
  // The consuming call stands last on purpose: if Done is not allowed or a widget holds the
  // keyboard, the Enter press is left in the input for that widget, such as a focused Back button.
  if (done_allowed(s) && !viewer_keyboard_taken() && viewer_consume(kit::Key::Enter))
    actions.emplace_back(action::PickerDone{});

  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 room = ImGui::GetContentRegionAvail();
  const float width = std::max(0.0F, room.x);
  const float height = std::max(0.0F, room.y);
  const bool marking = s.points.picker.has_value();

  {
    kit::Panel bar(ui, "viewer bar", kit::Rect{at.x, at.y, width, viewer_bar_height},
                   kit::Look{.fill = viewer_panel, .margin = {0, 0, 8, 8}});
    viewer_bar(ui, marking, s, path, actions);
  }

  float bottom = at.y + height;
  std::optional<std::size_t> row_under;
  if (marking) {
    const int rows = picker_rows(height);
    // Margins, guidance, header and rows: the same with or without points.
    const float panel_height = std::max(20.0F, 12 + picker_row_height * static_cast<float>(rows + 2) + 12);
    // In a short window the panel is cut rather than laid over the bar. If the bar were 40 high,
    // the height 200 and the panel 180, the panel would start at 40 instead of 20, be 160 high,
    // and leave the image no height.
    const float top = std::max(at.y + viewer_bar_height, bottom - panel_height);
    {
      kit::Panel panel(ui, "picker", kit::Rect{at.x, top, width, bottom - top},
                       kit::Look{.fill = viewer_panel, .margin = {0, 0, 12, 12}});
      // The point under the pointer comes from the previous frame, since viewer_image sets it
      // after this panel is drawn. The row under the pointer goes the other way and reaches the
      // image within this frame.
      row_under = picker_panel(ui, *s.points.picker, actions, s, zoom.hovered, rows);
    }
    // The image area now ends where the panel begins; without marking it runs to the bottom of the
    // room.
    bottom = top;
  }

  {
    kit::Panel image(ui, "viewer image", kit::Rect{at.x, at.y + viewer_bar_height, width,
                                                   std::max(0.0F, bottom - at.y - viewer_bar_height)},
                     kit::Look{.fill = viewer_image_area});
    viewer_image(ui, s, path, zoom, textures, row_under, actions);
  }
  // The panels were placed by absolute position, so the whole area is claimed as one item for the
  // surrounding layout.
  ImGui::SetCursorScreenPos(at);
  ImGui::Dummy(ImVec2(width, height));
}

// Reports what happened in the window and leaves acting on it to the caller: whether it stays
// open, where it sits, and the actions raised. Without a picker in the state it reports closed and
// draws nothing.
PickerDrawn draw_picker(gui::Frame& frame, state::ChatState& s, Textures& textures, const gui::ViewportInput& window) {
  PickerDrawn drawn;
  if (!s.points.picker) {
    drawn.open = false;
    return drawn;
  }
  // A close is answered by the window's lifecycle, which closes the viewer
  // and its picker: it keeps no points, unlike Done.
  if (window.close_requested) drawn.open = false;
  // Recorded ahead of the theme check, so a frame that draws nothing still reports the window's
  // place. Without an outer rectangle, kept is left as it was made.
  if (window.outer) drawn.kept = picker_window::Kept{window.outer->x, window.outer->y, window.outer->w, window.outer->h};
  // Until the theme is ready nothing is drawn; a repaint is requested so that another frame
  // follows without waiting for input.
  if (!theme::ready(ImGui::GetCurrentContext())) {
    frame.request_repaint();
    return drawn;
  }
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  // Position and size apply to the next Begin, so they are set before it, and in every drawn
  // frame, which keeps the face filling the viewport as it is resized.
  ImGui::SetNextWindowPos(viewport->Pos);
  ImGui::SetNextWindowSize(viewport->Size);
  // Begin reads the padding and border, so they are popped straight after it and the panels inside
  // get the normal style back.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  const bool open = ImGui::Begin("##picker", nullptr, viewer_whole_window);
  ImGui::PopStyleVar(2);
  if (open) {
    gui::Ui ui(frame.kit());
    // viewer() takes the state as const and the zoom as a separate mutable reference, so the zoom
    // is moved out for the call. The state holds a fresh one meanwhile; without the move back,
    // zoom, press and reading would be lost each frame.
    zoom::ImageView zoom = std::exchange(s.viewer_zoom, zoom::ImageView{});
    viewer(ui, s, zoom, textures, drawn.actions);
    s.viewer_zoom = std::move(zoom);
  }
  // ImGui needs End after Begin even when Begin returned false, so it stands outside the
  // condition.
  ImGui::End();
  return drawn;
}

}  // namespace parvel_ui::view
