/*
 * Checks the event parser by feeding it the same bytes in different pieces and comparing the
 * events that come out. A parser keeps unfinished lines and fields between pushes, so the result
 * must not depend on where the stream is cut; whole() and bytewise() are the two extremes, with
 * random and fixed piece sizes between them. Each run needs a new parser, because leftovers would
 * mix into the next stream. The last test covers the limit after which a parser stops giving
 * events.
 */
#include <random>

#include <gtest/gtest.h>

#include "anthropic/sse.hpp"

namespace {

using anthropic::sse::SseEvent;
using anthropic::sse::SseParser;

std::vector<SseEvent> whole(std::string_view bytes) {
  // With nothing buffered, a single push is parsed straight from the chunk, while bytewise() below
  // makes the parser go through its buffer.
  SseParser p;
  return p.push(bytes);
}

std::vector<SseEvent> bytewise(std::string_view bytes) {
  SseParser p;
  std::vector<SseEvent> out;
  // The view points at the loop variable and is good only during the call, so this also relies on
  // the parser copying what it keeps.
  for (char c : bytes) p.push_into(std::string_view(&c, 1), out);
  return out;
}

// An event without an "event" line has no name at all, which is not the same as an empty name.
SseEvent data(std::string d) { return SseEvent{std::nullopt, std::move(d)}; }
SseEvent named(std::string name, std::string d) { return SseEvent{std::move(name), std::move(d)}; }

TEST(SseParser, Cases) {
  struct Case {
    std::string bytes;
    std::vector<SseEvent> events;
  };
  // Only one space after the colon is dropped, so "data:  a" gives " a", and only one CR before
  // the LF, so "a\r\r\n" keeps a CR. A blank line without data gives no event but does clear the
  // name, which is why "lost" does not reach the next one. A byte order mark stays part of the
  // first field name, so that line is not seen as data. Data still waiting for its blank line when
  // the input ends is not delivered.
  const Case cases[] = {
      {"data: a\r\n\r\n", {data("a")}},
      {"data: a\n\r\n", {data("a")}},
      {"event: ping\ndata: {}\n\n", {named("ping", "{}")}},
      {"data:a\n\ndata: a\n\ndata:  a\n\n", {data("a"), data("a"), data(" a")}},
      {"data: a\ndata: b\n\n", {data("a\nb")}},
      {"data\n\ndata:\n\n", {data(""), data("")}},
      {"event: lost\n\ndata: x\n\n", {data("x")}},
      {": comment\nid: 7\nretry: 10\nData: no\nfoo: bar\n\n", {}},
      {"data: a\rb\n\n", {data("a\rb")}},
      {"data: a\r\r\n\n", {data("a\r")}},
      {"\r\r\ndata: x\n\n", {data("x")}},
      {"data: \xff!\n\n", {data("\xef\xbf\xbd!")}},
      {"data: \xe2\x9c\x93\n\n", {data("\xe2\x9c\x93")}},
      {"data: 1\n\ndata: 2\n\n", {data("1"), data("2")}},
      {"event: a\nevent: b\ndata: x\n\n", {named("b", "x")}},
      {"\xef\xbb\xbf" "data: bom\n\n", {}},
      {"data: unfinished\n", {}},
      {"data: no end", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(whole(c.bytes), c.events);
    EXPECT_EQ(bytewise(c.bytes), c.events);
  }
}

TEST(SseParser, EventComesWithItsBlankLine) {
  SseParser p;
  EXPECT_TRUE(p.push("data: he").empty());
  EXPECT_TRUE(p.push("llo\n").empty());
  // Cuts a three-byte character after its second byte; decoding each chunk on its own would damage
  // it.
  EXPECT_TRUE(p.push("data: \xe2\x9c").empty());
  const auto events = p.push("\x93\n\n");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].data, "hello\n\xe2\x9c\x93");
}

TEST(SseParser, RandomSplitsMatchWhole) {
  std::string stream;
  // Mixes named and unnamed events, comments and both line endings. Each round ends one event with
  // a blank line, hence the 200 expected below.
  for (int i = 0; i < 200; ++i) {
    stream += (i % 3 == 0 ? "event: e" + std::to_string(i) + "\r\n" : std::string());
    stream += "data: {\"n\":" + std::to_string(i) + ",\"t\":\"caf\xc3\xa9 \xf0\x9f\x93\xb7\"}\n";
    if (i % 5 == 0) stream += ": keep-alive\n";
    stream += i % 2 ? "\r\n" : "\n";
  }
  const auto expected = whole(stream);
  ASSERT_EQ(expected.size(), 200u);
  // A fixed seed, so that a failing split can be run again.
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    SseParser p;
    std::vector<SseEvent> got;
    std::size_t pos = 0;
    while (pos < stream.size()) {
      // The size may be 0, so empty pushes are covered too; past the end, substr() shortens the
      // last piece.
      const std::size_t n = std::uniform_int_distribution<std::size_t>(0, 40)(rng);
      p.push_into(std::string_view(stream).substr(pos, n), got);
      pos += n;
    }
    EXPECT_EQ(got, expected);
  }
}

// A long line in tiny pieces: every piece size, so the CR of a CR LF ends some
// piece and its LF starts the next; a character split between pieces stays whole.
TEST(SseParser, LongLineInTinyPieces) {
  std::string text;
  for (int i = 0; text.size() < 20000; ++i) text += "{\"n\":" + std::to_string(i) + ",\"t\":\"\xc3\xa9\"}";
  const std::string stream = "event: big\r\ndata: " + text + "\r\ndata: tail\r\n\r\ndata: next\n\n";
  const std::vector<SseEvent> expected{named("big", text + "\ntail"), data("next")};
  // The position just after the LF of the blank line that ends the first event.
  const std::size_t first_event_end = stream.find("\r\n\r\n") + 4;
  for (std::size_t piece = 1; piece <= 9; ++piece) {
    SCOPED_TRACE(piece);
    SseParser p;
    std::vector<SseEvent> got;
    for (std::size_t pos = 0; pos < stream.size(); pos += piece) {
      p.push_into(std::string_view(stream).substr(pos, piece), got);
      // Nothing is delivered before the blank line that ends the event.
      if (pos + piece < first_event_end) {
        ASSERT_TRUE(got.empty()) << pos;
      }
    }
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(p.overflowed());
  }
}

TEST(SseParser, BoundsWhatAPeerCanMakeItHold) {
  // The limit is 64 bytes: 40 without a line end still fit, 80 do not.
  SseParser line(64);
  EXPECT_TRUE(line.push(std::string(40, 'a')).empty());
  EXPECT_FALSE(line.overflowed());
  EXPECT_TRUE(line.push(std::string(40, 'a')).empty());
  EXPECT_TRUE(line.overflowed());
  // Overflow is final: even a complete event pushed afterwards gives nothing.
  EXPECT_TRUE(line.push("\n\ndata: x\n\n").empty());

  SseParser event(64);
  // Each line is short, but the joined data grows to 20, 41, 62 and then 83 bytes with the line
  // breaks between, so the fourth push passes 64 and the fifth is ignored.
  for (int i = 0; i < 5; ++i) event.push("data: " + std::string(20, 'b') + "\n");
  EXPECT_TRUE(event.overflowed());

  SseParser fits(64);
  // Both the line of 56 bytes and its 50 bytes of data stay within the limit, so the event comes
  // out.
  EXPECT_EQ(fits.push("data: " + std::string(50, 'c') + "\n\n").size(), 1u);
  EXPECT_FALSE(fits.overflowed());
}

}  // namespace
