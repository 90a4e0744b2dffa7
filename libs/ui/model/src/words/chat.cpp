// The chat's rows: step lines, captions, notes, turn endings and disk sizes.
#include <cmath>

#include "common.hpp"
#include "parvel_ui/words.hpp"
#include "tandel_core/disk.hpp"
#include "tandel_core/lang/format.hpp"

namespace parvel_ui::words {

namespace id = l10n::id;
using detail::join;
using detail::Visit;
using l10n::message;
using Lines = tandel_core::agent::lines::StepLine;
using tandel_core::agent::lines::DescriptionOutcome;

namespace {

// Strips ASCII whitespace at both ends and leaves inner spaces alone. Text with nothing else in it
// gives "", which has to be returned early because there is no first character to cut from.
std::string trimmed(std::string_view text) {
  constexpr std::string_view space = " \t\n\r\f\v";
  const auto from = text.find_first_not_of(space);
  if (from == std::string_view::npos) return {};
  // Both positions are inclusive, hence the + 1: " sky " has from 1 and last 3, so 3 characters
  // are taken.
  return std::string(text.substr(from, text.find_last_not_of(space) - from + 1));
}

// A missing count and a count of zero are different outcomes: the first says only that a search
// was made, the second that it found nothing. The tests must stay in this order, since the later
// lines dereference the count.
std::string searched(const Lines::Searched& s) {
  if (!s.count) return message(id::step_searched);
  if (*s.count == 0) return message(id::step_searched_nothing);
  if (s.shown_in) return message(id::step_searched_shown, {{"n", *s.count}, {"collection", *s.shown_in}});
  return message(id::step_searched_not_shown, {{"n", *s.count}});
}

// Described and NotYet each have two sentences, one naming the photo by its id and one for when no
// id is given. The other outcomes ignore the photo.
std::string described(const Lines::Described& d) {
  switch (d.outcome) {
    case DescriptionOutcome::SearchOff:
      return message(id::step_described_search_off);
    case DescriptionOutcome::NeedsPurchase:
      return message(id::step_described_needs_purchase);
    case DescriptionOutcome::NeedsPlan:
      return message(id::step_described_needs_plan);
    case DescriptionOutcome::Described:
      if (d.photo) return message(id::step_described_photo, {{"id", l10n::Verbatim{*d.photo}}});
      return message(id::step_described_this);
    case DescriptionOutcome::NotYet:
      if (d.photo) return message(id::step_not_described_photo, {{"id", l10n::Verbatim{*d.photo}}});
      return message(id::step_not_described_this);
    // Leaves the switch for the general sentence below, which makes no claim about the result.
    case DescriptionOutcome::Unknown:
      break;
  }
  return message(id::step_described);
}

// Words each region through closer() first and then fits the views into one sentence. Exactly two
// views have a sentence of their own; one view, or three and more, go through the joined list.
std::string looked_closer(const Lines::LookedCloser& c) {
  std::vector<std::string> views;
  views.reserve(c.regions.size());
  // Labels are trimmed here, whereas caption() hands its label to closer() as it stands.
  for (const auto& region : c.regions) views.push_back(closer(trimmed(region.label), region.zoom));
  if (views.size() == 2) return message(id::step_looked_closer_two, {{"first", views[0]}, {"second", views[1]}});
  return message(id::step_looked_closer, {{"view", join(views, id::step_looked_closer_separator)}});
}

// The empty case is settled first, because join() would give "" and leave the sentence without its
// lines.
std::string level_step(const Lines::Level& l) {
  if (l.lines.empty()) return message(id::step_level_none);
  return message(id::step_level, {{"lines", join(level(l.lines), id::step_level_separator)}});
}

}  // namespace

// Failed and Logged carry finished text that is returned unchanged; the other kinds are worded
// through messages in the current language. A kind added to the variant needs a lambda here or the
// visit does not compile.
std::string step(const StepLine& line) {
  return std::visit(
      Visit{
          [](const Lines::Applied& a) {
            // Tests whether a list exists, not whether it has entries. An empty list that is
            // present still takes the second sentence, with "" for the changes.
            if (!a.changes) return message(id::step_applied_unlisted, {{"name", a.name}});
            return message(id::step_applied, {{"name", a.name}, {"changes", join(*a.changes, id::step_changes_separator)}});
          },
          [](const Lines::NotApplied& n) { return message(id::step_not_applied, {{"why", n.why}}); },
          [](const Lines::NotMeasured& n) { return message(id::step_not_measured, {{"why", n.why}}); },
          [](const Lines::Failed& f) { return f.why; },
          [](const Lines::ProfileGroups&) { return message(id::step_profile_groups); },
          [](const Lines::Profiles& p) { return message(id::step_profiles, {{"query", p.query}}); },
          [](const Lines::Searched& s) { return searched(s); },
          [](const Lines::Returned&) { return message(id::step_returned); },
          [](const Lines::Described& d) { return described(d); },
          [](const Lines::LookedUp& l) {
            return message(l.found ? id::step_looked_up : id::step_looked_up_nothing, {{"query", l.query}});
          },
          [](const Lines::Compared& c) { return message(c.compared ? id::step_compared : id::step_nothing_to_compare); },
          [](const Lines::LookedCloser& c) { return looked_closer(c); },
          [](const Lines::Level& l) { return level_step(l); },
          [](const Lines::Logged& l) { return l.text; },
      },
      line.kind);
}

// Gives one sentence per line, in the order received. That order matters because the colour is
// chosen by position alone, so a caller that sorts or filters the lines first would have them
// named in the wrong colour.
std::vector<std::string> level(std::span<const tandel_core::level::Line> lines) {
  // The colours the level picture draws its lines in, then white.
  static constexpr std::string_view colours[] = {"red", "yellow", "cyan", "magenta", "lime", "orange"};
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    // Positions 0 to 5 take a colour from the table, so the first line is red and the sixth
    // orange; from position 6 on each line is white.
    const auto colour =
        message(id::step_level_colour, {{"colour", i < std::size(colours) ? colours[i] : std::string_view("white")}});
    const bool vertical = line.direction == tandel_core::level::Direction::Vertical;
    // Tilts within 0.05 of zero would show as 0.0 with one decimal, so they are worded as plumb or
    // level with no figure. For example 0.04 and -0.04 are both level, while 0.3 goes on to get a
    // direction.
    const double tilt = line.tilt;
    // A NaN tilt is not below the threshold either; it is worded like any tilt.
    if (std::abs(tilt) < 0.05) {
      out.push_back(message(vertical ? id::step_level_is_plumb : id::step_level_is_level, {{"colour", colour}}));
      continue;
    }
    // The sign is dropped from the figure because the choice of sentence below carries it. A
    // horizontal line with tilt -1.2 reads as rising by 1.2, and a vertical one as leaning left by
    // 1.2.
    const auto degrees = l10n::unbroken(tandel_core::lang::format::decimal(detail::language(), 1, std::abs(tilt)));
    // Zero has already been handled above, so a failed tilt > 0 means a negative tilt or NaN. NaN
    // therefore reads as leaning left or rising.
    const auto which = vertical ? (tilt > 0 ? id::step_level_leans_right : id::step_level_leans_left)
                                : (tilt > 0 ? id::step_level_falls : id::step_level_rises);
    out.push_back(message(which, {{"colour", colour}, {"degrees", degrees}}));
  }
  return out;
}

// Shared by the step line and the caption under the picture, so both describe the same view in the
// same words.
std::string closer(std::string_view label, std::uint32_t zoom) {
  return message(id::caption_closer, {{"label", label}, {"zoom", zoom}});
}

// The Closer case calls the free function closer(), which step lines use too, and Logged returns
// its stored text without looking up a message.
std::string caption(const Caption& caption) {
  using C = Caption;
  return std::visit(Visit{
                        [](const C::WithYourMessage&) { return message(id::caption_with_your_message); },
                        [](const C::SentWithASearch&) { return message(id::caption_sent_with_search); },
                        [](const C::After& a) { return message(id::caption_after, {{"name", a.name}}); },
                        [](const C::AfterAnApply&) { return message(id::caption_after_an_apply); },
                        [](const C::Original&) { return message(id::caption_original); },
                        [](const C::Now&) { return message(id::caption_now); },
                        [](const C::Closer& c) { return closer(c.label, c.zoom); },
                        [](const C::Level&) { return message(id::caption_level); },
                        [](const C::AfterUndo&) { return message(id::caption_after_undo); },
                        [](const C::AfterRevert&) { return message(id::caption_after_revert); },
                        [](const C::PhotoNow&) { return message(id::caption_photo_now); },
                        [](const C::Logged& l) { return l.text; },
                    },
                    caption.kind);
}

// Most kinds pick one message and fill it in; those that hold a list join it first with a
// separator that is itself translated. OriginalMissing borrows the error sentence, so the note and
// the error row read the same.
std::string note(const Note& note) {
  using N = Note;
  using Why = tandel_core::agent::lines::PointsDropped;
  return std::visit(
      Visit{
          [](const N::Undid& u) {
            std::vector<std::string> names;
            // Each name goes through its own message before joining, so the quotes around it
            // follow the language.
            for (const auto& name : u.names) names.push_back(message(id::note_undid_name, {{"name", name}}));
            // No names is worded as one empty name: the quotes alone.
            if (names.empty()) names.push_back(message(id::note_undid_name, {{"name", ""}}));
            // The count is taken after the empty name may have been added, so undoing without
            // names reports 1, the same as undoing one named step. It is never 0 here.
            return message(id::note_undid,
                           {{"names", join(names, id::note_names_separator)}, {"count", names.size()}});
          },
          [](const N::Reverted& r) {
            // Unlike the undo note, the names are joined as they stand and no placeholder is
            // added, so an empty list gives "" and a count of 0.
            return message(id::note_reverted,
                           {{"names", join(r.names, id::note_names_separator)}, {"count", r.names.size()}});
          },
          [](const N::Switched& s) { return message(id::note_switched, {{"photo", s.label}}); },
          [](const N::NotSaving& n) { return message(n.disk_full ? id::note_not_saving_disk_full : id::note_not_saving); },
          [](const N::UndoNotSaved& n) {
            return message(n.disk_full ? id::note_undo_not_saved_disk_full : id::note_undo_not_saved);
          },
          [](const N::JournalDamaged&) { return message(id::note_journal_damaged); },
          [](const N::HandEdit&) { return message(id::note_hand_edit); },
          [](const N::RenderStale&) { return message(id::note_render_stale); },
          [](const N::PreviewBlank&) { return message(id::note_preview_blank); },
          [](const N::OriginalMissing&) { return message(id::error_original_missing); },
          [](const N::LowDisk& l) {
            return message(l.renders ? id::note_low_disk_renders : id::note_low_disk,
                           {{"drive", l.drive}, {"free", disk_size(l.free_bytes)}});
          },
          [](const N::AnalysisKept& a) {
            // Tests upright first: without it the answer is "lens-profile" whatever the other flag
            // says, with both flags it is "both", and with upright alone it is "upright".
            const std::string_view what = !a.upright ? "lens-profile" : a.lens_profile ? "both" : "upright";
            return message(id::note_analysis_kept, {{"what", what}});
          },
          [](const N::AiElsewhere& a) {
            return message(id::note_ai_elsewhere, {{"results", join(a.results, id::note_ai_elsewhere_separator)}});
          },
          [](const N::PointsDropped& p) {
            // The inner visit words the reason while the count comes from the outer note. The
            // lambdas can hold p by reference because the visit runs them before it returns.
            return std::visit(
                Visit{
                    [&](const Why::Unmeasured& u) {
                      return message(id::note_points_unmeasured, {{"n", p.count}, {"error", u.error}});
                    },
                    [&](const Why::ImageTooOld&) { return message(id::note_points_image_too_old, {{"n", p.count}}); },
                    [&](const Why::FramingChanged&) {
                      return message(id::note_points_framing_changed, {{"n", p.count}});
                    },
                },
                p.why.kind);
          },
          [](const N::Text& t) { return t.text; },
      },
      note.kind);
}

// Cancelled, Truncated and similar endings have fixed sentences; Refused and OutOfCredits choose
// by which optional parts are present, and Logged returns its stored text.
std::string ended(const Ending& ending) {
  using E = Ending;
  using Reason = tandel_protocol::OutOfCredits;
  return std::visit(
      Visit{
          [](const E::CallCap&) { return message(id::ended_call_cap); },
          [](const E::Cancelled&) { return message(id::ended_cancelled); },
          [](const E::Refused& r) {
            if (r.explanation) return message(id::ended_refused, {{"explanation", *r.explanation}});
            return message(id::ended_refused_plain);
          },
          [](const E::Truncated&) { return message(id::ended_truncated); },
          [](const E::ServerFailed&) { return message(id::ended_server_failed); },
          [](const E::Failed& f) { return message(id::ended_failed, {{"why", f.why}}); },
          [](const E::OutOfCredits& c) {
            // Has to come first, because the sentences below dereference the address. Without one
            // the reason is not looked at, even if it is set.
            if (!c.top_up_url) return message(id::ended_out_of_credits);
            // An address without a reason gets the plan wording, and this check also guards the
            // dereference in the switch.
            if (!c.reason) return message(id::ended_out_of_credits_plan, {{"url", *c.top_up_url}});
            switch (c.reason->word) {
              case Reason::PausedLimit:
                return message(id::ended_paused_limit_buy, {{"url", *c.top_up_url}});
              case Reason::NeedsAttention:
                return message(id::ended_card_declined_buy, {{"url", *c.top_up_url}});
              case Reason::ReloadPending:
                // The one reason whose sentence leaves out the address, although one is present at
                // this point.
                return message(id::ended_reload_pending);
              case Reason::NoAutoReload:
              case Reason::Other:
                // Both reasons go on to the general buying sentence after the switch, as would a
                // word that no case names.
                break;
            }
            return message(id::ended_out_of_credits_buy, {{"url", *c.top_up_url}});
          },
          [](const E::Logged& t) { return t.text; },
      },
      ending.kind);
}

// Formats a byte count in the current language, with the number kept from breaking across lines.
// Size::of picks the unit and does the rounding, so this function only turns its count into text.
std::string disk_size(std::uint64_t bytes) {
  namespace format = tandel_core::lang::format;
  // The count is in megabytes for Mb and otherwise in tenths of a gigabyte, which is why it is
  // divided by 10 below: a count of 123 shows as 12.3.
  const auto size = tandel_core::disk::Size::of(bytes);
  if (size.unit == tandel_core::disk::Size::Unit::Mb)
    return message(id::disk_size_megabytes, {{"size", l10n::unbroken(format::integer(detail::language(), size.count))}});
  // Tenths are whole, so one decimal shows them exactly.
  return message(id::disk_size_gigabytes,
                 {{"size", l10n::unbroken(format::decimal(detail::language(), 1, static_cast<double>(size.count) / 10))}});
}

// plain_error() reaches this with a drive and size read back from the core's sentence, so the free
// space goes through disk_size() again and comes out in the user's language.
std::string low_disk_error(const tandel_core::disk::LowDisk& low) {
  return message(id::error_low_disk, {{"drive", low.drive}, {"free", disk_size(low.free_bytes)}});
}

}  // namespace parvel_ui::words
