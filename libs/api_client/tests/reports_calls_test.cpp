// Reports, ratings and web links against the stand-in server: one attempt
// each, their limits, and how an unreadable answer is quoted.
#include <gtest/gtest.h>

#include "support.hpp"
#include "tandel_protocol/reports.hpp"
#include "tandel_testing/web_app.hpp"

namespace tandel_api_client {
namespace {

using namespace std::chrono_literals;
using tandel_testing::server_peer::Answer;
using tandel_testing::server_peer::ServerPeer;
using tandel_testing::server_peer::WebApp;

// Makes n reports, each with its own new id and the same kind; all other fields keep their
// defaults.
tandel_protocol::ReportRequest batch(std::size_t n) {
  tandel_protocol::ReportRequest r;
  r.client = tandel_protocol::ReportClient::make("ziv-tandel-window", "1.11.3");
  for (std::size_t i = 0; i < n; ++i) {
    tandel_reports::Report report;
    report.id = tandel_base::Uuid::v4();
    report.kind = "panic";
    r.reports.push_back(report);
  }
  return r;
}

TEST(ReportCalls, SendOnceAndReadTheAnswer) {
  ServerPeer peer;
  // WebApp adds its answers to this peer and also knows the link it hands out, which the last
  // check compares with.
  WebApp web(peer);
  auto client = testing::make_client(peer.url(), "tndl_" + std::string(43, 'x'));
  auto sent = client.report(batch(2));
  ASSERT_TRUE(sent) << sent.error().display();
  EXPECT_EQ(sent->stored, 2u);
  // The latest request is the report just sent, so this has to be read before another call is
  // made.
  const auto r = peer.requests().back();
  EXPECT_EQ(r.path, "/v1/report");
  EXPECT_EQ(r.header("x-ziv-tandel-client"), "ziv-tandel-window/1.11.3");
  EXPECT_EQ(r.header("authorization"), "Bearer tndl_" + std::string(43, 'x'));
  // Reports carry no call id header, unlike index uploads, which are retried and need one.
  EXPECT_FALSE(r.header("x-ziv-tandel-call-id"));
  // Comparing the start of the raw body fixes the order of the fields as well as their values. It
  // stops at the first id, which is random.
  EXPECT_TRUE(r.body.starts_with(R"({"protocol":1,"client":{"name":"ziv-tandel-window","version":"1.11.3"},"reports":[{"id":)"));

  // A batch stored as 0 still counts as sent.
  peer.script("/v1/report", Answer::json(200, R"({"stored":0,"more":true})"));
  // The extra field "more" in the answer does no harm: fields the client does not know are passed
  // over.
  EXPECT_EQ(client.report(batch(1))->stored, 0u);

  tandel_protocol::FeedbackRequest f;
  f.client = tandel_protocol::ReportClient::make("ziv-tandel-window", "1.11.3");
  f.feedback.id = tandel_base::Uuid::v4();
  EXPECT_TRUE(client.feedback(f)->stored);
  EXPECT_EQ(peer.requests().back().path, "/v1/feedback");

  auto link = client.web_link(tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3"), "/account");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->url, web.link());
}

TEST(ReportCalls, FailuresAreNotRetried) {
  ServerPeer peer;
  WebApp web(peer);
  ClientPolicy policy;
  // Short enough to keep the test quick, and far below the five seconds for which the stalled
  // answer is held back.
  policy.report_timeout = 300ms;
  auto client = testing::make_client(peer.url(), std::nullopt, std::make_shared<testing::VirtualClock>(), policy);

  peer.script("/v1/report", Answer::error(503, "overloaded_error", "busy"));
  auto busy = client.report(batch(1));
  ASSERT_FALSE(busy);
  EXPECT_EQ(busy.error().as<Error::Api>()->error.status, 503);
  // The peer saw one request. An index upload answered with a 504 is tried again, but a report is
  // not, even for a 503.
  EXPECT_EQ(peer.count("/v1/report"), 1u);

  Answer stalled = Answer::json(200, R"({"stored":1})");
  stalled.no_head = 5000ms;
  peer.script("/v1/report", stalled);
  const auto start = std::chrono::steady_clock::now();
  auto late = client.report(batch(1));
  // Real time is measured here, though the client has a virtual clock. Three seconds lies between
  // the 300 ms timeout and the 5 s delay, so waiting for the answer would fail and a slow machine
  // still passes.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  ASSERT_FALSE(late);
  EXPECT_TRUE(late.error().is<Error::Timeout>()) << late.error().display();
  // The count includes the earlier 503, so two means one request for each of the two calls.
  EXPECT_EQ(peer.count("/v1/report"), 2u);

  struct Case {
    std::string body;
    std::string message;
  };
  const std::string long_body(5000, 'z');
  const Case cases[] = {
      {R"({"stored":"1"})", R"(invalid type: string "1", expected u32)"},
      {R"({"stored":1,"stored":1})", "duplicate field `stored`"},
      {long_body, ": " + std::string(200, 'z')},
  };
  // An unreadable answer is quoted at the end of the message, up to 200 characters: the two short
  // bodies appear whole, and of the 5,000 z's the first 200.
  for (const auto& c : cases) {
    peer.script("/v1/report", Answer::json(200, c.body).with("request-id", "req_7"));
    auto r = client.report(batch(1));
    ASSERT_FALSE(r) << c.body;
    const auto* u = r.error().as<Error::Unexpected>();
    ASSERT_NE(u, nullptr) << r.error().display();
    EXPECT_NE(u->message.find(c.message), std::string::npos) << u->message;
    EXPECT_TRUE(u->message.ends_with(c.body.substr(0, 200))) << u->message;
    EXPECT_EQ(r.error().request_id(), "req_7");
  }
  Answer huge = Answer::json(200, "{}");
  // One byte more than 1 MiB, 1,048,577 in all. The answer is refused for its size, although "{}"
  // by itself is tiny.
  huge.oversized = (std::size_t{1} << 20) + 1;
  peer.script("/v1/feedback", huge);
  tandel_protocol::FeedbackRequest f;
  EXPECT_EQ(client.feedback(f).error().display().find("the answer is too large") != std::string::npos, true);

  // The web link's answer is never quoted: it holds the one-time link.
  peer.script("/v1/web-link", Answer::json(200, R"({"url":")" + web.link() + "\"}"));
  // The scripted body holds a real link but is expected to be unreadable as an answer, which is
  // when a report's answer would be quoted.
  auto link = client.web_link(tandel_protocol::ClientInfo::make("w", "1"), "/account");
  ASSERT_FALSE(link);
  EXPECT_EQ(link.error().display().find("/link/"), std::string::npos) << link.error().display();
}

}  // namespace
}  // namespace tandel_api_client
