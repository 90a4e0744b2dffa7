// Content blocks: reading each kind's record, writing it back, and the rule that
// keeps every block whose record would not write back the same JSON as raw JSON.
#include <fmt/format.h>

#include "anthropic/types.hpp"
#include "read_helpers.hpp"
#include "tandel_base/try.hpp"

namespace anthropic::types {

namespace json = tandel_base::json;

namespace {

using json::Writer;

// A null marker is accepted and read as no marker. The block does not lose the null by this:
// writes_back later refuses a "cache_control" that is not an object, so such a block stays raw.
std::expected<std::optional<CacheControl>, JsonError> optional_marker(const Value& v) {
  if (v.is_null()) return std::optional<CacheControl>{};
  auto marker = TANDEL_TRY(CacheControl::from_json(v));
  return std::optional<CacheControl>(std::move(marker));
}

// Walks the members of a block object, skipping its "type": known keys go to
// `take`, which answers whether it knew the key; the rest are kept.
template <class Take>
std::expected<void, JsonError> read_members(const Value& object, Extra& extra, Take&& take) {
  // An error from `take` ends the walk at once and can leave `extra` partly filled; the readers
  // then return the error and discard their half-built record.
  for (const auto& [key, value] : object.items()) {
    // ContentBlock::write emits "type" from kind(), so a copy kept in `extra` would be written a
    // second time.
    if (key == "type") continue;
    const bool known = TANDEL_TRY(take(key, value));
    if (!known) extra.emplace(key, value);
  }
  return {};
}

// Readers call this after the whole walk, since members may come in any order. They pass a
// seen-flag instead of testing the field for emptiness, so that an empty text such as "text": ""
// still counts as present.
std::expected<void, JsonError> require(bool present, std::string_view name) {
  if (!present) return std::unexpected(json::missing_field(name));
  return {};
}

// Pattern shared by the readers below: the callback fills known fields and returns true, or
// returns false to have the key kept. For example {"type":"text","text":"hi","note":1} gives text
// "hi" and an `extra` of {"note": 1}. A known key with a value of the wrong type fails the whole
// read, which makes the block raw.
std::expected<TextBlock, JsonError> read_text(const Value& object) {
  TextBlock b;
  bool has_text = false;
  TANDEL_TRY_VOID(read_members(object, b.extra, [&](const std::string& key, const Value& v) -> std::expected<bool, JsonError> {
    if (key == "text") {
      b.text = TANDEL_TRY(json::as<std::string>(v));
      has_text = true;
    } else if (key == "cache_control") {
      b.cache_control = TANDEL_TRY(optional_marker(v));
    } else {
      return false;
    }
    return true;
  }));
  TANDEL_TRY_VOID(require(has_text, "text"));
  return b;
}

std::expected<ImageBlock, JsonError> read_image(const Value& object) {
  ImageBlock b;
  bool has_source = false;
  TANDEL_TRY_VOID(read_members(object, b.extra, [&](const std::string& key, const Value& v) -> std::expected<bool, JsonError> {
    if (key == "source") {
      b.source = TANDEL_TRY(ImageSource::from_json(v));
      has_source = true;
    } else if (key == "cache_control") {
      b.cache_control = TANDEL_TRY(optional_marker(v));
    } else {
      return false;
    }
    return true;
  }));
  TANDEL_TRY_VOID(require(has_source, "source"));
  return b;
}

std::expected<ToolUseBlock, JsonError> read_tool_use(const Value& object) {
  ToolUseBlock b;
  bool has_id = false, has_name = false, has_input = false;
  TANDEL_TRY_VOID(read_members(object, b.extra, [&](const std::string& key, const Value& v) -> std::expected<bool, JsonError> {
    if (key == "id") {
      b.id = TANDEL_TRY(json::as<std::string>(v));
      has_id = true;
    } else if (key == "name") {
      b.name = TANDEL_TRY(json::as<std::string>(v));
      has_name = true;
    } else if (key == "input") {
      // Copied without any type check, so tool input of any shape is kept. The flag is what tells
      // "input": null, which is valid and written back as null, from a missing "input", which
      // fails below.
      b.input = v;  // null is a value here
      has_input = true;
    } else if (key == "cache_control") {
      b.cache_control = TANDEL_TRY(optional_marker(v));
    } else {
      return false;
    }
    return true;
  }));
  TANDEL_TRY_VOID(require(has_id, "id"));
  TANDEL_TRY_VOID(require(has_name, "name"));
  TANDEL_TRY_VOID(require(has_input, "input"));
  return b;
}

std::expected<ToolResultBlock, JsonError> read_tool_result(const Value& object) {
  ToolResultBlock b;
  bool has_id = false;
  TANDEL_TRY_VOID(read_members(object, b.extra, [&](const std::string& key, const Value& v) -> std::expected<bool, JsonError> {
    if (key == "tool_use_id") {
      b.tool_use_id = TANDEL_TRY(json::as<std::string>(v));
      has_id = true;
    } else if (key == "content") {
      // Null content is read as absent here, and so is a null "is_error". The record can't show
      // the difference afterwards, so writes_back looks at the original object and keeps such a
      // block raw.
      if (!v.is_null()) b.content = TANDEL_TRY(ToolResultContent::from_json(v));
    } else if (key == "is_error") {
      if (!v.is_null()) b.is_error = TANDEL_TRY(json::as<bool>(v));
    } else if (key == "cache_control") {
      b.cache_control = TANDEL_TRY(optional_marker(v));
    } else {
      return false;
    }
    return true;
  }));
  TANDEL_TRY_VOID(require(has_id, "tool_use_id"));
  return b;
}

// There is no branch for "cache_control": on a thinking block that key lands in `extra` and is
// written back as it came. This matches set_cache_control, which refuses this kind.
std::expected<ThinkingBlock, JsonError> read_thinking(const Value& object) {
  ThinkingBlock b;
  bool has_thinking = false, has_signature = false;
  TANDEL_TRY_VOID(read_members(object, b.extra, [&](const std::string& key, const Value& v) -> std::expected<bool, JsonError> {
    if (key == "thinking") {
      b.thinking = TANDEL_TRY(json::as<std::string>(v));
      has_thinking = true;
    } else if (key == "signature") {
      b.signature = TANDEL_TRY(json::as<std::string>(v));
      has_signature = true;
    } else {
      return false;
    }
    return true;
  }));
  TANDEL_TRY_VOID(require(has_thinking, "thinking"));
  TANDEL_TRY_VOID(require(has_signature, "signature"));
  return b;
}

std::expected<RedactedThinkingBlock, JsonError> read_redacted(const Value& object) {
  RedactedThinkingBlock b;
  bool has_data = false;
  TANDEL_TRY_VOID(read_members(object, b.extra, [&](const std::string& key, const Value& v) -> std::expected<bool, JsonError> {
    if (key != "data") return false;
    b.data = TANDEL_TRY(json::as<std::string>(v));
    has_data = true;
    return true;
  }));
  TANDEL_TRY_VOID(require(has_data, "data"));
  return b;
}

// Picks the reader by the exact type word. The words must agree with those kind() returns, because
// write() puts that word back as "type". The error matters only as a sign of failure: typed_block
// drops it and the block is kept raw.
std::expected<ContentBlock, JsonError> read_typed(const Value& object, std::string_view type) {
  auto wrap = [](auto r) -> std::expected<ContentBlock, JsonError> {
    if (!r) return std::unexpected(std::move(r).error());
    return ContentBlock(std::move(*r));
  };
  if (type == "text") return wrap(read_text(object));
  if (type == "image") return wrap(read_image(object));
  if (type == "tool_use") return wrap(read_tool_use(object));
  if (type == "tool_result") return wrap(read_tool_result(object));
  if (type == "thinking") return wrap(read_thinking(object));
  if (type == "redacted_thinking") return wrap(read_redacted(object));
  return std::unexpected(JsonError{"unknown block type"});
}

// Without a marker nothing is written, not even a null. Otherwise a block that came without
// "cache_control" would gain a key on its way back.
void write_marker(Writer& w, const std::optional<CacheControl>& marker) {
  if (!marker) return;
  w.key("cache_control");
  marker->write(w);
}

// Keys come out in the map's ascending order. Records filled by the readers hold no known key in
// `extra`; code that fills `extra` by hand must keep to that, or the object gets the same key
// twice.
void write_extra(Writer& w, const Extra& extra) {
  for (const auto& [key, value] : extra) w.member(key, value);
}

constexpr char base64_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string_view word(Role role) {
  switch (role) {
    case Role::User: return "user";
    case Role::Assistant: return "assistant";
    case Role::System: return "system";
  }
  // Reached only by a value outside the enumerators.
  return "user";
}

std::expected<Role, JsonError> read_role(const Value& value) {
  if (!value.is_string()) return std::unexpected(json::invalid_type(value, "enum Role"));
  const auto& text = value.get_ref<const std::string&>();
  // Matching against word() keeps reading and writing on one spelling; the comparison is exact, so
  // "User" fails. A new role must be added to this list, to word() and to the error text.
  for (Role r : {Role::User, Role::Assistant, Role::System})
    if (text == word(r)) return r;
  return std::unexpected(
      JsonError{fmt::format("unknown variant `{}`, expected one of `user`, `assistant`, `system`", text)});
}

std::expected<CacheControl, JsonError> CacheControl::from_json(const Value& value) {
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct CacheControl"));
  CacheControl marker;
  marker.type = TANDEL_TRY(obj.required<std::string>("type"));
  marker.ttl = TANDEL_TRY(obj.optional<std::string>("ttl"));
  return marker;
}

// An absent ttl is left out altogether, so ephemeral() is written as {"type":"ephemeral"}.
void CacheControl::write(Writer& w) const {
  w.begin_object().member("type", type);
  if (ttl) w.member("ttl", *ttl);
  w.end_object();
}

// Members that do not belong to the source's type are ignored here without an error. Within a
// block, writes_back detects them by counting the members, so nothing is lost there; a direct
// caller gets no such check.
std::expected<ImageSource, JsonError> ImageSource::from_json(const Value& value) {
  const auto obj = TANDEL_TRY(json::Object::of(value, "internally tagged enum ImageSource"));
  const Value* tag = obj.find("type");
  if (tag == nullptr) return std::unexpected(json::missing_field("type"));
  if (!tag->is_string()) return std::unexpected(json::invalid_type(*tag, "a string"));
  const auto& type = tag->get_ref<const std::string&>();
  if (type == "base64") {
    Base64 s;
    s.media_type = TANDEL_TRY(obj.required<std::string>("media_type"));
    s.data = TANDEL_TRY(obj.required<std::string>("data"));
    return ImageSource{std::move(s)};
  }
  if (type == "url") return ImageSource{Url{TANDEL_TRY(obj.required<std::string>("url"))}};
  if (type == "file") return ImageSource{File{TANDEL_TRY(obj.required<std::string>("file_id"))}};
  // For an image block this failure is not final: typed_block turns it into a raw block, so a
  // source of an unknown type survives unchanged.
  return std::unexpected(
      JsonError{fmt::format("unknown variant `{}`, expected one of `base64`, `url`, `file`", type)});
}

void ImageSource::write(Writer& w) const {
  w.begin_object();
  if (const auto* s = std::get_if<Base64>(&kind)) {
    w.member("type", "base64").member("media_type", s->media_type).member("data", s->data);
  } else if (const auto* u = std::get_if<Url>(&kind)) {
    w.member("type", "url").member("url", u->url);
  } else if (const auto* f = std::get_if<File>(&kind)) {
    w.member("type", "file").member("file_id", f->file_id);
  }
  w.end_object();
}

// The two shapes stay apart: a text is not turned into a list with one text block, so each is
// written back in the form it came in. Odd list elements do not fail the read, as list_from_json
// keeps them raw.
std::expected<ToolResultContent, JsonError> ToolResultContent::from_json(const Value& value) {
  if (value.is_string()) return ToolResultContent{value.get<std::string>()};
  if (value.is_array()) return ToolResultContent{TANDEL_TRY(ContentBlock::list_from_json(value))};
  return std::unexpected(json::invalid_type(value, "a text or a list of blocks"));
}

namespace {

// One text, or a list of blocks: the shape of a message's and a tool result's content.
void write_content(Writer& w, const std::variant<std::string, std::vector<ContentBlock>>& content) {
  if (const auto* text = std::get_if<std::string>(&content)) {
    w.string(*text);
    return;
  }
  w.begin_array();
  for (const auto& b : std::get<std::vector<ContentBlock>>(content)) b.write(w);
  w.end_array();
}

}  // namespace

void ToolResultContent::write(Writer& w) const { write_content(w, kind); }

namespace {

// Whether a block object that its kind's reader took writes back as the same
// JSON. The readers keep every member as it came except for a few they drop
// or normalise: a null marker, flag or tool-result content (read as absent),
// a marker's null "ttl" or members other than "type" and "ttl", and a
// source's members beyond those of its type. Tool-result blocks nested in a
// list are read by from_value themselves, so they are exact already.
bool writes_back(const Value& object, std::string_view type) {
  // Must run only after the kind's reader has succeeded, since the checks below count on the
  // members that reader required. The two thinking kinds need no check, because their readers drop
  // nothing but "type".
  const bool marked = type == "text" || type == "image" || type == "tool_use" || type == "tool_result";
  if (marked) {
    if (const auto it = object.find("cache_control"); it != object.end()) {
      if (!it->is_object()) return false;
      // {"type":"ephemeral","ttl":"1h"} passes. A null "ttl" or any third key would be missing
      // from the written marker, so either one makes the block raw.
      for (const auto& [key, v] : it->items())
        if (key != "type" && !(key == "ttl" && !v.is_null())) return false;
    }
  }
  if (type == "image") {
    // The lookup has no fallback for a missing "source"; read_image has already required it.
    const Value& source = object.at("source");
    const auto tag = detail::type_tag(source);
    // The reader has found all members its type needs, so a count is enough: "base64" has type,
    // media_type and data, which is 3, while "url" and "file" have type and one more, which is 2.
    // A url source with an added "detail" key has 3 members, not 2, and keeps the block raw. A new
    // source type, or a new member of one, must be counted here too.
    return source.size() == (tag == "base64" ? 3u : 2u);
  }
  if (type == "tool_result") {
    for (const char* key : {"content", "is_error"})
      if (const auto it = object.find(key); it != object.end() && it->is_null()) return false;
  }
  return true;
}

}  // namespace

namespace {

// The typed record of a block, when it writes back exactly; else none and
// the caller keeps the value raw.
std::optional<ContentBlock> typed_block(const Value& value) {
  const auto type = detail::type_tag(value);
  // Reading comes before the writes_back test below, which relies on it. `value` is only read and
  // copied from, so the caller still has it whole for the raw form.
  auto typed = read_typed(value, type);
  // Typed only when nothing was dropped or normalised on the way.
  if (!typed || !writes_back(value, type)) return std::nullopt;
  return std::move(*typed);
}

}  // namespace

ContentBlock ContentBlock::from_value(Value value) {
  // The value is moved into the raw block only once the typed attempt has failed; moving it
  // earlier would leave nothing to read.
  if (auto typed = typed_block(value)) return std::move(*typed);
  return RawBlock{std::move(value)};
}

// Fails only when the value itself is not an array. Each element follows the same typed-or-raw
// rule as from_value, and order and count are kept, so an element that can't be typed takes its
// place in the list as a raw block.
std::expected<std::vector<ContentBlock>, JsonError> ContentBlock::list_from_json(const Value& value) {
  if (!value.is_array()) return std::unexpected(json::invalid_type(value, "a sequence"));
  std::vector<ContentBlock> blocks;
  blocks.reserve(value.size());
  // Only a block kept raw needs a copy of its value.
  for (const auto& element : value) {
    if (auto typed = typed_block(element)) blocks.push_back(std::move(*typed));
    else blocks.push_back(RawBlock{element});
  }
  return blocks;
}

std::string base64(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Four characters for every three bytes or part of them: 4 bytes give (4 + 2) / 3 * 4 = 8
  // characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 3 <= size because size - 3 would wrap around for inputs shorter than three
  // bytes.
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes form one 24-bit number that is cut into four 6-bit indexes, highest first. The
    // bytes 4D 61 6E give 19, 22, 5 and 46, which is "TWFu".
    const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += base64_alphabet[(n >> 18) & 63];
    out += base64_alphabet[(n >> 12) & 63];
    out += base64_alphabet[(n >> 6) & 63];
    out += base64_alphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left over; the missing low bits count as zero and '=' fills the group
    // to four characters. The byte 4D alone gives "TQ==", and 4D 61 gives "TWE=".
    const std::uint32_t n = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    out += base64_alphabet[(n >> 18) & 63];
    out += base64_alphabet[(n >> 12) & 63];
    out += rest == 2 ? base64_alphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// The media type is taken as given, without a check against the bytes. The block starts without a
// marker; set_cache_control can add one.
ContentBlock ContentBlock::image_base64(std::string_view media_type, std::span<const std::uint8_t> bytes) {
  return ImageBlock{ImageSource{ImageSource::Base64{std::string(media_type), base64(bytes)}}, std::nullopt, {}};
}

std::string ContentBlock::kind() const {
  struct Visitor {
    std::string operator()(const TextBlock&) const { return "text"; }
    std::string operator()(const ImageBlock&) const { return "image"; }
    std::string operator()(const ToolUseBlock&) const { return "tool_use"; }
    std::string operator()(const ToolResultBlock&) const { return "tool_result"; }
    std::string operator()(const ThinkingBlock&) const { return "thinking"; }
    std::string operator()(const RedactedThinkingBlock&) const { return "redacted_thinking"; }
    // A raw block can answer with a known word too, for instance a "text" block that was kept raw
    // for its null marker. To learn whether a typed record is present, use as<>() and not this
    // word.
    std::string operator()(const RawBlock& raw) const { return std::string(detail::type_tag(raw.value)); }
  };
  return std::visit(Visitor{}, block);
}

// Replaces a marker that is already there. The visitor refers to this function's own copy of the
// marker and moves it into the slot. Raw blocks refuse even when their type word is one that takes
// markers, so a caller that must place a marker has to look at the result.
bool ContentBlock::set_cache_control(CacheControl marker) {
  struct Visitor {
    CacheControl& marker;
    bool set(std::optional<CacheControl>& slot) const {
      slot = std::move(marker);
      return true;
    }
    bool operator()(TextBlock& b) const { return set(b.cache_control); }
    bool operator()(ImageBlock& b) const { return set(b.cache_control); }
    bool operator()(ToolUseBlock& b) const { return set(b.cache_control); }
    bool operator()(ToolResultBlock& b) const { return set(b.cache_control); }
    bool operator()(ThinkingBlock&) const { return false; }
    bool operator()(RedactedThinkingBlock&) const { return false; }
    bool operator()(RawBlock&) const { return false; }
  };
  return std::visit(Visitor{marker}, block);
}

void ContentBlock::write(Writer& w) const {
  // Raw blocks leave before begin_object, because their value already is the complete block,
  // "type" included.
  if (const auto* raw = as<RawBlock>()) {
    w.value(raw->value);
    return;
  }
  w.begin_object().member("type", kind());
  struct Visitor {
    Writer& w;
    void operator()(const TextBlock& b) const {
      w.member("text", b.text);
      write_marker(w, b.cache_control);
      write_extra(w, b.extra);
    }
    void operator()(const ImageBlock& b) const {
      w.key("source");
      b.source.write(w);
      write_marker(w, b.cache_control);
      write_extra(w, b.extra);
    }
    void operator()(const ToolUseBlock& b) const {
      w.member("id", b.id).member("name", b.name).member("input", b.input);
      write_marker(w, b.cache_control);
      write_extra(w, b.extra);
    }
    void operator()(const ToolResultBlock& b) const {
      w.member("tool_use_id", b.tool_use_id);
      if (b.content) {
        w.key("content");
        b.content->write(w);
      }
      // Tests whether the flag is present, not what it says, so an explicit false is written as
      // false and only an absent flag is left out.
      if (b.is_error) w.member("is_error", *b.is_error);
      write_marker(w, b.cache_control);
      write_extra(w, b.extra);
    }
    void operator()(const ThinkingBlock& b) const {
      w.member("thinking", b.thinking).member("signature", b.signature);
      write_extra(w, b.extra);
    }
    void operator()(const RedactedThinkingBlock& b) const {
      w.member("data", b.data);
      write_extra(w, b.extra);
    }
    // std::visit needs an overload for each alternative; raw blocks have already returned above.
    void operator()(const RawBlock&) const {}
  };
  std::visit(Visitor{w}, block);
  w.end_object();
}

std::string ContentBlock::to_json() const {
  std::string out;
  Writer w(out);
  write(w);
  return out;
}

Value ContentBlock::to_value() const {
  if (const auto* raw = as<RawBlock>()) return raw->value;
  // Goes through the text form so that write() remains the one place that defines a typed block's
  // members. The cost is a full write and parse per call. Should the parse fail, the caller gets a
  // default Value and no error.
  auto value = json::parse(to_json());
  return value ? std::move(*value) : Value();
}

void Message::write(Writer& w) const {
  w.begin_object().member("role", word(role)).key("content");
  // Shares its writer with tool results, so a plain text stays a JSON string and a list becomes an
  // array, an empty list being written as [].
  write_content(w, content.kind);
  w.end_object();
}

std::string Message::to_json() const {
  std::string out;
  Writer w(out);
  write(w);
  return out;
}

}  // namespace anthropic::types
