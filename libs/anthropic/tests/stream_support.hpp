// Test bodies for the message stream: a scripted body whose waits run on a
// fake clock (so an idle time-out takes no real time), and a summary of an
// answer as one JSON text for golden comparisons.
#pragma once

#include <chrono>
#include <deque>
#include <string>

#include "anthropic/stream.hpp"

namespace anthropic::testing {

class FakeClock {
 public:
  stream::TimePoint now() const { return now_; }
  void advance(std::chrono::nanoseconds d) { now_ += std::chrono::duration_cast<stream::Clock::duration>(d); }

 private:
  stream::TimePoint now_{std::chrono::hours(1)};
};

// Each item arrives `delay` after the previous one, on the fake clock. A wait
// whose deadline comes first moves the clock to the deadline and gives nothing,
// with the item still pending.
class ScriptedBody final : public stream::Body {
 public:
  struct Step {
    std::chrono::nanoseconds delay{0};
    stream::BodyItem item;
  };

  ScriptedBody(FakeClock& clock, std::deque<Step> steps) : clock_(clock), steps_(std::move(steps)) {}

  std::optional<stream::BodyItem> next(std::optional<stream::TimePoint> deadline, const Cancel& cancel) override {
    ++calls;
    if (cancel.is_cancelled()) return std::nullopt;
    if (steps_.empty()) return stream::BodyItem(stream::BodyEnd{});
    Step& step = steps_.front();
    const auto due = clock_.now() + std::chrono::duration_cast<stream::Clock::duration>(step.delay);
    if (deadline && *deadline < due) {
      step.delay -= *deadline - clock_.now();
      clock_.advance(*deadline - clock_.now());
      return std::nullopt;
    }
    clock_.advance(step.delay);
    auto item = std::move(step.item);
    steps_.pop_front();
    return item;
  }

  int calls = 0;

 private:
  FakeClock& clock_;
  std::deque<Step> steps_;
};

// The chunks of `bytes`, all arriving at once.
std::deque<ScriptedBody::Step> chunks_of(const std::vector<std::string>& chunks);

// One JSON text holding every field of an answer, for golden files.
std::string summary(const types::MessageResponse& answer);

}  // namespace anthropic::testing
