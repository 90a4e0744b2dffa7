// One turn of a chat: the photographer's message, then model calls one step
// after another (a broken stream resent within its step under the same call
// id), the tools each answer asks for, and the turn-end entry. Every step is
// told to the window and written to the session log as it happens.
#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "anthropic/pricing.hpp"
#include "tandel_core/agent/context.hpp"
#include "tandel_core/agent/model.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/agent/tools.hpp"

namespace tandel_core::agent::session {

namespace {

using anthropic::types::MessageResponse;
using anthropic::types::Role;
using anthropic::types::TextBlock;
using anthropic::types::ToolResultBlock;
using anthropic::types::ToolResultContent;
using anthropic::types::ToolUseBlock;
using namespace std::chrono_literals;

// Drives the exchange with the model. send_with prepares the editor, calls run and then closes the
// turn in the log and the window; run loops over request, answer and tool results until one of the
// TurnEnd outcomes is reached. The log is the shared memory: request rebuilds the messages from it
// at every step, so whatever the model must see next has to be appended first. For the same reason
// a logged answer that asks for tools is followed by a result for each of them, even when they
// were not run.
constexpr std::string_view last_step_text =
    "That was the last step this message allows. Answer the photographer now from what you have done and seen, and "
    "call no tool. If more is worth doing, say what and ask whether to go on.";

// How often a wait looks at the token: a Stop ends a back-off within this.
constexpr auto wait_slice = 10ms;

// Rounds down, so 1999 microseconds give 1. A negative span, possible if the clock steps back,
// becomes 0 instead of wrapping to a huge unsigned number.
std::uint64_t whole_ms(Duration d) {
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(d).count();
  return ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
}

// Keeps "not reported" apart from zero: an empty sum plus 5 is 5, 5 plus nothing stays 5, and
// nothing plus nothing stays empty.
void add_optional(std::optional<std::uint64_t>& sum, const std::optional<std::uint64_t>& add) {
  if (add) sum = sum.value_or(0) + *add;
}

void add_usage(anthropic::types::Usage& sum, const anthropic::types::Usage& add) {
  sum.input_tokens += add.input_tokens;
  sum.output_tokens += add.output_tokens;
  add_optional(sum.cache_creation_input_tokens, add.cache_creation_input_tokens);
  add_optional(sum.cache_read_input_tokens, add.cache_read_input_tokens);
}

bool has_tool_use(const MessageResponse& answer) {
  for (const auto& block : answer.content)
    if (block.as<ToolUseBlock>()) return true;
  return false;
}

// Waits `d` on the session's clock unless the token fires first; false when it fired.
bool wait_unless_cancelled(bridge::Clock& clock, Duration d, const anthropic::Cancel& cancel) {
  const auto until = clock.now() + d;
  // The token is checked before the time, so a wait that is already cancelled returns false even
  // when its length is zero.
  while (!cancel.is_cancelled()) {
    const auto now = clock.now();
    if (now >= until) return true;
    clock.sleep(std::min<Duration>(until - now, wait_slice));
  }
  return false;
}

// The editor's notes arrive as plain text; the two known texts become kinds of their own and
// anything else is passed on word for word.
lines::Note render_note(std::string text) {
  if (text == editor::notes::STALE) return lines::Note{lines::Note::RenderStale{}};
  if (text == editor::notes::BLANK) return lines::Note{lines::Note::PreviewBlank{}};
  return lines::Note{lines::Note::Text{std::move(text)}};
}

void tell(const Sink& sink, AgentEvent::Kind kind) { sink(AgentEvent{std::move(kind)}); }

}  // namespace

TurnReport Agent::send_with(std::string_view text, const std::optional<Points>& points, const Sink& sink,
                            const Cancel& cancel) {
  const auto start = clock->now();
  Turn turn;
  std::uint64_t n = 1;
  // The turn's number is one more than the turn-starting messages already in the log, so two
  // earlier ones give 3. It is counted before run writes this turn's message, which would
  // otherwise count itself.
  for (const auto& e : log.entries())
    if (const auto* m = std::get_if<log::Entry::Message>(&e.kind); m && m->turn_start) ++n;
  editor.turn = turn_tag(session_id, n);
  editor.forget_low_disk();
  editor.disk_checked = false;

  TurnEnd end = run(text, points, sink, cancel, turn);
  // The tag is cleared as soon as run returns, whatever the outcome, so later editor work is not
  // marked with this turn.
  editor.turn.reset();

  if (auto* failed = std::get_if<TurnEnd::Failed>(&end.kind)) {
    Failure& f = failed->failure;
    // A failure is put down to low disk space if it may be one itself, or if the disk was checked
    // during the turn and a render failed. It is changed through a reference into end, before the
    // log entry and the report are made, so both carry the changed failure.
    if (f.may_be_low_disk() || (editor.disk_checked && f.is_render_failure())) {
      if (auto low = editor.disk_trouble("turn")) {
        f.on_low_disk(low->english(true));
        editor.low_disk.reset();  // told in the failure, not again as a note
      }
    }
  }

  const Duration elapsed = clock->now() - start;
  log::Entry::TurnEnd entry;
  entry.outcome = end.label();
  if (const auto* failed = std::get_if<TurnEnd::Failed>(&end.kind)) entry.failure = failed->failure.kind;
  entry.calls = turn.calls;
  entry.elapsed_ms = whole_ms(elapsed);
  entry.cost = turn.cost;
  log.append(log::Entry{std::move(entry)});
  tell_render(sink);
  // Asked for after the turn's last entries have been appended, so trouble with saving those is
  // covered as well.
  if (auto notice = log.take_failure_notice()) tell(sink, AgentEvent::Noted{lines::Note{lines::Note::NotSaving{notice->disk_full}}});
  return TurnReport{std::move(turn), std::move(end), elapsed};
}

// Each pass sends one request and either ends the turn or runs the tools and logs their results
// for the next pass. Calls are counted per attempt, so a resend uses up steps as well. With
// max_steps at 3, the tools of the third call still run and the last-step text goes with their
// results; if the fourth answer asks for tools again, they are refused and the turn ends as
// CallCap.
TurnEnd Agent::run(std::string_view text, const std::optional<Points>& points, const Sink& sink,
                   const Cancel& cancel, Turn& turn) {
  if (auto written = message(text, points, sink, turn); !written) return TurnEnd{TurnEnd::Failed{written.error()}};
  bool last_step_sent = false;

  for (;;) {
    if (cancel.is_cancelled()) return TurnEnd{TurnEnd::Cancelled{}};
    auto req = request();
    req.call_id = tandel_protocol::new_call_id();
    std::uint32_t resends = 0;

    model::Reply reply;
    for (;;) {
      const std::uint32_t n = ++turn.calls;
      tell(sink, AgentEvent::CallStarted{n});
      const auto call_start = clock->now();
      last_call_start = call_start;
      auto result = model_->send(
          req,
          [&](const model::ModelEvent& e) {
            if (e.as<model::ModelEvent::Started>()) tell(sink, AgentEvent::StreamStarted{n});
            else if (const auto* t = e.as<model::ModelEvent::Text>()) tell(sink, AgentEvent::ReplyText{t->text});
            else if (const auto* th = e.as<model::ModelEvent::Thinking>()) tell(sink, AgentEvent::Thinking{th->text});
            else if (const auto* tn = e.as<model::ModelEvent::ToolNamed>()) tell(sink, AgentEvent::ToolNamed{tn->name});
          },
          cancel);
      // Counted for failed attempts too, but without the pause before a resend.
      turn.model_time += clock->now() - call_start;
      if (result) {
        reply = std::move(*result);
        break;
      }
      auto& error = result.error();
      if (auto* broke = error.as<model::CallError::BrokeOff>()) {
        log.append(log::Entry{log::Entry::Discarded{fmt::format("mid-stream error: {}", broke->detail), broke->text}});
        // Two limits apply: resends within this step, and calls over the whole turn. With 10 steps
        // and 2 resends allowed, a break on the thirteenth call is not resent even if this step
        // has had no resend yet.
        if (resends < config.max_resends && turn.calls <= config.max_steps + config.max_resends) {
          ++resends;
          tell(sink, AgentEvent::Resending{fmt::format("{}; resending", broke->detail)});
          // The counter was raised just above, so the waits are 1 second, then 2, then 4. A Stop
          // during the wait ends the turn as cancelled.
          if (!wait_unless_cancelled(*clock, 500ms * (1u << resends), cancel)) return TurnEnd{TurnEnd::Cancelled{}};
          continue;
        }
        return TurnEnd{TurnEnd::Failed{Failure::broke_off(broke->kind, broke->detail)}};
      }
      if (auto* failed = error.as<model::CallError::Failed>()) return TurnEnd{TurnEnd::Failed{std::move(failed->failure)}};
      if (auto* credits = error.as<model::CallError::OutOfCredits>())
        return TurnEnd{TurnEnd::OutOfCredits{std::move(credits->record)}};
      // The last kind left after the three checks above. std::get throws on any other, so a new
      // kind of CallError needs its own branch before this line.
      const auto& cancelled = std::get<model::CallError::Cancelled>(error.kind);
      log.append(log::Entry{log::Entry::Discarded{"cancelled by the photographer", cancelled.text}});
      return TurnEnd{TurnEnd::Cancelled{}};
    }

    const std::uint32_t n = turn.calls;
    MessageResponse& answer = reply.response;
    add_usage(turn.usage, answer.usage);
    const auto cost = anthropic::pricing::estimate_cost(answer.model, answer.usage);
    // An answer whose cost cannot be estimated adds nothing to the total, while its log entry
    // keeps the cost empty, so unknown is not recorded as free.
    turn.cost += cost.value_or(0);
    const std::string stop = answer.stop_reason ? std::string(answer.stop_reason->word()) : std::string("none");

    log::Entry::Call call;
    call.n = n;
    call.model = answer.model;
    call.usage = answer.usage;
    call.stop_reason = stop;
    call.elapsed_ms = whole_ms(reply.elapsed);
    if (reply.first_text) call.first_text_ms = whole_ms(*reply.first_text);
    call.request_id = reply.request_id;
    call.cost = cost;
    log.append(log::Entry{std::move(call)});
    tell(sink, AgentEvent::CallFinished{answer.usage, stop, reply.elapsed, n});

    const bool tools_asked = has_tool_use(answer);
    const auto assistant = [&] {
      log.append(log::Entry{log::Entry::Message{Role::Assistant, false, answer.content, std::nullopt}});
    };
    const auto not_run = [&](std::string_view sentence) {
      log.append(log::Entry{
          log::Entry::Message{Role::User, false, answer_not_run(answer, sentence), std::vector<log::StepRecord>{}}});
    };

    using Kind = anthropic::types::StopReason::Kind;
    if (!answer.stop_reason) {
      log_or_discard(answer, tools_asked, "no stop reason");
      return TurnEnd{TurnEnd::Truncated{"no stop reason"}};
    }
    switch (answer.stop_reason->kind()) {
      case Kind::EndTurn:
      case Kind::StopSequence:
        if (!answer.content.empty()) assistant();
        // The model can name tools and still end its turn. The results written here keep the
        // logged calls paired, so the next turn can send the log as it stands.
        if (tools_asked) not_run("This call was not run: the turn had ended.");
        return TurnEnd{TurnEnd::Answered{}};
      case Kind::Refusal: {
        log_or_discard(answer, tools_asked, "refusal");
        TurnEnd::Refused refused;
        if (answer.stop_details) {
          refused.category = answer.stop_details->category;
          refused.explanation = answer.stop_details->explanation;
        }
        return TurnEnd{std::move(refused)};
      }
      case Kind::ToolUse:
        break;
      default:
        log_or_discard(answer, tools_asked, stop);
        return TurnEnd{TurnEnd::Truncated{stop}};
    }

    // The answer goes into the log before any result, because a tool result has to follow the
    // message that holds its call.
    assistant();
    if (last_step_sent) {
      not_run("This call was not run: the message had used its steps.");
      return TurnEnd{TurnEnd::CallCap{}};
    }

    // Help lookups first, so the tools that follow run without waiting on the network.
    Lookups lookups;
    // Points into answer.content, which must stay unchanged while this loop runs. Two calls with
    // equal input are looked up once, under the id of the first.
    std::vector<const JsonValue*> looked;
    for (const auto& block : answer.content) {
      const auto* use = block.as<ToolUseBlock>();
      if (!use || use->name != "lightroom_manual") continue;
      auto call = tools::parse(use->name, use->input);
      // A call that does not parse is skipped here and gets no lookup; it still reaches run_tools
      // with the rest of the answer.
      if (!call || !std::holds_alternative<tools::ToolCall::LightroomManual>(call->kind)) continue;
      bool repeated = false;
      for (const JsonValue* earlier : looked) repeated = repeated || tandel_base::json::equal(*earlier, use->input);
      if (repeated || cancel.is_cancelled()) continue;
      looked.push_back(&use->input);
      tell(sink, AgentEvent::ToolStarted{use->name, tools::summary(*call)});
      const auto& query = std::get<tools::ToolCall::LightroomManual>(call->kind).query;
      std::optional<std::string_view> language;
      // Left empty for English, so a language tag is passed just when Lightroom runs in another
      // one.
      if (lightroom_language != lang::Language::En) language = lightroom_language.tag();
      lookups.emplace(use->id, look_up_manual(query, language, cancel));
    }

    auto [results, steps] = run_tools(answer, sink, cancel, turn, lookups);
    if (turn.calls >= config.max_steps) {
      results.push_back(ContentBlock{TextBlock{std::string(last_step_text), std::nullopt, {}}});
      last_step_sent = true;
    }
    log.append(log::Entry{log::Entry::Message{Role::User, false, std::move(results), std::move(steps)}});

    // Checked after the results are logged, so a Stop during the tools leaves every call in the
    // log with its result. The check for another catalog comes second, so a Stop takes precedence.
    if (cancel.is_cancelled()) return TurnEnd{TurnEnd::Cancelled{}};
    if (editor.other_catalog()) return TurnEnd{TurnEnd::Failed{Failure::other_photo()}};
  }
}

tandel_protocol::AgentMessagesRequest Agent::request() const {
  tandel_protocol::AgentMessagesRequest r;
  r.protocol = 1;
  r.client = config.client;
  r.tools_version = 10;
  r.session_id = session_id;
  r.photo_id = std::to_string(editor.photo().photo_id);
  // Image names are resolved in the current log, so encodings kept from another session folder are
  // dropped before the messages are built. Within one folder they are kept from step to step,
  // which saves encoding the same images again.
  if (encoded_for_ != log.folder()) {
    encoded_images_.clear();
    encoded_for_ = log.folder();
  }
  r.messages = context::build(
      log.entries(), [this](std::string_view name) { return log.image(name); }, &encoded_images_);
  r.reply_suggestions = true;
  r.language = std::string(lightroom_language.tag());
  r.hints.model = config.model;
  r.hints.effort = config.effort;
  r.hints.thinking_display = config.thinking_display;
  return r;
}

// An answer that asks for tools cannot be logged as a message here, since no results will follow
// it, and an empty one has nothing to send back. Both are kept as Discarded, with their text and
// the reason, and stay out of the conversation.
void Agent::log_or_discard(const MessageResponse& answer, bool tools_asked, std::string_view reason) {
  if (tools_asked || answer.content.empty()) {
    log.append(log::Entry{log::Entry::Discarded{std::string(reason), answer.text()}});
    return;
  }
  log.append(log::Entry{log::Entry::Message{Role::Assistant, false, answer.content, std::nullopt}});
}

// Makes one error result per tool call, under the call's own id, because the Messages API expects
// each tool use to be answered in the next user message.
std::vector<ContentBlock> Agent::answer_not_run(const MessageResponse& answer, std::string_view sentence) {
  std::vector<ContentBlock> out;
  for (const auto& block : answer.content)
    if (const auto* use = block.as<ToolUseBlock>())
      out.push_back(ContentBlock{ToolResultBlock{use->id, ToolResultContent{std::string(sentence)}, true, std::nullopt, {}}});
  return out;
}

std::expected<tandel_protocol::ManualSearchResponse, std::string> Agent::look_up_manual(
    std::string_view query, std::optional<std::string_view> language, const Cancel& cancel) {
  if (cancel.is_cancelled()) return std::unexpected(std::string("the photographer cancelled"));
  model::Model* service = model_;
  std::optional<std::string> lang;
  if (language) lang = std::string(*language);
  // The query and language are copied into the task, as the caller's views may be gone before an
  // abandoned lookup finishes. The model is held by plain pointer and so must outlive every
  // lookup.
  auto lookup = std::async(std::launch::async, [service, q = std::string(query), lang] {
    return service->manual(q, lang ? std::optional<std::string_view>(*lang) : std::nullopt);
  });
  while (lookup.wait_for(wait_slice) != std::future_status::ready) {
    if (cancel.is_cancelled()) {
      // The lookup cannot be interrupted; it finishes on its own and is dropped.
      abandoned_lookups_.push_back(std::move(lookup));
      return std::unexpected(std::string("the photographer cancelled"));
    }
  }
  return lookup.get();
}

// Tells the editor's pending notes, low disk first, each to the log and then to the sink. They are
// taken out of the editor before they are told, so a second call does not repeat them.
void Agent::tell_render(const Sink& sink) {
  if (editor.low_disk) {
    const auto low = *std::exchange(editor.low_disk, std::nullopt);
    const auto note = lines::Note::low_disk(low, true);
    log.append(log::Entry::note_shown(note));
    tell(sink, AgentEvent::Noted{note});
  }
  auto queued = std::exchange(editor.notes, {});
  for (auto& text : queued) {
    const auto note = render_note(std::move(text));
    log.append(log::Entry::note_shown(note));
    tell(sink, AgentEvent::Noted{note});
  }
}

}  // namespace tandel_core::agent::session
