// The keyboard focus order of a window: the stops its controls register as
// they are drawn, the focused one remembered between frames, Tab and
// Shift+Tab moving it through the order drawn in the frame before, Space or
// Enter pressing it, a neighbour taking it over when its control goes, and
// a dialog closed giving it back to the control that opened it.
// One order per ImGui context: the chat window and the picker's own window
// each have theirs.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/view/kit.hpp"
#include "context_store.hpp"

namespace parvel_ui::view::kit {

namespace {

enum class FocusKind : std::uint8_t { Control, Field };

struct FocusStop {
  std::uint32_t id = 0;
  FocusKind kind = FocusKind::Control;
  std::uint32_t window = 0;  // the ImGui window it is drawn in
  std::optional<Rect> rect;
  Layer layer;
  std::uint32_t part = 0;  // the innermost FocusPart it is drawn in
};

// A FocusPart drawn in a pass.
struct FocusPartDrawn {
  std::uint32_t id = 0;
  Layer layer;
  bool confine = false;
};

// An open dialog, menu or part with the focus it found as it came.
struct FocusOpener {
  std::uint32_t key = 0;       // the part's id, or the modal's or menu's layer
  std::optional<Layer> layer;  // its stops are those drawn in this layer
  std::uint32_t id = 0;        // the opener; 0 for none
  bool shown = false;
  // The focus was dropped inside it (its control went, or the opener went
  // as it came) and neither the keyboard nor the pointer has moved it since.
  bool lost = false;
};

// The ids registered in a pass, to pass over one drawn twice: open
// addressing in a table of a power of two, as a long transcript registers
// thousands of stops a frame.
class FocusIds {
 public:
  // False when the id is there already.
  bool insert(std::uint32_t id) {
    if (id == 0) return true;
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = (id * 2654435761U) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == id) return false;
      if (slots_[i] == 0) {
        slots_[i] = id;
        ++count_;
        return true;
      }
    }
  }
  void clear() {
    std::fill(slots_.begin(), slots_.end(), 0U);
    count_ = 0;
  }

 private:
  void grow() {
    std::vector<std::uint32_t> old(std::max<std::size_t>(64, slots_.size() * 2), 0U);
    old.swap(slots_);
    count_ = 0;
    for (const std::uint32_t id : old)
      if (id != 0) insert(id);
  }
  std::vector<std::uint32_t> slots_;
  std::size_t count_ = 0;
};

struct FocusState {
  bool begun = false;
  std::uint64_t pass = 0;
  std::vector<FocusStop> drawn;    // this pass, in drawing order
  std::vector<FocusStop> order;    // the pass before
  std::vector<FocusStop> earlier;  // the pass before that: where a stop gone since stood
  FocusIds drawn_ids;              // of `drawn`
  std::uint32_t focused = 0;
  bool shown = false;
  // The keyboard (or `focus`) moved the focus in this pass.
  bool moved = false;
  // The pass the focus last moved in: a field it went to takes the keyboard
  // in the pass after it asks, and a menu entry is drawn only once its menu
  // opened; until then the focus waits for them.
  std::uint64_t moved_at = 0;
  // Only stops drawn in this layer (or in popups begun inside it) are reached.
  std::optional<Layer> scope;
  bool menu = false;  // the scope is an open menu: the arrows step too
  std::vector<FocusPartDrawn> parts_drawn;  // this pass
  std::vector<FocusPartDrawn> parts;        // the pass before
  std::uint32_t part = 0;                   // the FocusPart being drawn
  std::vector<FocusOpener> openers;         // outermost first
  // The focus as the last pass left it, outside any part that came since:
  // the opener of the next one to come.
  std::uint32_t outside = 0;
  bool outside_shown = false;
};

// The open menu on top (ImGui's popups: the settings' drop-downs), else the
// kit's modal on top, else a confining part, as the frame before left them.
std::optional<Layer> focus_scope(const FocusState& st, bool& menu) {
  const ImGuiContext& g = *GImGui;
  menu = false;
  for (int i = g.OpenPopupStack.Size - 1; i >= 0; --i) {
    const ImGuiWindow* w = g.OpenPopupStack[i].Window;
    if (w && (w->Active || w->WasActive)) {
      menu = true;
      return Layer{w->RootWindow->ID};
    }
  }
  if (const auto modal = topmost_modal()) return modal;
  for (auto it = st.parts.rbegin(); it != st.parts.rend(); ++it)
    if (it->confine) return it->layer;
  return std::nullopt;
}

bool focus_in_scope(const FocusState& st, Layer layer) { return !st.scope || layer_within(layer, *st.scope); }

const FocusStop* focus_find(const std::vector<FocusStop>& stops, std::uint32_t id) {
  const auto it = std::find_if(stops.begin(), stops.end(), [&](const FocusStop& s) { return s.id == id; });
  return it == stops.end() ? nullptr : &*it;
}

// Scrolls the stop's window so that it shows (a control scrolled out of the
// transcript's sight), from this frame on. One brought up from below that
// also shows with the window scrolled to its end takes the window to its end,
// so that an area holding to its end (the transcript) holds again.
void focus_into_view(const FocusStop& stop) {
  if (!stop.rect) return;
  ImGuiWindow* w = ImGui::FindWindowByID(stop.window);
  if (!w) return;
  const ImRect r(stop.rect->x, stop.rect->y, stop.rect->right(), stop.rect->bottom());
  if (w->InnerClipRect.Contains(r)) return;
  const float to_end = w->ScrollMax.y - w->Scroll.y;
  if (r.Max.y > w->InnerClipRect.Max.y && r.Min.y - to_end >= w->InnerClipRect.Min.y) {
    ImGui::SetScrollY(w, w->ScrollMax.y);
    return;
  }
  ImGui::ScrollToRect(w, r);
}

// Presses of Tab (and, in a menu, of the arrows up and down): +1 forwards,
// -1 backwards each. They are taken from the input.
std::vector<int> focus_steps(bool menu) {
  std::vector<int> steps;
  const Mods plain{};
  const Mods shift{.shift = true};
  for (const auto& event : input().events()) {
    const auto* k = std::get_if<KeyEvent>(&event);
    if (!k || !k->pressed) continue;
    if (k->key == Key::Tab && (k->mods == plain || k->mods == shift)) steps.push_back(k->mods.shift ? -1 : 1);
    if (menu && k->mods == plain && (k->key == Key::Down || k->key == Key::Up))
      steps.push_back(k->key == Key::Down ? 1 : -1);
  }
  consume_key(Key::Tab, plain);
  consume_key(Key::Tab, shift);
  if (menu) {
    consume_key(Key::Down, plain);
    consume_key(Key::Up, plain);
  }
  return steps;
}

// Whether the stop shows in its window (as the frame before left it): a
// control scrolled far out of sight would hold the focus unseen. A text field
// (no place of its own) counts as seen.
bool focus_in_sight(const FocusStop& stop) {
  if (!stop.rect) return true;
  const ImGuiWindow* w = ImGui::FindWindowByID(stop.window);
  if (!w) return false;
  const ImRect& clip = w->InnerClipRect;
  return stop.rect->right() > clip.Min.x && stop.rect->x < clip.Max.x && stop.rect->bottom() > clip.Min.y &&
         stop.rect->y < clip.Max.y;
}

// Where the focus goes when its stop, drawn in the pass before last, was not
// drawn in the last one: among the stops in sight of the same window and
// layer, to a control drawn in its place (between the neighbours it had, over
// the place it had; a Stop gone as its turn ends gives the keyboard to the
// message box before this is asked); else to a text field right beside it
// (the message box under a banner, or before a Send gone disabled), where
// what is typed next belongs and a Space or Enter pressed again presses
// nothing unaimed; else to the next control after it, else the one before.
// None when no neighbour of its area is still drawn in sight (a page, a popup
// or a dialog gone as a whole; a row far up the transcript).
const FocusStop* focus_neighbour(const FocusState& st, const FocusStop& gone) {
  const auto area = [&](const FocusStop& s) { return s.window == gone.window && s.layer == gone.layer; };
  std::unordered_map<std::uint32_t, std::size_t> now;
  for (std::size_t i = 0; i < st.order.size(); ++i)
    if (area(st.order[i])) now.emplace(st.order[i].id, i);
  if (now.empty()) return nullptr;
  const auto g = static_cast<std::size_t>(&gone - st.earlier.data());
  const auto survivor = [&](std::size_t i) -> std::optional<std::size_t> {
    if (!area(st.earlier[i])) return std::nullopt;
    const auto it = now.find(st.earlier[i].id);
    return it == now.end() ? std::nullopt : std::optional(it->second);
  };
  std::optional<std::size_t> before;
  std::optional<std::size_t> after;
  for (std::size_t i = g; i-- > 0 && !before;) before = survivor(i);
  for (std::size_t i = g + 1; i < st.earlier.size() && !after; ++i) after = survivor(i);
  if (!before && !after) return nullptr;
  const auto control = [&](std::size_t i) {
    const FocusStop& s = st.order[i];
    return area(s) && s.kind == FocusKind::Control && focus_in_sight(s) ? &s : nullptr;
  };
  const auto over = [&](const FocusStop& s) {
    return gone.rect && s.rect && s.rect->x < gone.rect->right() && gone.rect->x < s.rect->right() &&
           s.rect->y < gone.rect->bottom() && gone.rect->y < s.rect->bottom();
  };
  const std::size_t from = before ? *before + 1 : 0;
  const std::size_t to = after ? *after : st.order.size();
  for (std::size_t i = from; i < to; ++i)
    if (const FocusStop* s = control(i); s && over(*s)) return s;
  for (const auto beside : {after, before})
    if (beside && st.order[*beside].kind == FocusKind::Field) return &st.order[*beside];
  for (std::size_t i = std::max(from, to); i < st.order.size(); ++i)
    if (const FocusStop* s = control(i)) return s;
  for (std::size_t i = std::min(from, to); i-- > 0;)
    if (const FocusStop* s = control(i)) return s;
  return nullptr;
}

bool focus_pointer_pressed() {
  return std::any_of(input().events().begin(), input().events().end(), [](const InputEvent& e) {
    const auto* b = std::get_if<PointerButton>(&e);
    return b && b->pressed;
  });
}

// The pointer pressed, let go or held in this frame: a field loses ImGui's
// keyboard a frame after the press that took it (often as the button lets go).
bool focus_pointer_busy() {
  const bool event = std::any_of(input().events().begin(), input().events().end(),
                                 [](const InputEvent& e) { return std::holds_alternative<PointerButton>(e); });
  return event || ImGui::IsAnyMouseDown();
}

bool focus_inside(const FocusStop& s, const FocusOpener& o) {
  return (s.part != 0 && s.part == o.key) || (o.layer && layer_within(s.layer, *o.layer));
}

// Whether the part still shows: drawn in the pass before, or its modal's or
// menu's window shown then.
bool focus_open(const FocusState& st, const FocusOpener& o) {
  if (std::any_of(st.parts.begin(), st.parts.end(), [&](const FocusPartDrawn& p) { return p.id == o.key; }))
    return true;
  if (!o.layer || o.layer->id != o.key) return false;
  const ImGuiWindow* w = ImGui::FindWindowByID(o.key);
  return w && (w->Active || w->WasActive);
}

// The parts gone since the pass before are closed: when the focus was left in
// one (or dropped with it), the opener of the innermost whose opener is still
// drawn in sight and reachable takes it back, as it was shown. The parts come
// since are opened with the focus as it stood outside them. Returns the stop
// given the focus back, if any.
const FocusStop* focus_openers(FocusState& st) {
  const auto where = [&](std::uint32_t id) -> const FocusStop* {
    if (id == 0) return nullptr;
    const FocusStop* s = focus_find(st.order, id);
    return s ? s : focus_find(st.earlier, id);
  };
  const FocusStop* back = nullptr;
  const auto closed = std::find_if(st.openers.begin(), st.openers.end(),
                                   [&](const FocusOpener& o) { return !focus_open(st, o); });
  if (closed != st.openers.end()) {
    const FocusStop* at = where(st.focused);
    const bool left_in = std::any_of(closed, st.openers.end(), [&](const FocusOpener& o) {
      // A field that asked for the keyboard meanwhile (the message box, with
      // nothing focused) does not count as a choice.
      return (at && focus_inside(*at, o)) || (o.lost && !st.shown);
    });
    for (auto it = st.openers.end(); left_in && it != closed;) {
      --it;
      if (it->id == 0) break;  // opened with nothing focused: nothing to give back
      const FocusStop* s = focus_find(st.order, it->id);
      if (s && focus_in_sight(*s) && focus_in_scope(st, s->layer)) {
        back = s;
        st.focused = s->id;
        st.shown = it->shown;
        st.moved = true;
        st.moved_at = st.pass;
        break;
      }
    }
    st.openers.erase(closed, st.openers.end());
  }

  std::vector<FocusOpener> came;
  for (const FocusPartDrawn& p : st.parts) {
    const bool known = std::any_of(st.openers.begin(), st.openers.end(),
                                   [&](const FocusOpener& o) { return o.key == p.id; });
    if (!known) came.push_back({p.id, p.confine ? std::optional(p.layer) : std::nullopt});
  }
  if (st.scope) {
    const auto same = [&](const FocusOpener& o) { return o.key == st.scope->id || o.layer == st.scope; };
    if (std::none_of(st.openers.begin(), st.openers.end(), same) && std::none_of(came.begin(), came.end(), same))
      came.push_back({st.scope->id, st.scope});
  }
  // A part that takes the focus as it comes (a popover's field) does so in
  // its first pass: the opener is the focus of the pass before.
  const FocusStop* at = where(st.focused);
  if (!at || std::none_of(came.begin(), came.end(), [&](const FocusOpener& o) { return focus_inside(*at, o); })) {
    st.outside = st.focused;
    st.outside_shown = st.focused != 0 && st.shown;
  }
  for (FocusOpener& o : came) {
    o.id = st.outside;
    o.shown = st.outside_shown;
    st.openers.push_back(o);
  }
  return back;
}

// The state of the current context, turned over to a new pass at the first
// call in it: last pass's stops become the order and the frame's keys move
// the focus through it.
FocusState& focus_state() {
  FocusState& st = context_store<FocusState>();
  const std::uint64_t now = pass();
  if (st.begun && st.pass == now) return st;
  st.begun = true;
  st.pass = now;
  // earlier <- order <- drawn, the oldest's room reused for this pass.
  st.earlier.swap(st.order);
  st.order.swap(st.drawn);
  st.drawn.clear();
  st.drawn_ids.clear();
  st.parts.swap(st.parts_drawn);
  st.parts_drawn.clear();
  st.part = 0;
  st.moved = false;
  st.scope = focus_scope(st, st.menu);

  const FocusStop* back = focus_openers(st);
  const FocusStop* held = back ? back : focus_find(st.order, st.focused);
  if (st.focused != 0 && !held) {
    if (const FocusStop* gone = focus_find(st.earlier, st.focused)) {
      // Its control went (used, disabled, hidden): a neighbour keeps the
      // keyboard's place, wearing the focus look as it did.
      held = focus_neighbour(st, *gone);
      st.focused = held ? held->id : 0;
      // Dropped inside an open part, or as the part came in its opener's
      // place: the part gives it back when it goes.
      if (!held && !st.openers.empty()) {
        FocusOpener& inner = st.openers.back();
        if (focus_inside(*gone, inner) || gone->id == inner.id) inner.lost = true;
      }
      // A field takes the keyboard in this pass, as when Tab brings it.
      if (held && held->kind == FocusKind::Field) {
        st.moved = true;
        st.moved_at = now;
      }
    } else if (st.moved_at + 2 < now) {
      st.focused = 0;
    }
  }
  // The pointer decides what it pressed: a control loses the focus (a slider
  // it pressed takes it back), a field keeps the toolkit's own rule.
  const bool pointer = focus_pointer_pressed();
  if (st.focused != 0 && (!held || held->kind == FocusKind::Control) && pointer) st.focused = 0;
  if (st.focused == 0) st.shown = false;
  if (pointer)
    for (FocusOpener& o : st.openers) o.lost = false;

  std::vector<const FocusStop*> reachable;
  for (const FocusStop& s : st.order)
    if (focus_in_scope(st, s.layer)) reachable.push_back(&s);
  const std::vector<int> steps = focus_steps(st.menu);
  if (steps.empty() || reachable.empty()) return st;
  const auto n = static_cast<std::ptrdiff_t>(reachable.size());
  const FocusStop* at = nullptr;
  for (const int step : steps) {
    const auto it = std::find_if(reachable.begin(), reachable.end(),
                                 [&](const FocusStop* s) { return s->id == st.focused; });
    std::ptrdiff_t i = 0;
    if (it == reachable.end()) {
      i = step > 0 ? 0 : n - 1;
    } else {
      i = ((it - reachable.begin()) + step + n) % n;
    }
    at = reachable[static_cast<std::size_t>(i)];
    st.focused = at->id;
  }
  st.shown = true;
  st.moved = true;
  st.moved_at = now;
  for (FocusOpener& o : st.openers) o.lost = false;
  if (at) focus_into_view(*at);
  return st;
}

// Registers the stop in this pass; false when it is none (disabled, or its id
// was drawn already in this pass).
bool focus_register(FocusState& st, std::uint32_t id, FocusKind kind, std::optional<Rect> rect) {
  if (GImGui->CurrentItemFlags & ImGuiItemFlags_Disabled) return false;
  if (!st.drawn_ids.insert(id)) return false;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  st.drawn.push_back({id, kind, window ? window->ID : 0, rect, current_layer(), st.part});
  return true;
}

// Whether the field took ImGui's keyboard with a pointer press rather than
// by a request (a field of its own focus counts as clicked).
bool focus_clicked(std::uint32_t id) {
  const ImGuiContext& g = *GImGui;
  return g.ActiveId != id || g.ActiveIdSource == ImGuiInputSource_Mouse;
}

void focus_tell(std::uint32_t id) {
  if (gui::Kit* kit = gui::Kit::current()) kit->access().add_focused(id);
}

}  // namespace

Stop stop(std::uint32_t id, Rect rect) {
  FocusState& st = focus_state();
  if (!focus_register(st, id, FocusKind::Control, rect)) return {};
  if (st.focused != id || !focus_in_scope(st, current_layer())) return {};
  focus_tell(id);
  Stop out{.focused = true, .shown = st.shown};
  // A fresh press of Space or Enter presses it; held keys repeat into nothing.
  bool fresh = false;
  for (const auto& event : input().events()) {
    const auto* k = std::get_if<KeyEvent>(&event);
    if (k && k->pressed && !k->repeat && k->mods.none() && (k->key == Key::Space || k->key == Key::Enter)) fresh = true;
  }
  const bool space = consume_key(Key::Space, Mods{});
  const bool enter = consume_key(Key::Enter, Mods{});
  if ((space || enter) && fresh) {
    out.activated = true;
    st.shown = true;
    out.shown = true;
  }
  return out;
}

std::size_t stop_mark() { return focus_state().drawn.size(); }

std::vector<StopPlace> stops_since(std::size_t mark) {
  const FocusState& st = focus_state();
  std::vector<StopPlace> out;
  for (std::size_t i = mark; i < st.drawn.size(); ++i)
    if (st.drawn[i].kind == FocusKind::Control && st.drawn[i].rect) out.push_back({st.drawn[i].id, *st.drawn[i].rect});
  return out;
}

void stand_in(std::uint32_t id, Rect rect) { focus_register(focus_state(), id, FocusKind::Control, rect); }

Pressable pressable(std::uint32_t id, Rect rect) {
  const Stop key = stop(id, rect);
  Pressable out;
  out.focused = key.focused && key.shown;
  out.clicked = key.activated;
  const ImRect bb(rect.x, rect.y, rect.right(), rect.bottom());
  if (!ImGui::ItemAdd(bb, id)) return out;
  out.shown = true;
  out.clicked = ImGui::ButtonBehavior(bb, id, &out.hovered, &out.held) || out.clicked;
  return out;
}

FieldFocus field_stop(std::uint32_t id, bool holds) {
  FocusState& st = focus_state();
  if (!focus_register(st, id, FocusKind::Field, std::nullopt)) return holds ? FieldFocus::Held : FieldFocus::Free;
  const bool mine = st.focused == id;
  if (holds && !mine) {
    // The keyboard went elsewhere, now or after the field asked for it (its
    // request landed late): the field lets go. Taken with a click, or asked
    // for while nothing had the focus, the focus is the field's.
    if (st.moved || (st.focused != 0 && !focus_clicked(id))) return FieldFocus::Leave;
    st.focused = id;
    st.shown = false;
  }
  if (holds) {
    st.moved_at = 0;
    focus_tell(id);
    return FieldFocus::Held;
  }
  if (mine) {
    if (st.moved) {
      // Taken in the next pass: draw it at once.
      if (gui::Kit* kit = gui::Kit::current()) kit->request_layout_again();
      focus_tell(id);
      return FieldFocus::Take;
    }
    if (st.moved_at != 0 && st.moved_at + 2 >= st.pass) {
      // Still being taken (a field's own request lands a pass late): the
      // focus is its own already.
      focus_tell(id);
      return FieldFocus::Held;
    }
    // It let the keyboard go by itself (a click elsewhere, a modal). Let go
    // without the pointer in a dialog (Escape), the focus dropped with it.
    if (!st.openers.empty() && !focus_pointer_busy() && focus_inside(st.drawn.back(), st.openers.back()))
      st.openers.back().lost = true;
    st.focused = 0;
    st.shown = false;
    return FieldFocus::Free;
  }
  return st.focused != 0 ? FieldFocus::Elsewhere : FieldFocus::Free;
}

void focus(std::uint32_t id, bool shown) {
  FocusState& st = focus_state();
  st.focused = id;
  st.shown = shown && id != 0;
  st.moved = true;
  st.moved_at = st.pass;
}

FocusPart::FocusPart(std::uint32_t id, bool confine) {
  FocusState& st = focus_state();
  previous_ = st.part;
  st.part = id;
  if (std::none_of(st.parts_drawn.begin(), st.parts_drawn.end(), [&](const FocusPartDrawn& p) { return p.id == id; }))
    st.parts_drawn.push_back({id, current_layer(), confine});
}

FocusPart::~FocusPart() { focus_state().part = previous_; }

std::uint32_t focused() { return focus_state().focused; }

bool focus_shown() {
  const FocusState& st = focus_state();
  return st.focused != 0 && st.shown;
}

}  // namespace parvel_ui::view::kit
