// The photo-index calls' shared pieces: a GET and a POST that read the answer
// quietly (an unreadable answer is reported by line and column only, never by
// its text), the error of a call refused before sending, and the test by which
// the indexer recognises a definitive refusal. The seven calls are methods of
// `Client` (client.hpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tandel_api_client/client.hpp"
#include "tandel_protocol/index.hpp"

namespace tandel_api_client::index {

// "{label}: {reason}", no request id.
Error invalid(std::string_view label, std::string reason);

// A 403 answer of any type but "subscription_required".
bool is_forbidden(const Error& error);

namespace detail {
struct Quiet {
  std::string body;
  std::optional<std::string> request_id;
};
// The whole body of an accepted answer, or the error of reading it.
std::expected<Quiet, Error> read_body(http::Response response, std::string_view label, const anthropic::Cancel& cancel);
Error does_not_parse(std::string_view label, const tandel_protocol::index::ReadError& error,
                     std::optional<std::string> request_id);
}  // namespace detail

// The answer of a 2xx read as `Record`.
template <class Record>
std::expected<Record, Error> read_quiet(http::Response response, std::string_view label,
                                        const anthropic::Cancel& cancel = anthropic::Cancel::never()) {
  auto quiet = detail::read_body(std::move(response), label, cancel);
  if (!quiet) return std::unexpected(std::move(quiet).error());
  auto record = Record::from_text(quiet->body);
  if (!record) return std::unexpected(detail::does_not_parse(label, record.error(), std::move(quiet->request_id)));
  return std::move(*record);
}

template <class Record>
std::expected<Record, Error> index_get(const Client& client, const tandel_protocol::ReportClient& sender,
                                       std::string_view path, std::string_view label,
                                       const anthropic::Cancel& cancel = anthropic::Cancel::never()) {
  auto response = client.send(path, client.policy().call_timeout, sender.header(), std::nullopt, nullptr, cancel);
  if (!response) return std::unexpected(std::move(response).error());
  return read_quiet<Record>(std::move(*response), label, cancel);
}

// The body is written once and shared by every retry.
template <class Record, class Request>
std::expected<Record, Error> index_post(const Client& client, std::string_view path, const Request& request,
                                        std::optional<tandel_base::Uuid> call_id,
                                        const anthropic::Cancel& cancel = anthropic::Cancel::never()) {
  auto body = json(request);
  if (!body) return std::unexpected(std::move(body).error());
  auto response = client.send(path, client.policy().call_timeout, request.client.header(), call_id, *body, cancel);
  if (!response) return std::unexpected(std::move(response).error());
  return read_quiet<Record>(std::move(*response), path, cancel);
}

}  // namespace tandel_api_client::index
