// Classification of bridge, editor and server errors into failure kinds, and
// the judgements made on a failure (report it? look for a full disk?).
#include "tandel_core/failure.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>

#include "anthropic/error.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/bridge/error.hpp"
#include "tandel_core/editor/error.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::failure {
namespace {

namespace json = tandel_base::json;
using bridge::BridgeError;
using bridge::BridgeErrorKind;
using editor::EditorError;

// The position of a word is the number of its kind, "busy" being 10 in both. Reordering one list
// without the other would silently give kinds the wrong word, and changing a word makes stored
// ones unreadable.
constexpr std::array<std::string_view, kind_count> all_words{
    "other_photo",     "stale_image",     "ai_update_pending", "unreachable",  "sign_in_unchecked",
    "server_slow",     "call_in_progress", "unsupported_client", "out_of_credits", "unauthorized",
    "busy",            "cannot_take",     "server_failed",     "crashed",      "disk_full",
    "window_behind",   "plugin_behind",   "no_bridge",         "not_answering", "no_target_photo",
    "original_missing", "could_not_read", "read_timed_out",    "lightroom",    "other",
};

bool one_of(std::string_view s, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// A failure without a code matches no list.
bool code_is(const std::optional<std::string>& code, std::initializer_list<std::string_view> list) {
  return code && one_of(*code, list);
}

// The message lists the accepted words from the table itself, so it stays complete when a kind is
// added.
json::Error unknown_variant(std::string_view found) {
  std::string message = fmt::format("unknown variant `{}`, expected one of ", found);
  for (std::size_t i = 0; i < all_words.size(); ++i) message += fmt::format("{}`{}`", i == 0 ? "" : ", ", all_words[i]);
  return json::Error{std::move(message)};
}

// "os error 28" not followed by another digit (so 280 does not count).
}  // namespace

const std::array<std::string_view, kind_count>& words() { return all_words; }

// Indexes without a check, so the kind must be one of the enum's own values, not a number cast
// from elsewhere.
std::string_view word(FailureKind kind) { return all_words[static_cast<std::size_t>(kind)]; }

// The match is exact, including case. The caller decides what an unknown word means.
std::optional<FailureKind> from_word(std::string_view w) {
  for (std::size_t i = 0; i < all_words.size(); ++i)
    if (all_words[i] == w) return static_cast<FailureKind>(i);
  return std::nullopt;
}

// Relies on the ten server kinds standing together in the enum. A kind inserted between the two
// ends becomes a server kind too: it is then never reported, and `broke_off` keeps it as a hint.
bool is_server_kind(FailureKind kind) {
  return kind >= FailureKind::Unreachable && kind <= FailureKind::ServerFailed;
}

json::Value to_json(FailureKind kind) { return json::Value(std::string(word(kind))); }

std::expected<FailureKind, json::Error> kind_from_json(const json::Value& value) {
  if (value.is_string()) {
    const auto& w = value.get_ref<const std::string&>();
    if (auto kind = from_word(w)) return *kind;
    return std::unexpected(unknown_variant(w));
  }
  if (value.is_object()) {
    // Checking the size first also guarantees that there is an entry for `begin()` to point at.
    if (value.size() != 1) return std::unexpected(json::invalid_value(value, "map with a single key"));
    const auto it = value.begin();
    const auto kind = from_word(it.key());
    // The word is judged before its value, so {"x": 1} is told as an unknown variant, not as a
    // wrong type.
    if (!kind) return std::unexpected(unknown_variant(it.key()));
    if (!it.value().is_null()) return std::unexpected(json::invalid_type(it.value(), "unit variant"));
    return *kind;
  }
  return std::unexpected(json::invalid_type(value, "enum FailureKind"));
}

// The text must be JSON: "busy" needs its quotation marks, and the bare word fails in the parser.
std::expected<FailureKind, json::Error> kind_from_text(std::string_view text) {
  auto value = json::parse(text);
  if (!value) return std::unexpected(std::move(value).error());
  return kind_from_json(*value);
}

// ---- Classification --------------------------------------------------------

std::optional<FailureKind> of_bridge(const BridgeError& error) {
  // Order matters in this function. The pending AI update wins over everything, and disk-full
  // words in the message win over all other codes, so a "NO_ANSWER" that speaks of a full disk
  // becomes DiskFull.
  if (error.has_code(bridge::codes::AI_UPDATE_PENDING)) return FailureKind::AiUpdatePending;
  if (disk_full_words(error.message)) return FailureKind::DiskFull;
  if (error.code) {
    const std::string_view code = *error.code;
    if (code == "NO_BRIDGE") return FailureKind::NoBridge;
    if (code == "NO_ANSWER") return FailureKind::NotAnswering;
    if (code == "NO_TARGET_PHOTO") return FailureKind::NoTargetPhoto;
    if (code == "UNKNOWN_METHOD" || code == "METHOD_NOT_FOUND") return FailureKind::PluginBehind;
    if (code == "PROTOCOL_MISMATCH")
      return plugin_newer(error.message) ? FailureKind::WindowBehind : FailureKind::PluginBehind;
    // A code not listed here ends the search: the error's own kind is not consulted, and the
    // caller picks the fallback.
    return std::nullopt;
  }
  if (error.kind == BridgeErrorKind::Refused) return FailureKind::NotAnswering;
  return std::nullopt;
}

FailureKind of_api(const anthropic::error::Error& error) {
  namespace api = anthropic::error;
  if (error.is<api::Error::Unreachable>()) return FailureKind::Unreachable;
  if (error.is<api::Error::Connection>() || error.is<api::Error::Unexpected>()) return FailureKind::ServerFailed;
  // Only a timeout while waiting for the response itself means a slow server; other timeouts say
  // nothing certain about it.
  if (const auto* t = error.as<api::Error::Timeout>())
    return t->what == api::response_subject ? FailureKind::ServerSlow : FailureKind::Other;
  const auto* api_error = error.as<api::Error::Api>();
  if (api_error == nullptr) return FailureKind::Other;  // a refused server address
  const std::string_view type = api_error->error.error_type;
  const std::optional<std::uint16_t> status = api_error->error.status;
  // These two types decide on their own, whatever the status. They must come before the status
  // checks, or a 401 or another 4xx would hide them.
  if (type == "call_in_progress") return FailureKind::CallInProgress;
  if (type == "unavailable_error") return FailureKind::SignInUnchecked;
  if (status) {
    // For 400 and 402 the status alone is too broad, so the type must agree. A 400 of another type
    // falls through to CannotTake below.
    if (*status == 400 && type == "unsupported_client") return FailureKind::UnsupportedClient;
    if (*status == 401) return FailureKind::Unauthorized;
    if (*status == 402 && type == "insufficient_credits") return FailureKind::OutOfCredits;
  }
  // Stands before the range check so that a rate limit sent as 429 is told as Busy and not as a
  // refused request.
  if (type == "overloaded_error" || type == "rate_limit_error") return FailureKind::Busy;
  if (!status) return FailureKind::ServerFailed;  // an error inside the stream
  // So 404 gives CannotTake and 503 gives ServerFailed.
  return *status >= 400 && *status <= 499 ? FailureKind::CannotTake : FailureKind::ServerFailed;
}

std::optional<std::uint64_t> number_after(std::string_view text, std::string_view marker) {
  const std::size_t at = text.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t i = at + marker.size();
  // The digit must follow the marker at once. A space or a minus sign in between gives no number,
  // and only the first marker is tried.
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  std::uint64_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const auto digit = static_cast<std::uint64_t>(text[i] - '0');
    // Tests before multiplying, because unsigned overflow would wrap unnoticed. With n at
    // 1844674407370955161 a next digit of 5 still fits and gives the 64-bit maximum, while a 6 is
    // refused.
    if (n > (UINT64_MAX - digit) / 10) return std::nullopt;
    n = n * 10 + digit;
  }
  return n;
}

// "bridge speaks protocol 5, app speaks 4" is true. Equal numbers, or one that can't be read, give
// false, and `of_bridge` then takes the plug-in to be the older side.
bool plugin_newer(std::string_view text) {
  const auto bridge = number_after(text, "bridge speaks protocol ");
  const auto app = number_after(text, "app speaks ");
  return bridge && app && *bridge > *app;
}

namespace legacy {
bool from_the_server(std::string_view text) {
  // The needles are written in lower case, so the text must be lowered first. "http " counts only
  // at the start and with its space, so a text that opens with a web address doesn't match it.
  const std::string lower = util::to_lower(text);
  if (lower.starts_with("http ")) return true;
  for (std::string_view needle : {"(mid-stream)", "the response broke off", "connection error", "unexpected response",
                                  "no response from", "could not be reached"})
    if (lower.find(needle) != std::string::npos) return true;
  return false;
}
}  // namespace legacy

// ---- Failure ---------------------------------------------------------------

Failure Failure::from_bridge(const BridgeError& error) {
  Failure f;
  f.detail = error.display();
  f.code = error.code;
  // Only when `of_bridge` has no answer does the error's own kind count: a closed bridge is put
  // down to Lightroom, the rest becomes Other. `of_editor` falls back differently, to its hint or
  // to Lightroom.
  f.kind = of_bridge(error).value_or(error.kind == BridgeErrorKind::Closed ? FailureKind::Lightroom
                                                                           : FailureKind::Other);
  f.transport = error.kind.has_value();
  f.via_bridge = true;
  return f;
}

Failure Failure::of_editor(const EditorError& error, std::optional<FailureKind> hint, std::string detail) {
  Failure f;
  f.detail = std::move(detail);
  // The hint is only a starting point. The branches below overwrite it where the error itself says
  // more.
  f.kind = hint.value_or(FailureKind::Other);
  if (const auto* e = error.as<EditorError::Bridge>()) {
    f.code = e->error.code;
    f.transport = e->error.kind.has_value();
    f.via_bridge = true;
    // What the bridge error says comes first, then the caller's hint, then Lightroom.
    f.kind = of_bridge(e->error).value_or(hint.value_or(FailureKind::Lightroom));
  } else if (error.is<EditorError::Problems>()) {
    // Only the flag changes, which keeps the failure out of the reports; the kind stays the hint.
    f.expected = true;
  } else if (const auto* io = error.as<EditorError::Io>()) {
    // An input or output error for another reason than a full disk keeps the hint.
    if (io->disk_full) f.kind = FailureKind::DiskFull;
  } else if (const auto* undo = error.as<EditorError::UndoNotSaved>()) {
    if (undo->disk_full) f.kind = FailureKind::DiskFull;
  } else if (error.is<EditorError::OtherCatalog>()) {
    f.kind = FailureKind::OtherPhoto;
  } else if (const auto* stale = error.as<EditorError::StaleRender>()) {
    f.kind = FailureKind::StaleImage;
    f.code = stale->code;
    f.stale_reason = stale->message;
  } else if (error.is<EditorError::OriginalMissing>()) {
    f.kind = FailureKind::OriginalMissing;
  }
  return f;
}

Failure Failure::from_editor(const EditorError& error) { return of_editor(error, std::nullopt, error.display()); }

Failure Failure::on_photo(std::optional<FailureKind> hint, std::string_view context, const EditorError& error) {
  // A missing original and another open catalogue get their own fixed sentence, without the
  // context in front, so both are handled before `of_editor` runs.
  if (error.is<EditorError::OriginalMissing>()) {
    Failure f;
    f.detail = std::string(bridge::messages::SOURCE_MISSING);
    f.kind = FailureKind::OriginalMissing;
    return f;
  }
  if (error.is<EditorError::OtherCatalog>()) return other_photo();
  Failure f = of_editor(error, hint, fmt::format("{}: {}", context, error.display()));
  const auto* b = error.as<EditorError::Bridge>();
  // `of_bridge` never returns CouldNotRead, so finding it here means that the caller's hint
  // survived. A timeout then refines it; a more exact kind is left alone.
  if (b != nullptr && b->error.kind == BridgeErrorKind::TimedOut && f.kind == FailureKind::CouldNotRead)
    f.kind = FailureKind::ReadTimedOut;
  return f;
}

Failure Failure::from_api(const anthropic::error::Error& error) {
  Failure f;
  f.detail = error.display();
  f.kind = of_api(error);
  return f;
}

Failure Failure::broke_off(FailureKind hint, std::string_view text) {
  Failure f;
  f.detail = fmt::format("the response broke off: {}", text);
  // A hint such as Crashed would be wrong for a broken stream and is replaced by ServerFailed.
  f.kind = is_server_kind(hint) ? hint : FailureKind::ServerFailed;
  return f;
}

Failure Failure::other_photo() {
  Failure f;
  f.detail = std::string(editor::other_catalog_text);
  f.kind = FailureKind::OtherPhoto;
  return f;
}

Failure Failure::no_photo_open() {
  Failure f;
  f.detail = std::string(no_photo_text);
  // The kind stays Other, which `reportable` would let through, so this flag is what prevents a
  // report.
  f.expected = true;
  return f;
}

void Failure::on_low_disk(std::string text) {
  // The old kind must be saved before it is overwritten, because `reportable` judges by it.
  earlier = kind;
  kind = FailureKind::DiskFull;
  low_disk = std::move(text);
}

bool Failure::may_be_low_disk() const {
  // Only an answer of the plug-in can hint at a full disk. Transport faults and failures from
  // elsewhere are ruled out whatever their text says.
  if (transport || !via_bridge) return false;
  if (code == "INTERNAL" && detail.find("cannot write the preview file") != std::string::npos) return true;
  return disk_full_words(detail);
}

bool Failure::is_render_failure() const {
  // Both conditions come before the code because a transport fault is no answer about rendering.
  return !transport && via_bridge && code_is(code, {"NO_PREVIEW", "THUMBNAIL_FAILED"});
}

bool Failure::reportable() const {
  using K = FailureKind;
  // Judges the failure as it was before a full disk was found. A Lightroom error later marked
  // DiskFull can therefore still be reported, whereas one that began as DiskFull can't.
  const K k = earlier.value_or(kind);
  if (is_server_kind(k)) return false;
  switch (k) {
    case K::OtherPhoto:
    case K::StaleImage:
    case K::AiUpdatePending:
    case K::Crashed:
    case K::DiskFull:
    case K::WindowBehind:
    case K::PluginBehind:
    case K::NoBridge:
    case K::NotAnswering:
    case K::NoTargetPhoto:
    case K::OriginalMissing: return false;
    // What gets this far is CouldNotRead, ReadTimedOut, Lightroom and Other.
    default: break;
  }
  if (expected) return false;
  // The code is checked as well because the kind may come from a hint or a fallback: an "INTERNAL"
  // answer ends up as Lightroom through `of_editor`, and only its code holds the report back.
  return !code_is(code, {"INTERNAL", "NO_BRIDGE", "NO_ANSWER", "PHOTO_LOCKED", "NOT_IN_DEVELOP", "NO_TARGET_PHOTO",
                         "PHOTO_NOT_FOUND", "PROTOCOL_MISMATCH", "WRITE_ACCESS_TIMEOUT"});
}

}  // namespace tandel_core::failure
