// Writing and reading the bridge's messages.
#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "bridge_client/wire.hpp"
#include "tandel_base/try.hpp"
#include "tandel_base/utf8.hpp"

namespace bridge_client::wire {

namespace json = tandel_base::json;

namespace {

// ---- writing ----

void write_error(json::Writer& w, const ErrorBody& e) {
  w.begin_object().member("code", e.code).member("message", e.message);
  // Left out when there is none, not written as null; read_error_body accepts either.
  if (e.data) w.member("data", *e.data);
  w.end_object();
}

// ---- reading ----

// The member, taken out of the message (which is read once and then dropped).
std::expected<Value, json::Error> object_member(Value& message, std::string_view name) {
  auto it = message.find(name);
  if (it == message.end()) return std::unexpected(json::missing_field(name));
  if (!it->is_object()) return std::unexpected(json::invalid_type(*it, "a map"));
  return std::move(*it);
}

// Missing or null gives none; anything else must be an object.
std::expected<std::optional<Value>, json::Error> optional_object(Value& message, std::string_view name) {
  auto it = message.find(name);
  if (it == message.end() || it->is_null()) return std::optional<Value>{};
  if (!it->is_object()) return std::unexpected(json::invalid_type(*it, "a map"));
  return std::optional<Value>(std::move(*it));
}

std::expected<ErrorBody, json::Error> read_error_body(Value& v) {
  auto obj = TANDEL_TRY(json::Object::of(v, "struct ErrorBody"));
  ErrorBody e;
  e.code = TANDEL_TRY(obj.required<std::string>("code"));
  e.message = TANDEL_TRY(obj.required<std::string>("message"));
  e.data = TANDEL_TRY(optional_object(v, "data"));
  return e;
}

std::expected<Request, json::Error> read_request(Value& v) {
  const json::Object obj = TANDEL_TRY(json::Object::of(v, "struct Request"));
  Request r;
  r.id = TANDEL_TRY(obj.required<std::string>("id"));
  r.method = TANDEL_TRY(obj.required<std::string>("method"));
  // A request without params is valid and leaves the field at its default, but params given as
  // null is refused, since object_member takes nothing but an object.
  if (obj.has("params")) r.params = TANDEL_TRY(object_member(v, "params"));
  return r;
}

// Checks only the type of each member. Whether ok, result, error and id fit together is left to
// Response::try_from.
std::expected<RawResponse, json::Error> read_raw_response(Value& v) {
  const json::Object obj = TANDEL_TRY(json::Object::of(v, "struct RawResponse"));
  RawResponse r;
  r.id = TANDEL_TRY(obj.optional<std::string>("id"));
  r.ok = TANDEL_TRY(obj.required<bool>("ok"));
  r.result = TANDEL_TRY(optional_object(v, "result"));
  auto error = v.find("error");
  // A null error counts as absent, the same as a null result.
  if (error != v.end() && !error->is_null()) r.error = TANDEL_TRY(read_error_body(*error));
  return r;
}

std::expected<Event, json::Error> read_event(Value& v) {
  const json::Object obj = TANDEL_TRY(json::Object::of(v, "struct Event"));
  Event e;
  e.event = TANDEL_TRY(obj.required<std::string>("event"));
  // Unlike a request's params, an event's data must be present, if only as an empty object.
  e.data = TANDEL_TRY(object_member(v, "data"));
  e.ts = TANDEL_TRY(obj.required<double>("ts"));
  return e;
}

// Brings the typed readers to decode's return type; the JSON error is reduced to its text.
template <class T>
std::expected<Message, DecodeError> wrap(std::expected<T, json::Error> r) {
  if (!r) return std::unexpected(r.error().display());
  return Message(std::move(*r));
}

}  // namespace

// A success needs both a result and an id. A failure needs an error but may lack an id, as when
// the request's own id could not be read. A member that belongs to the other case is ignored.
std::expected<Response, DecodeError> Response::try_from(RawResponse raw) {
  if (raw.ok) {
    if (!raw.result) return std::unexpected("ok response without a result object");
    if (!raw.id) return std::unexpected("ok response without an id");
    return success(std::move(*raw.id), std::move(*raw.result));
  }
  if (!raw.error) return std::unexpected("error response without an error object");
  return failure(std::move(raw.id), std::move(*raw.error));
}

std::string encode_line(const Message& message) {
  std::string out;
  out.reserve(128);
  json::Writer w(out);
  if (const auto* r = std::get_if<Request>(&message)) {
    w.begin_object().member("type", "request").member("id", r->id).member("method", r->method);
    // Null params are written as an empty object, because read_request would refuse null.
    w.member("params", r->params.is_null() ? Value::object() : r->params).end_object();
  } else if (const auto* r = std::get_if<Response>(&message)) {
    w.begin_object().member("type", "response").key("id");
    // The id is written even when absent, as null, which is how a failure without an id travels.
    if (r->id) w.string(*r->id);
    else w.null();
    w.member("ok", r->ok());
    if (r->ok()) {
      w.member("result", r->result());
    } else {
      w.key("error");
      write_error(w, r->error());
    }
    w.end_object();
  } else {
    const auto& e = std::get<Event>(message);
    w.begin_object().member("type", "event").member("event", e.event).member("data", e.data).member("ts", e.ts);
    w.end_object();
  }
  // The line feed is what LineReader splits on, so it ends the message and must be sent with it.
  out.push_back('\n');
  return out;
}

// The type member picks the reader, and it is read first because the readers move parts out of the
// parsed value. Failures of each stage come back as plain text.
std::expected<Message, DecodeError> decode(std::string_view line) {
  auto value = json::parse(line);
  if (!value) return std::unexpected(value.error().display());
  auto obj = json::Object::of(*value, "internally tagged enum Message");
  if (!obj) return std::unexpected(obj.error().display());
  auto tag = obj->required<std::string>("type");
  if (!tag) return std::unexpected(tag.error().display());
  if (*tag == "request") return wrap(read_request(*value));
  if (*tag == "event") return wrap(read_event(*value));
  if (*tag == "response") {
    // Done in two steps, so a member of the wrong type is reported before a combination that makes
    // no sense.
    auto raw = read_raw_response(*value);
    if (!raw) return std::unexpected(raw.error().display());
    auto response = Response::try_from(std::move(*raw));
    if (!response) return std::unexpected(std::move(response).error());
    return Message(std::move(*response));
  }
  return std::unexpected(
      fmt::format("unknown variant `{}`, expected one of `request`, `response`, `event`", *tag));
}

// None when the bytes are valid; otherwise a message with the offset of the first bad sequence,
// counted from zero.
std::optional<std::string> utf8_problem(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t at = pos;
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const char32_t c = tandel_base::utf8::next(bytes, pos);
    // The decoder returns the replacement character for bad bytes, but text may also contain that
    // character properly encoded. Only when the three bytes of its encoding are not there is it a
    // fault.
    if (c == tandel_base::utf8::replacement && bytes.substr(at, 3) != "\xEF\xBF\xBD") {
      // A sequence that runs into the end of the input is called incomplete: "ab" followed by a
      // lone 0xC3 is reported at byte 2.
      if (pos >= bytes.size()) return fmt::format("incomplete UTF-8 sequence at byte {}", at);
      return fmt::format("invalid UTF-8 sequence at byte {}", at);
    }
  }
  return std::nullopt;
}

// A size of zero becomes one, because an empty buffer leaves the source no room and its zero count
// would be read as the end.
LineReader::LineReader(Source source, std::size_t buffer_size, std::size_t limit)
    : source_(std::move(source)), buffer_(buffer_size == 0 ? 1 : buffer_size, '\0'), limit_(limit) {}

// Bytes after the line feed stay in the buffer between begin_ and end_, and the next call starts
// with them before asking the source again. The caller's string holds text only with Status::Line;
// the other results leave it empty.
LineReader::Result LineReader::read_line(std::string& line) {
  line.clear();
  for (;;) {
    if (begin_ == end_) {
      auto n = source_(std::span<char>(buffer_.data(), buffer_.size()));
      // Reset before the outcome is examined, so a failure or an end leaves no stale bytes behind
      // and the next call asks the source again.
      begin_ = end_ = 0;
      if (!n) {
        line.clear();
        return {Status::Failed, std::move(n).error()};
      }
      if (*n == 0) {
        // An end between lines is a normal close. An end within a line means the message was cut
        // off, and the partial text is dropped, not passed on.
        const bool nothing = line.empty();
        line.clear();
        return {nothing ? Status::End : Status::Truncated, std::nullopt};
      }
      end_ = *n;
    }
    // At most limit + 1 bytes, line feed included, belong to one line.
    const std::size_t room = limit_ + 1 - line.size();
    // With a limit of 10, room starts at 11: ten bytes and a line feed fit, eleven bytes without
    // one do not. Room cannot reach zero, because a line longer than the limit has already
    // returned below.
    const std::size_t avail = std::min(end_ - begin_, room);
    const char* start = buffer_.data() + begin_;
    if (const auto* lf = static_cast<const char*>(std::memchr(start, '\n', avail))) {
      line.append(start, static_cast<std::size_t>(lf - start));
      begin_ += static_cast<std::size_t>(lf - start) + 1;
      // A line may end in CR LF; one carriage return is dropped. It still counts towards the
      // limit, so with a limit of 10, ten bytes followed by CR LF are too long.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return {Status::Line, std::nullopt};
    }
    line.append(start, avail);
    begin_ += avail;
    if (line.size() > limit_) {
      // The rest of the long line has not been consumed, so another call would begin in the middle
      // of it.
      line.clear();
      return {Status::TooLong, std::nullopt};
    }
  }
}

}  // namespace bridge_client::wire
