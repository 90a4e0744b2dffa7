// A virtual clock for the retry loop and a client against the stand-in server.
#pragma once

#include <mutex>
#include <vector>

#include "tandel_api_client/client.hpp"
#include "tandel_testing/server_peer.hpp"

namespace tandel_api_client::testing {

// Stands in for real time in the retry and polling tests: a sleep returns at once, moves the clock
// forward and is logged for later comparison. A mutex guards the elapsed time and the log.
class VirtualClock final : public Clock {
 public:
  std::chrono::steady_clock::time_point now() override {
    std::lock_guard lock(mutex_);
    return std::chrono::steady_clock::time_point{} + elapsed_;
  }
  // A cancelled wait is still logged and counted; only the result tells the caller to stop.
  bool sleep(nanoseconds d, const anthropic::Cancel& cancel) override {
    std::lock_guard lock(mutex_);
    waits_.push_back(d);
    elapsed_ += d;
    return !cancel.is_cancelled();
  }
  std::vector<nanoseconds> waits() const {
    std::lock_guard lock(mutex_);
    return waits_;
  }

 private:
  mutable std::mutex mutex_;
  nanoseconds elapsed_{0};
  std::vector<nanoseconds> waits_;
};

inline Client make_client(const std::string& url, std::optional<std::string> token = std::nullopt,
                          std::shared_ptr<Clock> clock = nullptr, ClientPolicy policy = {}) {
  // Throws on failure, since GoogleTest's ASSERT macros need a function returning void.
  auto c = Client::create(url, std::move(token), policy, Client::Setup{std::nullopt, std::move(clock)});
  if (!c) throw std::runtime_error(c.error().display());
  return std::move(*c);
}

}  // namespace tandel_api_client::testing
