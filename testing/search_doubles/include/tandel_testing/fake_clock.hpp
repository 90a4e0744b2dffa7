// A clock for the indexer that moves only when the test moves it. Copies share
// one time, so the test keeps a copy while the indexer owns another.
// Header-only: a test that includes it links tandel_search_doubles.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "tandel_search/indexer/clock.hpp"

namespace tandel_testing {

class FakeIndexClock final : public tandel_search::indexer::clock::Clock {
 public:
  using Instant = tandel_search::indexer::clock::Instant;
  using Duration = tandel_search::indexer::clock::Duration;

  // Starts a day after the steady epoch, at Unix time 1,800,000,000.
  FakeIndexClock() : state_(std::make_shared<State>()) {}

  Instant now() const override { return state_->at; }
  std::int64_t unix() const override {
    return state_->unix_start +
           std::chrono::duration_cast<std::chrono::seconds>(state_->at - state_->start).count();
  }

  void advance(Duration d) const { state_->at += d; }
  void set_unix(std::int64_t seconds) const {
    state_->unix_start = seconds;
    state_->start = state_->at;
  }
  // Time moved on since the clock was made.
  Duration elapsed() const { return state_->at - State::origin(); }

 private:
  struct State {
    static Instant origin() { return Instant{} + std::chrono::hours(24); }
    Instant at = origin();
    Instant start = origin();
    std::int64_t unix_start = 1'800'000'000;
  };
  std::shared_ptr<State> state_;
};

}  // namespace tandel_testing
