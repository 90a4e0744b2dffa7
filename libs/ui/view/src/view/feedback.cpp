// The thumbs under the latest answer and the popover a thumbs down opens.
// The popover edits the chat's feedback words in place in the kit's text
// field (at most 2000 characters, counted as Unicode characters); Enter
// sends them, Shift+Enter breaks the line, Escape or a click outside with
// nothing unsent closes it.
#include "parvel_ui/view/feedback.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/kit/text_field.hpp"
#include "parvel_ui/view/text.hpp"
#include "view/kit/push_paint.hpp"

namespace parvel_ui::view::feedback {

namespace {

namespace id = parvel_ui::l10n::id;

// The accent colours the glyph of a chosen thumb; the grey is for one that is neither chosen,
// hovered, focused nor open.
constexpr gui::Color feedback_accent{255, 122, 92, 255};
constexpr gui::Color feedback_rest = gui::Color::grey(154);
constexpr gui::FontId feedback_font{gui::Family::Proportional, 12.0F};
constexpr float feedback_thumb = 24.0F;
// Points per unit of the 16 by 16 glyph grid at scale 1. At the 1.15 that thumb_button passes, a
// unit is about 1.057 points and the grid about 16.9 points, which fits the 24 point button.
constexpr float feedback_grid_unit = 0.9195402F;
constexpr float feedback_stroke = 1.305F;
// Begin and FindWindowByName must be given the same name, or the popover's last height and place
// are not found.
constexpr const char* feedback_window = "feedback popover";

// Nine points of an arc, both ends included, angles in degrees.
void feedback_arc(std::vector<zoom::Point>& out, float x, float y, float r, float from, float to) {
  // Eight equal steps give nine points: from 210 to 360 degrees each step is 18.75. Screen y grows
  // downwards, so rising angles run clockwise and 270 is the top of the circle.
  for (int i = 0; i <= 8; ++i) {
    const float degrees = from + (to - from) * static_cast<float>(i) / 8.0F;
    const float a = degrees * std::numbers::pi_v<float> / 180.0F;
    out.push_back({x + r * std::cos(a), y + r * std::sin(a)});
  }
}

// The result is a view into the caller's characters, so it lives only as long as they do. Text
// that is all blank comes back empty.
std::string_view feedback_trimmed(std::string_view text) {
  // These are ASCII blanks only, and no byte of a multi-byte UTF-8 character equals one of them,
  // so trimming can't cut a character in half.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A point exactly on an edge counts as inside.
bool feedback_outside(ImVec2 p, const zoom::Rect& r) {
  return p.x < r.min_x || p.x > r.max_x || p.y < r.min_y || p.y > r.max_y;
}

}  // namespace

// At most 320 points, and 12 short of the content's right edge: with the edge at 400 and the
// anchor at 150 the width is 238. The floor keeps it to whole points.
float popover_width(float content_right, float anchor_left) {
  return std::floor(std::min(320.0F, content_right - 12.0F - anchor_left));
}

// Compares trimmed words with trimmed words, so a blank or line break added after sending doesn't
// count as unsent. Blank text counts as nothing to lose, whatever was sent before.
bool unsent(const state::FeedbackRow& row) {
  if (!row.reasons) return false;
  const std::string_view words = feedback_trimmed(*row.reasons);
  if (words.empty()) return false;
  return !row.sent || words != feedback_trimmed(*row.sent);
}

// Both thumbs come from one set of grid points centred on (8, 8); a chosen one is filled first and
// then outlined like the other.
void paint_thumb(ImDrawList* painter, bool up, bool chosen, gui::Color colour, zoom::Point centre, float scale) {
  const float u = scale * feedback_grid_unit;
  auto at = [&](zoom::Point g) {
    // A half turn about the grid's centre makes the thumb down: (1.6, 7.4) becomes (14.4, 8.6). A
    // turn, unlike a mirror image, keeps the points clockwise, the order ImGui needs for the
    // smooth edge of a filled shape.
    if (!up) g = {16.0F - g.x, 16.0F - g.y};
    return ImVec2(centre.x + (g.x - 8.0F) * u, centre.y + (g.y - 8.0F) * u);
  };
  std::vector<zoom::Point> tip;
  std::vector<zoom::Point> upper;
  std::vector<zoom::Point> lower;
  // The arcs meet the straight edges: upper starts at (12.9, 6.0), level with the corner at (9.9,
  // 6.0), and lower ends at (12.45, 14.2), level with the bottom corner at (5.8, 14.2). Moving a
  // centre or radius means moving those corners too.
  feedback_arc(tip, 9.4F, 2.6F, 1.1F, 210.0F, 360.0F);
  feedback_arc(upper, 12.9F, 7.2F, 1.2F, 270.0F, 360.0F);
  feedback_arc(lower, 12.45F, 13.0F, 1.2F, 5.0F, 90.0F);
  const ImU32 c = push_paint::u32(colour);
  // Rounded to a whole point: at scale 1.15 the 0.6 units are about 0.63 points, so the radius is
  // 1.
  const auto radius = static_cast<float>(std::clamp(std::lround(0.6F * u), 0L, 255L));
  const ImVec2 cuff_a = at({1.6F, 7.4F});
  const ImVec2 cuff_b = at({4.0F, 14.2F});
  // The half turn swaps which corner is upper left, so the corners are sorted again before they
  // are used as a minimum and a maximum.
  const ImVec2 cuff_min(std::min(cuff_a.x, cuff_b.x), std::min(cuff_a.y, cuff_b.y));
  const ImVec2 cuff_max(std::max(cuff_a.x, cuff_b.x), std::max(cuff_a.y, cuff_b.y));

  // The silhouette bends inwards where the thumb meets the palm, and AddConvexPolyFilled is only
  // right for convex shapes. It is therefore filled in parts: palm, thumb and cuff.
  if (chosen) {
    std::vector<ImVec2> palm;
    palm.push_back(at({5.8F, 7.4F}));
    palm.push_back(at({9.9F, 6.0F}));
    for (auto p : upper) palm.push_back(at(p));
    for (auto p : lower) palm.push_back(at(p));
    palm.push_back(at({5.8F, 14.2F}));
    painter->AddConvexPolyFilled(palm.data(), static_cast<int>(palm.size()), c);
    std::vector<ImVec2> thumb;
    thumb.push_back(at({5.8F, 7.4F}));
    for (auto p : tip) thumb.push_back(at(p));
    // The last two points lie inside the palm or on its edge, so the two fills overlap and leave
    // no gap between them.
    for (zoom::Point p : {zoom::Point{9.9F, 6.0F}, zoom::Point{9.6F, 7.0F}, zoom::Point{5.8F, 8.2F}})
      thumb.push_back(at(p));
    painter->AddConvexPolyFilled(thumb.data(), static_cast<int>(thumb.size()), c);
    painter->AddRectFilled(cuff_min, cuff_max, c, radius);
  }
  // One contour round thumb and palm together, so no line shows where the two fills meet. The
  // closing flag draws the left side, from the bottom corner back to the first point.
  std::vector<ImVec2> outline;
  outline.push_back(at({5.8F, 7.4F}));
  for (auto p : tip) outline.push_back(at(p));
  outline.push_back(at({9.9F, 6.0F}));
  for (auto p : upper) outline.push_back(at(p));
  for (auto p : lower) outline.push_back(at(p));
  outline.push_back(at({5.8F, 14.2F}));
  painter->AddPolyline(outline.data(), static_cast<int>(outline.size()), c, ImDrawFlags_Closed, feedback_stroke);
  painter->PathRect(cuff_min, cuff_max, radius);
  painter->PathStroke(c, ImDrawFlags_Closed, feedback_stroke);
}

// Takes its place at the cursor, reports itself to the access record, asks the kit for presses and
// only then paints. The caller turns the click into an action.
gui::Response thumb_button(gui::Ui& ui, bool up, bool chosen, bool open, std::string_view label) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // The id comes from a fixed word and not from the label, because the label changes once the
  // thumb is chosen and the button must stay the same item.
  const ImGuiID button = window->GetID(up ? "thumb up" : "thumb down");
  const ImVec2 pos = window->DC.CursorPos;
  const ImRect bb(pos, ImVec2(pos.x + feedback_thumb, pos.y + feedback_thumb));
  ImGui::ItemSize(bb);
  gui::Response response;
  response.id = button;
  response.x = pos.x;
  response.y = pos.y;
  response.width = feedback_thumb;
  response.height = feedback_thumb;
  // Recorded before the early returns below, so the button is reported even when it isn't painted.
  ui.kit().access().record({button, gui::AccessKind::Button, ui.enabled(), std::string(label), {}, chosen, pos.x,
                            pos.y, feedback_thumb, feedback_thumb});
  const kit::Pressable pressed = kit::pressable(button, {pos.x, pos.y, feedback_thumb, feedback_thumb});
  response.clicked = pressed.clicked;
  response.focused = pressed.focused;
  // Click and focus are already in the response here; hovered and held keep their defaults for a
  // button that isn't shown.
  if (!pressed.shown) return response;
  const bool hovered = pressed.hovered;
  const bool held = pressed.held;
  response.hovered = hovered;
  response.held = held;
  if (!ImGui::IsRectVisible(bb.Min, bb.Max)) return response;

  theme::WidgetState look = push_paint::button_look(response.focused, held, response.clicked, hovered);
  gui::Color glyph = feedback_rest;
  // At rest there is only the glyph. The frame appears under the pointer, with the keyboard's
  // focus, or while the popover is open.
  if (hovered || response.focused || open) {
    push_paint::frame(window->DrawList, bb.Min.x, bb.Min.y, bb.Max.x, bb.Max.y, look.weak_bg_fill, look.border.width,
                      look.border.color, {3, 3, 3, 3});
    glyph = look.foreground.color;
  }
  // Set after the hover colour, so that a chosen thumb keeps the accent while it is hovered.
  if (chosen) glyph = feedback_accent;
  paint_thumb(window->DrawList, up, chosen, glyph, {(bb.Min.x + bb.Max.x) / 2, (bb.Min.y + bb.Max.y) / 2}, 1.15F);
  return response;
}

// Draws both thumbs and returns the rectangle that popover() places itself by. With no row to rate
// nothing is drawn and the anchor keeps its defaults.
Anchor row(gui::Ui& ui, const state::OfferedFeedback& offered, Actions& actions) {
  Anchor anchor;
  if (!offered.row) return anchor;
  const state::FeedbackRow& rated = *offered.row;
  // 0 is a thumb up and 1 a thumb down; with neither value both thumbs are drawn unchosen.
  const bool up_chosen = rated.rated == 0;
  const bool down_chosen = rated.rated == 1;
  const bool open = offered.enabled && rated.reasons.has_value();
  kit::Disabled disabled(ui, !offered.enabled);

  const ImVec2 start = ImGui::GetCursorScreenPos();
  // The up glyph's cuff starts about 5.2 points inside its button, so a shift of 5 brings the
  // visible shape, not the button's edge, to the row's start.
  const float left = start.x - 5;
  ImGui::SetCursorScreenPos(ImVec2(left, start.y));
  const std::string up_label = l10n::message(up_chosen ? id::chat_feedback_thanks : id::chat_feedback_good);
  const gui::Response up = thumb_button(ui, true, up_chosen, false, up_label);
  kit::tip_when_hovered(ui, up, up_label);
  ImGui::SetCursorScreenPos(ImVec2(left + feedback_thumb + 4, start.y));
  const std::string down_label = l10n::message(down_chosen ? id::chat_feedback_thanks : id::chat_feedback_bad);
  const gui::Response down = thumb_button(ui, false, down_chosen, open, down_label);
  // The tip would compete with the popover this thumb has opened.
  if (!open) kit::tip_when_hovered(ui, down, down_label);
  // The buttons were placed by hand, so the cursor goes back and one item of the thumbs' height
  // reserves the row for what follows.
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(0, feedback_thumb));

  if (offered.enabled) {
    if (up.clicked) actions.push_back(action::RateUp{});
    if (down.clicked) actions.push_back(action::RateDown{});
  }
  // From the left of the up button to the right of the down button: 24 + 4 + 24, or 52 points
  // wide.
  anchor.rect = {up.x, up.y, down.x + down.width, down.y + down.height};
  anchor.layer = ImGui::GetCurrentWindow()->ID;
  return anchor;
}

// Runs in each pass and shows the popover as long as the row holds reasons. It doesn't close
// itself: Send, Close, Escape and a click outside only push actions.
void popover(gui::Ui& ui, state::ChatState& state, const Anchor& anchor, float content_right, Actions& actions) {
  if (state.settings_page || state.confirm || !state.ratings.row || !state.ratings.row->reasons) return;
  const auto offered = state.offered_feedback();
  if (!offered || !offered->enabled) return;
  // A reference, because the text field writes straight into the state's reasons through it.
  state::FeedbackRow& row = *state.ratings.row;
  gui::Kit& kit = ui.kit();
  // Compared at the end, so that a press on Send or Close isn't followed by a second action from
  // the click check.
  const std::size_t actions_before = actions.size();

  const float width = popover_width(content_right, anchor.rect.min_x);
  // The width less the 13 points of padding on both sides.
  const float content = width - 26;
  const auto pass = static_cast<std::int64_t>(kit::pass());
  const std::uint32_t shown_at = kit::id_of("feedback popover shown", 0);
  // The pass of the last showing is remembered: 41 followed by pass 42 means it was already open,
  // while 41 followed by 45 means it has been opened anew. The default -2 makes a first showing
  // ever count as new.
  const bool first_frame = kit::recall(shown_at, -2) + 1 != pass;
  kit::remember(shown_at, pass);

  // Above the thumbs when the popover's last height fits there, else below.
  ImGuiWindow* last = ImGui::FindWindowByName(feedback_window);
  // A size left from an earlier opening says nothing about this one, so the first frame counts as
  // height 0 and the choice is made again from the next frame on.
  const float height_before = last && !first_frame ? last->Size.y : 0.0F;
  const float top_room = anchor.rect.min_y - 4 - ImGui::GetMainViewport()->Pos.y;
  // With the thumbs at 100 below the viewport's top there is room for 96: a popover of 90 goes
  // above, one of 110 below.
  const bool above = height_before <= top_room;
  if (above) {
    // The pivot holds the bottom left corner 4 points over the thumbs, so the popover grows
    // upwards as lines are added and doesn't cover them.
    ImGui::SetNextWindowPos(ImVec2(anchor.rect.min_x, anchor.rect.min_y - 4), ImGuiCond_Always, ImVec2(0, 1));
  } else {
    ImGui::SetNextWindowPos(ImVec2(anchor.rect.min_x, anchor.rect.max_y + 4), ImGuiCond_Always, ImVec2(0, 0));
  }
  ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(width, FLT_MAX));
  if (last && !first_frame) {
    // Drawn before the window begins, from the rectangle of the frame before; on the first frame
    // that rectangle would be out of date.
    kit::soft_shadow({last->Pos.x, last->Pos.y, last->Size.x, last->Size.y}, 6.0F,
                     theme::Shadow{{0, 6}, 24, 0, gui::Color{0, 0, 0, 120}});
  }

  // Begin reads these styles, so they are popped right after it and don't reach the field and the
  // buttons inside.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(13, 13));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 6.0F);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0F);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 8));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(56, 56, 56, 255));
  ImGui::PushStyleColor(ImGuiCol_Border, IM_COL32(20, 20, 20, 255));
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoNav;
  zoom::Rect drawn;
  const bool visible = ImGui::Begin(feedback_window, nullptr, flags);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // Repeated in each pass, since a click in the chat behind could otherwise raise that window over
  // the popover.
  ImGui::BringWindowToDisplayFront(window);
  ImGui::PopStyleVar(4);
  ImGui::PopStyleColor(2);
  // Tab stays in the popover while it is open, though clicks pass outside,
  // and its going gives the focus back to the thumb that opened it.
  std::optional<kit::FocusPart> part;
  // Held in an optional so that the part can be ended by hand, before End makes another window
  // current.
  part.emplace(window->ID, true);
  if (visible) {
    kit.access().record({window->ID, gui::AccessKind::Label, true, l10n::message(id::chat_feedback_bad), {}, false,
                         window->Pos.x, window->Pos.y, window->Size.x, window->Size.y});
    ImDrawList* list = window->DrawList;
    const ImVec2 box_at = ImGui::GetCursorScreenPos();
    // The kit's field, as the message box's: it draws every character it
    // holds (the atlas learns those it lacks) and pastes from the window's
    // clipboard.
    const std::uint32_t field = ImGui::GetID("feedback text");
    const kit::FieldFocus stop = kit::field_stop(field, kit::text_field_focused(field));
    if (stop == kit::FieldFocus::Leave) kit::release_text_field(field);
    // Asked for by the popover itself: the focus comes here from the thumb.
    const bool asked = first_frame || row.focus;
    if (asked) kit::focus(field, false);
    if (asked || stop == kit::FieldFocus::Take) kit::focus_text_field(field);
    // What was typed while the thumb that opened it was held is these words.
    if (asked) kit::give_held_typing();
    row.focus = false;
    bool send = false;
    // Enter is taken only while the field has or is getting the focus, so it stays available to a
    // focused Close or Send button.
    if (asked || stop == kit::FieldFocus::Take || kit::text_field_focused(field)) {
      // An Enter that confirms an input method's composition must not send half-finished words.
      const bool composing_now = composing(field);
      // Taken even while composing: a plain Enter never breaks the line.
      send = consume_plain_enter() && !composing_now;
    }

    const float line = kit.layouter().fonts().row_height(feedback_font);
    const std::string hint_words = l10n::message(id::chat_feedback_text_hint);
    const kit::TextFieldOptions options{.font = feedback_font,
                                        .colour = gui::Color::grey(230),
                                        .width = std::max(1.0F, content - 16),
                                        .min_height = 3 * line,
                                        .name = hint_words,
                                        .max_characters = max_words};
    ImGui::SetCursorScreenPos(ImVec2(box_at.x + 8, box_at.y + 3));
    const auto scrolled = kit::scrolled_text_field(ui, "feedback text scroll", field, *row.reasons, options, 8 * line, 3);
    // 3 points above the text area and 3 below it.
    const float box_height = scrolled.area.h + 6;
    // Painted into the popover's own window, under the scroll area's rows.
    push_paint::frame(list, box_at.x, box_at.y, box_at.x + content, box_at.y + box_height, gui::Color::grey(34), 1.0F,
                      gui::Color::grey(20), {3, 3, 3, 3});
    // While an input method is composing, the words can still be empty although text shows, and
    // the hint would be drawn through it.
    if (row.reasons->empty() && !scrolled.typed.composing) {
      const auto hint = kit.layouter().layout(gui::Job::simple(
          fit_one_line(kit.layouter(), hint_words, feedback_font, content - 16), feedback_font, gui::Color::grey(154)));
      gui::paint(kit, list, box_at.x + 8, box_at.y + 3, *hint);
    }

    // Close and Send, from the right edge.
    const float buttons_top = box_at.y + box_height + 4;
    const std::string send_label = l10n::message(id::chat_feedback_send);
    const std::string close_label = l10n::message(id::chat_feedback_close);
    const Push send_push{.label = send_label, .min_size = {0, 24}};
    const Push close_push{.label = close_label, .min_size = {0, 24}};
    // Both widths are needed before either button is drawn. With the right edge at 300, Send 50
    // wide and Close 54, Close starts at 188 and Send at 250.
    const float send_width = measure(kit.layouter(), send_push).width;
    const float close_width = measure(kit.layouter(), close_push).width;
    const float right = box_at.x + content;
    // From the right edge: Send, then Close to its left. Drawn from the left,
    // so that the keyboard's focus order runs as the row reads.
    ImGui::SetCursorScreenPos(ImVec2(right - send_width - 8 - close_width, buttons_top));
    const bool closed = close_push.ui(ui).clicked;
    bool sent = false;
    {
      // The braces end these colours after Send, the main button; Close keeps the usual ones.
      kit::PushColours primary(gui::Color::grey(94), gui::Color::grey(118), gui::Color::grey(82), gui::Color::grey(230));
      ImGui::SetCursorScreenPos(ImVec2(right - send_width, buttons_top));
      sent = send_push.ui(ui).clicked;
    }
    // Both buttons were placed by hand; this item claims their full row, so the window's automatic
    // size includes it.
    ImGui::SetCursorScreenPos(ImVec2(box_at.x, buttons_top));
    ImGui::Dummy(ImVec2(content, 24));
    if (send || sent) {
      actions.push_back(action::SendFeedback{});
    } else if (closed) {
      actions.push_back(action::CancelFeedback{});
    }
  }
  // Read even when the contents were skipped, because the click check below needs the rectangle.
  drawn = {window->Pos.x, window->Pos.y, window->Pos.x + window->Size.x, window->Pos.y + window->Size.y};
  part.reset();
  ImGui::End();

  // Escape closes it even with words typed (Shift or Option may be held).
  bool escaped = false;
  // consume_key stands left of the ||, so each combination is consumed even after an earlier one
  // has matched.
  for (const kit::Mods mods : {kit::Mods{}, kit::Mods{.shift = true}, kit::Mods{.option = true},
                               kit::Mods{.shift = true, .option = true}})
    escaped = kit::consume_key(kit::Key::Escape, mods) || escaped;
  if (escaped) {
    actions.push_back(action::CancelFeedback{});
    return;
  }
  // Words not yet sent keep the popover open on a click outside; only Close or Escape drops them.
  if (actions.size() != actions_before || unsent(row)) return;
  const ImGuiIO& io = ImGui::GetIO();
  for (int button = 0; button < 3; ++button) {
    if (!ImGui::IsMouseReleased(button)) continue;
    const ImVec2 pressed = io.MouseClickedPos[button];
    // Both press and release must be outside, so selecting text and letting go beyond the edge
    // doesn't close it. The thumbs count as inside because they answer their own clicks in row().
    if (feedback_outside(io.MousePos, drawn) && feedback_outside(io.MousePos, anchor.rect) &&
        feedback_outside(pressed, drawn) && feedback_outside(pressed, anchor.rect)) {
      actions.push_back(action::CancelFeedback{});
      return;
    }
  }
}

}  // namespace parvel_ui::view::feedback
