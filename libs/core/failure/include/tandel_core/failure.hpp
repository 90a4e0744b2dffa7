// The one vocabulary in which a failed turn or window action is told: an
// English detail for the model, the log and reports, and one of 25 kinds that
// the session log stores by word and the window words in the photographer's
// language. Also the text tests behind the decisions: disk-full words, the
// protocol numbers of a "PROTOCOL_MISMATCH" answer, old server failure texts.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "tandel_base/json_fwd.hpp"
#include "tandel_core/failure/disk_words.hpp"

namespace tandel_base::json {
struct Error;
}
namespace anthropic::error {
struct Error;
}
namespace tandel_core::bridge {
struct BridgeError;
}
namespace tandel_core::editor {
struct EditorError;
}

namespace tandel_core::failure {

enum class FailureKind : std::uint8_t {
  OtherPhoto,        // "other_photo": another catalogue is open, the chat's photo is not there
  StaleImage,        // "stale_image": a render cannot be trusted
  AiUpdatePending,   // "ai_update_pending": Lightroom must update the photo's AI edits first
  Unreachable,       // "unreachable": the server could not be reached
  SignInUnchecked,   // "sign_in_unchecked"
  ServerSlow,        // "server_slow"
  CallInProgress,    // "call_in_progress"
  UnsupportedClient, // "unsupported_client"
  OutOfCredits,      // "out_of_credits"
  Unauthorized,      // "unauthorized"
  Busy,              // "busy": overloaded or rate-limited
  CannotTake,        // "cannot_take": the server refused this request
  ServerFailed,      // "server_failed"
  Crashed,           // "crashed"
  DiskFull,          // "disk_full"
  WindowBehind,      // "window_behind": the plug-in speaks a newer protocol
  PluginBehind,      // "plugin_behind"
  NoBridge,          // "no_bridge"
  NotAnswering,      // "not_answering"
  NoTargetPhoto,     // "no_target_photo"
  OriginalMissing,   // "original_missing"
  CouldNotRead,      // "could_not_read"
  ReadTimedOut,      // "read_timed_out"
  Lightroom,         // "lightroom": Lightroom reported an error of its own
  Other,             // "other"
};
inline constexpr std::size_t kind_count = 25;

// Every kind's word, in the order above.
const std::array<std::string_view, kind_count>& words();
std::string_view word(FailureKind kind);
std::optional<FailureKind> from_word(std::string_view word);
// The ten kinds from "unreachable" to "server_failed".
bool is_server_kind(FailureKind kind);

// JSON form: a string holding the word. Reading also takes {"word": null};
// anything else fails ("unknown variant `x`, expected one of …").
tandel_base::json::Value to_json(FailureKind kind);
[[nodiscard]] std::expected<FailureKind, tandel_base::json::Error> kind_from_json(const tandel_base::json::Value& value);
[[nodiscard]] std::expected<FailureKind, tandel_base::json::Error> kind_from_text(std::string_view text);

inline constexpr std::string_view no_photo_text = "no photo is open";

struct Failure {
  std::string detail;                       // the English sentence of the failure
  std::optional<std::string> code;          // the plug-in's code, from a bridge error that had one
  std::optional<std::string> stale_reason;  // a stale render's own explanation
  std::optional<std::string> low_disk;      // words attached by `on_low_disk`
  bool expected = false;    // the situation explains it: never reported
  bool transport = false;   // a transport fault of the bridge, not an answer of the plug-in
  bool via_bridge = false;  // came from a bridge error
  FailureKind kind = FailureKind::Other;
  std::optional<FailureKind> earlier;  // the kind before `on_low_disk`

  static Failure from_bridge(const bridge::BridgeError& error);
  static Failure from_editor(const editor::EditorError& error);
  // `hint` is the kind when the error itself does not decide one.
  static Failure of_editor(const editor::EditorError& error, std::optional<FailureKind> hint, std::string detail);
  // A failed read or render of the photo: "{context}: {error}".
  static Failure on_photo(std::optional<FailureKind> hint, std::string_view context, const editor::EditorError& error);
  static Failure from_api(const anthropic::error::Error& error);
  // A streamed answer that broke off; `hint` is kept when it is a server kind.
  static Failure broke_off(FailureKind hint, std::string_view text);
  static Failure other_photo();
  static Failure no_photo_open();

  // The disk turned out full: remember the kind so far, become "disk_full".
  void on_low_disk(std::string text);
  // Whether a full disk may explain this failure and is worth looking for.
  bool may_be_low_disk() const;
  // The plug-in answered that it could not render.
  bool is_render_failure() const;
  // Whether a failed window command files an error report.
  bool reportable() const;

  bool operator==(const Failure&) const = default;
};

std::optional<FailureKind> of_bridge(const bridge::BridgeError& error);
FailureKind of_api(const anthropic::error::Error& error);
// A "PROTOCOL_MISMATCH" text in which the plug-in's protocol is the newer one.
bool plugin_newer(std::string_view text);
// The unsigned number written right after the first `marker`; none without
// the marker, without digits or past 64 bits.
std::optional<std::uint64_t> number_after(std::string_view text, std::string_view marker);

namespace legacy {
// An old logged failure text without a kind came from the server.
bool from_the_server(std::string_view text);
}  // namespace legacy

}  // namespace tandel_core::failure
