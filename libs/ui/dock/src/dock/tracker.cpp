// Following Lightroom's main window: which path a snapshot takes, which window
// is the main one, when the child windows are read again, and the timers that
// wake the dock while the window moves or the button is held. Reads of the
// application are slow (another process), so drags are served from the window
// list alone.
#include <algorithm>
#include <cmath>
#include <utility>

#include "parvel_ui/dock/tracker.hpp"

namespace parvel_ui::dock::tracker {

namespace {

using std::chrono::milliseconds;
using platform::TargetState;
using platform::TargetWindow;

// Negative sides count as zero, so two of them cannot multiply into a positive area.
double tracker_area(const Rect& r) { return std::max(r.w, 0.0) * std::max(r.h, 0.0); }

bool tracker_near(const Rect& a, const Rect& b) {
  return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5 && std::abs(a.w - b.w) < 0.5 &&
         std::abs(a.h - b.h) < 0.5;
}

// Position is ignored, so a pure move is no resize; without a stored frame the answer is true,
// which forces a first read of the children.
bool tracker_resized(const std::optional<Rect>& stored, const Rect& now) {
  return !stored || std::abs(stored->w - now.w) > 0.5 || std::abs(stored->h - now.h) > 0.5;
}

void tracker_shift(std::vector<Rect>& rects, double dx, double dy) {
  for (auto& r : rects) {
    r.x += dx;
    r.y += dy;
  }
}

bool tracker_usable(const std::optional<Listed>& entry) {
  return entry && entry->bounds.w > 0 && entry->bounds.h > 0;
}

}  // namespace

// The poll timer runs for the tracker's whole life, so the listener is called even when the
// backend sends no notices.
Tracker::Tracker(std::string bundle, std::unique_ptr<Backend> backend, platform::Timers& timers)
    : bundle_(std::move(bundle)), backend_(std::move(backend)), timers_(timers) {
  poll_timer_ = timers_.start(poll_period, [this] { call_listener(); });
}

// Detaching comes first because the backend's sink captures this, as do the timer callbacks
// stopped after it.
Tracker::~Tracker() {
  detach();
  stop_timer(held_timer_);
  listener_ = nullptr;
  stop_timer(fast_timer_);
  stop_timer(poll_timer_);
}

std::optional<std::int32_t> Tracker::attached_pid() const {
  if (!attached_) return std::nullopt;
  return attached_->pid;
}

// True while the backend is not trusted, that is, while the permission is still lacking.
bool Tracker::permission() { return !backend_->trusted(); }

void Tracker::open_permission_settings() {
  if (backend_->prompt_permission()) return;
  backend_->open_permission_pane();
}

// The poll timer keeps running. Dropping the held frame makes the next snapshot with the button
// down measure movement from a new base.
void Tracker::pause() {
  stop_timer(held_timer_);
  stop_timer(fast_timer_);
  held_frame_.reset();
}

// The old function is destroyed on return, when listener_ already holds the new one; during the
// exchange call_listener() does nothing.
void Tracker::set_listener(std::function<void()> listener) {
  replacing_listener_ = true;
  auto old = std::exchange(listener_, std::move(listener));
  replacing_listener_ = false;
}

void Tracker::call_listener() {
  if (replacing_listener_ || !listener_) return;
  // A copy: the listener may replace itself while it runs.
  auto listener = listener_;
  listener();
}

// Notices only set flags and wake the listener; the reading happens later in snapshot(). A move of
// an unwatched window wakes nobody, and a resize of the watched one needs no flag because its size
// is compared on each read.
void Tracker::on_notice(Notice notice, Element element) {
  const bool concerns_watched = element != 0 && watched_ && *watched_ == element;
  switch (notice) {
    case Notice::Resized:
      if (!concerns_watched) windows_changed_ = true;
      break;
    case Notice::Moved:
      if (!concerns_watched) return;
      break;
    default:
      other_event_ = true;
      if (notice == Notice::WindowCreated || notice == Notice::ApplicationShown ||
          notice == Notice::WindowDeminiaturized) {
        windows_changed_ = true;
        main_changed_ = true;
      }
      if (notice == Notice::MainWindowChanged || notice == Notice::ElementDestroyed) main_changed_ = true;
      break;
  }
  call_listener();
}

// Both flags are raised so that the next full read chooses the main window and reads the children
// anew. If the backend refuses, attached_ stays empty.
bool Tracker::attach(std::int32_t pid) {
  detach();
  if (!backend_->attach(pid, [this](Notice n, Element e) { on_notice(n, e); })) return false;
  Attached a;
  a.pid = pid;
  a.trusted = backend_->trusted();
  attached_ = std::move(a);
  windows_changed_ = true;
  main_changed_ = true;
  return true;
}

// The window is unwatched while the backend is still attached. Resetting attached_ also drops the
// last result, so the next snapshot takes the full path.
void Tracker::detach() {
  if (!attached_) return;
  if (attached_->window) backend_->unwatch(*attached_->window);
  backend_->detach();
  attached_.reset();
  watched_.reset();
}

// An id of 0 means not running. A running timer is left alone, so repeated calls do not push back
// its next firing.
void Tracker::start_timer(platform::Timers::Id& id, std::chrono::nanoseconds period) {
  if (id != 0) return;
  id = timers_.start(period, [this] { call_listener(); });
}

void Tracker::stop_timer(platform::Timers::Id& id) {
  if (id == 0) return;
  timers_.stop(std::exchange(id, 0));
}

// Keeps the fast timer running until three seconds after the last change of frame: a move at 10 s
// holds it until 13 s. The first frame ever seen is no move, and a missing frame leaves
// last_frame_ as it was.
void Tracker::pace(const std::optional<Rect>& frame, Instant now) {
  if (frame) {
    if (last_frame_ && *last_frame_ != *frame) moved_at_ = now;
    last_frame_ = frame;
  }
  if (moved_at_ && now - *moved_at_ < std::chrono::seconds(3)) {
    start_timer(fast_timer_, fast_period);
  } else {
    stop_timer(fast_timer_);
  }
}

// Needs attached_ to be set. Finds the main window in the window list by its geometry, then takes
// the other visible entries as its children.
void Tracker::read_children(const Rect& frame, Instant now) {
  auto& a = *attached_;
  std::vector<Listed> entries = backend_->windows_of(a.pid);
  std::erase_if(entries, [](const Listed& e) { return e.layer != 0; });

  const Listed* matched = nullptr;
  for (const auto& e : entries) {
    if (!tracker_near(e.bounds, frame)) continue;
    // On equal areas the later entry wins. The pointer aims into entries, which must not change
    // from here on.
    if (matched == nullptr || tracker_area(e.bounds) >= tracker_area(matched->bounds)) matched = &e;
  }
  // Without a match the earlier window_id and on_screen stay in force.
  if (matched != nullptr) {
    a.window_id = matched->number;
    a.on_screen = matched->on_screen;
  }
  // The first visible entry counts as the top one, which relies on the list running front to back;
  // if none is visible, the main window stands in.
  a.top_id = a.window_id;
  for (const auto& e : entries) {
    if (e.on_screen && e.alpha > 0) {
      a.top_id = e.number;
      break;
    }
  }
  a.children.clear();
  for (const auto& e : entries) {
    if (!e.on_screen || !(e.alpha > 0)) continue;
    if (matched != nullptr && e.number == matched->number) continue;
    a.children.push_back(e.bounds);
  }
  // The children's positions belong to this frame; later moves shift both by the same distance.
  a.frame = frame;
  a.children_read_at = now;
}

std::optional<Element> Tracker::main_window() {
  std::optional<Element> best;
  double best_area = 0;
  for (Element e : backend_->windows()) {
    // A window that is not standard still counts when it is known to be minimized; an unknown
    // state does not qualify it.
    if (!backend_->standard(e) && backend_->minimized(e) != true) continue;
    const auto frame = backend_->frame(e);
    if (!frame) continue;
    const double a = tracker_area(*frame);
    // The largest window wins, and the later one on a tie.
    if (!best || a >= best_area) {
      best = e;
      best_area = a;
    }
  }
  return best;
}

// Serves a snapshot from a single window list entry. The caller must have checked attached_ and
// its last result; an unusable entry returns nothing, and snapshot() falls back to full().
std::optional<TargetState> Tracker::quick(Instant now) {
  auto& a = *attached_;
  const TargetWindow& last = *a.last;
  const auto entry = backend_->window(last.id);
  if (!tracker_usable(entry)) return std::nullopt;
  const Rect bounds = entry->bounds;
  pace(bounds, now);

  const bool resized = tracker_resized(a.frame, bounds);
  // During a resize the children are read at most every 33 ms. In between, the stored size stays
  // old, so a later call still sees the resize.
  if (resized && (!a.children_read_at || now - *a.children_read_at >= milliseconds(33))) {
    read_children(bounds, now);
  } else if (std::exchange(windows_changed_, false)) {
    read_children(bounds, now);
  } else if (a.frame && (a.frame->x != bounds.x || a.frame->y != bounds.y)) {
    tracker_shift(a.children, bounds.x - a.frame->x, bounds.y - a.frame->y);
    a.frame->x = bounds.x;
    a.frame->y = bounds.y;
  }

  TargetWindow w;
  w.children = a.children;
  w.id = a.window_id;
  w.top_id = a.top_id;
  w.frame = bounds;
  w.on_screen = entry->on_screen;
  if (a.running) {
    w.active = backend_->active(a.pid);
    w.hidden = backend_->hidden(a.pid);
  } else {
    w.active = last.active;
    w.hidden = last.hidden;
  }
  // These flags come from the last full read, because asking for them would mean querying the
  // application.
  w.minimized = last.minimized;
  w.fullscreen = last.fullscreen;
  w.modal = last.modal;
  w.moving = last.moving;
  return TargetState{std::move(w)};
}

TargetState Tracker::full(Instant now) {
  other_event_ = false;
  const auto pid = backend_->running(bundle_);
  if (!pid) {
    detach();
    return TargetState{TargetState::NotRunning{}};
  }
  // An attachment made without trust is redone once the backend becomes trusted.
  const bool keep = attached_ && attached_->pid == *pid && (attached_->trusted || !backend_->trusted());
  if (!keep && !attach(*pid)) return TargetState{TargetState::NoWindow{}};
  auto& a = *attached_;

  // The watch moves only when the choice really differs; otherwise just the flag is cleared.
  if (main_changed_ || !a.window) {
    const auto choice = main_window();
    if (choice && a.window && *choice == *a.window) {
      main_changed_ = false;
    } else if (!choice && !a.window) {
      main_changed_ = false;
    } else {
      if (a.window) backend_->unwatch(*a.window);
      if (choice) backend_->watch(*choice);
      a.window = choice;
      watched_ = choice;
      windows_changed_ = true;
      main_changed_ = false;
    }
  }

  std::optional<Rect> frame;
  if (a.window) {
    frame = backend_->frame(*a.window);
    // The chosen window no longer answers, so the next snapshot must take the full path and choose
    // again.
    if (!frame) main_changed_ = true;
  }

  TargetState result;
  if (frame) {
    // Once the id is known, the window list's bounds replace the element's frame, so this path and
    // quick() measure the same thing.
    if (a.window_id != 0) {
      const auto entry = backend_->window(a.window_id);
      if (tracker_usable(entry)) frame = entry->bounds;
    }
    pace(frame, now);
    const bool resized = tracker_resized(a.frame, *frame);
    // Taken before the test below, so the flag is cleared whichever reason triggers the read.
    const bool changed = std::exchange(windows_changed_, false);
    if (!a.children_read_at || now - *a.children_read_at >= milliseconds(250) || resized || changed) {
      read_children(*frame, now);
    } else if (a.frame && (a.frame->x != frame->x || a.frame->y != frame->y)) {
      tracker_shift(a.children, frame->x - a.frame->x, frame->y - a.frame->y);
      a.frame = *frame;
    }
    TargetWindow w;
    w.children = a.children;
    w.id = a.window_id;
    w.top_id = a.top_id;
    w.frame = *frame;
    w.minimized = backend_->minimized(*a.window).value_or(false);
    w.hidden = backend_->hidden(a.pid);
    w.fullscreen = backend_->fullscreen(*a.window).value_or(false);
    w.on_screen = a.on_screen;
    w.active = backend_->active(a.pid);
    a.running = true;
    result.kind = std::move(w);
  } else if (!a.last) {
    pace(std::nullopt, now);
    result.kind = TargetState::NoWindow{};
  } else {
    // The element gave no frame, but its window may still be listed: the last result is then
    // reused, moved to the present bounds.
    const auto entry = backend_->window(a.last->id);
    if (tracker_usable(entry)) {
      pace(entry->bounds, now);
      TargetWindow w = *a.last;
      tracker_shift(w.children, entry->bounds.x - w.frame.x, entry->bounds.y - w.frame.y);
      w.frame = entry->bounds;
      w.on_screen = entry->on_screen;
      result.kind = std::move(w);
    } else {
      pace(std::nullopt, now);
      result.kind = TargetState::NoWindow{};
    }
  }

  if (attached_) {
    if (const auto* w = result.window()) {
      attached_->last = *w;
    } else {
      // Without a last result quick() cannot run, so the next snapshot is full again.
      attached_->last.reset();
    }
    attached_->read_at = now;
  }
  return result;
}

// Moving means that the frame differs from the one first seen with the button down, so dragging
// back to the start reads as not moving.
void Tracker::hold(TargetState& state, bool button, Instant now) {
  auto* w = std::get_if<TargetWindow>(&state.kind);
  if (w == nullptr) {
    held_frame_.reset();
    stop_timer(held_timer_);
    return;
  }
  if (!button) {
    held_frame_.reset();
    w->moving = false;
    stop_timer(held_timer_);
    return;
  }
  if (held_frame_) {
    w->moving = w->frame != *held_frame_;
  } else {
    held_frame_ = w->frame;
    w->moving = false;
  }
  if (w->moving || w->active) {
    // Refreshed on each held snapshot, this keeps snapshot() on the quick path for 300 ms
    // afterwards.
    held_at_ = now;
    start_timer(held_timer_, held_period);
  } else {
    stop_timer(held_timer_);
  }
}

// A held button puts off other events but not a changed main window. Otherwise a full read serves
// for 250 ms: after one at 0 ms, a snapshot at 100 ms is quick and one at 260 ms is full.
TargetState Tracker::snapshot() {
  const Instant now = timers_.now();
  const bool button = backend_->button_down();
  const bool quick_condition = button || (held_at_ && now - *held_at_ < milliseconds(300));
  bool take_full = (!quick_condition && other_event_) || main_changed_ || !attached_ || !attached_->last;
  if (!take_full) {
    take_full = !(quick_condition || (attached_->read_at && now - *attached_->read_at < milliseconds(250)));
  }
  std::optional<TargetState> result;
  if (!take_full) result = quick(now);
  if (!result) result = full(now);
  hold(*result, button, now);
  return std::move(*result);
}

}  // namespace parvel_ui::dock::tracker
