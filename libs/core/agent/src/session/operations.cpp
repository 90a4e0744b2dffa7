// What the window asks of a chat between turns: opening it over a new or a
// saved log, notes, undo, the strength slider and putting the photo's current
// image into the chat. Each writes what it did into the session log.
#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "tandel_base/uuid.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/measure.hpp"
#include "tandel_core/revert.hpp"

namespace tandel_core::agent::session {

namespace {

// Handles what happens to a chat outside a turn and keeps the live Agent in step with its log.
// Notes wait in pending_notes until the next message takes them, and framings sit in a map keyed
// by image file; both are also logged, so a resumed chat can rebuild them. Undo and the strength
// slider act through the editor first and log according to its outcome. The snapshot methods share
// one path that stores an image, records its framing when that is known and logs it as shown.
std::string joined(const std::vector<std::string>& names) { return fmt::format("{}", fmt::join(names, ", ")); }

// Gives logged framing keys the object form they have when freshly computed, so changed_keys can
// compare the two.
JsonValue to_object(const std::map<std::string, JsonValue, std::less<>>& keys) {
  JsonValue out = JsonValue::object();
  for (const auto& [k, v] : keys) out[k] = v;
  return out;
}

}  // namespace

// Keeps only the address of `model`, so the model must outlive the Agent.
Agent::Agent(editor::Editor e, model::Model& model, log::SessionLog l, AgentConfig c)
    : editor(std::move(e)),
      log(std::move(l)),
      config(std::move(c)),
      clock(std::make_shared<bridge::RealClock>()),
      model_(&model) {}

Agent Agent::make(editor::Editor editor, model::Model& model, log::SessionLog log, AgentConfig config) {
  std::optional<std::string> effort;
  if (config.effort) effort = effort_name(*config.effort);
  // Has to run before the log is moved into the Agent; with_log then reads the session id from it.
  log.start(config.model.value_or(""), std::move(effort), editor.photo());
  return with_log(std::move(editor), model, std::move(log), std::move(config));
}

Agent Agent::resume(editor::Editor editor, model::Model& model, log::SessionLog log, AgentConfig config) {
  const auto& entries = log.entries();
  std::size_t from = 0;
  for (std::size_t i = entries.size(); i-- > 0;)
    if (std::holds_alternative<log::Entry::Message>(entries[i].kind)) {
      from = i + 1;
      break;
    }
  std::vector<std::string> pending;
  // Notes before the last Message went out with it. In a log of note A, message, note B, only B is
  // pending again.
  for (std::size_t i = from; i < entries.size(); ++i)
    if (const auto* n = std::get_if<log::Entry::Note>(&entries[i].kind)) pending.push_back(n->text);
  // `entries` refers into `log`, so the scan must be finished before this move.
  Agent agent = with_log(std::move(editor), model, std::move(log), std::move(config));
  agent.pending_notes = std::move(pending);
  return agent;
}

Agent Agent::with_log(editor::Editor editor, model::Model& model, log::SessionLog log, AgentConfig config) {
  Agent agent(std::move(editor), model, std::move(log), std::move(config));
  // A plain pointer to the glossary held by the Agent's own config. It stays valid when the Agent
  // is moved, because the glossary itself does not move.
  if (agent.config.glossary) agent.editor.glossary = agent.config.glossary.get();
  agent.session_id = agent.log.session_id().value_or(tandel_base::Uuid::v4().to_string());
  // Replays the framings in log order, so a later entry for the same file replaces an earlier one.
  for (const auto& e : agent.log.entries())
    if (const auto* f = std::get_if<log::Entry::Framing>(&e.kind)) agent.framings[f->file] = to_object(f->keys);
  return agent;
}

void Agent::note(std::string text) {
  // The log entry takes a copy, and the next line moves the text into the queue for the next
  // message.
  log.append(log::Entry{log::Entry::Note{text}});
  pending_notes.push_back(std::move(text));
}

// An empty `count` means all steps. If the editor refuses, its error goes back and nothing is
// logged.
editor::Result<editor::RestoreOutcome> Agent::undo(std::optional<std::size_t> count, bool discard) {
  auto outcome = editor.undo(count, discard);
  if (!outcome) return outcome;
  const auto& names = outcome->undone;
  std::string phrase;
  lines::Note shown;
  // Only an undo of every step is a revert; a counted undo says how many it undid.
  if (!count) {
    phrase = fmt::format("reverted all of your steps ({})", joined(names));
    shown.kind = lines::Note::Reverted{names};
  } else if (names.size() == 1) {
    phrase = fmt::format("undid your last step ({})", joined(names));
    shown.kind = lines::Note::Undid{names};
  } else {
    // The number is how many steps came back as undone, not the count that was asked for.
    phrase = fmt::format("undid your last {} steps ({})", names.size(), joined(names));
    shown.kind = lines::Note::Undid{names};
  }
  std::string text = fmt::format("The photographer {}.", phrase);
  // Nothing was sent when the photo already was as before the steps (Lightroom
  // never took them): the model must not take the undo for a change.
  if (outcome->applies == 0)
    text += fmt::format(" The photo was already as it was before {}, so the undo changed nothing in Lightroom.",
                        names.size() == 1 ? "it" : "them");
  note(std::move(text));
  log.append(log::Entry::note_shown(shown));
  if (auto kept = outcome->kept_note()) {
    // The flag keeps later undos from repeating the same explanation.
    if (!kept_note_told) {
      kept_note_told = true;
      const lines::Note n{lines::Note::AnalysisKept{kept->upright, kept->lens_profile}};
      log.append(log::Entry::note_shown(n));
      note(n.english());
    }
  }
  return outcome;
}

editor::Result<editor::StrengthOutcome> Agent::set_strength(double s) {
  auto r = editor.set_strength(s);
  if (!r) {
    // A change made outside the chat is logged even though the slider move failed, so the record
    // shows why it was refused.
    if (r.error().is<editor::EditorError::Changed>())
      log.append(log::Entry::note_shown(lines::Note{lines::Note::HandEdit{}}));
    return r;
  }
  log::Entry::Strength entry;
  entry.photo_id = editor.photo().photo_id;
  entry.group = r->group;
  // strength_lines later looks for this number among the group's steps. An empty journal is
  // written as step 0.
  entry.step = editor.journal.file.steps.empty() ? 0 : editor.journal.file.steps.back().n;
  entry.s = r->strength;
  entry.history_name = r->outcome.name;
  log.append(log::Entry{std::move(entry)});
  return r;
}

// Accepts a tag made of this session's id, '#' and a number. With session id "ab", "ab#12" and
// "ab#+12" give 12, while "abc#12", "ab#" and "ab#12x" give nothing.
std::optional<std::uint64_t> Agent::strength_turn(const strength::StrengthState& state) const {
  if (!state.turn) return std::nullopt;
  std::string_view tag = *state.turn;
  if (!tag.starts_with(session_id) || tag.size() <= session_id.size() || tag[session_id.size()] != '#')
    return std::nullopt;
  std::string_view number = tag.substr(session_id.size() + 1);
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (number.starts_with('+')) number.remove_prefix(1);
  if (number.empty()) return std::nullopt;
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
  // Refuses a number too large for 64 bits, and one with characters left over after the digits.
  if (ec != std::errc{} || end != number.data() + number.size()) return std::nullopt;
  return n;
}

editor::Result<std::pair<std::string, Render>> Agent::snapshot(const lines::Caption& caption) {
  std::optional<JsonValue> settings;
  auto m = editor.model();
  if (m) {
    // On other errors than a missing plug-in, `settings` stays empty and the snapshot goes on. Its
    // framing is then not recorded, so points marked on that image are dropped as too old.
    settings = std::move(m->dump);
  } else if (m.error().no_plugin()) {
    // No plug-in answered: a preview would only wait for it once more.
    return std::unexpected(std::move(m.error()));
  }
  return snapshot_of(caption, settings, false);
}

// The flag in the result is true when a new image was made, and false when the latest one still
// matches the settings and its file name is returned.
editor::Result<std::pair<std::string, bool>> Agent::render_now(const lines::Caption& caption) {
  auto model = editor.model();
  if (!model) return std::unexpected(std::move(model.error()));
  if (latest_image && revert::changed_keys(latest_image->second, model->dump).empty())
    return std::pair{latest_image->first, false};
  auto shot = snapshot_of(caption, model->dump, true);
  if (!shot) return std::unexpected(std::move(shot.error()));
  return std::pair{std::move(shot->first), true};
}

editor::Result<std::pair<std::string, Render>> Agent::snapshot_of(const lines::Caption& caption,
                                                                  const std::optional<JsonValue>& settings,
                                                                  bool render) {
  // `render` asks for a real render, as the tools do; otherwise a preview of the usual size will
  // do.
  auto image = render ? editor.tool_picture() : editor.preview(editor.render_side);
  if (!image) return std::unexpected(std::move(image.error()));
  const std::string text = caption.english();
  auto block = log.add_image(image->jpeg, image->width, image->height, text);
  // A preview Lightroom holds out of date does not show the framing of the settings read.
  if (settings && (render || !editor.preview_unreliable())) remember_framing(block, *settings);
  auto files = log::image_files(std::span(&block, 1));
  std::string file = files.empty() ? std::string() : files.back();
  log.append(log::Entry{log::Entry::Shown{text, file, std::nullopt, caption}});
  return std::pair{std::move(file), std::move(*image)};
}

void Agent::remember_framing(const ContentBlock& block, const JsonValue& settings) {
  auto files = log::image_files(std::span(&block, 1));
  // Without a file name there is no key to store the framing under, so nothing is recorded.
  if (files.empty()) return;
  const std::string& file = files.back();
  JsonValue keys = measure::framing(settings);
  log::Entry::Framing entry{file, {}};
  // If no framing object comes back, the entry is still logged, with no keys.
  if (keys.is_object())
    for (auto it = keys.begin(); it != keys.end(); ++it) entry.keys.emplace(it.key(), it.value());
  log.append(log::Entry{std::move(entry)});
  framings[file] = std::move(keys);
  // Keeps the full settings, not just the framing keys, because render_now must notice any changed
  // setting before it reuses this image.
  latest_image = std::pair{file, settings};
}

}  // namespace tandel_core::agent::session
