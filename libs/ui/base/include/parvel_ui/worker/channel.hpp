// A small unbounded channel between threads: any number of senders, one
// receiver. Sends never block; the receiver takes without waiting, or waits
// with or without a deadline. Closed once every sender or the receiver is gone.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace parvel_ui::worker {

template <class T>
class Channel {
  struct State {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<T> items;
    std::size_t senders = 0;
    bool receiver = true;
  };

 public:
  enum class Wait { Got, Empty, TimedOut, Closed };

  class Sender {
   public:
    Sender() = default;
    explicit Sender(std::shared_ptr<State> state) : state_(std::move(state)) { attach(); }
    Sender(const Sender& other) : state_(other.state_) { attach(); }
    Sender(Sender&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Sender& operator=(Sender other) noexcept {
      std::swap(state_, other.state_);
      return *this;
    }
    ~Sender() { detach(); }

    // False when the receiver is gone; the value is dropped then.
    bool send(T value) const {
      if (!state_) return false;
      {
        std::lock_guard lock(state_->mutex);
        if (!state_->receiver) return false;
        state_->items.push_back(std::move(value));
      }
      state_->ready.notify_one();
      return true;
    }

   private:
    void attach() {
      if (!state_) return;
      std::lock_guard lock(state_->mutex);
      ++state_->senders;
    }
    void detach() {
      if (!state_) return;
      {
        std::lock_guard lock(state_->mutex);
        --state_->senders;
      }
      state_->ready.notify_all();
      state_.reset();
    }
    std::shared_ptr<State> state_;
  };

  class Receiver {
   public:
    Receiver() = default;
    explicit Receiver(std::shared_ptr<State> state) : state_(std::move(state)) {}
    Receiver(Receiver&&) noexcept = default;
    Receiver& operator=(Receiver&& other) noexcept {
      close();
      state_ = std::move(other.state_);
      return *this;
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() { close(); }

    // Never waits; none when nothing is queued (closed or not).
    std::optional<T> try_recv() {
      std::lock_guard lock(state_->mutex);
      return pop();
    }
    // Waits until a value arrives or every sender is gone.
    std::optional<T> recv() {
      std::unique_lock lock(state_->mutex);
      state_->ready.wait(lock, [&] { return !state_->items.empty() || state_->senders == 0; });
      return pop();
    }
    // Waits at most until the deadline; `why` tells a time-out from a closed channel.
    std::optional<T> recv_until(std::chrono::steady_clock::time_point deadline, Wait& why) {
      std::unique_lock lock(state_->mutex);
      const bool woke =
          state_->ready.wait_until(lock, deadline, [&] { return !state_->items.empty() || state_->senders == 0; });
      if (auto value = pop()) {
        why = Wait::Got;
        return value;
      }
      why = woke ? Wait::Closed : Wait::TimedOut;
      return std::nullopt;
    }
    bool closed() const {
      std::lock_guard lock(state_->mutex);
      return state_->senders == 0 && state_->items.empty();
    }

   private:
    // GCC 12 takes a command moved out of the queue for uninitialized (a false
    // report from inside std::variant's move); the warning is off here alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
    std::optional<T> pop() {
      if (state_->items.empty()) return std::nullopt;
      T value = std::move(state_->items.front());
      state_->items.pop_front();
      return value;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    void close() {
      if (!state_) return;
      std::lock_guard lock(state_->mutex);
      state_->receiver = false;
      state_->items.clear();
    }
    std::shared_ptr<State> state_;
  };

  static std::pair<Sender, Receiver> make() {
    auto state = std::make_shared<State>();
    return {Sender(state), Receiver(state)};
  }
};

}  // namespace parvel_ui::worker
