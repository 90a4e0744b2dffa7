// The chat window's bottom panel: banners, the message box, and the row
// under it (points control at the left; status line, or search line and
// cost figure; the server tag at the right edge).
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "parvel_ui/elide.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/banners.hpp"
#include "parvel_ui/view/footer.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/text.hpp"
#include "kit/push_paint.hpp"

namespace parvel_ui::view {

namespace {

constexpr gui::FontId footer_status_font{gui::Family::Proportional, 12.0F};
constexpr gui::FontId footer_small_font{gui::Family::Proportional, 11.0F};
constexpr gui::Color footer_grey = gui::Color::grey(0x9a);
constexpr gui::Color footer_blue{0x41, 0xa4, 0xd9, 255};
// The same limit and margins as header_column, so footer and header line up.
constexpr float footer_column_max = 440;

// A one-line label placed at the right end of the row (or at the cursor).
gui::Response footer_label(gui::Ui& ui, const gui::Job& job) {
  // Laid out before drawing, because a row filled from the right must know the width to find the
  // left end.
  const auto galley = ui.kit().layouter().layout(job);
  if (auto* row = kit::RightToLeft::current()) row->place(galley->width, galley->height);
  return ui.label(job);
}

float footer_width(gui::Ui& ui, std::string_view words, gui::FontId font) {
  return text_width_ctx(ui.kit().layouter(), words, font);
}

}  // namespace

// Works in a right-to-left row or, without one, from the cursor and the width that is left.
void status_line(gui::Ui& ui, const state::ChatState& s, std::string_view status) {
  const std::string words = with_ellipses(status);
  const float h = theme::STYLE.item_spacing.x;
  // What remains after the shortest points control, two gaps of 12 and two item spacings: of 440
  // points, with a control of 90 and a spacing of 8, that is 310.
  const float room =
      std::max(0.0F, kit::available_width(ui) - points_shortest(ui, s.points.kept.size()) - 12 - 12 - 2 * h);
  const float width = footer_width(ui, words, footer_status_font);
  const float shown = std::min(width, room);
  auto* row = kit::RightToLeft::current();
  const float height = row ? row->height() : theme::STYLE.interact_size.y;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float right = row ? row->right() : at.x + ui.available_width();
  const float top = row ? row->top() : at.y;

  auto job = text(words, footer_status_font, push_paint::faded(gui::Color::grey(0xb5)));
  const auto galley = ui.kit().layouter().layout(job);
  ImGui::SetCursorScreenPos(ImVec2(right - shown, top + (height - galley->height) / 2));
  gui::Response label;
  {
    // Ends the label at the row's right edge, which leaves it exactly the shown width; longer
    // words are elided there.
    kit::RightEdge edge(right);
    label = elide::show(ui, job, false);
  }
  // The full words are offered as a tip only when they were cut, over the whole room and not just
  // the glyphs.
  if (width > room && ImGui::IsMouseHoveringRect(ImVec2(right - room, top), ImVec2(right, top + height)))
    ui.tooltip(theme::tip(words));
  // The spinner's place is 12 wide and 17 high, one spacing left of the words.
  ImGui::SetCursorScreenPos(ImVec2(right - shown - h - 12, top + (height - 17) / 2));
  spinner(ui);
  // Takes the whole room even for short words, so a status that changes length doesn't move what
  // is placed after it.
  if (row) row->space(std::max(room, shown + h + 12));
}

void server_tag(gui::Ui& ui, const state::ChatState& s) {
  if (!s.server_tag) return;
  const auto& tag = *s.server_tag;
  // The tag is drawn first but must leave space for its neighbour, so this follows the choice
  // footer() makes: a status if there is one, else the cost. The cost counts with its last
  // wording.
  float beside = 0;
  if (const auto status = s.status_at(s.now())) {
    beside = footer_width(ui, with_ellipses(*status), footer_status_font) + 20;
  } else if (const auto cost = s.cost_words(); !cost.empty()) {
    beside = footer_width(ui, cost.back(), footer_small_font) + 12;
  }
  const float room = kit::available_width(ui) - points_shortest(ui, s.points.kept.size()) - beside - 12;
  const auto words = tag.words();
  std::optional<std::string> chosen;
  // The first wording that fits is taken, so their order is the order of preference.
  for (const auto& w : words) {
    if (footer_width(ui, w, footer_small_font) <= room) {
      chosen = w;
      break;
    }
  }
  // A dev tag is shown even where nothing fits, in its last wording; other tags are dropped.
  if (!chosen && tag.dev && !words.empty()) chosen = words.back();
  if (!chosen) return;
  const auto shown = footer_label(ui, text(*chosen, footer_small_font, push_paint::faded(footer_grey)));
  kit::tip_when_hovered(ui, shown, tag.tooltip);
  if (auto* row = kit::RightToLeft::current()) row->space(12);
}

// The reserve is the width the search line will need; it is subtracted here because that line is
// drawn afterwards.
void cost_and_credits(gui::Ui& ui, const state::ChatState& s, float reserve) {
  const auto words = s.cost_words();
  if (words.empty()) return;
  const float room = kit::available_width(ui) - points_shortest(ui, s.points.kept.size()) - 12 - reserve;
  const std::string chosen(widest_fitting(ui.kit().layouter(), words, footer_small_font, room));
  // A balance of exactly zero counts as spent. With no credits known the figure stays grey.
  const bool spent = s.account.credits && s.account.credits->balance_micro_credits <= 0;
  const auto shown = footer_label(ui, text(chosen, footer_small_font, push_paint::faded(spent ? footer_blue : footer_grey)));
  if (const auto tip = s.credits_tip()) kit::tip_when_hovered(ui, shown, *tip);
}

void footer(gui::Ui& ui, state::ChatState& s, Actions& actions) {
  const float available = ui.available_width();
  // 12 points stay free on each side up to the column's limit: 300 gives a width of 276 starting
  // at 12, and 600 gives 440 starting at 80.
  const float width = std::min(std::max(available - 24, 0.0F), footer_column_max);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float left = start.x + std::floor((available - width) / 2);
  const float right = left + width;
  // The picking banner then stands in for the points control, which is left out of the row below.
  const bool picking = s.points.picker && s.separate_windows;

  // Vertical spacing is zero inside the group, so the gaps between banners are just those asked
  // for with vertical_space.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(theme::STYLE.item_spacing.x, 0));
  ImGui::SetCursorScreenPos(ImVec2(left, start.y));
  ImGui::BeginGroup();
  {
    kit::RightEdge edge(right);
    account_banners(ui, s, actions);
    update_banner(ui, s, actions);
    plugin_banner(ui, s, actions);
    dock::banners(ui, s, actions);
    if (s.switch_note) {
      banner(ui, "pending switch", banner_fill, accent_plain, [&](gui::Ui& u) { pending_switch(u, s); });
      kit::vertical_space(12);
    }
    if (picking) picking_banner(ui, s, actions);
    message_box(ui, s, actions);
    kit::vertical_space(8);

    const float top = ImGui::GetCursorScreenPos().y;
    const float height = std::max(theme::STYLE.interact_size.y, 24.0F);
    {
      // Each call takes space from the right end, so their order is the order on screen: tag, then
      // status or cost and search line, and last the points control in what remains.
      kit::RightToLeft row(left, right, top, height);
      server_tag(ui, s);
      if (const auto status = s.status_at(s.now())) {
        status_line(ui, s, *status);
      } else {
        // Chosen before the cost is drawn, because the cost needs to know how much width to leave
        // for it.
        const auto line = search::footer_choice(ui, s);
        cost_and_credits(ui, s, search::reserve(ui, line));
        if (line) {
          row.space(12);
          search::footer_line(ui, *line, actions);
        }
      }
      row.space(12);
      if (!picking) {
        ImGui::SetCursorScreenPos(ImVec2(left, top + (height - 24) / 2));
        // By now the row's right end lies left of everything already placed, which keeps the
        // points control from running under it.
        kit::RightEdge points_edge(row.right());
        points_control(ui, s, actions);
      }
    }
    // The row's items were placed by hand; one item of the full size moves the layout past them
    // and gives the group its extent.
    ImGui::SetCursorScreenPos(ImVec2(left, top));
    ImGui::Dummy(ImVec2(width, height));
  }
  ImGui::EndGroup();
  ImGui::PopStyleVar();
}

}  // namespace parvel_ui::view
