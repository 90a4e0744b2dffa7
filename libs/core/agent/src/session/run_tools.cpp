// Running the tool calls of one model answer, strictly in order: the checks
// made before a call (a repeat within the answer, Lightroom on another
// catalogue, a Stop), parsing, the events and step record of each call, its
// time, the tool's own work, and exactly one tool_result per tool_use.
#include <fmt/format.h>

#include "overloaded.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/agent/tools.hpp"

namespace tandel_core::agent::session {

namespace {

using anthropic::types::ToolResultBlock;
using anthropic::types::ToolResultContent;
using anthropic::types::ToolUseBlock;
using detail::overloaded;

constexpr std::string_view duplicate_text = "Not run: identical to an earlier call in this response, which ran.";
constexpr std::string_view mismatch_text = "Not run: the photo is not in the catalog Lightroom has open.";
constexpr std::string_view cancelled_text = "Not run: the photographer cancelled.";

// A call met earlier in this answer, and what it was answered.
struct EarlierCall {
  const ToolUseBlock* use;
  // An index stays valid while results grows; a pointer into the vector would dangle once it
  // reallocates.
  std::size_t result;  // its index among the results
};

ContentBlock result_block(const std::string& id, ToolResultContent content, bool failed) {
  // is_error is set to true on failure and left out on success, so readers must compare with true
  // and not expect an explicit false.
  return ContentBlock{
      ToolResultBlock{id, std::move(content), failed ? std::optional<bool>(true) : std::nullopt, std::nullopt, {}}};
}

ContentBlock not_run(const std::string& id, std::string_view text) {
  return result_block(id, ToolResultContent{std::string(text)}, true);
}

}  // namespace

AgentEvent AgentEvent::tool_ran(std::string_view name, std::string text, std::optional<lines::StepLine> line) {
  return AgentEvent{ToolDone{std::string(name), std::move(text), std::move(line), true}};
}

// The tool's name decides how the window words the refusal: "measure" becomes NotMeasured, other
// lookups Failed, and the rest NotApplied. The reason is copied into the line first because the
// return statement moves it away.
AgentEvent AgentEvent::tool_refused(std::string_view name, std::string reason) {
  lines::StepLine line;
  if (name == "measure") line.kind = lines::StepLine::NotMeasured{reason};
  else if (lines::is_lookup(name)) line.kind = lines::StepLine::Failed{reason};
  else line.kind = lines::StepLine::NotApplied{reason};
  return AgentEvent{ToolDone{std::string(name), std::move(reason), std::move(line), false}};
}

// Results hold one entry per tool_use, in the answer's order; steps hold one only for calls that
// got as far as parsing. With three calls where the second repeats the first, there are three
// results and two step records.
std::pair<std::vector<ContentBlock>, std::vector<log::StepRecord>> Agent::run_tools(
    const anthropic::types::MessageResponse& answer, const Sink& sink, const Cancel& cancel, Turn& turn,
    const Lookups& lookups) {
  std::vector<ContentBlock> results;
  std::vector<log::StepRecord> steps;
  std::vector<EarlierCall> earlier;

  for (const auto& block : answer.content) {
    const auto* use = block.as<ToolUseBlock>();
    if (!use) continue;

    const EarlierCall* same = nullptr;
    // Calls match on name and on JSON equality of the input. The list holds first occurrences
    // only, so a third identical call is also matched to the first one.
    for (const auto& e : earlier)
      if (e.use->name == use->name && tandel_base::json::equal(e.use->input, use->input)) {
        same = &e;
        break;
      }
    if (same) {
      // A repeat of a call that did not run is not told as run: it gets that call's answer.
      const auto* first = results[same->result].as<ToolResultBlock>();
      // If the first call failed, its content is repeated as an error under this call's own id.
      // Otherwise the model gets a short pointer to the earlier result, not marked as a failure.
      if (first && first->is_error == true && first->content)
        results.push_back(result_block(use->id, *first->content, true));
      else
        results.push_back(result_block(use->id, ToolResultContent{std::string(duplicate_text)}, false));
      continue;
    }
    // results.size() is the slot this call's result is about to take: with two results so far, it
    // is index 2. This holds because every path below adds exactly one result before the next
    // call.
    earlier.push_back(EarlierCall{use, results.size()});

    // Checked afresh for each call, so a catalogue switched during one call stops those after it.
    if (editor.other_catalog()) {
      results.push_back(not_run(use->id, mismatch_text));
      continue;
    }
    // A Stop does not break out of the loop: the remaining calls still need their results, as each
    // tool_use must be answered.
    if (cancel.is_cancelled()) {
      results.push_back(not_run(use->id, cancelled_text));
      continue;
    }

    log::StepRecord step{use->id, {}};
    // Tools report through this wrapper, which records the event before moving it on. It holds
    // step by reference, so step may be moved away only after the tool has returned.
    const Sink step_sink = [&step, &sink](AgentEvent e) {
      record_shown(step, e);
      sink(std::move(e));
    };

    ToolAnswer out;
    auto call = tools::parse(use->name, use->input);
    // Unreadable input is refused in the window and returned to the model as an error. No start is
    // announced and no tool time is counted.
    if (!call) {
      step_sink(AgentEvent::tool_refused(use->name, call.error()));
      out = ToolAnswer{ToolResultContent{call.error()}, true};
    } else {
      // A manual lookup is not announced as started here; its answer was handed in through
      // lookups.
      if (!std::holds_alternative<tools::ToolCall::LightroomManual>(call->kind))
        step_sink(AgentEvent{AgentEvent::ToolStarted{use->name, tools::summary(*call)}});
      const auto start = clock->now();
      out = std::visit(
          overloaded{
              [&](const tools::ToolCall::ApplyDevelopSettings& c) { return run_apply(c, step_sink, turn); },
              [&](const tools::ToolCall::Crop& c) { return run_crop(use->id, c, step_sink, turn); },
              [&](const tools::ToolCall::LocalAdjustment& c) { return run_local(c, step_sink, turn); },
              [&](const tools::ToolCall::Measure& c) { return run_measure(c, step_sink, turn); },
              [&](const tools::ToolCall::FindProfiles& c) { return run_find_profiles(c, step_sink, turn); },
              [&](const tools::ToolCall::SearchPhotos& c) { return run_search(c, step_sink, turn); },
              [&](const tools::ToolCall::ReturnFromSearch&) { return run_return_from_search(step_sink, turn); },
              [&](const tools::ToolCall::PhotoDescription& c) { return run_photo_description(c, step_sink, turn); },
              [&](const tools::ToolCall::CompareWithOriginal&) { return run_compare(step_sink, turn); },
              [&](const tools::ToolCall::LightroomManual& c) {
                // Without a lookup the turn was cancelled before it was made.
                auto it = lookups.find(use->id);
                if (it == lookups.end()) return ToolAnswer{ToolResultContent{std::string(cancelled_text)}, true};
                return run_manual(c, it->second, step_sink);
              },
              [&](const tools::ToolCall::LookCloser& c) { return run_look_closer(c, step_sink, turn); },
              [&](const tools::ToolCall::MeasureLevel& c) { return run_measure_level(c, step_sink, turn); },
          },
          call->kind);
      // Times add up over the calls of the turn, covering the tool's work but not the checks or
      // the parsing.
      turn.tool_time += clock->now() - start;
    }
    steps.push_back(std::move(step));
    results.push_back(result_block(use->id, std::move(out.content), out.failed));
  }
  return {std::move(results), std::move(steps)};
}

}  // namespace tandel_core::agent::session
