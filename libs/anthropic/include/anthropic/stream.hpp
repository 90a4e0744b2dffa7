// A streamed model answer: the events of the provider's streaming format, the
// accumulator that assembles them into the whole answer, and the message stream
// that reads them from a response body with an idle time-out.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "anthropic/cancel.hpp"
#include "anthropic/error.hpp"
#include "anthropic/sse.hpp"
#include "anthropic/types.hpp"

namespace anthropic::stream {

using types::Value;

// ---- Events ---------------------------------------------------------------

struct Delta {
  struct Text {
    std::string text;
  };
  struct InputJson {
    std::string partial_json;
  };
  struct Thinking {
    std::string thinking;
  };
  struct Signature {
    std::string signature;
  };
  struct Citation {
    Value citation;
  };
  struct Unknown {
    Value value;
  };
  std::variant<Text, InputJson, Thinking, Signature, Citation, Unknown> kind;

  [[nodiscard]] static std::expected<Delta, std::string> from_value(Value value);
  // "Text(\"hi\")", "InputJson(\"{\")", "Citation({...})": for error texts.
  std::string diagnostic() const;
};

struct MessageDeltaBody {
  std::optional<types::StopReason> stop_reason;
  std::optional<std::string> stop_sequence;
  std::optional<types::StopDetails> stop_details;

  // An object (unknown keys ignored) or an array of up to three values.
  [[nodiscard]] static std::expected<MessageDeltaBody, types::JsonError> from_json(const Value& value);
};

struct StreamEvent {
  struct MessageStart {
    types::MessageResponse message;
  };
  struct ContentBlockStart {
    std::uint64_t index = 0;
    types::ContentBlock block;
  };
  struct ContentBlockDelta {
    std::uint64_t index = 0;
    Delta delta;
  };
  struct ContentBlockStop {
    std::uint64_t index = 0;
  };
  struct MessageDelta {
    MessageDeltaBody delta;
    std::optional<Value> usage;
  };
  struct MessageStop {};
  struct Ping {};
  struct Error {
    error::ErrorBody error;
  };
  struct Unknown {
    Value value;
  };
  using Kind = std::variant<MessageStart, ContentBlockStart, ContentBlockDelta, ContentBlockStop, MessageDelta,
                            MessageStop, Ping, Error, Unknown>;
  Kind kind;

  // One event's data text; an error text when it cannot be read.
  [[nodiscard]] static std::expected<StreamEvent, std::string> from_json(std::string_view data);

  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }
};

// ---- Accumulator ----------------------------------------------------------

// Applies one delta to its block; `partial_input` gathers tool-input JSON text.
[[nodiscard]] std::expected<void, std::string> apply_delta(types::ContentBlock& block, const Delta& delta,
                                             std::string& partial_input);

class Accumulator {
 public:
  // A tool input gathered past this many bytes is refused.
  static constexpr std::size_t default_input_limit = std::size_t{32} << 20;

  explicit Accumulator(std::size_t input_limit = default_input_limit) : input_limit_(input_limit) {}

  // Strict about order, lenient about kinds it does not know. After an error
  // the accumulator may be partly changed; callers stop at the first error.
  [[nodiscard]] std::expected<void, std::string> apply(const StreamEvent& event);
  // The whole answer, once a message_stop was applied.
  [[nodiscard]] std::expected<types::MessageResponse, std::string> finish() &&;

  bool stopped() const { return stopped_; }
  const std::optional<types::MessageResponse>& answer() const { return answer_; }

 private:
  std::size_t input_limit_;
  std::optional<types::MessageResponse> answer_;
  std::map<std::uint64_t, std::string> partial_inputs_;
  bool stopped_ = false;
};

// ---- Message stream -------------------------------------------------------

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

struct BodyEnd {};

// One item of a response body: a chunk of bytes, its end, or the transport's error.
using BodyItem = std::variant<std::string, BodyEnd, error::Error>;

// A response body as the HTTP client delivers it.
class Body {
 public:
  virtual ~Body() = default;
  // The next item; nothing when `deadline` passed or `cancel` fired first, in
  // which case no item is taken and the next call picks up where this one was.
  virtual std::optional<BodyItem> next(std::optional<TimePoint> deadline, const Cancel& cancel) = 0;
};

// The producer's end of a channel body: the HTTP client pushes chunks from its
// own thread. Each call returns false once the reading side is gone, so the
// producer can stop.
class BodyWriter {
 public:
  bool push(std::string chunk) const;
  bool end() const;
  bool fail(error::Error error) const;

  struct State;

 private:
  friend std::pair<BodyWriter, std::unique_ptr<Body>> channel(std::size_t);
  std::shared_ptr<State> state_;
};

// A body fed by another thread; waits use the steady clock. `max_queued` bytes
// may wait unread before push blocks.
std::pair<BodyWriter, std::unique_ptr<Body>> channel(std::size_t max_queued = std::size_t{8} << 20);

struct End {};
struct Cancelled {};
// What `next_event` gives: an event, the end of the events, or the cancel token fired
// (the stream is untouched and may be read on).
using Next = std::variant<StreamEvent, End, Cancelled>;

// Bounds on what a peer can make the stream hold.
struct StreamLimits {
  std::size_t line_and_event = sse::SseParser::default_limit;
  std::size_t tool_input = Accumulator::default_input_limit;
};

class MessageStream {
 public:
  MessageStream(std::unique_ptr<Body> body, std::optional<std::string> request_id,
                std::optional<std::chrono::nanoseconds> idle_timeout, std::function<TimePoint()> now = {},
                StreamLimits limits = StreamLimits());

  [[nodiscard]] std::expected<Next, error::Error> next_event(const Cancel& cancel = Cancel::never());
  // Reads the remaining events and hands over the whole answer.
  [[nodiscard]] std::expected<types::MessageResponse, error::Error> finish() &&;

  [[nodiscard]] std::expected<StreamEvent, error::Error> handle(std::string_view data);
  error::Error protocol(std::string text) const;

  const std::optional<std::string>& request_id() const { return request_id_; }

 private:
  std::optional<TimePoint> deadline() const;

  Accumulator accumulator_;
  sse::SseParser parser_;
  std::deque<sse::SseEvent> pending_;
  std::optional<std::string> request_id_;
  std::optional<std::chrono::nanoseconds> idle_timeout_;
  std::unique_ptr<Body> body_;
  std::function<TimePoint()> now_;
  bool ended_ = false;
};

}  // namespace anthropic::stream
