// The index service over the API client, and the client's errors as the
// indexer tells them apart.
#include "tandel_search/indexer/server.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "tandel_api_client/index.hpp"

namespace tandel_search::indexer::server {

namespace pi = tandel_protocol::index;
using anthropic::error::Error;

// The wait is cut to whole seconds, so 1.9 s reads as 1 s. Unavailable leaves the switch to add
// its word, which tells the causes apart.
std::string ServerError::display() const {
  switch (kind) {
    case Kind::SignedOut:
      return "signed out";
    case Kind::NotSignedInDevice:
      return "not a signed-in device";
    case Kind::PlanRequired:
      return "photo search comes with a plan";
    case Kind::Wait:
      return fmt::format("asked to wait {} s", std::chrono::duration_cast<std::chrono::seconds>(wait).count());
    case Kind::TooLarge:
      return "too large";
    case Kind::Refused:
      return "refused";
    case Kind::NoSuchRun:
      return "no such run";
    case Kind::Unavailable:
      break;
  }
  return fmt::format("unavailable ({})", word);
}

namespace {
// A negative wait becomes zero and one beyond longest_server_wait is cut to it, so a server's
// answer can't stop the indexer for longer than that.
std::chrono::nanoseconds server_held_wait(std::chrono::nanoseconds wait) {
  return std::clamp<std::chrono::nanoseconds>(wait, std::chrono::nanoseconds::zero(), longest_server_wait);
}
}  // namespace

// Sorts client errors into the kinds the indexer acts on; the order of the tests decides. The
// missing plan is a 403 and must be recognised before the general forbidden test. A retry time
// wins over the statuses below it: a 413 that carries one is a wait, not too large. A 503 with one
// is a wait as well, and without one it is unavailable with the word http.
ServerError server_error(const Error& error) {
  if (const auto* api = error.as<Error::Api>()) {
    const auto& e = api->error;
    if (e.status == 401) return ServerError::signed_out();
    if (e.status == 403 && e.error_type == "subscription_required") return ServerError::plan_required();
    if (tandel_api_client::index::is_forbidden(error)) return ServerError::not_signed_in_device();
    if (e.retry_after) return ServerError::wait_for(server_held_wait(*e.retry_after));
    if (e.status == 413) return ServerError::too_large();
    if (e.status == 400) return ServerError::refused();
    if (e.status == 404) return ServerError::no_such_run();
    return ServerError::unavailable("http");
  }
  // From here on the error is not an answer from the API: a timeout and an unexpected error get
  // words of their own, and the rest count as unreachable.
  if (error.is<Error::Timeout>()) return ServerError::unavailable("timeout");
  if (error.is<Error::Unexpected>()) return ServerError::unavailable("reply");
  return ServerError::unavailable("unreachable");
}

std::chrono::steady_clock::time_point due_after(std::chrono::steady_clock::time_point now,
                                                std::chrono::nanoseconds wait) {
  using TP = std::chrono::steady_clock::time_point;
  auto held = std::chrono::duration_cast<TP::duration>(server_held_wait(wait));
  // Compares against the maximum less the wait instead of adding first, because now + held could
  // overflow. The wait has been clamped to zero or more, so the subtraction can't overflow either.
  if (now > TP::max() - held) return TP::max();
  return now + held;
}

namespace {
// Each call below passes through here, so that callers see only ServerError and the client's own
// error type goes no further. A value is moved out, not copied.
template <class T>
ServerResult<T> server_mapped(std::expected<T, Error> r) {
  if (!r) return std::unexpected(server_error(r.error()));
  return std::move(*r);
}
}  // namespace

tandel_protocol::ReportClient ApiServer::client() const { return tandel_protocol::ReportClient{name_, version_}; }

ServerResult<pi::IndexStatus> ApiServer::status(std::string_view catalog_id) {
  return server_mapped(client_.index_status(client(), catalog_id));
}

ServerResult<pi::IndexStatus> ApiServer::start_run(pi::StartRunRequest request) {
  // Overwrites whatever client the caller filled in, so the service is always told the name and
  // version held here.
  request.client = client();
  return server_mapped(client_.start_index_run(request));
}

// The run is named by the id passed to the client call; the request itself is given only the
// client's identity.
ServerResult<pi::IndexStatus> ApiServer::pause_run(const tandel_base::Uuid& run_id) {
  pi::RunActionRequest request;
  request.client = client();
  return server_mapped(client_.pause_index_run(run_id, request));
}

ServerResult<pi::IndexStatus> ApiServer::resume_run(const tandel_base::Uuid& run_id) {
  pi::RunActionRequest request;
  request.client = client();
  return server_mapped(client_.resume_index_run(run_id, request));
}

ServerResult<pi::UploadResponse> ApiServer::upload(pi::UploadRequest request) {
  // As in start_run, the client set by the caller is replaced.
  request.client = client();
  return server_mapped(client_.upload_index_items(request));
}

ServerResult<pi::ResultsPage> ApiServer::results(std::string_view catalog_id, std::string_view after,
                                                 std::uint32_t limit) {
  pi::ResultsQuery query;
  query.catalog = std::string(catalog_id);
  // An empty cursor, as before any page has been read, leaves the field unset instead of sending
  // an empty text.
  if (!after.empty()) query.after = std::string(after);
  query.limit = limit;
  return server_mapped(client_.index_results(client(), query));
}

// Tells the server how far the results have been taken over. The indexer calls it after its index
// has stored the page, so a page that failed to store is not acknowledged.
ServerResult<pi::AckResponse> ApiServer::ack(std::string_view catalog_id, std::string_view cursor) {
  pi::AckRequest request;
  request.client = client();
  request.catalog_id = std::string(catalog_id);
  request.cursor = std::string(cursor);
  return server_mapped(client_.ack_index_results(request));
}

}  // namespace tandel_search::indexer::server
