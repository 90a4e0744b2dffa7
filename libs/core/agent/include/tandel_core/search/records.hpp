// What photo search hands back to the agent: the shared status of the photo
// index with its line for the model, the result of a search, the outcome of
// showing results in Lightroom, what the index holds about one photo, and the
// errors, with their English words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

#include "tandel_core/search/query.hpp"
#include "tandel_core/search/thousands.hpp"
#include "tandel_protocol/describe.hpp"

namespace tandel_core::search {

// Why indexing waits; the window words these itself.
enum class PauseReason : std::uint8_t {
  OnBattery,
  AgentTurn,
  PointPicker,
  LightroomBusy,
  LightroomClosed,
  ByPhotographer,
  ServerWait,
  LowDisk,
  LightroomMemory,
  WindowClosed,
  NeedsPlan,
  NeedsPurchase,
};
std::string_view words(PauseReason reason);

// What photo search is doing while it is on; `first` and `second` of the
// status belong to it.
struct Activity {
  enum Kind : std::uint8_t {
    Reading,        // first photos seen of second
    Indexing,
    UpToDate,
    Paused,         // with `reason`
    FreeIndexUsed,  // first photos waiting
    OtherCatalog,   // first photos waiting
    NoCredits,      // first photos waiting
    DiskFull,
    Rebuilding,
  };
  Kind kind = Indexing;
  PauseReason reason = PauseReason::OnBattery;  // Paused only

  static Activity paused(PauseReason why) { return {Paused, why}; }
  bool operator==(const Activity&) const = default;
};

struct SearchStatus {
  struct Off {
    bool operator==(const Off&) const = default;
  };
  struct NotSignedIn {
    std::uint64_t indexed = 0;
    std::uint64_t total = 0;
    bool operator==(const NotSignedIn&) const = default;
  };
  struct RestartNeeded {
    bool operator==(const RestartNeeded&) const = default;
  };
  struct NotRead {
    bool operator==(const NotRead&) const = default;
  };
  struct On {
    Activity activity;
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::uint64_t indexed = 0;
    std::uint64_t total = 0;
    bool operator==(const On&) const = default;
  };
  struct Updating {
    bool operator==(const Updating&) const = default;
  };
  struct Stopped {
    bool operator==(const Stopped&) const = default;
  };
  using Kind = std::variant<Off, NotSignedIn, RestartNeeded, NotRead, On, Updating, Stopped>;
  Kind kind;

  // The line of the agent's context, always beginning "Photo search: ".
  std::string context_line() const;
  bool operator==(const SearchStatus&) const = default;
};

struct PlaceMatch {
  std::optional<std::uint64_t> of_those_with_no_place_name;
  std::uint64_t matched_by_location_fields = 0;
  std::uint64_t matched_by_gps_position = 0;
  std::uint64_t matched_by_description = 0;
  std::uint64_t matches_ignoring_the_place = 0;
  // Absent when Lightroom's location fields were checked; "older_plugin" or another word why not.
  std::optional<std::string> location_fields_skipped;
  bool operator==(const PlaceMatch&) const = default;
};

// What Lightroom's location fields said about a search's places.
struct LocationFields {
  // No lookup was possible; counts as the status "no_bridge".
  struct NotLookedUp {
    bool operator==(const NotLookedUp&) const = default;
  };
  struct LookedUp {
    std::unordered_set<std::int64_t> location_ids;  // photos whose fields match a place
    // Photos with any location field filled in, when Lightroom said.
    std::optional<std::unordered_set<std::int64_t>> located_ids;
    bool operator==(const LookedUp&) const = default;
  };
  struct Failed {
    std::string code;  // "older_plugin", "bridge_error" ...
    bool operator==(const Failed&) const = default;
  };
  using Kind = std::variant<NotLookedUp, LookedUp, Failed>;
  Kind kind;
  bool operator==(const LocationFields&) const = default;
};

enum class FacetKind : std::uint8_t { Attribute, Scene, Year };
std::string_view word(FacetKind kind);  // "attribute", "scene", "year"

struct FacetValue {
  std::string value;
  std::uint64_t count = 0;
  bool operator==(const FacetValue&) const = default;
};

struct Facet {
  std::string name;
  std::vector<FacetValue> values;
  std::uint64_t of = 0;  // the matches the counts were taken from
  FacetKind kind = FacetKind::Attribute;
  bool operator==(const Facet&) const = default;
};

struct Sample {
  std::string caption;
  std::int64_t photo_id = 0;
  bool operator==(const Sample&) const = default;
};

struct SearchResult {
  std::optional<PlaceMatch> place;
  std::vector<std::int64_t> matches;  // ranked, at most the query's limit
  std::vector<Facet> facets;
  std::vector<Sample> samples;  // at most five
  std::uint64_t count = 0;
  std::uint64_t related_only = 0;
  std::uint64_t indexed = 0;
  std::uint64_t total = 0;
  std::uint64_t not_indexed = 0;
  std::uint64_t unparsed = 0;  // described, description waiting to be read again
  bool truncated = false;
  bool snapshot_filters = false;

  // `total` minus `indexed`, never below 0.
  static std::uint64_t not_indexed_of(std::uint64_t indexed, std::uint64_t total) {
    return total > indexed ? total - indexed : 0;
  }
  bool operator==(const SearchResult&) const = default;
};

// The outcome of showing photos in Lightroom.
struct Shown {
  std::uint64_t shown = 0;
  std::uint64_t not_found = 0;
  std::string collection;
  std::optional<std::int64_t> selected;
  bool operator==(const Shown&) const = default;
};

struct ShowError {
  struct NothingToRestore {
    bool operator==(const NothingToRestore&) const = default;
  };
  struct Lightroom {
    std::string message;
    std::optional<std::string> code;  // the plug-in's UPPER_SNAKE code
    bool operator==(const Lightroom&) const = default;
  };
  struct Unavailable {
    // "no_settings_folder", "no_index", "state_not_kept", or "other_catalog"
    // (Lightroom has another catalogue open than the index's)
    std::string reason;
    bool operator==(const Unavailable&) const = default;
  };
  using Kind = std::variant<NothingToRestore, Lightroom, Unavailable>;
  Kind kind;
  bool operator==(const ShowError&) const = default;
};

// A stored description of one photo.
struct PhotoDescription {
  std::optional<std::uint64_t> stored;  // Unix seconds
  std::string describe_version;
  // The description, or for a describe version this window does not read the
  // stored JSON text as the server sent it.
  std::variant<tandel_protocol::describe::Description, std::string> description;
  bool operator==(const PhotoDescription&) const = default;
};

// What the index holds about one photo.
struct PhotoEntry {
  struct Described {
    PhotoDescription description;
    bool operator==(const Described&) const = default;
  };
  struct NotDescribed {
    std::string state;  // the index's photo state: "new", "prepared", "submitted", ...
    std::optional<std::string> error;
    bool operator==(const NotDescribed&) const = default;
  };
  struct NotInIndex {
    bool operator==(const NotInIndex&) const = default;
  };
  struct OtherCatalog {
    bool operator==(const OtherCatalog&) const = default;
  };
  using Kind = std::variant<Described, NotDescribed, NotInIndex, OtherCatalog>;
  Kind kind;
  bool operator==(const PhotoEntry&) const = default;
};

struct SearchError {
  struct Off {
    bool operator==(const Off&) const = default;
  };
  struct NeedsPlan {
    bool operator==(const NeedsPlan&) const = default;
  };
  struct NeedsPurchase {
    bool operator==(const NeedsPurchase&) const = default;
  };
  struct NoIndex {
    bool operator==(const NoIndex&) const = default;
  };
  struct Query {
    QueryError error;
    bool operator==(const Query&) const = default;
  };
  struct DiskFull {
    bool operator==(const DiskFull&) const = default;
  };
  struct Damaged {
    bool operator==(const Damaged&) const = default;
  };
  struct IndexFailed {
    std::string text;
    bool operator==(const IndexFailed&) const = default;
  };
  using Kind = std::variant<Off, NeedsPlan, NeedsPurchase, NoIndex, Query, DiskFull, Damaged, IndexFailed>;
  Kind kind;

  std::string display() const;
  bool operator==(const SearchError&) const = default;
};

}  // namespace tandel_core::search
