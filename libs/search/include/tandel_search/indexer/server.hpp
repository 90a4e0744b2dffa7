// The indexer's way to the product's index service: one blocking operation per
// endpoint, answering the server's record or the kind of failure the indexer
// tells apart. `ApiServer` runs each call of one API client to completion.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "tandel_api_client/client.hpp"
#include "tandel_protocol/client_info.hpp"
#include "tandel_protocol/index.hpp"

namespace tandel_search::indexer::server {

struct ServerError {
  enum class Kind : std::uint8_t {
    SignedOut,
    NotSignedInDevice,
    PlanRequired,
    Wait,
    TooLarge,
    Refused,
    NoSuchRun,
    Unavailable,
  };
  Kind kind = Kind::Unavailable;
  std::chrono::nanoseconds wait{};  // of Wait
  std::string word;                 // of Unavailable: "http", "timeout", "reply", "unreachable"

  static ServerError signed_out() { return {Kind::SignedOut, {}, {}}; }
  static ServerError not_signed_in_device() { return {Kind::NotSignedInDevice, {}, {}}; }
  static ServerError plan_required() { return {Kind::PlanRequired, {}, {}}; }
  static ServerError wait_for(std::chrono::nanoseconds d) { return {Kind::Wait, d, {}}; }
  static ServerError too_large() { return {Kind::TooLarge, {}, {}}; }
  static ServerError refused() { return {Kind::Refused, {}, {}}; }
  static ServerError no_such_run() { return {Kind::NoSuchRun, {}, {}}; }
  static ServerError unavailable(std::string w) { return {Kind::Unavailable, {}, std::move(w)}; }

  std::string display() const;
  bool operator==(const ServerError&) const = default;
};

// The API client's error as the indexer's failure handling sees it. A wait
// the server asks for is held to 0 .. 1 hour.
ServerError server_error(const anthropic::error::Error& error);

// The longest wait a server answer can impose.
inline constexpr std::chrono::hours longest_server_wait{1};
// now + wait, the wait held to 0 .. 1 hour, saturating at the largest instant.
std::chrono::steady_clock::time_point due_after(std::chrono::steady_clock::time_point now,
                                                std::chrono::nanoseconds wait);

template <class T>
using ServerResult = std::expected<T, ServerError>;

namespace idx = tandel_protocol::index;

class IndexServer {
 public:
  virtual ~IndexServer() = default;
  virtual ServerResult<idx::IndexStatus> status(std::string_view catalog_id) = 0;
  virtual ServerResult<idx::IndexStatus> start_run(idx::StartRunRequest request) = 0;
  virtual ServerResult<idx::IndexStatus> pause_run(const tandel_base::Uuid& run_id) = 0;
  virtual ServerResult<idx::IndexStatus> resume_run(const tandel_base::Uuid& run_id) = 0;
  virtual ServerResult<idx::UploadResponse> upload(idx::UploadRequest request) = 0;
  virtual ServerResult<idx::ResultsPage> results(std::string_view catalog_id, std::string_view after,
                                                 std::uint32_t limit) = 0;
  virtual ServerResult<idx::AckResponse> ack(std::string_view catalog_id, std::string_view cursor) = 0;
  // The client record every request carries.
  virtual tandel_protocol::ReportClient client() const = 0;
};

// Over one API client; the client's own retries and time-outs run inside each call.
class ApiServer final : public IndexServer {
 public:
  ApiServer(tandel_api_client::Client client, std::string client_name, std::string client_version)
      : client_(std::move(client)), name_(std::move(client_name)), version_(std::move(client_version)) {}

  ServerResult<idx::IndexStatus> status(std::string_view catalog_id) override;
  ServerResult<idx::IndexStatus> start_run(idx::StartRunRequest request) override;
  ServerResult<idx::IndexStatus> pause_run(const tandel_base::Uuid& run_id) override;
  ServerResult<idx::IndexStatus> resume_run(const tandel_base::Uuid& run_id) override;
  ServerResult<idx::UploadResponse> upload(idx::UploadRequest request) override;
  ServerResult<idx::ResultsPage> results(std::string_view catalog_id, std::string_view after,
                                         std::uint32_t limit) override;
  ServerResult<idx::AckResponse> ack(std::string_view catalog_id, std::string_view cursor) override;
  tandel_protocol::ReportClient client() const override;

 private:
  tandel_api_client::Client client_;
  std::string name_;
  std::string version_;
};

}  // namespace tandel_search::indexer::server
