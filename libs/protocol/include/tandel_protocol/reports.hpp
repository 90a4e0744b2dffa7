// The bodies and answers of the three single-attempt calls: error reports,
// ratings and one-time web links.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tandel_protocol/client_info.hpp"
#include "tandel_reports/feedback.hpp"
#include "tandel_reports/report.hpp"

namespace tandel_base::json {
struct Error;
}

namespace tandel_protocol {

// The body of POST "/v1/report".
struct ReportRequest {
  std::uint32_t protocol = 1;
  ReportClient client;
  std::vector<tandel_reports::Report> reports;

  void write(std::string& out) const;
};

// The body of POST "/v1/feedback".
struct FeedbackRequest {
  std::uint32_t protocol = 1;
  ReportClient client;
  tandel_reports::feedback::Feedback feedback;

  void write(std::string& out) const;
};

// The body of POST "/v1/web-link".
struct WebLinkRequest {
  std::optional<std::uint32_t> protocol;
  std::optional<ClientInfo> client;
  std::string path;
  Extra extra;

  void write(std::string& out) const;
};

struct ReportResponse {
  std::uint32_t stored = 0;
  Extra extra;
  static std::expected<ReportResponse, tandel_base::json::Error> from_text(std::string_view text);
};

struct FeedbackResponse {
  bool stored = false;
  Extra extra;
  static std::expected<FeedbackResponse, tandel_base::json::Error> from_text(std::string_view text);
};

struct WebLinkResponse {
  std::string url;
  std::uint64_t expires_in = 0;
  Extra extra;
  static std::expected<WebLinkResponse, tandel_base::json::Error> from_text(std::string_view text);
};

}  // namespace tandel_protocol
