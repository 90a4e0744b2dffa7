// The notice banners of the chat window and the contents drawn inside them.
#include "parvel_ui/view/banners.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/mark.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/text.hpp"
#include "kit/push_paint.hpp"
#include "tandel_api_client/reports.hpp"

namespace parvel_ui::view {

namespace {

// Insets of the content from the banner's edges. The left one includes the accent strip 2 wide,
// which leaves 12 clear beside it.
constexpr float banner_left = 14, banner_right = 12, banner_top = 6, banner_bottom = 12;
constexpr gui::FontId banner_code_font{gui::Family::InterMedium, 20.0F};
constexpr gui::FontId banner_error_font{gui::Family::Proportional, 13.0F};

// Returns a reference to the slot, so use_marks can write what paint_mark later reads. Each thread
// has its own slot, starting at null.
mark::Painter*& banner_marks() {
  thread_local mark::Painter* painter = nullptr;
  return painter;
}

// A button of the banners' rows: 24 high, corner radius 3, no icon.
bool banner_button(gui::Ui& ui, const std::string& label, const std::string* tip = nullptr, bool primary = false) {
  std::optional<kit::PushColours> colours;
  if (primary)
    colours.emplace(gui::Color::grey(94), gui::Color::grey(118), gui::Color::grey(82), gui::Color::grey(230));
  const auto response = Push{.label = label}.ui(ui);
  if (tip) kit::tip_when_hovered(ui, response, *tip);
  // Inside a disabled scope this stays false even when the button reports a click; the Done button
  // of picking_banner relies on that.
  return response.clicked && ui.enabled();
}

// A left-to-right row of buttons with spacing 8 that wraps when the banner is
// narrow. Each entry is drawn by `draw` once its width is known.
struct BannerRow {
  gui::Ui& ui;
  // x and y are where the next button goes, and y stays the top of the current line. right is
  // fixed at construction, so the row has to be created inside the banner whose width it should
  // use.
  float left, right, x, y, line = 24;
  BannerRow(gui::Ui& u) : ui(u) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    left = x = at.x;
    y = at.y;
    right = at.x + ui.available_width();
  }
  // Moves the cursor for one button, which the caller must draw straight afterwards with the same
  // label, since the width comes from it. With left 0, right 200 and two buttons 110 wide, the
  // first starts at 0 and moves x to 118; the second would end at 228, so it goes to x = 0, 32
  // lower. A button that is first on its line stays there even if it is too wide.
  void next(const std::string& label) {
    const float width = measure(ui.kit().layouter(), Push{.label = label}).width;
    if (x > left && x + width > right) {
      x = left;
      y += line + 8;
    }
    ImGui::SetCursorScreenPos(ImVec2(x, y));
    x += width + 8;
  }
  // Has to be called after the last button. It reserves the height of the last line, so content
  // below does not run into a wrapped row.
  void end() {
    ImGui::SetCursorScreenPos(ImVec2(left, y));
    ImGui::Dummy(ImVec2(0, line));
  }
};

// Spinner, 6 points, then the text on one line centred on the row.
void banner_spinner_row(gui::Ui& ui, const std::string& words, gui::Color colour = gui::Color::grey(208)) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  auto job = text(prose(words), notice_font, push_paint::faded(colour));
  job.line_height = 17;
  // The 18 set aside here is the same offset at which the text is placed below, past the spinner
  // and its gap.
  job.wrap.max_width = std::max(1.0F, ui.available_width() - 18);
  const auto galley = ui.kit().layouter().layout(job);
  spinner(ui);
  ImGui::SetCursorScreenPos(ImVec2(at.x + 18, at.y));
  ui.label(job);
  // Text that wraps pushes the next content down by its real height, while a single line keeps at
  // least 17.
  ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + std::max(17.0F, galley->height)));
  ImGui::Dummy(ImVec2(0, 0));
}

void banner_signed_out(gui::Ui& ui, const state::ChatState& s, Actions& actions, const std::string& words) {
  // One body serves both layouts below: alone on the welcome screen, or grouped to the right of
  // the mark.
  const auto body = [&](gui::Ui& u) {
    notice_text(u, words);
    kit::vertical_space(8);
    const std::string sign_in = l10n::message(l10n::id::chat_sign_in);
    const std::string sign_up = l10n::message(l10n::id::chat_sign_up);
    const std::string sign_up_tip = l10n::message(l10n::id::chat_sign_up_tip);
    BannerRow row(u);
    row.next(sign_in);
    if (banner_button(u, sign_in, nullptr, true)) actions.emplace_back(action::SignIn{});
    row.next(sign_up);
    if (banner_button(u, sign_up, &sign_up_tip)) actions.emplace_back(action::SignUp{});
    row.end();
  };
  // Welcome means a chat with a photo, no messages and no errors. As soon as one of these fails,
  // the banner draws the mark itself.
  const bool welcome = s.session.transcript.items().empty() && s.errors.empty() && s.session.photo;
  if (welcome) {
    body(ui);
    return;
  }
  // The mark stands left of the text when the welcome screen does not show it.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  paint_mark(ui, mark::Mark::Small, at.x, at.y);
  ImGui::SetCursorScreenPos(ImVec2(at.x + 35 + 12, at.y));
  ImGui::BeginGroup();
  body(ui);
  ImGui::EndGroup();
  // The item asked about is the group just closed, so this must follow EndGroup directly. Text
  // shorter than the mark still leaves the 32 points the mark takes.
  const float bottom = std::max(ImGui::GetItemRectMax().y, at.y + 32);
  ImGui::SetCursorScreenPos(ImVec2(at.x, bottom));
  ImGui::Dummy(ImVec2(0, 0));
}

// Immediate-mode drawing keeps nothing between frames, so the selection is recalled at the start
// and stored again at the end, under an id derived from the label's own.
void banner_code(gui::Ui& ui, const std::string& code) {
  auto job = text(code, banner_code_font, gui::Color::grey(240));
  job.letter_spacing = 1.5F;
  const auto shown = ui.label(job);
  // The code is selectable: a click selects it, the copy keys take it.
  const std::uint32_t selected_at = kit::id_of("code-selected", shown.id);
  bool selected = kit::recall(selected_at) != 0;
  // A left click anywhere decides anew: on the code it selects, elsewhere it clears. Without a
  // click the recalled state stands.
  if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) selected = shown.hovered;
  if (selected) {
    ImGui::GetWindowDrawList()->AddRect(ImVec2(shown.x - 2, shown.y), ImVec2(shown.x + shown.width + 2, shown.y + shown.height),
                                        IM_COL32(154, 154, 154, 255), 2.0F);
    // The copy keys are taken only while the code is selected; otherwise they stay available to
    // other parts of the window.
    if (kit::consume_key(kit::Key::C, kit::Mods{.command = true})) ImGui::SetClipboardText(code.c_str());
  }
  kit::remember(selected_at, selected ? 1 : 0);
}

}  // namespace

// Sets the painter for the calling thread only, so it must be called on the thread that draws. The
// pointer is stored without ownership: the painter has to outlive its use, or be replaced here by
// null.
void use_marks(mark::Painter* painter) { banner_marks() = painter; }

// The cursor is not moved, so callers reserve the space themselves. Without a painter no mark is
// drawn, but the image is still recorded for access at its nominal size.
void paint_mark(gui::Ui& ui, mark::Mark which, float x, float y) {
  if (mark::Painter* painter = banner_marks()) mark::paint(*painter, which, {x, y});
  const auto size = mark::nominal(which);
  const auto w = static_cast<float>(size.width);
  const auto h = static_cast<float>(size.height);
  ui.kit().access().record({ImGui::GetID("mark"), gui::AccessKind::Image, true, "mark", {}, false, x, y, w, h});
}

// The frame's height is known only once the content has been laid out, so the content is drawn
// first. Content runs before this returns, which is why callers can let it capture their locals by
// reference.
void banner(gui::Ui& ui, gui::Color fill, gui::Color accent, const std::function<void(gui::Ui&)>& content) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  ImDrawList* list = window->DrawList;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = ui.available_width();
  // Channel 1 takes the content and channel 0 the background; merging puts channel 0 underneath
  // although it is filled later. The banner has its own splitter because the draw list's built-in
  // channels cannot be nested.
  ImDrawListSplitter split;
  split.Split(list, 2);
  split.SetCurrentChannel(list, 1);
  ImGui::SetCursorScreenPos(ImVec2(at.x + banner_left, at.y + banner_top));
  ImGui::BeginGroup();
  {
    // Scoped so the limit covers the content alone. For a banner at x = 0 and 300 wide, content
    // runs from 14 to 300 - 12 = 288.
    kit::RightEdge edge(at.x + width - banner_right);
    content(ui);
  }
  ImGui::EndGroup();
  // Reads the group that was just closed, so no other item may come between. Content that ends at
  // y = 46 gives a bottom of 58.
  const float bottom = ImGui::GetItemRectMax().y + banner_bottom;
  split.SetCurrentChannel(list, 0);
  push_paint::frame(list, at.x, at.y, at.x + width, bottom, fill, 0, fill, {3, 3, 3, 3});
  split.Merge(list);
  // Drawn after the merge, so the strip lies over the fill.
  list->AddRectFilled(at, ImVec2(at.x + 2, bottom), push_paint::u32(accent), 3.0F, ImDrawFlags_RoundCornersLeft);
  ImGui::SetCursorScreenPos(at);
  ImGui::Dummy(ImVec2(width, bottom - at.y));
  // Dummy has moved the cursor on by ImGui's item spacing as well. Setting it to the exact bottom
  // leaves the gap to the callers, which add 12 where they want one.
  ImGui::SetCursorScreenPos(ImVec2(at.x, bottom));
}

void banner(gui::Ui& ui, std::string_view id, gui::Color fill, gui::Color accent,
            const std::function<void(gui::Ui&)>& content) {
  // Separates items with equal names in different banners, such as the OK buttons of the account
  // note and the plug-in banner. Both ends are passed because a string_view need not end in a zero
  // byte.
  ImGui::PushID(id.data(), id.data() + id.size());
  banner(ui, fill, accent, content);
  ImGui::PopID();
}

// Removes leading https prefixes first, then http ones, matching lower case only. The path and
// anything after it stay.
std::string shortened_address(std::string_view address) {
  while (address.starts_with("https://")) address.remove_prefix(8);
  while (address.starts_with("http://")) address.remove_prefix(7);
  return std::string(address);
}

// If the browser did not open, the user needs the full page address to type, so it is shown
// without its scheme. Otherwise the host is enough.
std::string sign_in_words(std::string_view address, bool browser_failed) {
  const std::string page = shortened_address(address);
  if (browser_failed) return l10n::message(l10n::id::chat_sign_in_open, {{"page", page}});
  std::string site = page;
  // The host is looked up only for an address with a scheme. Without one, or when no host is
  // found, the shortened page stands in.
  if (address.find("://") != std::string_view::npos) {
    if (const auto host = tandel_api_client::web_host(address); !host.empty()) site = std::string(host);
  }
  return l10n::message(l10n::id::chat_sign_in_opened, {{"site", site}});
}

void account_banners(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const auto& account = s.account.status.kind;
  // States without a banner turn this off, so they leave no empty gap.
  bool shown = true;
  if (std::holds_alternative<state::Account::Unreachable>(account)) {
    banner(ui, "account", banner_fill, accent_plain,
           [](gui::Ui& u) { banner_spinner_row(u, l10n::message(l10n::id::chat_unreachable)); });
  } else if (const auto* out = std::get_if<state::Account::SignedOut>(&account)) {
    const std::string words = out->note ? l10n::message(l10n::id::chat_signed_out_why, {{"why", *out->note}})
                                        : l10n::message(l10n::id::chat_signed_out);
    banner(ui, "account", banner_fill, accent_signed_out, [&](gui::Ui& u) { banner_signed_out(u, s, actions, words); });
  } else if (const auto* in = std::get_if<state::Account::SigningIn>(&account)) {
    const auto& progress = in->progress;
    banner(ui, "account", banner_fill, accent_plain, [&](gui::Ui& u) {
      const std::string cancel = l10n::message(l10n::id::chat_cancel);
      // Until the code arrives there is nothing to copy or open again, so the banner offers just
      // the spinner and Cancel.
      if (progress.code.empty()) {
        banner_spinner_row(u, l10n::message(l10n::id::chat_sign_in_asking));
        kit::vertical_space(8);
        if (banner_button(u, cancel)) actions.emplace_back(action::CancelSignIn{});
        return;
      }
      notice_text(u, sign_in_words(progress.page, progress.browser_failed));
      kit::vertical_space(8);
      banner_code(u, progress.code);
      kit::vertical_space(4);
      banner_spinner_row(u, l10n::message(l10n::id::chat_sign_in_waiting), gui::Color::grey(181));
      kit::vertical_space(8);
      const std::string again = l10n::message(l10n::id::chat_sign_in_open_again);
      BannerRow row(u);
      row.next(again);
      if (banner_button(u, again)) actions.emplace_back(action::OpenSignInAgain{});
      row.next(cancel);
      if (banner_button(u, cancel)) actions.emplace_back(action::CancelSignIn{});
      row.end();
    });
  } else {
    shown = false;
  }
  if (shown) kit::vertical_space(12);
  // Independent of the state above: the note can stand below an account banner or alone, and has
  // its own id.
  if (s.account.words) {
    const gui::Color accent =
        std::holds_alternative<state::Account::SignedIn>(account) ? accent_signed_in : accent_plain;
    banner(ui, "account note", banner_fill, accent, [&](gui::Ui& u) {
      notice_text(u, *s.account.words);
      kit::vertical_space(8);
      if (banner_button(u, l10n::message(l10n::id::chat_ok))) actions.emplace_back(action::DismissAccountMessage{});
    });
    kit::vertical_space(12);
  }
}

// Draws at the current cursor. update_banner first passes the same label to its row, so the
// measured width fits this button.
void download_button(gui::Ui& ui, Actions& actions) {
  const std::string tip = l10n::message(l10n::id::chat_download_tip);
  if (banner_button(ui, l10n::message(l10n::id::chat_download), &tip, true))
    actions.emplace_back(action::OpenWebPage{"/download"});
}

void update_banner(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  // Stays away when there is no version to offer, and also when updater_ready is set.
  if (!s.update_offer.latest || s.updater_ready) return;
  banner(ui, "update", banner_fill, accent_plain, [&](gui::Ui& u) {
    notice_text(u, l10n::message(l10n::id::chat_update_available, {{"version", *s.update_offer.latest}}));
    kit::vertical_space(8);
    const std::string download = l10n::message(l10n::id::chat_download);
    const std::string not_now = l10n::message(l10n::id::chat_not_now);
    BannerRow row(u);
    row.next(download);
    download_button(u, actions);
    row.next(not_now);
    if (banner_button(u, not_now)) actions.emplace_back(action::DismissUpdate{});
    row.end();
  });
  kit::vertical_space(12);
}

void plugin_banner(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  if (!s.plugin_outdated) return;
  banner(ui, "plug-in", banner_fill, accent_plain, [&](gui::Ui& u) {
    notice_text(u, l10n::message(l10n::id::chat_plugin_behind));
    kit::vertical_space(8);
    if (banner_button(u, l10n::message(l10n::id::chat_ok))) actions.emplace_back(action::DismissPluginBanner{});
  });
  kit::vertical_space(12);
}

void picking_banner(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  // Without an open picker the count is 0, which also selects the wording without a number.
  const std::size_t n = s.points.picker ? s.points.picker->points.size() : 0;
  // Done with no points leaves the chat without its points on this image.
  const bool done_enabled = n > 0 || (s.points.picker && s.points.kept_image &&
                                      *s.points.kept_image == s.points.picker->path && !s.points.kept.empty());
  banner(ui, "picking", banner_fill, accent_plain, [&](gui::Ui& u) {
    notice_text(u, n > 0 ? l10n::message(l10n::id::chat_picking_count, {{"n", n}})
                         : l10n::message(l10n::id::chat_picking));
    kit::vertical_space(8);
    const std::string show = l10n::message(l10n::id::chat_picking_show);
    const std::string show_tip = l10n::message(l10n::id::chat_picking_show_tip);
    const std::string cancel = l10n::message(l10n::id::chat_cancel);
    const std::string cancel_tip = l10n::message(l10n::id::chat_picking_cancel_tip);
    const std::string done = l10n::message(l10n::id::chat_picking_done);
    const std::string done_tip = l10n::message(l10n::id::chat_picking_done_tip);
    BannerRow row(u);
    row.next(show);
    if (banner_button(u, show, &show_tip)) actions.emplace_back(action::ShowPicker{});
    row.next(cancel);
    if (banner_button(u, cancel, &cancel_tip)) actions.emplace_back(action::CloseViewer{});
    row.next(done);
    {
      // The scope covers Done alone, so Show and Cancel keep working while there is nothing to
      // confirm. With 3 points kept for this image and 0 in the picker, Done is enabled; if the
      // kept points belong to another image, it is not.
      kit::Disabled disabled(u, !done_enabled);
      if (banner_button(u, done, &done_tip, done_enabled)) actions.emplace_back(action::PickerDone{});
    }
    row.end();
  });
  kit::vertical_space(12);
}

// Plain notice text without a banner of its own. A photo without a name is called by its number.
void pending_switch(gui::Ui& ui, const state::ChatState& s) {
  if (!s.switch_note) return;
  const auto& note = *s.switch_note;
  const std::string photo =
      note.name ? *note.name
                : l10n::message(l10n::id::chat_switch_pending_photo, {{"id", std::to_string(note.photo)}});
  notice_text(ui, l10n::message(l10n::id::chat_switch_pending, {{"photo", photo}}));
}

// Adds no space below, unlike the account, update, plug-in and picking banners, and does not check
// for n = 0; both are up to the caller.
void points_replaced(gui::Ui& ui, std::size_t n) {
  banner(ui, "points replaced", banner_fill, accent_plain,
         [&](gui::Ui& u) { notice_text(u, l10n::message(l10n::id::picker_replaces, {{"n", n}})); });
}

// Returns true exactly when 8 points of space were added under the words, which happens when the
// row has a credits link, a retry or a download. False means the text is the last thing drawn.
bool turn_error(gui::Ui& ui, const state::ChatState& s, const state::ErrorRow& row) {
  const auto error_label = [&](const std::string& words) {
    auto job = text(prose(words), banner_error_font, push_paint::faded(gui::Color::grey(208)));
    job.line_height = 19;
    job.wrap.max_width = std::max(1.0F, ui.available_width());
    ui.label(job);
  };
  // An item of full width and no height stretches the surrounding layout to the available width,
  // however short the words are.
  ImGui::Dummy(ImVec2(ui.available_width(), 0));
  // While the program is updating itself, a row that would offer a download says so instead of
  // showing its own text.
  if (row.download && s.updating_itself) {
    error_label(l10n::message(l10n::id::chat_error_updating_itself));
    kit::vertical_space(8);
    return true;
  }
  error_label(row.text.words());
  if (row.credits_link || row.retry || row.download) {
    kit::vertical_space(8);
    return true;
  }
  return false;
}

}  // namespace parvel_ui::view
