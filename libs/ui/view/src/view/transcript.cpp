// The transcript's scroll area: a centred column holding the welcome screen
// or the planned elements, each after its gap. Elements already measured
// that lie out of sight are passed over with their remembered height, so a
// long chat costs what its visible rows cost; their controls keep their
// places in the keyboard's order, so Tab reaches them and scrolls them in.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <type_traits>
#include <variant>

#include "parvel_ui/dock/chrome.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/banners.hpp"
#include "parvel_ui/view/feedback.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/strength.hpp"
#include "parvel_ui/view/transcript.hpp"

namespace parvel_ui::view {

namespace {

constexpr float transcript_column_max = 440;
constexpr float transcript_edge_gap = 16;

std::uint64_t transcript_mix(std::uint64_t seed, std::uint64_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::uint64_t transcript_hash(std::string_view text) { return std::hash<std::string_view>{}(text); }

// What an item's height and controls depend on, cheaply: its kind, its
// texts, and for replies whether they are enabled (a disabled one is no stop).
std::uint64_t transcript_item_key(const state::Item& item, bool accepts) {
  std::uint64_t key = item.kind.index() + 1;
  std::visit(
      [&](const auto& kind) {
        using K = std::decay_t<decltype(kind)>;
        using I = state::Item;
        if constexpr (std::is_same_v<K, I::Photographer> || std::is_same_v<K, I::Reply>) {
          key = transcript_mix(key, transcript_hash(kind.text));
        } else if constexpr (std::is_same_v<K, I::Suggestions>) {
          for (const auto& reply : kind.replies) key = transcript_mix(key, transcript_hash(reply));
          key = transcript_mix(key, accepts ? 2 : 1);
        } else if constexpr (std::is_same_v<K, I::Image>) {
          key = transcript_mix(key, transcript_hash(kind.file));
        } else if constexpr (std::is_same_v<K, I::Crop>) {
          key = transcript_mix(key, transcript_hash(kind.summary) ^ transcript_hash(kind.reason));
          key = transcript_mix(key, kind.overlay ? transcript_hash(*kind.overlay) : 0);
        } else if constexpr (std::is_same_v<K, I::Measured>) {
          key = transcript_mix(key, kind.spots.size());
        } else if constexpr (std::is_same_v<K, I::Edit>) {
          key = transcript_mix(key, kind.applied ? 2 : 1);
        }
      },
      item.kind);
  return key;
}

void transcript_error_row(gui::Ui& ui, const state::ChatState& s, std::size_t index, Actions& actions) {
  const auto& row = s.errors[index];
  banner(ui, banner_fill, accent_error, [&](gui::Ui& inside) {
    if (!turn_error(inside, s, row)) return;
    if (row.download && s.updating_itself) {
      const ImVec2 at = ImGui::GetCursorScreenPos();
      spinner(inside);
      ImGui::SetCursorScreenPos(ImVec2(at.x + 12 + 6, at.y));
      inside.label(text(l10n::message(l10n::id::chat_updating), notice_font, gui::Color::grey(181)));
      return;
    }
    ImGui::PushID(static_cast<int>(index));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    float x = at.x;
    auto next = [&] {
      ImGui::SetCursorScreenPos(ImVec2(x, at.y));
      ImGui::BeginGroup();
    };
    auto done = [&] {
      ImGui::EndGroup();
      x = ImGui::GetItemRectMax().x + 8;
    };
    if (row.download) {
      next();
      download_button(inside, actions);
      done();
    }
    if (row.credits_link) {
      next();
      kit::PushColours primary(gui::Color::grey(94), gui::Color::grey(118), gui::Color::grey(82), gui::Color::grey(230));
      const auto label = l10n::message(row.packs ? l10n::id::chat_error_buy_credits : l10n::id::chat_error_get_credits);
      if (Push{.label = label}.ui(inside).clicked) actions.push_back(action::OpenErrorLink{index});
      done();
    }
    if (row.retry) {
      const bool sends = std::holds_alternative<state::Retry::Send>(row.retry->kind);
      const bool enabled = !s.busy && (!sends || (s.session.photo && !s.session.lost && s.account.status.may_send()));
      next();
      kit::Disabled off(inside, !enabled);
      if (Push{.label = l10n::message(l10n::id::chat_error_try_again)}.ui(inside).clicked && enabled)
        actions.push_back(action::Retry{index});
      done();
    }
    ImGui::SetCursorScreenPos(at);
    ImGui::Dummy(ImVec2(0, 24));
    ImGui::PopID();
  });
}

}  // namespace

std::optional<feedback::Anchor> transcript(gui::Ui& ui, const state::ChatState& s, Textures& textures,
                                          Actions& actions) {
  std::optional<feedback::Anchor> anchor;
  // Asked before the area begins: a Tab to a row out of sight scrolls it
  // into view from this frame on.
  const std::uint32_t focused = kit::focused();
  // The kit's floating bar in place of ImGui's, which would take room from
  // the column and draw its handle 2 points wide.
  ImGui::BeginChild("##transcript", ImVec2(0, 0), false, ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar);
  const float available = ImGui::GetContentRegionAvail().x;
  const float width = std::clamp(available - 24, 0.0F, transcript_column_max);
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float left = origin.x + std::floor((available - width) / 2);

  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(theme::STYLE.item_spacing.x, 0));
  ImGui::SetCursorScreenPos(ImVec2(left, origin.y));
  ImGui::BeginGroup();
  {
    kit::RightEdge edge(left + width);
    kit::vertical_space(transcript_edge_gap);
    if (welcome_shown(s)) welcome(ui, s.may_send(), actions);

    const auto plan = transcript_plan(s);
    auto& cache = textures.rows;
    if (cache.width != width) cache = RowHeights{.width = width};
    cache.keys.resize(plan.size(), 0);
    cache.heights.resize(plan.size(), 0);
    cache.stops.resize(plan.size());
    const float seen_top = ImGui::GetScrollY();
    const float seen_bottom = seen_top + ImGui::GetWindowHeight();
    const auto& items = s.session.transcript.items();
    const bool accepts = s.may_send();

    for (std::size_t k = 0; k < plan.size(); ++k) {
      const auto& element = plan[k];
      kit::vertical_space(element.gap);
      const float top = ImGui::GetCursorPosY();
      if (element.kind == Planned::Kind::Item) {
        const std::uint64_t key = transcript_item_key(items[element.index], accepts);
        auto& stops = cache.stops[k];
        // A row holding the focus is drawn wherever it is: its control takes
        // the keys pressed on it.
        const bool holds_focus =
            focused != 0 && std::any_of(stops.begin(), stops.end(), [&](const RowStop& p) { return p.id == focused; });
        if (cache.keys[k] == key && !holds_focus && (top + cache.heights[k] < seen_top || top > seen_bottom)) {
          const float y = ImGui::GetCursorScreenPos().y;
          for (const RowStop& p : stops) kit::stand_in(p.id, {left + p.x, y + p.y, p.width, p.height});
          ImGui::Dummy(ImVec2(0, cache.heights[k]));
          continue;
        }
        ImGui::PushID(static_cast<int>(element.index));
        const ImVec2 at(left, ImGui::GetCursorScreenPos().y);
        ImGui::SetCursorScreenPos(at);
        const std::size_t mark = kit::stop_mark();
        ImGui::BeginGroup();
        row(ui, s, items[element.index], textures, actions);
        ImGui::EndGroup();
        ImGui::PopID();
        cache.keys[k] = key;
        cache.heights[k] = ImGui::GetCursorPosY() - top;
        stops.clear();
        for (const kit::StopPlace& p : kit::stops_since(mark))
          stops.push_back({p.id, p.rect.x - at.x, p.rect.y - at.y, p.rect.w, p.rect.h});
        continue;
      }
      cache.keys[k] = 0;
      switch (element.kind) {
        case Planned::Kind::Strength: {
          // Shown disabled while another activity is under way.
          const bool enabled =
              !s.busy && s.session.photo && !s.session.lost && s.account.status.may_send() && !s.points.picker;
          const StrengthInput input{&s.slider.row->state, s.slider.shown.value_or(s.slider.row->state.strength),
                                    enabled};
          strength_row(ui, input, actions);
          break;
        }
        case Planned::Kind::Thumbs:
          if (const auto offered = s.offered_feedback()) {
            anchor = feedback::row(ui, *offered, actions);
          }
          break;
        case Planned::Kind::Error:
          ImGui::PushID("##errors");
          transcript_error_row(ui, s, element.index, actions);
          ImGui::PopID();
          break;
        case Planned::Kind::Item: break;
      }
    }
    kit::vertical_space(transcript_edge_gap);
  }
  ImGui::EndGroup();
  ImGui::PopStyleVar();
  // Docked with the width handle on the right edge, the bar stands clear of
  // it: the handle lies above the chat and would take the bar's presses.
  float clear = 0;
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  const float right = ImGui::GetWindowPos().x + ImGui::GetWindowWidth();
  const auto handle =
      dock::width_handle_place(s.dock, {viewport->Pos.x, viewport->Pos.y, viewport->Size.x, viewport->Size.y});
  if (handle && handle->x < right && handle->right() >= right) clear = right - handle->x;
  kit::floating_bar(clear);
  kit::drag_to_scroll();
  // Stay at the end while the reader is there; scrolling up lets go.
  if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0F) ImGui::SetScrollHereY(1.0F);
  ImGui::EndChild();
  return anchor;
}

}  // namespace parvel_ui::view
