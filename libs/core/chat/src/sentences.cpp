// The English sentences of step lines, notes and captions. Older logs hold
// some of them only as text and are matched byte for byte, so a sentence here
// never changes.
#include <fmt/format.h>

#include <cmath>

#include "tandel_core/agent/lines.hpp"
#include "tandel_core/agent/tool_words.hpp"
#include "tandel_core/disk.hpp"
#include "tandel_core/search/thousands.hpp"

namespace tandel_core::search {

// Builds the English text for step lines, image captions, notes and the reasons marked points were
// dropped. The english() methods visit the variant in kind and pick one sentence per alternative,
// while the small functions at the top supply the parts they share, such as grouped numbers, line
// colours, tilts and joined lists. Text travels the other way in two places: from_logged turns a
// stored caption back into a kind, and is_warning compares a stored note with freshly built
// sentences. Both compare whole strings, so changing one of those sentences also changes which old
// texts are recognised.
std::string thousands(std::uint64_t n) {
  auto digits = fmt::format("{}", n);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace tandel_core::search

namespace tandel_core::agent::tools {

// The colour depends on the position in the list alone, so whatever draws these lines has to use
// the same order for the words to fit the picture. Index 0 is red and 5 is orange; from 6 on every
// line is white, so later lines can't be told apart by colour.
std::string_view line_colour(std::size_t index) {
  constexpr std::string_view colours[] = {"red", "yellow", "cyan", "magenta", "lime", "orange"};
  return index < 6 ? colours[index] : std::string_view("white");
}

// The sign of the tilt gives the direction and its absolute value the amount. With one decimal, a
// horizontal line at 1.26 reads "falls to the right by 1.3°", and at -1.26 "rises to the right by
// 1.3°"; a vertical line leans right when positive and left when negative.
std::string tilt_words(const level::Line& line, int decimals) {
  double size = std::fabs(line.tilt);
  bool vertical = line.direction == level::Direction::Vertical;
  // The limit is compared with the unrounded tilt and doesn't follow the decimals argument. With
  // one decimal it keeps a tilt such as 0.04 from being reported as "by 0.0°".
  if (size < 0.05) return vertical ? "is plumb" : "is level";
  auto amount = fmt::format("{:.{}f}", size, decimals);
  if (vertical) return fmt::format("{} by {}°", line.tilt > 0 ? "leans right" : "leans left", amount);
  return fmt::format("{} by {}°", line.tilt > 0 ? "falls to the right" : "rises to the right", amount);
}

// Each line is named by its colour and its tilt to one decimal, for example "Measured the straight
// lines: red is level; yellow leans left by 0.8°". An empty list gets its own ending, so the text
// doesn't stop after the colon.
std::string level_line(std::span<const level::Line> lines) {
  if (lines.empty()) return "Measured the straight lines: none found";
  std::string out = "Measured the straight lines: ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "; ";
    out += fmt::format("{} {}", line_colour(i), tilt_words(lines[i], 1));
  }
  return out;
}

// Trims the whitespace around each label, quotes it and adds the zoom, giving for example "eye" at
// 200 % and "sky" at 100 %. Every gap is filled with " and ", also with three or more regions, and
// no regions give an empty string.
std::string closer_targets(std::span<const detail::Region> regions) {
  std::string out;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    if (i) out += " and ";
    std::string_view label = regions[i].label;
    auto b = label.find_first_not_of(" \t\n\r\f\v");
    // find_first_not_of returns npos for a blank label, and substr would throw on that position,
    // so such a label becomes an empty view and is shown as a pair of quotes.
    label = b == std::string_view::npos ? std::string_view() : label.substr(b);
    auto e = label.find_last_not_of(" \t\n\r\f\v");
    label = e == std::string_view::npos ? std::string_view() : label.substr(0, e + 1);
    out += fmt::format("\"{}\" at {} %", label, regions[i].zoom);
  }
  return out;
}

std::string find_profiles_line(std::string_view query) { return lines::StepLine::profiles(query).english(); }
// Whether the lookup found something is read off the start of the answer text, so this prefix has
// to stay equal to the one the help lookup answers with. If the two drift apart, a failed lookup
// is logged as a successful one.
std::string manual_line(std::string_view query, std::string_view answer) {
  bool found = !answer.starts_with("Nothing in Lightroom Classic's help matched");
  return lines::StepLine{lines::StepLine::LookedUp{std::string(query), found}}.english();
}
std::string compare_line(bool compared) { return lines::StepLine{lines::StepLine::Compared{compared}}.english(); }
std::string search_line(std::string_view answer) { return lines::StepLine::searched(answer).english(); }
std::string description_line(std::string_view answer) { return lines::StepLine::described(answer).english(); }

}  // namespace tandel_core::agent::tools

namespace tandel_core::agent::lines {

namespace {
// Puts the separator between items only: an empty list gives an empty string and a single item
// comes back unchanged.
std::string join(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i];
  }
  return out;
}
}  // namespace

// The kind is chosen at compile time for each alternative of the variant. The last branch takes
// every type not named above it and reads its text member, so a new alternative without such a
// member fails to compile until it gets a branch here.
std::string StepLine::english() const {
  return std::visit(
      [](const auto& k) -> std::string {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, Applied>) {
          // Absent changes leave out the parentheses altogether; with two changes the line reads
          // like "Applied Warmth (a, b)".
          if (!k.changes) return fmt::format("Applied {}", k.name);
          return fmt::format("Applied {} ({})", k.name, join(*k.changes, ", "));
        } else if constexpr (std::is_same_v<K, NotApplied>) {
          return fmt::format("Not applied: {}", k.why);
        } else if constexpr (std::is_same_v<K, NotMeasured>) {
          return fmt::format("Not measured: {}", k.why);
        } else if constexpr (std::is_same_v<K, Failed>) {
          return k.why;
        } else if constexpr (std::is_same_v<K, ProfileGroups>) {
          return "Listed the profile groups";
        } else if constexpr (std::is_same_v<K, Profiles>) {
          return fmt::format("Looked for profiles matching \"{}\"", k.query);
        } else if constexpr (std::is_same_v<K, Searched>) {
          // An absent count means the number isn't known, which is different from zero, so the
          // pointer-like test has to come before the value is read. A count of 1234 without
          // shown_in gives "Searched the catalog: 1,234 photos, not shown".
          if (!k.count) return "Searched the catalog";
          if (*k.count == 0) return "Searched the catalog: nothing matched";
          auto words = fmt::format("{} {}", search::thousands(*k.count), *k.count == 1 ? "photo" : "photos");
          if (!k.shown_in) return fmt::format("Searched the catalog: {}, not shown", words);
          return fmt::format("Searched the catalog: {}, shown in “{}”", words, *k.shown_in);
        } else if constexpr (std::is_same_v<K, Returned>) {
          return "Went back to what Lightroom showed before the search";
        } else if constexpr (std::is_same_v<K, Described>) {
          auto photo = k.photo ? fmt::format("photo {}", *k.photo) : std::string("this photo");
          // The switch has no default, which lets the compiler warn when an outcome is added
          // without a sentence. Unknown breaks out to the general sentence below, which names no
          // photo because nothing is known about the result.
          switch (k.outcome) {
            case DescriptionOutcome::SearchOff: return "Photo search is off: no description read";
            case DescriptionOutcome::NeedsPurchase: return "Photo search opens once credits are bought: no description read";
            case DescriptionOutcome::NeedsPlan: return "Photo search comes with a plan: no description read";
            case DescriptionOutcome::Described: return fmt::format("Read photo search's description of {}", photo);
            case DescriptionOutcome::NotYet: return fmt::format("Photo search has no description of {} yet", photo);
            case DescriptionOutcome::Unknown: break;
          }
          return "Read photo search's description";
        } else if constexpr (std::is_same_v<K, LookedUp>) {
          if (k.found) return fmt::format("Looked up \"{}\" in Lightroom's help", k.query);
          return fmt::format("Looked up \"{}\" in Lightroom's help: nothing matched", k.query);
        } else if constexpr (std::is_same_v<K, Compared>) {
          if (k.compared) return "Compared the photo with its original, before Parvel's first edit";
          return "Nothing to compare: no edit of Parvel's is in place";
        } else if constexpr (std::is_same_v<K, LookedCloser>) {
          return fmt::format("Looked closer at {}", tools::closer_targets(k.regions));
        } else if constexpr (std::is_same_v<K, Level>) {
          return tools::level_line(k.lines);
        } else {
          return k.text;
        }
      },
      kind);
}

// Works like StepLine::english, with the last branch again printing the text member. Logged ends
// up there, which is how a caption that was stored as text comes out exactly as it went in.
std::string Caption::english() const {
  return std::visit(
      [](const auto& k) -> std::string {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, WithYourMessage>) return "With your message";
        else if constexpr (std::is_same_v<K, SentWithASearch>) return "Sent with your search";
        else if constexpr (std::is_same_v<K, After>) return fmt::format("After \"{}\"", k.name);
        else if constexpr (std::is_same_v<K, AfterAnApply>) return "After an apply";
        else if constexpr (std::is_same_v<K, Original>) return "Before Parvel's first edit";
        else if constexpr (std::is_same_v<K, Now>) return "Now";
        else if constexpr (std::is_same_v<K, Closer>) return fmt::format("\"{}\" at {} %", k.label, k.zoom);
        else if constexpr (std::is_same_v<K, Level>)
          return "The straight lines measured, a dashed level or plumb line beside each";
        else if constexpr (std::is_same_v<K, AfterUndo>) return "After the undo";
        else if constexpr (std::is_same_v<K, AfterRevert>) return "After the revert";
        else if constexpr (std::is_same_v<K, PhotoNow>) return "The photo now";
        else return k.text;
      },
      kind);
}

// Compares the text with the sentences of four captions that carry no data, and gives back the
// kind on an exact match. Any other text, "Now" included, is kept as Logged, so english() of the
// result always equals the text passed in.
Caption Caption::from_logged(std::string_view text) {
  for (Caption c : {Caption{AfterUndo{}}, Caption{AfterRevert{}}, Caption{PhotoNow{}}, Caption{WithYourMessage{}}})
    if (c.english() == text) return c;
  return Caption{Logged{std::string(text)}};
}

// Gives the reason as a clause about several points, to be placed inside a longer sentence. The
// last return stands for the framing change, the kind left once the other two have been ruled out.
std::string PointsDropped::english() const {
  if (auto* u = std::get_if<Unmeasured>(&kind)) return fmt::format("they could not be measured ({})", u->error);
  if (std::holds_alternative<ImageTooOld>(kind))
    return "the image they were placed on is too old to check that they still point at the same things";
  return "the photo's framing changed since the image they were placed on (a crop, a transform or the orientation)";
}

// A count of 1 needs its own wording throughout, "it was placed" instead of "they were placed", so
// the singular reasons are written out here. Every other count takes the plural sentence.
std::string PointsDropped::note(std::uint64_t count) const {
  if (count == 1) {
    std::string why;
    if (auto* u = std::get_if<Unmeasured>(&kind)) why = fmt::format("it could not be measured ({})", u->error);
    else if (std::holds_alternative<ImageTooOld>(kind))
      why = "the image it was placed on is too old to check that it still points at the same thing";
    else
      why = "the photo’s framing changed since the image it was placed on (a crop, a transform or the orientation)";
    return fmt::format("Your marked point was not sent: {}. Place it again on the latest image.", why);
  }
  // The framing reason is repeated because this one has a curly apostrophe in "photo’s" and
  // english() has a straight one. Calling english() for it as well would change the bytes of the
  // note.
  std::string why = std::holds_alternative<FramingChanged>(kind)
                        ? std::string("the photo’s framing changed since the image they were placed on (a crop, a "
                                      "transform or the orientation)")
                        : english();
  return fmt::format("Your {} marked points were not sent: {}. Place them again on the latest image.", count, why);
}

// Setting both flags gives "for Upright and the lens profile". Callers should set at least one,
// since with neither the sentence names no setting.
std::string analysis_kept_sentence(bool upright, bool lens_profile) {
  std::vector<std::string> what;
  if (upright) what.emplace_back("Upright");
  if (lens_profile) what.emplace_back("the lens profile");
  return fmt::format(
      "Lightroom kept its analysis data for {} on the photo (it cannot be removed from outside Lightroom); the "
      "setting is off again and the picture is unchanged, checked against a render from before.",
      join(what, " and "));
}

std::string Note::english() const {
  return std::visit(
      [](const auto& k) -> std::string {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, Undid>) {
          // The separator closes one quote and opens the next, while the format string supplies
          // the outer pair: the names A and B become Undid "A", "B".
          return fmt::format("Undid \"{}\".", join(k.names, "\", \""));
        } else if constexpr (std::is_same_v<K, Reverted>) {
          return fmt::format("Reverted all of Parvel's steps ({}).", join(k.names, ", "));
        } else if constexpr (std::is_same_v<K, Switched>) {
          return fmt::format("Switched this chat to {}.", k.label);
        } else if constexpr (std::is_same_v<K, NotSaving>) {
          if (k.disk_full)
            return "Your disk is full, so this chat isn’t being saved. Editing goes on; free some space to keep your "
                   "next chats.";
          return "This chat can’t be saved, so it won’t be here next time. Editing goes on.";
        } else if constexpr (std::is_same_v<K, UndoNotSaved>) {
          if (k.disk_full)
            return "Your disk is full, so Parvel can’t keep the undo for this edit and didn’t make it. Free some "
                   "space and try again.";
          return "Parvel couldn’t save the undo for this edit, so it didn’t make it. Try again.";
        } else if constexpr (std::is_same_v<K, JournalDamaged>) {
          return "Parvel’s undo history for this photo was damaged and has been reset. Lightroom’s History still "
                 "has every step.";
        } else if constexpr (std::is_same_v<K, HandEdit>) {
          return "You changed the photo in Lightroom since this edit, so its strength can’t be changed here.";
        } else if constexpr (std::is_same_v<K, RenderStale>) {
          return "Lightroom’s preview of this photo is out of date, so Parvel renders it exactly, which adds an "
                 "“Export” step to its History each time. Selecting another photo in Lightroom and then this one "
                 "again clears it.";
        } else if constexpr (std::is_same_v<K, PreviewBlank>) {
          return "Lightroom’s preview of this photo is blank, so Parvel renders the photo itself, which adds an "
                 "“Export” step to its History each time. To fix Lightroom’s preview, choose Library › Previews › "
                 "Build Standard-Sized Previews in the Library module.";
        } else if constexpr (std::is_same_v<K, OriginalMissing>) {
          return "Lightroom can’t find the original file of this photo, so Parvel can’t see or edit it. If it is on "
                 "a drive that isn’t connected, connect it; or build a Smart Preview (Library › Previews › Build "
                 "Smart Previews) to edit without it.";
        } else if constexpr (std::is_same_v<K, LowDisk>) {
          disk::LowDisk finding{k.drive, k.free_bytes};
          // The same drive and free space are worded in two ways, and renders picks between them.
          // is_warning reads the same flag, so the wording and the warning state change together.
          return k.renders ? finding.english(false) : finding.english_at_open();
        } else if constexpr (std::is_same_v<K, AnalysisKept>) {
          return analysis_kept_sentence(k.upright, k.lens_profile);
        } else if constexpr (std::is_same_v<K, AiElsewhere>) {
          return fmt::format("While computing this mask, Lightroom also updated other AI results on the photo: {}.",
                             join(k.results, "; "));
        } else if constexpr (std::is_same_v<K, PointsDropped>) {
          return k.why.note(k.count);
        } else {
          return k.text;
        }
      },
      kind);
}

// The case numbers are positions in the variant behind kind, so inserting or reordering
// alternatives there means renumbering here. The compiler won't notice: cases 3 to 9 would
// silently apply to other notes, and std::get in cases 10 and 14 would throw.
bool Note::is_warning() const {
  switch (kind.index()) {
    case 3:   // not_saving
    case 4:   // undo_not_saved
    case 5:   // journal_damaged
    case 6:   // hand_edit
    case 9:   // original_missing
      return true;
    case 10: return std::get<LowDisk>(kind).renders;
    // A low disk counts as a warning only when renders is set; otherwise the note is merely
    // informative.
    case 14: {
      const auto& text = std::get<Text>(kind).text;
      // A note stored as plain text has lost its kind, so its sentence is compared with those of
      // the warnings. The two kinds with a disk_full flag are listed twice because each value of
      // the flag has its own sentence.
      for (Note n : {Note{NotSaving{true}}, Note{NotSaving{false}}, Note{UndoNotSaved{true}},
                     Note{UndoNotSaved{false}}, Note{JournalDamaged{}}, Note{HandEdit{}}})
        if (n.english() == text) return true;
      return false;
    }
    default: return false;
  }
}

}  // namespace tandel_core::agent::lines
