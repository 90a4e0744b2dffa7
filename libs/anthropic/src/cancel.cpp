// The cancel token: a flag plus the wakers of the waits blocked on it.
#include "anthropic/cancel.hpp"

#include <atomic>
#include <map>
#include <mutex>

namespace anthropic {

struct Cancel::Subscription::State {
  std::atomic<bool> flag{false};
  std::mutex mutex;
  std::uint64_t next_id = 1;
  std::map<std::uint64_t, std::function<void()>> wakers;

  // Waits for the mutex while cancel() runs the wakers, so once this returns the waker is not
  // running and what it captured may be destroyed.
  void remove(std::uint64_t id) {
    std::lock_guard lock(mutex);
    wakers.erase(id);
  }
};

Cancel::Cancel() : state_(std::make_shared<Subscription::State>()) {}

// The flag is set before the wakers run, so a woken wait that tests is_cancelled() sees it. The
// wakers run under the mutex, so one must not subscribe to this token or drop a subscription of
// it.
void Cancel::cancel() const {
  state_->flag.exchange(true);
  std::lock_guard lock(state_->mutex);
  for (auto& [id, wake] : state_->wakers) wake();
}

void Cancel::reset() const { state_->flag.exchange(false); }

bool Cancel::is_cancelled() const { return state_->flag.load(); }

// A token already cancelled does not call the new waker; the caller must test is_cancelled() after
// subscribing, as ChannelBody::next does.
Cancel::Subscription Cancel::subscribe(std::function<void()> wake) const {
  Subscription s;
  std::lock_guard lock(state_->mutex);
  s.state_ = state_;
  s.id_ = state_->next_id++;
  state_->wakers.emplace(s.id_, std::move(wake));
  return s;
}

const Cancel& Cancel::never() {
  static const Cancel token;
  return token;
}

Cancel::Subscription::Subscription(Subscription&& other) noexcept
    : state_(std::move(other.state_)), id_(other.id_) {}

Cancel::Subscription& Cancel::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    if (state_) state_->remove(id_);
    state_ = std::move(other.state_);
    id_ = other.id_;
  }
  return *this;
}

Cancel::Subscription::~Subscription() {
  if (state_) state_->remove(id_);
}

}  // namespace anthropic
