// English words of the photo-search records: the status line of every message
// and the display texts of the errors.
#include <fmt/format.h>

#include "overloaded.hpp"
#include "tandel_core/search/records.hpp"

namespace tandel_core::search {
namespace {

using tandel_core::detail::overloaded;

// Puts the state of photo search and its errors into fixed English sentences.
// SearchStatus::context_line picks the text by the kind of status; for a running search it adds
// activity_text, which in turn takes the reason for a pause from words. SearchError::display does
// the same for errors. Both visits list their alternatives without a catch-all, so a new
// alternative does not compile until it has a text of its own.
constexpr std::string_view gear = "the gear › Photo search";

// The meaning of on.first depends on the activity: for Reading it is the photos seen so far, with
// on.second as the total, and for the free-index and credit cases it is the photos still waiting.
// Code that sets the activity must set these counts to match.
std::string activity_text(const SearchStatus::On& on) {
  switch (on.activity.kind) {
    case Activity::Reading:
      return fmt::format("reading the catalog ({} of {} photos seen)", thousands(on.first), thousands(on.second));
    case Activity::Indexing: return "indexing";
    case Activity::UpToDate: return "up to date";
    case Activity::Paused: return fmt::format("indexing paused ({})", words(on.activity.reason));
    case Activity::FreeIndexUsed:
      return fmt::format("free index used; {} photos waiting for 'Keep indexing with credits'", thousands(on.first));
    case Activity::OtherCatalog:
      return fmt::format("free index in use for another catalog; {} photos waiting for 'Keep indexing with credits'",
                         thousands(on.first));
    case Activity::NoCredits: return fmt::format("out of credits; {} photos waiting", thousands(on.first));
    case Activity::DiskFull: return "indexing stopped: the disk is full";
    case Activity::Rebuilding: return "the index was damaged and is being rebuilt from the server";
  }
  // Reached only by a value that no case names; the status line then ends in an empty part.
  return {};
}

}  // namespace

// The phrases are made to stand inside brackets, as in "indexing paused (battery)" or "not
// available (photo search comes with a plan)", so they carry no full stop.
std::string_view words(PauseReason reason) {
  switch (reason) {
    case PauseReason::OnBattery: return "battery";
    case PauseReason::AgentTurn: return "during this turn";
    case PauseReason::PointPicker: return "while points are marked";
    case PauseReason::LightroomBusy: return "Lightroom is busy";
    case PauseReason::LightroomClosed: return "Lightroom is closed";
    case PauseReason::ByPhotographer: return "by the photographer";
    case PauseReason::ServerWait: return "the server asked to wait";
    case PauseReason::LowDisk: return "the disk is nearly full";
    case PauseReason::LightroomMemory: return "Lightroom needs a restart to free memory";
    case PauseReason::WindowClosed: return "indexing runs only while the Parvel window is open";
    case PauseReason::NeedsPlan: return "photo search comes with a plan";
    case PauseReason::NeedsPurchase: return "photo search opens once credits are bought";
  }
  return {};
}

std::string_view word(FacetKind kind) {
  switch (kind) {
    case FacetKind::Attribute: return "attribute";
    case FacetKind::Scene: return "scene";
    case FacetKind::Year: return "year";
  }
  return {};
}

// Every branch gives the part after the prefix, such as "off (to turn it on: the gear › Photo
// search)".
std::string SearchStatus::context_line() const {
  // std::visit needs one return type from all the lambdas, which is why plain literals are wrapped
  // in std::string to match the branches that use fmt::format.
  std::string rest = std::visit(
      overloaded{
          [](const Off&) { return fmt::format("off (to turn it on: {})", gear); },
          [](const NotSignedIn& s) {
            return fmt::format(
                "not signed in; {} of {} photos indexed, and nothing more is indexed until this computer signs in",
                thousands(s.indexed), thousands(s.total));
          },
          [](const RestartNeeded&) { return std::string("Lightroom needs a restart to finish updating Parvel"); },
          [](const NotRead&) {
            return std::string("on; Lightroom's catalog has not been read yet, so nothing can be searched yet");
          },
          [](const On& on) {
            // Paused for want of a plan or of credits is not a pause the model
            // can wait out: photo search is simply not available, and counts
            // of an index that will not grow would only mislead.
            if (on.activity.kind == Activity::Paused && (on.activity.reason == PauseReason::NeedsPlan ||
                                                         on.activity.reason == PauseReason::NeedsPurchase))
              return fmt::format("not available ({})", words(on.activity.reason));
            // Reached only when the pause test above did not return. An up-to-date index reads
            // "on; N of M photos indexed; up to date".
            return fmt::format("on; {} of {} photos indexed; {}", thousands(on.indexed), thousands(on.total),
                               activity_text(on));
          },
          [](const Updating&) {
            return std::string(
                "on; the photo index is being updated after an update of Parvel (a minute or so), and nothing can be "
                "searched until it is done");
          },
          [](const Stopped&) {
            return std::string("stopped on an error; it starts again by itself, and nothing can be searched meanwhile");
          },
      },
      kind);
  // Added once here, so the branches must not repeat it.
  return "Photo search: " + rest;
}

// Most texts are fixed. A query error supplies its own wording, and a failed search puts its
// detail in brackets. The plan and purchase sentences also stand in words(PauseReason) as separate
// literals, so a change of wording has to be made in both places to keep them alike.
std::string SearchError::display() const {
  return std::visit(overloaded{
                        [](const Off&) { return std::string("photo search is off"); },
                        [](const NeedsPlan&) { return std::string("photo search comes with a plan"); },
                        [](const NeedsPurchase&) { return std::string("photo search opens once credits are bought"); },
                        [](const NoIndex&) { return std::string("this catalog has no photo index yet"); },
                        [](const Query& q) { return q.error.text(); },
                        [](const DiskFull&) { return std::string("the disk is full, so the photo index cannot be read"); },
                        [](const Damaged&) { return std::string("the photo index is damaged and is being rebuilt"); },
                        [](const IndexFailed& f) { return fmt::format("the search failed ({})", f.text); },
                    },
                    kind);
}

}  // namespace tandel_core::search
