// The one error of every call to the product's server: a refused address, a
// server out of reach, the server's own error answer, a transport failure, a
// time-out, or an answer that breaks the protocol. Each kind has a fixed English
// text; the kinds met during a call end with the server's request id so that a
// reported failure can be found in the server's records.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "tandel_base/json_fwd.hpp"

namespace tandel_base::json {
struct Error;
}

namespace anthropic::error {

// Keys a record did not know, with their values, in ascending key order.
using Extra = std::map<std::string, tandel_base::json::Value, std::less<>>;

// Where an HTTP exchange failed; the server client decides from it (and from
// `timed_out`) whether the server was out of reach or the call broke.
enum class HttpStage {
  connect,   // resolving or connecting, TLS included
  request,   // sending the request
  response,  // waiting for or reading the status and headers
  body,      // reading the body
  other,
};

// A failure of the HTTP client, carried inside `Error`.
struct HttpError {
  HttpStage stage = HttpStage::other;
  bool timed_out = false;
  std::string text;  // the client's own words

  const std::string& display() const { return text; }
  bool operator==(const HttpError&) const = default;
};

// The server's error object: {"type": ..., "message": ..., other keys kept}.
struct ErrorBody {
  std::string error_type;
  std::string message;
  Extra extra;

  ErrorBody();
  ErrorBody(const ErrorBody&);
  ErrorBody(ErrorBody&&) noexcept;
  ErrorBody& operator=(const ErrorBody&);
  ErrorBody& operator=(ErrorBody&&) noexcept;
  ~ErrorBody();

  [[nodiscard]] static std::expected<ErrorBody, tandel_base::json::Error> from_json(const tandel_base::json::Value& value);
  // Reads a JSON text (a key given twice fails with "duplicate field `k`").
  [[nodiscard]] static std::expected<ErrorBody, tandel_base::json::Error> from_text(std::string_view text);
};

// An error answer of the server, from an HTTP answer or from inside a stream.
struct ApiError {
  std::string error_type;  // "overloaded_error" …, or "http_error" without a readable envelope
  std::string message;
  std::optional<std::string> request_id;
  std::optional<std::chrono::nanoseconds> retry_after;
  Extra extra;
  std::optional<std::uint16_t> status;  // absent for an error that arrived inside a stream

  ApiError();
  ApiError(const ApiError&);
  ApiError(ApiError&&) noexcept;
  ApiError& operator=(const ApiError&);
  ApiError& operator=(ApiError&&) noexcept;
  ~ApiError();

  // The error of an answer with a non-success status. Never fails: a body that
  // is not the server's error envelope becomes "http_error" with the body's
  // first 500 characters as message.
  static ApiError from_body(std::uint16_t status, std::string_view body, std::optional<std::string> request_id,
                            std::optional<std::chrono::nanoseconds> retry_after);
  // An "error" event inside a stream.
  static ApiError from_stream(ErrorBody body, std::optional<std::string> request_id);

  // "HTTP 429 rate_limit_error: slow down [request-id req_1]",
  // "overloaded_error (mid-stream): busy".
  std::string display() const;
};

inline constexpr std::string_view response_subject = "response from Parvel's server";
inline constexpr std::string_view stream_subject = "stream data";

struct Error {
  // The address check refused a server or web address.
  struct ServerUrl {
    std::string url;
    std::string reason;
  };
  // A failed connect or a transport time-out before the server answered.
  struct Unreachable {
    HttpError cause;
  };
  // The server answered with an error.
  struct Api {
    ApiError error;
  };
  // Any other transport failure during a call, a streamed body included.
  struct Connection {
    std::optional<std::string> request_id;
    HttpError cause;
  };
  // Nothing arrived in time; `what` names what did not arrive.
  struct Timeout {
    std::optional<std::string> request_id;
    std::chrono::nanoseconds duration{0};
    std::string what;
  };
  // The answer arrived but breaks the protocol.
  struct Unexpected {
    std::string message;
    std::optional<std::string> request_id;
  };

  using Kind = std::variant<ServerUrl, Unreachable, Api, Connection, Timeout, Unexpected>;
  Kind kind;

  Error(ServerUrl k) : kind(std::move(k)) {}
  Error(Unreachable k) : kind(std::move(k)) {}
  Error(Api k) : kind(std::move(k)) {}
  Error(ApiError e) : kind(Api{std::move(e)}) {}
  Error(Connection k) : kind(std::move(k)) {}
  Error(Timeout k) : kind(std::move(k)) {}
  Error(Unexpected k) : kind(std::move(k)) {}

  static Error unexpected(std::string message, std::optional<std::string> request_id = std::nullopt) {
    return Unexpected{std::move(message), std::move(request_id)};
  }

  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }
  template <class K>
  bool is() const {
    return std::holds_alternative<K>(kind);
  }

  // The request id the error carries, if its kind carries one.
  std::optional<std::string> request_id() const;

  // The one text form of the error: shown in the window, stored as a failure's detail.
  std::string display() const;
};

// " [request-id req_1]", or nothing without an id.
std::string request_id_mark(const std::optional<std::string>& request_id);

}  // namespace anthropic::error
