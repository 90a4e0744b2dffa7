// The report, rating and web-link bodies in their wire form, their answers'
// reading rules, and the device sign-in answers.
#include <gtest/gtest.h>

#include "tandel_base/json.hpp"
#include "tandel_protocol/device.hpp"
#include "tandel_protocol/reports.hpp"

namespace tandel_protocol {
namespace {

// The record writes itself into an empty string owned by this helper, so the comparison covers the
// complete body and nothing else.
std::string device_written(const auto& record) {
  std::string out;
  record.write(out);
  return out;
}

// The expected text is built from the report's and the feedback's own to_json, so this test fixes
// the envelope around them and leaves their inner form to that library.
TEST(ReportBodies, UseTheReportLibrarysOwnWriters) {
  tandel_reports::Report report;
  report.id = *tandel_base::Uuid::parse("0b5c6f5e-3a0b-4b8e-9a57-8f1f6a0e2c11");
  report.source = "window";
  report.source_version = "1.11.3";
  report.kind = "panic";
  report.message = "m";
  report.occurred_at = "2026-01-02T03:04:05Z";
  report.os = "macOS 14.5";
  report.arch = "arm64";
  report.env = "production";
  // The same report is put in twice to show the comma between entries, and that equal reports are
  // both sent.
  ReportRequest r{1, ReportClient::make("ziv-tandel-window", "1.11.3"), {report, report}};
  const std::string one = report.to_json();
  EXPECT_EQ(device_written(r), R"({"protocol":1,"client":{"name":"ziv-tandel-window","version":"1.11.3"},"reports":[)" + one +
                            "," + one + "]}");
  // The body is joined from pieces of ready-made text, so it is also parsed as a whole to show
  // that the pieces form valid JSON.
  EXPECT_TRUE(tandel_base::json::parse(device_written(r)));
  EXPECT_EQ(device_written(ReportRequest{1, ReportClient::make("a", "b"), {}}),
            R"({"protocol":1,"client":{"name":"a","version":"b"},"reports":[]})");

  tandel_reports::feedback::Feedback f;
  f.id = report.id;
  f.session_id = "s";
  f.rated_at = "2026-01-02T03:04:05Z";
  // Feedback travels as a single object, not as a list like the reports.
  FeedbackRequest fr{1, ReportClient::make("a", "b"), f};
  EXPECT_EQ(device_written(fr), R"({"protocol":1,"client":{"name":"a","version":"b"},"feedback":)" + f.to_json() + "}");
}

TEST(WebLinkRequest, LeavesOutAbsentMembersAndFlattensExtra) {
  // protocol and client are absent until set, so the smallest body is the path alone. Once set
  // they are written ahead of the path, though they were assigned after it.
  WebLinkRequest r;
  r.path = "/account";
  EXPECT_EQ(device_written(r), R"({"path":"/account"})");
  r.protocol = 1;
  r.client = ClientInfo::make("w", "1");
  r.extra.emplace("z", 2);
  r.extra.emplace("a", "x");
  EXPECT_EQ(device_written(r), R"({"protocol":1,"client":{"name":"w","version":"1"},"path":"/account","a":"x","z":2})");
}

TEST(ServerAnswers, ReadStrictlyAndKeepUnknownMembers) {
  auto report = ReportResponse::from_text(R"({"stored":0,"note":"x"})");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->stored, 0u);
  EXPECT_EQ(report->extra.size(), 1u);
  struct Case {
    const char* body;
    const char* error;
  };
  // 4294967296 is one more than an unsigned 32-bit count can hold, so it is refused and not
  // wrapped round to 0. The error column needs to be only a part of the displayed text.
  const Case bad_reports[] = {
      {R"({"stored":"1"})", "invalid type: string \"1\", expected u32"},
      {R"({"stored":1,"stored":2})", "duplicate field `stored`"},
      {R"({})", "missing field `stored`"},
      {R"([1])", "invalid type: sequence, expected struct ReportResponse"},
      {R"({"stored":4294967296})", "invalid value"},
      {R"({"stored":1} x)", "trailing characters"},
  };
  for (const auto& c : bad_reports) {
    auto r = ReportResponse::from_text(c.body);
    ASSERT_FALSE(r) << c.body;
    EXPECT_NE(r.error().display().find(c.error), std::string::npos) << c.body << " -> " << r.error().display();
  }
  // stored is a yes or no for feedback but a count for reports; the number 1 is not taken as true.
  EXPECT_TRUE(FeedbackResponse::from_text(R"({"stored":false})"));
  EXPECT_FALSE(FeedbackResponse::from_text(R"({"stored":1})"));
  auto link = WebLinkResponse::from_text(R"({"url":"https://w/link/x","expires_in":60,"k":1})");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->url, "https://w/link/x");
  EXPECT_EQ(link->extra.size(), 1u);
  // Here the message must match in full, so the member it names is fixed too.
  auto missing = WebLinkResponse::from_text(R"({"url":"u"})");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, "missing field `expires_in`");
  EXPECT_NE(WebLinkResponse::from_text("3").error().message.find("struct WebLinkResponse"), std::string::npos);
}

TEST(DeviceAnswers, CodeTokenAndOAuthError) {
  // With interval left out, the wait between polls is 5 seconds, the default of the OAuth device
  // flow. A null complete address counts as absent, so the sign-in page falls back to
  // verification_uri.
  auto code = DeviceCode::from_text(
      R"({"device_code":"d","user_code":"U","verification_uri":"https://w/activate","verification_uri_complete":null,"expires_in":900,"other":1})");
  ASSERT_TRUE(code);
  EXPECT_EQ(code->interval, 5u);
  EXPECT_EQ(code->sign_in_page(), "https://w/activate");
  // An interval of 0 that was really sent is kept and not replaced by 5. When both addresses are
  // there, the complete one is preferred.
  code = DeviceCode::from_text(
      R"({"device_code":"d","user_code":"U","verification_uri":"a","verification_uri_complete":"b","expires_in":1,"interval":0})");
  ASSERT_TRUE(code);
  EXPECT_EQ(code->interval, 0u);
  EXPECT_EQ(code->sign_in_page(), "b");
  auto broken = DeviceCode::from_text("{\n\"device_code\":1}");
  ASSERT_FALSE(broken);
  EXPECT_FALSE(DeviceCode::from_text(R"({"device_code":"d","device_code":"e"})"));

  // An empty user object is accepted and simply has no email. A device object is stricter: without
  // its name, as in the last check on tokens, the whole token answer fails.
  auto token = DeviceToken::from_text(R"({"token":"t","device":{"id":"i","name":"n"},"user":{}})");
  ASSERT_TRUE(token);
  EXPECT_EQ(token->device->name, "n");
  EXPECT_FALSE(token->user->email);
  EXPECT_FALSE(DeviceToken::from_text(R"({"token":"t","device":{"id":"i"}})"));

  struct Case {
    const char* body;
    std::uint16_t status;
    const char* words;
  };
  // read yields an error object for whatever body it gets, even an empty one or HTML. words then
  // uses the error code, with the description in brackets if there is one. Without a usable string
  // code, it falls back to the HTTP status, so a description on its own gives "HTTP 400".
  const Case cases[] = {
      {R"({"error":"server_error","error_description":"try later"})", 500, "server_error (try later)"},
      {R"({"error":"slow_down"})", 400, "slow_down"},
      {"", 502, "HTTP 502"},
      {"<html>", 502, "HTTP 502"},
      {R"({"error_description":"only"})", 400, "HTTP 400"},
      {R"({"error":5})", 400, "HTTP 400"},
      {R"(["error"])", 418, "HTTP 418"},
  };
  for (const auto& c : cases) EXPECT_EQ(OAuthError::read(c.body).words(c.status), c.words) << c.body;
}

}  // namespace
}  // namespace tandel_protocol
