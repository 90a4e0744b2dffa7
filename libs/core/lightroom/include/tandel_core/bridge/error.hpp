// The error of every operation on Lightroom: what went wrong between the
// window and the plug-in, with the plug-in's code (or one of our own), the
// transport failure that ended a call, and whether the answer came on a resend.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bridge_client::client {
struct ClientError;
}

namespace tandel_core::bridge {

// Which transport failure ended a call.
enum class BridgeErrorKind {
  Refused,   // the plug-in is not listening
  Closed,    // the plug-in closed the connection before it answered
  TimedOut,  // no answer within the call's time-out
};

struct BridgeError {
  std::string message;
  std::optional<std::string> code;  // UPPER_SNAKE, compared as exact text
  bool retried = false;             // the answer came on the second attempt, after a reconnect
  std::optional<BridgeErrorKind> kind;

  // An error with this code and message, not retried and of no transport kind.
  static BridgeError make(std::optional<std::string_view> code, std::string message);

  // A transport failure of a call: the connection error's text, no code, and the
  // kind when it is one the callers tell apart.
  static BridgeError from_client(const bridge_client::client::ClientError& error);

  // "CODE: message", or the message alone without a code.
  std::string display() const;

  bool has_code(std::string_view c) const { return code && *code == c; }
  // No plug-in answered the handshake (NO_BRIDGE or NO_ANSWER): asking again
  // within the same step would only wait out another handshake.
  bool no_plugin() const;
  // An answer about another photo, or no plug-in: the step that asked ends
  // with it, as asking again within it cannot do better.
  bool ends_attempts() const;
  bool operator==(const BridgeError&) const = default;
};

// The codes the window makes itself or tells apart among the plug-in's.
namespace codes {
inline constexpr std::string_view NO_BRIDGE = "NO_BRIDGE";
inline constexpr std::string_view NO_ANSWER = "NO_ANSWER";
inline constexpr std::string_view BUSY = "BUSY";
inline constexpr std::string_view PHOTO_MISMATCH = "PHOTO_MISMATCH";
inline constexpr std::string_view PROTOCOL_MISMATCH = "PROTOCOL_MISMATCH";
inline constexpr std::string_view INTERNAL = "INTERNAL";
inline constexpr std::string_view PREVIEW_NOT_APPLIED = "PREVIEW_NOT_APPLIED";
inline constexpr std::string_view PREVIEW_FAILED = "PREVIEW_FAILED";
inline constexpr std::string_view NO_PREVIEW = "NO_PREVIEW";
inline constexpr std::string_view FULL_SIZE_UNAVAILABLE = "FULL_SIZE_UNAVAILABLE";
inline constexpr std::string_view AI_UPDATE_PENDING = "AI_UPDATE_PENDING";
inline constexpr std::string_view NOT_APPLIED = "NOT_APPLIED";
inline constexpr std::string_view SOURCE_MISSING = "SOURCE_MISSING";
// Plug-in codes that other parts of the window tell apart.
inline constexpr std::string_view BAD_PARAMS = "BAD_PARAMS";
inline constexpr std::string_view UNKNOWN_METHOD = "UNKNOWN_METHOD";
inline constexpr std::string_view METHOD_NOT_FOUND = "METHOD_NOT_FOUND";
inline constexpr std::string_view NO_TARGET_PHOTO = "NO_TARGET_PHOTO";
}  // namespace codes

// Fixed messages of the window's own codes.
namespace messages {
inline constexpr std::string_view BUSY = "the bridge is in use";
inline constexpr std::string_view NOT_APPLIED = "Lightroom left the photo unchanged (it may have said why in a dialog)";
inline constexpr std::string_view SOURCE_MISSING =
    "Lightroom can\u2019t find the original file of this photo, so Parvel can\u2019t see or edit it. If it is on a "
    "drive that isn\u2019t connected, connect it; or build a Smart Preview (Library \u203a Previews \u203a Build "
    "Smart Previews) to edit without it.";
}  // namespace messages

// "{method}: photo {id} answered as another photo ({uuid}; another catalog?)"
BridgeError photo_mismatch(std::string_view method, std::int64_t photo_id, std::string_view answered_uuid);
// "photo {id} is not this chat's photo in the catalog Lightroom has open"
BridgeError photo_not_in_chat(std::int64_t photo_id);
// A plug-in error answer: its code, "{method}: {message}".
BridgeError from_answer(std::string_view method, std::string_view code, std::string_view message, bool retried);

}  // namespace tandel_core::bridge
