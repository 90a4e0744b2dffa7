// Model answers, their stop reason and token usage, and the effort and
// thinking-display hints.
#include <array>

#include <fmt/format.h>

#include "anthropic/quoted.hpp"
#include "anthropic/types.hpp"
#include "read_helpers.hpp"
#include "tandel_base/try.hpp"

namespace anthropic::types {

namespace json = tandel_base::json;

namespace {

// The position of a word is its StopReason::Kind number: from() casts the index to Kind and word()
// indexes with the kind, so "tool_use" at index 3 must be the kind with value 3. Adding or moving
// a word here needs the same change in the enum.
constexpr std::array<std::string_view, 7> stop_words = {
    "end_turn", "max_tokens", "stop_sequence", "tool_use", "pause_turn", "refusal", "model_context_window_exceeded",
};

using detail::optional_of;

}  // namespace

// ---- Stop reason and details ---------------------------------------------

StopReason StopReason::from(std::string_view word) {
  // The match is exact and case-sensitive, so "End_Turn" is not found here and goes on to Other.
  for (std::size_t i = 0; i < stop_words.size(); ++i)
    if (word == stop_words[i]) return StopReason(static_cast<Kind>(i));
  // A word outside the table, the empty one included, is kept as it came, so word() can give it
  // back unchanged.
  StopReason r(Other);
  r.other_ = std::string(word);
  return r;
}

std::string_view StopReason::word() const {
  // For Other the view points into this object's own string and must not outlive it; the table's
  // words last for the whole program. Other is tested first so that it is never used as an index.
  return kind_ == Other ? std::string_view(other_) : stop_words[kind_];
}

std::expected<StopDetails, JsonError> StopDetails::from_json(const Value& value) {
  // Called only for its error: a value that is not an object ends the read here, before items()
  // walks it.
  TANDEL_TRY(json::Object::of(value, "struct StopDetails"));
  StopDetails d;
  // No key is required, so {} reads as details with nothing set. A null in one of the three named
  // fields also reads as absent, while unknown keys, nulls included, are kept in extra.
  for (const auto& [key, v] : value.items()) {
    if (key == "type") d.type = TANDEL_TRY(optional_of<std::string>(v));
    else if (key == "category") d.category = TANDEL_TRY(optional_of<std::string>(v));
    else if (key == "explanation") d.explanation = TANDEL_TRY(optional_of<std::string>(v));
    else d.extra.emplace(key, v);
  }
  return d;
}

// ---- Usage ----------------------------------------------------------------

std::expected<CacheCreation, JsonError> CacheCreation::from_json(const Value& value) {
  CacheCreation c;
  // The counts may also come as an array, by position: the 5m count first, then the 1h count. [10]
  // sets the first to 10 and leaves the second as constructed, [] sets neither, and three elements
  // are an error.
  if (value.is_array()) {
    if (value.size() > 2)
      return std::unexpected(JsonError{
          fmt::format("invalid length {}, expected struct CacheCreation with 2 elements", value.size())});
    if (value.size() > 0) c.ephemeral_5m_input_tokens = TANDEL_TRY(json::as<std::uint64_t>(value[0]));
    if (value.size() > 1) c.ephemeral_1h_input_tokens = TANDEL_TRY(json::as<std::uint64_t>(value[1]));
    return c;
  }
  // The object form looks its two keys up by name. Other keys are dropped here, whereas Usage
  // keeps its unknown ones.
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct CacheCreation"));
  if (const Value* v = obj.find("ephemeral_5m_input_tokens")) c.ephemeral_5m_input_tokens = TANDEL_TRY(json::as<std::uint64_t>(*v));
  if (const Value* v = obj.find("ephemeral_1h_input_tokens")) c.ephemeral_1h_input_tokens = TANDEL_TRY(json::as<std::uint64_t>(*v));
  return c;
}

std::expected<Usage, JsonError> Usage::from_json(const Value& value) {
  TANDEL_TRY(json::Object::of(value, "struct Usage"));
  Usage u;
  // No count is checked for presence: a missing key leaves its field as constructed.
  for (const auto& [key, v] : value.items()) {
    if (key == "input_tokens") {
      u.input_tokens = TANDEL_TRY(json::as<std::uint64_t>(v));
    } else if (key == "output_tokens") {
      u.output_tokens = TANDEL_TRY(json::as<std::uint64_t>(v));
    } else if (key == "cache_creation_input_tokens") {
      u.cache_creation_input_tokens = TANDEL_TRY(optional_of<std::uint64_t>(v));
    } else if (key == "cache_read_input_tokens") {
      u.cache_read_input_tokens = TANDEL_TRY(optional_of<std::uint64_t>(v));
    } else if (key == "cache_creation") {
      // Null must be caught here, because CacheCreation::from_json takes an array or an object and
      // has no reading for null.
      if (!v.is_null()) u.cache_creation = TANDEL_TRY(CacheCreation::from_json(v));
    } else if (key == "service_tier") {
      u.service_tier = TANDEL_TRY(optional_of<std::string>(v));
    } else {
      // Kept so that write() can put the key back, which also carries it through the JSON round
      // trip in apply_delta().
      u.extra.emplace(key, v);
    }
  }
  return u;
}

std::expected<Usage, JsonError> Usage::from_text(std::string_view text) {
  // Bad JSON and a wrong shape both come back as the same error type, so a caller has one failure
  // to handle.
  const Value value = TANDEL_TRY(json::parse(text));
  return from_json(value);
}

void Usage::write(json::Writer& w) const {
  // The two main counts are written even when they are zero; the optional fields below are left
  // out when absent, so a field read as null is not written back as null.
  w.begin_object().member("input_tokens", input_tokens).member("output_tokens", output_tokens);
  if (cache_creation_input_tokens) w.member("cache_creation_input_tokens", *cache_creation_input_tokens);
  if (cache_read_input_tokens) w.member("cache_read_input_tokens", *cache_read_input_tokens);
  // Both counts are written whichever form was read: [10] comes back as an object with both keys.
  if (cache_creation) {
    w.key("cache_creation")
        .begin_object()
        .member("ephemeral_5m_input_tokens", cache_creation->ephemeral_5m_input_tokens)
        .member("ephemeral_1h_input_tokens", cache_creation->ephemeral_1h_input_tokens)
        .end_object();
  }
  if (service_tier) w.member("service_tier", *service_tier);
  // from_json() puts a key in extra only when no named field takes it, so a usage that was read
  // does not write the same key twice.
  for (const auto& [key, value] : extra) w.member(key, value);
  w.end_object();
}

std::string Usage::to_json() const {
  std::string out;
  json::Writer w(out);
  write(w);
  return out;
}

Value Usage::to_value() const {
  // Going through the text keeps write() the one place that decides the JSON shape.
  auto value = json::parse(to_json());
  return value ? std::move(*value) : Value();
}

// Merges at the top level, and new values replace old ones rather than adding to them. With input
// 10 and output 1, the delta {"output_tokens":25,"input_tokens":null} gives input 10 and output
// 25. A cache_creation object is replaced whole, so a delta that names one of its counts does not
// keep the other.
void Usage::apply_delta(const Value& delta) {
  if (!delta.is_object()) return;
  Value merged = to_value();
  for (const auto& [key, value] : delta.items()) {
    // A null means no news. Copied over, it would clear an optional field that an earlier event
    // had set.
    if (!value.is_null()) merged[key] = value;
  }
  // All or nothing: a delta that does not read back as a usage changes nothing.
  if (auto read = from_json(merged)) *this = std::move(*read);
}

// ---- Answers --------------------------------------------------------------

std::expected<MessageResponse, JsonError> MessageResponse::from_json(const Value& value) {
  TANDEL_TRY(json::Object::of(value, "struct MessageResponse"));
  MessageResponse m;
  // The fields themselves cannot show whether a key was there, since an empty id is still an id;
  // these flags tell missing from empty.
  bool has_id = false, has_model = false, has_role = false, has_content = false;
  for (const auto& [key, v] : value.items()) {
    if (key == "id") {
      m.id = TANDEL_TRY(json::as<std::string>(v));
      has_id = true;
    } else if (key == "model") {
      m.model = TANDEL_TRY(json::as<std::string>(v));
      has_model = true;
    } else if (key == "role") {
      m.role = TANDEL_TRY(read_role(v));
      has_role = true;
    } else if (key == "content") {
      m.content = TANDEL_TRY(ContentBlock::list_from_json(v));
      has_content = true;
    } else if (key == "stop_reason") {
      auto word = TANDEL_TRY(optional_of<std::string>(v));
      // A null stop_reason leaves the field unset, while an unknown word is still set, as Other.
      if (word) m.stop_reason = StopReason::from(*word);
    } else if (key == "stop_sequence") {
      m.stop_sequence = TANDEL_TRY(optional_of<std::string>(v));
    } else if (key == "stop_details") {
      if (!v.is_null()) m.stop_details = TANDEL_TRY(StopDetails::from_json(v));
    } else if (key == "usage") {
      // Unlike stop_details, a null here is not skipped: it goes to Usage::from_json() like any
      // other value.
      m.usage = TANDEL_TRY(Usage::from_json(v));
    } else {
      // "type" has no branch above, so it lands here too and is not checked.
      m.extra.emplace(key, v);
    }
  }
  // The checks run in a fixed order and the first gap is the one reported: {} says that id is
  // missing, whatever else is.
  if (!has_id) return std::unexpected(json::missing_field("id"));
  if (!has_model) return std::unexpected(json::missing_field("model"));
  if (!has_role) return std::unexpected(json::missing_field("role"));
  if (!has_content) return std::unexpected(json::missing_field("content"));
  return m;
}

// Joins the text blocks in order with nothing between them and passes over other kinds: "a", a
// tool use and "b" give "ab".
std::string MessageResponse::text() const {
  std::string out;
  for (const auto& block : content) {
    if (const auto* t = block.as<TextBlock>()) {
      out += t->text;
    } else if (const auto* raw = block.as<RawBlock>(); raw && block.kind() == "text") {
      // A text block its record could not write back the same stays raw, for example one with
      // "cache_control":null, and its text still counts. The string check is needed because
      // {"type":"text","text":7} is raw as well; it adds nothing.
      const auto text = raw->value.find("text");
      if (text != raw->value.end() && text->is_string()) out += text->get_ref<const std::string&>();
    }
  }
  return out;
}

// ---- Effort and thinking display ------------------------------------------

namespace {
// Indexed by Effort's level: from_str() casts the position to Level and word() reads it back, so
// "medium" must be level 1.
constexpr std::array<std::string_view, 5> effort_words = {"low", "medium", "high", "xhigh", "max"};
// Indexed by ThinkingDisplay's kind, so the order must follow that enum.
constexpr std::array<std::string_view, 3> display_words = {"summarized", "omitted", "updates"};
}  // namespace

std::expected<Effort, std::string> Effort::from_str(std::string_view text) {
  for (std::size_t i = 0; i < effort_words.size(); ++i)
    if (text == effort_words[i]) return Effort(static_cast<Level>(i));
  // The words in this message are written out by hand and must be changed together with
  // effort_words.
  return std::unexpected(fmt::format("unknown effort {} (low, medium, high, xhigh, max)", quoted_form(text)));
}

std::string_view Effort::word() const { return effort_words[level_]; }

std::string_view ThinkingDisplay::word() const { return display_words[kind_]; }

}  // namespace anthropic::types
