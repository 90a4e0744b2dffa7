// The bridge's message format: one JSON object per line, of three kinds
// (request, response, event), and the framing of lines with their 16 MiB limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "tandel_base/text_error.hpp"
#include "tandel_base/io_error.hpp"
#include "tandel_base/json.hpp"

namespace bridge_client::wire {

// Why a line of the wire cannot be read.
struct DecodeErrorTag;
using DecodeError = tandel_base::TextError<DecodeErrorTag>;

using tandel_base::json::Value;

// The longest line before its line feed.
inline constexpr std::size_t MAX_LINE = 16 * 1024 * 1024;

struct Request {
  std::string id;
  std::string method;
  Value params = Value::object();
};

struct ErrorBody {
  std::string code;
  std::string message;
  std::optional<Value> data;  // an object when present
};

struct Event {
  std::string event;
  Value data = Value::object();
  double ts = 0;
};

// A response in its wire shape, before the conversion.
struct RawResponse {
  std::optional<std::string> id;
  bool ok = false;
  std::optional<Value> result;
  std::optional<ErrorBody> error;
};

// A response as callers use it: success with the result object, or the plug-in's error.
struct Response {
  std::optional<std::string> id;  // always present on success
  std::variant<Value, ErrorBody> outcome;

  [[nodiscard]] static std::expected<Response, DecodeError> try_from(RawResponse raw);
  static Response success(std::string id, Value result) { return {std::move(id), std::move(result)}; }
  static Response failure(std::optional<std::string> id, ErrorBody error) { return {std::move(id), std::move(error)}; }

  bool ok() const { return outcome.index() == 0; }
  const Value& result() const { return std::get<0>(outcome); }
  const ErrorBody& error() const { return std::get<1>(outcome); }
};

using Message = std::variant<Request, Response, Event>;

// The message as one line, ending in its only line feed.
std::string encode_line(const Message& message);

// A message from one line's text (without its line feed and carriage return).
[[nodiscard]] std::expected<Message, DecodeError> decode(std::string_view line);

// Where the first invalid UTF-8 sequence starts, worded; none for valid text.
std::optional<std::string> utf8_problem(std::string_view bytes);

// Reads lines from a byte source through a fixed buffer, refusing a line that
// has no line feed within MAX_LINE + 1 bytes.
class LineReader {
 public:
  // Fills the span with at least one byte; 0 at the end of the stream.
  using Source = std::function<std::expected<std::size_t, tandel_base::IoError>(std::span<char>)>;

  enum class Status { Line, End, Truncated, TooLong, Failed };
  struct Result {
    Status status = Status::End;
    std::optional<tandel_base::IoError> error;  // Failed
  };

  explicit LineReader(Source source, std::size_t buffer_size = 8192, std::size_t limit = MAX_LINE);

  // One line into `line`, the line feed and one carriage return before it removed.
  // End: nothing at all before the stream ended; Truncated: the stream ended inside
  // a line. On anything but Line, bytes of the unfinished line are dropped.
  Result read_line(std::string& line);

 private:
  Source source_;
  std::string buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t limit_;
};

}  // namespace bridge_client::wire
