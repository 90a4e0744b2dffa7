// The client error: display texts, the server's error object and the reading
// of an error answer's body.
#include "anthropic/error.hpp"

#include <fmt/format.h>

#include "anthropic/quoted.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_base/utf8.hpp"

namespace anthropic::error {

namespace json = tandel_base::json;

namespace {

// The fallback message keeps this many characters of a body that is not an envelope.
constexpr std::size_t fallback_chars = 500;

// Counts steps of utf8::next instead of bytes, so the cut does not fall inside a multibyte
// character. A text with fewer than count characters is passed on whole.
std::string first_chars(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count && pos < text.size(); ++n) tandel_base::utf8::next(text, pos);
  return tandel_base::utf8::sanitize(text.substr(0, pos));
}

struct Envelope {
  ErrorBody error;
  std::optional<std::string> request_id;
};

// TANDEL_TRY leaves at the first failure, so a body that is not JSON or has no usable "error"
// yields an error and never a half-filled envelope. from_body takes that error as the signal to
// fall back to the raw text.
std::expected<Envelope, json::Error> read_envelope(std::string_view body) {
  const json::Value value = TANDEL_TRY(json::parse(body));
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct Envelope"));
  const json::Value* error = obj.find("error");
  if (error == nullptr) return std::unexpected(json::missing_field("error"));
  Envelope envelope;
  envelope.error = TANDEL_TRY(ErrorBody::from_json(*error));
  envelope.request_id = TANDEL_TRY(obj.optional<std::string>("request_id"));
  return envelope;
}

}  // namespace

ErrorBody::ErrorBody() = default;
ErrorBody::ErrorBody(const ErrorBody&) = default;
ErrorBody::ErrorBody(ErrorBody&&) noexcept = default;
ErrorBody& ErrorBody::operator=(const ErrorBody&) = default;
ErrorBody& ErrorBody::operator=(ErrorBody&&) noexcept = default;
ErrorBody::~ErrorBody() = default;

// Only "type" is required. A missing "message" leaves the field at its default, but one that is
// present must read as a string or the whole object is refused. Other keys are kept in extra:
// {"type":"a","message":"b","n":1} gives error_type "a", message "b" and extra {n: 1}.
std::expected<ErrorBody, json::Error> ErrorBody::from_json(const json::Value& value) {
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct ErrorBody"));
  ErrorBody body;
  body.error_type = TANDEL_TRY(obj.required<std::string>("type"));
  if (const json::Value* message = obj.find("message")) body.message = TANDEL_TRY(json::as<std::string>(*message));
  for (const auto& [key, member] : value.items()) {
    if (key != "type" && key != "message") body.extra.emplace(key, member);
  }
  return body;
}

std::expected<ErrorBody, json::Error> ErrorBody::from_text(std::string_view text) {
  const json::Value value = TANDEL_TRY(json::parse(text));
  return from_json(value);
}

ApiError::ApiError() = default;
ApiError::ApiError(const ApiError&) = default;
ApiError::ApiError(ApiError&&) noexcept = default;
ApiError& ApiError::operator=(const ApiError&) = default;
ApiError& ApiError::operator=(ApiError&&) noexcept = default;
ApiError::~ApiError() = default;

ApiError ApiError::from_body(std::uint16_t status, std::string_view body, std::optional<std::string> request_id,
                             std::optional<std::chrono::nanoseconds> retry_after) {
  ApiError out;
  if (auto envelope = read_envelope(body)) {
    // The id passed by the caller wins; the one inside the envelope is used only when the caller
    // has none.
    out = from_stream(std::move(envelope->error), request_id ? std::move(request_id) : std::move(envelope->request_id));
  } else {
    // Whatever the server sent stays readable in the message.
    out.error_type = "http_error";
    out.message = first_chars(body, fallback_chars);
    out.request_id = std::move(request_id);
  }
  // Set after both branches, because the assignment from from_stream replaces the whole object and
  // would wipe values stored earlier.
  out.status = status;
  out.retry_after = retry_after;
  return out;
}

// Leaves status and retry_after as constructed, since an error event inside a stream brings
// neither. display() relies on the unset status to choose its mid-stream wording.
ApiError ApiError::from_stream(ErrorBody body, std::optional<std::string> request_id) {
  ApiError out;
  out.error_type = std::move(body.error_type);
  out.message = std::move(body.message);
  out.extra = std::move(body.extra);
  out.request_id = std::move(request_id);
  return out;
}

// With status 529, type "overloaded_error", message "Busy" and id "r1" the text is "HTTP 529
// overloaded_error: Busy [request-id r1]". Without a status it is "overloaded_error (mid-stream):
// Busy [request-id r1]".
std::string ApiError::display() const {
  std::string text = status ? fmt::format("HTTP {} {}: {}", *status, error_type, message)
                            : fmt::format("{} (mid-stream): {}", error_type, message);
  return text + request_id_mark(request_id);
}

// The leading space belongs to the mark, and no id gives an empty string, so callers can append
// the result without testing for an id.
std::string request_id_mark(const std::optional<std::string>& request_id) {
  return request_id ? fmt::format(" [request-id {}]", *request_id) : std::string();
}

// The visitor has one overload per kind and no catch-all, so a kind added to the variant does not
// compile until its id is decided here. The two kinds that answer nullopt store no id of their own
// to return.
std::optional<std::string> Error::request_id() const {
  struct Visitor {
    std::optional<std::string> operator()(const ServerUrl&) const { return std::nullopt; }
    std::optional<std::string> operator()(const Unreachable&) const { return std::nullopt; }
    std::optional<std::string> operator()(const Api& k) const { return k.error.request_id; }
    std::optional<std::string> operator()(const Connection& k) const { return k.request_id; }
    std::optional<std::string> operator()(const Timeout& k) const { return k.request_id; }
    std::optional<std::string> operator()(const Unexpected& k) const { return k.request_id; }
  };
  return std::visit(Visitor{}, kind);
}

std::string Error::display() const {
  struct Visitor {
    std::string operator()(const ServerUrl& k) const {
      return fmt::format("server URL {}: {}", quoted_form(k.url), k.reason);
    }
    std::string operator()(const Unreachable& k) const {
      return fmt::format("Parvel's server could not be reached ({})", k.cause.display());
    }
    std::string operator()(const Api& k) const { return k.error.display(); }
    std::string operator()(const Connection& k) const {
      return fmt::format("connection error: {}", k.cause.display()) + request_id_mark(k.request_id);
    }
    std::string operator()(const Timeout& k) const {
      // The fractional count is rounded only by the format, so a duration of 2600 ms reads "within
      // 3 s".
      const double seconds = std::chrono::duration<double>(k.duration).count();
      return fmt::format("no {} within {:.0f} s", k.what, seconds) + request_id_mark(k.request_id);
    }
    std::string operator()(const Unexpected& k) const {
      return fmt::format("unexpected response: {}", k.message) + request_id_mark(k.request_id);
    }
  };
  return std::visit(Visitor{}, kind);
}

}  // namespace anthropic::error
