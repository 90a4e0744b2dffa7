// Panels, popups, scroll areas, layers and cursors of the view kit.
//
// The kit's popups are plain top-level ImGui windows drawn in the frames
// that want them (ImGui's own popups close themselves on outside clicks,
// which the views decide instead). Each frame a popup is brought above every
// window shown over it that is not its own descendant (a combo it opened, a
// popup drawn inside it), so the popup drawn later lies on top. A modal adds
// a full-screen backdrop window right under its popup.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/view/kit.hpp"

namespace parvel_ui::view::kit {

namespace {

ImU32 areas_colour(gui::Color c) { return IM_COL32(c.r, c.g, c.b, c.a); }

using AreasKey = std::pair<const ImGuiContext*, ImGuiID>;

// Backdrop windows of the kit's modals, with their popup's window id.
std::map<AreasKey, ImGuiID>& areas_backdrops() {
  thread_local std::map<AreasKey, ImGuiID> held;
  return held;
}
// The kit's popups begun inside another kit popup, with that one's window id.
std::map<AreasKey, ImGuiID>& areas_parents() {
  thread_local std::map<AreasKey, ImGuiID> held;
  return held;
}
// The kit's popups being drawn now, innermost last.
std::vector<ImGuiWindow*>& areas_open_popups() {
  thread_local std::vector<ImGuiWindow*> open;
  return open;
}
// The kit's popup windows (not backdrops).
std::map<AreasKey, bool>& areas_popups() {
  thread_local std::map<AreasKey, bool> held;  // id -> modal
  return held;
}

// On screen now or in the frame before (not begun yet this frame).
// ImGui's implicit "Debug" window is none of the views'.
bool areas_shown(const ImGuiWindow* w) { return (w->Active || w->WasActive) && !w->Hidden && !w->IsFallbackWindow; }

bool areas_is_root(const ImGuiWindow* w) { return (w->Flags & ImGuiWindowFlags_ChildWindow) == 0; }

ImGuiWindow* areas_parent_of(ImGuiWindow* w) {
  if (w->ParentWindow) return w->ParentWindow;
  auto it = areas_parents().find({GImGui, w->ID});
  return it == areas_parents().end() ? nullptr : ImGui::FindWindowByID(it->second);
}

bool areas_descends_from(ImGuiWindow* w, const ImGuiWindow* ancestor) {
  for (int guard = 0; w && guard < 64; ++guard, w = areas_parent_of(w)) {
    if (w == ancestor) return true;
  }
  return false;
}

// The layer a window's pointer input goes to: a backdrop's is its popup's.
std::uint32_t areas_layer_of(const ImGuiWindow* w) {
  auto it = areas_backdrops().find({GImGui, w->ID});
  return it == areas_backdrops().end() ? w->RootWindow->ID : it->second;
}

bool areas_is_modal(const ImGuiWindow* w) {
  return areas_backdrops().contains({GImGui, w->ID}) || (w->Flags & ImGuiWindowFlags_Modal) != 0;
}

// Brings `window` to the front unless only its own descendants (or those of
// `owner`) and tooltips are shown over it; tooltips stay on top.
void areas_raise(ImGuiWindow* window, const ImGuiWindow* owner) {
  ImGuiContext& g = *GImGui;
  bool covered = false;
  bool after = false;
  for (ImGuiWindow* w : g.Windows) {
    if (w == window) {
      after = true;
      continue;
    }
    if (!after || !areas_is_root(w) || !areas_shown(w) || (w->Flags & ImGuiWindowFlags_Tooltip)) continue;
    if (w == owner || areas_descends_from(w, window) || (owner && areas_descends_from(w, owner))) continue;
    covered = true;
    break;
  }
  if (!covered) return;
  ImGui::BringWindowToDisplayFront(window);
  std::vector<ImGuiWindow*> tips;
  for (ImGuiWindow* w : g.Windows) {
    if (w->Flags & ImGuiWindowFlags_Tooltip) tips.push_back(w);
  }
  for (ImGuiWindow* w : tips) ImGui::BringWindowToDisplayFront(w);
}

Rect areas_screen() {
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  return {0, 0, size.x, size.y};
}

std::int64_t areas_pack(float a, float b) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(a)) << 32) |
                                   std::bit_cast<std::uint32_t>(b));
}
std::pair<float, float> areas_unpack(std::int64_t v) {
  const auto u = static_cast<std::uint64_t>(v);
  return {std::bit_cast<float>(static_cast<std::uint32_t>(u >> 32)), std::bit_cast<float>(static_cast<std::uint32_t>(u))};
}

// Fill and border of a look over the rectangle, on the current draw list.
void areas_paint_look(const Look& look, Rect r) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 min(r.x, r.y);
  const ImVec2 max(r.right(), r.bottom());
  if (look.fill.a > 0) list->AddRectFilled(min, max, areas_colour(look.fill), look.radius);
  if (look.border_width > 0 && look.border.a > 0) {
    const float in = look.border_width / 2;
    list->AddRect(ImVec2(min.x + in, min.y + in), ImVec2(max.x - in, max.y - in), areas_colour(look.border),
                  look.radius, 0, look.border_width);
  }
}

// Margins inside the current window: the cursor starts inside them and
// lines begin at the left one; the right one narrows the content.
void areas_enter_margins(const Margins& m, float right) {
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  if (m.left > 0) ImGui::Indent(m.left);
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + m.top);
  w->WorkRect.Max.x = std::min(w->WorkRect.Max.x, right);
  w->ContentRegionRect.Max.x = std::min(w->ContentRegionRect.Max.x, right);
}

}  // namespace

Layer current_layer() {
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  return w ? Layer{areas_layer_of(w)} : Layer{};
}

std::optional<Layer> topmost_at(float x, float y) {
  if (!ImGui::GetCurrentContext()) return std::nullopt;
  ImGuiContext& g = *GImGui;
  for (int i = g.Windows.Size - 1; i >= 0; --i) {
    ImGuiWindow* w = g.Windows[i];
    if (!areas_is_root(w) || !areas_shown(w) || (w->Flags & ImGuiWindowFlags_NoMouseInputs)) continue;
    if (areas_is_modal(w) || w->Rect().Contains(ImVec2(x, y))) return Layer{areas_layer_of(w)};
  }
  return std::nullopt;
}

std::optional<Layer> topmost_modal() {
  if (!ImGui::GetCurrentContext()) return std::nullopt;
  ImGuiContext& g = *GImGui;
  for (int i = g.Windows.Size - 1; i >= 0; --i) {
    ImGuiWindow* w = g.Windows[i];
    if (areas_is_root(w) && areas_shown(w) && areas_is_modal(w)) return Layer{areas_layer_of(w)};
  }
  return std::nullopt;
}

bool layer_within(Layer layer, Layer outer) {
  if (layer == outer) return true;
  if (!ImGui::GetCurrentContext()) return false;
  ImGuiWindow* inner = ImGui::FindWindowByID(layer.id);
  const ImGuiWindow* around = ImGui::FindWindowByID(outer.id);
  return inner && around && areas_descends_from(inner, around);
}

// --- panels ---

Panel::Panel(gui::Ui&, std::string_view id, Rect rect, const Look& look) : rect_(rect), look_(look) {
  if (look.shadow) soft_shadow(rect, look.radius, *look.shadow);
  ImGui::SetCursorScreenPos(ImVec2(rect.x, rect.y));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(0, 0, 0, 0));
  const std::string name(id);
  ImGui::BeginChild(name.c_str(), ImVec2(std::max(1.0F, rect.w), std::max(1.0F, rect.h)), false,
                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoSavedSettings);
  ImGui::PopStyleColor();
  ImGui::PopStyleVar();
  begun_ = true;
  areas_paint_look(look, rect);
  content_height_ = areas_unpack(recall(id_of("panel content", ImGui::GetCurrentWindow()->ID), 0)).second;
  areas_enter_margins(look.margin, rect.right() - look.margin.right);
}

Panel::~Panel() {
  if (!begun_) return;
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  const float height = w->DC.CursorMaxPos.y - w->Pos.y + look_.margin.bottom;
  remember(id_of("panel content", w->ID), areas_pack(0, height));
  if (height != content_height_) {
    if (gui::Kit* kit = gui::Kit::current()) kit->request_layout_again();
  }
  ImGui::EndChild();
}

Rect Panel::inner() const {
  return {rect_.x + look_.margin.left, rect_.y + look_.margin.top,
          std::max(0.0F, rect_.w - look_.margin.left - look_.margin.right),
          std::max(0.0F, rect_.h - look_.margin.top - look_.margin.bottom)};
}

// --- placement ---

Placement Placement::above_or_below(Rect anchor, float gap) {
  return {{anchor.x, anchor.y - gap}, Corner::BottomLeft, Point{anchor.x, anchor.bottom() + gap}, Corner::TopLeft};
}

Placement Placement::below_right(Rect anchor, float gap) {
  return {{anchor.right(), anchor.bottom() + gap}, Corner::TopRight, std::nullopt, Corner::TopLeft};
}

namespace {
Rect areas_at_corner(Point at, Corner corner, float w, float h) {
  switch (corner) {
    case Corner::TopLeft: return {at.x, at.y, w, h};
    case Corner::TopRight: return {at.x - w, at.y, w, h};
    case Corner::BottomLeft: return {at.x, at.y - h, w, h};
    case Corner::BottomRight: return {at.x - w, at.y - h, w, h};
    case Corner::Center: return {at.x - w / 2, at.y - h / 2, w, h};
  }
  return {at.x, at.y, w, h};
}

bool areas_fits_vertically(Rect r, Rect screen) { return r.y >= screen.y && r.bottom() <= screen.bottom(); }

float areas_keep_within(float start, float size, float lo, float hi) {
  // The start edge wins when the size exceeds the room.
  return std::max(lo, std::min(start, hi - size));
}
}  // namespace

Rect place(const Placement& placement, float width, float height, Rect screen) {
  Rect r = areas_at_corner(placement.at, placement.corner, width, height);
  if (placement.or_at && !areas_fits_vertically(r, screen)) {
    const Rect other = areas_at_corner(*placement.or_at, placement.or_corner, width, height);
    if (areas_fits_vertically(other, screen)) r = other;
  }
  r.x = areas_keep_within(r.x, r.w, screen.x, screen.right());
  r.y = areas_keep_within(r.y, r.h, screen.y, screen.bottom());
  return r;
}

// --- popups ---

Popup::Popup(gui::Ui& ui, std::string_view id, const PopupOptions& options) : ui_(&ui), options_(options) {
  const Margins& m = options.look.margin;
  const std::string name = std::string(id) + "##kit popup";
  const ImGuiID window_id = ImHashStr(name.c_str());
  ImGuiWindow* before = ImGui::FindWindowByName(name.c_str());
  const float fixed_width = options.width > 0 ? options.width + m.left + m.right : 0.0F;
  const float width = fixed_width > 0 ? fixed_width : before ? before->Size.x : 0.0F;
  const float height = before ? before->Size.y : 0.0F;
  const Rect screen = areas_screen();
  rect_ = place(options.placement, width, height, screen);
  // Its size is known from the frame that first draws it.
  if (!before || !before->WasActive) ui.kit().request_layout_again();

  if (options.modal) {
    const std::string backdrop = std::string(id) + "##kit backdrop";
    ImGui::SetNextWindowPos(ImVec2(screen.x, screen.y));
    ImGui::SetNextWindowSize(ImVec2(screen.w, screen.h));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0F);
    ImGui::Begin(backdrop.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar(3);
    ImGuiWindow* back = ImGui::GetCurrentWindow();
    areas_backdrops()[{GImGui, back->ID}] = window_id;
    if (options.backdrop.a > 0) {
      back->DrawList->AddRectFilled(ImVec2(screen.x, screen.y), ImVec2(screen.right(), screen.bottom()),
                                    areas_colour(options.backdrop));
    }
    areas_raise(back, before);
    ImGui::End();
  }

  ImGui::SetNextWindowPos(ImVec2(rect_.x, rect_.y));
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                           ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoBackground |
                           ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing;
  if (fixed_width > 0) {
    ImGui::SetNextWindowSize(ImVec2(fixed_width, 0));  // height fitted to the content
  } else {
    flags |= ImGuiWindowFlags_AlwaysAutoResize;
  }
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0F);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
  ImGui::Begin(name.c_str(), nullptr, flags);
  ImGui::PopStyleVar(3);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  open_ = true;
  layer_ = Layer{window->ID};
  areas_popups()[{GImGui, window->ID}] = options.modal;
  if (!areas_open_popups().empty()) {
    areas_parents()[{GImGui, window->ID}] = areas_open_popups().back()->ID;
  } else {
    areas_parents().erase({GImGui, window->ID});
  }
  areas_open_popups().push_back(window);
  areas_raise(window, nullptr);
  rect_ = {window->Pos.x, window->Pos.y, window->Size.x, window->Size.y};
  if (width != rect_.w || height != rect_.h) ui.kit().request_layout_again();
  if (!options.name.empty()) {
    ui.kit().access().record({window->ID, gui::AccessKind::Dialog, ui.enabled(), std::string(options.name), {}, false,
                              rect_.x, rect_.y, rect_.w, rect_.h});
  }

  const ImGuiIO& io = ImGui::GetIO();
  for (int b = 0; b < 5; ++b) {
    if (io.MouseReleased[b] && !rect_.contains(io.MousePos.x, io.MousePos.y) &&
        !rect_.contains(io.MouseClickedPos[b].x, io.MouseClickedPos[b].y)) {
      clicked_outside_ = true;
    }
  }

  // The content goes on the upper channel; the frame is painted under it at
  // the end.
  window->DrawList->ChannelsSplit(2);
  window->DrawList->ChannelsSetCurrent(1);
  areas_enter_margins(m, fixed_width > 0 ? rect_.x + m.left + options.width : FLT_MAX);
}

Popup::~Popup() {
  if (!open_) return;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const Margins& m = options_.look.margin;
  // The right and bottom margins count in the fitted size.
  window->DC.CursorMaxPos.x += m.right;
  window->DC.CursorMaxPos.y += m.bottom;
  ImDrawList* list = window->DrawList;
  list->ChannelsSetCurrent(0);
  const Rect screen = areas_screen();
  ImGui::PushClipRect(ImVec2(screen.x, screen.y), ImVec2(screen.right(), screen.bottom()), false);
  if (options_.look.shadow) soft_shadow(rect_, options_.look.radius, *options_.look.shadow);
  areas_paint_look(options_.look, rect_);
  ImGui::PopClipRect();
  list->ChannelsMerge();
  areas_open_popups().pop_back();
  ImGui::End();
  (void)ui_;
}

bool Popup::topmost() const {
  ImGuiContext& g = *GImGui;
  ImGuiWindow* self = ImGui::FindWindowByID(layer_.id);
  for (int i = g.Windows.Size - 1; i >= 0; --i) {
    ImGuiWindow* w = g.Windows[i];
    if (w == self) return true;
    if (!areas_is_root(w) || !areas_shown(w)) continue;
    if (self && areas_descends_from(w, self)) continue;
    const bool kit_popup = areas_popups().contains({GImGui, w->ID});
    if (kit_popup || areas_is_modal(w)) {
      // A backdrop right under this popup is its own.
      if (areas_layer_of(w) == layer_.id) continue;
      return false;
    }
  }
  return true;
}

PopupOptions dimming_modal(float width, const Look& look) {
  PopupOptions options;
  const Rect screen = areas_screen();
  options.placement = Placement{{screen.x + screen.w / 2, screen.y + screen.h / 2}, Corner::Center};
  options.width = width;
  options.look = look;
  options.modal = true;
  options.backdrop = gui::Color{0, 0, 0, 150};
  return options;
}

// --- painting ---

void soft_shadow(Rect rect, float radius, const theme::Shadow& shadow) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  const Rect screen = areas_screen();
  ImGui::PushClipRect(ImVec2(screen.x, screen.y), ImVec2(screen.right(), screen.bottom()), false);
  constexpr int steps = 6;
  const auto alpha = static_cast<int>(static_cast<float>(shadow.color.a) / steps);
  const ImU32 colour = IM_COL32(shadow.color.r, shadow.color.g, shadow.color.b, alpha);
  for (int i = steps; i >= 1; --i) {
    const float grow = shadow.blur * static_cast<float>(i) / steps / 2 + shadow.spread;
    list->AddRectFilled(ImVec2(rect.x + shadow.offset.x - grow, rect.y + shadow.offset.y - grow),
                        ImVec2(rect.right() + shadow.offset.x + grow, rect.bottom() + shadow.offset.y + grow), colour,
                        radius + grow);
  }
  ImGui::PopClipRect();
}

void placed_tooltip(gui::Ui& ui, const gui::Job& in, Point at, Corner corner) {
  gui::Job job = in;
  job.wrap.max_width = ui.kit().tooltip_width;
  const auto galley = ui.kit().layouter().layout(job);
  const ImVec2 pad = ImGui::GetStyle().WindowPadding;
  const float border = ImGui::GetStyle().PopupBorderSize;
  const Rect r = place(Placement{at, corner}, galley->width + 2 * (pad.x + border),
                       galley->height + 2 * (pad.y + border), areas_screen());
  ImGui::SetNextWindowPos(ImVec2(r.x, r.y));
  ImGui::BeginTooltip();
  const ImVec2 pos = ImGui::GetCursorScreenPos();
  gui::paint(ui.kit(), ImGui::GetWindowDrawList(), pos.x, pos.y, *galley);
  ImGui::Dummy(ImVec2(galley->width, galley->height));
  ImGui::EndTooltip();
}

// --- scroll areas ---

// The bar floats over the content's right edge and takes no room from it:
// the content is laid out as wide whether it scrolls or not, so a page whose
// height follows its width cannot flip between the two layouts. A handle
// only, thin until the pointer is on it; dragging it scrolls, a press beside
// the handle brings the handle's middle there.
namespace {
// Where a window's bar takes presses: the in-use width, the area's height.
std::optional<ImRect> areas_bar_strip(const ImGuiWindow* w, float clear_right = 0) {
  const auto& t = theme::STYLE;
  if (w->ScrollMax.y <= 0 || w->InnerRect.GetHeight() <= 0) return std::nullopt;
  const float right = w->InnerRect.Max.x - std::max(clear_right, t.bar_outer_margin);
  return ImRect(right - t.bar_width, w->InnerRect.Min.y, right, w->InnerRect.Max.y);
}
}  // namespace

std::uint32_t floating_bar_at(float x, float y) {
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  const auto strip = areas_bar_strip(w);
  return strip && strip->Contains(ImVec2(x, y)) ? w->GetID("##floating bar") : 0;
}

void floating_bar(float clear_right) {
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  const auto& t = theme::STYLE;
  const auto bar = areas_bar_strip(w, clear_right);
  if (!bar) return;
  const ImRect strip = *bar;
  const float visible = w->InnerRect.GetHeight();
  const float room = w->ScrollMax.y;
  const float length = std::clamp(visible * visible / (visible + room), std::min(t.handle_min_length, visible), visible);
  const float right = strip.Max.x;
  const ImGuiID id = w->GetID("##floating bar");
  if (!ImGui::ItemAdd(strip, id)) return;
  bool hovered = false;
  bool held = false;
  ImGui::ButtonBehavior(strip, id, &hovered, &held);
  const float travel = visible - length;
  const auto top_at = [&](float scroll) { return strip.Min.y + travel * scroll / room; };
  if (held) {
    const ImGuiIO& io = ImGui::GetIO();
    ImGuiStorage* memory = ImGui::GetStateStorage();
    if (ImGui::GetCurrentContext()->ActiveIdIsJustActivated) {
      const float top = top_at(w->Scroll.y);
      const bool on_handle = io.MousePos.y >= top && io.MousePos.y <= top + length;
      memory->SetFloat(id, on_handle ? io.MousePos.y - top : length / 2);
    }
    const float grab = memory->GetFloat(id, length / 2);
    const float top = std::clamp(io.MousePos.y - grab - strip.Min.y, 0.0F, travel);
    // Set at once, as a drag of the content does.
    w->Scroll.y = travel > 0 ? top / travel * room : 0;
    w->ScrollTarget.y = FLT_MAX;
  }
  const float width = hovered || held ? t.bar_width : t.floating_bar_width;
  const gui::Color fill = held ? t.active.bg_fill : hovered ? t.hovered.bg_fill : t.inactive.bg_fill;
  const float top = top_at(w->Scroll.y);
  w->DrawList->AddRectFilled(ImVec2(right - width, top), ImVec2(right, top + length), areas_colour(fill), width / 2);
}

ScrollArea::ScrollArea(gui::Ui& ui, std::string_view id, const ScrollOptions& options) : options_(options) {
  ImGuiWindow* parent = ImGui::GetCurrentWindow();
  memory_ = id_of(id, parent->ID);
  // Unknown before its first frame: the limit, until it is measured.
  const float content = areas_unpack(recall(memory_, areas_pack(0, -1))).second;
  const float width = std::max(1.0F, options.width.value_or(ui.available_width()));
  const float room = ImGui::GetContentRegionAvail().y;
  float height = std::isfinite(options.max_height) ? options.max_height : room;
  if (options.shrink_height && content >= 0) height = std::min(height, content);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(0, 0, 0, 0));
  const std::string name(id);
  ImGui::BeginChild(name.c_str(), ImVec2(width, std::max(1.0F, height)), false,
                    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar);
  ImGui::PopStyleColor();
  ImGui::PopStyleVar();
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  rect_ = {w->Pos.x, w->Pos.y, w->Size.x, w->Size.y};
  offset_ = w->Scroll.y;
  at_bottom_ = w->Scroll.y >= w->ScrollMax.y - 0.5F;
}

void drag_to_scroll() {
  ImGuiContext& g = *GImGui;
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  const ImGuiID id = w->GetID("##drag to scroll");
  const ImGuiIO& io = g.IO;
  if (g.ActiveId == id) {
    if (!io.MouseDown[0]) {
      ImGui::ClearActiveID();
      return;
    }
    ImGui::KeepAliveID(id);
    // Set at once rather than as a target, so that a sticky area's check
    // after this sees that the content left the end.
    w->Scroll.y = std::clamp(w->Scroll.y - io.MouseDelta.y, 0.0F, std::max(0.0F, w->ScrollMax.y));
    w->ScrollTarget.y = FLT_MAX;
    return;
  }
  // Not a press a widget took: one it took just now, or one on the widget
  // that already holds the pointer (a text field pressed again to select).
  if (!io.MouseClicked[0] || (g.ActiveId != 0 && (g.ActiveIdIsJustActivated || g.ActiveId == g.HoveredId))) return;
  // Over this area or something drawn inside it; not over a window on top.
  bool inside = false;
  for (ImGuiWindow* h = g.HoveredWindow; h && !inside; h = h->ParentWindow) inside = h == w;
  if (!inside || !w->InnerClipRect.Contains(io.MouseClickedPos[0])) return;
  ImGui::SetActiveID(id, w);
}

ScrollArea::~ScrollArea() {
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  const float content = w->DC.CursorMaxPos.y - w->DC.CursorStartPos.y;
  // The bar before the content's drag, which a press on the bar must not start.
  floating_bar();
  drag_to_scroll();
  const float before = areas_unpack(recall(memory_, areas_pack(0, -1))).second;
  remember(memory_, areas_pack(0, content));
  if (options_.shrink_height && content != before) {
    if (gui::Kit* kit = gui::Kit::current()) kit->request_layout_again();
  }
  // Held at the end: the next frame opens at the end of this one's content.
  // A drag that left the end lets go as the wheel does.
  const bool still_at_bottom = at_bottom_ && w->Scroll.y >= w->ScrollMax.y - 0.5F;
  if (options_.stick_to_bottom && still_at_bottom) ImGui::SetScrollY(w, std::max(0.0F, content));
  ImGui::EndChild();
}

// --- cursors ---

void set_cursor(gui::Ui& ui, gui::Cursor cursor) { ui.kit().request_cursor(cursor); }

}  // namespace parvel_ui::view::kit
