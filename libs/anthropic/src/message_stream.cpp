// The message stream: body chunks → server-sent events → stream events →
// accumulator, one event per call, with a fresh idle deadline for every wait
// on the body. All state lives in the stream, so a wait abandoned on cancel
// loses nothing.
#include <fmt/format.h>

#include "anthropic/stream.hpp"

namespace anthropic::stream {

// Without an idle timeout the waits have no deadline. An empty now function is replaced by the
// real clock, so deadline() can call now_ without a test.
MessageStream::MessageStream(std::unique_ptr<Body> body, std::optional<std::string> request_id,
                             std::optional<std::chrono::nanoseconds> idle_timeout, std::function<TimePoint()> now,
                             StreamLimits limits)
    : accumulator_(limits.tool_input),
      parser_(limits.line_and_event),
      request_id_(std::move(request_id)),
      idle_timeout_(idle_timeout),
      body_(std::move(body)),
      now_(now ? std::move(now) : std::function<TimePoint()>([] { return Clock::now(); })) {}

error::Error MessageStream::protocol(std::string text) const { return error::Error::unexpected(std::move(text), request_id_); }

std::optional<TimePoint> MessageStream::deadline() const {
  if (!idle_timeout_) return std::nullopt;
  const TimePoint now = now_();
  // The test below subtracts now from the maximum instead of adding the timeout first, since that
  // addition could itself overflow. A negative timeout also means no deadline.
  const auto timeout = std::chrono::duration_cast<Clock::duration>(*idle_timeout_);
  // A deadline past the clock's range is no limit at all.
  if (timeout.count() < 0 || timeout > TimePoint::max() - now) return std::nullopt;
  return now + timeout;
}

// An error event is turned into a failure before the accumulator sees it. Other events are applied
// first and then returned, so the answer already includes whatever the caller receives.
std::expected<StreamEvent, error::Error> MessageStream::handle(std::string_view data) {
  auto event = StreamEvent::from_json(data);
  if (!event) return std::unexpected(protocol(std::move(event).error()));
  if (auto* e = std::get_if<StreamEvent::Error>(&event->kind))
    return std::unexpected(error::Error(error::ApiError::from_stream(std::move(e->error), request_id_)));
  if (auto applied = accumulator_.apply(*event); !applied) return std::unexpected(protocol(std::move(applied).error()));
  return std::move(*event);
}

// Queued events are served before the body is waited on: a chunk completing three events answers
// three calls with one wait. Once ended_ is set, later calls return End, so a failure is reported
// a single time.
std::expected<Next, error::Error> MessageStream::next_event(const Cancel& cancel) {
  std::vector<sse::SseEvent> completed;
  while (!ended_) {
    while (!pending_.empty()) {
      sse::SseEvent next = std::move(pending_.front());
      pending_.pop_front();
      if (next.data.empty()) continue;
      auto event = handle(next.data);
      if (!event) {
        ended_ = true;
        return std::unexpected(std::move(event).error());
      }
      return Next(std::move(*event));
    }

    auto item = body_->next(deadline(), cancel);
    if (!item) {
      // Tested before the timeout, so a cancel that coincides with the deadline counts as a
      // cancel. ended_ stays false and the parser keeps its partial input, so a later call resumes
      // the stream.
      if (cancel.is_cancelled()) return Next(Cancelled{});
      if (!idle_timeout_) continue;  // a spurious wake without a deadline
      ended_ = true;
      return std::unexpected(error::Error(error::Error::Timeout{request_id_, *idle_timeout_, std::string(error::stream_subject)}));
    }
    if (auto* chunk = std::get_if<std::string>(&*item)) {
      completed.clear();
      parser_.push_into(*chunk, completed);
      for (auto& e : completed) pending_.push_back(std::move(e));
      // Setting ended_ here also abandons the events just queued from this chunk, as later calls
      // skip the loop.
      if (parser_.overflowed()) {
        ended_ = true;
        return std::unexpected(protocol(fmt::format("a server-sent event line or event is larger than {} bytes",
                                                    parser_.limit())));
      }
      continue;
    }
    // The item is an error or the end of the body, and pending_ is empty by now, so no completed
    // event is lost.
    ended_ = true;
    if (auto* e = std::get_if<error::Error>(&*item)) return std::unexpected(std::move(*e));
    if (!accumulator_.stopped()) return std::unexpected(protocol("the stream ended before message_stop"));
  }
  return Next(End{});
}

// Discards the events, since handle has already applied each to the accumulator. If an earlier
// call failed, the loop meets End at once and the accumulator decides whether the answer is
// complete.
std::expected<types::MessageResponse, error::Error> MessageStream::finish() && {
  for (;;) {
    auto next = next_event();
    if (!next) return std::unexpected(std::move(next).error());
    if (std::holds_alternative<End>(*next)) break;
  }
  auto answer = std::move(accumulator_).finish();
  if (!answer) return std::unexpected(protocol(std::move(answer).error()));
  return std::move(*answer);
}

}  // namespace anthropic::stream
