/*
 * Checks how errors are built from HTTP bodies and stream events, and the exact text they show.
 * ApiError::from_body() takes the status, the body, the request id from the header and the retry
 * wait; a body that reads as the error envelope fills the fields, and any other body becomes the
 * message itself. ErrorBody is the inner object with type and message, tested alone for its
 * reading errors. The last tests fix the display text of the error kinds and the quoting used for
 * outside text.
 */
#include "anthropic/error.hpp"

#include <gtest/gtest.h>

#include "anthropic/quoted.hpp"
#include "tandel_base/json.hpp"

namespace {

using namespace anthropic::error;
using namespace std::chrono_literals;
namespace json = tandel_base::json;

// Carries its own request id, req_2, so a test can tell it from the header's req_1.
constexpr std::string_view rate_limited =
    R"({"type":"error","error":{"type":"rate_limit_error","message":"slow down"},"request_id":"req_2"})";

TEST(ApiErrorFromBody, ReadsTheEnvelopeAndPrefersTheHeaderId) {
  auto e = ApiError::from_body(429, rate_limited, std::string("req_1"), 3s);
  EXPECT_EQ(e.error_type, "rate_limit_error");
  EXPECT_EQ(e.message, "slow down");
  EXPECT_EQ(e.retry_after, std::chrono::nanoseconds(3s));
  EXPECT_EQ(e.display(), "HTTP 429 rate_limit_error: slow down [request-id req_1]");
  // Wrapping an ApiError in the general Error must not change its text.
  EXPECT_EQ(Error(e).display(), e.display());

  // Without a header id, the one in the envelope is used.
  auto from_envelope = ApiError::from_body(429, rate_limited, std::nullopt, std::nullopt);
  EXPECT_EQ(from_envelope.request_id, "req_2");
}

TEST(ApiErrorFromBody, FallsBackToTheRawBody) {
  struct Case {
    std::string body;
    std::string message;
  };
  const std::string html = "<html><body>Bad gateway</body></html>";
  // Each body fails as an envelope in its own way: not JSON, empty, no type, no error object, not
  // an object, a repeated type, and a request id that is not a string. One bad part rejects the
  // whole, so the last row does not keep its type "a".
  const Case cases[] = {
      {html, html},
      {"", ""},
      {"{\"error\":{\"message\":\"no type\"}}", "{\"error\":{\"message\":\"no type\"}}"},
      {"{\"detail\":\"x\"}", "{\"detail\":\"x\"}"},
      {"[1,2]", "[1,2]"},
      {"{\"error\":{\"type\":\"a\",\"type\":\"b\"}}", "{\"error\":{\"type\":\"a\",\"type\":\"b\"}}"},
      {"{\"error\":{\"type\":\"a\"},\"request_id\":5}", "{\"error\":{\"type\":\"a\"},\"request_id\":5}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    auto e = ApiError::from_body(502, c.body, std::nullopt, std::nullopt);
    EXPECT_EQ(e.error_type, "http_error");
    EXPECT_EQ(e.message, c.message);
    EXPECT_EQ(e.status, 502);
    // Nothing half-read may stay behind, such as the "detail" key of the fourth row.
    EXPECT_TRUE(e.extra.empty());
  }
  // With an empty body the text ends after the colon and its space, and no request-id part is
  // added.
  EXPECT_EQ(ApiError::from_body(500, "", std::nullopt, std::nullopt).display(), "HTTP 500 http_error: ");
}

TEST(ApiErrorFromBody, CutsALongBodyAtFiveHundredCharacters) {
  std::string body;
  for (int i = 0; i < 600; ++i) body += "é";  // two bytes each
  auto e = ApiError::from_body(502, body, std::nullopt, std::nullopt);
  // The limit counts characters, not bytes: 500 of the 600 are kept, at two bytes each, which
  // makes 1000.
  EXPECT_EQ(e.message.size(), 1000u);
  // The cut falls between characters, and no mark is added to show it.
  EXPECT_EQ(e.message, body.substr(0, 1000));
}

TEST(ApiErrorFromBody, MissingMessageIsEmptyAndUnknownKeysAreKept) {
  // Only type is required: without a message the envelope still counts, so the message is empty
  // rather than the raw body.
  auto e = ApiError::from_body(400, R"({"error":{"type":"invalid_request_error","details":{"b":1,"a":[2]}}})",
                               std::nullopt, std::nullopt);
  EXPECT_EQ(e.error_type, "invalid_request_error");
  EXPECT_EQ(e.message, "");
  ASSERT_EQ(e.extra.size(), 1u);
  // The unknown key keeps its whole JSON value; dump() writes the keys in ascending order, so "a"
  // comes before "b".
  EXPECT_EQ(json::dump(e.extra.at("details")), R"({"a":[2],"b":1})");
}

TEST(ErrorBody, ReadingErrors) {
  struct Case {
    std::string text;
    std::string error;
  };
  // A missing message is allowed but a null one is an error, as is a type that is missing,
  // repeated or not a string.
  const Case cases[] = {
      {R"({"message":"m"})", "missing field `type`"},
      {R"({"type":"a","type":"b"})", "duplicate field `type`"},
      {R"({"type":1})", "invalid type: integer `1`, expected a string"},
      {R"({"type":"a","message":null})", "invalid type: unit value, expected a string"},
      {R"("x")", "invalid type: string \"x\", expected struct ErrorBody"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = ErrorBody::from_text(c.text);
    // Must stop the test here: calling error() on a result that holds a value is undefined.
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().message, c.error);
  }
}

TEST(ErrorDisplay, EveryKind) {
  const HttpError refused{HttpStage::connect, false, "connection refused"};
  struct Case {
    Error error;
    std::string text;
  };
  // Waits are shown in whole seconds, rounded to the nearest: 90.4 s and 89.6 s both read "90 s",
  // where cutting off the fraction would give 89 for the second. The request-id part appears only
  // when there is an id, and an error from the stream shows "(mid-stream)" in place of an HTTP
  // status.
  const Case cases[] = {
      {Error::ServerUrl{"http://ex\"ample.com", "plain http is only allowed for this computer"},
       "server URL \"http://ex\\\"ample.com\": plain http is only allowed for this computer"},
      {Error::Unreachable{refused}, "Parvel's server could not be reached (connection refused)"},
      {Error::Connection{std::string("req_9"), HttpError{HttpStage::body, false, "reset"}},
       "connection error: reset [request-id req_9]"},
      {Error::Connection{std::nullopt, HttpError{HttpStage::body, false, "reset"}}, "connection error: reset"},
      {Error::Timeout{std::string("req_3"), 90s, std::string(response_subject)},
       "no response from Parvel's server within 90 s [request-id req_3]"},
      {Error::Timeout{std::nullopt, 90400ms, std::string(stream_subject)}, "no stream data within 90 s"},
      {Error::Timeout{std::nullopt, 89600ms, std::string(stream_subject)}, "no stream data within 90 s"},
      {Error::unexpected("stream ended early", std::string("r")), "unexpected response: stream ended early [request-id r]"},
      {ApiError::from_stream(ErrorBody::from_text(R"({"type":"overloaded_error","message":"busy"})").value(),
                             std::string("r")),
       "overloaded_error (mid-stream): busy [request-id r]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.display(), c.text);
}

TEST(Quoted, EscapesWhatCouldDisguiseTheText) {
  EXPECT_EQ(anthropic::quoted("plain é"), "\"plain é\"");
  // The length of 13 is given because the text holds a zero byte, which would otherwise end it
  // before the "g".
  EXPECT_EQ(anthropic::quoted(std::string("a\"b\\c\td\re\nf\0g", 13)), "\"a\\\"b\\\\c\\td\\re\\nf\\0g\"");
  EXPECT_EQ(anthropic::quoted("\x1b[0m"), "\"\\u{1b}[0m\"");
  // U+0301 would join onto the opening quote and U+202E would reverse the text after it, so both
  // are written as codes, while the "é" above stays as it is.
  EXPECT_EQ(anthropic::quoted("\u0301x\u202e"), "\"\\u{301}x\\u{202e}\"");
}

}  // namespace
