// Server-sent events: the response body of a streamed answer is cut into
// events. Only the "event" and "data" fields are read; comments, ids, retry and
// any other field are skipped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace anthropic::sse {

struct SseEvent {
  std::optional<std::string> event;
  std::string data;  // the data lines joined with LF

  bool operator==(const SseEvent&) const = default;
};

class SseParser {
 public:
  // Past this many bytes in an unfinished line or in one event's data the
  // parser stops reading: a peer cannot make it hold the whole body.
  static constexpr std::size_t default_limit = std::size_t{32} << 20;

  explicit SseParser(std::size_t limit = default_limit) : limit_(limit) {}

  // The events this chunk completed, in stream order. Chunks may split
  // anywhere, inside a line or a UTF-8 character.
  std::vector<SseEvent> push(std::string_view chunk);
  // The same, appending to `out`.
  void push_into(std::string_view chunk, std::vector<SseEvent>& out);

  // True once a line or an event went past the limit; nothing more is read.
  bool overflowed() const { return overflowed_; }
  std::size_t limit() const { return limit_; }

 private:
  void line(std::string_view bytes, std::vector<SseEvent>& out);
  // Handles every whole line of `bytes`; the first `searched` bytes are known
  // to hold no line feed. Returns how many bytes were used.
  std::size_t lines(std::string_view bytes, std::vector<SseEvent>& out, std::size_t searched = 0);
  void overflow();

  std::size_t limit_;
  std::string buffer_;  // at most one unfinished line
  std::optional<std::string> event_;
  std::optional<std::string> data_;
  bool overflowed_ = false;
};

}  // namespace anthropic::sse
