// The conversation in the model provider's message format: messages, content
// blocks, model answers with their usage, and the effort and thinking-display
// hints.
//
// Blocks are lossless: a block is held as a typed record only when writing that
// record back gives exactly the JSON it was read from; anything else (an unknown
// kind, a known kind in another shape) is held as its raw JSON and written back
// unchanged. Typed records keep the keys they do not know in `extra`.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "anthropic/error.hpp"
#include "tandel_base/json.hpp"

namespace anthropic::types {

using Value = tandel_base::json::Value;
using JsonError = tandel_base::json::Error;
using Extra = error::Extra;

// ---- Roles and messages ---------------------------------------------------

enum class Role { User, Assistant, System };

std::string_view word(Role role);
[[nodiscard]] std::expected<Role, JsonError> read_role(const Value& value);

// The prompt-cache breakpoint of a block.
struct CacheControl {
  std::string type;
  std::optional<std::string> ttl;

  static CacheControl ephemeral() { return CacheControl{"ephemeral", std::nullopt}; }
  // Takes "type" and "ttl" only; other keys are dropped.
  [[nodiscard]] static std::expected<CacheControl, JsonError> from_json(const Value& value);
  void write(tandel_base::json::Writer& w) const;
  bool operator==(const CacheControl&) const = default;
};

class ContentBlock;

struct TextBlock {
  std::string text;
  std::optional<CacheControl> cache_control;
  Extra extra;
};

struct ImageSource {
  struct Base64 {
    std::string media_type;
    std::string data;
  };
  struct Url {
    std::string url;
  };
  struct File {
    std::string file_id;
  };
  std::variant<Base64, Url, File> kind;

  [[nodiscard]] static std::expected<ImageSource, JsonError> from_json(const Value& value);
  void write(tandel_base::json::Writer& w) const;
};

struct ImageBlock {
  ImageSource source;
  std::optional<CacheControl> cache_control;
  Extra extra;
};

struct ToolUseBlock {
  std::string id;
  std::string name;
  Value input;
  std::optional<CacheControl> cache_control;
  Extra extra;
};

// What a tool result says: one text, or a list of blocks (which may nest).
struct ToolResultContent {
  std::variant<std::string, std::vector<ContentBlock>> kind;

  [[nodiscard]] static std::expected<ToolResultContent, JsonError> from_json(const Value& value);
  void write(tandel_base::json::Writer& w) const;
};

struct ToolResultBlock {
  std::string tool_use_id;
  std::optional<ToolResultContent> content;
  std::optional<bool> is_error;  // false is a value of its own, written as false
  std::optional<CacheControl> cache_control;
  Extra extra;
};

struct ThinkingBlock {
  std::string thinking;
  std::string signature;
  Extra extra;
};

struct RedactedThinkingBlock {
  std::string data;
  Extra extra;
};

// A block held as the JSON it came in.
struct RawBlock {
  Value value;
};

class ContentBlock {
 public:
  using Text = TextBlock;
  using Image = ImageBlock;
  using ToolUse = ToolUseBlock;
  using ToolResult = ToolResultBlock;
  using Thinking = ThinkingBlock;
  using RedactedThinking = RedactedThinkingBlock;
  using Raw = RawBlock;
  using Kind = std::variant<TextBlock, ImageBlock, ToolUseBlock, ToolResultBlock, ThinkingBlock,
                            RedactedThinkingBlock, RawBlock>;

  Kind block;

  ContentBlock() : block(RawBlock{}) {}
  template <class B>
    requires std::is_constructible_v<Kind, B&&>
  ContentBlock(B&& b) : block(std::forward<B>(b)) {}

  // Never fails: what cannot be typed exactly is kept raw.
  static ContentBlock from_value(Value value);
  // An image block with the bytes as standard padded Base64, no line breaks.
  static ContentBlock image_base64(std::string_view media_type, std::span<const std::uint8_t> bytes);
  // Reads a JSON array of blocks; each element goes through from_value.
  [[nodiscard]] static std::expected<std::vector<ContentBlock>, JsonError> list_from_json(const Value& value);

  // The "type" word; for a raw block its "type" text, or empty.
  std::string kind() const;
  // True when the block takes a marker (text, image, tool_use, tool_result).
  bool set_cache_control(CacheControl marker);
  ContentBlock clone() const { return *this; }

  template <class B>
  B* as() {
    return std::get_if<B>(&block);
  }
  template <class B>
  const B* as() const {
    return std::get_if<B>(&block);
  }

  // Compact JSON text with the keys in the kind's order, then the kept keys.
  std::string to_json() const;
  void write(tandel_base::json::Writer& w) const;
  // The same keys and values as a JSON value (object keys then sort).
  Value to_value() const;
};

std::string base64(std::span<const std::uint8_t> bytes);

struct MessageContent {
  std::variant<std::string, std::vector<ContentBlock>> kind;
};

struct Message {
  Role role = Role::User;
  MessageContent content;

  std::string to_json() const;
  void write(tandel_base::json::Writer& w) const;
};

// ---- Answers and usage ----------------------------------------------------

class StopReason {
 public:
  enum Kind {
    EndTurn,
    MaxTokens,
    StopSequence,
    ToolUse,
    PauseTurn,
    Refusal,
    ModelContextWindowExceeded,
    Other,
  };

  StopReason(Kind kind = EndTurn) : kind_(kind) {}
  // Never fails: an unknown word is kept as Other.
  static StopReason from(std::string_view word);

  Kind kind() const { return kind_; }
  std::string_view word() const;
  bool operator==(const StopReason&) const = default;

 private:
  Kind kind_;
  std::string other_;
};

struct StopDetails {
  std::optional<std::string> type;
  std::optional<std::string> category;
  std::optional<std::string> explanation;
  Extra extra;

  [[nodiscard]] static std::expected<StopDetails, JsonError> from_json(const Value& value);
  StopDetails clone() const { return *this; }
};

struct CacheCreation {
  std::uint64_t ephemeral_5m_input_tokens = 0;
  std::uint64_t ephemeral_1h_input_tokens = 0;

  // An object (other keys dropped) or an array of up to two numbers.
  [[nodiscard]] static std::expected<CacheCreation, JsonError> from_json(const Value& value);
  bool operator==(const CacheCreation&) const = default;
};

struct Usage {
  std::uint64_t input_tokens = 0;
  std::uint64_t output_tokens = 0;
  std::optional<std::uint64_t> cache_creation_input_tokens;
  std::optional<std::uint64_t> cache_read_input_tokens;
  std::optional<CacheCreation> cache_creation;
  std::optional<std::string> service_tier;
  Extra extra;

  [[nodiscard]] static std::expected<Usage, JsonError> from_json(const Value& value);
  // From JSON text (the session log): a key given twice fails.
  [[nodiscard]] static std::expected<Usage, JsonError> from_text(std::string_view text);

  // Merges a "message_delta" usage: present keys replace, null keys are skipped;
  // a delta that is not an object or does not read back changes nothing.
  void apply_delta(const Value& delta);

  std::string to_json() const;
  void write(tandel_base::json::Writer& w) const;
  Value to_value() const;
};

struct MessageResponse {
  std::string id;
  std::string model;
  Role role = Role::Assistant;
  std::vector<ContentBlock> content;
  std::optional<StopReason> stop_reason;
  std::optional<std::string> stop_sequence;
  std::optional<StopDetails> stop_details;
  Usage usage;
  Extra extra;

  [[nodiscard]] static std::expected<MessageResponse, JsonError> from_json(const Value& value);
  MessageResponse clone() const { return *this; }
  // The text of its text blocks (typed, or raw with a text "text"), joined.
  std::string text() const;
};

// ---- Effort and thinking display ------------------------------------------

class Effort {
 public:
  enum Level { Low, Medium, High, XHigh, Max };

  Effort(Level level = Medium) : level_(level) {}
  // One of the five words exactly, or "unknown effort \"x\" (low, medium, high, xhigh, max)".
  [[nodiscard]] static std::expected<Effort, std::string> from_str(std::string_view text);

  Level level() const { return level_; }
  std::string_view word() const;
  bool operator==(const Effort&) const = default;

 private:
  Level level_;
};

class ThinkingDisplay {
 public:
  enum Kind { Summarized, Omitted, Updates };

  ThinkingDisplay(Kind kind = Summarized) : kind_(kind) {}
  Kind kind() const { return kind_; }
  std::string_view word() const;
  bool operator==(const ThinkingDisplay&) const = default;

 private:
  Kind kind_;
};

}  // namespace anthropic::types
