// The tools that change the photo's develop settings, and how an applied or
// refused edit is told to the model, the window and the session log.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tandel_core/agent/session.hpp"
#include "tandel_core/history.hpp"
#include "tandel_core/masks/model.hpp"
#include "tandel_core/masks/plan.hpp"
#include "tandel_core/params.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_core/state.hpp"
#include "tool_kit.hpp"

namespace tandel_core::agent::session {

namespace {

constexpr std::string_view closer_sentence =
    "They show Lightroom's own rendering of the photo at that zoom, as the Develop module does at 1:1, with the "
    "Detail panel's sharpening and noise reduction applied (an export may add output sharpening on top).";

// A subject that params does not know counts as not being a Detail change.
bool is_detail(const edit::Change& change) {
  const auto* param = params::find(change.subject);
  return param != nullptr && param->panel == params::Panel::Detail;
}

// The search resumes after the inserted text, so a replacement that contains the searched text
// cannot loop: replacing "a" with "aa" turns "aa" into "aaaa" and stops. The searched text must
// not be empty, as an empty one is found at every position.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Only Bridge errors carry a code, and theirs is optional; everything else gives false.
bool has_code(const editor::EditorError& error, std::string_view code) {
  const auto* b = error.as<editor::EditorError::Bridge>();
  return b != nullptr && b->error.code && *b->error.code == code;
}

}  // namespace

// Returns the last render only while it still shows the photo as it is, which is judged by
// comparing the settings saved in seen with the current ones. An unreadable model, no earlier
// render, or a single changed key gives nothing. Clearing seen is therefore enough to stop the
// last render from being reused.
std::optional<Render> Agent::render_of_now() {
  auto now = editor.model();
  if (now && seen && last_render && revert::changed_keys(seen->settings, now->dump).empty()) return *last_render;
  return std::nullopt;
}

// Tells three readers about an edit that was held back: the window gets a refused step and a note,
// the log keeps the note, and the model gets an error that quotes what the photographer saw, so
// that it neither repeats the text nor tries again.
ToolAnswer Agent::not_made(std::string_view tool, bool disk_full, std::string_view reason, const Sink& sink) {
  const std::string shown =
      disk_full ? "Your disk is full, so Parvel can\u2019t keep the undo for this edit and didn\u2019t make it. Free some "
                  "space and try again."
                : "Parvel couldn\u2019t save the undo for this edit, so it didn\u2019t make it. Try again.";
  sink(AgentEvent::tool_refused(tool, "its undo could not be saved"));
  lines::Note note{lines::Note::UndoNotSaved{disk_full}};
  // Logged before it is sent, because the event takes the note by move.
  log.append(log::Entry::note_shown(note));
  sink(AgentEvent{AgentEvent::Noted{std::move(note)}});
  return kit::answer_text(
      fmt::format("Parvel could not save the undo for this edit ({}), so it was not sent to Lightroom and the photo is "
                  "unchanged. The photographer has been shown: \"{}\" Do not try this or any other edit again in this "
                  "turn; say so briefly in your own words.",
                  reason, shown),
      true);
}

// The common ending of each applied edit: it counts the edit, describes the new state, attaches a
// render and tells the window. The render argument has three forms: NotRendered asks for one to be
// made here, a string is the reason a render failed, and a pair is a finished render with its
// statistics.
ToolAnswer Agent::report_applied(std::string_view tool, std::optional<std::string> lead,
                                 std::vector<std::string> extra, RenderAfter render, editor::ApplyOutcome outcome,
                                 const Sink& sink, Turn& turn) {
  // Counted before rendering, since the edit stands even if no picture of it can be made.
  turn.edits_applied += 1;
  std::vector<std::string> worded;
  worded.reserve(outcome.changes.size());
  // One change reads as subject, old value, arrow, new value, such as "Contrast 0 → 10". The same
  // strings serve the model's text and the step line.
  for (const auto& c : outcome.changes) worded.push_back(fmt::format("{} {} \u2192 {}", c.subject, c.before, c.after));

  std::string text = fmt::format("{}Applied as the History step \"{}\".\nChanged: {}.",
                                 lead ? fmt::format("{}\n\n", *lead) : std::string(), outcome.name,
                                 fmt::join(worded, "; "));
  if (!outcome.notes.empty()) text += fmt::format("\nNotes: {}.", fmt::join(outcome.notes, "; "));
  if (!outcome.lost.empty()) text += fmt::format("\nLightroom did not store these keys: {}.", fmt::join(outcome.lost, ", "));

  const auto& photo = editor.photo();
  std::optional<crop::Geometry> geometry;
  // Without known dimensions, or if the geometry cannot be worked out, the description is made
  // without it.
  if (photo.dimensions) {
    if (auto g = outcome.model.geometry(photo.dimensions->width, photo.dimensions->height)) geometry = *g;
  }
  const auto& capture = editor.capture();
  const std::string described = state::describe_with_masks(outcome.model, &photo, capture ? &*capture : nullptr,
                                                           editor.journal.file.made_masks, geometry);

  // A failed render is not a failed edit: the error's words take the render's place and are
  // handled below like a failure passed in by the caller.
  if (std::holds_alternative<NotRendered>(render)) {
    auto made = editor.render_framed(outcome.model);
    if (made)
      render = std::move(*made);
    else
      render = made.error().display();
  }
  const std::string lines_after = extra.empty() ? std::string() : fmt::format("\n{}", fmt::join(extra, "\n"));

  std::vector<ContentBlock> blocks;
  std::optional<std::pair<ContentBlock, Render>> image;
  // The answer has text alone and is still a success. seen and last_render keep their old values,
  // and as the saved settings no longer match the edited photo, render_of_now will not offer the
  // old picture.
  if (const auto* failed = std::get_if<std::string>(&render)) {
    text += fmt::format("\n\nThe photo now:\n{}\nThe render after the edit failed ({}), so the result cannot be seen "
                        "this time.{}",
                        described, *failed, lines_after);
    blocks.push_back(kit::text_part(std::move(text)));
  } else {
    // These are references into the render variant, so made must be copied or moved from with
    // care: the copies for the log and last_render come before the final move into image.
    auto& [made, stats] = std::get<std::pair<Render, stats::ImageStats>>(render);
    rendered(sink, turn, made);
    text += fmt::format("\n\nThe photo now (render below):\n{}\n{}{}", described, stats.summary(), lines_after);
    blocks.push_back(kit::text_part(std::move(text)));
    auto block = log.add_image(made.jpeg, made.width, made.height, "after an apply");
    remember_framing(block, outcome.model.dump);
    // seen and last_render are updated together, because render_of_now checks the settings of the
    // one and returns the other.
    seen = Seen{fmt::format("returned after \"{}\"", outcome.name), block, outcome.model.dump};
    last_render = made;
    blocks.push_back(block);
    image.emplace(std::move(block), std::move(made));
  }

  // Sent before the picture, so the step record and the window get the line first and then the
  // image that belongs to it.
  sink(AgentEvent::tool_ran(tool, fmt::format("{} ({})", outcome.name, fmt::join(worded, ", ")),
                     lines::StepLine::applied(outcome.name, worded)));
  if (image)
    stored(sink, image->first, image->second,
           lines::Caption{lines::Caption::After{history::strip_history_prefix(outcome.name)}});
  return kit::answer_blocks(std::move(blocks), false);
}

ToolAnswer Agent::run_apply(const tools::ToolCall::ApplyDevelopSettings& call, const Sink& sink, Turn& turn) {
  constexpr std::string_view name = "apply_develop_settings";
  // Must be taken before the edit: afterwards the settings differ and render_of_now would return
  // nothing to compare the new render with.
  auto before = render_of_now();
  auto applied = editor.apply(call.edit, call.description);
  if (!applied) {
    const auto& error = applied.error();
    // The window gets the problems on one line, while the model gets the full display text, which
    // tells it how to send a corrected batch.
    if (const auto* problems = error.as<editor::EditorError::Problems>()) {
      sink(AgentEvent::tool_refused(name, fmt::format("rejected: {}", kit::problem_texts(*problems))));
      return kit::answer_text(error.display(), true);
    }
    if (const auto* undo = error.as<editor::EditorError::UndoNotSaved>())
      return not_made(name, undo->disk_full, undo->message, sink);
    sink(AgentEvent::tool_refused(name, fmt::format("failed: {}", error.display())));
    return kit::answer_text(
        fmt::format("The apply failed: {}. It was probably not applied; the photographer's next message will show the "
                    "photo's actual state. Tell the photographer it failed.",
                    error.display()),
        true);
  }
  auto outcome = std::move(*applied);
  std::vector<std::string> notes;
  bool any_detail = false;
  // With no changes at all, every change is a Detail one.
  bool all_detail = true;
  // Sharpening together with exposure gives any_detail true and all_detail false: the step is
  // compared with the earlier render, and the closer regions are shown again as well.
  for (const auto& c : outcome.changes) {
    const bool detail = is_detail(c);
    any_detail = any_detail || detail;
    all_detail = all_detail && detail;
  }
  RenderAfter render = NotRendered{};
  bool unchanged = false;
  // Changes to Detail alone do not show at this size, so comparing with the render before would
  // report "no visible change" for a working edit. A plain render is taken instead.
  if (all_detail) {
    // The hint is left out when there are regions to show again, since the closer views added
    // below make the effect visible.
    if (closer_regions.empty())
      notes.emplace_back(
          "Sharpening and noise reduction do not show at this render's size, so it looks the same as before the step; "
          "call look_closer to see their effect.");
    auto made = editor.render_framed(outcome.model);
    if (made)
      render = std::move(*made);
    else
      render = made.error().display();
  } else {
    // Gets the earlier render to compare with, so that a picture that has not changed can be told
    // apart from a proper result.
    auto made = editor.render_after_step(outcome.model, before);
    if (made) {
      unchanged = made->unchanged;
      if (unchanged)
        notes.emplace_back(
            "This render shows no visible change from the one before the step, though it was taken again three "
            "times: the change may be too small to see at this size, or Lightroom has not redrawn the photo yet. Do "
            "not judge the edit by it.");
      render = std::pair{std::move(made->render), std::move(made->stats)};
    } else {
      render = made.error().display();
    }
  }
  // Copied because outcome is moved into report_applied on the next line, and the closer views
  // still need the settings.
  auto settings = outcome.model;
  auto answer = report_applied(name, std::nullopt, std::move(notes), std::move(render), std::move(outcome), sink, turn);

  auto* blocks = std::get_if<std::vector<ContentBlock>>(&answer.content.kind);
  // Runs when a Detail setting is among the changes and there are regions from earlier closer
  // looks. The block pointer is null when the answer holds plain text, so it is tested before
  // anything is appended.
  if (!closer_regions.empty() && any_detail && blocks != nullptr && !answer.failed) {
    sink(AgentEvent{AgentEvent::Progress{Progress{Progress::RenderingFullSizeAgain{}}}});
    auto views = closer_views(settings, closer_regions);
    // The edit has already been reported as applied, so a failure here only adds a sentence and
    // leaves the answer a success.
    if (!views) {
      blocks->push_back(kit::text_part(fmt::format(
          "A Detail panel setting changed, but the regions you looked at closer before could not be shown again ({}); "
          "call look_closer if you need to see them.",
          views.error())));
    } else {
      blocks->push_back(kit::text_part(
          fmt::format("A Detail panel setting changed, so here are the regions you looked at closer before, again "
                      "after this step (below):\n{}\n{}",
                      fmt::join(views->lines, "\n"), closer_sentence)));
      // Each view is both shown in the window and appended to the same answer, after the text that
      // introduces them.
      for (auto& [block, view] : views->views) {
        stored_jpeg(sink, block, view.jpeg, view.width, view.height,
                    lines::Caption{lines::Caption::Closer{view.label, view.zoom}});
        blocks->push_back(block);
      }
    }
  }
  // Must come after report_applied, which has just set seen. With it cleared, render_of_now
  // returns nothing, so the doubtful render is not taken as the picture before the next edit.
  if (unchanged) seen.reset();
  return answer;
}

ToolAnswer Agent::run_local(const tools::ToolCall::LocalAdjustment& call, const Sink& sink, Turn& turn) {
  constexpr std::string_view name = "local_adjustment";
  auto before = render_of_now();
  // Announces the AI computation once, at the first AI component, before the call that may take
  // long. A component that does not parse is passed over here, as the whole request goes to the
  // editor below.
  for (const auto& component : call.request.components) {
    auto kind = masks::Kind::parse(component.kind, component.part);
    if (kind && kind->is_ai()) {
      sink(AgentEvent{AgentEvent::Progress{Progress{Progress::ComputingAiSelection{}}}});
      break;
    }
  }
  // The earlier render is handed over here, having been taken while the settings still matched it.
  auto made = editor.local(call.request, call.description, std::move(before));
  if (!made) {
    const auto& error = made.error();
    // The specific cases come before the general failure at the end, whose text leaves open
    // whether the step was applied. Here it is known that nothing changed.
    if (has_code(error, "NOT_APPLIED")) {
      sink(AgentEvent::tool_refused(name, "not applied: Lightroom left the photo unchanged"));
      return kit::answer_text(
          "Nothing was applied: Lightroom left the photo unchanged, and may have shown the photographer an error "
          "about it. The photo is as it was. Tell the photographer the mask could not be made and ask what Lightroom "
          "said.",
          true);
    }
    // The same condition arrives in two forms, as a code from the bridge or as the editor's own
    // error type, and gets one answer.
    if (has_code(error, "ORIGINAL_MISSING") || error.is<editor::EditorError::OriginalMissing>()) {
      sink(AgentEvent::tool_refused(name, "not applied: the photo's original is not available for AI masks"));
      return kit::answer_text(
          "Nothing was applied: Lightroom cannot compute AI masks for this photo, because its original file is not "
          "available (the drive is disconnected, or the file was moved or renamed) and it has no Smart Preview. The "
          "photo is as it was. Tell the photographer plainly, and that reconnecting the drive or building a Smart "
          "Preview (Library > Previews > Build Smart Previews) makes AI masks possible again. Masks that are not AI "
          "(linear, radial, luminance range) still work, and so do global edits.",
          true);
    }
    if (const auto* problems = error.as<editor::EditorError::Problems>()) {
      sink(AgentEvent::tool_refused(name, fmt::format("rejected: {}", kit::problem_texts(*problems))));
      // This tool sends a single adjustment, so the advice about a batch is swapped for one about
      // a call. The searched sentence has to match the display text exactly; otherwise the text
      // passes through unchanged.
      return kit::answer_text(replace_all(error.display(),
                                          "Send one corrected batch with every adjustment you still want.",
                                          "Send one corrected call."),
                              true);
    }
    if (const auto* undo = error.as<editor::EditorError::UndoNotSaved>())
      return not_made(name, undo->disk_full, undo->message, sink);
    sink(AgentEvent::tool_refused(name, fmt::format("failed: {}", error.display())));
    return kit::answer_text(
        fmt::format("The mask step failed: {}. It may not have been applied; the photographer's next message will show "
                    "the photo's actual state. Tell the photographer it failed.",
                    error.display()),
        true);
  }
  auto outcome = std::move(*made);
  // The step was made and then undone, so it is told as a refusal and returns before
  // report_applied, which leaves turn.edits_applied as it was.
  if (outcome.restored) {
    const std::string names = fmt::format("{}", fmt::join(outcome.uncomputed, ", "));
    // Settings that the undo did not bring back are named to the model; with none differing,
    // nothing is added.
    const std::string still =
        outcome.restored->differing.empty()
            ? std::string()
            : fmt::format(" (but these settings still differ: {})", fmt::join(outcome.restored->differing, ", "));
    sink(AgentEvent::tool_refused(name, fmt::format("Lightroom found no {} in this photo; the mask step was undone", names)));
    return kit::answer_text(
        fmt::format("Nothing was applied: Lightroom found nothing for {} in this photo, so the mask would have selected "
                    "nothing. The step was undone{}; the photo is as it was. Tell the photographer plainly that "
                    "Lightroom found no {} here.",
                    names, still, names),
        true);
  }
  std::vector<std::string> notes;
  if (outcome.change_map) notes.push_back(outcome.change_map->summary());
  // Reaching this point with uncomputed entries means the step was kept, so this is a note on a
  // success and not a refusal.
  if (!outcome.uncomputed.empty())
    notes.push_back(fmt::format("Lightroom found nothing for {}; the rest of the mask was applied.",
                                fmt::join(outcome.uncomputed, ", ")));
  if (const auto& ai = outcome.applied.ai) {
    // Converted to fractional seconds for one decimal: 2340 ms reads as "2.3 s".
    const double seconds = std::chrono::duration<double>(ai->took).count();
    notes.push_back(ai->one_step
                        ? fmt::format("Lightroom applied the step and computed the AI selection in {:.1f} s, as one "
                                      "History step.",
                                      seconds)
                        : fmt::format("Lightroom computed the AI selection in {:.1f} s.", seconds));
    // Recomputed selections elsewhere concern the photographer too, so the note goes to the model,
    // the log and the window. The move into the event comes last, after both other uses.
    if (!ai->recomputed.empty()) {
      lines::Note note{lines::Note::AiElsewhere{ai->recomputed}};
      notes.push_back(fmt::format("{} Tell the photographer.", note.english()));
      log.append(log::Entry::note_shown(note));
      sink(AgentEvent{AgentEvent::Noted{std::move(note)}});
    }
  }
  RenderAfter render = NotRendered{};
  // A render made during the step is used first, then the reason it failed. With neither,
  // NotRendered stays and report_applied makes the render.
  if (outcome.after_render)
    render = std::move(*outcome.after_render);
  else if (outcome.render_failure)
    render = *outcome.render_failure;
  return report_applied(name, std::nullopt, std::move(notes), std::move(render), std::move(outcome.applied), sink,
                        turn);
}

}  // namespace tandel_core::agent::session
