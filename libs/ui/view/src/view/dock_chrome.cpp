// The dock's chrome: painters over the dock view that only push `Dock`
// actions. The tabs follow the primary button's press and release events
// themselves, because the toolkit merges a press and a release that arrive in
// one frame and would miss such a click.
#include "parvel_ui/dock/chrome.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bridge_client/portfile.hpp"
#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/mark.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/banners.hpp"
#include "parvel_ui/view/kit.hpp"

namespace parvel_ui::view::dock {

namespace {

namespace da = dock_action;
using parvel_ui::dock::DockStatus;
using parvel_ui::dock::Side;

constexpr gui::Color chrome_dark{20, 20, 20, 255};
// Stands for "no time" in the stored 64-bit slots. Read as a double its bits are -0.0, while a
// real time of 0.0 has all bits clear, so a press at time zero still counts as a time.
constexpr std::int64_t chrome_no_time = std::numeric_limits<std::int64_t>::min();

void chrome_push(Actions& actions, DockAction action) { actions.emplace_back(action::Dock{std::move(action)}); }

ImU32 chrome_colour(gui::Color c) { return IM_COL32(c.r, c.g, c.b, c.a); }

// The strip's tab and the collapsed tab each keep their own press record, so drawing one can clear
// the other's without touching its own.
std::uint32_t chrome_press_id(bool strip) {
  return kit::id_of("press", kit::id_of(strip ? "dock-tab-strip" : "dock-tab-window", 0));
}
// One slot shared by both tabs: after a click on one folds or unfolds the window, the other tab,
// perhaps now under the same pointer, still sees the activation as recent.
std::uint32_t chrome_acted_id() { return kit::id_of("dock-tab-acted", 0); }

// Times are kept as the raw bits of the double, not rounded, so a stored press time can later be
// compared with == to the toolkit's own value.
std::optional<double> chrome_recall_time(std::uint32_t id) {
  const std::int64_t held = kit::recall(id, chrome_no_time);
  if (held == chrome_no_time) return std::nullopt;
  return std::bit_cast<double>(held);
}
// Forgetting is a write too: an empty time stores the marker that chrome_recall_time turns back
// into nullopt.
void chrome_remember_time(std::uint32_t id, std::optional<double> time) {
  kit::remember(id, time ? std::bit_cast<std::int64_t>(*time) : chrome_no_time);
}

// The whole window, in the toolkit's coordinates.
kit::Rect chrome_window() {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  return {vp->Pos.x, vp->Pos.y, vp->Size.x, vp->Size.y};
}

// Whether no other layer lies over the point.
bool chrome_on_top(kit::Layer own, float x, float y) {
  // A point that no layer claims counts as on top.
  const auto top = kit::topmost_at(x, y);
  return !top || *top == own;
}

// A banner's buttons: the default one in its own colours.
bool chrome_button(gui::Ui& ui, const std::string& label, bool primary, const std::string* tip) {
  // Declared outside the branches so that the response outlives the scope of the pushed colours,
  // which must cover the default button alone.
  gui::Response response;
  if (primary) {
    kit::PushColours colours(gui::Color{94, 94, 94, 255}, gui::Color{118, 118, 118, 255}, gui::Color{82, 82, 82, 255},
                             gui::Color{230, 230, 230, 255});
    response = Push{.label = label}.ui(ui);
  } else {
    response = Push{.label = label}.ui(ui);
  }
  if (tip != nullptr) kit::tip_when_hovered(ui, response, *tip);
  return response.clicked;
}

// Must run just before the button it is for, with the same label: it measures the same Push that
// chrome_button will draw, and gives the row that size before anything is painted.
void chrome_place(gui::Ui& ui, kit::WrapRow& row, const std::string& label) {
  const PushSize size = measure(ui.kit().layouter(), Push{.label = label});
  row.place(size.width, size.height);
}

void chrome_permission_banner(gui::Ui& ui, Actions& actions) {
  namespace id = l10n::id;
  banner(ui, "dock permission", banner_fill, gui::Color{65, 164, 217, 255}, [&](gui::Ui& u) {
    notice_text(u, l10n::message(id::dock_permission));
    kit::vertical_space(8);
    const std::string open = l10n::message(id::dock_permission_open);
    const std::string free = l10n::message(id::dock_permission_free);
    const std::string later = l10n::message(id::dock_permission_not_now);
    const bool prod = bridge_client::portfile::Env::current() == bridge_client::portfile::Env::Prod;
    // The item named in the tooltip of the "later" button depends on the running environment, so
    // the text matches the production or the development build's entry.
    const std::string item = l10n::message(prod ? id::dock_open_item : id::dock_open_item_dev);
    const std::string later_tip = l10n::message(id::dock_permission_not_now_tip, {{"item", item}});
    kit::WrapRow row(u, 8, 8);
    chrome_place(u, row, open);
    if (chrome_button(u, open, true, nullptr)) chrome_push(actions, da::OpenPermissionSettings{});
    chrome_place(u, row, free);
    if (chrome_button(u, free, false, nullptr)) chrome_push(actions, da::SetMode{parvel_ui::dock::settings::Mode::Free});
    chrome_place(u, row, later);
    if (chrome_button(u, later, false, &later_tip)) chrome_push(actions, da::Hide{});
  });
}

void chrome_closed_banner(gui::Ui& ui, Actions& actions) {
  banner(ui, "dock closed", banner_fill, accent_plain, [&](gui::Ui& u) {
    notice_text(u, l10n::message(l10n::id::dock_closed));
    kit::vertical_space(8);
    if (chrome_button(u, l10n::message(l10n::id::dock_closed_ok), false, nullptr))
      chrome_push(actions, da::AcknowledgeClosed{});
  });
}

void chrome_calibrating_banner(gui::Ui& ui, Actions& actions) {
  namespace id = l10n::id;
  banner(ui, "dock calibrating", banner_fill, accent_plain, [&](gui::Ui& u) {
    notice_text(u, l10n::message(id::dock_calibrating));
    kit::vertical_space(8);
    const std::string done = l10n::message(id::dock_calibrating_done);
    const std::string reset = l10n::message(id::dock_calibrating_reset);
    const std::string reset_tip = l10n::message(id::dock_calibrating_reset_tip);
    // One row that never wraps.
    kit::WrapRow row(u, 8, 8, std::numeric_limits<float>::infinity());
    chrome_place(u, row, done);
    if (chrome_button(u, done, true, nullptr)) chrome_push(actions, da::EndCalibration{});
    chrome_place(u, row, reset);
    if (chrome_button(u, reset, false, &reset_tip)) {
      // Both actions go out in the same frame, the reset ahead of the end, so the list holds them
      // in the order they are meant to apply.
      chrome_push(actions, da::ResetCalibration{});
      chrome_push(actions, da::EndCalibration{});
    }
  });
}

// A handle: senses drags only, in a layer of its own above the panels.
std::optional<ImVec2> chrome_handle(const char* name, kit::Rect rect, bool horizontal, bool always_filled) {
  // Returns the pointer's position, in the toolkit's coordinates, for each frame in which the
  // handle is held, and nullopt otherwise. The caller turns it into a width or an inset.
  ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
  ImGui::SetNextWindowSize(ImVec2(rect.w, rect.h));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  // The toolkit's default minimum window size is larger than these handles, which are 6 or 8
  // points thick; without this the window would cover and block more of the panel than its rect.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoMove;
  std::optional<ImVec2> dragged;
  if (ImGui::Begin(name, nullptr, flags)) {
    ImGui::SetCursorScreenPos(ImVec2(rect.x, rect.y));
    ImGui::InvisibleButton(name, ImVec2(rect.w, rect.h));
    const bool hovered = ImGui::IsItemHovered();
    const bool active = ImGui::IsItemActive();
    // The window has no background of its own, so a handle that is not always filled stays
    // invisible until it is hovered or held.
    if (hovered || active || always_filled)
      ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.right(), rect.bottom()),
                                                IM_COL32(128, 128, 128, 255));
    if (hovered || active)
      ImGui::SetMouseCursor(horizontal ? ImGuiMouseCursor_ResizeEW : ImGuiMouseCursor_ResizeNS);
    // With a threshold of 0 the drag counts from the first held frame, with no dead zone, so a
    // press without movement already yields a position.
    if (active && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 0.0F)) dragged = ImGui::GetIO().MousePos;
  }
  // End is due even when Begin returns false, and the pop count must match the three style pushes
  // above.
  ImGui::End();
  ImGui::PopStyleVar(3);
  return dragged;
}

}  // namespace

// Called once a frame for the tab being drawn. Between frames it keeps two times: when the press
// that armed this tab began, and when either tab was last activated. It returns true in the frame
// of the activation, whether by pointer or by keyboard.
bool pressed_and_released(gui::Ui& /*ui*/, kit::Rect rect, bool strip, bool activated) {
  const ImGuiIO& io = ImGui::GetIO();
  // 1. Drawing one tab forgets a pending press on the other.
  chrome_remember_time(chrome_press_id(!strip), std::nullopt);
  // 2. This frame's input.
  const kit::FrameInput& input = kit::input();
  std::vector<gui::PointerButton> events;
  bool escape = false;
  for (const auto& event : input.events()) {
    if (const auto* b = std::get_if<gui::PointerButton>(&event); b != nullptr && b->button == 0) events.push_back(*b);
    if (const auto* k = std::get_if<gui::KeyEvent>(&event); k != nullptr && k->key == gui::Key::Escape && k->pressed)
      escape = true;
  }
  // An Escape already consumed by another view cancels the press as well, so the order in which
  // views are drawn does not matter here.
  for (const auto key : input.consumed()) escape = escape || key == gui::Key::Escape;
  const bool down = io.MouseDown[0];
  // The time of the click serves as the identity of the press. It is taken only while the button
  // is down, since the toolkit keeps the old value after the release.
  const std::optional<double> press_start = down ? std::optional<double>(io.MouseClickedTime[0]) : std::nullopt;
  const double now = ImGui::GetTime();
  const auto acted = chrome_recall_time(chrome_acted_id());
  // 3. An activation stamped later than now is of another run of the
  // toolkit's clock, not a recent one.
  const bool recently = acted && *acted <= now && now - *acted < tab_again_seconds;
  // 4.
  const auto record = chrome_recall_time(chrome_press_id(strip));
  // A record alone is not enough. With events this frame it is trusted, as the release may have
  // already cleared the down state; without events the button must still be held from the very
  // same press. Otherwise the record is stale and dropped.
  bool armed = record && (!events.empty() || (down && press_start && *record == *press_start));
  // 5.
  const kit::Layer own = kit::current_layer();
  const auto on_tab = [&](float x, float y) { return rect.contains(x, y) && chrome_on_top(own, x, y); };
  // 6.
  bool clicked = false;
  // Escape discards all of this frame's button events too, so a press and release arriving
  // together with it do not click. A keyboard activation still counts.
  if (escape) {
    armed = false;
  } else if (!events.empty()) {
    if (recently) {
      const auto& first = events.front();
      // Soon after an activation only the release of an already armed press may click. The second
      // press of a double click is neither taken nor armed, so its release does nothing even if it
      // comes after the waiting time.
      clicked = !first.pressed && armed && on_tab(first.x, first.y);
      armed = false;
    } else {
      // Events are replayed in order. A press and release in one frame, both on the tab, arm and
      // then click; a release elsewhere only disarms. After a click, further presses in the same
      // frame do not arm, so one frame gives one activation.
      for (const auto& e : events) {
        if (e.pressed) {
          armed = on_tab(e.x, e.y) && !clicked;
        } else {
          if (armed && on_tab(e.x, e.y)) clicked = true;
          armed = false;
        }
      }
    }
  }
  // 7.
  clicked = clicked || activated;
  // 8.
  chrome_remember_time(chrome_press_id(strip), down && press_start && armed ? press_start : std::nullopt);
  // Keyboard activations are stamped as well, so a pointer press right after one is held back in
  // the same way.
  if (clicked) chrome_remember_time(chrome_acted_id(), now);
  return clicked;
}

bool tab(gui::Ui& ui, kit::Rect rect, Side side, int kind, bool working, bool unread, std::string_view label) {
  // Both strip kinds share one id and one press record; the collapsed tab has the other.
  const bool strip = kind != tab_kind_collapsed;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImGuiID id = window->GetID(strip ? "dock-tab-strip" : "dock-tab-window");
  const ImRect bb(ImVec2(rect.x, rect.y), ImVec2(rect.right(), rect.bottom()));
  ImGui::SetCursorScreenPos(bb.Min);
  ImGui::ItemSize(bb);
  ui.kit().access().record(
      {id, gui::AccessKind::Button, ui.enabled(), std::string(label), {}, false, rect.x, rect.y, rect.w, rect.h});
  bool hovered = false;
  bool held = false;
  // A keyboard activation is the kit's focus order's; pointer clicks are
  // read from the events below.
  const kit::Stop key = kit::stop(id, rect);
  const bool activated = key.activated;
  // The behaviour's own click result is ignored, and only hovered and held are used, for painting.
  // When the item is clipped both stay false, but the call below still runs and keeps the press
  // record current.
  if (ImGui::ItemAdd(bb, id)) ImGui::ButtonBehavior(bb, id, &hovered, &held);
  const bool clicked = pressed_and_released(ui, rect, strip, activated);

  ImDrawList* list = window->DrawList;
  if (hovered) {
    kit::set_cursor(ui, gui::Cursor::Hand);
    if (strip) ui.tooltip(theme::tip(std::string(label)));
  }
  // A press dragged off the tab is held but not hovered, and gets the resting colour.
  const gui::Color fill = hovered && held ? gui::Color{60, 60, 60, 255}
                          : hovered       ? gui::Color{90, 90, 90, 255}
                                          : gui::Color{51, 51, 51, 255};
  const ImDrawFlags corners = side == Side::Right ? ImDrawFlags_RoundCornersLeft : ImDrawFlags_RoundCornersRight;
  list->AddRectFilled(bb.Min, bb.Max, chrome_colour(fill), 3.0F, corners);
  // Focused from the keyboard: a focused button's light border.
  if (key.focused && key.shown)
    list->AddRect(ImVec2(bb.Min.x + 0.5F, bb.Min.y + 0.5F), ImVec2(bb.Max.x - 0.5F, bb.Max.y - 0.5F),
                  chrome_colour(gui::Color::grey(154)), 3.0F, corners, 1.0F);

  const float cx = (rect.x + rect.right()) / 2;
  const float y = rect.y + 12;
  // The arrow's tip is the middle point. With cx = 100, a right arrow has d = -1 and runs 98.6,
  // 101.8, 98.6; a left one runs 101.4, 98.2, 101.4.
  const bool right = kind == tab_kind_strip_right || (kind == tab_kind_collapsed && side != Side::Right);
  const float d = right ? -1.0F : 1.0F;
  const ImVec2 points[3] = {ImVec2(cx + 1.4F * d, y - 3.6F), ImVec2(cx - 1.8F * d, y), ImVec2(cx + 1.4F * d, y + 3.6F)};
  const gui::Color arrow = hovered ? gui::Color::grey(230) : gui::Color::grey(181);
  list->AddPolyline(points, 3, chrome_colour(arrow), ImDrawFlags_None, 1.5F);

  if (rect.h >= 94)
    paint_mark(ui, side == Side::Right ? mark::Mark::TabWordRight : mark::Mark::TabWordLeft, cx - 6, rect.y + 24);
  // The arc is centred 103 below the top with radius 4 and half a stroke of 0.75, so it ends at
  // 107.75 and just fits into 108. Shorter tabs leave it out.
  if (rect.h >= 108) {
    const ImVec2 centre(cx, rect.y + 103);
    // Work in progress hides the unread dot, the same precedence collapsed_tab uses for its label.
    if (working) {
      // A 10-pt arc turning with the toolkit's time.
      const float start = static_cast<float>(ImGui::GetTime()) * 6.0F;
      // The arc spans 4.5 of about 6.28 radians; the gap is what makes the turning visible.
      list->PathArcTo(centre, 4.0F, start, start + 4.5F, 16);
      list->PathStroke(chrome_colour(gui::Color::grey(181)), ImDrawFlags_None, 1.5F);
    } else if (unread) {
      list->AddCircleFilled(centre, 3.0F, chrome_colour(gui::Color::grey(230)), 16);
    }
  }
  return clicked;
}

std::optional<kit::Rect> strip_place(const DockStatus& status, kit::Rect window) {
  const auto* docked = status.docked();
  if (docked == nullptr) return std::nullopt;
  // Beside Lightroom the edge facing it; over its panels the edge on its
  // window's edge.
  const bool on_right = (docked->side == Side::Right && docked->inside) || (docked->side == Side::Left && !docked->inside);
  // Inside on the right or outside on the left gives the right edge; the other two cases give the
  // left edge, at exactly window.x.
  return kit::Rect{on_right ? window.right() - strip_width : window.x, window.y, strip_width, window.h};
}

std::optional<kit::Rect> edge_strip(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const kit::Rect win = chrome_window();
  const auto strip = strip_place(s.dock.status, win);
  if (!strip) return std::nullopt;
  const bool on_right = strip->x > win.x;
  ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(strip->x, strip->y), ImVec2(strip->right(), strip->bottom()),
                                            chrome_colour(chrome_dark));
  const kit::Rect tab_rect{strip->x, strip->y + 8, strip_width, 112};
  // Drawing the tab moves the layout cursor. It is put back below so that the content drawn next
  // starts where it would have without a strip.
  const ImVec2 cursor = ImGui::GetCursorScreenPos();
  const std::string label = l10n::message(l10n::id::tab_collapse);
  // docked() cannot be null here, since strip_place returned a rect.
  if (tab(ui, tab_rect, s.dock.status.docked()->side, on_right ? tab_kind_strip_right : tab_kind_strip_left, false,
          false, label))
    chrome_push(actions, da::Collapse{});
  ImGui::SetCursorScreenPos(cursor);
  return strip;
}

void collapsed_tab(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const kit::Rect win = chrome_window();
  ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(win.x, win.y), ImVec2(win.right(), win.bottom()),
                                            chrome_colour(chrome_dark));
  Side side = Side::Right;
  // The docked side wins; a free window uses the side from the settings only while its tab is
  // shown, and otherwise Right stands.
  if (const auto* docked = s.dock.status.docked())
    side = docked->side;
  else if (s.dock.status.is<DockStatus::Free>() && s.dock.tab_shown)
    side = s.dock.settings.side;
  const bool working = s.busy.has_value();
  const std::string label = l10n::message(working         ? l10n::id::tab_show_working
                                          : s.dock.unread ? l10n::id::tab_show_unread
                                                          : l10n::id::tab_show);
  // The tab fills the whole window, so the window's height decides whether the word mark and the
  // status dot appear beside the arrow.
  if (tab(ui, win, side, tab_kind_collapsed, working, s.dock.unread, label)) chrome_push(actions, da::BringFront{});
}

std::optional<kit::Rect> width_handle_place(const parvel_ui::dock::DockView& view, kit::Rect window) {
  const auto* docked = view.status.docked();
  // Over a found panel column the width is the column's.
  if (docked == nullptr || !view.last_frame || (docked->inside && view.over_panel)) return std::nullopt;
  // The free edge, away from Lightroom.
  const Side edge = docked->inside ? (docked->side == Side::Left ? Side::Right : Side::Left) : docked->side;
  // In all four dock cases this is the edge opposite the one strip_place picks, so handle and
  // strip do not share an edge.
  return kit::Rect{edge == Side::Left ? window.x : window.right() - 6, window.y, 6, window.h};
}

void handles(gui::Ui& /*ui*/, const state::ChatState& s, Actions& actions) {
  const auto& view = s.dock;
  const auto* docked = view.status.docked();
  // The frame is needed to turn window positions into global ones, so there are no handles before
  // the first one is known.
  if (docked == nullptr || !view.last_frame) return;
  const kit::Rect win = chrome_window();
  const auto& frame = *view.last_frame;
  // The pointer in global points: the platform's when known, else the
  // window's own position moved by the window's origin.
  const auto global = [&](ImVec2 p) {
    if (view.pointer) return *view.pointer;
    return parvel_ui::dock::Point{p.x - win.x + frame.x, p.y - win.y + frame.y};
  };

  if (const auto width = width_handle_place(view, win)) {
    if (auto p = chrome_handle("dock-width", *width, true, false)) {
      const double x = global(*p).x;
      // The edge opposite the handle stays fixed. With a frame at x 1000 and 400 wide, dragging
      // the left handle to 950 gives 1400 - 950 = 450, and dragging the right one to 1450 gives
      // 450 too.
      chrome_push(actions, da::SetWidth{width->x == win.x ? frame.x + frame.w - x : x - frame.x});
    }
  }

  if (!view.calibrating || !view.lightroom) return;
  const double lr_top = view.lightroom->y;
  const double lr_bottom = view.lightroom->y + view.lightroom->h;
  // Insets are the gaps between Lightroom's edges and the dock's. With Lightroom at y 100 and 900
  // high, and the dock at y 160 and 800 high, top is 60 and bottom is 1000 - 960 = 40.
  double top = frame.y - lr_top;
  double bottom = lr_bottom - (frame.y + frame.h);
  // A stored calibration replaces the measured gaps, so the inset that is not being dragged keeps
  // its set value.
  if (view.settings.calibration) {
    top = view.settings.calibration->top;
    bottom = view.settings.calibration->bottom;
  }
  const double top_before = top;
  if (auto p = chrome_handle("dock-top", {win.x, win.y, win.w, 8}, false, true))
    chrome_push(actions, da::SetCalibration{global(*p).y - lr_top, bottom});
  // Each drag sends both insets, its own from the pointer and the other unchanged. With
  // Lightroom's bottom at 1000, a pointer at 950 gives a bottom inset of 50.
  if (auto p = chrome_handle("dock-bottom", {win.x, win.bottom() - 8, win.w, 8}, false, true))
    chrome_push(actions, da::SetCalibration{top_before, lr_bottom - global(*p).y});
}

void calibrate_button(gui::Ui& ui, std::string_view label, std::string_view tooltip, Actions& actions) {
  const auto response = Push{.label = label}.ui(ui);
  kit::tip_when_hovered(ui, response, std::string(tooltip));
  if (response.clicked) chrome_push(actions, da::Calibrate{});
}

// The three conditions are independent, so several banners can stack in this order. Each brings
// its own gap below, and with none shown no space is taken.
void banners(gui::Ui& ui, const state::ChatState& s, Actions& actions) {
  const auto& view = s.dock;
  if (view.status.is<DockStatus::NeedsPermission>()) {
    chrome_permission_banner(ui, actions);
    kit::vertical_space(12);
  }
  if (view.notice) {
    chrome_closed_banner(ui, actions);
    kit::vertical_space(12);
  }
  if (view.calibrating) {
    chrome_calibrating_banner(ui, actions);
    kit::vertical_space(12);
  }
}

}  // namespace parvel_ui::view::dock
