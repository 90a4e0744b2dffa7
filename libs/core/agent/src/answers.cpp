// The English texts of the tools: the summary of a call while it runs, and the
// answers of search_photos, photo_description, measure_level and
// lightroom_manual. All pure; numbers at fixed decimals, correctly rounded.
#include <fmt/format.h>

#include <cmath>
#include <ctime>

#include "overloaded.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/agent/tools.hpp"
#include "tandel_core/masks/model.hpp"
#include "tandel_core/number_text.hpp"
#include "tandel_core/util/text.hpp"
#include "tandel_protocol/manual.hpp"
#include "tandel_reports/time.hpp"

namespace tandel_core::agent::tools {
namespace {

using tandel_core::detail::overloaded;

using tandel_base::json::Writer;

// Within 1e-9 of a whole number: no decimals; otherwise the shortest form that reads back.
std::string adjustment_value(double value) {
  // Rounding to the nearest whole number first catches values that arithmetic left a hair off:
  // 14.9999999999 is 1e-10 away from 15 and prints as 15, while 0.35 is 0.35 away from 0 and keeps
  // its decimals.
  const double whole = std::round(value);
  // The finite test comes first because infinity minus infinity is not a number; infinities and
  // NaN skip the whole-number path and go to plain_number unchanged.
  if (std::isfinite(value) && std::fabs(value - whole) <= 1e-9) return plain_number(whole);
  return plain_number(value);
}

// Joins the pairs in the order given, so exposure 0.5 and contrast 10 become "exposure 0.5,
// contrast 10". An empty list gives an empty string, which the caller has to handle if it puts a
// separator in front.
std::string adjustments_text(const std::vector<std::pair<std::string, double>>& list) {
  std::string out;
  for (const auto& [name, value] : list) {
    if (!out.empty()) out += ", ";
    out += fmt::format("{} {}", name, adjustment_value(value));
  }
  return out;
}

std::string component_name(const masks::Component& c) {
  std::string name;
  // The label is used when the kind and part are recognised together; otherwise the raw kind is
  // printed, so an unknown component still has a name in the summary.
  if (auto kind = masks::Kind::parse(c.kind, c.part)) name = util::to_lower(kind->label());
  else name = c.kind;
  // Subtraction is tested before inversion, so a component with both flags reads as "minus ..."
  // without the "(inverted)" suffix.
  if (c.subtract) return "minus " + name;
  if (c.invert) return name + " (inverted)";
  return name;
}

// Parts appear in a fixed order: profile, adjustments, curves. A curve is given by its channel and
// number of points, not by the points themselves, which keeps the line short.
std::string summary_of(const ToolCall::ApplyDevelopSettings& call) {
  std::vector<std::string> parts;
  if (auto profile = call.edit.profile()) parts.push_back("profile " + *profile);
  for (const auto& a : call.edit.adjustments) parts.push_back(fmt::format("{} {}", a.name, adjustment_value(a.value)));
  for (const auto& c : call.edit.curves) parts.push_back(fmt::format("{} curve ({} points)", c.channel, c.points.size()));
  return fmt::format("\"{}\": {}", call.description, fmt::join(parts, ", "));
}

std::string summary_of(const ToolCall::LocalAdjustment& call) {
  std::string mask;
  switch (call.request.action) {
    case masks::Action::Create: {
      std::vector<std::string> names;
      for (const auto& c : call.request.components) names.push_back(component_name(c));
      // A subtracted component brings its own "minus " from component_name, so a list can read
      // "subject + minus sky".
      mask = fmt::format("new mask: {}", fmt::join(names, " + "));
      break;
    }
    case masks::Action::Adjust: mask = fmt::format("mask {}", call.request.mask); break;
    case masks::Action::Remove: mask = fmt::format("remove mask {}", call.request.mask); break;
  }
  // Without adjustments the text ends at the mask; the format below would leave a dangling comma.
  // This is the usual shape for removing a mask.
  if (call.request.adjustments.empty()) return fmt::format("\"{}\": {}", call.description, mask);
  return fmt::format("\"{}\": {}, {}", call.description, mask, adjustments_text(call.request.adjustments));
}

std::string summary_of(const ToolCall::Crop& call) {
  // Looking at the whole image and resetting return at once, without reading the edges, angle or
  // aspect. Apply and Propose leave the switch and share the text below, where just the "proposal:
  // " prefix tells them apart.
  switch (call.action) {
    case CropAction::FullImage: return "looking at the whole image";
    case CropAction::Reset: return "removing the crop";
    case CropAction::Apply:
    case CropAction::Propose: break;
  }
  // Stays empty for a free aspect. The other cases begin with their own comma, so the text can be
  // appended without a check.
  std::string aspect;
  switch (call.aspect.kind) {
    case crop::Aspect::Free: break;
    case crop::Aspect::Original: aspect = ", original ratio"; break;
    case crop::Aspect::Ratio:
      aspect = fmt::format(", {}:{}", plain_number(call.aspect.w), plain_number(call.aspect.h));
      break;
  }
  // The optional pieces carry their own leading space or comma and vanish when they don't apply. A
  // proposal with edges 0.1, 0, 0.9, 1 relative to the full image, angle 1.5 and ratio 3:2 reads
  // "proposal: left 0.10 top 0.00 right 0.90 bottom 1.00 of the whole image, angle 1.5°, 3:2". An
  // angle within 1e-6 of zero counts as no rotation.
  return fmt::format("{}left {:.2f} top {:.2f} right {:.2f} bottom {:.2f}{}{}{}",
                     call.action == CropAction::Propose ? "proposal: " : "", call.left, call.top, call.right,
                     call.bottom, call.frame == crop::Relative::Full ? " of the whole image" : "",
                     std::fabs(call.angle) > 1e-6 ? fmt::format(", angle {:.1f}°", call.angle) : std::string(), aspect);
}

std::string summary_of(const ToolCall::Measure& call) {
  std::vector<std::string> spots;
  for (const auto& s : call.spots) spots.push_back(fmt::format("{} ({:.2f}, {:.2f})", s.label, s.x, s.y));
  return fmt::format("measuring {}", fmt::join(spots, ", "));
}

std::string summary_of(const ToolCall::FindProfiles& call) {
  // Trimming first makes a query of nothing but spaces count as empty, which means a listing of
  // the groups and not a search.
  auto query = util::trim(call.query);
  if (query.empty()) return "listing the profile groups";
  return fmt::format("looking for profiles matching \"{}\"", query);
}

std::string summary_of(const ToolCall::MeasureLevel& call) {
  // No direction means both kinds of line are measured, so this test must come before the optional
  // is read below.
  if (!call.lines) return "measuring the straight lines";
  if (*call.lines == level::Direction::Horizontal) return "measuring the level of the horizontal lines";
  return "measuring how plumb the vertical lines are";
}

// Writes into an object the caller has already opened and leaves that object open. The key is
// written even when there are no facets, so the answer then holds an empty array.
void write_facets(Writer& w, const std::vector<search::Facet>& facets) {
  w.key("facets").begin_array();
  for (const auto& f : facets) {
    // Each facet's values are flattened into one string of value and count, such as "portrait 14,
    // street 3", instead of an object per value. The order is the one the facet came with; nothing
    // is sorted here.
    std::vector<std::string> values;
    for (const auto& v : f.values) values.push_back(fmt::format("{} {}", v.value, v.count));
    w.begin_object()
        .member("name", f.name)
        .member("kind", search::word(f.kind))
        .member("of", f.of)
        .member("values", fmt::format("{}", fmt::join(values, ", ")))
        .end_object();
  }
  w.end_array();
}

// Adds a nested "place" object and closes it again, so the caller's object is still open
// afterwards. search_answer calls it just for results that carry a place.
void write_place(Writer& w, const search::PlaceMatch& place) {
  w.key("place").begin_object();
  w.member("matched_by_location_fields", place.matched_by_location_fields)
      .member("matched_by_gps_position", place.matched_by_gps_position)
      .member("matched_by_description", place.matched_by_description)
      .member("matches_ignoring_the_place", place.matches_ignoring_the_place);
  // Left out when absent rather than written as 0, since a 0 would claim that the count had been
  // taken.
  if (place.of_those_with_no_place_name) w.member("of_those_with_no_place_name", *place.of_those_with_no_place_name);
  // "checked" stands unless a reason for skipping is given. "older_plugin" has its own wording
  // because a restart of Lightroom helps there; every other reason shares the second text.
  std::string_view fields = "checked";
  if (place.location_fields_skipped)
    fields = *place.location_fields_skipped == "older_plugin"
                 ? "not checked: Lightroom needs restarting to finish updating Parvel"
                 : "not checked: matched on the descriptions only";
  w.member("location_fields", fields).end_object();
}

// Picks the one note that matters most, or returns an empty string, on which search_answer leaves
// the member out. No matches comes first, then a failed showing, then matches that are gone from
// the catalog.
std::string search_note(const search::SearchResult& result, const ShowOutcome& shown) {
  using search::thousands;
  // Filled in just when showing failed; both the no-match branch and the plain failure below use
  // it. The error may be read only in that case.
  std::string failed;
  if (!shown) failed = fmt::format("The matches could not be shown in Lightroom: {}.", show_failure(shown.error()));
  // With no matches the note is built from up to three sentences. For 800 indexed photos and 3
  // loose matches it begins "Nothing matched among the 800 indexed photos. 3 matched only
  // loosely", and then says either that the collection was emptied or why showing failed.
  if (result.count == 0) {
    std::string note = fmt::format("Nothing matched among the {} indexed photos.", thousands(result.indexed));
    if (result.related_only != 0)
      note += fmt::format(" {} matched only loosely (related_only); include_related shows them.",
                          thousands(result.related_only));
    if (shown)
      note += fmt::format(
          " The collection “{}” was emptied and not shown; Lightroom shows what it showed before.", shown->collection);
    else
      note += " " + failed;
    return note;
  }
  if (!shown) return failed;
  if (shown->not_found != 0)
    return fmt::format("{} of the matches are no longer in the catalog and were not shown.",
                       thousands(shown->not_found));
  return {};
}

// The photo_description answer's three kinds.
enum class Lookup { NeedsPlan = 0, NeedsPurchase = 1, Read = 2 };

// An RFC 3339 time opens with the ten characters of its date, so "2024-05-01T09:30:00Z" is cut to
// "2024-05-01".
std::string stored_day(std::uint64_t seconds) {
  auto text = tandel_reports::time::rfc3339(seconds);
  return text.substr(0, 10);
}

// Turns the index's state into a sentence for the model. A state not listed here gives an empty
// view and so no note, but answer_of still writes the state itself. The views point at string
// literals, so they outlive the call.
std::string_view state_note(std::string_view state) {
  if (state == "new") return "Not described yet: waiting to be indexed.";
  if (state == "prepared" || state == "submitted") return "Not described yet: on its way to being indexed.";
  // Reached through a NotDescribed entry: the index marks the photo as described, yet no
  // description came with it.
  if (state == "described") return "No description is stored for it.";
  if (state == "failed") return "Not described: indexing it failed; it is tried again in a week.";
  if (state == "skipped") return "Not described: videos are not indexed.";
  return {};
}

// Builds the JSON for all three description functions. `kind` is looked at before `lookup`,
// because the two "needs" callers pass no entry, and an empty lookup would otherwise be answered
// as "off". After that an empty lookup means search is off, and a filled one is written according
// to its variant.
std::string answer_of(const std::optional<search::PhotoEntry>& lookup, Lookup kind, std::int64_t photo_id,
                      std::int64_t pinned) {
  std::string out;
  Writer w(out);
  w.begin_object();
  // Every answer opens with these three members, so it must be called exactly once on each path,
  // before any other member is written.
  auto head = [&](std::string_view status) {
    w.member("search_status", status).member("photo_id", photo_id).member("pinned", photo_id == pinned);
  };
  // Both cases report the status "needs_plan"; a missing purchase is told apart by its note and by
  // the extra member "needs" with the value "purchase".
  if (kind == Lookup::NeedsPlan || kind == Lookup::NeedsPurchase) {
    head("needs_plan");
    w.member("note", kind == Lookup::NeedsPlan ? "Photo search comes with a plan, so nothing was read."
                                               : "Photo search opens once credits are bought, so nothing was read.");
    if (kind == Lookup::NeedsPurchase) w.member("needs", "purchase");
    w.end_object();
    return out;
  }
  if (!lookup) {
    head("off");
    w.member("note",
             fmt::format("Photo search is off, so nothing was read. The photographer turns it on in the Parvel "
                         "window ({}).",
                         "the gear › Photo search"));
    w.end_object();
    return out;
  }
  // "on" covers every remaining case, including a photo that is not in the index or an index of
  // another catalog; `described` and `state` carry the difference.
  head("on");
  // Set by the one branch that writes the closing brace by hand, so that the object is not closed
  // a second time at the end.
  bool closed = false;
  std::visit(
      overloaded{
          [&](const search::PhotoEntry::Described& d) {
            const auto& pd = d.description;
            w.member("described", true).member("describe_version", pd.describe_version);
            if (pd.stored) w.member("stored", stored_day(*pd.stored));
            if (const auto* description = std::get_if<tandel_protocol::describe::Description>(&pd.description)) {
              // The description keeps its own member order, so it is written
              // whole; it is the answer's last member.
              out += ",\"description\":";
              // Writes straight into `out`, behind the writer's back. The writer knows nothing of
              // this member, so it must not be used again after this point; hence the brace by
              // hand and the flag.
              description->write(out);
              out += '}';
              closed = true;
            } else {
              const auto& raw = std::get<std::string>(pd.description);
              // If the stored text parses, it goes in as a JSON value under "raw"; if not, as an
              // escaped string. Either way the answer remains valid JSON, whatever was stored.
              auto value = tandel_base::json::parse(raw);
              w.key("raw");
              if (value) w.value(*value);
              else w.string(raw);
              w.member("note",
                       "Described at a version this window does not read: the description is as the server sent it, "
                       "and search does not match it until the window is updated.");
            }
          },
          [&](const search::PhotoEntry::NotDescribed& n) {
            w.member("described", false).member("state", n.state);
            if (n.error) w.member("error", *n.error);
            // The note is tested for emptiness because state_note has no words for a state it does
            // not know.
            if (auto note = state_note(n.state); !note.empty()) w.member("note", note);
          },
          [&](const search::PhotoEntry::NotInIndex&) {
            w.member("described", false)
                .member("state", "not_in_index")
                .member("note",
                        "Not in the photo index: the catalog's scan has not reached it yet, or it is not in this "
                        "catalog.");
          },
          [&](const search::PhotoEntry::OtherCatalog&) {
            w.member("described", false)
                .member("state", "other_catalog")
                .member("note",
                        "Not this catalog's index: the photo index open is another catalog's (photo search may not "
                        "have recognised the catalog open in Lightroom yet), so nothing about this photo was read.");
          },
      },
      lookup->kind);
  if (!closed) w.end_object();
  return out;
}

// The whole render, edges exactly 0, 0, 1, 1, gives no text. Any other area starts with a space,
// because the callers put it directly after the word "render": "render in the area left 0.25 top
// 0.00 right 0.75 bottom 0.50".
std::string area_text(const level::Area& a) {
  if (a.left == 0 && a.top == 0 && a.right == 1 && a.bottom == 1) return {};
  return fmt::format(" in the area left {:.2f} top {:.2f} right {:.2f} bottom {:.2f}", a.left, a.top, a.right, a.bottom);
}

// Sorts a line into four bands by the size of its tilt, whichever way it leans: below 0.05°, below
// 0.2°, up to and including 5°, and steeper. Each text starts with its own punctuation, since
// level_answer sets it right behind the tilt's words.
std::string verdict(const level::Line& line) {
  const double t = std::fabs(line.tilt);
  const bool horizontal = line.direction == level::Direction::Horizontal;
  // The signed figure is shown here because the tilt is so small: 0.03 reads "(+0.03°): nothing to
  // correct."
  if (t < 0.05) return fmt::format(" ({:+.2f}°): nothing to correct.", line.tilt);
  if (t < 0.2) return ": under 0.2°, level to the eye; nothing to correct.";
  // The angle handed on is the signed tilt, not its absolute value, as the crop angle that
  // corrects a line equals its tilt. A horizontal line at -1.234 gives "To level it: ... angle
  // -1.23."
  if (t <= 5)
    return fmt::format(
        ". To {}: crop with frame render, the whole render (left 0, top 0, right 1, bottom 1), aspect free and angle "
        "{:.2f}.",
        horizontal ? "level it" : "make it plumb", line.tilt);
  return ": steep for a level reference, so most likely a line seen in perspective (rails, a road, a roof's side, a "
         "tapering tower); do not straighten by it.";
}

}  // namespace

// One line for each kind of call, chosen by its type. No lambda here takes just anything, so a new
// kind of call does not compile until it has a line of its own. All branches must return
// std::string, which is why the bare literals are wrapped.
std::string summary(const ToolCall& call) {
  return std::visit(
      overloaded{
          [](const ToolCall::ApplyDevelopSettings& c) { return summary_of(c); },
          [](const ToolCall::LocalAdjustment& c) { return summary_of(c); },
          [](const ToolCall::Crop& c) { return summary_of(c); },
          [](const ToolCall::Measure& c) { return summary_of(c); },
          [](const ToolCall::FindProfiles& c) { return summary_of(c); },
          [](const ToolCall::SearchPhotos&) { return std::string("searching the catalog"); },
          [](const ToolCall::ReturnFromSearch&) { return std::string("going back to the photos before the search"); },
          [](const ToolCall::PhotoDescription& c) {
            if (c.photo_id) return fmt::format("reading what photo search stored about photo {}", *c.photo_id);
            return std::string("reading what photo search stored about this photo");
          },
          [](const ToolCall::CompareWithOriginal&) { return std::string("comparing the photo with its original"); },
          [](const ToolCall::LightroomManual& c) { return fmt::format("looking up \"{}\" in Lightroom's help", c.query); },
          [](const ToolCall::LookCloser& c) { return fmt::format("looking closer at {}", closer_targets(c.regions)); },
          [](const ToolCall::MeasureLevel& c) { return summary_of(c); },
      },
      call.kind);
}

// The texts written here have no full stop, because search_note sets them after a colon inside a
// sentence and adds the stop itself. Keep new ones in that form.
std::string show_failure(const search::ShowError& error) {
  return std::visit(
      overloaded{
          [](const search::ShowError::NothingToRestore&) {
            return std::string("there is no search to go back from (nothing was kept since the last return)");
          },
          [](const search::ShowError::Unavailable& u) {
            // Another open catalog is the one reason with its own words; the remaining reasons
            // share the general line below.
            if (u.reason == "other_catalog") return std::string(not_indexed_words);
            return std::string("showing photos is not available here");
          },
          [](const search::ShowError::Lightroom& l) {
            // The message is quoted when there is no code. Once there is a code, the text depends
            // on it alone and the message is dropped; a code without its own wording is named in
            // the last line.
            if (!l.code) return fmt::format("Lightroom did not answer ({})", l.message);
            const auto& code = *l.code;
            if (code == "NO_BRIDGE") return std::string("Lightroom Classic is not reachable");
            if (code == "UNKNOWN_METHOD" || code == "METHOD_NOT_FOUND")
              return std::string("Lightroom needs a restart to finish updating Parvel");
            if (code == "SHOW_IN_PROGRESS")
              return std::string("another search is still being shown in Lightroom; try again in a moment");
            return fmt::format("Lightroom did not do it ({})", code);
          },
      },
      error.kind);
}

// Gives the model counts, facets and samples, but not the ranked ids in `matches`. A failed
// showing does not fail the answer: `shown` becomes 0, `collection` and `selected` become null,
// and the note says why. Those keys are present either way, while `not_found`, `snapshot_filters`,
// `place` and `note` are left out when they have nothing to tell.
std::string search_answer(const search::SearchResult& result, const ShowOutcome& shown, std::int64_t pinned) {
  std::string out;
  Writer w(out);
  w.begin_object()
      .member("count", result.count)
      .member("related_only", result.related_only)
      .member("shown", shown ? shown->shown : std::uint64_t{0})
      .member("truncated", result.truncated)
      .member("indexed", result.indexed)
      .member("total", result.total)
      .member("not_indexed", result.not_indexed);
  write_facets(w, result.facets);
  w.key("samples").begin_array();
  for (const auto& s : result.samples)
    w.begin_object().member("photoId", s.photo_id).member("caption", s.caption).end_object();
  w.end_array();
  if (shown) w.member("collection", shown->collection);
  else w.key("collection").null();
  // Folds two cases into one empty optional: showing failed, or it succeeded with no photo
  // selected.
  const std::optional<std::int64_t> selected = shown ? shown->selected : std::nullopt;
  if (selected) w.member("selected", *selected);
  else w.key("selected").null();
  // With nothing selected this is false, and the comparison is not reached, so the empty optional
  // is not read.
  w.member("selected_is_pinned", selected && *selected == pinned);
  if (shown && shown->not_found != 0) w.member("not_found", shown->not_found);
  if (result.snapshot_filters) w.member("snapshot_filters", true);
  if (result.place) write_place(w, *result.place);
  if (auto note = search_note(result, shown); !note.empty()) w.member("note", note);
  w.end_object();
  return out;
}

// An empty `lookup` is answered as search being off; for a missing plan or purchase the two
// functions below are to be used instead.
std::string description_answer(const std::optional<search::PhotoEntry>& lookup, std::int64_t photo_id,
                               std::int64_t pinned) {
  return answer_of(lookup, Lookup::Read, photo_id, pinned);
}

// No entry is passed, as nothing was read; the kind alone decides the answer.
std::string description_needs_plan(std::int64_t photo_id, std::int64_t pinned) {
  return answer_of(std::nullopt, Lookup::NeedsPlan, photo_id, pinned);
}

std::string description_needs_purchase(std::int64_t photo_id, std::int64_t pinned) {
  return answer_of(std::nullopt, Lookup::NeedsPurchase, photo_id, pinned);
}

// Neither sorts nor filters: the text promises "strongest first", so the caller must hand the
// lines over in that order. With no lines it tells the model how to try again, and not to guess a
// number.
std::string level_answer(std::span<const level::Line> lines, std::uint32_t width, std::uint32_t height,
                         level::LineKinds which, const level::Area& area) {
  if (lines.empty()) {
    // `which` serves just to word the failure; once lines were found, each one's own direction is
    // used.
    std::string_view kinds = which == level::LineKinds::Horizontal ? "horizontal (within 20° of level)"
                             : which == level::LineKinds::Vertical ? "vertical (within 20° of plumb)"
                                                                   : "horizontal or vertical";
    return fmt::format(
        "No {} straight line long and distinct enough to measure was found on the {}x{} render{}. A soft, hazy or "
        "broken horizon may not show as one edge: try again with an area around where you see it; if nothing is "
        "found, tell the photographer you could not measure it, and do not give a number by eye.",
        kinds, width, height, area_text(area));
  }
  std::string out = fmt::format(
      "Straight lines on the {}x{} render{}, strongest first; the image below draws each in its colour beside a "
      "dashed white line through its middle that is exactly level (horizontal lines) or plumb (vertical ones). "
      "Positions are fractions of the render. Tilt is clockwise from level or plumb (a vertical line leaning right has "
      "its top to the right of its bottom), and the crop angle that corrects it equals it:\n",
      width, height, area_text(area));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& l = lines[i];
    const bool horizontal = l.direction == level::Direction::Horizontal;
    // Length is a share of the render's width for a horizontal line and of its height for a
    // vertical one, and coverage is a share of that length. A horizontal line with length 0.62 and
    // coverage 0.9 reads "62 % of the width, the edge found along 90 % of that". The colour goes
    // by the position in the list, so the order must match the one the image was drawn in.
    out += fmt::format(
        "{}. {}, {}, from ({:.3f}, {:.3f}) to ({:.3f}, {:.3f}): {:.0f} % of the {}, the edge found along {:.0f} % of "
        "that, straight to {:.1f} px, contrast {:.0f}. It {}{}\n",
        i + 1, line_colour(i), horizontal ? "horizontal" : "vertical", l.start[0], l.start[1], l.end[0], l.end[1],
        l.length * 100, horizontal ? "width" : "height", l.coverage * 100, l.rms, l.contrast, tilt_words(l, 2),
        verdict(l));
  }
  // The 0.05° and 0.2° named here are the same limits verdict uses; change them together, or the
  // closing advice contradicts the lines above it.
  out +=
      "The numbers are measured on the render: to about 0.05° along a long, clean edge, less on a short or soft one. "
      "Under 0.2° is level to the eye. Check in the image that a line is the one you mean (a horizon, not a cloud band "
      "or a roof). Vertical lines that lean opposite ways on the left and the right of the frame converge: that is "
      "perspective, which Upright or Transform Vertical corrects, not a tilt to rotate away.";
  return out;
}

// Uses the same closer_targets as the running summary, so both name the regions alike.
std::string look_closer_line(std::span<const detail::Region> regions) {
  return "Looked closer at " + closer_targets(regions);
}

// Lists the sections in the order received, numbered from 1, under a single introduction.
// `language` matters just for sections that have a localized address.
std::string manual_answer(std::string_view query, const tandel_protocol::ManualSearchResponse& answer,
                          lang::Language language) {
  if (answer.sections.empty())
    return fmt::format(
        "Nothing in Lightroom Classic's help matched \"{}\". Try once more with other words (Lightroom's own names for "
        "the tool, panel or setting), or answer from what you know and say you are not sure.",
        query);
  std::string out = fmt::format(
      "From Lightroom Classic's help (Adobe's pages as fetched on {}), best first. Explain what matters for the "
      "photographer in your own words; do not paste these passages.",
      answer.fetched);
  for (std::size_t i = 0; i < answer.sections.size(); ++i) {
    const auto& s = answer.sections[i];
    // A section whose heading repeats the page title shows it once; otherwise both are given, as
    // in "Crop photos › Straighten".
    const std::string title = s.heading != s.title ? fmt::format("{} › {}", s.title, s.heading) : s.title;
    const std::string updated = s.updated.empty() ? std::string() : fmt::format(" (updated {})", s.updated);
    // Starts with its own line break, so a section without a localized page leaves no blank line
    // between its address and its text.
    const std::string local =
        s.localized_url ? fmt::format("\nThe same page in Lightroom's language ({}): {}", language.english_name(),
                                      *s.localized_url)
                        : std::string();
    // A blank line separates the sections, and " […]" after the text tells the model that the
    // passage was cut.
    out += fmt::format("\n\n{}. {}{}\n{}{}\n{}{}", i + 1, title, updated, s.url, local, s.text,
                       s.truncated ? " […]" : "");
  }
  return out;
}

}  // namespace tandel_core::agent::tools
