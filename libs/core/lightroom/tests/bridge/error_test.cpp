/*
 * Pins down the text and the fields of bridge errors for the three ways they arise: made directly
 * from an optional code and a message, made from an answer or a photo check, and converted from a
 * client's transport error. The first two are compared one by one, the last through a table. The
 * text starts with the code when there is one, and transport failures carry a kind or nothing in
 * its place.
 */
#include "tandel_core/bridge/error.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "bridge_client/client_error.hpp"

namespace tandel_core::bridge {
namespace {

TEST(BridgeError, DisplayPutsTheCodeBeforeTheMessage) {
  auto busy = BridgeError::make(codes::BUSY, std::string(messages::BUSY));
  EXPECT_EQ(busy.display(), "BUSY: the bridge is in use");
  auto plain = BridgeError::make(std::nullopt, "the bridge is in use");
  EXPECT_EQ(plain.display(), "the bridge is in use");
  EXPECT_FALSE(busy.retried);
  EXPECT_FALSE(busy.kind.has_value());
  EXPECT_TRUE(busy.has_code("BUSY"));
  // Codes are compared with case, so "busy" does not match BUSY.
  EXPECT_FALSE(busy.has_code("busy"));
}

TEST(BridgeError, MessagesOfTheWindowsOwnCodes) {
  // The method goes before the message and the code before both; the last argument comes back as
  // retried.
  auto answer = from_answer("develop.apply", "BAD_PARAMS", "Exposure2012 out of range", true);
  EXPECT_EQ(answer.display(), "BAD_PARAMS: develop.apply: Exposure2012 out of range");
  EXPECT_TRUE(answer.retried);
  EXPECT_EQ(photo_mismatch("develop.get", 42, "abc-1").display(),
            "PHOTO_MISMATCH: develop.get: photo 42 answered as another photo (abc-1; another catalog?)");
  EXPECT_EQ(photo_not_in_chat(7).message, "photo 7 is not this chat's photo in the catalog Lightroom has open");
}

TEST(BridgeError, TransportFailuresKeepTheirTextAndKind) {
  using bridge_client::client::ClientError;
  using tandel_base::IoError;
  struct Case {
    ClientError error;
    std::optional<BridgeErrorKind> kind;
    std::string text;
  };
  // A refused connection has the kind Refused as a socket error, but none when it comes from
  // connect(), though the errno is the same. Times print in seconds with one decimal: 1500 ms
  // becomes 1.5 s.
  const Case cases[] = {
      {ClientError::timed_out("develop.get", std::chrono::seconds(5)), BridgeErrorKind::TimedOut,
       "no response to develop.get within 5.0 s"},
      {ClientError::timed_out("photo.thumbnail", std::chrono::milliseconds(1500)), BridgeErrorKind::TimedOut,
       "no response to photo.thumbnail within 1.5 s"},
      {ClientError::closed("develop.apply"), BridgeErrorKind::Closed,
       "the bridge closed the connection before answering develop.apply"},
      {ClientError::socket(IoError::from_errno(ECONNREFUSED)), BridgeErrorKind::Refused,
       "socket error: Connection refused (os error 111)"},
      {ClientError::socket(IoError::from_errno(EPIPE)), std::nullopt, "socket error: Broken pipe (os error 32)"},
      {ClientError::connect("reply", 4711, IoError::from_errno(ECONNREFUSED)), std::nullopt,
       "cannot connect to the bridge's reply socket on localhost:4711: Connection refused (os error 111)"},
      {ClientError::bad_response("system.hello", "line longer than 16777216 bytes"), std::nullopt,
       "bad response to system.hello: line longer than 16777216 bytes"},
  };
  for (const auto& c : cases) {
    const BridgeError e = BridgeError::from_client(c.error);
    EXPECT_EQ(e.kind, c.kind) << c.text;
    EXPECT_EQ(e.display(), c.text);
    EXPECT_FALSE(e.code.has_value());
    EXPECT_FALSE(e.retried);
  }
}

}  // namespace
}  // namespace tandel_core::bridge
