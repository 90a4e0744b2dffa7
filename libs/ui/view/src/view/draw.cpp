// The whole chat window, one frame: which form shows (the collapsed tab, the
// updating screen, the image viewer or the chat), the chat's three areas, the
// popovers and the dialog over them, and the window-wide keys. Escape has one
// meaning a frame: the view drawn first that takes it wins.
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "parvel_ui/dock/chrome.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/runner.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/confirm.hpp"
#include "parvel_ui/view/feedback.hpp"
#include "parvel_ui/view/footer.hpp"
#include "parvel_ui/view/header.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/text.hpp"
#include "parvel_ui/view/transcript.hpp"
#include "kit/push_paint.hpp"

namespace parvel_ui::view {

namespace {

constexpr ImGuiWindowFlags draw_area_flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                             ImGuiWindowFlags_NoSavedSettings |
                                             ImGuiWindowFlags_NoBringToFrontOnFocus;
constexpr gui::Color draw_panel = gui::Color::grey(0x33);
constexpr gui::Color draw_chat = gui::Color::grey(0x2d);

// A press of the key with Shift and Option in any state, and Command as given.
bool draw_consume_any(kit::Key key, bool command) {
  bool pressed = false;
  for (const bool shift : {false, true})
    for (const bool option : {false, true}) pressed |= kit::consume_key(key, kit::Mods{shift, command, option});
  return pressed;
}

// A filled child area at the cursor, `height` tall and as wide as the room.
class DrawPanel {
 public:
  DrawPanel(const char* name, float height, gui::Color fill, ImVec2 padding) {
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, padding);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, push_paint::u32(fill));
    ImGui::BeginChild(name, ImVec2(0, height), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                          ImGuiWindowFlags_AlwaysUseWindowPadding);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
  }
  ~DrawPanel() { ImGui::EndChild(); }
  DrawPanel(const DrawPanel&) = delete;
  DrawPanel& operator=(const DrawPanel&) = delete;
};

// The chat's panels (or the viewer) beside the docked edge's strip: the
// window's content area loses the strip's width on the strip's side until
// the scope ends.
class DrawBesideStrip {
 public:
  explicit DrawBesideStrip(const std::optional<kit::Rect>& strip) {
    if (!strip) return;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    if (strip->x <= at.x) {
      // Rows that start anew start beside the strip too.
      indent_ = std::max(0.0F, strip->right() - at.x);
      ImGui::Indent(indent_);
    } else {
      edge_.emplace(strip->x);
    }
  }
  ~DrawBesideStrip() {
    if (indent_ > 0) ImGui::Unindent(indent_);
  }
  DrawBesideStrip(const DrawBesideStrip&) = delete;
  DrawBesideStrip& operator=(const DrawBesideStrip&) = delete;

 private:
  float indent_ = 0;
  std::optional<kit::RightEdge> edge_;
};

// The docked status lets Escape fold the window to its tab.
bool draw_may_collapse(const parvel_ui::dock::DockView& dock) {
  if (std::holds_alternative<parvel_ui::dock::DockStatus::Docked>(dock.status.kind)) return true;
  return std::holds_alternative<parvel_ui::dock::DockStatus::Free>(dock.status.kind) && !dock.tab_shown && dock.present;
}

void draw_chat_form(gui::Ui& ui, state::ChatState& s, Textures& textures, Actions& actions) {
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const ImVec2 room = ImGui::GetContentRegionAvail();
  const HeaderLayout layout = header_layout(ui.kit().layouter(), s, room.x);

  // Header: 48 points, 80 stacked, 8 points above and below.
  HeaderDrawn header_rects;
  {
    DrawPanel panel("header", layout.stacked ? 80 : 48, draw_panel, ImVec2(0, 8));
    header_rects = header(ui, header_place(ImGui::GetContentRegionAvail().x, layout.stacked), s, actions,
                          textures.header);
  }
  const float header_bottom = ImGui::GetCursorScreenPos().y;

  // Input: as tall as the footer was last frame, at least 20 points (12 above and below).
  const std::uint32_t input_key = kit::id_of("input panel height", 0);
  const float input_height = std::max(20.0F, static_cast<float>(kit::recall(input_key, 96 * 32)) / 32);
  const float input_top = origin.y + room.y - input_height;
  ImGui::SetCursorScreenPos(ImVec2(origin.x, input_top));
  {
    DrawPanel panel("input", input_height, draw_panel, ImVec2(0, 12));
    const float top = ImGui::GetCursorScreenPos().y;
    ImGui::BeginGroup();
    footer(ui, s, actions);
    ImGui::EndGroup();
    const float content = ImGui::GetItemRectMax().y - top;
    const float wanted = std::max(20.0F, std::round(content + 24));
    // Taken up by the next frame; no repaint of its own (repaints are only
    // asked for the fonts, the tab and the updating screen).
    if (std::abs(wanted - input_height) >= 0.5F)
      kit::remember(input_key, static_cast<std::int64_t>(std::lround(wanted * 32)));
  }

  // Transcript: what is left between them.
  ImGui::SetCursorScreenPos(ImVec2(origin.x, header_bottom));
  std::optional<feedback::Anchor> anchor;
  {
    DrawPanel panel("transcript area", std::max(1.0F, input_top - header_bottom), draw_chat, ImVec2(0, 0));
    anchor = transcript(ui, s, textures, actions);
  }
  ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + room.y));

  // Over the chat: the feedback popover, then settings or the dialog.
  const auto offered = s.offered_feedback();
  if (anchor && !s.settings_page && !s.confirm && offered && offered->row->reasons) {
    feedback::popover(ui, s, *anchor, origin.x + room.x, actions);
  }
  if (s.confirm) {
    confirm(ui, s, actions);
  } else if (s.settings_page) {
    settings::popover(ui, s, header_rects, actions);
  }
}

}  // namespace

HeaderLayout header_layout(gui::Layouter& measure, const state::ChatState& s, float available) {
  HeaderLayout layout;
  layout.width = std::clamp(available - 24, 0.0F, 440.0F);
  layout.wide = layout.width >= 420;
  constexpr gui::FontId button{gui::Family::InterMedium, 12.0F};
  constexpr gui::FontId name{gui::Family::InterMedium, 14.0F};
  constexpr gui::FontId small{gui::Family::Proportional, 11.0F};
  const float buttons = text_width_ctx(measure, l10n::message(l10n::id::header_new_chat), button) +
                        text_width_ctx(measure, l10n::message(l10n::id::header_undo), button) +
                        text_width_ctx(measure, l10n::message(l10n::id::header_revert), button);
  const std::string photo_name =
      s.session.photo ? s.session.photo->file_name : l10n::message(l10n::id::header_no_photo);
  const float named = text_width_ctx(measure, photo_name, name);
  const float connected =
      text_width_ctx(measure, "\u25CF " + l10n::message(l10n::id::header_connected_short), small);
  const float needed = buttons + std::max(named, connected) + 105 + (layout.wide ? 58 : 0);
  layout.stacked = needed > layout.width;
  return layout;
}

std::vector<Action> draw_window(gui::Ui& ui, state::ChatState& s, Textures& textures, DrawRepaint& repaint) {
  Actions actions;
  if (!theme::ready(ImGui::GetCurrentContext())) {
    // Nothing is drawn until the fonts are built (the first frame): what is
    // typed meanwhile waits for the message box.
    kit::hold_typing();
    repaint.now = true;
    return actions;
  }
  const ImVec2 room = ImGui::GetContentRegionAvail();
  if (room.x < 300 || room.y < 150) {
    dock::collapsed_tab(ui, s, actions);
    // One more frame for the dock to see the new size; at rest at a narrow
    // size (docked over a thin panel column) the window stays quiet.
    ImGuiStorage* memory = ImGui::GetStateStorage();
    const ImGuiID seen_w = ImGui::GetID("narrow-room-w"), seen_h = ImGui::GetID("narrow-room-h");
    const bool size_changed = memory->GetFloat(seen_w, -1) != room.x || memory->GetFloat(seen_h, -1) != room.y;
    memory->SetFloat(seen_w, room.x);
    memory->SetFloat(seen_h, room.y);
    if (!s.dock.tab_shown && size_changed) repaint.now = true;
    return actions;
  }
  if (s.dock.tab_shown) repaint.now = true;

  if (s.handing_off) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddRectFilled(at, ImVec2(at.x + room.x, at.y + room.y), push_paint::u32(draw_chat));
    updating(ui);
    repaint.after = std::chrono::milliseconds(100);
    return actions;
  }

  const bool viewer_shown = s.viewer && !(s.points.picker && s.separate_windows);
  const auto offered = s.offered_feedback();
  const bool feedback_open = offered && offered->row->reasons;
  const bool escape_collapses = !s.viewer && !s.confirm && !s.settings_page && !feedback_open;

  if (!s.viewer && !s.points.picker && !s.confirm && draw_consume_any(kit::Key::Comma, true)) {
    if (s.settings_page) actions.emplace_back(action::CloseSettings{});
    else actions.emplace_back(action::OpenSettings{state::SettingsPage::List});
  }

  const auto strip = dock::edge_strip(ui, s, actions);
  {
    const DrawBesideStrip beside(strip);
    if (viewer_shown) {
      zoom::ImageView zoom = std::exchange(s.viewer_zoom, zoom::ImageView{});
      viewer(ui, s, zoom, textures, actions);
      s.viewer_zoom = std::move(zoom);
      if (s.confirm) confirm(ui, s, actions);
    } else {
      textures.release_full();
      draw_chat_form(ui, s, textures, actions);
    }
  }
  dock::handles(ui, s, actions);
  // What was typed while the control that opened the viewer, a dialog or a
  // popover was held went where the keyboard went: into the thumbs-down
  // popover's field, or nowhere. It never waits behind them for the box.
  if (s.viewer || s.confirm || s.settings_page || feedback_open) kit::drop_held_typing();

  if (escape_collapses && draw_may_collapse(s.dock) && draw_consume_any(kit::Key::Escape, false))
    actions.emplace_back(action::Dock{dock_action::Collapse{}});
  return actions;
}

std::vector<Action> draw(gui::Frame& frame, state::ChatState& state, Textures& textures) {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->Pos);
  ImGui::SetNextWindowSize(viewport->Size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  const bool open = ImGui::Begin("##chat", nullptr, draw_area_flags);
  ImGui::PopStyleVar(2);
  DrawRepaint repaint;
  std::vector<Action> actions;
  if (open) {
    gui::Ui ui(frame.kit());
    actions = draw_window(ui, state, textures, repaint);
  }
  ImGui::End();
  if (repaint.now) frame.request_repaint();
  if (repaint.after) frame.request_repaint_after(*repaint.after);
  return actions;
}

}  // namespace parvel_ui::view
