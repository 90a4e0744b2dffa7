// The stand-in's report and rating intake.
#include "tandel_testing/report_service.hpp"

#include <fmt/format.h>

#include "tandel_base/json.hpp"

namespace tandel_testing::server_peer {

namespace {

namespace json = tandel_base::json;

// Any token passes as long as something follows the seven characters of "Bearer "; accounts are
// not consulted here.
bool signed_in(const Recorded& r) {
  const auto auth = r.header("authorization");
  return auth && auth->starts_with("Bearer ") && auth->size() > 7;
}

// Only 429 carries a retry-after header. A status not listed keeps its number: 503 goes out as a
// 503 "api_error".
Answer refused(int status) {
  switch (status) {
    case 400: return Answer::error(400, "invalid_request_error", "the request was refused");
    case 413: return Answer::error(413, "request_too_large", "the request is too large");
    case 429: return Answer::error(429, "rate_limit_error", "slow down").with("retry-after", "30");
    default: return Answer::error(status, "api_error", "the server could not take it");
  }
}

}  // namespace

void add_report_service(ServerPeer& peer, ReportStatuses statuses) {
  // The status is copied at registration, so a change needs another call. Routes are keyed by
  // method and path, so this replaces a handler that WebApp set earlier for the same path.
  peer.route("POST", "/v1/report", [status = statuses.report](const Recorded& r) {
    if (!signed_in(r)) return Answer::error(401, "authentication_error", "sign in again");
    auto body = json::parse(r.body);
    if (!body || !body->is_object() || !body->contains("reports") || !(*body)["reports"].is_array())
      return Answer::error(400, "invalid_request_error", "not a report request");
    // Sign-in and shape are checked first, so a configured 503 reaches only a well-formed request;
    // others still get 401 or 400.
    if (status < 200 || status > 299) return refused(status);
    // Three reports with status 200 give {"stored":3}.
    return Answer::json(status, fmt::format(R"({{"stored":{}}})", (*body)["reports"].size()));
  });
  peer.route("POST", "/v1/feedback", [status = statuses.feedback](const Recorded& r) {
    if (!signed_in(r)) return Answer::error(401, "authentication_error", "sign in again");
    auto body = json::parse(r.body);
    if (!body || !body->is_object() || !body->contains("feedback") || !(*body)["feedback"].is_object())
      return Answer::error(400, "invalid_request_error", "not a rating");
    if (status < 200 || status > 299) return refused(status);
    return Answer::json(status, R"({"stored":true})");
  });
}

}  // namespace tandel_testing::server_peer
