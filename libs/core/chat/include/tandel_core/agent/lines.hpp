// The small typed values of a chat: one step line per tool step, the notices
// the chat shows, the captions of its images, with their JSON forms and the
// English sentences the model and older logs know them by.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tandel_base/json_fwd.hpp"
#include "tandel_core/detail.hpp"
#include "tandel_core/level/line.hpp"

namespace tandel_core::disk {
// Holds the events of a chat as tagged values: StepLine, PointsDropped, Note, Caption and
// RenderedFrom each wrap a std::variant called kind, whose alternatives carry just the data of
// their case. Static makers or deserialize build a value; the const members to_json and english
// turn it into JSON or a sentence, which RenderedFrom does without. Equality is defaulted from the
// alternatives upward. The types declared ahead here serve only in aliases and function
// signatures, so code that calls those functions needs their full definitions.
struct LowDisk;
}
namespace tandel_core::bridge {
// May stay incomplete here: RenderedFrom::of takes the variant of both sources by reference, which
// needs no definition until the function is defined or called.
struct PreviewSource;
struct ExportSource;
}  // namespace tandel_core::bridge
namespace tandel_base::json {
struct Error;
}

namespace tandel_core::agent::lines {

using JsonError = tandel_base::json::Error;
using JsonValue = tandel_base::json::Value;

enum class DescriptionOutcome : std::uint8_t { SearchOff, NeedsPurchase, NeedsPlan, Described, NotYet, Unknown };
// Returns a view, so the text behind it has to outlive the call.
std::string_view word(DescriptionOutcome outcome);

// One step of a tool. The alternative in kind says what happened, so an empty struct such as
// Returned is a full statement by itself.
struct StepLine {
  struct Applied {
    std::string name;
    // No list and an empty list are different values here and compare unequal.
    std::optional<std::vector<std::string>> changes;
    // Each alternative needs its own ==, the empty ones too: without one of them the variant could
    // not be compared and the defaulted == of StepLine would be deleted.
    bool operator==(const Applied&) const = default;
  };
  struct NotApplied {
    std::string why;
    bool operator==(const NotApplied&) const = default;
  };
  struct NotMeasured {
    std::string why;
    bool operator==(const NotMeasured&) const = default;
  };
  struct Failed {
    std::string why;
    bool operator==(const Failed&) const = default;
  };
  struct ProfileGroups {
    bool operator==(const ProfileGroups&) const = default;
  };
  struct Profiles {
    std::string query;
    bool operator==(const Profiles&) const = default;
  };
  struct Searched {
    // An absent count is distinct from a count of 0; the same holds for shown_in and an empty
    // string.
    std::optional<std::uint64_t> count;
    std::optional<std::string> shown_in;
    bool operator==(const Searched&) const = default;
  };
  struct Returned {
    bool operator==(const Returned&) const = default;
  };
  struct Described {
    std::optional<std::int64_t> photo;
    // Set explicitly because a zeroed enum would read as SearchOff, the first enumerator, and
    // claim an outcome nobody reported.
    DescriptionOutcome outcome = DescriptionOutcome::Unknown;
    bool operator==(const Described&) const = default;
  };
  struct LookedUp {
    std::string query;
    bool found = false;
    bool operator==(const LookedUp&) const = default;
  };
  struct Compared {
    bool compared = false;
    bool operator==(const Compared&) const = default;
  };
  struct LookedCloser {
    std::vector<detail::Region> regions;
    bool operator==(const LookedCloser&) const = default;
  };
  struct Level {
    std::vector<level::Line> lines;
    bool operator==(const Level&) const = default;
  };
  struct Logged {
    std::string text;
    bool operator==(const Logged&) const = default;
  };
  using Kind = std::variant<Applied, NotApplied, NotMeasured, Failed, ProfileGroups, Profiles, Searched, Returned,
                            Described, LookedUp, Compared, LookedCloser, Level, Logged>;
  // A default-constructed StepLine holds the first alternative, Applied with an empty name and no
  // changes, so there is no "nothing" state to test for.
  Kind kind;

  static StepLine applied(std::string_view history_name, std::optional<std::vector<std::string>> changes);
  static StepLine profiles(std::string_view query);
  // Has only the answer's text to work from, as described has, whereas applied is handed its
  // fields ready made.
  static StepLine searched(std::string_view answer);
  static StepLine described(std::string_view answer);

  // Reads the object form (kind anywhere, unknown members ignored) or the
  // array form; the kind may be given by its position 0 to 13.
  static std::expected<StepLine, JsonError> deserialize(const JsonValue& value);
  std::string to_json() const;
  std::string english() const;
  StepLine clone() const { return *this; }
  // Compares which alternative is held before its members: Failed and NotMeasured with the same
  // why are unequal.
  bool operator==(const StepLine&) const = default;
};

// Why points were dropped, without how many: the number is passed to note, and Note::PointsDropped
// stores it beside the reason.
struct PointsDropped {
  struct Unmeasured {
    std::string error;
    bool operator==(const Unmeasured&) const = default;
  };
  struct ImageTooOld {
    bool operator==(const ImageTooOld&) const = default;
  };
  struct FramingChanged {
    bool operator==(const FramingChanged&) const = default;
  };
  using Kind = std::variant<Unmeasured, ImageTooOld, FramingChanged>;
  // Starts as Unmeasured with an empty error unless a reason is given.
  Kind kind;

  static std::expected<PointsDropped, JsonError> deserialize(const JsonValue& value);
  std::string to_json() const;
  // The reason worded for several points.
  std::string english() const;
  // The whole notice for `count` points.
  std::string note(std::uint64_t count) const;
  bool operator==(const PointsDropped&) const = default;
};

// A notice in the chat. Several alternatives share a shape, such as Undid and Reverted with their
// names, and only the held type tells them apart.
struct Note {
  struct Undid {
    std::vector<std::string> names;
    bool operator==(const Undid&) const = default;
  };
  struct Reverted {
    std::vector<std::string> names;
    bool operator==(const Reverted&) const = default;
  };
  struct Switched {
    std::string label;
    bool operator==(const Switched&) const = default;
  };
  struct NotSaving {
    bool disk_full = false;
    bool operator==(const NotSaving&) const = default;
  };
  struct UndoNotSaved {
    bool disk_full = false;
    bool operator==(const UndoNotSaved&) const = default;
  };
  struct JournalDamaged {
    bool operator==(const JournalDamaged&) const = default;
  };
  struct HandEdit {
    bool operator==(const HandEdit&) const = default;
  };
  struct RenderStale {
    bool operator==(const RenderStale&) const = default;
  };
  struct PreviewBlank {
    bool operator==(const PreviewBlank&) const = default;
  };
  struct OriginalMissing {
    bool operator==(const OriginalMissing&) const = default;
  };
  struct LowDisk {
    std::string drive;
    std::uint64_t free_bytes = 0;
    bool renders = false;
    bool operator==(const LowDisk&) const = default;
  };
  struct AnalysisKept {
    bool upright = false;
    bool lens_profile = false;
    bool operator==(const AnalysisKept&) const = default;
  };
  struct AiElsewhere {
    std::vector<std::string> results;
    bool operator==(const AiElsewhere&) const = default;
  };
  struct PointsDropped {
    std::uint64_t count = 0;
    // The qualifier is required: inside this struct a plain PointsDropped names the struct itself,
    // which is incomplete here and cannot be its own member.
    lines::PointsDropped why;
    bool operator==(const PointsDropped&) const = default;
  };
  struct Text {
    std::string text;
    bool operator==(const Text&) const = default;
  };
  using Kind = std::variant<Undid, Reverted, Switched, NotSaving, UndoNotSaved, JournalDamaged, HandEdit, RenderStale,
                            PreviewBlank, OriginalMissing, LowDisk, AnalysisKept, AiElsewhere, PointsDropped, Text>;
  // Starts as Undid with no names unless an alternative is given.
  Kind kind;

  // Takes the finding from the disk namespace, a different type from the nested LowDisk, which
  // hides that name within Note; renders is not read from the finding but given by the caller.
  static Note low_disk(const tandel_core::disk::LowDisk& finding, bool renders);

  static std::expected<Note, JsonError> deserialize(const JsonValue& value);
  std::string to_json() const;
  std::string english() const;
  bool is_warning() const;
  Note clone() const { return *this; }
  bool operator==(const Note&) const = default;
};

// The words under an image. Cases that need a name, label or text have members for it;
// AfterAnApply is a type apart from After, so a missing name needs no empty string.
struct Caption {
  struct WithYourMessage {
    bool operator==(const WithYourMessage&) const = default;
  };
  struct SentWithASearch {
    bool operator==(const SentWithASearch&) const = default;
  };
  struct After {
    std::string name;
    bool operator==(const After&) const = default;
  };
  struct AfterAnApply {
    bool operator==(const AfterAnApply&) const = default;
  };
  struct Original {
    bool operator==(const Original&) const = default;
  };
  struct Now {
    bool operator==(const Now&) const = default;
  };
  struct Closer {
    std::string label;
    std::uint32_t zoom = 0;
    bool operator==(const Closer&) const = default;
  };
  struct Level {
    bool operator==(const Level&) const = default;
  };
  struct AfterUndo {
    bool operator==(const AfterUndo&) const = default;
  };
  struct AfterRevert {
    bool operator==(const AfterRevert&) const = default;
  };
  struct PhotoNow {
    bool operator==(const PhotoNow&) const = default;
  };
  struct Logged {
    std::string text;
    bool operator==(const Logged&) const = default;
  };
  using Kind = std::variant<WithYourMessage, SentWithASearch, After, AfterAnApply, Original, Now, Closer, Level,
                            AfterUndo, AfterRevert, PhotoNow, Logged>;
  // Starts as WithYourMessage unless an alternative is given.
  Kind kind;

  // `by_position`: the kind may also be its table position 0 to 11 (the
  // caption of an image step, not of a shown entry).
  static std::expected<Caption, JsonError> deserialize(const JsonValue& value, bool by_position = false);
  // Returns a Caption outright, so unlike deserialize it has no error value with which to refuse a
  // text.
  static Caption from_logged(std::string_view text);
  std::string to_json() const;
  std::string english() const;
  bool operator==(const Caption&) const = default;
};

// Which Lightroom image a render came from; held in memory only.
struct RenderedFrom {
  struct Preview {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const Preview&) const = default;
  };
  struct Export {
    bool operator==(const Export&) const = default;
  };
  struct ExportBecause {
    std::string why;
    bool operator==(const ExportBecause&) const = default;
  };
  using Kind = std::variant<Preview, Export, ExportBecause>;
  // Starts as a Preview of 0 by 0 unless an alternative is given.
  Kind kind;

  // Turns two kinds of source into three alternatives, since an export is held either with a
  // reason or without.
  static RenderedFrom of(const std::variant<bridge::PreviewSource, bridge::ExportSource>& source);
  bool operator==(const RenderedFrom&) const = default;
};

// The tools that only look and change nothing.
bool is_lookup(std::string_view tool);

// Takes the two flags of Note::AnalysisKept in the same order; both are bool, so swapped arguments
// would still compile.
std::string analysis_kept_sentence(bool upright, bool lens_profile);

}  // namespace tandel_core::agent::lines

namespace tandel_core::agent::tools {
// The step texts of five tools, the sentences of the lines they make.
std::string find_profiles_line(std::string_view query);
// Needs the answer as well as the query, while StepLine::LookedUp keeps only the query and whether
// something was found.
std::string manual_line(std::string_view query, std::string_view answer);
std::string compare_line(bool compared);
// Takes the same kind of input as StepLine::searched, an answer's text, but returns a sentence
// instead of a typed line; description_line stands in the same relation to StepLine::described.
std::string search_line(std::string_view answer);
std::string description_line(std::string_view answer);
}  // namespace tandel_core::agent::tools
