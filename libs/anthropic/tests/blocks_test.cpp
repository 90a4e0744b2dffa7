/*
 * Checks how content blocks, messages and roles are read from JSON and written back. Most tests
 * parse a text, build a ContentBlock from the value and compare the written text character by
 * character, so key order matters as well as content. A value that fits a known record becomes
 * that typed block; anything else stays a RawBlock that holds the JSON it came with. The rest
 * cover setting a cache mark, base64 image data, message writing and role names.
 */
#include <gtest/gtest.h>

#include "anthropic/types.hpp"
#include "tandel_base/json.hpp"

namespace {

using namespace anthropic::types;
namespace json = tandel_base::json;

// value() throws on bad JSON, so the text given must parse. from_value() itself has no error to
// report: what it cannot type becomes a raw block.
ContentBlock read(std::string_view text) { return ContentBlock::from_value(json::parse(text).value()); }

// Every block in the corpus: read, note typed or raw, write back, and it must
// equal the input as JSON (the written text is given where the order matters).
TEST(ContentBlock, CorpusRoundTrip) {
  // One row of the corpus, checked in both directions by the loop below.
  struct Case {
    std::string input;
    // False means that the block must be held as a RawBlock.
    bool typed;
    // The "type" text exactly as it came, also for raw blocks; empty when the value is not an
    // object or its type is missing or not a string.
    std::string kind;
    std::string written;  // empty: the written text equals the input
  };
  // Typed blocks write their own keys in a fixed order starting with "type", while raw ones write
  // all keys in ascending order, so {"type":"text","text":7} comes back as
  // {"text":7,"type":"text"}. The JSON inside a tool input is sorted in the same way. Small
  // differences decide between the two: a tool_use with "input":null is typed, but one without the
  // key is raw, since a record could not tell the two apart when writing.
  const Case cases[] = {
      // Every known kind, in its ordinary shape.
      {R"({"type":"text","text":"hi"})", true, "text", ""},
      {R"({"type":"text","text":"hi","cache_control":{"type":"ephemeral","ttl":"1h"}})", true, "text", ""},
      {R"({"type":"image","source":{"type":"base64","media_type":"image/jpeg","data":"AAAA"}})", true, "image", ""},
      {R"({"type":"image","source":{"type":"url","url":"https://x/y.jpg"}})", true, "image", ""},
      {R"({"type":"image","source":{"type":"file","file_id":"file_1"}})", true, "image", ""},
      {R"({"type":"tool_use","id":"t1","name":"look","input":{"b":[1,-2,3.5],"a":null}})", true, "tool_use",
       R"({"type":"tool_use","id":"t1","name":"look","input":{"a":null,"b":[1,-2,3.5]}})"},
      {R"({"type":"tool_use","id":"t1","name":"look","input":null})", true, "tool_use", ""},
      {R"({"type":"tool_result","tool_use_id":"t1","content":"done","is_error":false})", true, "tool_result", ""},
      {R"({"type":"tool_result","tool_use_id":"t1"})", true, "tool_result", ""},
      {R"({"type":"tool_result","tool_use_id":"t1","content":[]})", true, "tool_result", ""},
      {R"({"type":"tool_result","tool_use_id":"t1","content":""})", true, "tool_result", ""},
      {R"({"type":"tool_result","tool_use_id":"t1","content":[{"type":"text","text":"a"},5,{"no":"type"},)"
       R"({"type":"tool_result","tool_use_id":"t0","content":"nested"}]})",
       true, "tool_result", ""},
      {R"({"type":"thinking","thinking":"hmm","signature":""})", true, "thinking", ""},
      {R"({"type":"redacted_thinking","data":"xyz"})", true, "redacted_thinking", ""},
      // Kept keys follow the kind's own keys, in ascending order.
      {R"({"citations":[],"type":"text","cache_control":{"type":"ephemeral"},"text":"a"})", true, "text",
       R"({"type":"text","text":"a","cache_control":{"type":"ephemeral"},"citations":[]})"},
      {R"({"type":"image","z":1,"a":2,"source":{"type":"url","url":"u"},"cache_control":{"type":"ephemeral"}})", true,
       "image", R"({"type":"image","source":{"type":"url","url":"u"},"cache_control":{"type":"ephemeral"},"a":2,"z":1})"},
      {R"({"type":"thinking","thinking":"t","signature":"s","cache_control":{"type":"ephemeral"}})", true, "thinking",
       ""},
      // Unknown kinds and things that are not blocks.
      {R"({"type":"server_tool_use","id":"s","input":{}})", false, "server_tool_use",
       R"({"id":"s","input":{},"type":"server_tool_use"})"},
      {R"({"no":"type"})", false, "", ""},
      {R"({"type":5})", false, "", ""},
      {R"([1,2])", false, "", ""},
      {R"("text")", false, "", ""},
      {R"({"type":"Text","text":"a"})", false, "Text", R"({"text":"a","type":"Text"})"},
      // Known kinds in shapes their records would not write back the same.
      {R"({"type":"text","text":"a","cache_control":null})", false, "text",
       R"({"cache_control":null,"text":"a","type":"text"})"},
      {R"({"type":"text","text":"a","cache_control":{"type":"ephemeral","ttl":null}})", false, "text",
       R"({"cache_control":{"ttl":null,"type":"ephemeral"},"text":"a","type":"text"})"},
      {R"({"type":"text","text":"a","cache_control":{"type":"ephemeral","scope":"x"}})", false, "text",
       R"({"cache_control":{"scope":"x","type":"ephemeral"},"text":"a","type":"text"})"},
      {R"({"type":"text","text":7})", false, "text", R"({"text":7,"type":"text"})"},
      {R"({"type":"text"})", false, "text", ""},
      {R"({"type":"tool_use","id":"t","name":"n"})", false, "tool_use", R"({"id":"t","name":"n","type":"tool_use"})"},
      {R"({"type":"thinking","thinking":"t"})", false, "thinking", R"({"thinking":"t","type":"thinking"})"},
      {R"({"type":"image","source":{"type":"url","url":"u","extra":1}})", false, "image",
       R"({"source":{"extra":1,"type":"url","url":"u"},"type":"image"})"},
      {R"({"type":"image","source":{"type":"URL","url":"u"}})", false, "image",
       R"({"source":{"type":"URL","url":"u"},"type":"image"})"},
      {R"({"type":"tool_result","tool_use_id":"t","content":null})", false, "tool_result",
       R"({"content":null,"tool_use_id":"t","type":"tool_result"})"},
      {R"({"type":"tool_result","tool_use_id":"t","is_error":null})", false, "tool_result",
       R"({"is_error":null,"tool_use_id":"t","type":"tool_result"})"},
      {R"({"type":"tool_result","tool_use_id":"t","content":{"a":1}})", false, "tool_result",
       R"({"content":{"a":1},"tool_use_id":"t","type":"tool_result"})"},
      {R"({"type":"tool_result","tool_use_id":"t","content":true})", false, "tool_result",
       R"({"content":true,"tool_use_id":"t","type":"tool_result"})"},
      {R"({"type":"tool_result","tool_use_id":"t","is_error":0})", false, "tool_result",
       R"({"is_error":0,"tool_use_id":"t","type":"tool_result"})"},
  };
  for (const auto& c : cases) {
    // Names the input in a failure message, as the rows share the same checks.
    SCOPED_TRACE(c.input);
    const Value input = json::parse(c.input).value();
    const ContentBlock block = ContentBlock::from_value(input);
    // A raw block is recognised by as<RawBlock>() giving a pointer, so null here means typed.
    EXPECT_EQ(block.as<RawBlock>() == nullptr, c.typed);
    EXPECT_EQ(block.kind(), c.kind);
    EXPECT_EQ(block.to_json(), c.written.empty() ? c.input : c.written);
    // Compares as JSON, where key order does not count. This catches a key or value lost on the
    // way even if the row's written text has the same mistake.
    EXPECT_TRUE(json::equal(block.to_value(), input));
    // The session log's round trip: the written text reads back to an equal block.
    EXPECT_EQ(ContentBlock::from_value(json::parse(block.to_json()).value()).to_json(), block.to_json());
  }
}

TEST(ContentBlock, NumbersKeepTheirForm) {
  // 1 and 1.0 differ; a tool input keeps each number as it came.
  const auto block = read(R"({"type":"tool_use","id":"t","name":"n","input":{"a":1.0,"b":1,"c":-1,"d":1e2}})");
  // Stops here if the block is raw, since the point is that the typed record keeps the numbers
  // too.
  ASSERT_TRUE(block.as<ToolUseBlock>());
  EXPECT_EQ(block.to_json(), R"({"type":"tool_use","id":"t","name":"n","input":{"a":1.0,"b":1,"c":-1,"d":100.0}})");
}

TEST(ContentBlock, SetCacheControl) {
  auto text = read(R"({"type":"text","text":"a","cache_control":{"type":"ephemeral","ttl":"1h"}})");
  // The new mark replaces the old one whole; the earlier ttl of 1h must not remain.
  EXPECT_TRUE(text.set_cache_control(CacheControl::ephemeral()));
  EXPECT_EQ(text.to_json(), R"({"type":"text","text":"a","cache_control":{"type":"ephemeral"}})");

  // These blocks refuse a mark: both thinking kinds, an unknown kind, and a text block that is raw
  // because of its null cache_control. The last shows that the kind name alone is not enough.
  for (std::string_view kept : {R"({"type":"thinking","thinking":"t","signature":"s","cache_control":{"type":"x"}})",
                                R"({"type":"redacted_thinking","data":"d"})", R"({"type":"mystery"})",
                                R"({"type":"text","text":"a","cache_control":null})"}) {
    auto block = read(kept);
    // Taken before the call, so that a refusal can be shown to leave the block as it was,
    // including the mark the first one already carries.
    const std::string before = block.to_json();
    EXPECT_FALSE(block.set_cache_control(CacheControl::ephemeral())) << kept;
    EXPECT_EQ(block.to_json(), before);
  }
  // Together with text above, these are the kinds that take a mark. None has one at the start, so
  // the mark found below must come from the call.
  for (std::string_view takes : {R"({"type":"image","source":{"type":"url","url":"u"}})",
                                 R"({"type":"tool_use","id":"t","name":"n","input":{}})",
                                 R"({"type":"tool_result","tool_use_id":"t"})"}) {
    auto block = read(takes);
    EXPECT_TRUE(block.set_cache_control(CacheControl::ephemeral())) << takes;
    EXPECT_NE(block.to_json().find(R"("cache_control":{"type":"ephemeral"})"), std::string::npos);
  }
}

TEST(ContentBlock, ImageBase64) {
  struct Case {
    std::string bytes;
    std::string data;
  };
  // Lengths 0 to 6 go through each remainder of three twice: one byte left over ends in "==", two
  // in "=", none without padding. For "f", 0x66 is 01100110, which splits into 011001 (25, Z) and
  // 100000 (32, g), hence "Zg==". The last row needs its explicit length because a zero byte would
  // end the literal, and it covers bytes above 0x7f and the "/" sign.
  const Case cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00\x01", 4), "//4AAQ=="},
  };
  for (const auto& c : cases) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    // The braces pair the pointer with the length, so zero bytes inside the data do not cut it
    // short.
    const auto block = ContentBlock::image_base64("image/jpeg", {p, c.bytes.size()});
    EXPECT_EQ(block.to_json(),
              R"({"type":"image","source":{"type":"base64","media_type":"image/jpeg","data":")" + c.data + R"("}})");
  }
  // 3001 bytes make 1000 full groups of three and one byte over, so 1001 groups of four
  // characters, 4004 in all.
  std::vector<std::uint8_t> big(3 * 1000 + 1, 0xAB);
  const auto data = base64(big);
  EXPECT_EQ(data.size(), 4u * 1001);
  // Some base64 encoders break long output into lines; this data must stay on one.
  EXPECT_EQ(data.find('\n'), std::string::npos);
}

TEST(Message, Writing) {
  // Plain string content is written as a JSON string, not as a list with one text block.
  Message text{Role::User, MessageContent{std::string("hi \"there\"")}};
  EXPECT_EQ(text.to_json(), R"({"role":"user","content":"hi \"there\""})");
  // An empty list is still written as [], not left out or turned into an empty string.
  Message empty{Role::Assistant, MessageContent{std::vector<ContentBlock>{}}};
  EXPECT_EQ(empty.to_json(), R"({"role":"assistant","content":[]})");
  // Typed and raw blocks can share a list, and each keeps its own key order: "type" comes first in
  // the typed one, while "b" sorts before it in the raw one.
  Message blocks{Role::System, MessageContent{std::vector<ContentBlock>{read(R"({"type":"text","text":"a"})"),
                                                                         read(R"({"b":1,"type":"odd"})")}}};
  EXPECT_EQ(blocks.to_json(), R"({"role":"system","content":[{"type":"text","text":"a"},{"b":1,"type":"odd"}]})");
}

TEST(Role, Reading) {
  EXPECT_EQ(read_role(Value("assistant")).value(), Role::Assistant);
  // Role names are case-sensitive, and the error lists the accepted ones in a fixed order.
  EXPECT_EQ(read_role(Value("User")).error().message,
            "unknown variant `User`, expected one of `user`, `assistant`, `system`");
  // A value that is not a string is an error too; it does not fall back to some default role.
  EXPECT_FALSE(read_role(Value(1)).has_value());
}

}  // namespace
