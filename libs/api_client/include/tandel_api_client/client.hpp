// The one client of the product's server: how it is made and copied, one
// attempt, the retry loop with its waits, the streamed model call, the account
// call, the newest versions the server names, and the predicates callers use
// to classify failures.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "anthropic/cancel.hpp"
#include "anthropic/error.hpp"
#include "anthropic/stream.hpp"
#include "tandel_api_client/http.hpp"
#include "tandel_api_client/url.hpp"
#include "tandel_protocol/client_info.hpp"
#include "tandel_protocol/me.hpp"
#include "tandel_update/version.hpp"

namespace tandel_protocol {
struct ReportRequest;
struct FeedbackRequest;
struct ReportResponse;
struct FeedbackResponse;
struct WebLinkResponse;
}  // namespace tandel_protocol

namespace tandel_protocol::index {
struct IndexStatus;
struct ResultsPage;
struct UploadResponse;
struct AckResponse;
struct StartRunRequest;
struct RunActionRequest;
struct UploadRequest;
struct AckRequest;
struct ResultsQuery;
}  // namespace tandel_protocol::index

namespace tandel_api_client {

using anthropic::error::Error;
using std::chrono::nanoseconds;
using namespace std::chrono_literals;

struct ClientPolicy {
  nanoseconds retry_delay = 500ms;
  nanoseconds longest_retry_after = 30s;
  nanoseconds connect_timeout = 10s;
  nanoseconds idle_timeout = 20s;
  nanoseconds default_timeout = 90s;
  nanoseconds stream_idle_timeout = 100s;
  nanoseconds call_timeout = 90s;
  nanoseconds busy_window = 900s;
  nanoseconds busy_slow_delay = 15s;
  // The single-attempt calls of reports, ratings and web links.
  nanoseconds report_timeout = 10s;
  nanoseconds feedback_timeout = 10s;
  nanoseconds web_link_timeout = 5s;
  std::uint32_t retries = 1;
  std::uint32_t timeout_retries = 2;
};

// What the retry loop measures time with and waits on; tests run it virtually.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::steady_clock::time_point now() = 0;
  // False when the token fired first.
  virtual bool sleep(nanoseconds duration, const anthropic::Cancel& cancel) = 0;
};
std::shared_ptr<Clock> system_clock();

// ---- Newest versions --------------------------------------------------------

// X.Y.Z; versions the server announces are read with `Version::parse_lenient`.
using Version = tandel_update::version::Version;

struct Latest {
  std::optional<Version> mac;
  std::optional<Version> windows;
  bool operator==(const Latest&) const = default;
};

// "mac=1.12.0, windows=1.11.4": the first valid version of each platform.
Latest parse_latest(std::string_view text);
// Trimmed X.Y.Z (suffix from "-" or "+" dropped), each part fitting 64 bits.
std::optional<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>> parse_version(std::string_view text);

class LatestSeen {
 public:
  std::optional<Latest> get() const;
  void set(Latest latest);

 private:
  mutable std::mutex mutex_;
  std::optional<Latest> latest_;
};

// ---- Answer headers ---------------------------------------------------------

std::optional<std::string> request_id(const http::Headers& headers);
// Seconds, fractions allowed, at most 86400 s; a date or a negative gives none.
std::optional<nanoseconds> retry_after(const http::Headers& headers);

// ---- Failures -----------------------------------------------------------------

bool is_timeout(const Error& error);
bool should_retry(const Error& error);
Error unreachable(Error error);
std::optional<tandel_protocol::InsufficientCredits> insufficient_credits(const Error& error);

// ---- Bodies ---------------------------------------------------------------------

using Body = std::shared_ptr<const std::string>;

// Compact JSON of a request record, shared so that every retry reuses it uncopied.
template <class Record>
std::expected<Body, Error> json(const Record& record) {
  try {
    auto out = std::make_shared<std::string>();
    out->reserve(128);
    record.write(*out);
    return Body(std::move(out));
  } catch (const std::exception& e) {
    return std::unexpected(Error::unexpected(e.what()));
  }
}

// ---- The client -----------------------------------------------------------------

// Caps on what an answer can make the client hold.
inline constexpr std::size_t error_body_cap = std::size_t{1} << 20;
inline constexpr std::size_t whole_body_cap = std::size_t{32} << 20;

// A streamed body and the answer's request id.
struct Streamed {
  std::unique_ptr<anthropic::stream::Body> body;
  std::optional<std::string> request_id;
};

class Client {
 public:
  // Only tests change these.
  struct Setup {
    std::optional<std::filesystem::path> ca_file;
    std::shared_ptr<Clock> clock;
  };

  static std::expected<Client, Error> create(std::string_view server, std::optional<std::string> token,
                                             ClientPolicy policy = {}, Setup setup = {});
  Client clone() const { return *this; }

  std::expected<Url, Error> endpoint(std::string_view path) const;
  bool has_device_token() const;

  // One try: the answer of a 2xx, else the error.
  std::expected<http::Response, Error> attempt(const Url& url, std::optional<nanoseconds> timeout,
                                               std::optional<std::string_view> client_header,
                                               std::optional<std::string_view> call_id, Body body,
                                               const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;
  // Tries again as the policy allows.
  std::expected<http::Response, Error> send(std::string_view path, std::optional<nanoseconds> timeout,
                                            std::string_view client_header,
                                            std::optional<tandel_base::Uuid> call_id, Body body,
                                            const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;
  // The agent's model call: the answer's body as pieces, fed by a thread that
  // stops once the reader drops the body or the token fires.
  std::expected<Streamed, Error> stream(std::string_view path, const tandel_protocol::AgentMessagesRequest& request,
                                        const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;
  // POST "/v1/agent/messages", read as a message stream with the idle limit.
  std::expected<anthropic::stream::MessageStream, Error> agent_messages(
      const tandel_protocol::AgentMessagesRequest& request,
      const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;
  // GET "/v1/me".
  std::expected<tandel_protocol::MeResponse, Error> me(const tandel_protocol::ClientInfo& client,
                                                       const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;

  // The photo-index calls (tandel_api_client/index.hpp); only the upload carries a call id.
  std::expected<tandel_protocol::index::IndexStatus, Error> index_status(
      const tandel_protocol::ReportClient& sender, std::string_view catalog_id,
      const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;
  std::expected<tandel_protocol::index::ResultsPage, Error> index_results(
      const tandel_protocol::ReportClient& sender, const tandel_protocol::index::ResultsQuery& query,
      const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;
  std::expected<tandel_protocol::index::IndexStatus, Error> start_index_run(
      const tandel_protocol::index::StartRunRequest& request,
      const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;
  std::expected<tandel_protocol::index::IndexStatus, Error> pause_index_run(
      const tandel_base::Uuid& run_id, const tandel_protocol::index::RunActionRequest& request,
      const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;
  std::expected<tandel_protocol::index::IndexStatus, Error> resume_index_run(
      const tandel_base::Uuid& run_id, const tandel_protocol::index::RunActionRequest& request,
      const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;
  std::expected<tandel_protocol::index::AckResponse, Error> ack_index_results(
      const tandel_protocol::index::AckRequest& request,
      const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;
  std::expected<tandel_protocol::index::UploadResponse, Error> upload_index_items(
      const tandel_protocol::index::UploadRequest& request,
      const anthropic::Cancel& cancel = anthropic::Cancel::never()) const;
  // POST "/v1/report", "/v1/feedback" and "/v1/web-link": one attempt each.
  std::expected<tandel_protocol::ReportResponse, Error> report(const tandel_protocol::ReportRequest& request) const;
  std::expected<tandel_protocol::FeedbackResponse, Error> feedback(const tandel_protocol::FeedbackRequest& request) const;
  std::expected<tandel_protocol::WebLinkResponse, Error> web_link(const tandel_protocol::ClientInfo& client,
                                                                  std::string_view path) const;

  void note_latest(const http::Headers& headers) const;
  Client sharing_latest_with(const Client& other) &&;

  const Url& base_url() const { return base_url_; }
  const std::optional<std::string>& token() const { return token_; }
  const ClientPolicy& policy() const { return policy_; }
  const std::shared_ptr<LatestSeen>& latest() const { return latest_; }

 private:
  Client() = default;
  Url base_url_;
  std::optional<std::string> token_;
  ClientPolicy policy_;
  std::shared_ptr<http::Session> http_;
  std::shared_ptr<LatestSeen> latest_;
  std::shared_ptr<Clock> clock_;
};

// ZIV_TANDEL_TOKEN, trimmed; unset, invalid or blank gives none.
std::optional<std::string> token_from_env();
// "tndl_" and 43 letters, digits, "-" or "_".
bool is_device_token(std::string_view token);

}  // namespace tandel_api_client
