// The transcript's rows, one per kind of item: the photographer's boxed
// message, answers in paragraphs, marked step and note lines, pictures with
// captions, crop proposals, measurements with their close-ups, suggested
// replies, and the welcome screen of an empty chat.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/mark.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/banners.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/spots.hpp"
#include "parvel_ui/view/text.hpp"
#include "parvel_ui/view/transcript.hpp"
#include "parvel_ui/words.hpp"
#include "parvel_ui/zoom.hpp"
#include "kit/push_paint.hpp"
#include "tandel_base/utf8.hpp"

namespace parvel_ui::view {

namespace {

namespace rows_id = parvel_ui::l10n::id;

constexpr gui::FontId rows_body_font{gui::Family::Proportional, 13.0F};
constexpr gui::FontId rows_line_font{gui::Family::Proportional, 12.0F};
constexpr gui::FontId rows_small_font{gui::Family::Proportional, 11.0F};

// A label wrapping at the room left, in the font, colour and line height.
gui::Response rows_label(gui::Ui& ui, std::string_view words, gui::FontId font, gui::Color colour,
                         float line_height = 0) {
  auto job = text(words, font, push_paint::faded(colour));
  job.line_height = line_height;
  // With no room left the wrap width still stays at 1, so the layout is never given a zero or
  // negative width.
  job.wrap.max_width = std::max(1.0F, kit::available_width(ui));
  return ui.label(job);
}

// Items laid out left to right, wrapping at the area's right edge, with
// `spacing` between items and rows.
class RowsFlow {
 public:
  // The area is read once, here: the cursor becomes the top left corner, and the right edge is
  // fixed for the flow's whole life. A flow therefore has to be built with the cursor already
  // where its first item goes.
  explicit RowsFlow(gui::Ui& ui, float spacing) : spacing_(spacing) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    left_ = x_ = at.x;
    top_ = y_ = at.y;
    right_ = at.x + std::max(0.0F, ui.available_width());
  }
  // Moves the cursor to where an item of this size goes.
  void next(float width, float height) {
    // An item moves down a row only when something already stands in the current one, so an item
    // wider than the area goes at the left edge instead of leaving an empty row above it. With 200
    // of room, spacing 8 and items 90 wide, the first two start at 0 and 98; the third would run
    // from 196 to 286 and so opens a new row.
    if (x_ > left_ && x_ + width > right_) {
      x_ = left_;
      y_ += line_ + spacing_;
      line_ = 0;
    }
    ImGui::SetCursorScreenPos(ImVec2(x_, y_));
    x_ += width + spacing_;
    // The tallest item so far sets how far the next row drops.
    line_ = std::max(line_, height);
  }
  // The cursor under the last row.
  void end() {
    // Items were placed by absolute positions, so the cursor stands wherever the last one left it.
    // Going back to the corner and reserving the full height in one piece puts what follows under
    // the tallest item of the last row. A flow without items reserves no height.
    ImGui::SetCursorScreenPos(ImVec2(left_, top_));
    ImGui::Dummy(ImVec2(0, y_ + line_ - top_));
  }

 private:
  float spacing_;
  float left_ = 0, right_ = 0, top_ = 0, x_ = 0, y_ = 0, line_ = 0;
};

// The box's size follows from the wrapped text, which is known only once the label is laid out.
// The text is therefore drawn first and the fill second, with two draw channels putting them back
// in the right order.
void rows_photographer(gui::Ui& ui, const std::string& words) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  ImDrawList* list = window->DrawList;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // The box may take 85% of the width, and 24 of that is the padding of 12 on each side: 440
  // available gives 374 for the box and 350 for the text.
  const float room = std::max(1.0F, 0.85F * ui.available_width() - 24);
  ImDrawListSplitter split;
  split.Split(list, 2);
  split.SetCurrentChannel(list, 1);
  ImGui::SetCursorScreenPos(ImVec2(at.x + 12, at.y + 10));
  // Exactly as typed: no typographic pass.
  auto job = text(words, rows_body_font, push_paint::faded(gui::Color::grey(230)));
  job.line_height = 19;
  job.wrap.max_width = room;
  const auto shown = ui.label(job);
  // Channel 0 is merged beneath channel 1, so the fill ends up behind the text though it is added
  // later. The merge has to come before anything else draws to this list.
  split.SetCurrentChannel(list, 0);
  // Padding is 12 at the sides, 10 above and 6 below, so a text of 100 by 19 gets a box of 124 by
  // 35.
  const ImVec2 end(at.x + 12 + shown.width + 12, at.y + 10 + shown.height + 6);
  list->AddRectFilled(at, end, push_paint::u32(gui::Color::grey(60)), 3.0F);
  split.Merge(list);
  // Reserves the whole box, or the next row would start under the text and overlap the lower
  // padding.
  ImGui::SetCursorScreenPos(at);
  ImGui::Dummy(ImVec2(end.x - at.x, end.y - at.y));
}

// Paragraphs are split at double newlines, trimmed and laid out one by one. Runs of blank lines
// yield empty parts, which are skipped without a gap: "a", four newlines and "b" give two
// paragraphs with a single gap of 4.
void rows_answer(gui::Ui& ui, std::string_view words) {
  bool first = true;
  std::size_t start = 0;
  while (start <= words.size()) {
    // Without a further break, find gives npos and min turns it into the end of the text; start
    // then lands past the end and the loop stops. The loop's <= lets start equal the size, where
    // substr still validly gives an empty part.
    const std::size_t cut = std::min(words.find("\n\n", start), words.size());
    std::string_view part = words.substr(start, cut - start);
    start = cut + 2;
    const auto space = part.find_first_not_of(" \t\r\n");
    // Has to come before the trimming: a part of whitespace alone has no first character to start
    // from, and substr at npos would throw.
    if (space == std::string_view::npos) continue;
    part = part.substr(space, part.find_last_not_of(" \t\r\n") - space + 1);
    if (!first) kit::vertical_space(4);
    first = false;
    rows_label(ui, prose(part), rows_body_font, gui::Color::grey(208), 19);
  }
}

// A thumbnail's size before it is drawn: from the cache, the worker's
// picture or the file's header; none when unknown.
std::optional<ThumbRect> rows_thumb_extent(const state::ChatState& s, Textures& textures, std::string_view path,
                                           float height, float available) {
  if (const auto* held = textures.cached(path); held && held->id)
    return thumb_size(held->size.width, held->size.height, height, available);
  if (const auto it = s.session.images.find(path); it != s.session.images.end() && it->second && it->second->width > 0)
    return thumb_size(it->second->width, it->second->height, height, available);
  // An entry that is cached but has no id ends the search with no size, so header_size is asked
  // only for paths the cache doesn't hold.
  if (textures.cached(path)) return std::nullopt;
  if (const auto size = textures.header_size(path)) return thumb_size(size->width, size->height, height, available);
  return std::nullopt;
}

// The number badge's rectangle on a close-up: from its top-left corner +
// (4, 4), as big as the number's text + (6, -2).
void rows_badge(gui::Ui& ui, const ThumbRect& drawn, std::size_t number) {
  // The number is laid out before anything is drawn, as the badge's rectangle grows with its
  // digits.
  auto job = text(std::to_string(number), rows_small_font, gui::Color::grey(255));
  const auto galley = ui.kit().layouter().layout(job);
  const float x = drawn.x + 4, y = drawn.y + 4;
  number_badge(ui.kit(), ImGui::GetWindowDrawList(), zoom::Rect{x, y, x + galley->width + 6, y + galley->height - 2},
               *galley);
}

void rows_measured(gui::Ui& ui, const state::ChatState& s, const state::Item::Measured& m, Textures& textures,
                   Actions& actions) {
  const std::string line = words::measure_line_with(
      m.spots, m.pointed, [](const auto& reading, std::string_view label) { return words::reading(reading, label); });
  const ImVec2 at = ImGui::GetCursorScreenPos();
  if (m.pointed) ImGui::SetCursorScreenPos(ImVec2(at.x + 12, at.y));
  // A group takes the current x as its line start, so the close-ups below the line keep the indent
  // of a pointed measurement.
  ImGui::BeginGroup();
  {
    kit::RightEdge edge(at.x + ui.available_width());
    mark_line(ui, m.pointed ? LineMark::Diamond : LineMark::Ring, line);
    kit::vertical_space(8);
    measure_row(ui, s, m.render, m.spots, textures, actions, m.pointed);
  }
  ImGui::EndGroup();
}

}  // namespace

std::string crop_title(bool whole) {
  return l10n::message(whole ? rows_id::chat_crop_whole : rows_id::chat_crop_proposal);
}

std::array<std::string, 6> suggestions() {
  return {l10n::message(rows_id::chat_suggestion_brighter),        l10n::message(rows_id::chat_suggestion_sky),
          l10n::message(rows_id::chat_suggestion_subject),         l10n::message(rows_id::chat_suggestion_straighten),
          l10n::message(rows_id::chat_suggestion_black_and_white),
          l10n::message(rows_id::chat_suggestion_what_would_you_change)};
}

// Drops the full stop of a single sentence and leaves other texts alone. "Cropped." becomes
// "Cropped", while "Done. Saved." keeps its stop because ". " occurs earlier, and "Wait..." keeps
// its dots. A lone "." becomes empty.
std::string line_text(std::string_view words) {
  if (words == ".") return {};
  if (words.ends_with(".") && !words.ends_with("..")) {
    const std::string_view before_last = words.substr(0, words.size() - 1);
    if (before_last.find(". ") == std::string_view::npos) return std::string(before_last);
  }
  return std::string(words);
}

void mark_line(gui::Ui& ui, LineMark mark, std::string_view words) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  paint_mark(ui, mark, zoom::Point{at.x + 5, at.y + 17.0F / 2});
  ImGui::SetCursorScreenPos(ImVec2(at.x + 16, at.y));
  ImGui::BeginGroup();
  rows_label(ui, typeset(line_text(words)), rows_line_font, gui::Color::grey(181), 17);
  ImGui::EndGroup();
  // Wrapped text can be taller than one line, and empty text shorter; the row is as tall as the
  // text but at least 17, so the mark has its room. The group makes the last item's rectangle
  // cover the whole label.
  const float bottom = std::max(ImGui::GetItemRectMax().y, at.y + 17);
  ImGui::SetCursorScreenPos(at);
  ImGui::Dummy(ImVec2(16, bottom - at.y));
}

void measure_row(gui::Ui& ui, const state::ChatState& s, const std::optional<std::string>& image,
                 std::span<const tandel_core::agent::log::Measurement> spots, Textures& textures, Actions& actions,
                 bool own_points) {
  RowsFlow flow(ui, 8);
  // Taken before the flow moves the cursor, so each picture is sized against the full row and not
  // against what is left of it.
  const float available = ui.available_width();
  // The flow must know a picture's size before it is drawn to decide whether it wraps. While the
  // size is unknown, the picture counts as zero wide and one text line, 17, tall.
  auto place = [&](std::string_view path) {
    const auto extent = rows_thumb_extent(s, textures, path, 96, available);
    flow.next(extent ? extent->width : 0, extent ? extent->height : 17);
  };
  if (image) {
    place(*image);
    if (const auto drawn = thumb_sized(ui, s, *image, textures, 96, actions)) {
      std::vector<SpotAt> positions;
      for (const auto& spot : spots) positions.emplace_back(spot.reading.x, spot.reading.y);
      paint_spots(ui, zoom::Rect{drawn->x, drawn->y, drawn->x + drawn->width, drawn->y + drawn->height}, positions,
                  own_points);
    }
  }
  for (std::size_t i = 0; i < spots.size(); ++i) {
    // The index keeps the controls apart when two spots share a close-up path.
    ImGui::PushID(static_cast<int>(i));
    place(spots[i].closeup);
    if (const auto drawn = thumb_sized(ui, s, spots[i].closeup, textures, 96, actions)) rows_badge(ui, *drawn, i + 1);
    ImGui::PopID();
  }
  flow.end();
}

// Replies that fit on one row's width are gathered into a shared flow, and one too wide gets a
// flow of its own, where it wraps. Fitting, fitting, wide, fitting gives the groups 0-1, 2 and 3.
void reply_buttons(gui::Ui& ui, std::span<const std::string> replies, bool accepts, Actions& actions) {
  const float available = ui.available_width();
  auto fits = [&](const std::string& reply) {
    return text_width_ctx(ui.kit().layouter(), reply, push_font) + 16 <= available;
  };
  kit::Disabled off(ui, !accepts);
  std::size_t i = 0;
  bool first_group = true;
  while (i < replies.size()) {
    std::size_t end = i + 1;
    // A wide reply leaves end at i + 1, so each group holds at least one reply and the loop always
    // advances.
    if (fits(replies[i]))
      while (end < replies.size() && fits(replies[end])) ++end;
    // The same 8 as the flow's spacing, so rows are evenly spaced within and between groups.
    if (!first_group) kit::vertical_space(8);
    first_group = false;
    RowsFlow flow(ui, 8);
    for (; i < end; ++i) {
      const Push push{.label = replies[i], .wrap = true, .max_width = available};
      // Measured from the very button that is drawn next, wrapping included, so the flow's place
      // matches it.
      const auto size = measure(ui.kit().layouter(), push);
      flow.next(size.width, size.height);
      // i runs on across the groups, so the ids stay unique over the whole list.
      ImGui::PushID(static_cast<int>(i));
      if (push.ui(ui).clicked && accepts) actions.push_back(action::SendReply{replies[i]});
      ImGui::PopID();
    }
    flow.end();
  }
}

void welcome(gui::Ui& ui, bool accepts, Actions& actions) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  paint_mark(ui, mark::Mark::Greeting, at.x, at.y);
  // Reserves room for the mark, which is painted at a given position, so the greeting starts below
  // it.
  ImGui::Dummy(ImVec2(43, 40));
  kit::vertical_space(9.5F);
  rows_label(ui, prose(l10n::message(rows_id::chat_welcome_hello)), rows_body_font, gui::Color::grey(208), 19);
  kit::vertical_space(4);
  rows_label(ui, prose(l10n::message(rows_id::chat_welcome_abilities)), rows_body_font, gui::Color::grey(208), 19);
  kit::vertical_space(12);
  rows_label(ui, l10n::message(rows_id::chat_welcome_try), rows_line_font, gui::Color::grey(181));
  kit::vertical_space(8);
  {
    // The inner scope ends the disabling before the tip, which is drawn as usual even when nothing
    // may be sent.
    kit::Disabled off(ui, !accepts);
    RowsFlow flow(ui, 8);
    const auto all = suggestions();
    for (std::size_t i = 0; i < all.size(); ++i) {
      const Push push{.label = all[i]};
      const auto size = measure(ui.kit().layouter(), push);
      flow.next(size.width, size.height);
      ImGui::PushID(static_cast<int>(i));
      if (push.ui(ui).clicked && accepts) actions.push_back(action::SendSuggestion{all[i]});
      ImGui::PopID();
    }
    flow.end();
  }
  kit::vertical_space(12);
  rows_label(ui, prose(l10n::message(rows_id::chat_welcome_tip)), rows_line_font, gui::Color::grey(181), 17);
}

// transcript() pushes the item's index as an id around this call, so ids in here need to be unique
// only within one item. It also remembers the height drawn: whatever newly changes a row's height
// belongs in transcript_item_key too, or a row out of sight keeps its old height.
void row(gui::Ui& ui, const state::ChatState& s, const state::Item& item, Textures& textures, Actions& actions) {
  using I = state::Item;
  // The chain has no final else, so a kind not named here compiles and draws nothing.
  std::visit(
      [&](const auto& kind) {
        using K = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<K, I::Photographer>) {
          rows_photographer(ui, kind.text);
        } else if constexpr (std::is_same_v<K, I::Reply>) {
          rows_answer(ui, kind.text);
        } else if constexpr (std::is_same_v<K, I::Suggestions>) {
          reply_buttons(ui, kind.replies, s.may_send(), actions);
        } else if constexpr (std::is_same_v<K, I::Edit>) {
          mark_line(ui, kind.applied ? LineMark::Check : LineMark::Cross, words::step(kind.line));
        } else if constexpr (std::is_same_v<K, I::Step>) {
          mark_line(ui, LineMark::Ring, words::step(kind.line));
        } else if constexpr (std::is_same_v<K, I::Note>) {
          mark_line(ui, kind.note.is_warning() ? LineMark::Square : LineMark::Turn, words::note(kind.note));
        } else if constexpr (std::is_same_v<K, I::Ended>) {
          mark_line(ui, LineMark::Square, words::ended(kind.ending));
        } else if constexpr (std::is_same_v<K, I::Image>) {
          thumb_sized(ui, s, kind.file, textures, 140, actions);
          caption(ui, words::caption(kind.caption));
        } else if constexpr (std::is_same_v<K, I::Crop>) {
          // A proposal without an overlay shows just its title, reason and summary.
          if (kind.overlay) thumb_sized(ui, s, tandel_base::utf8::sanitize(*kind.overlay), textures, 140, actions);
          caption(ui, crop_title(kind.full_image));
          if (!kind.reason.empty()) {
            kit::vertical_space(8);
            rows_label(ui, kind.reason, rows_line_font, gui::Color::grey(208), 17);
          }
          rows_label(ui, typeset(kind.summary), rows_small_font, gui::Color::grey(154));
        } else if constexpr (std::is_same_v<K, I::Measured>) {
          rows_measured(ui, s, kind, textures, actions);
        }
      },
      item.kind);
}

}  // namespace parvel_ui::view
