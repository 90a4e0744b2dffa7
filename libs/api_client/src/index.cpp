// The seven photo-index calls. Each check runs before its path is built, so
// outside text never shapes an address; nothing is sent when a check fails.
#include "tandel_api_client/index.hpp"

#include <fmt/format.h>

namespace tandel_api_client {

namespace pi = tandel_protocol::index;

namespace index {

// Sends the photo-index calls through index_get or index_post and turns local problems into Error
// values. Calls that take a catalog id, a query or a checked request validate it first and pass
// the reason to invalid, which puts the call's label in front. Pause and resume go straight to
// index_post, because their run id is already a typed Uuid. read_body and does_not_parse cover the
// answer side: one pulls in a whole body together with its request id, the other words a parse
// failure.
Error invalid(std::string_view label, std::string reason) {
  return Error::unexpected(fmt::format("{}: {}", label, reason));
}

// True for an API error with a known status of 403, unless the server named it
// subscription_required. An error of another kind gives a null pointer from as, and one without a
// status fails the second test; both return false.
bool is_forbidden(const Error& error) {
  const auto* api = error.as<Error::Api>();
  return api != nullptr && api->error.status && *api->error.status == 403 &&
         api->error.error_type != "subscription_required";
}

namespace detail {

std::expected<Quiet, Error> read_body(http::Response response, std::string_view label, const anthropic::Cancel& cancel) {
  Quiet q;
  // Taken before the body is read, so that both failure returns below can still name the request.
  q.request_id = request_id(response.headers());
  auto text = response.read_all(whole_body_cap, cancel);
  if (!text) {
    // An oversized answer arrived over a working connection, so it is reported as unexpected; the
    // other read failures become Connection errors that keep the cause.
    if (text.error().kind == http::Failure::TooLarge)
      return std::unexpected(Error::unexpected(fmt::format("{}: the answer is too large", label), q.request_id));
    return std::unexpected(Error(Error::Connection{q.request_id, text.error().cause}));
  }
  q.body = std::move(*text);
  return q;
}

Error does_not_parse(std::string_view label, const pi::ReadError& error, std::optional<std::string> request_id) {
  return Error::unexpected(
      fmt::format("{}: the server's answer does not parse (line {}, column {})", label, error.line, error.column),
      std::move(request_id));
}

}  // namespace detail
}  // namespace index

std::expected<pi::IndexStatus, Error> Client::index_status(const tandel_protocol::ReportClient& sender,
                                                           std::string_view catalog_id,
                                                           const anthropic::Cancel& cancel) const {
  // The id goes into the query string without percent-encoding, so the check has to come first: an
  // & in it would start another parameter.
  if (!pi::is_valid_id(catalog_id)) return std::unexpected(index::invalid("the status", "not a catalog id"));
  const std::string path = fmt::format("/v1/index/status?catalog={}", catalog_id);
  return index::index_get<pi::IndexStatus>(*this, sender, path, "the status", cancel);
}

std::expected<pi::ResultsPage, Error> Client::index_results(const tandel_protocol::ReportClient& sender,
                                                            const pi::ResultsQuery& query,
                                                            const anthropic::Cancel& cancel) const {
  // Covers the whole query at once, since the parts below are also appended without escaping.
  if (auto ok = query.check(); !ok) return std::unexpected(index::invalid("the results query", std::move(ok).error()));
  std::string path = fmt::format("/v1/index/results?catalog={}", query.catalog);
  // An unset part is left out of the path rather than sent empty. With after 40 and limit 100 the
  // path ends in "&after=40&limit=100"; with neither it stops after the catalog.
  if (query.after) path += fmt::format("&after={}", *query.after);
  if (query.limit) path += fmt::format("&limit={}", *query.limit);
  return index::index_get<pi::ResultsPage>(*this, sender, path, "the results", cancel);
}

std::expected<pi::IndexStatus, Error> Client::start_index_run(const pi::StartRunRequest& request,
                                                              const anthropic::Cancel& cancel) const {
  if (auto ok = request.check(); !ok) return std::unexpected(index::invalid("the index run", std::move(ok).error()));
  return index::index_post<pi::IndexStatus>(*this, "/v1/index/runs", request, std::nullopt, cancel);
}

std::expected<pi::IndexStatus, Error> Client::pause_index_run(const tandel_base::Uuid& run_id,
                                                              const pi::RunActionRequest& request,
                                                              const anthropic::Cancel& cancel) const {
  // The path comes from pause_path and a Uuid, so no free text takes part in it.
  return index::index_post<pi::IndexStatus>(*this, pi::pause_path(run_id), request, std::nullopt, cancel);
}

std::expected<pi::IndexStatus, Error> Client::resume_index_run(const tandel_base::Uuid& run_id,
                                                               const pi::RunActionRequest& request,
                                                               const anthropic::Cancel& cancel) const {
  return index::index_post<pi::IndexStatus>(*this, pi::resume_path(run_id), request, std::nullopt, cancel);
}

std::expected<pi::AckResponse, Error> Client::ack_index_results(const pi::AckRequest& request,
                                                                const anthropic::Cancel& cancel) const {
  if (auto ok = request.check(); !ok) return std::unexpected(index::invalid("the ack", std::move(ok).error()));
  return index::index_post<pi::AckResponse>(*this, "/v1/index/ack", request, std::nullopt, cancel);
}

std::expected<pi::UploadResponse, Error> Client::upload_index_items(const pi::UploadRequest& request,
                                                                    const anthropic::Cancel& cancel) const {
  // The check runs on the complete request, so one refused item list means that none of it is
  // sent.
  if (auto ok = request.check(); !ok) return std::unexpected(index::invalid("the upload", std::move(ok).error()));
  // Hands over the request's own call_id, where the other posts here pass std::nullopt. The call
  // is thus identified by the id the caller already holds in the request.
  return index::index_post<pi::UploadResponse>(*this, "/v1/index/items", request, request.call_id, cancel);
}

}  // namespace tandel_api_client
