/*
 * Pins down the wording of bridge errors by comparing whole strings: the code, when there is one,
 * comes first, then the command name, then the message. An error made without a code shows its
 * message alone, and a changed phrase or separator fails here.
 */
#include "tandel_core/bridge/error.hpp"

#include <gtest/gtest.h>

namespace tandel_core::bridge {
namespace {

TEST(BridgeError, DisplayPutsTheCodeBeforeTheMessage) {
  auto busy = BridgeError::make(codes::BUSY, std::string(messages::BUSY));
  EXPECT_EQ(busy.display(), "BUSY: the bridge is in use");
  auto plain = BridgeError::make(std::nullopt, "the bridge is in use");
  EXPECT_EQ(plain.display(), "the bridge is in use");
  EXPECT_FALSE(busy.retried);
  EXPECT_FALSE(busy.kind.has_value());
  // Codes compare with regard to letter case, so the lower-case spelling is no match.
  EXPECT_TRUE(busy.has_code("BUSY"));
  EXPECT_FALSE(busy.has_code("busy"));
}

TEST(BridgeError, MessagesOfTheWindowsOwnCodes) {
  auto answer = from_answer("develop.apply", "BAD_PARAMS", "Exposure2012 out of range", true);
  EXPECT_EQ(answer.display(), "BAD_PARAMS: develop.apply: Exposure2012 out of range");
  EXPECT_TRUE(answer.retried);
  EXPECT_EQ(photo_mismatch("develop.get", 42, "abc-1").display(),
            "PHOTO_MISMATCH: develop.get: photo 42 answered as another photo (abc-1; another catalog?)");
  EXPECT_EQ(photo_not_in_chat(7).message, "photo 7 is not this chat's photo in the catalog Lightroom has open");
}

}  // namespace
}  // namespace tandel_core::bridge
