// The settings controls on the view kit. Each reports itself to the access
// tree, paints in the shared palette (faded inside a disabled scope) and
// returns what was done; a row remembers its control's size per id, since a
// frame cannot be thrown away once drawn: a changed size asks for one more
// layout pass instead.
#include "parvel_ui/view/controls.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/text.hpp"
#include "kit/push_paint.hpp"

namespace parvel_ui::view::controls {

namespace {

using parvel_ui::dock::Side;
using parvel_ui::dock::settings::Mode;

constexpr gui::FontId controls_caption_font{gui::Family::Proportional, 11.0F};
constexpr gui::FontId controls_semibold{gui::Family::InterSemibold, 12.0F};
constexpr gui::Color controls_focus = gui::Color::grey(154);
constexpr gui::Color controls_white = gui::Color::grey(255);

// The extent of the items a row's control placed.
struct ControlsMeasure {
  // The infinities let the first placed item set both edges. If nothing is placed, `right` stays
  // below `left`, which row_frame() reads as a width of 0.
  float left = std::numeric_limits<float>::infinity();
  float right = -std::numeric_limits<float>::infinity();
  float height = 0;
};
// Points at the measure of the row whose control is being drawn, and is null outside a row. It is
// returned by reference so that row_frame() can swap in its own measure and put the former one
// back.
ControlsMeasure*& controls_measure() {
  thread_local ControlsMeasure* measure = nullptr;
  return measure;
}

ImU32 controls_u32(gui::Color c) { return push_paint::u32(c); }

// Faded once more, as an inert part of an enabled control.
gui::Color controls_inert(gui::Color c) {
  // Only the alpha changes: with a DisabledAlpha of 0.6, 255 becomes 153.
  c.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(c.a) * ImGui::GetStyle().DisabledAlpha));
  return c;
}

// Fades the colour itself, so callers pass the plain palette colour. A negative `wrap` leaves the
// job's own wrap width alone; zero or more wraps, at no less than 1.
gui::Job controls_job(std::string_view text, gui::FontId font, gui::Color colour, float wrap, float line_height) {
  auto job = gui::Job::simple(std::string(text), font, push_paint::faded(colour));
  if (wrap >= 0) job.wrap.max_width = std::max(1.0F, wrap);
  job.line_height = line_height;
  return job;
}

// A size remembered in the kit's memory: 1/32 pt, width high, height low.
std::int64_t controls_pack(float w, float h) {
  // A control of 30 × 17 is kept as 960 and 544. The mask on the low half stops a negative height
  // from spilling its sign bits into the width.
  const auto wi = static_cast<std::int64_t>(std::lround(w * 32));
  const auto hi = static_cast<std::int64_t>(std::lround(h * 32));
  return (wi << 32) | (hi & 0xffffffff);
}
std::pair<float, float> controls_unpack(std::int64_t v) {
  // The low half goes through a signed 32-bit value to get its sign back. Sizes return to within
  // 1/64 of what was packed, far inside the 0.5 that row_frame() tolerates.
  return {static_cast<float>(v >> 32) / 32, static_cast<float>(static_cast<std::int32_t>(v & 0xffffffff)) / 32};
}
// Stands for "nothing remembered". Unpacked it would be a hugely negative width, so it cannot be
// mistaken for a measured size.
constexpr std::int64_t controls_none = std::numeric_limits<std::int64_t>::min();

// Fill with the corners given (top-left, top-right, bottom-left, bottom-right).
void controls_fill(ImDrawList* list, ImVec2 a, ImVec2 b, gui::Color fill, float radius, ImDrawFlags corners) {
  // ImGui takes corner flags of 0 to mean all corners rounded, so a square fill has to ask for
  // RoundCornersNone by name.
  list->AddRectFilled(a, b, controls_u32(fill), radius, radius > 0 ? corners : ImDrawFlags_RoundCornersNone);
}

}  // namespace

// To be called before an item reads the cursor, with the size the item will take. The
// right-to-left row comes first, in case it moves the cursor; only then is the position read for
// the measure.
void place(float width, float height) {
  if (auto* row = kit::RightToLeft::current()) row->place(width, height);
  if (ControlsMeasure* m = controls_measure()) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // The width spans from the leftmost to the rightmost edge, gaps included, while the height is
    // that of the tallest item. Items 30 and 100 wide with 8 between them measure 138.
    m->left = std::min(m->left, at.x);
    m->right = std::max(m->right, at.x + width);
    m->height = std::max(m->height, height);
  }
}

// --- row ---

namespace detail {

// The title and caption must be laid out before the control has been drawn, so they use the
// control's size from an earlier frame. The control then runs and is measured through place(); if
// the size differs, the new one is remembered and another layout pass is asked for.
void row_frame(gui::Ui& ui, bool enabled, std::string_view title, std::optional<std::string_view> caption,
               bool access_enabled, const std::function<void(gui::Ui&)>& control) {
  kit::Disabled off(ui, !enabled);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // A row with no title goes by its caption, both for its id and in the access tree.
  const std::string_view name = title.empty() && caption ? *caption : title;
  // Apart from the ids of the widgets inside, which may bear the same name.
  const std::uint32_t row_id = kit::id_of(name, kit::id_of("settings row", window->ID));
  const std::uint32_t size_id = kit::id_of("control size", row_id);
  const std::int64_t held = kit::recall(size_id, controls_none);
  // On the first pass the control counts as 0 wide and 24 high, so the text gets the whole row
  // until a real size is known.
  const auto [cw, ch] = held == controls_none ? std::pair<float, float>{0, 24} : controls_unpack(held);

  const float W = kit::available_width(ui);
  // A control wider than 45 % of the row goes below the text. In a row of 300 the limit is 135: a
  // control of 100 stays beside the text and leaves it 300 - 100 - 12 = 188, while one of 150 is
  // stacked and the text has all 300.
  const bool stacked = cw > 0.45F * W;
  const float tw = std::max(0.0F, cw > 0 && !stacked ? W - cw - 12 : W);

  gui::Layouter& layouter = ui.kit().layouter();
  std::shared_ptr<const gui::Galley> title_galley;
  std::shared_ptr<const gui::Galley> caption_galley;
  float title_h = 0;
  float caption_h = 0;
  if (!title.empty()) {
    title_galley = layouter.layout(controls_job(title, title_font, title_colour, tw, 19));
    title_h = title_galley->height;
  }
  if (caption) {
    caption_galley = layouter.layout(controls_job(*caption, controls_caption_font, caption_colour, tw, 15));
    caption_h = caption_galley->height;
  }
  const float th = title_h + caption_h;
  // Stacked, the heights add up with 8 between text and control. Side by side, the tallest part
  // decides, with at least 24. The further 8 added below is a margin of 4 above and 4 below.
  const float h = stacked ? th + 8 + ch : std::max({th, ch, 24.0F});

  const ImVec2 top_left = ImGui::GetCursorScreenPos();
  const float left = top_left.x;
  const float top = top_left.y;
  const float bottom = top + h + 8;
  // Side by side, the text is centred on the row's height; stacked, it starts right under the top
  // margin.
  const float y = stacked ? top + 4 : (top + bottom) / 2 - th / 2;
  ImDrawList* list = window->DrawList;
  if (title_galley) gui::paint(ui.kit(), list, left, y, *title_galley);
  if (caption_galley) gui::paint(ui.kit(), list, left, y + title_h, *caption_galley);

  ControlsMeasure measure;
  // From here place() reports to this row. The former pointer is kept and restored after the
  // control has run, because `measure` is a local and must not be pointed at once this function
  // returns; it also lets a row inside another row's control measure on its own.
  ControlsMeasure* outer = std::exchange(controls_measure(), &measure);
  {
    // A stacked control gets an area exactly as wide as its remembered size, starting at the left,
    // so it lines up under the text; otherwise the area ends at the row's right edge.
    const float area_top = stacked ? y + th + 8 : top + 4;
    const float area_right = stacked ? left + cw : left + W;
    const float area_height = stacked ? ch : h;
    kit::RightToLeft area(left, area_right, area_top, area_height);
    kit::RightEdge edge(area_right);
    ImGui::SetCursorScreenPos(ImVec2(area_right, area_top));
    control(ui);
  }
  controls_measure() = outer;

  // A control that placed nothing still has the infinities in `measure`; the test turns that into
  // 0.
  const float used_w = measure.right >= measure.left ? measure.right - measure.left : 0;
  const float used_h = measure.height;
  // Width and height changes are judged together, and half a point or less is ignored, so rounding
  // alone does not cause another pass.
  if (held == controls_none || std::hypot(used_w - cw, used_h - ch) > 0.5F) {
    // The size before last: a control snapped to whole pixels can measure a
    // point apart at the two places its own size puts it, and flip between
    // them for ever. Coming straight back to that size (it changed in the
    // frame before) settles the row; it asks for no further pass then.
    const std::uint32_t before_id = kit::id_of("control size before", row_id);
    const std::uint32_t changed_id = kit::id_of("control size changed", row_id);
    const std::int64_t before = kit::recall(before_id, controls_none);
    // The default of -2 matches no previous frame, so a row without a recorded change does not
    // count as changed. Requiring the very last frame keeps a real change back to an older size,
    // made later, from being taken for a flip.
    const bool changed_last_frame = kit::recall(changed_id, -2) == ImGui::GetFrameCount() - 1;
    bool flips_back = false;
    if (before != controls_none && changed_last_frame) {
      const auto [bw, bh] = controls_unpack(before);
      flips_back = std::hypot(used_w - bw, used_h - bh) <= 0.5F;
    }
    // `held` moves to the "before" slot ahead of the new size taking its place. With widths 100,
    // 101, 100 in three successive frames, the third finds 100 in "before" and asks for no further
    // pass, though the size is still stored.
    kit::remember(before_id, held);
    kit::remember(changed_id, ImGui::GetFrameCount());
    kit::remember(size_id, controls_pack(used_w, used_h));
    // "a setting's control changed size": this frame is laid out again.
    if (!flips_back) ui.kit().request_layout_again();
  }

  // The control may have left the cursor anywhere. Going back and laying one Dummy over the whole
  // row makes the next item follow from the row's own height.
  ImGui::SetCursorScreenPos(top_left);
  ImGui::Dummy(ImVec2(W, h + 8));
  // The caption goes along as the row's description.
  ui.kit().access().record({row_id, gui::AccessKind::Label, access_enabled, std::string(name),
                            std::string(title.empty() ? std::string_view() : caption.value_or("")), false, left, top,
                            W, h + 8});
}

}  // namespace detail

// --- switch ---

namespace {

// One pressable item of `w` × `h` at the cursor: counted by the row, sized,
// reported to the access tree, and its press behaviour. `shown` is false
// when ImGui clipped it: then only its place and report are there.
struct ControlsItem {
  gui::Response r;
  ImRect bb;
  bool shown = false;
};

ControlsItem controls_item(gui::Ui& ui, ImGuiID id, gui::AccessKind kind, std::string name, bool selected, float w,
                           float h) {
  // Must come before the cursor is read, since a right-to-left row may choose another place for
  // the item.
  place(w, h);
  const ImVec2 pos = ImGui::GetCurrentWindow()->DC.CursorPos;
  ControlsItem item{{}, ImRect(pos, ImVec2(pos.x + w, pos.y + h))};
  // Moves the layout on past the item; the rectangle was taken beforehand and is what the press
  // test and the painting use.
  ImGui::ItemSize(item.bb);
  gui::Response& r = item.r;
  r.id = id;
  r.x = pos.x;
  r.y = pos.y;
  r.width = w;
  r.height = h;
  ui.kit().access().record({id, kind, ui.enabled(), std::move(name), {}, selected, pos.x, pos.y, w, h});
  const kit::Pressable pressed = kit::pressable(id, {pos.x, pos.y, w, h});
  r.clicked = pressed.clicked;
  r.hovered = pressed.hovered;
  r.held = pressed.held;
  r.focused = pressed.focused;
  item.shown = pressed.shown;
  return item;
}

}  // namespace

// Draws the state it is given and does not change it: the caller flips its value when the response
// says `clicked`. The id comes from the label, so two switches with one label in the same id scope
// would share their press and knob state.
gui::Response switch_(gui::Ui& ui, bool on, std::string_view label) {
  constexpr float w = 30;
  constexpr float h = 17;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImGuiID id = window->GetID(label.data(), label.data() + label.size());
  const ControlsItem item = controls_item(ui, id, gui::AccessKind::Switch, std::string(label), on, w, h);
  gui::Response r = item.r;
  // The knob's progress is left alone while the switch is clipped. Once it shows again, the long
  // time gone by carries the knob straight to its target.
  if (!item.shown) return r;
  const ImRect& bb = item.bb;

  // The knob's place eases over 0.1 s, per id; stored as progress × 2^20
  // and the time of the frame it was worked out in.
  const std::uint32_t t_id = kit::id_of("switch knob", id);
  const std::uint32_t at_id = kit::id_of("switch knob time", id);
  const double now = ImGui::GetTime();
  const float target = on ? 1.0F : 0.0F;
  float t = target;
  // With nothing stored, recall gives -1 and the knob starts at its target, so a switch does not
  // slide when it first appears.
  if (const std::int64_t stored = kit::recall(t_id, -1); stored >= 0) {
    const float before = static_cast<float>(stored) / (1 << 20);
    const auto last = static_cast<double>(kit::recall(at_id, 0)) / 1e6;
    // The share of the whole travel covered since the last frame: 16 ms gives 0.16. The lower
    // bound of 0 keeps the knob from moving away from its target if the clock reads earlier than
    // the stored time.
    const auto step = static_cast<float>(std::max(0.0, now - last) / 0.1);
    t = before < target ? std::min(target, before + step) : std::max(target, before - step);
  }
  // Kept as an integer because the kit's memory holds integers: half way is 524288.
  kit::remember(t_id, std::lround(t * (1 << 20)));
  kit::remember(at_id, std::llround(now * 1e6));
  // The min and max above yield `target` itself at the end, so this exact comparison does become
  // false and the extra passes stop.
  if (t != target) ui.kit().request_layout_again();

  if (!ImGui::IsRectVisible(bb.Min, bb.Max)) return r;
  ImDrawList* list = window->DrawList;
  list->AddRectFilled(bb.Min, bb.Max, controls_u32(on ? switch_on_colour : gui::Color::grey(34)), 9);
  list->AddRect(ImVec2(bb.Min.x + 0.5F, bb.Min.y + 0.5F), ImVec2(bb.Max.x - 0.5F, bb.Max.y - 0.5F),
                controls_u32(r.focused ? controls_focus : border_colour), 8.5F, 0, 1);
  // The knob's centre travels between points 8.5 from either end, 13 in all for a width of 30; at
  // half way it is 15 from the left.
  const float x = (1 - t) * (bb.Min.x + 8.5F) + t * (bb.Max.x - 8.5F);
  // Mixed in gamma space: the stored bytes themselves.
  const auto knob = static_cast<std::uint8_t>(std::lround(110 + (255 - 110) * t));
  list->AddCircleFilled(ImVec2(x, (bb.Min.y + bb.Max.y) / 2), 5.5F, controls_u32(gui::Color::grey(knob)));
  return r;
}

// --- menu ---

float menu_width(gui::Layouter& layouter, std::span<const std::string> options) {
  // With no options only the 30 added beside the text remains. Otherwise the longest option
  // decides, so the width stays the same whichever is selected: a widest text of 71.4 gives 102.
  if (options.empty()) return 30;
  float widest = 0;
  for (const auto& option : options) widest = std::max(widest, text_width_ctx(layouter, option, medium_font));
  return std::ceil(widest + 30);
}

// Returns the index now chosen and whether it differs from `selected`; the caller stores it.
// Choosing the current entry again reports no change. A `selected` past the end shows an empty box
// and leaves the list without a marked entry.
MenuChoice menu(gui::Ui& ui, std::string_view name, std::span<const std::string> options, std::size_t selected,
                std::string_view identity) {
  gui::Kit& kit = ui.kit();
  const float width = menu_width(kit.layouter(), options);
  // The frame height follows the current font, so the font goes on before the height is read. It
  // stays on for the box and its list, until the PopFont at the end.
  ImGui::PushFont(kit.font(medium_font));
  const float height = ImGui::GetFrameHeight();
  place(width, height);
  // The same menu in every language, so the focus it gives back on choosing
  // finds it when the choice changed the language.
  const std::string id = "##menu" + std::string(identity.empty() ? name : identity);
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  // Hashed from the same string in the same id scope as BeginCombo below, so the focus and the
  // access report belong to the box ImGui draws.
  const ImGuiID combo = ImGui::GetID(id.c_str());
  ui.kit().access().record({combo, gui::AccessKind::ComboBox, ui.enabled(), std::string(name), {}, false, pos.x, pos.y,
                            width, height});
  // Space or Enter opens the list as a click does, with the focus on the
  // chosen entry; the arrows move it, Space or Enter chooses, Escape closes.
  const kit::Stop key = kit::stop(combo, {pos.x, pos.y, width, height});
  // ImGui's BeginCombo derives its popup's id in this same way. The two must agree, or the popup
  // opened by key would not be the one BeginCombo shows.
  const ImGuiID popup = ImHashStr("##ComboPopup", 0, combo);
  const std::uint32_t by_key = kit::id_of("menu opened by key", combo);
  if (key.activated && !ImGui::IsPopupOpen(popup, ImGuiPopupFlags_None)) {
    ImGui::OpenPopupEx(popup);
    // Read and cleared in the first frame in which the list shows, so the focus is moved to an
    // entry once; done every frame, it would undo each press of an arrow key.
    kit::remember(by_key, 1);
  }
  const std::string shown = selected < options.size() ? options[selected] : std::string();
  std::size_t chosen = selected;
  ImGui::SetNextItemWidth(width);
  // No height limit: every option shows.
  ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(FLT_MAX, FLT_MAX));
  if (ImGui::BeginCombo(id.c_str(), shown.c_str())) {
    const bool opened_by_key = kit::recall(by_key) != 0;
    kit::remember(by_key, 0);
    bool close = false;
    for (std::size_t i = 0; i < options.size(); ++i) {
      // The index in the id keeps two options with the same text apart.
      ImGui::PushID(static_cast<int>(i));
      const ImVec2 at = ImGui::GetCursorScreenPos();
      // On a mouse click Selectable closes the popup by itself; the key path below has to ask for
      // it through `close`.
      if (ImGui::Selectable(options[i].c_str(), i == selected)) chosen = i;
      const ImVec2 size = ImGui::GetItemRectSize();
      const ImGuiID entry_id = ImGui::GetItemID();
      kit.access().record({entry_id, gui::AccessKind::Button, true, options[i], {}, i == selected, at.x, at.y, size.x,
                           size.y});
      if (i == selected) ImGui::SetItemDefaultFocus();
      // When `selected` is past the end, the focus goes to the first entry.
      if (opened_by_key && i == (selected < options.size() ? selected : 0)) kit::focus(entry_id);
      const kit::Stop entry = kit::stop(entry_id, {at.x, at.y, size.x, size.y});
      if (entry.activated) {
        chosen = i;
        close = true;
      }
      if (entry.focused && entry.shown)
        ImGui::GetWindowDrawList()->AddRect(ImVec2(at.x + 0.5F, at.y + 0.5F),
                                            ImVec2(at.x + size.x - 0.5F, at.y + size.y - 0.5F),
                                            controls_u32(controls_focus), 3, 0, 1);
      ImGui::PopID();
    }
    // `chosen` is left as it is, so closing with Escape alone reports no change.
    if (kit::consume_key(kit::Key::Escape, kit::Mods{})) close = true;
    if (close) {
      ImGui::CloseCurrentPopup();
      // Closing by key hands the focus back to the box, so the user can go on from there; the
      // entry that had it is about to disappear.
      kit::focus(combo);
    }
    ImGui::EndCombo();
  }
  // Drawn after EndCombo, so the current window is the box's own again and the outline goes to its
  // list, not the popup's.
  if (key.focused && key.shown)
    ImGui::GetWindowDrawList()->AddRect(ImVec2(pos.x + 0.5F, pos.y + 0.5F),
                                        ImVec2(pos.x + width - 0.5F, pos.y + height - 0.5F),
                                        controls_u32(controls_focus), ImGui::GetStyle().FrameRounding, 0, 1);
  ImGui::PopFont();
  return {chosen != selected, chosen};
}

// --- segmented choice ---

float segmented_width(gui::Layouter& layouter, std::span<const Segment> options) {
  float sum = 0;
  // The same 16 and the same rounding per segment as in segmented_except(), so the sum matches
  // what is drawn there: a label of 41.3 takes 58.
  for (const auto& option : options) sum += std::ceil(text_width_ctx(layouter, option.label, medium_font) + 16);
  return sum;
}

// Returns the segment clicked in this frame, or nothing. A click on the segment already selected
// is returned too, so the caller decides whether that matters. The `inert` segment is drawn and
// can show its tip, but is never returned.
std::optional<std::size_t> segmented_except(gui::Ui& ui, bool enabled, std::span<const Segment> options,
                                            std::size_t selected, std::optional<std::size_t> inert) {
  kit::Disabled off(ui, !enabled);
  gui::Kit& kit = ui.kit();
  std::vector<float> widths;
  std::vector<std::shared_ptr<const gui::Galley>> labels;
  float total = 0;
  for (const auto& option : options) {
    // A first layout without the final colour, as the widths of all segments are needed before the
    // first is drawn.
    auto galley = kit.layouter().layout(gui::Job::simple(option.label, medium_font));
    widths.push_back(std::ceil(galley->width + 16));
    total += widths.back();
    labels.push_back(std::move(galley));
  }
  constexpr float h = 24;
  // The whole bar is reported as one item, before the cursor is read for its origin.
  place(total, h);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // All the labels make up the id, so choices with different labels stay apart in one window. It
  // also means that changed labels give the control new ids.
  std::string seed = "segmented";
  for (const auto& option : options) seed += "|" + option.label;
  const ImGuiID control = window->GetID(seed.c_str());
  const ImVec2 origin = window->DC.CursorPos;
  ImGui::ItemSize(ImRect(origin, ImVec2(origin.x + total, origin.y + h)));
  ImDrawList* list = window->DrawList;

  std::optional<std::size_t> result;
  std::optional<std::size_t> focused;
  float x = origin.x;
  const std::size_t n = options.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ImRect bb(ImVec2(x, origin.y), ImVec2(x + widths[i], origin.y + h));
    // Moved on before either `continue` below, so a clipped segment still takes its room and the
    // following ones keep their places.
    x += widths[i];
    // Seeded with the control's id and the index, so segments with equal labels still differ.
    const ImGuiID id = ImHashStr("segment", 0, ImHashData(&i, sizeof i, control));
    const bool is_inert = inert && *inert == i;
    const bool is_selected = i == selected;
    kit.access().record({id, gui::AccessKind::RadioButton, ui.enabled() && !is_inert, options[i].label, {},
                         is_selected, bb.Min.x, bb.Min.y, bb.GetWidth(), h});
    bool hovered = false;
    bool held = false;
    if (is_inert) {
      // It cannot be chosen, so it is no stop either.
      if (!ImGui::ItemAdd(bb, id)) continue;
      hovered = ImGui::ItemHoverable(bb, id);
    } else {
      const kit::Pressable pressed = kit::pressable(id, {bb.Min.x, bb.Min.y, bb.GetWidth(), h});
      // Click and focus are taken before the clip test, so they count even for a segment that is
      // not painted.
      if (pressed.clicked) result = i;
      if (pressed.focused) focused = i;
      if (!pressed.shown) continue;
      hovered = pressed.hovered;
      held = pressed.held;
    }
    // Placed ahead of the colours but after the inert branch, so an inert segment can still tell
    // why through its tip.
    if (!options[i].tip.empty() && hovered) ui.tooltip(theme::tip(options[i].tip));

    gui::Color fill;
    gui::Color text;
    if (is_inert) {
      fill = controls_inert(gui::Color::grey(is_selected ? 94 : 72));
      text = controls_inert(is_selected ? controls_white : label_colour);
    } else if (is_selected) {
      // `held` is tested before `hovered`, since a pressed segment is usually under the pointer as
      // well.
      fill = gui::Color::grey(held ? 82 : hovered ? 118 : 94);
      text = controls_white;
    } else {
      fill = gui::Color::grey(held ? 60 : hovered ? 90 : 72);
      text = held || hovered ? title_colour : label_colour;
    }
    // Only the outer ends are rounded. A single segment is both first and last and gets all four
    // corners; one in the middle gets none and a radius of 0.
    ImDrawFlags corners = 0;
    if (i == 0) corners |= ImDrawFlags_RoundCornersLeft;
    if (i + 1 == n) corners |= ImDrawFlags_RoundCornersRight;
    controls_fill(list, bb.Min, bb.Max, fill, corners ? 3.0F : 0.0F, corners);
    // Each segment after the first paints a one-pixel line over its own left edge, so neighbours
    // are parted by one line, not two.
    if (i > 0) list->AddRectFilled(bb.Min, ImVec2(bb.Min.x + 1, bb.Max.y), controls_u32(border_colour));
    // A copy of the measured job, laid out again with the colour that is known only now.
    auto job = labels[i]->job;
    job.sections.front().color = push_paint::faded(text);
    const auto galley = kit.layouter().layout(job);
    gui::paint(kit, list, std::round(bb.Min.x + (bb.GetWidth() - galley->width) / 2),
               std::round(bb.Min.y + (h - galley->height) / 2), *galley);
  }
  list->AddRect(ImVec2(origin.x + 0.5F, origin.y + 0.5F), ImVec2(origin.x + total - 0.5F, origin.y + h - 0.5F),
                controls_u32(border_colour), 3, 0, 1);
  // Left until after the loop and the outer border, because the next segment's fill and divider
  // would otherwise paint over the outline's right side.
  if (focused) {
    float fx = origin.x;
    for (std::size_t i = 0; i < *focused; ++i) fx += widths[i];
    ImDrawFlags corners = 0;
    if (*focused == 0) corners |= ImDrawFlags_RoundCornersLeft;
    if (*focused + 1 == n) corners |= ImDrawFlags_RoundCornersRight;
    list->AddRect(ImVec2(fx + 0.5F, origin.y + 0.5F), ImVec2(fx + widths[*focused] - 0.5F, origin.y + h - 0.5F),
                  controls_u32(controls_focus), corners ? 3.0F : 0.0F,
                  corners ? corners : ImDrawFlags_RoundCornersNone, 1);
  }
  return result;
}

// --- position tiles ---

std::string tile_caption(Mode mode) {
  switch (mode) {
    case Mode::Sidecar: return l10n::message(l10n::id::settings_window_tile_sidecar);
    case Mode::Overlay: return l10n::message(l10n::id::settings_window_tile_overlay);
    case Mode::Free: return l10n::message(l10n::id::settings_window_tile_free);
  }
  // Reached only by a value outside the three modes; it gives an empty caption.
  return {};
}

std::shared_ptr<const gui::Galley> tile_words(gui::Ui& ui, std::string_view caption, gui::Color colour, float width) {
  gui::Layouter& layouter = ui.kit().layouter();
  const float max_width = std::max(width - 8, 0.0F);
  auto one = gui::Job::simple(std::string(caption), medium_font, push_paint::faded(colour));
  auto single = layouter.layout(one);
  // One line is kept whenever it fits into the tile less 4 on each side.
  if (single->width <= max_width) return single;
  auto wrapped = one;
  wrapped.wrap.max_width = std::max(1.0F, max_width);
  wrapped.halign = gui::Align::Center;
  auto lines = layouter.layout(wrapped);
  // Wrapping is used only if it really made two rows or more. A caption that cannot be broken
  // stays on one line, even though it is wider than the tile.
  return lines->rows.size() >= 2 ? lines : single;
}

// Measures the captions of all three modes, so every tile gets the same height even if just one
// caption wraps. A width of 104 with a tallest caption of 16 gives 56 + 8 + 4 + 16 + 4 = 88.
float tile_height(gui::Ui& ui, float width) {
  float tallest = 0;
  for (const Mode mode : {Mode::Sidecar, Mode::Overlay, Mode::Free})
    tallest = std::max(tallest, tile_words(ui, tile_caption(mode), label_colour, width)->height);
  return std::round((width - 16) * 56 / 88 + 8 + 4 + tallest + 4);
}

namespace {

// The tile's picture: Lightroom's window and the chat window, in units of
// (width − 16) / 88 from its top-left corner.
void controls_picture(ImDrawList* list, float x0, float y0, float unit, Mode mode, Side side) {
  // Turns picture units into screen points. A tile 104 wide has a unit of 1.
  const auto at = [&](float ux, float uy) { return ImVec2(x0 + ux * unit, y0 + uy * unit); };
  const float r1 = std::clamp(std::round(unit), 0.0F, 255.0F);
  const float r2 = std::clamp(std::round(2 * unit), 0.0F, 255.0F);
  const bool left = side == Side::Left;
  // Beside a sidecar the main window is narrower, 62 units, and shifted to make room: with the
  // chat on the left it spans 22 to 84 and the chat 4 to 21; on the right, 4 to 66 and 67 to 84.
  // In the other modes it spans 6 to 78.
  const float G = mode == Mode::Sidecar ? 62 : 72;
  const float L = mode == Mode::Sidecar ? (left ? 22 : 4) : 6;
  const ImU32 black = controls_u32(gui::Color::grey(0));
  // Lightroom's window with its title bar, panel columns, photo and filmstrip.
  list->AddRectFilled(at(L, 6), at(L + G, 50), controls_u32(gui::Color::grey(30)), r2);
  list->AddRectFilled(at(L, 6), at(L + G, 11), controls_u32(gui::Color::grey(12)));
  list->AddRectFilled(at(L + 1, 12), at(L + 11, 43), controls_u32(gui::Color::grey(58)));
  list->AddRectFilled(at(L + G - 11, 12), at(L + G - 1, 43), controls_u32(gui::Color::grey(58)));
  list->AddRectFilled(at(L + 14, 16), at(L + G - 14, 39), controls_u32(gui::Color::grey(106)));
  list->AddRectFilled(at(L, 44), at(L + G, 50), controls_u32(gui::Color::grey(12)));
  list->AddRect(at(L, 6), at(L + G, 50), black, r2, 0, 1);
  // The chat window.
  const ImU32 chat = controls_u32(gui::Color::grey(232));
  switch (mode) {
    case Mode::Sidecar:
      if (left) list->AddRectFilled(at(4, 12), at(21, 43), chat, r1);
      else list->AddRectFilled(at(L + G + 1, 12), at(L + G + 18, 43), chat, r1);
      break;
    case Mode::Overlay:
      // The same rectangle as the panel column drawn earlier on that side, so the chat covers the
      // column exactly.
      if (left) list->AddRectFilled(at(L + 1, 12), at(L + 11, 43), chat);
      else list->AddRectFilled(at(L + G - 11, 12), at(L + G - 1, 43), chat);
      break;
    case Mode::Free: {
      const float a = left ? 1 : 61;
      const float b = left ? 27 : 87;
      list->AddRectFilled(at(a, 14), at(b, 48), chat, r2);
      const float bar_r = std::clamp(std::floor(2 * unit), 0.0F, 255.0F);
      // The title bar rounds only its top corners, to follow the window's outline. At small sizes
      // the radius falls to 0, and then the square corners are asked for by name.
      list->AddRectFilled(at(a, 14), at(b, 18), controls_u32(gui::Color::grey(189)), bar_r,
                          bar_r > 0 ? ImDrawFlags_RoundCornersTop : ImDrawFlags_RoundCornersNone);
      list->AddRect(at(a, 14), at(b, 48), black, r2, 0, 1);
      break;
    }
  }
}

}  // namespace

// Draws one tile and reports its press; choosing is left to position_tiles(). The id uses the
// mode's number, not the caption, so it survives a change of language.
gui::Response position_tile(gui::Ui& ui, Mode mode, Side side, bool selected, float width) {
  const float height = tile_height(ui, width);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const std::string caption = tile_caption(mode);
  const ImGuiID id = window->GetID(("tile" + std::to_string(static_cast<int>(mode))).c_str());
  const ControlsItem item = controls_item(ui, id, gui::AccessKind::RadioButton, caption, selected, width, height);
  gui::Response r = item.r;
  if (!item.shown) return r;
  const ImRect& bb = item.bb;
  const ImVec2 pos = bb.Min;
  const bool hovered = r.hovered;
  const bool held = r.held;
  if (!ImGui::IsRectVisible(bb.Min, bb.Max)) return r;

  gui::Color fill;
  gui::Color text;
  if (selected) {
    fill = gui::Color::grey(held ? 82 : hovered ? 118 : 94);
    text = controls_white;
  } else if (held) {
    fill = gui::Color::grey(60);
    text = title_colour;
  } else if (hovered) {
    fill = gui::Color::grey(72);
    text = title_colour;
  } else {
    fill = gui::Color::grey(60);
    text = label_colour;
  }
  ImDrawList* list = window->DrawList;
  list->AddRectFilled(bb.Min, bb.Max, controls_u32(fill), 4);
  list->AddRect(ImVec2(bb.Min.x + 0.5F, bb.Min.y + 0.5F), ImVec2(bb.Max.x - 0.5F, bb.Max.y - 0.5F),
                controls_u32(r.focused ? controls_focus : border_colour), 4, 0, 1);
  // The picture is 88 units wide with a margin of 8 at either side.
  const float unit = (width - 16) / 88;
  controls_picture(list, pos.x + 8, pos.y + 8, unit, mode, side);
  const auto words = tile_words(ui, caption, text, width);
  // The caption starts 4 below the picture, matching the sum in tile_height().
  gui::paint(ui.kit(), list, std::round(pos.x + (width - words->width) / 2), pos.y + 8 + (width - 16) * 56 / 88 + 4,
             *words);
  return r;
}

std::optional<Mode> position_tiles(gui::Ui& ui, Side side, Mode mode) {
  // Three tiles and two gaps of 8 share the row: 328 available gives tiles of 104. Rounding down
  // keeps them within the width.
  const float width = std::floor((ui.available_width() - 16) / 3);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float height = tile_height(ui, width);
  std::optional<Mode> clicked;
  float x = start.x;
  for (const Mode tile : {Mode::Sidecar, Mode::Overlay, Mode::Free}) {
    // Each tile moves the layout cursor down, so the next one is put back on the common top line
    // by hand.
    ImGui::SetCursorScreenPos(ImVec2(x, start.y));
    const auto r = position_tile(ui, tile, side, tile == mode, width);
    const auto tip = tile == Mode::Sidecar   ? l10n::id::settings_window_tile_sidecar_tip
                     : tile == Mode::Overlay ? l10n::id::settings_window_tile_overlay_tip
                                             : l10n::id::settings_window_tile_free_tip;
    kit::tip_when_hovered(ui, r, l10n::message(tip));
    // A click on the tile of the current mode is not reported, so a result always means a change.
    if (r.clicked && tile != mode) clicked = tile;
    x += width + 8;
  }
  // Lays one Dummy over all three tiles, so the next item follows below the row whatever the tiles
  // did to the cursor.
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(std::max(0.0F, 3 * width + 16), height));
  return clicked;
}

// --- settings-list row ---

std::string fit_summary(gui::Layouter& layouter, std::string_view summary, float width) {
  // Only a result that is nothing but the ellipsis leads on to the cutting by characters; any
  // other is used as it is.
  std::string fitted = fit_one_line(layouter, summary, controls_caption_font, width);
  if (fitted != "\u2026") return fitted;
  // One word too long: cut by characters.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < summary.size(); ++i) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx. Skipping them leaves
    // the offsets where characters begin, so a cut cannot split one.
    if ((static_cast<unsigned char>(summary[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  // Tries the longest cut first. Five characters are tried with 4, 3, 2 and 1 kept; with one
  // character or none the loop does not run and the bare ellipsis is returned.
  for (std::size_t n = starts.size(); n-- > 1;) {
    std::string candidate = std::string(summary.substr(0, starts[n])) + "\u2026";
    if (text_width_ctx(layouter, candidate, controls_caption_font) <= width) return candidate;
  }
  return "\u2026";
}

// The whole row is one button, 44 high, with an id made from its title, so titles must differ
// within one id scope. The summary is cut to fit and is not part of the access report.
gui::Response settings_row(gui::Ui& ui, Icon icon, std::string_view title, std::string_view summary,
                           gui::Color summary_colour, bool dot) {
  gui::Kit& kit = ui.kit();
  const float width = ui.available_width();
  constexpr float height = 44;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImGuiID id = window->GetID(title.data(), title.data() + title.size());
  const ControlsItem item = controls_item(ui, id, gui::AccessKind::Button, std::string(title), false, width, height);
  gui::Response r = item.r;
  if (!item.shown) return r;
  const ImRect& bb = item.bb;
  const ImVec2 pos = bb.Min;
  const bool hovered = r.hovered;

  // Of the 76 held back, 48 lie left of the text for the icon tile and 28 at the right for the
  // chevron: a row of 300 leaves 224.
  const std::string fitted = fit_summary(kit.layouter(), summary, std::max(0.0F, width - 76));
  // A shortened summary is marked as elided and offers its full text as a tip. This comes before
  // the visibility test, so the response is right even when nothing is painted.
  if (fitted != summary) {
    r.elided = true;
    kit::tip_when_hovered(ui, r, std::string(summary));
  }
  if (!ImGui::IsRectVisible(bb.Min, bb.Max)) return r;

  ImDrawList* list = window->DrawList;
  if (hovered) list->AddRectFilled(bb.Min, bb.Max, controls_u32(gui::Color::grey(60)), 4);
  if (r.focused)
    list->AddRect(ImVec2(bb.Min.x + 0.5F, bb.Min.y + 0.5F), ImVec2(bb.Max.x - 0.5F, bb.Max.y - 0.5F),
                  controls_u32(controls_focus), 4, 0, 1);
  const float cy = pos.y + height / 2;
  const ImVec2 tile_min(pos.x + 8, cy - 14);
  const ImVec2 tile_max(pos.x + 36, cy + 14);
  list->AddRectFilled(tile_min, tile_max, controls_u32(gui::Color::grey(72)), 5);
  list->AddRect(ImVec2(tile_min.x + 0.5F, tile_min.y + 0.5F), ImVec2(tile_max.x - 0.5F, tile_max.y - 0.5F),
                controls_u32(border_colour), 4.5F, 0, 1);
  paint_icon_scaled(ui, icon, title_colour, {pos.x + 22, cy}, 1.2F);
  paint_icon_scaled(ui, Icon::ChevronRight, caption_colour, {bb.Max.x - 12, cy}, 1.0F);

  auto title_job = controls_job(title, medium_font, title_colour, -1, 19);
  // Replaces the font the job was built with, before it is laid out, so the height and width used
  // below are those of the 13 pt text.
  title_job.sections.front().font = gui::FontId{gui::Family::InterMedium, 13.0F};
  const auto title_galley = kit.layouter().layout(title_job);
  const auto summary_galley = kit.layouter().layout(controls_job(fitted, controls_caption_font, summary_colour, -1, 15));
  // Title and summary are centred together as one block on the row's middle line.
  const float block_top = cy - (title_galley->height + summary_galley->height) / 2;
  const float text_left = pos.x + 48;
  gui::paint(kit, list, text_left, block_top, *title_galley);
  gui::paint(kit, list, text_left, block_top + title_galley->height, *summary_galley);
  if (dot) {
    list->AddCircleFilled(ImVec2(text_left + title_galley->width + 9, block_top + title_galley->height / 2), 3,
                          controls_u32(controls_white));
  }
  return r;
}

// --- label/value rows, titles, rules, meter, paragraph ---

void value_rows(gui::Ui& ui, std::span<const ValueRow> rows) {
  if (rows.empty()) return;
  gui::Kit& kit = ui.kit();
  float column = 0;
  // A first pass over all the rows finds the widest label, so the values line up in one column. It
  // is rounded up so that the widest label is not wrapped by a fraction of a point.
  for (const auto& row : rows) column = std::max(column, text_width_ctx(kit.layouter(), row.label, title_font));
  column = std::ceil(column);
  const float spacing_y = ImGui::GetStyle().ItemSpacing.y;
  for (const auto& row : rows) {
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float width = ui.available_width();
    const auto label =
        kit.layouter().layout(controls_job(row.label, title_font, label_colour, std::max(1.0F, column), 19));
    // The value wraps in what the label column and a gap of 12 leave: with a column of 71 and a
    // width of 300, that is 217.
    const float value_width = std::max(1.0F, width - column - 12);
    const auto value =
        kit.layouter().layout(controls_job(row.value, title_font, row.colour.value_or(title_colour), value_width, 19));
    ImDrawList* list = ImGui::GetWindowDrawList();
    gui::paint(kit, list, start.x, start.y, *label);
    gui::paint(kit, list, start.x + column + 12, start.y, *value);
    // A wrapped label or value makes the row grow; a row is at least one line of 19 high.
    const float height = std::max({19.0F, label->height, value->height});
    // Built from the label alone, so two rows with the same label in one window report the same
    // id.
    const auto id = kit::id_of(row.label, ImGui::GetCurrentWindow()->ID);
    kit.access().record({id, gui::AccessKind::Label, ui.enabled(), row.label, row.value, false, start.x, start.y,
                         width, height});
    // Painting does not move the layout cursor; this does, so the next row starts below this one.
    ImGui::Dummy(ImVec2(width, height));
    (void)spacing_y;
  }
}

namespace {
// Space so that the next item starts `gap` below, whatever the item spacing.
void controls_gap(float gap) {
  // The item spacing makes up part of the gap, so only the rest is added: a gap of 12 with a
  // spacing of 4 adds 8. A spacing as large as the gap, or larger, adds nothing and is not taken
  // back.
  const float spacing = ImGui::GetStyle().ItemSpacing.y;
  const float room = std::round((gap - spacing) * 32) / 32;
  if (room > 0) kit::vertical_space(room);
}
}  // namespace

void section_title(gui::Ui& ui, std::string_view text) {
  auto job = controls_job(text, controls_semibold, label_colour, ui.available_width(), 0);
  ui.label(job);
  controls_gap(8);
}

void section_rule(gui::Ui& ui) {
  controls_gap(12);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = ui.available_width();
  ImGui::GetWindowDrawList()->AddRectFilled(at, ImVec2(at.x + width, at.y + 1), controls_u32(gui::Color::grey(42)));
  // The line was painted straight to the draw list and takes no room of its own; this reserves its
  // one point of height between the two gaps.
  ImGui::Dummy(ImVec2(width, 1));
  controls_gap(12);
}

// `fraction` is the filled share, 0 to 1; values outside are clamped. The empty track is always
// drawn first.
void meter(gui::Ui& ui, double fraction) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = ui.available_width();
  constexpr float height = 6;
  ImGui::Dummy(ImVec2(width, height));
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddRectFilled(at, ImVec2(at.x + width, at.y + height), controls_u32(gui::Color::grey(34)), 3);
  list->AddRect(ImVec2(at.x + 0.5F, at.y + 0.5F), ImVec2(at.x + width - 0.5F, at.y + height - 0.5F),
                controls_u32(border_colour), 2.5F, 0, 1);
  // NaN passes through std::clamp unchanged, so it is caught here and leaves an empty track.
  if (std::isnan(fraction)) return;
  const auto f = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
  // The bar runs inside the one-pixel border: a track of 202 at a fraction of 0.5 gives 100.
  const float bar = (width - 2) * f;
  if (bar <= 0) return;
  // Any share above 0 shows at least 4 wide, so a very small one can be told from an empty track.
  list->AddRectFilled(ImVec2(at.x + 1, at.y + 1), ImVec2(at.x + 1 + std::max(bar, 4.0F), at.y + height - 1),
                      controls_u32(gui::Color::grey(189)), 2);
}

void paragraph(gui::Ui& ui, std::string_view text) {
  ui.label(controls_job(prose(text), title_font, paragraph_colour, ui.available_width(), 19));
}

}  // namespace parvel_ui::view::controls
