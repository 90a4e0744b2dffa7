// The confirm dialog and the updating screen.
#include "parvel_ui/view/confirm.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/mark.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view/banners.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/text.hpp"
#include "kit/push_paint.hpp"

namespace parvel_ui::view {

namespace {

constexpr gui::FontId confirm_title_font{gui::Family::InterSemibold, 14.0F};
constexpr gui::FontId confirm_body_font{gui::Family::Proportional, 13.0F};
constexpr gui::FontId updating_small_font{gui::Family::Proportional, 12.0F};
// The same value serves as the window padding and, twice, in the window's width, so the area left
// for text and buttons is exactly `width`.
constexpr float confirm_margin = 16;

// The comma goes in only once there is text before it: "a" and "b" give "a, b", and an empty list
// gives an empty string.
std::string confirm_joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

// Lets confirm() see whether this frame already holds an answer, so that a close request does not
// add a second one.
bool confirm_has_answer(const Actions& actions) {
  return std::any_of(actions.begin(), actions.end(),
                     [](const Action& a) { return std::holds_alternative<action::AnswerConfirm>(a); });
}

}  // namespace

// Each branch fills title, body and confirm button, in that order. The last branch takes SignOut
// with std::get, which throws if the variant holds something else, so a new kind needs its own
// branch above it.
ConfirmTexts confirm_texts(const state::Confirm& c) {
  namespace id = l10n::id;
  if (const auto* revert = std::get_if<state::Confirm::Revert>(&c.kind)) {
    return {l10n::message(id::chat_confirm_revert_title),
            l10n::message(id::chat_confirm_revert_body, {{"steps", revert->steps}}),
            l10n::message(id::chat_confirm_revert)};
  }
  if (const auto* undo = std::get_if<state::Confirm::UndoAnyway>(&c.kind)) {
    std::string body = l10n::message(id::chat_confirm_changed_by_hand, {{"settings", confirm_joined(undo->keys)}});
    // The body names the settings in both cases; only the title and the button differ.
    if (undo->revert)
      return {l10n::message(id::chat_confirm_revert_anyway_title), std::move(body),
              l10n::message(id::chat_confirm_revert_anyway)};
    return {l10n::message(id::chat_confirm_undo_anyway_title), std::move(body),
            l10n::message(id::chat_confirm_undo_anyway)};
  }
  const auto& out = std::get<state::Confirm::SignOut>(c.kind);
  std::string body;
  // Both values together must be tested first, since either of the single tests below would also
  // match then and drop the other value from the text.
  if (out.email && out.device) {
    body = l10n::message(id::chat_confirm_sign_out_body_device_email, {{"device", *out.device}, {"email", *out.email}});
  } else if (out.email) {
    body = l10n::message(id::chat_confirm_sign_out_body_email, {{"email", *out.email}});
  } else if (out.device) {
    body = l10n::message(id::chat_confirm_sign_out_body_device, {{"device", *out.device}});
  } else {
    body = l10n::message(id::chat_confirm_sign_out_shared);
  }
  return {l10n::message(id::chat_confirm_sign_out_title), std::move(body), l10n::message(id::chat_confirm_sign_out)};
}

// Content 400 wide gives 344, 500 stops at 360, and anything under 56 gives 0 instead of a
// negative width.
float confirm_width(float content_width) { return std::clamp(content_width - 56, 0.0F, 360.0F); }

// Called each frame. It does not clear `s.confirm` itself: the user's choice goes out as an
// AnswerConfirm in `actions`, and the dialog keeps being drawn for as long as the state holds a
// confirm.
void confirm(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  if (!s.confirm) return;
  const ConfirmTexts texts = confirm_texts(*s.confirm);
  // Measured before the popup begins, while the calling window is still the current one.
  const float width = confirm_width(ImGui::GetContentRegionAvail().x);
  const ImGuiViewport* viewport = ImGui::GetMainViewport();

  // The pivot of one half puts the dialog's centre on the viewport's centre, and ImGuiCond_Always
  // keeps it there when the viewport is resized.
  ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x + viewport->Size.x / 2, viewport->Pos.y + viewport->Size.y / 2),
                          ImGuiCond_Always, ImVec2(0.5F, 0.5F));
  // A height of 0 makes ImGui fit the window to its contents. The greatest width is 360 + 2 × 16 =
  // 392.
  ImGui::SetNextWindowSize(ImVec2(width + 2 * confirm_margin, 0));

  // ImGui reads the dimming colour when it renders, after this scope: it is
  // set in the style itself (the confirm dialog is the window's one modal).
  ImGui::GetStyle().Colors[ImGuiCol_ModalWindowDimBg] = ImVec4(0, 0, 0, 150.0F / 255.0F);
  // The frame is painted here, under its shadow, not by ImGui.
  ImGui::PushStyleColor(ImGuiCol_PopupBg, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_Border, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(confirm_margin, confirm_margin));
  ImGui::PushStyleVar(ImGuiStyleVar_PopupRounding, 6.0F);
  ImGui::PushStyleVar(ImGuiStyleVar_PopupBorderSize, 0.0F);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 0));
  // This runs every frame, so the popup is opened only if it is not open yet.
  if (!ImGui::IsPopupOpen("confirm")) ImGui::OpenPopup("confirm");
  // Dimmed at once, without ImGui's fade-in.
  GImGui->DimBgRatio = 1.0F;
  bool close = false;
  if (ImGui::BeginPopupModal("confirm", nullptr,
                             ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar)) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImDrawList* list = window->DrawList;
    // The contents go to channel 1 first and the frame to channel 0 afterwards; merging puts
    // channel 0 underneath, although it was painted last.
    ImDrawListSplitter split;
    split.Split(list, 2);
    split.SetCurrentChannel(list, 1);
    auto title = text(prose(texts.title), confirm_title_font, gui::Color::grey(0xf0));
    // confirm_width() can return 0, so the wrap width is held at 1 or more.
    title.wrap.max_width = std::max(1.0F, width);
    ui.label(title);
    kit::vertical_space(8);
    auto body = text(prose(texts.body), confirm_body_font, gui::Color::grey(0xd0));
    body.line_height = 19;
    body.wrap.max_width = std::max(1.0F, width);
    ui.label(body);
    kit::vertical_space(16);

    // From the right edge: the confirm button, then Cancel to its left.
    // Drawn from the left, so that the keyboard's focus order runs as the row
    // reads and reaches Cancel first.
    const std::string cancel = l10n::message(l10n::id::chat_confirm_cancel);
    const Push yes{.label = texts.yes};
    const Push no{.label = cancel};
    // Both buttons are placed from this edge. With a width of 344, a confirm button of 80 and a
    // Cancel of 60, Cancel starts at 196 and the confirm button at 264, with a gap of 8 between
    // them.
    const float right = ImGui::GetCursorScreenPos().x + width;
    const float top = ImGui::GetCursorScreenPos().y;
    const float yes_width = measure(ui.kit().layouter(), yes).width;
    const float no_width = measure(ui.kit().layouter(), no).width;
    ImGui::SetCursorScreenPos(ImVec2(right - yes_width - 8 - no_width, top));
    const bool no_clicked = no.ui(ui).clicked;
    ImGui::SetCursorScreenPos(ImVec2(right - yes_width, top));
    bool yes_clicked = false;
    {
      // The block keeps these colours to the confirm button; Cancel above is drawn without them.
      kit::PushColours colours(gui::Color::grey(0x5e), gui::Color::grey(0x76), gui::Color::grey(0x52),
                               gui::Color::grey(0xe6));
      yes_clicked = yes.ui(ui).clicked;
    }
    // The buttons left the cursor at the right, so it goes back to the row's start, and the Dummy
    // reserves the full width and a height of 24 for the window's fit.
    ImGui::SetCursorScreenPos(ImVec2(right - width, top));
    ImGui::Dummy(ImVec2(width, 24));
    // One answer at most comes from the buttons in a frame, and the confirm button wins.
    if (yes_clicked) {
      actions.emplace_back(action::AnswerConfirm{true});
    } else if (no_clicked) {
      actions.emplace_back(action::AnswerConfirm{false});
    }
    // Escape, or a click outside the dialog, asks it to close.
    close = kit::consume_key(kit::Key::Escape, kit::Mods{});
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !window->Rect().Contains(ImGui::GetIO().MousePos)) close = true;
    split.SetCurrentChannel(list, 0);
    const ImVec2 min = window->Pos;
    const ImVec2 max(window->Pos.x + window->Size.x, window->Pos.y + window->Size.y);
    // The shadow falls outside the window, so the clip is widened to the whole viewport; `false`
    // keeps it from being cut down to the clip already in force.
    ImGui::PushClipRect(viewport->Pos, ImVec2(viewport->Pos.x + viewport->Size.x, viewport->Pos.y + viewport->Size.y),
                        false);
    kit::soft_shadow({min.x, min.y, max.x - min.x, max.y - min.y}, 6.0F,
                     theme::Shadow{{0, 6}, 24, 0, gui::Color{0, 0, 0, 120}});
    list->AddRectFilled(min, max, IM_COL32(0x38, 0x38, 0x38, 255), 6.0F);
    // The half-pixel inset keeps the one-pixel line inside the filled rectangle and on whole
    // pixels.
    list->AddRect(ImVec2(min.x + 0.5F, min.y + 0.5F), ImVec2(max.x - 0.5F, max.y - 0.5F), IM_COL32(0x14, 0x14, 0x14, 255),
                  6.0F, 0, 1.0F);
    ImGui::PopClipRect();
    split.Merge(list);
    ImGui::EndPopup();
  }
  // These match the four style variables and two colours pushed above, and stand outside the
  // popup's block because the pushes run whether or not the popup began.
  ImGui::PopStyleVar(4);
  ImGui::PopStyleColor(2);
  // Closing counts as Cancel, unless an answer is already queued: a button pressed in the same
  // frame keeps its own answer.
  if (close && !confirm_has_answer(actions)) actions.emplace_back(action::AnswerConfirm{false});
}

void updating(gui::Ui& ui) {
  const float available = ImGui::GetContentRegionAvail().y;
  // The block is taken as 90 high: 40 + 12 for the mark, 19 + 4 for the line, and 15 for the note.
  // With 400 available it starts 155 down; with 100 it stays at the least distance, 16. The result
  // is rounded to 1/32.
  const float down = std::round(std::max((available - 90) / 2, 16.0F) * 32) / 32;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = ui.available_width();
  const float centre = at.x + width / 2;
  float y = at.y + down;

  paint_mark(ui, mark::Mark::Greeting, std::round(centre - 43.0F / 2), y);
  y += 40 + 12;

  const std::string words = l10n::message(l10n::id::chat_updating);
  const auto line = text(words, confirm_body_font, gui::Color::grey(0xd0));
  // The spinner and its gap take 18 before the words, and the two are centred as one row.
  const float row = text_width_ctx(ui.kit().layouter(), words, confirm_body_font) + 18;
  ImGui::SetCursorScreenPos(ImVec2(centre - row / 2, y + 1));
  spinner(ui);
  const auto galley = ui.kit().layouter().layout(line);
  // Centres the words in a row 19 high, whatever height the font gives them.
  ImGui::SetCursorScreenPos(ImVec2(centre - row / 2 + 18, y + (19 - galley->height) / 2));
  ui.label(line);
  y += 19 + 4;

  const std::string reopens = l10n::message(l10n::id::chat_updating_reopens);
  auto note = text(reopens, updating_small_font, gui::Color::grey(0xb5));
  note.wrap.max_width = std::max(1.0F, width);
  // Laid out ahead of drawing to learn the width it really takes after wrapping, which the
  // centring below needs.
  const auto note_galley = ui.kit().layouter().layout(note);
  ImGui::SetCursorScreenPos(ImVec2(centre - note_galley->width / 2, y));
  ui.label(note);
}

}  // namespace parvel_ui::view
