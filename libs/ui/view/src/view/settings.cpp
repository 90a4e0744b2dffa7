// The settings popover: a modal area hung by its top-right corner under the
// header's settings button, with its own scrim over the chat, the panel
// (title row, scrolling body, footer) and the caret. It closes on Escape
// (from a page: back to the list) and on a click outside, unless that click
// was one the content itself answered in this frame.
#include "parvel_ui/view/settings.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "bridge_client/portfile.hpp"
#include "tandel_base/product.hpp"
#include "parvel_ui/elide.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/state/wording.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/controls.hpp"
#include "parvel_ui/view/kit.hpp"
#include "kit/push_paint.hpp"

namespace parvel_ui::view::settings {

namespace {

namespace id = l10n::id;
using state::SettingsPage;

constexpr gui::Color settings_panel_fill = gui::Color::grey(56);
constexpr gui::Color settings_border = gui::Color::grey(20);
constexpr gui::Color settings_footer_fill = gui::Color::grey(45);
constexpr gui::Color settings_summary = gui::Color::grey(154);
// Used by account_summary for a balance of zero or less.
constexpr gui::Color settings_amber{217, 164, 65, 255};
constexpr std::string_view settings_version = tandel_base::product::version;

ImU32 settings_u32(gui::Color c) { return push_paint::u32(c); }

// These are fixed tokens passed to the messages as their side argument, not translated text, so
// their spelling must stay as the messages expect it.
std::string settings_side_word(parvel_ui::dock::Side side) {
  return side == parvel_ui::dock::Side::Left ? "left" : "right";
}

// Gives a message id, not text; the footer turns it into words and sets them into the tip of its
// quit button.
std::string_view settings_open_item() {
  return bridge_client::portfile::Env::current() == bridge_client::portfile::Env::Dev ? id::dock_open_item_dev
                                                                                      : id::dock_open_item;
}

// The page the keyboard went back from (its value + 1; 0 for none), until
// the list gives the focus to the row that opened it.
std::uint32_t settings_left() { return kit::id_of("settings page left", 0); }

// Called when the keyboard leads back to the list, from the back button in head and from Escape in
// popover. settings_list_row reads the value and list clears it.
void settings_leave(SettingsPage page) { kit::remember(settings_left(), static_cast<std::int64_t>(page) + 1); }

// One row of the list: its dot, the row, and OpenSettings when clicked.
void settings_list_row(gui::Ui& ui, const state::ChatState& s, Icon icon, SettingsPage page, const Summary& summary,
                       Actions& actions) {
  // Only two rows can show a dot: Window while the dock needs a permission, and Search while it is
  // enabled but still needs a plan.
  bool dot = false;
  if (page == SettingsPage::Window) dot = s.dock.status.is<parvel_ui::dock::DockStatus::NeedsPermission>();
  if (page == SettingsPage::Search) dot = s.search.settings.enabled && s.search_needs_plan();
  const std::string title = page_name(page);
  // The ID is hashed from the title in the current ID stack, so this reaches the row only as long
  // as settings_row takes its own ID from the same title at the same level.
  if (kit::recall(settings_left()) == static_cast<std::int64_t>(page) + 1) kit::focus(ImGui::GetID(title.c_str()));
  const auto response = controls::settings_row(ui, icon, title, summary.text, summary.colour, dot);
  if (response.clicked) actions.emplace_back(action::OpenSettings{page});
}

}  // namespace

// Whole pixels, at most 400: 380.6 becomes 380 and 612 becomes 400.
float popover_width(float content_width) { return std::floor(std::min(content_width, 400.0F)); }

// The 87 is what page_frame puts around the body: 12 above the head, 24 for the head, 8 below it,
// 41 for the footer and 2 for the border. A max_height of 500 leaves 413; a small one still gets
// 44.
float body_limit(float max_height) { return std::max(44.0F, max_height - 87); }

// The name is more than a label: it is the title in head, the popup's name, and the text from
// which settings_list_row derives the ID to focus.
std::string page_name(SettingsPage page) {
  switch (page) {
    case SettingsPage::List: return l10n::message(id::settings_page_list);
    case SettingsPage::General: return l10n::message(id::settings_page_general);
    case SettingsPage::Window: return l10n::message(id::settings_page_window);
    case SettingsPage::Search: return l10n::message(id::settings_page_search);
    case SettingsPage::Account: return l10n::message(id::settings_page_account);
  }
  // Reached only by a value outside the cases above, which then gets an empty name.
  return {};
}

std::string version_words() {
  return l10n::message(id::settings_footer_version, {{"version", std::string(settings_version)}});
}

// The account states are ruled out one by one before the credits are looked at, so a balance still
// held in the state is not shown while signed out or signing in.
Summary account_summary(const state::ChatState& s) {
  using A = state::Account;
  const auto& account = s.account.status;
  if (account.is<A::Unknown>()) return {l10n::message(id::settings_list_account_checking), settings_summary};
  if (account.is<A::Unreachable>()) return {l10n::message(id::settings_list_account_unreachable), settings_summary};
  if (account.is<A::Anonymous>()) return {l10n::message(id::settings_list_account_open), settings_summary};
  if (account.is<A::SignedOut>()) return {l10n::message(id::settings_list_account_signed_out), settings_summary};
  if (account.is<A::SigningIn>()) return {l10n::message(id::settings_list_account_signing_in), settings_summary};
  // Credits may be absent after all those states are ruled out; this return also guards the
  // dereference below.
  if (!s.account.credits) return {l10n::message(id::settings_list_account_signed_in), settings_summary};
  const std::int64_t balance = s.account.credits->balance_micro_credits;
  return {l10n::message(id::settings_list_account_credits, {{"credits", state::credits_figure(balance)}}),
          balance <= 0 ? settings_amber : settings_summary};
}

// General and Account are always listed; Window needs a dock that is present and Search needs to
// be available. The summaries are worked out anew on each call, from the state alone.
void list(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const bool with_lightroom = s.dock.start_with_lightroom;
  settings_list_row(ui, s, Icon::Sliders, SettingsPage::General,
                    {l10n::message(with_lightroom ? id::settings_list_general_with_lightroom
                                                  : id::settings_list_general_by_hand),
                     settings_summary},
                    actions);
  if (s.dock.present) {
    const auto& dock = s.dock.settings;
    std::string words;
    switch (dock.mode) {
      case parvel_ui::dock::settings::Mode::Free: words = l10n::message(id::settings_list_window_free); break;
      case parvel_ui::dock::settings::Mode::Overlay:
        words = l10n::message(id::settings_list_window_overlay, {{"side", settings_side_word(dock.side)}});
        break;
      case parvel_ui::dock::settings::Mode::Sidecar:
        words = l10n::message(id::settings_list_window_sidecar, {{"side", settings_side_word(dock.side)}});
        break;
    }
    settings_list_row(ui, s, Icon::Panel, SettingsPage::Window, {std::move(words), settings_summary}, actions);
  }
  if (s.search.available) {
    // Without loaded credits the billing kind is unknown and counts as not packs.
    const bool packs =
        s.account.credits && s.account.credits->billing.word == tandel_protocol::Billing::Packs;
    settings_list_row(ui, s, Icon::Magnifier, SettingsPage::Search,
                      {s.search.list_words(s.search_needs_plan(), packs), settings_summary}, actions);
  }
  settings_list_row(ui, s, Icon::Person, SettingsPage::Account, account_summary(s), actions);
  // Cleared only after every row has had its chance to match. If the row is no longer listed, the
  // request ends here instead of taking the focus in some later frame.
  kit::remember(settings_left(), 0);
}

// The buttons and the title are placed at absolute positions, then the cursor is set back and the
// whole row is claimed at once. Clicks only append actions; nothing in the page changes here.
void head(gui::Ui& ui, SettingsPage page, Actions& actions) {
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float width = ui.available_width();
  constexpr float height = 24;
  // The title's left edge: 16 in on the list, and 16 + 24 + 8 = 48 in on a page, where the back
  // button comes first.
  float x = origin.x + 16;
  if (page != SettingsPage::List) {
    ImGui::SetCursorScreenPos(ImVec2(x, origin.y));
    const std::string back = l10n::message(id::settings_back);
    const auto response = Push{.label = back, .icon = Icon::ChevronLeft, .icon_only = true, .min_size = {24, 24}}.ui(ui);
    kit::tip_when_hovered(ui, response, l10n::message(id::settings_back_tip));
    if (response.clicked) {
      actions.emplace_back(action::SettingsBack{});
      // From the keyboard: the list gives the focus to this page's row.
      if (response.focused) settings_leave(page);
    }
    x += 24 + 8;
  }
  const float close_x = origin.x + width - 16 - 24;
  ImGui::SetCursorScreenPos(ImVec2(close_x, origin.y));
  const std::string close = l10n::message(id::settings_close);
  const auto response = Push{.label = close, .icon = Icon::Cross, .icon_only = true, .min_size = {24, 24}}.ui(ui);
  kit::tip_when_hovered(
      ui, response, l10n::message(page == SettingsPage::List ? id::settings_close_tip_esc : id::settings_close_tip));
  if (response.clicked) actions.emplace_back(action::CloseSettings{});

  // The title ends 8 before the close button. The max keeps the right edge from falling left of
  // the start when the panel is very narrow.
  const float title_right = std::max(x, close_x - 8);
  auto title = gui::Job::simple(page_name(page), gui::FontId{gui::Family::InterSemibold, 14.0F},
                                push_paint::faded(gui::Color::grey(240)));
  // The title is laid out once just for its height, to centre it in the row. A height of 17 leaves
  // 7, half of which rounds to 4, so the text starts on a whole offset from the row's top.
  const float title_height = ui.kit().layouter().layout(title)->height;
  ImGui::SetCursorScreenPos(ImVec2(x, origin.y + std::round((height - title_height) / 2)));
  {
    kit::RightEdge edge(title_right);
    elide::show(ui, title, true);
  }
  // Placing items by hand leaves the cursor wherever the last one ended. Going back to the origin
  // and claiming the full size makes the next item start right under the row.
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy(ImVec2(width, height));
}

// The quit button is measured before it is drawn, because it is aligned to the right; the version
// text gets what is left.
void footer(gui::Ui& ui, Actions& actions) {
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float width = ui.available_width();
  const float height = 24;
  const std::string quit = l10n::message(id::settings_footer_quit);
  const Push push{.label = quit, .icon = Icon::Power, .quiet = true};
  const PushSize size = measure(ui.kit().layouter(), push);
  const float quit_x = origin.x + width - size.width;
  ImGui::SetCursorScreenPos(ImVec2(quit_x, origin.y));
  const auto response = push.ui(ui);
  // Two messages, one inside the other: the name of the open item is put into words first and then
  // filled into the tip.
  kit::tip_when_hovered(ui, response,
                        l10n::message(id::settings_footer_quit_tip, {{"item", l10n::message(settings_open_item())}}));
  if (response.clicked) actions.emplace_back(action::Dock{dock_action::Quit{}});

  auto version = gui::Job::simple(version_words(), gui::FontId{gui::Family::Proportional, 11.0F},
                                  push_paint::faded(gui::Color::grey(154)));
  const float version_height = ui.kit().layouter().layout(version)->height;
  ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + std::round((height - version_height) / 2)));
  {
    // The version text stops 8 before the button; on a width too small for both, its edge stays at
    // the origin instead of passing it.
    kit::RightEdge edge(std::max(origin.x, quit_x - 8));
    elide::show(ui, version, true);
  }
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy(ImVec2(width, height));
}

// The tip is 5 above the panel's top, and so 3 below the button, since popover leaves 8 between
// them. The base reaches 1 into the panel to cover its top border line.
void caret(gui::Ui&, kit::Rect button, float top) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  const float x = button.x + button.w / 2;
  const ImVec2 points[3] = {{x - 6, top + 1}, {x, top - 5}, {x + 6, top + 1}};
  list->AddTriangleFilled(points[0], points[1], points[2], settings_u32(settings_panel_fill));
  // The outline is left open: it runs up one side and down the other, so no line separates the
  // caret from the panel.
  list->AddPolyline(points, 3, settings_u32(settings_border), ImDrawFlags_None, 1);
}

// Stacks the head, the scrolling body and the footer from top to bottom. Only the body gives way
// when height is short. The vertical item spacing must be 0, as popover sets it, or the sums below
// are off.
void page_frame(gui::Ui& ui, const state::ChatState& s, SettingsPage page, Actions& actions, float width,
                float max_height) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // One pixel on each side is left to the border that popover draws afterwards, hence the width
  // less 2 below.
  const float left = window->Pos.x + 1;
  const float content = std::max(0.0F, width - 2);
  kit::RightEdge edge(left + content);
  ImGui::SetCursorScreenPos(ImVec2(left, ImGui::GetCursorScreenPos().y));
  const float start = ImGui::GetCursorScreenPos().y;
  kit::vertical_space(12);
  head(ui, page, actions);
  kit::vertical_space(8);
  // What remains after the border, the part already used and the 41 of the footer. For 500 that is
  // 498 - 44 - 41 = 413, the same as body_limit gives, so the two must be changed together. The
  // minimum of 44 lets the panel outgrow a max_height under 131.
  const float limit = std::max(44.0F, (max_height - 2) - (ImGui::GetCursorScreenPos().y - start) - 41);
  {
    // The page's number is part of the name, so the pages do not share one scroll area.
    kit::ScrollArea body(ui, fmt::format("settings page {}", static_cast<int>(page)),
                         {.shrink_height = true, .max_height = limit, .width = content});
    const bool on_list = page == SettingsPage::List;
    const kit::Margins margin = on_list ? kit::Margins{8, 8, 0, 12} : kit::Margins{16, 16, 0, 16};
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float inner_right = at.x + ui.available_width() - margin.right;
    // The left margin is made by moving the cursor before the group opens; the group then keeps
    // later lines at that x. The right margin comes from body_edge.
    ImGui::SetCursorScreenPos(ImVec2(at.x + margin.left, at.y + margin.top));
    ImGui::BeginGroup();
    {
      kit::RightEdge body_edge(inner_right);
      switch (page) {
        case SettingsPage::List: list(ui, s, actions); break;
        case SettingsPage::General: general(ui, s, actions); break;
        case SettingsPage::Window: dock::page(ui, s, actions); break;
        case SettingsPage::Search: search::page(ui, s, actions); break;
        case SettingsPage::Account: account::page(ui, s, actions); break;
      }
    }
    ImGui::EndGroup();
    // Still inside the scroll area, so the bottom margin scrolls along with the content.
    kit::vertical_space(margin.bottom);
  }
  // The footer band, its top line and its content.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // The 41 is made of 9 above the footer's content, the content's 24 and 8 below it. The same
  // number is taken off in limit.
  const kit::Rect strip{left, at.y, content, 41};
  ImDrawList* list = ImGui::GetWindowDrawList();
  // The radius is 1 less than the panel's 6, as the strip lies 1 inside it.
  list->AddRectFilled(ImVec2(strip.x, strip.y), ImVec2(strip.right(), strip.bottom()),
                      settings_u32(settings_footer_fill), 5, ImDrawFlags_RoundCornersBottom);
  // The half pixel puts the 1 wide line in the middle of a pixel row, so it stays sharp.
  list->AddLine(ImVec2(strip.x, strip.y + 0.5F), ImVec2(strip.right(), strip.y + 0.5F), settings_u32(settings_border),
                1);
  ImGui::SetCursorScreenPos(ImVec2(strip.x + 16, strip.y + 9));
  {
    kit::RightEdge footer_edge(strip.right() - 8);
    footer(ui, actions);
  }
  // Moving the cursor alone does not extend a window's content in ImGui; the empty item makes the
  // footer count towards the height.
  ImGui::SetCursorScreenPos(ImVec2(strip.x, strip.bottom()));
  ImGui::Dummy(ImVec2(content, 0));
}

}  // namespace parvel_ui::view::settings

namespace parvel_ui::view::settings {

// Draws nothing while no page is set. The state is only read: every way out, by button, key or
// click, is an action appended for the caller.
void popover(gui::Ui& ui, const state::ChatState& s, const HeaderDrawn& anchor, Actions& actions) {
  if (!s.settings_page) return;
  const SettingsPage page = *s.settings_page;
  // Kept to tell later whether the content appended an action in this frame; if the count has
  // grown, a click outside does not close the popover as well.
  const std::size_t began = actions.size();
  const kit::Rect button{anchor.settings.min_x, anchor.settings.min_y, anchor.settings.max_x - anchor.settings.min_x,
                         anchor.settings.max_y - anchor.settings.min_y};
  // Taken before the popup opens, because inside it the current window is the popup's own.
  ImGuiWindow* host = ImGui::GetCurrentWindow();
  const ImRect content_rect = host->InnerRect;
  const float top = button.bottom() + 8;
  const float width = popover_width(anchor.header.max_x - anchor.header.min_x);
  // Leaves 8 free at the bottom. With the content ending at 700 and the button at 48, top is 56
  // and 636 remain; a button too low gives 0, not a negative height.
  const float max_height = std::max(0.0F, (content_rect.Max.y - 8) - top);
  // The header panel's edges: the whole window's width, 8 below its content.
  const float header_bottom = anchor.header.max_y + 8;

  kit::PopupOptions options;
  options.placement = kit::Placement{{button.right(), top}, kit::Corner::TopRight};
  options.width = width;
  options.modal = true;
  // The popup's own backdrop is made invisible, because the scrim drawn below starts under the
  // header and leaves the header undimmed.
  options.backdrop = gui::Color{0, 0, 0, 0};
  const std::string name = page_name(page);
  options.name = name;

  // Both answers are copied out because the popup is gone by the time they are used, after the
  // block.
  bool topmost = false;
  bool outside = false;
  {
    const auto spacing = ImGui::GetStyle().ItemSpacing;
    // The frame's heights are added up in exact pixels, so ImGui must not put its own vertical gap
    // between items. The horizontal spacing stays as it was.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(spacing.x, 0));
    kit::Popup popup(ui, "settings", options);
    if (popup.open()) {
      const kit::Rect panel = popup.rect();
      ImDrawList* list = ImGui::GetWindowDrawList();
      // The scrim under the header, clipped to the window's content.
      ImGui::PushClipRect(content_rect.Min, content_rect.Max, false);
      // Drawn into the popup's list before the panel, so it lies beneath it. The clip is replaced
      // and not intersected, since scrim and shadow reach beyond the popup's window.
      list->AddRectFilled(ImVec2(content_rect.Min.x, header_bottom), ImVec2(content_rect.Max.x, content_rect.Max.y),
                          IM_COL32(0, 0, 0, 150));
      kit::soft_shadow(panel, 6, theme::Shadow{{0, 6}, 24, 0, gui::Color{0, 0, 0, 120}});
      ImGui::PopClipRect();
      ImGui::PushClipRect(ImVec2(panel.x, panel.y), ImVec2(panel.right(), panel.bottom()), false);
      list->AddRectFilled(ImVec2(panel.x, panel.y), ImVec2(panel.right(), panel.bottom()),
                          settings_u32(settings_panel_fill), 6);
      ImGui::PopClipRect();
      page_frame(ui, s, page, actions, width, max_height);
      // The border goes over the content's edges (the footer's corners).
      list->AddRect(ImVec2(panel.x + 0.5F, panel.y + 0.5F), ImVec2(panel.right() - 0.5F, panel.bottom() - 0.5F),
                    settings_u32(settings_border), 5.5F, 0, 1);
      // The caret sticks out above the panel, so it needs the wide clip again. It comes after the
      // border, whose line it has to cover.
      ImGui::PushClipRect(content_rect.Min, content_rect.Max, false);
      caret(ui, button, top);
      ImGui::PopClipRect();
      topmost = popup.topmost();
      outside = popup.clicked_outside();
    }
    ImGui::PopStyleVar();
  }

  // The key is taken only while nothing lies above this popup, so whatever does can have Escape
  // first. This chain appends one action at most: with Escape handled, a click outside in the same
  // frame is not looked at.
  if (topmost && kit::consume_key(kit::Key::Escape, kit::Mods{})) {
    if (page == SettingsPage::List) {
      actions.emplace_back(action::CloseSettings{});
    } else {
      actions.emplace_back(action::SettingsBack{});
      // The row gets the focus back only if the focus was being shown.
      if (kit::focus_shown()) settings_leave(page);
    }
  } else if (outside && actions.size() == began) {
    actions.emplace_back(action::CloseSettings{});
  }
}

}  // namespace parvel_ui::view::settings
