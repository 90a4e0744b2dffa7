// The cancel token shared between threads: an atomic flag, and wakers that
// blocked waits register so that a cancel interrupts them at once. Copies of a
// token share one flag.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace anthropic {

class Cancel {
 public:
  Cancel();

  // Sets the flag and wakes every current waiter. Any thread, any number of times.
  void cancel() const;
  // Clears the flag; wakes nobody.
  void reset() const;
  bool is_cancelled() const;

  // While the returned guard lives, `wake` is called on every cancel (under the
  // token's lock: it must not subscribe or unsubscribe itself).
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

   private:
    friend class Cancel;
    struct State;
    std::shared_ptr<State> state_;
    std::uint64_t id_ = 0;
  };
  Subscription subscribe(std::function<void()> wake) const;

  // A token nobody cancels, for callers without one.
  static const Cancel& never();

 private:
  std::shared_ptr<Subscription::State> state_;
};

}  // namespace anthropic
