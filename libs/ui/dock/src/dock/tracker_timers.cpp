// The UI thread's timers for docking, run by the main loop at each turn; and
// the tasks other threads post to it (the X connection's waker).
#include <utility>

#include "parvel_ui/dock/tracker.hpp"

namespace parvel_ui::dock::tracker {

TimerQueue::TimerQueue(std::function<void()> wake, Clock clock) : wake_(std::move(wake)), clock_(std::move(clock)) {}

Instant TimerQueue::now() const { return clock_ ? clock_() : std::chrono::steady_clock::now(); }

platform::Timers::Id TimerQueue::start(std::chrono::nanoseconds period, std::function<void()> fire) {
  const Id id = next_id_++;
  if (period <= std::chrono::nanoseconds::zero()) period = std::chrono::nanoseconds(1);
  timers_.emplace(id, Entry{period, now() + period, std::make_shared<std::function<void()>>(std::move(fire))});
  return id;
}

void TimerQueue::stop(Id id) { timers_.erase(id); }

void TimerQueue::post(std::function<void()> task) {
  {
    std::lock_guard lock(posted_mutex_);
    posted_.push_back(std::move(task));
  }
  if (wake_) wake_();
}

void TimerQueue::run_due() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(posted_mutex_);
    tasks.swap(posted_);
  }
  for (auto& task : tasks) task();

  const Instant at = now();
  // Timers started or stopped by a callback take effect at once, so the due
  // ones are looked up one by one rather than from a copy.
  std::vector<Id> due;
  for (const auto& [id, entry] : timers_) {
    if (entry.due <= at) due.push_back(id);
  }
  for (Id id : due) {
    auto it = timers_.find(id);
    if (it == timers_.end()) continue;
    // Skip the missed periods: a late turn fires once.
    while (it->second.due <= at) it->second.due += it->second.period;
    auto fire = it->second.fire;  // kept alive while it runs, even if stopped
    (*fire)();
  }
}

std::optional<Instant> TimerQueue::next_due() const {
  {
    std::lock_guard lock(posted_mutex_);
    if (!posted_.empty()) return now();
  }
  std::optional<Instant> next;
  for (const auto& [id, entry] : timers_) {
    if (!next || entry.due < *next) next = entry.due;
  }
  return next;
}

}  // namespace parvel_ui::dock::tracker
