// The first phase of every turn: the photographer's message, written after the
// photo's current state. Decides whether earlier renders may stay in the
// conversation, reads the photo, attaches a fresh render or says why none is
// attached, and adds notes, marked points and the photo-search line.
#include <fmt/format.h>

#include "tandel_core/agent/context.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/glossary.hpp"
#include "tandel_core/glossary/block.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::agent::session {

namespace {

using anthropic::types::TextBlock;

// Builds the user message that opens a turn and logs it as one entry. The glossary and the images
// are blocks of their own, while notes, settings, points and the photographer's words gather in
// one text that is pushed last. Matching settings reuse the render the model has already seen;
// otherwise the editor gives a fresh, stale or missing picture, and only a fresh one becomes the
// new reference. Pending notes are cleared after the message is logged, so a failed read or render
// keeps them for the next try.
ContentBlock message_text_block(std::string text) { return ContentBlock{TextBlock{std::move(text), std::nullopt, {}}}; }

void progress(const Sink& sink, Progress::Kind kind) {
  sink(AgentEvent{AgentEvent::Progress{Progress{std::move(kind)}}});
}

// The first gap takes the settings, the second the note that explains why no up-to-date render is
// attached.
constexpr std::string_view settings_read = "The photo's settings, read just now (including any edits by hand):\n{}\n{}";

}  // namespace

// Records the decision as a Prune entry and leaves the earlier entries in place. With no image
// tokens there is nothing to decide.
void Agent::prune_check(const Sink& sink) {
  const std::uint64_t tokens = context::kept_image_tokens(log.entries());
  if (tokens == 0) return;
  std::string reason;
  // Before the first call, or once the full cache lifetime has passed, the images are pruned
  // whatever their size. While the cache is live they stay up to and including the budget.
  if (!last_call_start || clock->now() - *last_call_start >= config.cache_ttl)
    reason = "the cache has expired";
  else if (tokens > config.image_budget)
    reason = "past the image budget";
  else
    return;
  // The event copies `reason` before the log entry takes it by move, so these two lines cannot
  // trade places.
  sink(AgentEvent{AgentEvent::ContextPruned{reason, tokens}});
  log.append(log::Entry{log::Entry::Prune{std::move(reason), tokens}});
}

Agent::Result Agent::message(std::string_view words, const std::optional<Points>& points, const Sink& sink,
                             Turn& turn) {
  log.resume_saving();
  // Runs first so that a new Prune entry is already in the log when kept_at_next_turn reads the
  // entries below.
  prune_check(sink);

  progress(sink, Progress::ReadingPhoto{});
  auto start = clock->now();
  auto read = editor.read();
  // Counted before the error check, so a failed read adds its time too.
  turn.tool_time += clock->now() - start;
  if (!read) return std::unexpected(failed_on_photo(FailureKind::CouldNotRead, "could not read the photo", read.error()));
  const auto& [model, settings_text] = *read;
  // Must be set before glossary_block is called, which chooses by this language.
  lightroom_language = editor.lightroom_language();

  // False when the model has seen no render yet, which sends the first message down the rendering
  // path.
  const bool unchanged = seen && revert::changed_keys(seen->settings, model.dump).empty();

  std::vector<ContentBlock> content;
  if (auto glossary = glossary_block()) content.push_back(message_text_block(std::move(*glossary)));
  std::string text;
  for (const auto& line : strength_lines()) text += line + "\n\n";
  if (!pending_notes.empty()) text += fmt::format("{}\n\n", fmt::join(pending_notes, "\n"));

  if (!unchanged) {
    progress(sink, Progress::Rendering{});
    start = clock->now();
    auto picture = editor.render_for_message(model);
    turn.tool_time += clock->now() - start;
    if (!picture)
      return std::unexpected(failed_on_photo(FailureKind::Lightroom, "could not render the photo", picture.error()));
    if (auto* fresh = std::get_if<editor::Fresh>(&*picture)) {
      auto block = message_image(sink, turn, fresh->render);
      remember_framing(block, model.dump);
      // `seen` takes a copy here because the next line moves the block into the message.
      seen = Seen{"sent with an earlier message", block, model.dump};
      content.push_back(std::move(block));
      text += fmt::format("The photo right now (render above; read just now, including any edits by hand):\n{}\n{}",
                          settings_text, fresh->stats.summary());
      last_render = std::move(fresh->render);
    } else if (auto* stale = std::get_if<editor::Stale>(&*picture)) {
      // An out-of-date preview is attached, but `seen` and `last_render` stay as they were, since
      // it may not show the settings just read.
      progress(sink, Progress::PreviewOutOfDate{});
      content.push_back(message_image(sink, turn, stale->render));
      text += fmt::format(fmt::runtime(settings_read), settings_text, stale->note);
    } else {
      progress(sink, Progress::NoPreview{});
      text += fmt::format(fmt::runtime(settings_read), settings_text, std::get<editor::Missing>(*picture).note);
    }
  } else {
    progress(sink, Progress::Unchanged{});
    const auto files = log::image_files(std::span(&seen->block, 1));
    // The photo being unchanged is not enough: the old image may be about to leave the
    // conversation. Then the same block is attached again instead of making a new render.
    const bool kept = !files.empty() && context::kept_at_next_turn(log.entries(), files.front());
    if (kept) {
      text += fmt::format(
          "The photo is unchanged since the last render you were given ({}); no new render is attached. Its settings, "
          "read just now (including any edits by hand):\n{}",
          seen->label, settings_text);
    } else {
      content.push_back(seen->block);
      text += fmt::format(
          "The photo is unchanged since the last render you were given ({}); that render is attached again above. Its "
          "settings, read just now (including any edits by hand):\n{}",
          seen->label, settings_text);
    }
  }

  // Comes after the render step, so the points are measured against an updated `seen`, and before
  // the text is pushed, so their close-ups land above it.
  if (points && !points->points.empty()) text += pointed(*points, model.dump, content, sink, turn);
  if (search) text += "\n\n" + search_line(*search, today());
  text += fmt::format("\n\nThe photographer says:\n{}", util::trim(words));
  content.push_back(message_text_block(std::move(text)));

  log.append(log::Entry{log::Entry::Message{anthropic::types::Role::User, true, std::move(content), std::nullopt}});
  // Matches Agent::resume, which treats notes logged after the last Message entry as still
  // pending.
  pending_notes.clear();
  if (auto notice = log.take_failure_notice())
    sink(AgentEvent{AgentEvent::Noted{lines::Note{lines::Note::NotSaving{notice->disk_full}}}});
  return {};
}

// The glossary goes out with the first message only: one Message entry in the log is enough to
// leave it out. English needs none.
std::optional<std::string> Agent::glossary_block() const {
  if (lightroom_language == lang::Language::En) return std::nullopt;
  for (const auto& e : log.entries())
    if (std::holds_alternative<log::Entry::Message>(e.kind)) return std::nullopt;
  const glossary::Glossary& g = config.glossary ? *config.glossary : glossary::Glossary::system();
  if (auto block = glossary::block::block(g, lightroom_language)) return block;
  return fmt::format("Lightroom is in {} ({}); its names could not be read on this computer.",
                     lightroom_language.english_name(), lightroom_language.native_name());
}

// Reports slider moves made since the last message on this photo, and only if they still apply.
// Several moves give one line, since the group's line describes its present state.
std::vector<std::string> Agent::strength_lines() const {
  const auto& entries = log.entries();
  std::size_t from = 0;
  // Testing before the decrement lets the unsigned index count down to 0 without wrapping. With no
  // Message entry `from` stays 0 and the whole log is searched.
  for (std::size_t i = entries.size(); i-- > 0;)
    if (std::holds_alternative<log::Entry::Message>(entries[i].kind)) {
      from = i + 1;
      break;
    }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> kept;
  for (std::size_t i = from; i < entries.size(); ++i)
    if (const auto* s = std::get_if<log::Entry::Strength>(&entries[i].kind); s && s->photo_id == editor.photo().photo_id)
      kept.emplace_back(s->group, s->step);
  if (kept.empty()) return {};
  auto group = editor.strength_group();
  if (!group) return {};
  for (const auto& [g, step] : kept) {
    // A move on an earlier group, or on a step the group no longer lists, gives no line.
    if (g != group->id) continue;
    for (const auto& [n, strength] : group->strengths)
      if (n == step) return {group->model_line()};
  }
  return {};
}

}  // namespace tandel_core::agent::session
