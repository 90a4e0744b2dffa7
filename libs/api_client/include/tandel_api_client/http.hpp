// The HTTP layer every server and web-app call goes through: one connection
// cache per session (shared by a client's copies), HTTP/1.1 only, http and
// https only, TLS verification always on, no redirects followed, and waits that
// a cancel token ends within 100 ms.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "anthropic/cancel.hpp"
#include "anthropic/error.hpp"

namespace tandel_api_client::http {

using anthropic::error::HttpError;
using anthropic::error::HttpStage;
using TimePoint = std::chrono::steady_clock::time_point;

struct Options {
  std::chrono::nanoseconds connect_timeout = std::chrono::seconds(10);
  std::chrono::nanoseconds idle_timeout = std::chrono::seconds(20);
  // Tests trust their own CA; the product always uses the system's.
  std::optional<std::filesystem::path> ca_file;
};

struct Header {
  std::string name;  // lower case in answers
  std::string value;
};
using Headers = std::vector<Header>;

// The first header of that name (names compared without letter case).
const std::string* find_header(const Headers& headers, std::string_view name);
// No control character other than tab, no DEL.
bool valid_header_value(std::string_view value);

struct Request {
  std::string url;
  Headers headers;
  std::shared_ptr<const std::string> body;  // POST when present, else GET
  // Whole-call limit (body included); none: no limit.
  std::optional<std::chrono::nanoseconds> total_timeout;
  // How long to wait for the status and headers.
  std::chrono::nanoseconds head_timeout = std::chrono::seconds(90);
};

// Why a send or a read ended without what was asked.
struct Failure {
  enum Kind { Transport, HeadTimeout, TooLarge, Cancelled };
  Kind kind = Transport;
  HttpError cause;
};

struct Transfer;

// An answer whose head has arrived; its body is read on demand.
class Response {
 public:
  Response(Response&&) noexcept;
  Response& operator=(Response&&) noexcept;
  ~Response();

  std::uint16_t status() const;
  const Headers& headers() const;

  // The next piece of the body; none at its end.
  std::expected<std::optional<std::string>, Failure> next(const anthropic::Cancel& cancel,
                                                          std::optional<TimePoint> deadline = std::nullopt);
  // The whole rest of the body, at most `cap` bytes (past it: TooLarge, and the
  // connection is dropped).
  std::expected<std::string, Failure> read_all(std::size_t cap, const anthropic::Cancel& cancel,
                                               std::optional<TimePoint> deadline = std::nullopt);

 private:
  friend class Session;
  explicit Response(std::unique_ptr<Transfer> t);
  std::unique_ptr<Transfer> transfer_;
};

class Session {
 public:
  static std::expected<std::shared_ptr<Session>, HttpError> make(Options options);
  ~Session();

  // Sends and waits for the answer's head.
  std::expected<Response, Failure> send(const Request& request, const anthropic::Cancel& cancel);

  struct Impl;

 private:
  explicit Session(std::unique_ptr<Impl> impl);
  std::shared_ptr<Impl> impl_;
};

}  // namespace tandel_api_client::http
