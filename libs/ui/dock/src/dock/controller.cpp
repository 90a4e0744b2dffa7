// The docking step and the set operations. Every change of the settings is
// saved half a second later, at the next docking step, so a burst of changes
// (a handle drag) writes "dock.json" once.
#include "parvel_ui/dock/controller.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

namespace parvel_ui::dock::controller {

namespace {

using namespace std::chrono_literals;

// Delay between the latest settings change and the write. It is measured on the controller's
// clock, and the write itself waits for the first update at or after that moment.
constexpr auto save_delay = 500ms;
// For this long after the window first shows, after Lightroom's window returns or after a
// bring-front, a switch to Lightroom does not count as the front trigger, so auto-collapse cannot
// fold a window that has just appeared.
constexpr auto front_hold = 3s;
// How long a docked window waits hidden once Lightroom stops running. It is a `seconds` value
// because its count is compared with `whole_seconds`.
constexpr auto closed_grace = std::chrono::seconds(12);
constexpr std::uintmax_t log_limit = 1'048'576;

bool is_tab(const Rect& r) { return r.w <= tab_limit; }

// Any of x, y, w, h apart by 0.5 pt or more.
bool differs(const Rect& a, const Rect& b) {
  return std::fabs(a.x - b.x) >= geometry::tolerance || std::fabs(a.y - b.y) >= geometry::tolerance ||
         std::fabs(a.w - b.w) >= geometry::tolerance || std::fabs(a.h - b.h) >= geometry::tolerance;
}

// Needed because an infinite width would pass the overlap test in `grabbable`: the overlap is cut
// to the display's edge and looks large enough.
bool finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// A free frame is reusable when its 30-pt title strip lies on some display by
// at least 48 × 15 pt, so the photographer can still grab it.
bool grabbable(const Rect& r, const std::vector<layout::Display>& displays) {
  if (!finite(r)) return false;
  for (const auto& d : displays) {
    const Rect& v = d.visible;
    // Overlap of the two spans, negative when they are apart. A frame at x -300 and 340 wide ends
    // at 40, so on a display starting at 0 it shows 40 pt and fails the 48 pt test; at 360 wide it
    // shows 60 and passes. Each display is tested alone, so pieces on two displays do not add up.
    const double w = std::min(r.right(), v.right()) - std::max(r.x, v.x);
    const double h = std::min(r.y + 30, v.bottom()) - std::max(r.y, v.y);
    if (w > 0 && h > 0 && w >= 48 && h >= 15) return true;
  }
  return false;
}

// Truncates: 1.9 s counts as 1. A test for more than 1 therefore means two full seconds.
long whole_seconds(Instant from, Instant to) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(to - from).count());
}

// An empty `a` means no stacking is known to hold, so nothing equals it and the next request is
// applied.
bool same_stacking(const std::optional<Stacking>& a, const Stacking& b) { return a && *a == b; }

const char* bool_text(bool b) { return b ? "true" : "false"; }

// Tells only which kind of status it is. Side and inside of a docked status are not seen here, so
// `update` compares those separately.
std::size_t status_index(const DockStatus& s) { return s.kind.index(); }

}  // namespace

Controller::Controller(Wiring wiring)
    : settings(std::move(wiring.settings)),
      settings_dir(std::move(wiring.settings_dir)),
      tracker_(std::move(wiring.tracker)),
      window_(std::move(wiring.window)),
      repaint_(std::move(wiring.repaint)),
      clock_(std::move(wiring.clock)) {}

Controller::~Controller() {
  if (log_ != nullptr) std::fclose(log_);
}

Instant Controller::now() const { return clock_ ? clock_() : std::chrono::steady_clock::now(); }

void Controller::ask_repaint() {
  if (repaint_) repaint_();
}

// Each call pushes the deadline back: changes at 0 s and 0.3 s give one write, at the first update
// from 0.8 s on. No timer is started here, so without another update nothing is written.
void Controller::schedule_save() { save_at = now() + save_delay; }

void Controller::echo(std::string_view line) {
  if (trace) std::fputs(fmt::format("dock: {}\n", line).c_str(), stderr);
}

// Runs on every free step, so it must stay quiet for a window at rest: shifts under the tolerance
// schedule no save. A tab-sized frame is refused, or the window would later come free as a narrow
// strip.
void Controller::remember_free_frame(const Rect& frame) {
  if (is_tab(frame)) return;
  if (settings.free_frame && !differs(*settings.free_frame, frame)) return;
  settings.free_frame = frame;
  schedule_save();
}

// Makes the next update ask for the permission at once instead of waiting out the two seconds. A
// permission already granted is left alone.
void Controller::forget_permission_check() {
  if (permission_checked_at && permission_missing) permission_checked_at.reset();
}

void Controller::dismiss_notice() {
  notice.reset();
  ask_repaint();
}

// One docking step: check the permission, take one snapshot of Lightroom, let the matching branch
// style, place and stack the window, then save if due and repaint if the outcome changed. It is
// meant to be called over and over, so the helpers it uses skip work that is already done.
void Controller::update(Instant now) {
  // 1. What the finish compares against.
  const DockStatus before = status;
  const auto notice_before = notice;
  const bool tab_before = collapsed && tab_shown;
  const bool active = window_->is_active();
  // These three describe only the current step and are set again by the branch that earns them.
  // `tab_before` has to be read before this point.
  seen.reset();
  tab_shown = false;
  over_panel = false;

  // 2. The permission to follow Lightroom's window.
  const bool ask = !permission_checked_at || (permission_missing && whole_seconds(*permission_checked_at, now) > 1);
  // A granted permission is not asked for again on later steps; a missing one is asked for again
  // once two full seconds have passed.
  if (ask) {
    permission_missing = tracker_->permission();
    permission_checked_at = now;
  }
  if (permission_missing) {
    tracker_->pause();
    // Clearing `silent` keeps later steps from hiding the window through `free_unless_silent`, so
    // a window started out of sight comes into view when the permission is missing, unless it was
    // hidden by choice.
    silent = false;
    if (hidden_by_choice)
      stack(Stacking{Stacking::Hidden{}});
    else
      go_free();
    status = DockStatus{DockStatus::NeedsPermission{}};
  } else {
    // 3. Where Lightroom is.
    const platform::TargetState state = tracker_->snapshot();
    // Points into `state`, so `state` must live until `step_window` has returned.
    const platform::TargetWindow* w = state.window();
    if (trace) {
      std::string text = w != nullptr
                             ? fmt::format("{} min {} hidden {} full {} on-screen {} active {} modal {} panels {}",
                                           geometry::debug_text(w->frame), bool_text(w->minimized),
                                           bool_text(w->hidden), bool_text(w->fullscreen), bool_text(w->on_screen),
                                           bool_text(w->active), bool_text(w->modal), w->children.size())
                             : std::string(platform::variant_name(state));
      // `trace` holds the last line printed, so an unchanged snapshot prints nothing.
      if (text != *trace) {
        echo(text);
        *trace = std::move(text);
      }
    }
    const bool not_running = std::holds_alternative<platform::TargetState::NotRunning>(state.kind);
    lightroom_gone = not_running;

    // 4.
    if (w == nullptr) was_away = true;
    // Lightroom runs again, so a later quit gets the full waiting time anew.
    if (!not_running) {
      gone_since.reset();
      closed_seen = false;
    }

    const bool free_mode = settings.mode == Mode::Free;
    if (std::holds_alternative<platform::TargetState::NoWindow>(state.kind)) {
      // 5.
      if (docked || silent || collapsed) {
        // The window stays in docked style while hidden, so it can go straight back into place
        // when Lightroom shows a window again.
        stack(Stacking{Stacking::Hidden{}});
        status = free_mode ? DockStatus{DockStatus::Free{}}
                 : docked  ? DockStatus{DockStatus::Hidden{}}
                           : DockStatus{DockStatus::WaitingForLightroom{}};
      } else if (free_mode) {
        // The photographer may move a free window at any time, so its place is picked up here too.
        if (auto frame = window_->frame()) remember_free_frame(*frame);
        status = DockStatus{DockStatus::Free{}};
      } else {
        status = DockStatus{DockStatus::WaitingForLightroom{}};
      }
    } else if (not_running) {
      // 6.
      bool decided = false;
      if (quitting) {
        stack(Stacking{Stacking::Hidden{}});
      } else if (docked && !closed_seen &&
                 (gone_since ? whole_seconds(*gone_since, now) < closed_grace.count() : true)) {
        // The first step without Lightroom starts the wait. At 11.9 s the whole seconds are 11 and
        // the window stays hidden; from 12 s on the other branch runs.
        if (!gone_since) gone_since = now;
        // The window waits hidden in case Lightroom comes back.
        lightroom.reset();
        stack(Stacking{Stacking::Hidden{}});
      } else {
        // A silent window stays docked after this branch. Without this mark, the cleared
        // `gone_since` would start a new wait on the next step.
        if (gone_since) closed_seen = true;
        gone_since.reset();
        if (!docked && free_mode) {
          lightroom.reset();
          free_unless_silent(now);
          status = DockStatus{DockStatus::Free{}};
          decided = true;
        } else {
          // Must come before `free_unless_silent`, which can clear `docked`. `status` still holds
          // the previous step's value here.
          if (docked || status.is<DockStatus::NeedsPermission>()) notice = DockNotice::LightroomClosed;
          lightroom.reset();
          free_unless_silent(now);
        }
      }
      if (!decided)
        status = free_mode ? DockStatus{DockStatus::Free{}} : DockStatus{DockStatus::WaitingForLightroom{}};
    } else {
      // 7.
      step_window(*w, now, active);
    }
    // 8. This update's lists go.
    displays_.clear();
  }

  // 9. Finish.
  if (save_at && now >= *save_at) {
    // Cleared before the write, so a failed save is not tried again until another change schedules
    // one.
    save_at.reset();
    save();
  }
  const bool tab_now = collapsed && tab_shown;
  // Two docked statuses also differ when the side or the inside flag changed, for example from
  // beside the window to over the panel.
  const bool status_changed = status_index(before) != status_index(status) ||
                              (status.docked() != nullptr && before.docked() != nullptr && *status.docked() != *before.docked());
  if (status_changed || notice != notice_before || tab_now != tab_before) {
    const std::string line = fmt::format("{} {}{}", debug_text(status), debug_text(notice), tab_now ? " collapsed" : "");
    echo(line);
    event(line);
    ask_repaint();
  }
}

// Handles a step in which Lightroom has a main window. It first works out whether the photographer
// has just switched to Lightroom, then splits on whether that window can be seen. A window found
// also ends any notice.
void Controller::step_window(const platform::TargetWindow& w, Instant now, bool active) {
  lightroom = w.frame;
  notice.reset();
  const bool free_mode = settings.mode == Mode::Free;

  // The front trigger: the moment the photographer clicks into Lightroom.
  bool trigger = false;
  // While Lightroom is off screen, the memory of who was in front stays as it was.
  if (w.on_screen) {
    const bool visible = window_->is_visible();
    if (visible && !shown_once) {
      shown_once = true;
      front_until = now + front_hold;
    }
    if (was_away) {
      was_away = false;
      front_until = now + front_hold;
    }
    if (active) {
      if (visible) lightroom_was_front = false;
    } else if (w.active) {
      // Fires only on the change to Lightroom being active. A switch within the hold is used up:
      // one made 2 s after the window appeared does not fire, nor does it at 3 s, because
      // `lightroom_was_front` is already true by then.
      trigger = !lightroom_was_front && (!front_until || now >= *front_until);
      lightroom_was_front = true;
    } else {
      lightroom_was_front = false;
    }
  }

  const auto found = regions::classify(w.frame, w.children);
  const bool lightroom_visible = w.on_screen && !w.minimized && !w.hidden;
  if (lightroom_visible) {
    seen = Seen{w.frame, found};
    const bool front = active || w.active;
    const layout::Input input{found, w.frame, w.fullscreen};
    // With Lightroom in full screen, a window in free mode goes on to `place_docked` instead of
    // being left free.
    if (free_mode && !w.fullscreen && !collapsed) {
      free_unless_silent(now);
      status = DockStatus{DockStatus::Free{}};
      return;
    }
    if (free_mode && collapsed) {
      // The tab of a free window.
      style();
      displays_ = window_->displays();
      if (auto tab = layout::tab_place(input, settings.side, settings, displays_)) {
        set_frame(*tab);
        tab_shown = true;
        silent = false;
        if (hidden_by_choice) {
          hidden_by_choice = false;
          window_->set_app_hidden(false);
        }
        // The same choices as `docked_stacking(w, front, false)`; keep the two in step.
        stack(w.moving  ? Stacking{Stacking::Hidden{}}
              : w.modal ? Stacking{Stacking::Above{w.id}}
              : front   ? Stacking{Stacking::Floating{}}
                        : Stacking{Stacking::Above{w.top_id}});
      } else {
        stack(Stacking{Stacking::Hidden{}});
      }
      status = DockStatus{DockStatus::Free{}};
      return;
    }
    place_docked(w, input, front, trigger);
    return;
  }

  // Lightroom's window is out of sight.
  if (free_mode && !collapsed) {
    free_unless_silent(now);
    status = DockStatus{DockStatus::Free{}};
    return;
  }
  const bool merely_off_screen = !w.on_screen && !w.minimized && !w.hidden;
  const bool on_other_space = window_->is_visible() && !window_->on_active_space();
  // A docked window that is itself on another Space is left alone: nothing of it shows here, so
  // there is nothing to hide.
  if (!(merely_off_screen && docked && on_other_space)) {
    if (!docked) style();
    stack(Stacking{Stacking::Hidden{}});
  }
  status = free_mode ? DockStatus{DockStatus::Free{}} : DockStatus{DockStatus::Hidden{}};
}

// The order of the tests matters: a moving Lightroom hides the window even when it is in front.
// Only a full window beside Lightroom may go below its main window, since the two do not overlap;
// a tab or a window over the panel would be covered there, so it goes above the frontmost one.
Stacking Controller::docked_stacking(const platform::TargetWindow& w, bool front, bool beside) const {
  if (w.moving) return Stacking{Stacking::Hidden{}};
  if (w.modal) return Stacking{Stacking::Above{w.id}};
  if (front) return Stacking{Stacking::Floating{}};
  if (beside && !tab_shown) return Stacking{Stacking::Below{w.id}};
  return Stacking{Stacking::Above{w.top_id}};
}

void Controller::place_docked(const platform::TargetWindow& w, const layout::Input& input, bool front, bool trigger) {
  const bool free_mode = settings.mode == Mode::Free;
  displays_ = window_->displays();
  const layout::Placement placement = layout::place(input, displays_, settings);
  if (std::holds_alternative<layout::Placement::GoFree>(placement.kind)) {
    go_free();
    status = DockStatus{DockStatus::Free{}};
    return;
  }
  if (std::holds_alternative<layout::Placement::Hide>(placement.kind)) {
    style();
    stack(Stacking{Stacking::Hidden{}});
    status = free_mode ? DockStatus{DockStatus::Free{}} : DockStatus{DockStatus::Hidden{}};
    return;
  }
  const auto& placed = std::get<layout::Placement::Placed>(placement.kind);
  Rect rect = placed.rect;
  // Done before the test of `collapsed`, so the tab appears in this same step. A window beside
  // Lightroom covers nothing and stays open.
  if (trigger && placed.inside && settings.auto_collapse) collapsed = true;
  if (collapsed) {
    const auto tab = layout::tab_place(input, placed.side, settings, displays_);
    if (!tab) {
      style();
      stack(Stacking{Stacking::Hidden{}});
      status = DockStatus{DockStatus::Hidden{}};
      return;
    }
    rect = *tab;
    // Must be set before `docked_stacking` is called, which reads it.
    tab_shown = true;
  }
  style();
  set_frame(rect);
  silent = false;
  if (hidden_by_choice) {
    hidden_by_choice = false;
    window_->set_app_hidden(false);
  }
  if (placed.inside) {
    // True only when that panel column was really found in this snapshot; a window placed inside
    // without one does not count.
    over_panel = placed.side == Side::Left ? input.regions.left.has_value() : input.regions.right.has_value();
    stack(docked_stacking(w, front, false));
  } else {
    over_panel = false;
    stack(docked_stacking(w, front, true));
  }
  status = DockStatus{DockStatus::Docked{placed.side, placed.inside}};
}

// Asked on every step, this applies a stacking when it is new or when the window no longer holds
// it. `stacked` is what was last applied, `restacked` what was last repeated because the window
// had moved out of place.
void Controller::stack(const Stacking& s) {
  const bool same = same_stacking(stacked, s);
  // Normal skips the visibility test, so a free window that is out of view is not forced back by
  // each step.
  if (!std::holds_alternative<Stacking::Normal>(s.kind)) {
    const bool visible = window_->is_visible();
    const bool hidden = std::holds_alternative<Stacking::Hidden>(s.kind);
    const bool as_asked = hidden ? !visible : (visible && window_->on_active_space());
    if (!as_asked) {
      restacked.reset();
      if (same)
        apply_stacking(s, visible ? " (again: on another Space)" : " (again: the window had lost it)", false);
      else
        apply_stacking(s, "", false);
      return;
    }
  }
  if (window_->in_place(s)) {
    restacked.reset();
    if (!same) apply_stacking(s, "", false);
    return;
  }
  if (!same) {
    // One repeat only. If the window is still out of place on the next step, nothing more is done
    // until `in_place` succeeds or another stacking is asked for, which avoids an endless contest
    // over the order.
    apply_stacking(s, "", false);
  } else if (!same_stacking(restacked, s)) {
    apply_stacking(s, " (again: moved out of place)", true);
  }
}

void Controller::apply_stacking(const Stacking& s, std::string_view reason, bool moved_out) {
  const std::string line = fmt::format("stacking {}{}", platform::describe(s), reason);
  echo(line);
  event(line);
  window_->set_stacking(s);
  stacked = s;
  if (moved_out)
    restacked = s;
  else
    restacked.reset();
}

void Controller::style() {
  // Only the change into docked style: restyling every step would drop the
  // stacking each time.
  if (docked) return;
  // The free frame has to be read before the window is docked and moved, or the docked place would
  // be stored as the free one.
  if (auto frame = window_->frame()) {
    settings.free_frame = *frame;
    schedule_save();
  }
  window_->set_docked(true);
  docked = true;
  // The new style makes the old records worthless; with them cleared, the next `stack` call
  // applies its stacking afresh.
  last_frame.reset();
  stacked.reset();
}

void Controller::go_free() {
  // Already free: the window is only stacked normally and its present frame noted, so the
  // photographer's own moves stand.
  if (!docked) {
    stack(Stacking{Stacking::Normal{}});
    last_frame = window_->frame();
    return;
  }
  const auto displays = window_->displays();
  const auto current = window_->frame();
  std::optional<Rect> target;
  // The stored free frame comes first, then the last known frame, each only if it can still be
  // grabbed. Otherwise `free_fallback` gets the stored size, if any, and the last frame as its
  // anchor.
  if (settings.free_frame && grabbable(*settings.free_frame, displays)) {
    target = settings.free_frame;
  } else if (last_frame && grabbable(*last_frame, displays)) {
    target = last_frame;
  } else {
    std::optional<layout::Size> size;
    if (settings.free_frame) size = layout::Size{settings.free_frame->w, settings.free_frame->h};
    target = layout::free_fallback(size, last_frame, displays);
  }
  // Worked out before `last_frame` is cleared below.
  const bool was_tab = (current && is_tab(*current)) || (last_frame && is_tab(*last_frame));
  window_->set_docked(false);
  docked = false;
  last_frame.reset();
  stacked.reset();
  if (was_tab) window_->shape_changed();
  if (target) window_->set_frame(*target);
  stack(Stacking{Stacking::Normal{}});
  // Read back from the window, as the frame it took may differ from the one requested.
  last_frame = window_->frame();
}

void Controller::free_unless_silent(Instant /*now*/) {
  if (silent) {
    stack(Stacking{Stacking::Hidden{}});
    return;
  }
  go_free();
  if (!docked) {
    if (auto frame = window_->frame(); frame && !is_tab(*frame)) remember_free_frame(*frame);
  }
}

// Compares with the window's real frame where it has one, so a window that was moved away is put
// back, while one already in place is not touched. The shape change is announced before the move:
// going from a 16 pt tab to 340 pt crosses, from 340 to 400 does not.
void Controller::set_frame(const Rect& r) {
  const std::optional<Rect> reference = window_->frame() ? window_->frame() : last_frame;
  if (reference && !differs(*reference, r)) return;
  const bool crosses = reference ? is_tab(*reference) != is_tab(r) : is_tab(r);
  if (crosses) window_->shape_changed();
  window_->set_frame(r);
  last_frame = r;
}

// Runs in full even when the mode is unchanged, so choosing the same mode again still clears the
// notice and renews a failed permission check.
void Controller::set_mode(Mode mode) {
  settings.mode = mode;
  notice.reset();
  forget_permission_check();
  schedule_save();
  update(now());
}

void Controller::set_side(Side side) {
  settings.side = side;
  schedule_save();
  update(now());
}

void Controller::set_width(double width) {
  // 1000 becomes 640, 333.4 becomes 333, and a NaN or infinite width becomes 340.
  double w = std::isfinite(width) ? std::round(std::clamp(width, 320.0, 640.0)) : 340;
  // Beside Lightroom the width also gives way to the free space: with 450.7 pt of room, 500
  // becomes 450. The floor of 320 holds even when the room is smaller.
  if (const auto* d = status.docked(); d != nullptr && !d->inside && lightroom) {
    const auto displays = window_->displays();
    if (auto space = layout::room(*lightroom, d->side, displays))
      w = std::min(w, std::max(std::floor(*space), 320.0));
  }
  if (w == settings.width) return;
  settings.width = w;
  schedule_save();
  update(now());
}

void Controller::set_calibration(std::optional<Calibration> c) {
  if (c) {
    double top = std::round(std::max(c->top, 0.0));
    double bottom = std::round(std::max(c->bottom, 0.0));
    if (lightroom) {
      // At least 200 pt must remain between the two insets. With a height of 900 the limit is 700:
      // going from 300/300 to 300/450 leaves the top unchanged, so the bottom is cut to 400.
      const double limit = std::max(lightroom->h - 200, 0.0);
      if (top + bottom > limit) {
        // The edge that moved gives way.
        if (settings.calibration && settings.calibration->top != top)
          top = std::max(limit - bottom, 0.0);
        else
          bottom = std::max(limit - top, 0.0);
      }
    }
    const Calibration next{top, bottom};
    if (settings.calibration == next) return;
    settings.calibration = next;
  } else {
    if (!settings.calibration) return;
    settings.calibration.reset();
  }
  schedule_save();
  update(now());
}

void Controller::set_auto_collapse(bool on) {
  if (settings.auto_collapse == on) return;
  settings.auto_collapse = on;
  schedule_save();
  update(now());
}

void Controller::set_collapsed(bool value) {
  if (collapsed == value) return;
  collapsed = value;
  update(now());
  // Asked for outright, because `update` repaints only when the status, the notice or the visible
  // tab changed.
  ask_repaint();
}

void Controller::hide_by_choice() {
  hidden_by_choice = true;
  update(now());
  window_->set_app_hidden(true);
  ask_repaint();
}

void Controller::bring_front_at(Instant now) {
  front_until = now + front_hold;
  bool done = false;
  const bool is_docked_shown = [&] { return docked && !status.is<DockStatus::Hidden>(); }();
  if (tab_shown && window_->raises_first()) {
    window_->bring_front();
    done = true;
    // Records the raise without calling `set_stacking`, so that a later request for another
    // stacking counts as a change and is applied.
    if (is_docked_shown) stacked = Stacking{Stacking::Floating{}};
  }
  const bool was_hidden = hidden_by_choice;
  if (hidden_by_choice) {
    hidden_by_choice = false;
    window_->set_app_hidden(false);
  }
  const bool was_silent = silent;
  silent = false;
  if (was_hidden || was_silent || collapsed) {
    collapsed = false;
    update(now);
  }
  // Without the early raise, the window comes forward only after `update` has put it in its place.
  if (!done) {
    window_->bring_front();
    if (docked && !status.is<DockStatus::Hidden>()) stacked = Stacking{Stacking::Floating{}};
  }
}

void Controller::save() {
  if (!docked) {
    // Comes before the folder test, so the free frame is kept in memory even when there is nowhere
    // to save it.
    if (auto frame = window_->frame(); frame && !is_tab(*frame)) settings.free_frame = *frame;
  }
  if (!settings_dir) return;
  if (auto saved = DockSettings::save(settings, *settings_dir); !saved)
    std::fputs(fmt::format("parvel-window: cannot save the dock settings: {}\n", saved.error().text).c_str(), stderr);
}

void Controller::open_permission_settings() {
  tracker_->open_permission_settings();
  // Even a granted answer is dropped, so the next update asks again.
  permission_checked_at.reset();
}

void Controller::log_events_to(const std::filesystem::path& path) {
  if (log_ != nullptr) {
    std::fclose(log_);
    log_ = nullptr;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked only on opening: a log above the limit starts empty, one exactly at it is
  // appended to. If the size cannot be read, for instance because there is no file yet, the log is
  // opened for appending.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (!ec && size > log_limit ? O_TRUNC : O_APPEND);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return;
  log_ = ::fdopen(fd, "a");
  if (log_ == nullptr) {
    ::close(fd);
    return;
  }
  event("started");
}

void Controller::event(std::string_view text) {
  if (log_ == nullptr) return;
  // Wall-clock time, unlike the steps themselves, which run on the controller's own clock.
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const double secs = std::max(0.0, std::chrono::duration<double>(since).count());
  (void)std::fputs(fmt::format("{:.3f} {}\n", secs, text).c_str(), log_);
  (void)std::fflush(log_);
}

// Lightroom's frame with the inner edges of the panels seen in the last step: a left column from 0
// to 300 gives `left` 300. When its window was out of sight, `seen` is empty and only the frame is
// filled in.
std::optional<Controller::Area> Controller::lightroom_area() const {
  if (!lightroom) return std::nullopt;
  Area area{*lightroom, {}, {}, {}, {}};
  if (seen) {
    if (seen->regions.left) area.left = seen->regions.left->right();
    if (seen->regions.right) area.right = seen->regions.right->x;
    if (seen->regions.filmstrip) area.bottom = seen->regions.filmstrip->y;
  }
  return area;
}

}  // namespace parvel_ui::dock::controller
