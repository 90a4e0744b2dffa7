// Reading a 2xx answer's body as one record, for the calls that read whole
// bodies: at most 1 MiB, an unreadable body quoted to its first 200 characters.
#pragma once

#include <chrono>
#include <expected>

#include <fmt/format.h>

#include "tandel_api_client/client.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"
#include "text.hpp"

namespace tandel_api_client {

// `quote_body` false: the body may hold a secret (a one-time link), so only
// the reader's words are shown.
template <class Record>
std::expected<Record, Error> read_json(http::Response& response, nanoseconds timeout, bool quote_body = true) {
  auto rid = request_id(response.headers());
  auto text = response.read_all(error_body_cap, anthropic::Cancel::never(), std::chrono::steady_clock::now() + timeout);
  if (!text) {
    if (text.error().kind == http::Failure::TooLarge)
      return std::unexpected(Error::unexpected("the answer is too large", rid));
    return std::unexpected(Error(Error::Connection{rid, text.error().cause}));
  }
  const std::string body = tandel_base::utf8::sanitize(*text);
  auto record = Record::from_text(body);
  if (!record && !quote_body) return std::unexpected(Error::unexpected(record.error().display(), rid));
  if (!record)
    return std::unexpected(
        Error::unexpected(fmt::format("{}: {}", record.error().display(), text::first_chars(body, 200)), rid));
  return std::move(*record);
}

}  // namespace tandel_api_client
