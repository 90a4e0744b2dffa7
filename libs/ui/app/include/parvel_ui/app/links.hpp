// What the App holds of the threads it talks to, as small interfaces: the
// window gives the real workers, tests give doubles. And the clock it reads.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "parvel_ui/account/account.hpp"
#include "parvel_ui/worker/types.hpp"

namespace parvel_ui::worker {
class Worker;
}

namespace parvel_ui::app {

// Monotonic time for the timers, Unix seconds for the files and the updater.
struct AppClock {
  std::function<std::chrono::steady_clock::time_point()> now;
  std::function<std::int64_t()> unix_now;

  static AppClock system();
  // Whole seconds since 1970; 0 when the clock reads before it.
  std::uint64_t unix_secs() const;
};

// The agent worker as the App uses it.
class AgentLink {
 public:
  virtual ~AgentLink() = default;
  // False when the "agent" thread has ended (the command is dropped).
  virtual bool send(worker::Command command) = 0;
  // Stop: the running or next queued turn ends.
  virtual void cancel() = 0;
  virtual std::optional<worker::Update> try_recv() = 0;
  // Rests the "poll" and "requests" threads.
  virtual void set_paused(bool paused) = 0;
};

// The real worker behind the link.
std::unique_ptr<AgentLink> link_worker(worker::Worker worker);

// The "account" thread as the App uses it.
class AccountLink {
 public:
  virtual ~AccountLink() = default;
  virtual void request(account::AccountRequest request) = 0;
  virtual std::optional<account::AccountUpdate> try_recv() = 0;
};

}  // namespace parvel_ui::app
