// The server's model service: one call through the server client (which owns
// the attempts, waits and retries), then the streamed answer read event by
// event. The token goes into the call and into every read, so a cancel ends
// either within 100 ms; a cancelled call is told by its token.
#include "tandel_core/agent/model.hpp"

#include "tandel_api_client/client.hpp"

namespace tandel_core::agent::model {

namespace {

using anthropic::stream::StreamEvent;
using anthropic::types::ContentBlock;
using SteadyClock = std::chrono::steady_clock;

// Sends one request to the model and turns the stream of events into a Reply, while telling the
// sink about text, thinking and tool names as they arrive. ServerModel::send opens the stream and
// sorts the errors of the call itself; read_answer then takes over the stream and reads it to its
// end. Failures come back as a CallError, and once reading has begun they carry the text received
// so far.
std::unexpected<CallError> error_of(CallError::Kind kind) { return std::unexpected(CallError{std::move(kind)}); }

CallError::BrokeOff broke_off(const anthropic::error::Error& error, std::string text) {
  return CallError::BrokeOff{error.display(), std::move(text), failure::of_api(error)};
}

std::optional<std::string> tool_name(const ContentBlock& block) {
  if (const auto* tool = block.as<anthropic::types::ToolUseBlock>()) return tool->name;
  // A tool block kept as raw JSON still counts as a tool: without a readable name it gives an
  // empty string, whereas a block of another type gives nullopt.
  if (const auto* raw = block.as<anthropic::types::RawBlock>(); raw && raw->value.is_object()) {
    auto it = raw->value.find("name");
    if (it != raw->value.end() && it->is_string()) return it->get<std::string>();
    return std::string();
  }
  return std::nullopt;
}

}  // namespace

// The model owns a clone, so it does not hold on to the caller's client object.
ServerModel::ServerModel(const tandel_api_client::Client& client)
    : client_(std::make_unique<tandel_api_client::Client>(client.clone())) {}
ServerModel::~ServerModel() = default;
ServerModel::ServerModel(ServerModel&&) noexcept = default;
ServerModel& ServerModel::operator=(ServerModel&&) noexcept = default;

SendResult ServerModel::send(const tandel_protocol::AgentMessagesRequest& request, const Sink& sink,
                             const Cancel& cancel) {
  // Taken before the call, so the times in the Reply include the client's attempts and waits.
  const auto start = SteadyClock::now();
  auto stream = client_->agent_messages(request, cancel);
  // Whatever the client made of an abandoned attempt or wait, the token decides.
  if (cancel.is_cancelled()) return error_of(CallError::Cancelled{});
  if (!stream) {
    // Asked before the general case, since otherwise missing credits would be reported as a plain
    // Failed.
    if (auto record = tandel_api_client::insufficient_credits(stream.error()))
      return error_of(CallError::OutOfCredits{std::move(*record)});
    return error_of(CallError::Failed{failure::Failure::from_api(stream.error())});
  }
  return read_answer(std::move(*stream), sink, cancel, start);
}

ManualResult ServerModel::manual(std::string_view, std::optional<std::string_view>) {
  return std::unexpected(std::string(manual_unavailable));
}

SendResult read_answer(anthropic::stream::MessageStream stream, const Sink& sink, const Cancel& cancel,
                       SteadyClock::time_point start, const std::function<SteadyClock::time_point()>& now) {
  // A caller may pass its own clock; an empty function falls back to the steady clock. It must
  // share its time base with start, as the two are subtracted.
  const auto clock = [&] { return now ? now() : SteadyClock::now(); };
  const auto tell = [&](ModelEvent::Kind kind) {
    if (sink) sink(ModelEvent{std::move(kind)});
  };
  tell(ModelEvent::Started{});
  std::string text;
  std::size_t text_blocks = 0;
  std::optional<Duration> first_text;

  for (;;) {
    auto next = stream.next_event(cancel);
    if (!next) return error_of(broke_off(next.error(), std::move(text)));
    if (std::holds_alternative<anthropic::stream::Cancelled>(*next)) return error_of(CallError::Cancelled{std::move(text)});
    if (std::holds_alternative<anthropic::stream::End>(*next)) break;
    const StreamEvent& event = std::get<StreamEvent>(*next);
    if (const auto* start_block = event.as<StreamEvent::ContentBlockStart>()) {
      const std::string kind = start_block->block.kind();
      if (kind == "text") {
        // Text blocks after the first are set apart by a blank line for the sink only: blocks "A"
        // and "B" are told as "A", "\n\n", "B", while text gathers "AB".
        if (text_blocks > 0) tell(ModelEvent::Text{"\n\n"});
        ++text_blocks;
      } else if (kind == "tool_use") {
        if (auto name = tool_name(start_block->block)) tell(ModelEvent::ToolNamed{std::move(*name)});
      }
    } else if (const auto* delta = event.as<StreamEvent::ContentBlockDelta>()) {
      if (const auto* fragment = std::get_if<anthropic::stream::Delta::Text>(&delta->delta.kind)) {
        // Set once, at the first text delta. Thinking and tool blocks don't count, so an answer
        // without text leaves it empty.
        if (!first_text) first_text = std::chrono::duration_cast<Duration>(clock() - start);
        text += fragment->text;
        tell(ModelEvent::Text{fragment->text});
      } else if (const auto* thought = std::get_if<anthropic::stream::Delta::Thinking>(&delta->delta.kind)) {
        if (!thought->thinking.empty()) tell(ModelEvent::Thinking{thought->thinking});
      }
    }
  }

  // Read before finish, which consumes the stream.
  std::optional<std::string> request_id = stream.request_id();
  auto response = std::move(stream).finish();
  // Even after a normal end the response may fail to come together; that counts as broken off,
  // with the whole text handed over.
  if (!response) return error_of(broke_off(response.error(), std::move(text)));
  Reply reply;
  reply.response = std::move(*response);
  reply.request_id = std::move(request_id);
  reply.elapsed = std::chrono::duration_cast<Duration>(clock() - start);
  reply.first_text = first_text;
  return reply;
}

}  // namespace tandel_core::agent::model
