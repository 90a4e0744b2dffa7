// The large viewer with its point picker, drawn in the main window or in
// the picker's own window: the picture fitted to the room, its points with
// their numbers, the readings, and Back, Mark points, Clear all and Done.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "parvel_ui/gui/runner.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/picker_window.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/words.hpp"
#include "parvel_ui/zoom.hpp"

namespace parvel_ui::view {

namespace {

namespace id = parvel_ui::l10n::id;

constexpr ImGuiWindowFlags viewer_whole_window = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                                ImGuiWindowFlags_NoSavedSettings |
                                                ImGuiWindowFlags_NoBringToFrontOnFocus;

// The value is brought to pointer width first, since ImGui takes the texture as an opaque handle
// of its own type.
ImTextureID viewer_texture(gui::TextureId texture) {
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture.value));
}

// The picture fitted into a box of the room's width and `height`, its
// aspect kept and centred; the cursor continues under the box.
ImVec2 viewer_fitted(const images::Picture& picture, float width, float height) {
  // The smaller ratio wins, so neither side outgrows the box. A 4000 x 3000 picture in 800 x 500
  // has ratios 0.2 and 0.1667; it becomes about 667 x 500 and starts 67 pixels in from the left.
  // Callers turn away a picture of width 0 before this division.
  const float scale = std::min(width / static_cast<float>(picture.width), height / static_cast<float>(picture.height));
  // A very flat or narrow picture keeps at least one pixel: 10000 x 2 at scale 0.05 would be 0.1
  // high.
  const ImVec2 size(std::max(1.0F, static_cast<float>(picture.width) * scale),
                    std::max(1.0F, static_cast<float>(picture.height) * scale));
  const ImVec2 box = ImGui::GetCursorPos();
  ImGui::SetCursorPos(ImVec2(box.x + std::max(0.0F, (width - size.x) / 2), box.y + std::max(0.0F, (height - size.y) / 2)));
  return size;
}

// Takes the corner saved before viewer_fitted moved the cursor, so the next row starts at the same
// place whatever the picture's shape. The empty Dummy makes ImGui count the moved cursor in the
// window's extent.
void viewer_below_box(ImVec2 box, float height) {
  ImGui::SetCursorPos(ImVec2(box.x, box.y + height));
  ImGui::Dummy(ImVec2(0, 0));
}

// The picture with its points; a click adds one, a right click on a point removes it.
void viewer_picker_image(const state::ChatState& state, Textures& textures, float width, float height,
                        std::vector<Action>& actions) {
  const auto& picker = *state.picker;
  const auto found = state.images.find(picker.path);
  // A path not in the map, an entry without a picture and a picture of width 0 all end in the same
  // message, and no click is taken.
  if (found == state.images.end() || !found->second || found->second->width == 0) {
    ImGui::TextUnformatted(l10n::message(id::viewer_image_not_loaded).c_str());
    return;
  }
  const images::Picture& picture = *found->second;
  const gui::TextureId texture = textures.full_image(picker.path, picture);
  // Saved before viewer_fitted shifts the cursor to centre the picture; viewer_below_box needs the
  // unshifted corner.
  const ImVec2 box = ImGui::GetCursorPos();
  const ImVec2 size = viewer_fitted(picture, width, height);
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImGui::Image(viewer_texture(texture), size);
  // Asked directly after Image, because it speaks of the last item and the Dummy in
  // viewer_below_box would take that place.
  const bool hovered = ImGui::IsItemHovered();
  viewer_below_box(box, height);
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  std::optional<std::size_t> under;
  // Points are kept as fractions of the picture, so they follow any size: (0.25, 0.5) on a 600 x
  // 400 picture at (100, 50) lands at (250, 250). Where marks overlap, the last one near the mouse
  // wins, which is also the one drawn on top.
  for (std::size_t i = 0; i < picker.points.size(); ++i) {
    const ImVec2 at(origin.x + static_cast<float>(picker.points[i].first) * size.x,
                    origin.y + static_cast<float>(picker.points[i].second) * size.y);
    list->AddCircle(at, 7.0F, IM_COL32(255, 255, 255, 255), 0, 2.0F);
    const std::string label = std::to_string(i + 1);
    list->AddText(ImVec2(at.x + 9.0F, at.y - 9.0F), IM_COL32(255, 255, 255, 255), label.c_str());
    if (std::abs(mouse.x - at.x) <= 8.0F && std::abs(mouse.y - at.y) <= 8.0F) under = i;
  }
  // The marks are drawn before this return, so they show wherever the mouse is; only clicks need
  // it over the picture.
  if (!hovered) return;
  if (under && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
    // The index sent counts from 0, while the label beside the circle counts from 1.
    actions.push_back(action::UnmarkPoint{*under});
  } else if (!under && ImGui::IsMouseClicked(ImGuiMouseButton_Left) && picker.points.size() < state::max_points) {
    // The reverse of the drawing sum: mouse x 400 with origin 100 and width 600 gives 0.5. The
    // clamp keeps a click on the very edge within 0 to 1.
    actions.push_back(action::MarkPoint{std::clamp((mouse.x - origin.x) / size.x, 0.0F, 1.0F),
                                          std::clamp((mouse.y - origin.y) / size.y, 0.0F, 1.0F)});
  }
}

// Height of the readings and the button row under the picture.
float viewer_picker_controls_height(const state::ChatState& state) {
  // Must match what viewer_picker_buttons draws: one text line per reading, then one row of
  // buttons. With 3 readings, 17-pixel lines, a 23-pixel button row and spacing 4, that is 78.
  return static_cast<float>(state.picker->readings.size()) * ImGui::GetTextLineHeightWithSpacing() +
         ImGui::GetFrameHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y;
}

float viewer_button_width(const std::string& label) {
  // The width ImGui gives a button without an explicit size: its text plus the padding on both
  // sides.
  return ImGui::CalcTextSize(label.c_str()).x + ImGui::GetStyle().FramePadding.x * 2.0F;
}

// The readings, then Clear all and Done at the right end of one row.
void viewer_picker_buttons(const state::ChatState& state, std::vector<Action>& actions) {
  const auto& picker = *state.picker;
  for (std::size_t i = 0; i < picker.readings.size(); ++i) {
    const std::string line = words::reading(picker.readings[i], std::to_string(i + 1));
    ImGui::TextUnformatted(line.c_str());
  }
  const std::string done = l10n::message(id::picker_done);
  const std::string clear = l10n::message(id::picker_clear_all);
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  float row = viewer_button_width(done);
  // Clear all counts towards the row under the same condition that draws it below; if the two
  // differed, Done would miss the right edge.
  if (!picker.points.empty()) row += viewer_button_width(clear) + spacing;
  // With 500 pixels free and a row of 120, the row starts 380 further right. A row wider than the
  // room starts at the left.
  const float start = ImGui::GetCursorPosX() + std::max(0.0F, ImGui::GetContentRegionAvail().x - row);
  ImGui::SetCursorPosX(start);
  if (!picker.points.empty()) {
    if (ImGui::Button(clear.c_str())) actions.push_back(action::ClearPoints{});
    ImGui::SameLine();
  }
  if (ImGui::Button(done.c_str())) actions.push_back(action::PickerDone{});
}

void viewer_viewer(const state::ChatState& state, Textures& textures, std::vector<Action>& actions) {
  if (ImGui::Button(l10n::message(id::viewer_back).c_str())) actions.push_back(action::CloseViewer{});
  // A picker in its own window is not drawn here: the chat shows instead.
  const bool picking_here = state.picker.has_value();
  if (!state.picker) {
    ImGui::SameLine();
    if (ImGui::Button(l10n::message(id::viewer_mark_points).c_str())) actions.push_back(action::OpenPicker{});
  }
  // Measured after the top row of buttons, so it holds only what is left under them.
  const ImVec2 room = ImGui::GetContentRegionAvail();
  if (picking_here) {
    // The controls get their height first and the picture the rest, but never under 60 pixels; in
    // a very low window the controls run past the bottom instead.
    viewer_picker_image(state, textures, room.x, std::max(60.0F, room.y - viewer_picker_controls_height(state)),
                       actions);
    viewer_picker_buttons(state, actions);
    return;
  }
  // Without a picker the path comes from state.viewer, which the caller must have set.
  const auto found = state.images.find(*state.viewer);
  if (found == state.images.end() || !found->second || found->second->width == 0) {
    ImGui::TextUnformatted(l10n::message(id::viewer_image_not_loaded).c_str());
    return;
  }
  const images::Picture& picture = *found->second;
  const ImVec2 size = viewer_fitted(picture, room.x, room.y);
  ImGui::Image(viewer_texture(textures.full_image(*state.viewer, picture)), size);
}

}  // namespace

void viewer(gui::Ui&, const state::ChatState& state, zoom::ImageView&, Textures& textures, Actions& actions) {
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8, 8));
  // A child without a border ignores the pushed padding unless this flag is given. Size (0, 0)
  // takes all the room left.
  ImGui::BeginChild("viewer", ImVec2(0, 0), false, ImGuiWindowFlags_AlwaysUseWindowPadding);
  viewer_viewer(state, textures, actions);
  ImGui::EndChild();
  ImGui::PopStyleVar();
}

PickerDrawn draw_picker(gui::Frame& frame, const state::ChatState& state, Textures& textures,
                        const gui::ViewportInput& window) {
  (void)frame;
  PickerDrawn drawn;
  // Without a picker nothing is drawn and the caller is told that the window is no longer open.
  if (!state.picker) {
    drawn.open = false;
    return drawn;
  }
  // A close is answered by the window's lifecycle, which closes the viewer
  // and its picker: it keeps no points, unlike Done.
  if (window.close_requested) drawn.open = false;
  // The window's place is reported only when its outer rectangle is known; otherwise kept stays as
  // PickerDrawn starts it.
  if (window.outer) drawn.kept = picker_window::Kept{window.outer->x, window.outer->y, window.outer->w, window.outer->h};
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->Pos);
  ImGui::SetNextWindowSize(viewport->Size);
  if (ImGui::Begin("##picker", nullptr, viewer_whole_window)) {
    const ImVec2 room = ImGui::GetContentRegionAvail();
    viewer_picker_image(state, textures, room.x, std::max(60.0F, room.y - viewer_picker_controls_height(state)),
                       drawn.actions);
    viewer_picker_buttons(state, drawn.actions);
  }
  // ImGui wants End after every Begin, also when Begin returned false.
  ImGui::End();
  return drawn;
}

}  // namespace parvel_ui::view
