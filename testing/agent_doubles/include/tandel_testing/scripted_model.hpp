// A scripted model service for tests of the agent: each call takes the next
// queued answer (a reply or a call error, with the events sent before it),
// every request is recorded, a queued step can block until the token fires,
// and Lightroom-help searches answer with scripted sections.
// Header-only: a test that includes it links tandel_agent_doubles.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tandel_core/agent/model.hpp"

namespace tandel_testing {

class ScriptedModel : public tandel_core::agent::model::Model {
 public:
  using ModelEvent = tandel_core::agent::model::ModelEvent;
  using Reply = tandel_core::agent::model::Reply;
  using CallError = tandel_core::agent::model::CallError;
  using SendResult = tandel_core::agent::model::SendResult;
  using ManualResult = tandel_core::agent::model::ManualResult;
  using Sink = tandel_core::agent::model::Sink;
  using Cancel = tandel_core::agent::model::Cancel;
  using Request = tandel_protocol::AgentMessagesRequest;
  using Block = anthropic::types::ContentBlock;

  // One call's script: the events sent, then the outcome. A blocking step
  // sends its events, waits for the token and ends as cancelled with the text
  // of its Text events (separators "\n\n" left out).
  struct Step {
    std::vector<ModelEvent> events;
    std::variant<Reply, CallError> outcome;
    bool block_until_cancelled = false;
  };

  struct ManualCall {
    std::string query;
    std::optional<std::string> language;
  };

  // A reply whose events follow its content: Started, one Text per text block
  // (with "\n\n" before every later one), one ToolNamed per tool call.
  void push_reply(Reply reply) {
    std::vector<ModelEvent> events{ModelEvent{ModelEvent::Started{}}};
    bool had_text = false;
    for (const Block& block : reply.response.content) {
      if (const auto* text = block.as<anthropic::types::TextBlock>()) {
        if (had_text) events.push_back(ModelEvent{ModelEvent::Text{"\n\n"}});
        had_text = true;
        events.push_back(ModelEvent{ModelEvent::Text{text->text}});
      } else if (const auto* tool = block.as<anthropic::types::ToolUseBlock>()) {
        events.push_back(ModelEvent{ModelEvent::ToolNamed{tool->name}});
      }
    }
    push(Step{std::move(events), std::move(reply), false});
  }
  void push_error(CallError error, std::vector<ModelEvent> events = {}) {
    push(Step{std::move(events), std::move(error), false});
  }
  void push_blocking(std::vector<ModelEvent> events = {}) {
    push(Step{std::move(events), CallError{CallError::Cancelled{}}, true});
  }
  void push(Step step) {
    std::lock_guard lock(mutex_);
    steps_.push_back(std::move(step));
  }

  // The answers of `manual`, one a call; without one left, the error text.
  void push_manual(ManualResult result) {
    std::lock_guard lock(mutex_);
    manual_.push_back(std::move(result));
  }

  // A finished answer holding `blocks`, stopped for `stop`.
  static Reply reply_of(std::vector<Block> blocks,
                        anthropic::types::StopReason stop = anthropic::types::StopReason::EndTurn) {
    Reply reply;
    reply.response.id = "msg_scripted";
    reply.response.model = "scripted";
    reply.response.content = std::move(blocks);
    reply.response.stop_reason = stop;
    reply.response.usage.input_tokens = 10;
    reply.response.usage.output_tokens = 5;
    reply.request_id = "req_scripted";
    return reply;
  }
  static Reply text_reply(std::string text) {
    Reply reply = reply_of({Block(anthropic::types::TextBlock{std::move(text), std::nullopt, {}})});
    reply.first_text = std::chrono::milliseconds(1);
    return reply;
  }
  static Block tool_use(std::string id, std::string name, anthropic::types::Value input) {
    return Block(anthropic::types::ToolUseBlock{std::move(id), std::move(name), std::move(input), std::nullopt, {}});
  }

  SendResult send(const Request& request, const Sink& sink, const Cancel& cancel) override {
    std::optional<Step> step;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
      if (!steps_.empty()) {
        step = std::move(steps_.front());
        steps_.pop_front();
      }
    }
    if (!step) {
      tandel_core::failure::Failure failure;
      failure.detail = "no scripted answer left";
      return std::unexpected(CallError{CallError::Failed{std::move(failure)}});
    }
    std::string text;
    for (const ModelEvent& event : step->events) {
      if (const auto* fragment = event.as<ModelEvent::Text>(); fragment && fragment->text != "\n\n") text += fragment->text;
      if (sink) sink(event);
    }
    if (step->block_until_cancelled) {
      std::mutex m;
      std::condition_variable woken;
      bool fired = false;
      auto subscription = cancel.subscribe([&] {
        std::lock_guard lock(m);
        fired = true;
        woken.notify_all();
      });
      std::unique_lock lock(m);
      woken.wait(lock, [&] { return fired || cancel.is_cancelled(); });
      return std::unexpected(CallError{CallError::Cancelled{std::move(text)}});
    }
    if (auto* reply = std::get_if<Reply>(&step->outcome)) return std::move(*reply);
    return std::unexpected(std::get<CallError>(std::move(step->outcome)));
  }

  ManualResult manual(std::string_view query, std::optional<std::string_view> language) override {
    std::lock_guard lock(mutex_);
    manual_calls_.push_back(ManualCall{std::string(query), language ? std::optional<std::string>(*language) : std::nullopt});
    if (manual_.empty()) return std::unexpected(std::string(tandel_core::agent::model::manual_unavailable));
    ManualResult result = std::move(manual_.front());
    manual_.pop_front();
    return result;
  }

  std::vector<Request> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::size_t calls() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
  }
  std::vector<ManualCall> manual_calls() const {
    std::lock_guard lock(mutex_);
    return manual_calls_;
  }
  std::size_t steps_left() const {
    std::lock_guard lock(mutex_);
    return steps_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<Step> steps_;
  std::deque<ManualResult> manual_;
  std::vector<Request> requests_;
  std::vector<ManualCall> manual_calls_;
};

}  // namespace tandel_testing
