// The point picker's panel: guidance, column headers, the rows of points with
// their readings lined up on common right edges, and the explanation shown
// before the first point. The panel keeps one height whether or not there
// are points, so the image above does not jump when the first one is added.
#include "parvel_ui/view/picker.hpp"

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
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/text.hpp"
#include "parvel_ui/view/viewer.hpp"
#include "parvel_ui/words.hpp"
#include "kit/push_paint.hpp"

namespace parvel_ui::view {

namespace {

namespace id = l10n::id;

constexpr gui::FontId picker_value_font{gui::Family::Proportional, 12.0F};
constexpr gui::FontId picker_small_font{gui::Family::Proportional, 11.0F};
constexpr gui::Color picker_hint = gui::Color::grey(0x9a);
constexpr gui::Color picker_values = gui::Color::grey(0xd0);
constexpr gui::Color picker_number = gui::Color::grey(0xe6);
constexpr gui::Color picker_marker = gui::Color::grey(0xb5);
constexpr gui::Color picker_highlight = gui::Color::grey(0x3c);

// The widest each value of a column may be drawn; a reading never narrows it.
constexpr std::array<std::string_view, 4> picker_placeholders = {"100", "\u221200", "\u221200", "255"};
// The sRGB column holds three readings side by side, the others one each. These counts index the
// inner arrays of widths in list_layout, which have three slots, so a count above 3 would run past
// them.
constexpr std::array<std::size_t, 4> picker_values_per_column = {1, 1, 1, 3};

float picker_width(gui::Layouter& measure, std::string_view words, gui::FontId font) {
  return text_width_ctx(measure, words, font);
}

// A one-line label with its left edge at x, centred on the height y-centre.
gui::Response picker_label_at(gui::Ui& ui, const gui::Job& job, float x, float centre) {
  // The job is laid out once here only to learn its height; half of that above centre gives the
  // top, so labels of different heights on one row share a middle line.
  const auto galley = ui.kit().layouter().layout(job);
  ImGui::SetCursorScreenPos(ImVec2(x, centre - galley->height / 2));
  return ui.label(job);
}

}  // namespace

// Measures where each value ends, relative to the list's left edge. list_header and point_list
// both add their own left edge to these offsets, so they must be given the same layout for headers
// and readings to line up.
ListLayout list_layout(gui::Layouter& measure, const state::Picker& picker, float available) {
  ListLayout layout;
  layout.columns[0].header = l10n::message(id::reading_column_l);
  layout.columns[1].header = l10n::message(id::reading_column_a);
  layout.columns[2].header = l10n::message(id::reading_column_b);
  layout.columns[3].header = l10n::message(id::reading_column_srgb);

  // Slots beyond a column's count stay at 0 and are not read, since each loop over them stops at
  // picker_values_per_column.
  std::array<std::array<float, 3>, 4> widths{};
  for (std::size_t c = 0; c < 4; ++c) {
    const float placeholder = picker_width(measure, picker_placeholders[c], picker_value_font);
    for (std::size_t j = 0; j < picker_values_per_column[c]; ++j) widths[c][j] = placeholder;
  }
  // A reading wider than its placeholder pushes the column out for every row. With a placeholder
  // of 20, a reading of 26 makes the slot 26 and one of 13 leaves it at 20.
  for (const auto& reading : picker.readings) {
    const auto cells = words::reading_cells(reading);
    for (std::size_t c = 0; c < 4; ++c) {
      const auto& values = cells.columns[c].second;
      for (std::size_t j = 0; j < std::min(values.size(), picker_values_per_column[c]); ++j)
        widths[c][j] = std::max(widths[c][j], picker_width(measure, values[j], picker_value_font));
    }
  }

  // The first column's space begins here. point_list starts its "no reading" text at the same
  // offset, lead + 30, so the two sums have to change together.
  const float start = list_lead(measure) + 14 + 16;
  // A deliberately roomy estimate: 32 plus 8 for each of the six values, 80 beyond the widths.
  // With gaps of 16, the flags really start 64 beyond them.
  float total = 32;
  for (std::size_t c = 0; c < 4; ++c) {
    for (std::size_t j = 0; j < picker_values_per_column[c]; ++j) total += widths[c][j] + 8;
  }
  // Room for the flags is set aside even when no point has any, so the choice of gap does not
  // depend on whether a flag is present.
  const std::string widest_flags =
      l10n::message(id::reading_flags, {{"flags", l10n::message(id::reading_flag_uneven)}});
  // The final 24 equals the width of the cross that point_list puts at the row's right end. In a
  // narrow panel the result can be negative, which simply selects the smaller gap below.
  const float room = available - start - picker_width(measure, widest_flags, picker_value_font) - 24;
  layout.gap = total <= room ? 16.0F : 12.0F;

  // With start at 40, every width 20 and a gap of 16, the single columns end at 60, 88 and 116,
  // the three sRGB values at 152, 180 and 208, and the flags start at 224.
  float x = start;
  for (std::size_t c = 0; c < 4; ++c) {
    if (c == 3) x += layout.gap;
    else if (c > 0) x += 8;
    auto& right = layout.columns[c].right;
    for (std::size_t j = 0; j < picker_values_per_column[c]; ++j) {
      if (j > 0) x += 8;
      x += widths[c][j];
      right.push_back(x);
    }
  }
  // Unlike the entries in right, this is a left edge: the flags are drawn starting from it.
  layout.warnings = x + layout.gap;
  return layout;
}

// Builds the wordings guidance may choose from. With no points there is no count to show;
// otherwise each sentence embeds the count, and the bare count closes the list as the last resort.
std::vector<std::string> guidance_candidates(std::size_t n) {
  const auto max = static_cast<std::int64_t>(state::max_points);
  if (n == 0)
    return {l10n::message(id::picker_guidance_first, {{"max", max}}), l10n::message(id::picker_guidance_first_short)};
  const std::string count = l10n::message(id::picker_count, {{"n", static_cast<std::int64_t>(n)}, {"max", max}});
  std::vector<std::string> out;
  // The comparison is >=, so a list that somehow holds more than max_points also gets the "full"
  // wording and is not invited to add another.
  const auto ids = n >= state::max_points
                       ? std::vector<std::string_view>{id::picker_guidance_full, id::picker_guidance_full_short}
                       : std::vector<std::string_view>{id::picker_guidance_add, id::picker_guidance_add_move,
                                                       id::picker_guidance_add_short};
  for (const auto which : ids) out.push_back(l10n::message(which, {{"count", count}}));
  out.push_back(count);
  return out;
}

// Lays out the row from the right: the clear button first, then the text in what is left.
// Everything is placed at absolute positions, so the row's size is claimed only at the end.
void guidance(gui::Ui& ui, std::size_t n, Actions& actions) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = ui.available_width();
  float right = at.x + width;
  float height = picker_row_height;
  if (n > 0) {
    const std::string label = l10n::message(id::picker_clear_all);
    const Push clear{.label = label};
    const auto size = measure(ui.kit().layouter(), clear);
    // A button taller than a list row makes the whole line taller, and the text below is centred
    // in that same height.
    height = std::max(height, size.height);
    ImGui::SetCursorScreenPos(ImVec2(right - size.width, at.y + (height - size.height) / 2));
    const auto clicked = clear.ui(ui);
    kit::tip_when_hovered(ui, clicked, l10n::message(id::picker_clear_all_tip));
    if (clicked.clicked && ui.enabled()) actions.emplace_back(action::ClearPoints{});
    // Moves the text's right limit past the button and one spacing, so the guidance is shortened
    // before it can run beneath the button.
    right -= size.width + theme::STYLE.item_spacing.x;
  }
  const auto font = n == 0 ? picker_value_font : picker_small_font;
  const auto colour = n == 0 ? gui::Color::grey(0xb5) : picker_hint;
  const auto candidates = guidance_candidates(n);
  const float room = right - at.x;
  // The wording is chosen for 8 less than the real room, which leaves a margin before the text
  // would have to be cut.
  const std::string chosen(widest_fitting(ui.kit().layouter(), candidates, font, room - 8));
  {
    // Still too wide: cut with "…", the whole text on hover.
    kit::RightEdge edge(right);
    const auto job = text(chosen, font, push_paint::faded(colour));
    const auto galley = ui.kit().layouter().layout(job);
    ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + (height - galley->height) / 2));
    elide::show(ui, job, true);
  }
  // Returns to the row's origin and claims its full size, because the button and text left the
  // cursor wherever they were drawn.
  ImGui::SetCursorScreenPos(at);
  ImGui::Dummy(ImVec2(width, height));
}

// Each header ends where its column's last value ends, so the sRGB header lines up with the third
// of its three numbers. Its bottom sits 4 above the lower edge of the row.
void list_header(gui::Ui& ui, const ListLayout& layout) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = ui.available_width();
  for (const auto& column : layout.columns) {
    // A layout that was never filled has no edges, and back() on an empty vector is undefined.
    if (column.right.empty()) continue;
    const auto job = text(column.header, picker_small_font, push_paint::faded(picker_hint));
    const auto galley = ui.kit().layouter().layout(job);
    ImGui::SetCursorScreenPos(
        ImVec2(at.x + column.right.back() - galley->width, at.y + picker_row_height - 4 - galley->height));
    ui.label(job);
  }
  ImGui::SetCursorScreenPos(at);
  ImGui::Dummy(ImVec2(width, picker_row_height));
}

// Draws one row per point and returns the index of the row under the pointer or holding the
// focused cross, if any. image_point only adds a highlight and does not affect the result.
std::optional<std::size_t> point_list(gui::Ui& ui, const state::Picker& picker, const ListLayout& layout,
                                      std::optional<std::size_t> image_point, Actions& actions) {
  std::optional<std::size_t> under;
  ImDrawList* list = ImGui::GetWindowDrawList();
  const float lead = list_lead(ui.kit().layouter());
  for (std::size_t i = 0; i < picker.points.size(); ++i) {
    // Gives each row its own id scope, so the crosses of different rows stay separate items.
    ImGui::PushID(static_cast<int>(i));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = ui.available_width();
    const float x0 = at.x;
    const float x1 = at.x + width;
    const float y0 = at.y;
    const float c = y0 + picker_row_height / 2;

    // The row senses the pointer only; its content lies on top of it.
    const ImRect bb(ImVec2(x0, y0), ImVec2(x1, y0 + picker_row_height));
    ImGui::ItemSize(bb);
    ImGui::ItemAdd(bb, 0);
    // Not an item of its own: the cross on top of it must still take the pointer.
    const bool hovered = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
                         ImGui::IsMouseHoveringRect(bb.Min, bb.Max);

    // The highlight belongs behind the content, but whether it is needed is known only after the
    // cross has been drawn. Content therefore goes to channel 1, the highlight later to channel 0,
    // and Merge puts them in that order.
    ImDrawListSplitter split;
    split.Split(list, 2);
    split.SetCurrentChannel(list, 1);

    // The corners run top, right, bottom, left, which is clockwise on screen, the winding ImGui
    // expects for smooth filled edges. The shape is 8 wide and centred on the row.
    const ImVec2 diamond[4] = {ImVec2(x0 + 4, c - 4), ImVec2(x0 + 8, c), ImVec2(x0 + 4, c + 4), ImVec2(x0, c)};
    list->AddConvexPolyFilled(diamond, 4, push_paint::u32(picker_marker));
    picker_label_at(ui, text(std::to_string(i + 1), picker_value_font, push_paint::faded(picker_number)), x0 + 14, c);

    // There may be fewer readings than points; a point without one still gets its marker, number
    // and cross.
    if (i < picker.readings.size()) {
      const auto cells = words::reading_cells(picker.readings[i]);
      for (std::size_t col = 0; col < 4; ++col) {
        const auto& values = cells.columns[col].second;
        const auto& right = layout.columns[col].right;
        for (std::size_t j = 0; j < std::min(values.size(), right.size()); ++j) {
          const auto job = text(values[j], picker_value_font, push_paint::faded(picker_values));
          const auto galley = ui.kit().layouter().layout(job);
          // The stored offset is a right edge, so the value's own width is taken off: an edge of
          // 60 and text 13 wide start at x0 + 47.
          picker_label_at(ui, job, x0 + right[j] - galley->width, c);
        }
      }
      if (!cells.flags.empty())
        picker_label_at(ui, text(cells.flags, picker_value_font, push_paint::faded(picker_hint)), x0 + layout.warnings,
                        c);
    } else {
      picker_label_at(ui, text(l10n::message(id::picker_no_reading), picker_value_font, push_paint::faded(picker_hint)),
                      x0 + lead + 30, c);
    }

    ImGui::SetCursorScreenPos(ImVec2(x1 - 24, y0));
    const std::string remove = l10n::message(id::picker_remove_point, {{"n", static_cast<std::int64_t>(i + 1)}});
    const Push cross{.label = remove, .icon = Icon::CrossSmall, .icon_only = true, .quiet = true, .min_size = {24, 24}};
    const auto removed = cross.ui(ui);
    kit::tip_when_hovered(ui, removed, remove);
    // The label counts from 1, the action from 0. The removal is only queued, so the indices hold
    // for the rest of this loop.
    if (removed.clicked && ui.enabled()) actions.emplace_back(action::UnmarkPoint{i});

    // Focus counts as well as hover, so moving to a cross with the keyboard also marks its row. If
    // two rows qualify, the later one is returned.
    const bool here = hovered || removed.hovered || removed.focused;
    if (here) under = i;
    split.SetCurrentChannel(list, 0);
    if (here || image_point == i)
      list->AddRectFilled(ImVec2(x0 - 4, y0), ImVec2(x1 + 4, y0 + picker_row_height), push_paint::u32(picker_highlight),
                          3.0F);
    split.Merge(list);

    // The labels and the cross moved the cursor, so the next row's start is set outright, exactly
    // one row height down.
    ImGui::SetCursorScreenPos(ImVec2(x0, y0 + picker_row_height));
    ImGui::PopID();
  }
  // An empty item after the last cursor move makes ImGui count that position in the content's
  // extent.
  ImGui::Dummy(ImVec2(0, 0));
  return under;
}

void picker_empty(gui::Ui& ui, const state::ChatState& s) {
  auto job = text(l10n::message(id::picker_empty), picker_value_font, push_paint::faded(picker_hint));
  job.line_height = 17;
  job.wrap.max_width = std::max(1.0F, ui.available_width());
  ui.label(job);
  // True when points are kept but cannot be matched to the picker's image: either side is absent,
  // or the paths differ. The order of the tests keeps the two dereferences from reaching an empty
  // value.
  const bool waiting_elsewhere = !s.points.kept.empty() && (!s.points.kept_image || !s.points.picker ||
                                                            *s.points.kept_image != s.points.picker->path);
  if (waiting_elsewhere) {
    kit::vertical_space(12);
    points_replaced(ui, s.points.kept.size());
  }
}

std::optional<std::size_t> picker_panel(gui::Ui& ui, const state::Picker& picker, Actions& actions,
                                        const state::ChatState& s, std::optional<std::size_t> image_point,
                                        int rows) {
  // Without vertical spacing the stacked parts add up to their own heights, which the height
  // reserved in the empty branch relies on.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(theme::STYLE.item_spacing.x, 0));
  const std::size_t n = picker.points.size();
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float available = ui.available_width();
  const auto band = column_band(available);
  const float left = start.x + band.left;
  // A negative row count is taken as zero, so the list never asks for a negative height.
  const float list_height = static_cast<float>(std::max(rows, 0)) * picker_row_height;
  std::optional<std::size_t> under;

  // Draws content as one group in the centre band. The cursor's height is kept and only its x is
  // reset, so successive calls stack downwards; the inner braces end the right edge's scope before
  // the group closes.
  const auto in_column = [&](const auto& content) {
    ImGui::SetCursorScreenPos(ImVec2(left, ImGui::GetCursorScreenPos().y));
    ImGui::BeginGroup();
    {
      kit::RightEdge edge(left + band.width);
      content();
    }
    ImGui::EndGroup();
  };

  in_column([&] { guidance(ui, n, actions); });
  if (n > 0) {
    // Declared outside the lambdas because the header fills it and the list, drawn later inside
    // the scroll area, needs the same edges.
    ListLayout layout;
    in_column([&] {
      layout = list_layout(ui.kit().layouter(), picker, band.width);
      list_header(ui, layout);
    });
    ImGui::SetCursorScreenPos(ImVec2(start.x, ImGui::GetCursorScreenPos().y));
    // Room for the highlight's 4 points beyond the column on each side.
    kit::ScrollArea area(ui, "points",
                         kit::ScrollOptions{.stick_to_bottom = true, .max_height = list_height, .width = available});
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(theme::STYLE.item_spacing.x, 0));
    in_column([&] { under = point_list(ui, picker, layout, image_point, actions); });
    ImGui::PopStyleVar();
  } else {
    // The height is noted before the text is drawn, so the reserved block starts at the text's top
    // and covers it instead of following it. The extra row in it stands for the column headers.
    const float top = ImGui::GetCursorScreenPos().y;
    in_column([&] { picker_empty(ui, s); });
    ImGui::SetCursorScreenPos(ImVec2(start.x, top));
    ImGui::Dummy(ImVec2(available, list_height + picker_row_height));
  }
  ImGui::PopStyleVar();
  return under;
}

}  // namespace parvel_ui::view
