// The three single-attempt calls: error reports, ratings and one-time web
// links. No retry and no call id: the reports thread keeps what failed queued,
// and a web link falls back to the plain page.
#include "tandel_api_client/reports.hpp"

#include <fmt/format.h>

#include "read_json.hpp"
#include "tandel_api_client/client.hpp"
#include "tandel_base/try.hpp"
#include "tandel_protocol/reports.hpp"

namespace tandel_api_client {

namespace {

// Posts one JSON record and reads the answer back as another record. report, feedback and web_link
// each build their body first, then give post_once a path, the client header and their own timeout
// from policy_. post_once resolves the endpoint, makes one attempt and leaves the answer to
// read_json. TANDEL_TRY returns at the first error, so nothing is sent when the body or the
// endpoint cannot be made.
template <class Record>
std::expected<Record, Error> post_once(const Client& client, std::string_view path, std::string_view client_header,
                                       Body body, nanoseconds timeout, bool quote_body = true) {
  const Url url = TANDEL_TRY(client.endpoint(path));
  http::Response response = TANDEL_TRY(client.attempt(url, timeout, client_header, std::nullopt, std::move(body)));
  // read_json starts a new deadline from the same timeout, so reading the body gets its full
  // allowance on top of the time spent in attempt.
  return read_json<Record>(response, timeout, quote_body);
}

}  // namespace

std::expected<tandel_protocol::ReportResponse, Error> Client::report(const tandel_protocol::ReportRequest& request) const {
  Body body = TANDEL_TRY(json(request));
  return post_once<tandel_protocol::ReportResponse>(*this, "/v1/report", request.client.header(), std::move(body),
                                                    policy_.report_timeout);
}

std::expected<tandel_protocol::FeedbackResponse, Error> Client::feedback(
    const tandel_protocol::FeedbackRequest& request) const {
  Body body = TANDEL_TRY(json(request));
  return post_once<tandel_protocol::FeedbackResponse>(*this, "/v1/feedback", request.client.header(), std::move(body),
                                                      policy_.feedback_timeout);
}

std::expected<tandel_protocol::WebLinkResponse, Error> Client::web_link(const tandel_protocol::ClientInfo& client,
                                                                        std::string_view path) const {
  tandel_protocol::WebLinkRequest request;
  request.protocol = 1;
  request.client = client;
  request.path = std::string(path);
  Body body = TANDEL_TRY(json(request));
  return post_once<tandel_protocol::WebLinkResponse>(*this, "/v1/web-link", client.header(), std::move(body),
                                                     policy_.web_link_timeout, /*quote_body=*/false);
}

bool is_web_link_path(std::string_view path) {
  // Compares whole paths: "/account/" or "/account?x=1" does not match.
  return path == "/account" || path == "/pricing" || path == "/account/devices";
}

std::string_view web_host(std::string_view address) {
  if (const auto scheme = address.find("://"); scheme != std::string_view::npos) address.remove_prefix(scheme + 3);
  if (const auto end = address.find_first_of("/?#"); end != std::string_view::npos) address = address.substr(0, end);
  if (address.size() >= 4 && address.starts_with("www.")) address.remove_prefix(4);
  return address;
}

}  // namespace tandel_api_client
