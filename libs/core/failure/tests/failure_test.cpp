// The failure vocabulary: kinds and their JSON form, classification of bridge,
// editor and server errors, and the judgements made on a failure.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>

#include "anthropic/error.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/bridge/error.hpp"
#include "tandel_core/editor/error.hpp"
#include "tandel_core/failure.hpp"

namespace {

namespace failure = tandel_core::failure;
namespace api = anthropic::error;
namespace json = tandel_base::json;
using failure::Failure;
using failure::FailureKind;
using K = FailureKind;
using tandel_core::bridge::BridgeError;
using tandel_core::bridge::BridgeErrorKind;
using tandel_core::editor::EditorError;

// Builds a BridgeError for the tables and checks below. Leaving out `kind` yields an error with no
// kind, the shape used here for failures that carry a code or that nothing else classifies.
BridgeError bridge(std::optional<std::string_view> code, std::string message,
                   std::optional<BridgeErrorKind> kind = std::nullopt) {
  BridgeError e = BridgeError::make(code, std::move(message));
  // Assigned after make(), so the argument replaces whatever kind make() may have chosen. Each
  // test therefore controls code and kind independently, including the case where both are absent.
  e.kind = kind;
  return e;
}

// Builds an ApiError whose message is fixed to "m", since classification is tested on type and
// status. The "m" reappears in the detail text expected at the end of OfApiClassification.
api::ApiError api_error(std::string type, std::optional<std::uint16_t> status,
                        std::optional<std::string> request_id = std::nullopt) {
  api::ApiError e;
  e.error_type = std::move(type);
  e.message = "m";
  e.status = status;
  e.request_id = std::move(request_id);
  return e;
}

// Walks the enum by casting 0 to kind_count - 1, so it relies on the kinds having contiguous
// values starting at 0. A new kind must also be given a word and raise the count below.
TEST(FailureKind, EveryWordRoundTripsThroughJson) {
  // An ASSERT, not an EXPECT: with a word table of the wrong size the test stops here, before
  // word() is asked about each index.
  ASSERT_EQ(failure::words().size(), 25u);
  for (std::size_t i = 0; i < failure::kind_count; ++i) {
    const auto kind = static_cast<FailureKind>(i);
    const std::string text = json::dump(failure::to_json(kind));
    EXPECT_EQ(text, fmt::format("\"{}\"", failure::word(kind)));
    EXPECT_EQ(failure::kind_from_text(text), kind) << text;
    // The second accepted JSON form, an object with the word as its single key and null as its
    // value. fmt turns the doubled braces into single ones, so for Busy the text read is
    // {"busy":null}.
    EXPECT_EQ(failure::kind_from_text(fmt::format("{{\"{}\":null}}", failure::word(kind))), kind);
    EXPECT_EQ(failure::from_word(failure::word(kind)), kind);
  }
  // The round trip would also pass if a word were misspelt the same way in both directions, so a
  // few spellings are pinned as literals.
  EXPECT_EQ(failure::word(K::OtherPhoto), "other_photo");
  EXPECT_EQ(failure::word(K::ReadTimedOut), "read_timed_out");
  EXPECT_EQ(failure::word(K::Other), "other");
  int server = 0;
  // Each true adds 1 to the sum, so `server` ends as the number of kinds that is_server_kind
  // accepts. Adding a server kind means changing the expected 10.
  for (std::size_t i = 0; i < failure::kind_count; ++i) server += failure::is_server_kind(static_cast<FailureKind>(i));
  EXPECT_EQ(server, 10);
  EXPECT_TRUE(failure::is_server_kind(K::Unreachable));
  EXPECT_TRUE(failure::is_server_kind(K::ServerFailed));
  EXPECT_FALSE(failure::is_server_kind(K::Crashed));
}

TEST(FailureKind, ReadingRefusesOtherValues) {
  // Returns the error text of a refused value. EXPECT_FALSE does not stop the test, so if the text
  // is accepted after all the lambda returns an empty string instead of reading an error that does
  // not exist, and the comparison on it then fails as well.
  const auto message = [](std::string_view text) {
    const auto r = failure::kind_from_text(text);
    EXPECT_FALSE(r) << text;
    return r ? std::string() : r.error().message;
  };
  // Words are matched with their exact case: "other" is a kind but "Other" is not. The two checks
  // on this message pin the start and the end of the listed words, so reordering the kinds can
  // break them.
  const std::string unknown = message(R"("Other")");
  EXPECT_TRUE(unknown.starts_with("unknown variant `Other`, expected one of `other_photo`, `stale_image`, "))
      << unknown;
  EXPECT_TRUE(unknown.ends_with("`lightroom`, `other`")) << unknown;
  EXPECT_TRUE(message(R"({"nope":null})").starts_with("unknown variant `nope`"));
  EXPECT_EQ(message("3"), "invalid type: integer `3`, expected enum FailureKind");
  EXPECT_EQ(message("null"), "invalid type: unit value, expected enum FailureKind");
  EXPECT_EQ(message(R"(["busy"])"), "invalid type: sequence, expected enum FailureKind");
  // Here the key is a known word, so the complaint is about the value: only null may stand beside
  // it. With an unknown key, as in the "nope" case above, the key is what gets reported.
  EXPECT_EQ(message(R"({"other":1})"), "invalid type: integer `1`, expected unit variant");
  EXPECT_EQ(message("{}"), "invalid value: map, expected map with a single key");
  EXPECT_EQ(message(R"({"busy":null,"other":null})"), "invalid value: map, expected map with a single key");
  // The whole text must be one JSON value. A valid word followed by a second one is refused, not
  // read as the first.
  EXPECT_FALSE(failure::kind_from_text(R"("busy" "busy")"));
  EXPECT_FALSE(failure::kind_from_text(""));
}

TEST(Failure, OfBridgeClassification) {
  struct Case {
    std::optional<std::string_view> code;
    std::string message;
    std::optional<BridgeErrorKind> kind;
    // No value means that of_bridge leaves the error unclassified and its caller must choose a
    // kind, as from_bridge and of_editor do in the tests below.
    std::optional<FailureKind> want;
  };
  // Order matters in the classifier: with the same disk-full message, AI_UPDATE_PENDING keeps its
  // own kind while NO_BRIDGE gives way to DiskFull. For PROTOCOL_MISMATCH the numbers in the
  // message decide: bridge 3 against app 2 gives WindowBehind, whereas 2 against 3, 2 against 2, a
  // missing app number and an empty message all give PluginBehind.
  const Case cases[] = {
      // The code is tested before the disk-full words.
      {"AI_UPDATE_PENDING", "no space left on device", {}, K::AiUpdatePending},
      {"NO_BRIDGE", "no space left on device", {}, K::DiskFull},
      {std::nullopt, "write failed (os error 28)", BridgeErrorKind::Closed, K::DiskFull},
      {"NO_BRIDGE", "the plug-in is not running", {}, K::NoBridge},
      {"NO_ANSWER", "no answer", {}, K::NotAnswering},
      {"NO_TARGET_PHOTO", "select a photo", {}, K::NoTargetPhoto},
      {"UNKNOWN_METHOD", "develop.updateAI", {}, K::PluginBehind},
      {"METHOD_NOT_FOUND", "x", {}, K::PluginBehind},
      {"PROTOCOL_MISMATCH", "bridge speaks protocol 3, app speaks 2", {}, K::WindowBehind},
      {"PROTOCOL_MISMATCH", "bridge speaks protocol 2, app speaks 3", {}, K::PluginBehind},
      {"PROTOCOL_MISMATCH", "bridge speaks protocol 2, app speaks 2", {}, K::PluginBehind},
      {"PROTOCOL_MISMATCH", "bridge speaks protocol 3", {}, K::PluginBehind},
      {"PROTOCOL_MISMATCH", "", {}, K::PluginBehind},
      {"BUSY", "the bridge is in use", {}, std::nullopt},
      {"no_bridge", "codes are exact text", {}, std::nullopt},
      {std::nullopt, "connection refused", BridgeErrorKind::Refused, K::NotAnswering},
      {std::nullopt, "closed", BridgeErrorKind::Closed, std::nullopt},
      {std::nullopt, "timed out", BridgeErrorKind::TimedOut, std::nullopt},
      {std::nullopt, "bad response", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failure::of_bridge(bridge(c.code, c.message, c.kind)), c.want) << c.code.value_or("-") << ' ' << c.message;
}

TEST(Failure, FromBridge) {
  // With a code the detail is "code: message"; without one, as for `closed` below, it is the
  // message alone.
  const Failure pending = Failure::from_bridge(bridge("AI_UPDATE_PENDING", "update the AI edits"));
  EXPECT_EQ(pending.detail, "AI_UPDATE_PENDING: update the AI edits");
  EXPECT_EQ(pending.code, "AI_UPDATE_PENDING");
  EXPECT_EQ(pending.kind, K::AiUpdatePending);
  EXPECT_TRUE(pending.via_bridge);
  EXPECT_FALSE(pending.transport);
  EXPECT_FALSE(pending.expected);

  // Unclassified: a closed connection is Lightroom's doing, anything else "other".
  const Failure closed = Failure::from_bridge(bridge(std::nullopt, "connection closed", BridgeErrorKind::Closed));
  EXPECT_EQ(closed.detail, "connection closed");
  EXPECT_EQ(closed.code, std::nullopt);
  EXPECT_EQ(closed.kind, K::Lightroom);
  EXPECT_TRUE(closed.transport);
  // A timeout without a code falls to Other here, but of_editor turns the same error into the
  // Lightroom kind when it has no hint. The two fallbacks differ, so they cannot simply be merged.
  EXPECT_EQ(Failure::from_bridge(bridge(std::nullopt, "slow", BridgeErrorKind::TimedOut)).kind, K::Other);
  EXPECT_EQ(Failure::from_bridge(bridge("INTERNAL", "boom")).kind, K::Other);
  EXPECT_EQ(Failure::from_bridge(bridge(std::nullopt, "refused", BridgeErrorKind::Refused)).kind, K::NotAnswering);
}

TEST(Failure, OfEditorByVariant) {
  struct Case {
    std::string name;
    EditorError error;
    // The kind the caller suggests. It is used when the error does not settle the kind itself: a
    // closed bridge with the hint CouldNotRead becomes CouldNotRead, but a NO_ANSWER bridge error
    // stays NotAnswering despite the same hint.
    std::optional<FailureKind> hint;
    FailureKind want;
  };
  // The rows follow the order of decision. A kind fixed by the error wins over the hint, as with a
  // full disk, another catalog or a missing original. Next comes the hint, and last a fallback,
  // which is Lightroom for bridge errors and Other for the remaining variants.
  const Case cases[] = {
      {"bridge classified", EditorError::Bridge{bridge("NO_ANSWER", "x")}, K::CouldNotRead, K::NotAnswering},
      {"bridge closed, hint", EditorError::Bridge{bridge(std::nullopt, "x", BridgeErrorKind::Closed)}, K::CouldNotRead,
       K::CouldNotRead},
      {"bridge closed, no hint", EditorError::Bridge{bridge(std::nullopt, "x", BridgeErrorKind::Closed)},
       std::nullopt, K::Lightroom},
      {"bridge timed out, no hint", EditorError::Bridge{bridge(std::nullopt, "x", BridgeErrorKind::TimedOut)},
       std::nullopt, K::Lightroom},
      {"problems", EditorError::Problems{{{"Exposure", "out of range"}}}, K::Lightroom, K::Lightroom},
      {"problems, no hint", EditorError::Problems{{{"x", "y"}}}, std::nullopt, K::Other},
      {"io", EditorError::Io{"denied", false}, std::nullopt, K::Other},
      {"io disk full", EditorError::Io{"full", true}, K::Lightroom, K::DiskFull},
      {"undo not saved", EditorError::UndoNotSaved{"x", false}, K::CouldNotRead, K::CouldNotRead},
      {"undo not saved, disk full", EditorError::UndoNotSaved{"x", true}, std::nullopt, K::DiskFull},
      {"other catalog", EditorError::OtherCatalog{bridge("PHOTO_MISMATCH", "x")}, K::Lightroom, K::OtherPhoto},
      {"stale", EditorError::StaleRender{"AI_UPDATE_PENDING", "masks pending"}, std::nullopt, K::StaleImage},
      {"original missing", EditorError::OriginalMissing{}, K::Lightroom, K::OriginalMissing},
      {"nothing to undo", EditorError::NothingToUndo{}, std::nullopt, K::Other},
      {"changed", EditorError::Changed{{"Exposure2012"}}, K::Lightroom, K::Lightroom},
      {"refusal", EditorError::Refusal{tandel_core::strength::Refusal::NoStrength{"no edit to scale"}}, std::nullopt, K::Other},
      {"message", EditorError::Message{"x"}, K::CouldNotRead, K::CouldNotRead},
  };
  for (const auto& c : cases) {
    const Failure f = Failure::of_editor(c.error, c.hint, "the detail");
    EXPECT_EQ(f.kind, c.want) << c.name;
    EXPECT_EQ(f.detail, "the detail") << c.name;
    // The case names take part in the check: a name starting with "problems" must give an expected
    // failure, and on the next line one starting with "bridge" must be marked as coming through
    // the bridge. Renaming a row or adding one with such a prefix changes what is asserted.
    EXPECT_EQ(f.expected, c.name.starts_with("problems")) << c.name;
    EXPECT_EQ(f.via_bridge, c.name.starts_with("bridge")) << c.name;
  }

  // `transport` separates a lost connection from an answer that reports an error. The closed
  // connection without a code sets it; the NO_PREVIEW error below carries a code and leaves it
  // false.
  const Failure bridged = Failure::of_editor(
      EditorError::Bridge{bridge(std::nullopt, "x", BridgeErrorKind::Closed)}, std::nullopt, "d");
  EXPECT_TRUE(bridged.transport);
  const Failure coded = Failure::of_editor(EditorError::Bridge{bridge("NO_PREVIEW", "x")}, std::nullopt, "d");
  EXPECT_EQ(coded.code, "NO_PREVIEW");
  EXPECT_FALSE(coded.transport);
  // The other-catalogue error keeps no code: the failure is about the photo, not the call.
  EXPECT_EQ(Failure::of_editor(EditorError::OtherCatalog{bridge("PHOTO_MISMATCH", "x")}, std::nullopt, "d").code,
            std::nullopt);

  // from_editor takes no detail from the caller and derives it from the error. For a stale render
  // the reason fills both detail and stale_reason, and the code is kept although the kind is
  // StaleImage, not AiUpdatePending.
  const Failure stale = Failure::from_editor(EditorError::StaleRender{"AI_UPDATE_PENDING", "masks pending"});
  EXPECT_EQ(stale.detail, "masks pending");
  EXPECT_EQ(stale.code, "AI_UPDATE_PENDING");
  EXPECT_EQ(stale.stale_reason, "masks pending");
  EXPECT_EQ(stale.kind, K::StaleImage);

  // Through from_editor the text gains a "bridge: " prefix, which Failure::from_bridge does not
  // add.
  EXPECT_EQ(Failure::from_editor(EditorError::Bridge{bridge("BAD_PARAMS", "no such key")}).detail,
            "bridge: BAD_PARAMS: no such key");
  EXPECT_EQ(Failure::from_editor(EditorError::Changed{{"Exposure2012", "Contrast2012"}}).detail,
            "the photo was changed since Parvel's last step (Exposure2012, Contrast2012); undoing would discard that");
  EXPECT_EQ(Failure::from_editor(EditorError::UndoNotSaved{"disk full", true}).detail,
            "the undo for this edit could not be saved, so it was not made: disk full");
  EXPECT_EQ(Failure::from_editor(EditorError::NothingToUndo{}).detail, "Parvel has made no edits to this photo");
}

TEST(Failure, OnPhoto) {
  // A timeout and a closed connection both lack a code and neither is classified by of_bridge, so
  // the differences below come from on_photo itself.
  const EditorError timed_out = EditorError::Bridge{bridge(std::nullopt, "no answer in 30 s", BridgeErrorKind::TimedOut)};
  // Only the pair of CouldNotRead and a timed-out bridge becomes ReadTimedOut. The same timeout
  // under the Lightroom kind, and a closed connection under CouldNotRead, keep the kind passed in.
  // The detail is the caller's words, a colon and the editor error's own text.
  const Failure read = Failure::on_photo(K::CouldNotRead, "could not read the photo", timed_out);
  EXPECT_EQ(read.kind, K::ReadTimedOut);
  EXPECT_EQ(read.detail, "could not read the photo: bridge: no answer in 30 s");
  EXPECT_TRUE(read.transport);
  EXPECT_EQ(Failure::on_photo(K::Lightroom, "could not render the photo", timed_out).kind, K::Lightroom);
  const EditorError closed = EditorError::Bridge{bridge(std::nullopt, "closed", BridgeErrorKind::Closed)};
  EXPECT_EQ(Failure::on_photo(K::CouldNotRead, "could not read the photo", closed).kind, K::CouldNotRead);

  // A missing original overrides both arguments: the kind is no longer CouldNotRead, and the
  // detail starts with its own sentence instead of "could not read the photo".
  const Failure missing = Failure::on_photo(K::CouldNotRead, "could not read the photo", EditorError::OriginalMissing{});
  EXPECT_EQ(missing.kind, K::OriginalMissing);
  EXPECT_TRUE(missing.detail.starts_with("Lightroom can\u2019t find the original file of this photo"));
  EXPECT_FALSE(missing.via_bridge);

  const Failure other = Failure::on_photo(K::Lightroom, "could not render the photo",
                                          EditorError::OtherCatalog{bridge("PHOTO_MISMATCH", "x")});
  // Compares the whole Failure, so nothing of the bridge error or of the caller's words may remain
  // in any compared field, the PHOTO_MISMATCH code included.
  EXPECT_EQ(other, Failure::other_photo());
  EXPECT_EQ(other.detail,
            "Lightroom has another catalog open, so this chat\u2019s photo isn\u2019t there. Select a photo to go on.");
}

TEST(Failure, OfApiClassification) {
  struct Case {
    std::string type;
    std::optional<std::uint16_t> status;
    FailureKind want;
  };
  // Type and status are weighed together. call_in_progress wins with or without a status, and 401
  // means Unauthorized even for an overloaded_error. unsupported_client and insufficient_credits
  // have kinds of their own at 400 and 402, while unsupported_client at 403 is merely CannotTake.
  // A 429 is Busy as rate_limit_error but CannotTake as http_error. For api_error, 399, 500, 503
  // and no status all end as ServerFailed.
  const Case cases[] = {
      {"call_in_progress", 409, K::CallInProgress},
      {"call_in_progress", std::nullopt, K::CallInProgress},
      {"unavailable_error", 503, K::SignInUnchecked},
      {"unsupported_client", 400, K::UnsupportedClient},
      {"unsupported_client", 403, K::CannotTake},
      {"unsupported_client", std::nullopt, K::ServerFailed},
      {"authentication_error", 401, K::Unauthorized},
      {"overloaded_error", 401, K::Unauthorized},
      {"insufficient_credits", 402, K::OutOfCredits},
      {"payment_required", 402, K::CannotTake},
      {"overloaded_error", 529, K::Busy},
      {"overloaded_error", std::nullopt, K::Busy},
      {"rate_limit_error", 429, K::Busy},
      {"http_error", 429, K::CannotTake},
      {"not_found_error", 404, K::CannotTake},
      {"api_error", 503, K::ServerFailed},
      {"api_error", 500, K::ServerFailed},
      {"api_error", 399, K::ServerFailed},
      {"api_error", std::nullopt, K::ServerFailed},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failure::of_api(api::Error(api_error(c.type, c.status))), c.want)
        << c.type << ' ' << c.status.value_or(0);

  // One cause is used for two variants to show that the variant decides: Unreachable keeps its own
  // kind, while Connection, which carries a request id, becomes ServerFailed.
  const api::HttpError cause{api::HttpStage::connect, false, "connection refused"};
  EXPECT_EQ(failure::of_api(api::Error::Unreachable{cause}), K::Unreachable);
  EXPECT_EQ(failure::of_api(api::Error::Connection{"req_1", cause}), K::ServerFailed);
  EXPECT_EQ(failure::of_api(api::Error::unexpected("events out of order")), K::ServerFailed);
  EXPECT_EQ(failure::of_api(api::Error::Timeout{"req_1", std::chrono::seconds(90), "response from Parvel's server"}),
            K::ServerSlow);
  // Not every timeout is ServerSlow: this one, waiting for stream data without a request id, falls
  // to Other.
  EXPECT_EQ(failure::of_api(api::Error::Timeout{std::nullopt, std::chrono::seconds(60), "stream data"}), K::Other);
  EXPECT_EQ(failure::of_api(api::Error::ServerUrl{"http://example.com", "plain http"}), K::Other);

  // The detail is put together from status, type, message and request id, in that order, with the
  // id in brackets at the end.
  const Failure f = Failure::from_api(api::Error(api_error("overloaded_error", 529, "req_9")));
  EXPECT_EQ(f.kind, K::Busy);
  EXPECT_EQ(f.detail, "HTTP 529 overloaded_error: m [request-id req_9]");
  EXPECT_FALSE(f.via_bridge);
}

TEST(Failure, BrokeOffKeepsServerHints) {
  // The kind passed in is a hint. Busy and Unreachable are kept, whereas Other and DiskFull are
  // replaced by ServerFailed, because a response that broke off is the server's failure. The
  // detail always gets the same opening words.
  const Failure busy = Failure::broke_off(K::Busy, "overloaded_error (mid-stream): busy");
  EXPECT_EQ(busy.detail, "the response broke off: overloaded_error (mid-stream): busy");
  EXPECT_EQ(busy.kind, K::Busy);
  EXPECT_EQ(Failure::broke_off(K::Unreachable, "x").kind, K::Unreachable);
  EXPECT_EQ(Failure::broke_off(K::Other, "x").kind, K::ServerFailed);
  EXPECT_EQ(Failure::broke_off(K::DiskFull, "x").kind, K::ServerFailed);
}

TEST(Failure, Reportable) {
  // Sets only detail, kind and code, so each check below varies one thing while the remaining
  // fields keep their defaults.
  const auto with = [](FailureKind kind, std::optional<std::string> code = std::nullopt) {
    Failure f;
    f.detail = "d";
    f.kind = kind;
    f.code = std::move(code);
    return f;
  };
  for (std::size_t i = 0; i < failure::kind_count; ++i) {
    const auto kind = static_cast<FailureKind>(i);
    // The four kinds that may be reported when no code is present. A new kind counts as not
    // reportable here until it is added to this line.
    const bool can = kind == K::CouldNotRead || kind == K::ReadTimedOut || kind == K::Lightroom || kind == K::Other;
    EXPECT_EQ(with(kind).reportable(), can) << failure::word(kind);
  }
  // Each of these codes blocks a report even though Other is reportable without a code. A code
  // outside the list does not: BAD_PARAMS below stays reportable.
  for (const char* code : {"INTERNAL", "NO_BRIDGE", "NO_ANSWER", "PHOTO_LOCKED", "NOT_IN_DEVELOP", "NO_TARGET_PHOTO",
                           "PHOTO_NOT_FOUND", "PROTOCOL_MISMATCH", "WRITE_ACCESS_TIMEOUT"})
    EXPECT_FALSE(with(K::Other, code).reportable()) << code;
  EXPECT_TRUE(with(K::Lightroom, "BAD_PARAMS").reportable());
  // The kind alone is not enough: this failure is of kind Other, which the loop above finds
  // reportable, but it is marked as expected and must not be reported.
  EXPECT_FALSE(Failure::no_photo_open().reportable());
  EXPECT_EQ(Failure::no_photo_open().kind, K::Other);
  EXPECT_TRUE(Failure::no_photo_open().expected);
  EXPECT_EQ(Failure::no_photo_open().detail, "no photo is open");

  // A full disk found later: the kind before decides.
  Failure other = with(K::Other);
  // on_low_disk moves the current kind into `earlier` before setting DiskFull. reportable() must
  // then judge by `earlier`: DiskFull itself is not reportable, yet this failure still is, because
  // it began as Other.
  other.on_low_disk("The disk “Macintosh HD” is almost full.");
  EXPECT_EQ(other.kind, K::DiskFull);
  EXPECT_EQ(other.earlier, K::Other);
  EXPECT_EQ(other.low_disk, "The disk “Macintosh HD” is almost full.");
  EXPECT_TRUE(other.reportable());
  other.on_low_disk("again");  // the earlier kind is now disk_full, the text replaced
  EXPECT_EQ(other.earlier, K::DiskFull);
  EXPECT_EQ(other.low_disk, "again");
  // The second call has overwritten Other with DiskFull in `earlier`, so the original kind is lost
  // and with it the permission to report.
  EXPECT_FALSE(other.reportable());

  // A low disk does not make a failure reportable that was not so before: `earlier` is
  // ServerFailed here.
  Failure server = with(K::ServerFailed);
  server.on_low_disk("full");
  EXPECT_FALSE(server.reportable());
}

TEST(Failure, LowDiskAndRenderChecks) {
  const auto via = [](std::optional<std::string_view> code, std::string message,
                      std::optional<BridgeErrorKind> kind = std::nullopt) {
    return Failure::from_bridge(bridge(code, std::move(message), kind));
  };
  // The words about the preview file count as a sign of a full disk together with the code
  // INTERNAL but not with EXPORT_FAILED. The plain "No space left on device" does count with
  // EXPORT_FAILED.
  EXPECT_TRUE(via("INTERNAL", "cannot write the preview file /tmp/x.jpg").may_be_low_disk());
  EXPECT_FALSE(via("EXPORT_FAILED", "cannot write the preview file /tmp/x.jpg").may_be_low_disk());
  EXPECT_TRUE(via("EXPORT_FAILED", "No space left on device").may_be_low_disk());
  // The same words are not enough when the connection itself failed, nor, on the next line, when
  // the failure is a broken-off server response.
  EXPECT_FALSE(via(std::nullopt, "No space left on device", BridgeErrorKind::Closed).may_be_low_disk());
  EXPECT_FALSE(Failure::broke_off(K::Busy, "No space left on device").may_be_low_disk());

  // Two codes count as render failures, NO_PREVIEW and THUMBNAIL_FAILED; the similar
  // PREVIEW_FAILED does not.
  EXPECT_TRUE(via("NO_PREVIEW", "no preview").is_render_failure());
  EXPECT_TRUE(via("THUMBNAIL_FAILED", "x").is_render_failure());
  EXPECT_FALSE(via("PREVIEW_FAILED", "x").is_render_failure());
  Failure transport = via("NO_PREVIEW", "x");
  // Set by hand, because from_bridge leaves transport false for an error with a code. It shows
  // that the flag rules out a render failure even when the code matches.
  transport.transport = true;
  EXPECT_FALSE(transport.is_render_failure());
  // A stale render may carry the code NO_PREVIEW too, so the code alone must not decide. This
  // failure did not come through the bridge variant and is of kind StaleImage.
  EXPECT_FALSE(Failure::of_editor(EditorError::StaleRender{"NO_PREVIEW", "x"}, std::nullopt, "x").is_render_failure());
}

TEST(Failure, DiskFullWords) {
  struct Case {
    std::string_view text;
    bool want;
  };
  // Matching ignores case, and an error number must end where its digits end: "os error 28"
  // matches but "os error 280" does not. After such a near miss the search has to go on, or the
  // row with 280 followed by 28 would fail. The last row starts with two bytes that are not valid
  // UTF-8, which must not stop the words after them from being found.
  const Case cases[] = {
      {"No space left on device (os error 28)", true},
      {"NO SPACE LEFT ON DEVICE", true},
      {"write: OS Error 28", true},
      {"os error 28: full", true},
      {"os error 280", false},
      {"os error 280, then os error 28.", true},  // a later occurrence counts
      {"os error 2", false},
      {"os error 69", true},
      {"os error 690", false},
      {"Disc quota exceeded", true},
      {"disk quota exceeded", true},
      {"ENOSPC", true},
      {"ERROR_DISK_FULL", true},
      {"ERROR_HANDLE_DISK_FULL", true},
      {"There is not enough space on the disk.", true},
      {"permission denied (os error 13)", false},
      {"", false},
      {"\xFF\xFEno space left on device", true},
  };
  for (const auto& c : cases) EXPECT_EQ(failure::disk_full_words(c.text), c.want) << c.text;
}

TEST(Failure, ProtocolNumbers) {
  // Leading zeros are allowed and the number is read as decimal, so 0012 gives 12.
  EXPECT_EQ(failure::number_after("bridge speaks protocol 0012", "bridge speaks protocol "), 12u);
  // The digits must follow the marker directly. A letter in between, or nothing after the marker,
  // gives no number instead of 0.
  EXPECT_EQ(failure::number_after("app speaks x2", "app speaks "), std::nullopt);
  EXPECT_EQ(failure::number_after("app speaks ", "app speaks "), std::nullopt);
  EXPECT_EQ(failure::number_after("nothing here", "app speaks "), std::nullopt);
  // The largest 64-bit value is still read, while one more, on the next line, gives nothing. An
  // overflowing number must not wrap round to 0 and then compare as an old protocol.
  EXPECT_EQ(failure::number_after("app speaks 18446744073709551615", "app speaks "), UINT64_MAX);
  EXPECT_EQ(failure::number_after("app speaks 18446744073709551616", "app speaks "), std::nullopt);
  EXPECT_EQ(failure::number_after("App speaks 2", "app speaks "), std::nullopt);  // the marker is case-sensitive
  EXPECT_EQ(failure::number_after("app speaks 2; app speaks 5", "app speaks "), 2u);  // the first occurrence

  // Reads both numbers and asks whether the bridge's is strictly larger: 3 against 2 is true, 2
  // against 2 is false. The marker need not start the text, so the code in front does no harm.
  // These outcomes match the WindowBehind and PluginBehind rows in OfBridgeClassification.
  EXPECT_TRUE(failure::plugin_newer("PROTOCOL_MISMATCH: bridge speaks protocol 3, app speaks 2"));
  EXPECT_FALSE(failure::plugin_newer("PROTOCOL_MISMATCH: bridge speaks protocol 2, app speaks 3"));
  EXPECT_FALSE(failure::plugin_newer("bridge speaks protocol 2, app speaks 2"));
  // With the app's number missing there is nothing to compare, and the answer is false instead of
  // an assumption that the plug-in is newer.
  EXPECT_FALSE(failure::plugin_newer("bridge speaks protocol 3"));
}

TEST(Failure, LegacyServerTexts) {
  struct Case {
    std::string_view text;
    bool want;
  };
  // Here the text is the only evidence, with no kind or code beside it. Case does not matter, as
  // "http 429" shows, but "HTTP/1.1 500" is refused although it holds a status too. Bridge texts
  // and the empty text must give false. Rewording a server message means checking that it is still
  // recognised here.
  const Case cases[] = {
      {"HTTP 500 api_error: boom", true},
      {"http 429 rate_limit_error", true},
      {"HTTP/1.1 500", false},
      {"overloaded_error (mid-stream): busy", true},
      {"The response broke off: x", true},
      {"connection error: reset", true},
      {"Unexpected response: bad json", true},
      {"no response from Parvel's server within 90 s", true},
      {"Parvel's server could not be reached (refused)", true},
      {"bridge: NO_ANSWER: the plug-in did not answer", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(failure::legacy::from_the_server(c.text), c.want) << c.text;
}

}  // namespace
