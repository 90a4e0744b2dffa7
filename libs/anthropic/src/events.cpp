// Stream events and the accumulator that applies them, in stream order, into
// the whole answer: strict about order, lenient about kinds it does not know.
#include <fmt/format.h>

#include "anthropic/quoted.hpp"
#include "anthropic/stream.hpp"
#include "read_helpers.hpp"
#include "tandel_base/try.hpp"

namespace anthropic::stream {

namespace json = tandel_base::json;
using types::ContentBlock;
using types::JsonError;

namespace {

// Takes a key's value out of the payload (null when absent).
Value take(Value& object, std::string_view key) {
  // Moves the value out instead of copying it and leaves the key behind, so a key is meant to be
  // taken once. Code that prints or keeps the whole object must do so before taking from it.
  const auto it = object.find(key);
  if (it == object.end()) return Value();
  return std::move(*it);
}

// The provider's payloads and the model's tool input are read as values: a key
// the sender repeats keeps its last value instead of failing a paid answer.
constexpr json::ParseOptions lenient{.allow_duplicates = true};

std::string key_error(std::string_view key, const JsonError& e) { return fmt::format("{}: {}", key, e.display()); }

// A missing index arrives here as null and goes through the same conversion as a wrong type. A
// failure of either sort is reported with the prefix "index: ".
std::expected<std::uint64_t, std::string> read_index(Value& object) {
  const Value v = take(object, "index");
  auto index = json::as<std::uint64_t>(v);
  if (!index) return std::unexpected(key_error("index", index.error()));
  return *index;
}

using detail::optional_of;

// The text under `key` of a known delta kind, or the "delta without" error.
std::expected<std::string, std::string> delta_text(Value& value, std::string_view key) {
  // A missing key and a value that is not a string share one error, which quotes the whole delta.
  // An empty string is accepted and adds nothing later.
  const auto it = value.find(key);
  if (it == value.end() || !it->is_string())
    return std::unexpected(fmt::format("delta without {}: {}", key, json::dump(value)));
  return std::move(it->get_ref<std::string&>());
}

// Appends to a text key of a raw block's object (absent or not a text: from empty).
void append_text(Value& object, std::string_view key, std::string_view piece) {
  // operator[] creates a null slot for an absent key, so the test below covers both cases.
  // Appending "ab" to "x" gives "xab"; appending it to a missing key or to the number 5 gives
  // "ab".
  Value& slot = object[std::string(key)];
  if (!slot.is_string()) slot = std::string();
  slot.get_ref<std::string&>().append(piece);
}

}  // namespace

// The tag is copied into its own string because the branches move parts out of value. An
// unrecognised tag is no error: the payload is kept whole as Unknown, which apply_delta skips. A
// recognised text-like tag without its text is an error, while a citations_delta without a
// citation carries null.
std::expected<Delta, std::string> Delta::from_value(Value value) {
  const std::string type(detail::type_tag(value));
  if (type == "text_delta") return Delta{Text{TANDEL_TRY(delta_text(value, "text"))}};
  if (type == "input_json_delta") return Delta{InputJson{TANDEL_TRY(delta_text(value, "partial_json"))}};
  if (type == "thinking_delta") return Delta{Thinking{TANDEL_TRY(delta_text(value, "thinking"))}};
  if (type == "signature_delta") return Delta{Signature{TANDEL_TRY(delta_text(value, "signature"))}};
  if (type == "citations_delta") return Delta{Citation{take(value, "citation")}};
  return Delta{Unknown{std::move(value)}};
}

std::string Delta::diagnostic() const {
  struct Visitor {
    std::string operator()(const Text& d) const { return fmt::format("Text({})", quoted_form(d.text)); }
    std::string operator()(const InputJson& d) const { return fmt::format("InputJson({})", quoted_form(d.partial_json)); }
    std::string operator()(const Thinking& d) const { return fmt::format("Thinking({})", quoted_form(d.thinking)); }
    std::string operator()(const Signature& d) const { return fmt::format("Signature({})", quoted_form(d.signature)); }
    std::string operator()(const Citation& d) const { return fmt::format("Citation({})", json::dump(d.citation)); }
    std::string operator()(const Unknown& d) const { return fmt::format("Unknown({})", json::dump(d.value)); }
  };
  return std::visit(Visitor{}, kind);
}

// Reads two forms: an object by key, or an array by position in the order reason, sequence,
// details. ["end_turn"] therefore sets only the reason, and a fourth element is refused. The three
// pointers start at a local null, so an absent member and an explicit null take the same path
// below.
std::expected<MessageDeltaBody, JsonError> MessageDeltaBody::from_json(const Value& value) {
  MessageDeltaBody body;
  const Value null;
  const Value *reason = &null, *sequence = &null, *details = &null;
  if (value.is_array()) {
    if (value.size() > 3)
      return std::unexpected(JsonError{
          fmt::format("invalid length {}, expected struct MessageDeltaBody with 3 elements", value.size())});
    if (value.size() > 0) reason = &value[0];
    if (value.size() > 1) sequence = &value[1];
    if (value.size() > 2) details = &value[2];
  } else {
    const auto obj = TANDEL_TRY(json::Object::of(value, "struct MessageDeltaBody"));
    if (const Value* v = obj.find("stop_reason")) reason = v;
    if (const Value* v = obj.find("stop_sequence")) sequence = v;
    if (const Value* v = obj.find("stop_details")) details = v;
  }
  if (auto word = TANDEL_TRY(optional_of<std::string>(*reason))) body.stop_reason = types::StopReason::from(*word);
  body.stop_sequence = TANDEL_TRY(optional_of<std::string>(*sequence));
  if (!details->is_null()) body.stop_details = TANDEL_TRY(types::StopDetails::from_json(*details));
  return body;
}

// Failures are plain strings; MessageStream::handle wraps them with the request id. A type not
// listed here becomes Unknown with its payload intact, so a new event kind does not break the
// stream, while a listed type with malformed members does.
std::expected<StreamEvent, std::string> StreamEvent::from_json(std::string_view data) {
  auto parsed = json::parse(data, lenient);
  if (!parsed) return std::unexpected(fmt::format("{}: {}", parsed.error().display(), data));
  Value& value = *parsed;
  const std::string type(detail::type_tag(value));

  if (type == "message_start") {
    const Value message = take(value, "message");
    auto answer = types::MessageResponse::from_json(message);
    if (!answer) return std::unexpected(key_error("message", answer.error()));
    return StreamEvent{MessageStart{std::move(*answer)}};
  }
  if (type == "content_block_start") {
    const auto index = TANDEL_TRY(read_index(value));
    return StreamEvent{ContentBlockStart{index, ContentBlock::from_value(take(value, "content_block"))}};
  }
  if (type == "content_block_delta") {
    const auto index = TANDEL_TRY(read_index(value));
    return StreamEvent{ContentBlockDelta{index, TANDEL_TRY(Delta::from_value(take(value, "delta")))}};
  }
  if (type == "content_block_stop") return StreamEvent{ContentBlockStop{TANDEL_TRY(read_index(value))}};
  if (type == "message_delta") {
    const Value delta = take(value, "delta");
    auto body = MessageDeltaBody::from_json(delta);
    if (!body) return std::unexpected(key_error("delta", body.error()));
    Value usage = take(value, "usage");
    // A missing or null usage becomes nullopt, which lets Accumulator::apply leave the usage it
    // already holds untouched.
    return StreamEvent{MessageDelta{std::move(*body), usage.is_null() ? std::nullopt : std::optional(std::move(usage))}};
  }
  if (type == "message_stop") return StreamEvent{MessageStop{}};
  if (type == "ping") return StreamEvent{Ping{}};
  if (type == "error") {
    const Value error = take(value, "error");
    auto body = error::ErrorBody::from_json(error);
    if (!body) return std::unexpected(key_error("error", body.error()));
    return StreamEvent{Error{std::move(*body)}};
  }
  return StreamEvent{Unknown{std::move(value)}};
}

// ---- Accumulator ----------------------------------------------------------

std::expected<void, std::string> apply_delta(ContentBlock& block, const Delta& delta, std::string& partial_input) {
  // Used when a known delta kind meets a block that cannot hold it. The text names both, and the
  // error ends the stream once it reaches MessageStream.
  auto refuse = [&]() -> std::expected<void, std::string> {
    return std::unexpected(fmt::format("{} for a {} block", delta.diagnostic(), block.kind()));
  };
  // Tested before the block's kind, so an unknown delta is skipped even for blocks that refuse
  // every known one.
  if (std::holds_alternative<Delta::Unknown>(delta.kind)) return {};

  if (auto* text = block.as<types::TextBlock>()) {
    if (const auto* d = std::get_if<Delta::Text>(&delta.kind)) {
      text->text += d->text;
      return {};
    }
    if (const auto* d = std::get_if<Delta::Citation>(&delta.kind)) {
      // try_emplace keeps a list that came with the block or grew from earlier deltas. A
      // "citations" that is present but not an array, such as null, is replaced by an empty one so
      // that push_back has a list to extend.
      auto [it, inserted] = text->extra.try_emplace("citations", Value::array());
      if (!it->second.is_array()) it->second = Value::array();
      it->second.push_back(d->citation);
      return {};
    }
    return refuse();
  }
  if (block.as<types::ToolUseBlock>()) {
    if (const auto* d = std::get_if<Delta::InputJson>(&delta.kind)) {
      // A fragment need not be valid JSON by itself: {"pa and th":1} parse only once joined. They
      // are therefore gathered as text here and parsed at content_block_stop.
      partial_input += d->partial_json;
      return {};
    }
    return refuse();
  }
  if (auto* thinking = block.as<types::ThinkingBlock>()) {
    if (const auto* d = std::get_if<Delta::Thinking>(&delta.kind)) {
      thinking->thinking += d->thinking;
      return {};
    }
    if (const auto* d = std::get_if<Delta::Signature>(&delta.kind)) {
      // Assigned, not appended: a later signature replaces the earlier one, unlike the thinking
      // text above.
      thinking->signature = d->signature;
      return {};
    }
    return refuse();
  }
  if (auto* raw = block.as<types::RawBlock>()) {
    // A kind this system does not know takes every delta it could carry.
    if (const auto* d = std::get_if<Delta::InputJson>(&delta.kind)) {
      partial_input += d->partial_json;
      return {};
    }
    // Without an object there is no key to write to, so the delta is dropped without an error. A
    // citation for a raw block is dropped too, as no branch below handles it.
    if (!raw->value.is_object()) return {};
    if (const auto* d = std::get_if<Delta::Text>(&delta.kind)) append_text(raw->value, "text", d->text);
    else if (const auto* d = std::get_if<Delta::Thinking>(&delta.kind)) append_text(raw->value, "thinking", d->thinking);
    else if (const auto* d = std::get_if<Delta::Signature>(&delta.kind)) raw->value["signature"] = d->signature;
    return {};
  }
  return refuse();  // image, tool_result, redacted_thinking
}

// Keeps the order rule: message_start comes exactly once, ping, error and unknown events may come
// at any time and change nothing, and all others need the answer to exist. A returned error does
// not undo what was already applied, so the accumulator should not be fed further after one.
std::expected<void, std::string> Accumulator::apply(const StreamEvent& event) {
  if (const auto* start = event.as<StreamEvent::MessageStart>()) {
    if (answer_) return std::unexpected("second message_start");
    // Cloned because the event is const here and MessageStream::handle still returns it to its
    // caller.
    answer_ = start->message.clone();
    return {};
  }
  if (event.as<StreamEvent::Ping>() || event.as<StreamEvent::Error>() || event.as<StreamEvent::Unknown>()) return {};
  if (!answer_) return std::unexpected("event before message_start");
  auto& content = answer_->content;

  if (const auto* start = event.as<StreamEvent::ContentBlockStart>()) {
    // Blocks may not leave a gap. With two blocks held, index 2 appends, 0 or 1 replaces the
    // existing block, and 3 is refused.
    if (start->index > content.size())
      return std::unexpected(fmt::format("content_block_start for index {} out of order", start->index));
    if (start->index == content.size()) content.push_back(start->block.clone());
    else content[start->index] = start->block.clone();
    // Drops fragments gathered for a block that was just replaced; otherwise they would be joined
    // to the new block's input.
    partial_inputs_.erase(start->index);
    return {};
  }
  if (const auto* d = event.as<StreamEvent::ContentBlockDelta>()) {
    if (d->index >= content.size()) return std::unexpected(fmt::format("delta for unknown block {}", d->index));
    // Creates an empty entry for any block that gets a delta, text blocks included, so an entry
    // alone does not mean there is tool input.
    std::string& partial = partial_inputs_[d->index];
    TANDEL_TRY_VOID(apply_delta(content[d->index], d->delta, partial));
    // Checked after the append, so the buffer can pass the limit by one fragment before the
    // failure. With a limit of 10, fragments of 6 and 4 bytes pass and 6 and 5 fail.
    if (partial.size() > input_limit_)
      return std::unexpected(fmt::format("tool input of block {} is larger than {} bytes", d->index, input_limit_));
    return {};
  }
  if (const auto* stop = event.as<StreamEvent::ContentBlockStop>()) {
    const auto i = stop->index;
    if (i >= content.size()) return std::unexpected(fmt::format("stop for unknown block {}", i));
    // Taking the entry out of the map means a repeated stop finds nothing and leaves the parsed
    // input alone.
    const auto node = partial_inputs_.extract(i);
    // Without fragments the block keeps the input it had at its start, and the empty text is not
    // handed to the parser, which would reject it.
    if (node.empty() || node.mapped().empty()) return {};
    const std::string& text = node.mapped();
    auto input = json::parse(text, lenient);
    if (!input)
      return std::unexpected(
          fmt::format("tool input of block {} is not JSON ({}): {}", i, input.error().display(), text));
    ContentBlock& block = content[i];
    if (auto* tool = block.as<types::ToolUseBlock>()) {
      tool->input = std::move(*input);
      return {};
    }
    if (auto* raw = block.as<types::RawBlock>(); raw && raw->value.is_object()) {
      raw->value["input"] = std::move(*input);
      return {};
    }
    // Reached by a raw block whose value is not an object: apply_delta gathered its fragments, but
    // there is no key to store the result under.
    return std::unexpected(fmt::format("input JSON for a {} block", block.kind()));
  }
  if (const auto* d = event.as<StreamEvent::MessageDelta>()) {
    // Reason and sequence are overwritten even when the event has none, so the last message_delta
    // decides them. Details and usage change only when the event brings them.
    answer_->stop_reason = d->delta.stop_reason;
    answer_->stop_sequence = d->delta.stop_sequence;
    if (d->delta.stop_details) answer_->stop_details = d->delta.stop_details->clone();
    if (d->usage) answer_->usage.apply_delta(*d->usage);
    return {};
  }
  if (event.as<StreamEvent::MessageStop>()) stopped_ = true;
  return {};
}

// Callable only on an rvalue, as it moves the answer out. Both tests are needed: a body may end
// before any message, or in the middle of one, and a partial answer is not returned.
std::expected<types::MessageResponse, std::string> Accumulator::finish() && {
  if (!answer_) return std::unexpected("stream ended before message_start");
  if (!stopped_) return std::unexpected("stream ended before message_stop");
  return std::move(*answer_);
}

}  // namespace anthropic::stream
