// The tools that leave the photo's settings alone: measuring, levelling,
// close-ups, profiles, the photo search, descriptions, the comparison with the
// original and the help lookups.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tandel_core/agent/session.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_core/history.hpp"
#include "tandel_core/level/line.hpp"
#include "tandel_core/profiles.hpp"
#include "tandel_core/profiles/local_names.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_core/search/photo_search.hpp"
#include "tandel_core/search/records.hpp"
#include "tandel_core/state.hpp"
#include "tandel_core/util/time.hpp"
#include "tool_kit.hpp"

namespace tandel_core::agent::session {

namespace {

// Turns a parsed tool call into two reports: an event with a step line for the sink, and a
// ToolAnswer for the model whose flag is true when the tool refused. The methods read the photo
// through editor and the photo index through search, which may be null. Images are added to the
// log, passed to the sink and attached to the answer as blocks. The members seen and last_render
// record which render the model was last given; run_look_closer and run_compare check seen against
// the current settings to tell whether that picture is out of date.
constexpr std::string_view look_sentence =
    "They show Lightroom's own rendering of the photo at that zoom, as the Develop module does at 1:1, with the "
    "Detail panel's sharpening and noise reduction applied (an export may add output sharpening on top).";

template <class K>
bool holds(const search::SearchStatus& status) {
  return std::holds_alternative<K>(status.kind);
}

// Photo search on but paused for this reason: for want of a plan or of
// credits, photo search is not available on this account.
bool paused_for(const search::SearchStatus& status, search::PauseReason reason) {
  // The reason is looked at just for a status of On with paused activity, so Off, Updating,
  // Stopped and the other kinds give false whatever reason is asked for.
  const auto* on = std::get_if<search::SearchStatus::On>(&status.kind);
  return on != nullptr && on->activity.kind == search::Activity::Paused && on->activity.reason == reason;
}

// run_photo_description uses this on its second status read, so that a pause for one of these two
// reasons arriving after the first read still keeps it from reading the index.
bool not_on_this_account(const search::SearchStatus& status) {
  return paused_for(status, search::PauseReason::NeedsPlan) || paused_for(status, search::PauseReason::NeedsPurchase);
}

}  // namespace

// Words a search error after the caller's prefix, so "Nothing was read" with an Off error gives
// "Nothing was read: photo search is off. ...". The status matters for NoIndex alone, where it
// tells a restart, an update and a stopped search apart before falling back to the general words
// for a photo that is not indexed. Other errors speak through their own display text. The prefix
// must carry no punctuation, since the colon is added here.
std::string refusal(std::string_view prefix, const search::SearchError& error, const search::SearchStatus& status) {
  if (std::holds_alternative<search::SearchError::Off>(error.kind))
    return fmt::format("{}: photo search is off. The photographer turns it on in the Parvel window ({}).", prefix,
                       "the gear \u203a Photo search");
  if (std::holds_alternative<search::SearchError::NoIndex>(error.kind)) {
    if (holds<search::SearchStatus::RestartNeeded>(status))
      return fmt::format("{}: Lightroom needs a restart to finish updating Parvel.", prefix);
    if (holds<search::SearchStatus::Updating>(status))
      return fmt::format("{}: the photo index is being updated after an update of Parvel; it is ready in a minute or so.",
                         prefix);
    if (holds<search::SearchStatus::Stopped>(status))
      return fmt::format("{}: photo search stopped on an error; it starts again by itself in a minute or so.", prefix);
    return fmt::format("{}: {}.", prefix, tools::not_indexed_words);
  }
  return fmt::format("{}: {}.", prefix, error.display());
}

std::string search_refusal(const search::SearchError& error, const search::SearchStatus& status) {
  return refusal("Nothing was searched", error, status);
}

// Leaves the work to measure_now and reports its result in two lengths: the sink gets one line
// made of the short readings joined with "; ", while the model gets all the blocks. On failure the
// sink is given the bare reason and the model a full sentence around it.
ToolAnswer Agent::run_measure(const tools::ToolCall::Measure& call, const Sink& sink, Turn& turn) {
  auto measuring = measure_now(call.spots, false, sink, turn);
  if (!measuring) {
    sink(AgentEvent::tool_refused("measure", measuring.error()));
    return kit::answer_text(fmt::format("Nothing was measured: {}.", measuring.error()), true);
  }
  std::vector<std::string> shorts;
  for (const auto& m : measuring->measurements) shorts.push_back(m.reading.short_text());
  sink(AgentEvent::tool_ran("measure", fmt::format("Measured {}", fmt::join(shorts, "; ")), std::nullopt));
  return kit::answer_blocks(measuring->blocks(), false);
}

// Finds lines in the render that render_to_read hands back, then answers with the words, the
// render if it came with an image block, and a drawing of the lines. Failing to read or decode the
// render refuses the call; failing to encode the drawing does not, because the measurement itself
// is already complete by then.
ToolAnswer Agent::run_measure_level(const tools::ToolCall::MeasureLevel& call, const Sink& sink, Turn& turn) {
  constexpr std::string_view name = "measure_level";
  auto read = render_to_read(", so an area you gave on the render before may not fall where you meant on this one",
                             sink, turn);
  if (!read) {
    auto text = fmt::format("Nothing was measured: {}.", read.error());
    sink(AgentEvent::tool_refused(name, text));
    return kit::answer_text(std::move(text), true);
  }
  auto image = measure::decode(read->render.jpeg);
  if (!image) {
    auto text = fmt::format("Nothing was measured: {}.", image.error().text());
    sink(AgentEvent::tool_refused(name, text));
    // The image block is passed on even though decoding failed, so a render that came with the
    // read still reaches the model next to the refusal.
    if (!read->image) return kit::answer_text(std::move(text), true);
    return kit::answer_blocks({kit::text_part(std::move(text)), kit::text_part("The fresh render:"), *read->image},
                              true);
  }
  // A call that names no direction looks for both kinds. The same value goes to find and to
  // level_answer, so the words describe the search that was really made.
  const level::LineKinds which = !call.lines ? level::LineKinds::Both
                                 : *call.lines == level::Direction::Horizontal ? level::LineKinds::Horizontal
                                                                                : level::LineKinds::Vertical;
  auto found = level::find(*image, which, call.area);
  // The note goes on its own line ahead of the measurements, so the model reads what it says about
  // the render before any figures taken from it.
  std::string text = read->note ? fmt::format("{}\n", *read->note) : std::string();
  text += tools::level_answer(found, read->render.width, read->render.height, which, call.area);
  std::vector<ContentBlock> blocks{kit::text_part(std::move(text))};
  if (read->image) {
    blocks.push_back(kit::text_part("The fresh render:"));
    blocks.push_back(*read->image);
  }
  // This one line serves the step, the name of the logged image and the text used when the drawing
  // fails, which keeps the three in agreement.
  const std::string line = tools::level_line(found);
  sink(AgentEvent::tool_ran(name, line, lines::StepLine{lines::StepLine::Level{found}}));
  // With no lines found there is nothing to draw, and the answer ends after the words and the
  // render.
  if (!found.empty()) {
    auto drawn = level::overlay(*image, found, 1024);
    auto jpeg = crop::encode(drawn);
    if (jpeg) {
      // The log must take the JPEG before the next call, which moves the bytes away. The block
      // likewise goes to the sink first and is moved into the answer last.
      auto block = log.add_image(*jpeg, drawn.width, drawn.height, fmt::format("lines measured: {}", line));
      stored_jpeg(sink, block, std::move(*jpeg), drawn.width, drawn.height, lines::Caption{lines::Caption::Level{}});
      blocks.push_back(kit::text_part("The lines measured, drawn on the render:"));
      blocks.push_back(std::move(block));
    } else {
      blocks.push_back(kit::text_part(
          fmt::format("{}\n(The image of the lines could not be made: {}.)", line, jpeg.error().text())));
    }
  }
  return kit::answer_blocks(std::move(blocks), false);
}

// Shows the asked regions of the photo as it is now, and warns when that is no longer the photo
// the model last saw. The model chose its regions on the render recorded in seen, so a crop or
// transform since then can make the same positions land elsewhere. A failed settings read or a
// failed view refuses the whole call.
ToolAnswer Agent::run_look_closer(const tools::ToolCall::LookCloser& call, const Sink& sink, Turn& /*turn*/) {
  constexpr std::string_view name = "look_closer";
  auto now = editor.model();
  if (!now) {
    auto why = fmt::format("the photo's settings could not be read ({})", now.error().display());
    sink(AgentEvent::tool_refused(name, fmt::format("Nothing was shown: {}.", why)));
    return kit::answer_text(fmt::format("Nothing was shown: {}. Nothing changed.", why), true);
  }
  std::string text;
  if (seen) {
    // The settings kept with the last render are compared with the ones just read. If nothing has
    // been seen yet, or no key differs, the answer carries no warning.
    auto keys = revert::changed_keys(seen->settings, now->dump);
    if (!keys.empty()) {
      // One changed key that moves the frame is enough for the second sentence; changes of tone or
      // colour alone leave the positions valid.
      const bool moved = std::ranges::any_of(keys, [](const std::string& k) { return measure::moves_the_frame(k); });
      text = fmt::format(
          "The photo changed since the latest render you were given ({}); the views show it as it is now.{}\n",
          short_list(keys),
          moved ? " Its framing changed too (crop, transform or orientation), so the positions may not fall where you "
                  "meant: check what each view shows."
                : "");
    }
  }
  sink(AgentEvent{AgentEvent::Progress{Progress{Progress::RenderingFullSize{}}}});
  // The views are made from the same model that was compared above, so the warning and the
  // pictures speak of one state of the photo.
  auto views = closer_views(*now, call.regions);
  if (!views) {
    sink(AgentEvent::tool_refused(name, fmt::format("Nothing was shown: {}.", views.error())));
    return kit::answer_text(fmt::format("Nothing was shown: {}. Nothing changed.", views.error()), true);
  }
  text += fmt::format("Closer views, below:\n{}\n{}", fmt::join(views->lines, "\n"), look_sentence);
  // Set after the views have succeeded, so a refused call leaves the regions of the previous look
  // in place.
  closer_regions = call.regions;
  sink(AgentEvent::tool_ran(name, tools::look_closer_line(call.regions),
                     lines::StepLine{lines::StepLine::LookedCloser{call.regions}}));
  std::vector<ContentBlock> blocks{kit::text_part(std::move(text))};
  for (auto& [block, view] : views->views) {
    stored_jpeg(sink, block, view.jpeg, view.width, view.height,
                lines::Caption{lines::Caption::Closer{view.label, view.zoom}});
    blocks.push_back(block);
  }
  return kit::answer_blocks(std::move(blocks), false);
}

// Searches the installed profiles for a raw photo and puts the photo's current profile, if it has
// a readable name, ahead of the results. A photo that is not raw gets an explanation instead, and
// that counts as a tool that ran, not as a refusal.
ToolAnswer Agent::run_find_profiles(const tools::ToolCall::FindProfiles& call, const Sink& sink, Turn& /*turn*/) {
  constexpr std::string_view name = "find_profiles";
  auto now = editor.model();
  if (!now) {
    auto text = fmt::format("Nothing was searched: the photo's settings could not be read ({}).",
                            now.error().display());
    sink(AgentEvent::tool_refused(name, text));
    return kit::answer_text(std::move(text), true);
  }
  std::string answer;
  if (now->kind != params::FileKind::Raw) {
    answer = "This photo is a rendered file (JPEG, TIFF, \u2026): its profile cannot be changed, so no profiles are "
             "offered.";
  } else {
    std::optional<profiles::LocalNames> local;
    // Local names are built when Lightroom's language differs from the default value and the
    // glossary has strings for it. Otherwise local stays empty and the search below receives a
    // null pointer, so it runs without them. A glossary in the config takes precedence over the
    // system one.
    if (lightroom_language != lang::Language{}) {
      const auto& glossary = config.glossary ? *config.glossary : glossary::Glossary::system();
      if (auto strings = glossary.strings(lightroom_language)) local = profiles::LocalNames::make(*strings, lightroom_language);
    }
    const auto found = profiles::search_in(profiles::installed(), call.query, 60, local ? &*local : nullptr);
    std::string current;
    // The look may be absent, may not be an object, or may have no string under "Name". In each of
    // these cases the line about the current profile is left out and the results stand alone.
    if (const auto* look = now->look(); look != nullptr && look->is_object()) {
      if (auto look_name = look->find("Name"); look_name != look->end() && look_name->is_string())
        current = fmt::format("The photo's profile now: {}.\n", look_name->get<std::string>());
    }
    answer = current + found;
  }
  sink(AgentEvent::tool_ran(name, tools::find_profiles_line(call.query), lines::StepLine::profiles(call.query)));
  return kit::answer_text(std::move(answer), false);
}

// Searches the index, then has Lightroom show the matches, and words both outcomes in one answer.
// A failed search refuses the call, while a failed showing does not: the matches are still worth
// reporting, so the outcome goes to search_answer as it is. The query is dereferenced without a
// check, so the call must arrive here with one set.
ToolAnswer Agent::run_search(const tools::ToolCall::SearchPhotos& call, const Sink& sink, Turn& /*turn*/) {
  constexpr std::string_view name = "search_photos";
  if (!search) {
    std::string text = "Nothing was searched: photo search is not available here.";
    sink(AgentEvent::tool_refused(name, text));
    return kit::answer_text(std::move(text), true);
  }
  // The search object reaches Lightroom through this callback, which forwards to the editor. It
  // captures this, so it must not be used after the agent is gone.
  search::BridgeCall call_bridge = [this](std::string_view method, const JsonValue& params,
                                          std::chrono::milliseconds timeout) {
    return editor.request(method, params, timeout);
  };
  auto result = search->search_in(call_bridge, *call.query);
  if (!result) {
    auto text = search_refusal(result.error(), search->status());
    sink(AgentEvent::tool_refused(name, text));
    return kit::answer_text(std::move(text), true);
  }
  const std::int64_t pinned = editor.photo().photo_id;
  // Tells show whether the photo this chat is about is among the matches; its id is passed along
  // in either case.
  const bool pinned_in = std::ranges::find(result->matches, pinned) != result->matches.end();
  sink(AgentEvent{AgentEvent::Restoring{}});
  tools::ShowOutcome shown = search->show(call_bridge, result->matches, pinned_in, pinned);
  // Sent on failure too, with no photo, so that the Restoring event before it is matched by a
  // Restored one either way. run_return_from_search keeps the same pairing.
  sink(AgentEvent{AgentEvent::Restored{shown ? shown->selected : std::nullopt}});
  auto answer = tools::search_answer(*result, shown, pinned);
  // Both step texts are made from the answer, so they must be built before it is moved into the
  // return value.
  sink(AgentEvent::tool_ran(name, tools::search_line(answer), lines::StepLine::searched(answer)));
  return kit::answer_text(std::move(answer), false);
}

// Asks the search object to put back what Lightroom showed before. A successful restore may still
// carry no photo id; with an id of 42 the sentence ends "again, photo 42 selected.", and without
// one it ends "again."
ToolAnswer Agent::run_return_from_search(const Sink& sink, Turn& /*turn*/) {
  constexpr std::string_view name = "return_from_search";
  if (!search) {
    auto text = fmt::format("Nothing was put back: {}.",
                            tools::show_failure(search::ShowError{search::ShowError::Unavailable{"showing photos is not available here"}}));
    sink(AgentEvent::tool_refused(name, text));
    return kit::answer_text(std::move(text), true);
  }
  search::BridgeCall call_bridge = [this](std::string_view method, const JsonValue& params,
                                          std::chrono::milliseconds timeout) {
    return editor.request(method, params, timeout);
  };
  sink(AgentEvent{AgentEvent::Restoring{}});
  auto restored = search->restore(call_bridge);
  // Comes ahead of the error check so that the window hears the restoring end even when it failed.
  sink(AgentEvent{AgentEvent::Restored{restored ? *restored : std::nullopt}});
  if (!restored) {
    auto text = fmt::format("Nothing was put back: {}.", tools::show_failure(restored.error()));
    sink(AgentEvent::tool_refused(name, text));
    return kit::answer_text(std::move(text), true);
  }
  sink(AgentEvent::tool_ran(name, "Went back to what Lightroom showed before the search",
                     lines::StepLine{lines::StepLine::Returned{}}));
  return kit::answer_text(
      fmt::format("Lightroom shows what it showed before the search again{}.",
                  *restored ? fmt::format(", photo {} selected", **restored) : std::string()),
      false);
}

// Reads what the index holds about one photo, by default the one this chat is about. A pause for
// want of a plan or of credits is answered in words of its own without touching the index. When
// search is off, description_answer is called with an empty lookup, so it has to word that case;
// any other read error refuses the call.
ToolAnswer Agent::run_photo_description(const tools::ToolCall::PhotoDescription& call, const Sink& sink,
                                        Turn& /*turn*/) {
  constexpr std::string_view name = "photo_description";
  if (!search) {
    std::string text = "Nothing was read: photo search is not available here.";
    sink(AgentEvent::tool_refused(name, text));
    return kit::answer_text(std::move(text), true);
  }
  const std::int64_t pinned = editor.photo().photo_id;
  const std::int64_t id = call.photo_id.value_or(pinned);
  std::optional<std::string_view> uuid;
  // The uuid is known here for the chat's own photo alone, so any other id is looked up by its
  // number without one.
  if (id == pinned) uuid = editor.photo().uuid;
  std::string answer;
  const auto status = search->status();
  if (paused_for(status, search::PauseReason::NeedsPlan)) {
    answer = tools::description_needs_plan(id, pinned);
  } else if (paused_for(status, search::PauseReason::NeedsPurchase)) {
    answer = tools::description_needs_purchase(id, pinned);
  } else {
    // The index is read whenever it is readable: also signed out, with the
    // free index used up or out of credits, which only stop indexing.
    const auto again = search->status();
    std::optional<search::PhotoEntry> lookup;
    if (!holds<search::SearchStatus::Off>(again) && !not_on_this_account(again)) {
      auto entry = search->description(id, uuid);
      if (entry) {
        lookup = std::move(*entry);
      } else if (!std::holds_alternative<search::SearchError::Off>(entry.error().kind)) {
        auto text = refusal("Nothing was read", entry.error(), search->status());
        sink(AgentEvent::tool_refused(name, text));
        return kit::answer_text(std::move(text), true);
      }
    }
    answer = tools::description_answer(lookup, id, pinned);
  }
  sink(AgentEvent::tool_ran(name, tools::description_line(answer), lines::StepLine::described(answer)));
  return kit::answer_text(std::move(answer), false);
}

// Compares the photo before the first journal step still in place with the photo now, in settings
// and, where possible, in pictures. With no steps left there is nothing to compare, which is a
// normal answer. Both sets of settings are needed, so failing to load either refuses the call; a
// missing picture on either side merely changes the wording.
ToolAnswer Agent::run_compare(const Sink& sink, Turn& turn) {
  constexpr std::string_view name = "compare_with_original";
  auto compared_event = [&](bool compared) {
    sink(AgentEvent::tool_ran(name, tools::compare_line(compared), lines::StepLine{lines::StepLine::Compared{compared}}));
  };
  const auto& steps = editor.journal.file.steps;
  if (steps.empty()) {
    compared_event(false);
    return kit::answer_text(
        "Nothing to compare: no edit of Parvel's is in place on this photo (none was made, or all were undone or "
        "reverted), so the photo now is its original as far as your edits go. Any changes made by hand show in "
        "Lightroom's own before and after view in Develop (the \\ key, or Y for side by side). Nothing changed.",
        false);
  }
  // A copy rather than a reference, so the step stays as it was read through the editor calls and
  // the render further down.
  const auto first = steps.front();
  std::expected<editor::PhotoModel, std::string> original = std::unexpected(std::string());
  if (auto dump = editor.journal.load_dump(first.before))
    original = editor::PhotoModel::from_dump_as(std::move(*dump), editor.photo().file_format);
  else
    original = std::unexpected(dump.error().display());
  auto now = editor.model();
  if (!original || !now) {
    // If both reads failed, the reason given is the original's; the other one is not reported.
    const std::string e = !original ? original.error() : now.error().display();
    sink(AgentEvent::tool_refused(name, fmt::format("Not compared: {}", e)));
    return kit::answer_text(fmt::format("Not compared: {}. Nothing changed.", e), true);
  }
  const auto diffs = state::differences(*original, *now);
  const auto ago = util::ago(first.at, util::now_iso());
  std::string text = fmt::format("The original: the photo before Parvel's first edit still in place, \"{}\"{}.",
                                 history::strip_history_prefix(first.name),
                                 ago ? fmt::format(" (made {})", *ago) : std::string());
  if (!diffs.empty())
    text += fmt::format("\nWhat differs, original \u2192 now (including any change made by hand): {}.",
                        fmt::join(diffs, "; "));
  else
    text += " Nothing the state shows differs between the original and now.";

  std::vector<std::pair<ContentBlock, lines::Caption>> kept;
  std::vector<std::uint8_t> original_jpeg;
  std::optional<OriginalImage> original_now;
  if (first.render) {
    // The original's render is added to the log once and its block reused while the first step's
    // render file stays the same. When the first step is undone and another takes its place, the
    // file differs and the new render is loaded and logged. The kept record holds the block and
    // the size but no bytes, which is why they are loaded again for the window.
    if (original_kept && original_kept->file == *first.render) {
      original_now = original_kept;
      if (auto bytes = editor.journal.load_render(*first.render)) original_jpeg.assign(bytes->begin(), bytes->end());
    } else if (auto bytes = editor.journal.load_render(*first.render)) {
      original_jpeg.assign(bytes->begin(), bytes->end());
      if (auto decoded = crop::decode(original_jpeg)) {
        auto block = log.add_image(original_jpeg, decoded->width, decoded->height,
                                   "the original, before Parvel's first edit");
        original_kept = OriginalImage{*first.render, block, decoded->width, decoded->height};
        original_now = original_kept;
      }
    }
  }
  if (original_now) {
    text += " The original's render, as Lightroom showed it then, is below";
    kept.emplace_back(original_now->block, lines::Caption{lines::Caption::Original{}});
  } else {
    text += " No render of the original was kept, so compare from the differences alone";
  }

  std::optional<Render> now_render;
  // If no setting changed since the last render the model was given, that render already shows the
  // photo now, and a new one would cost time and a further image. Both members must be set,
  // because the text points the model back to that picture.
  if (seen && last_render && revert::changed_keys(seen->settings, now->dump).empty()) {
    text += "; the photo now is the latest render you were given.";
  } else {
    sink(AgentEvent{AgentEvent::Progress{Progress{Progress::RenderingToCompare{}}}});
    auto made = editor.render_framed(*now);
    if (!made) {
      text += fmt::format(
          "; a render of the photo now could not be made ({}), so compare with the latest render you were given and "
          "the differences.",
          made.error().display());
    } else {
      rendered(sink, turn, made->first);
      text += fmt::format(
          "; the photo changed since the latest render you were given, so a fresh render of it now follows the "
          "original.\nThe photo now: {}",
          made->second.summary());
      auto block = log.add_image(made->first.jpeg, made->first.width, made->first.height, "the photo now, to compare");
      remember_framing(block, now->dump);
      // These replace the earlier render as the one the model has seen, so the next
      // run_look_closer or run_compare measures changes from this picture. They are set together
      // because the check above relies on both.
      seen = Seen{"attached to a comparison", block, now->dump};
      last_render = made->first;
      now_render = made->first;
      kept.emplace_back(std::move(block), lines::Caption{lines::Caption::Now{}});
    }
  }
  std::vector<ContentBlock> blocks{kit::text_part(std::move(text))};
  for (const auto& [block, caption] : kept) blocks.push_back(block);
  compared_event(true);
  // Runs after the step has been announced, so the pictures follow their own step line. The
  // caption decides the source: the original's loaded bytes, or the render just made.
  for (const auto& [block, caption] : kept) {
    if (std::holds_alternative<lines::Caption::Original>(caption.kind) && original_now)
      stored_jpeg(sink, block, original_jpeg, original_now->width, original_now->height, caption);
    else if (now_render)
      stored(sink, block, *now_render, caption);
  }
  return kit::answer_blocks(std::move(blocks), false);
}

// Words a help lookup that run in turn.cpp has already made, so no network call happens here. A
// failed lookup is an error answer that tells the model to go on from its own knowledge and to say
// so. A lookup that found no sections still counts as a tool that ran, and the step records that
// nothing was found.
ToolAnswer Agent::run_manual(const tools::ToolCall::LightroomManual& call, const HelpLookup& lookup,
                             const Sink& sink) {
  constexpr std::string_view name = "lightroom_manual";
  if (!lookup) {
    sink(AgentEvent::tool_refused(name, fmt::format("Lightroom's help could not be searched: {}", lookup.error())));
    return kit::answer_text(
        fmt::format("Lightroom's help could not be searched: {}. Answer from what you know and say you are not sure of "
                    "the details.",
                    lookup.error()),
        true);
  }
  auto text = tools::manual_answer(call.query, *lookup, lightroom_language);
  sink(AgentEvent::tool_ran(name, tools::manual_line(call.query, text),
                     lines::StepLine{lines::StepLine::LookedUp{call.query, !lookup->sections.empty()}}));
  return kit::answer_text(std::move(text), false);
}

}  // namespace tandel_core::agent::session
