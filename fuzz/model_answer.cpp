// Any bytes as the streamed answer of a model call, fed through a channel body
// to the half of the server model that reads it. Never a crash; the call ends
// with Started first, and an answer that broke off or was cancelled carries
// exactly the text fragments that arrived, read independently from the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "anthropic/stream.hpp"
#include "tandel_core/agent/model.hpp"

namespace {

using namespace anthropic;
namespace model = tandel_core::agent::model;

std::unique_ptr<stream::Body> body_of(const std::vector<std::string>& chunks, bool open) {
  auto [writer, body] = stream::channel();
  for (const auto& c : chunks) writer.push(c);
  if (!open) writer.end();
  return std::move(body);
}

// The text fragments until the stream stops, errs or waits.
std::string fragments(std::unique_ptr<stream::Body> body, const Cancel& cancel) {
  stream::MessageStream s(std::move(body), std::nullopt, std::nullopt, {}, stream::StreamLimits{4096, 4096});
  std::string text;
  for (;;) {
    auto next = s.next_event(cancel);
    if (!next || !std::holds_alternative<stream::StreamEvent>(*next)) return text;
    if (const auto* d = std::get<stream::StreamEvent>(*next).as<stream::StreamEvent::ContentBlockDelta>())
      if (const auto* t = std::get_if<stream::Delta::Text>(&d->delta.kind)) text += t->text;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned step = 1 + data[0] % 23;
  // An open body read with a fired token ends as cancelled once the bytes run out.
  const bool open = (data[1] & 1) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  std::vector<std::string> chunks;
  for (std::size_t pos = 0; pos < bytes.size(); pos += step) chunks.emplace_back(bytes.substr(pos, step));

  Cancel cancel;
  if (open) cancel.cancel();
  std::vector<model::ModelEvent> events;
  stream::MessageStream s(body_of(chunks, open), std::string("req"), std::nullopt, {}, stream::StreamLimits{4096, 4096});
  const auto start = std::chrono::steady_clock::now();
  auto result = model::read_answer(std::move(s), [&](const model::ModelEvent& e) { events.push_back(e); }, cancel, start);

  if (events.empty() || !events.front().as<model::ModelEvent::Started>()) std::abort();
  for (std::size_t i = 1; i < events.size(); ++i)
    if (events[i].as<model::ModelEvent::Started>()) std::abort();
  if (result) {
    if (open) std::abort();  // an answer needs the end of the body
    if (result->first_text && *result->first_text > result->elapsed) std::abort();
    return 0;
  }
  const std::string expected = fragments(body_of(chunks, open), cancel);
  if (const auto* broke = result.error().as<model::CallError::BrokeOff>()) {
    if (broke->text != expected || broke->detail.empty()) std::abort();
  } else if (const auto* cancelled = result.error().as<model::CallError::Cancelled>()) {
    if (!open || cancelled->text != expected) std::abort();
  } else {
    std::abort();  // reading a stream neither fails a call nor runs out of credits
  }
  return 0;
}
