/*
 * Tests the message stream at two levels. The upper tests read server-sent events through a
 * MessageStream, fed by a scripted body on a fake clock or by a real channel with a second thread.
 * The lower ones parse single JSON texts into a StreamEvent and apply them to an Accumulator,
 * without lines, chunks or time. In scripted tests the body moves the clock and the stream reads
 * it, so both must share one clock that outlives them.
 */
#include <filesystem>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "anthropic/stream.hpp"
#include "stream_support.hpp"
#include "tandel_base/json.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

using namespace anthropic;
using namespace anthropic::stream;
using anthropic::testing::FakeClock;
using anthropic::testing::ScriptedBody;
using tandel_testing::read_file;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A message stream reading `steps` with its idle deadlines on `clock`.
MessageStream scripted_stream(FakeClock& clock, std::deque<ScriptedBody::Step> steps,
                              std::optional<std::string> request_id,
                              std::optional<std::chrono::nanoseconds> idle_timeout, StreamLimits limits = {}) {
  // The body and the time callback both refer to the caller's clock. When the body waits it moves
  // that clock, and the stream sees the new time through the callback, so the caller must keep the
  // clock alive as long as the stream.
  return MessageStream(std::make_unique<ScriptedBody>(clock, std::move(steps)), std::move(request_id), idle_timeout,
                       [&clock] { return clock.now(); }, limits);
}

// The answer's summary, or "error: " and the error's text.
std::string replay(const std::vector<std::string>& chunks) {
  // Declared before the stream, so it is destroyed after it.
  FakeClock clock;
  auto stream = scripted_stream(clock, anthropic::testing::chunks_of(chunks), std::string("req_fixture"), 30s);
  auto answer = std::move(stream).finish();
  if (!answer) return "error: " + answer.error().display();
  return anthropic::testing::summary(*answer);
}

// Gives one chunk more than there are cuts. The cuts are sorted first so that cut - from can't
// wrap below zero, and none may exceed the size of bytes, or substr throws. Equal cuts give an
// empty chunk: "abcdef" with cuts 4, 2, 2 becomes "ab", "", "cd", "ef".
std::vector<std::string> split_at(const std::string& bytes, std::vector<std::size_t> cuts) {
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::string> chunks;
  std::size_t from = 0;
  for (auto cut : cuts) {
    chunks.push_back(bytes.substr(from, cut - from));
    from = cut;
  }
  chunks.push_back(bytes.substr(from));
  return chunks;
}

// Where the network splits the bytes must not change the answer. Every .sse fixture is replayed
// whole, one byte per chunk and in random pieces, and each replay must equal the .golden file of
// the same name. As replay turns a failure into text as well, a golden file can hold an expected
// error.
TEST(MessageStreamFixtures, SameAnswerWholeByteByByteAndInRandomSplits) {
  const fs::path dir = fs::path(TANDEL_SOURCE_DIR) / "libs/anthropic/tests/fixtures";
  int fixtures = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".sse") continue;
    ++fixtures;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string bytes = read_file(entry.path());
    // Trailing newlines at the end of the golden file are dropped, because the replayed text is
    // compared exactly.
    std::string golden = read_file(fs::path(entry.path()).replace_extension(".golden"));
    while (!golden.empty() && golden.back() == '\n') golden.pop_back();

    EXPECT_EQ(replay({bytes}), golden);
    std::vector<std::string> bytewise;
    for (char c : bytes) bytewise.emplace_back(1, c);
    EXPECT_EQ(replay(bytewise), golden);
    // Seeded anew for each fixture, so its cuts don't depend on the order in which the directory
    // lists the files.
    std::mt19937 rng(1234);
    for (int round = 0; round < 20; ++round) {
      // Both ends are included, so a cut at 0 or at the size puts an empty chunk first or last.
      std::uniform_int_distribution<std::size_t> pos(0, bytes.size());
      // From 1 to 7 cuts, so 2 to 8 chunks; round 19, for instance, has 1 + 5 = 6 cuts.
      std::vector<std::size_t> cuts(1 + round % 7);
      for (auto& c : cuts) c = pos(rng);
      EXPECT_EQ(replay(split_at(bytes, cuts)), golden) << "round " << round;
    }
  }
  // Without this count an empty directory would pass with nothing compared. Change it whenever a
  // fixture is added or removed.
  EXPECT_EQ(fixtures, 6);
}

// The smallest events the tests need, as they stand on the wire: the blank line at the end of each
// is what completes the event.
constexpr std::string_view start =
    "data: {\"type\":\"message_start\",\"message\":{\"id\":\"m\",\"model\":\"x\",\"role\":\"assistant\",\"content\":[]}}\n\n";
constexpr std::string_view ping = "event: ping\ndata: {\"type\":\"ping\"}\n\n";
constexpr std::string_view stop = "data: {\"type\":\"message_stop\"}\n\n";

TEST(MessageStream, IdleTimeoutOnTheFakeClock) {
  FakeClock clock;
  // Delays count from the previous item, so these are due at 0, 20, 40 and 71 s after the start.
  // The last wait begins at 40 s with its deadline at 70 s, one second before the stop event is
  // due.
  std::deque<ScriptedBody::Step> steps = {
      {0s, std::string(start)}, {20s, std::string(ping)}, {20s, std::string(ping)}, {31s, std::string(stop)}};
  auto stream = scripted_stream(clock, std::move(steps), std::string("req_7"), 30s);
  for (int i = 0; i < 3; ++i) {
    auto next = stream.next_event();
    ASSERT_TRUE(next.has_value()) << next.error().display();
    ASSERT_TRUE(std::holds_alternative<StreamEvent>(*next));
  }
  // Pings every 20 s kept the stream alive for 40 s; the 31 s silence ends it.
  auto timed_out = stream.next_event();
  ASSERT_FALSE(timed_out.has_value());
  EXPECT_EQ(timed_out.error().display(), "no stream data within 30 s [request-id req_7]");
  ASSERT_TRUE(timed_out.error().is<error::Error::Timeout>());
  // A time-out is final. The stop event is still pending in the body with 1 s of its delay left,
  // yet the stream reports its end and does not read on.
  auto after = stream.next_event();
  ASSERT_TRUE(after.has_value());
  EXPECT_TRUE(std::holds_alternative<End>(*after));
}

TEST(MessageStream, WithoutTimeoutWaitsAsLongAsItTakes) {
  FakeClock clock;
  // The fake clock jumps a whole hour for the stop event. With no idle limit the stream sets no
  // deadline that could come first.
  std::deque<ScriptedBody::Step> steps = {{0s, std::string(start)}, {1h, std::string(stop)}};
  auto stream = scripted_stream(clock, std::move(steps), std::nullopt, std::nullopt);
  auto answer = std::move(stream).finish();
  ASSERT_TRUE(answer.has_value()) << answer.error().display();
  EXPECT_EQ(answer->id, "m");
}

// The middle event stops block 4, which was never started. The stream hands out the good event
// before it, then the error, and then its end, so the ping behind the fault is not delivered.
TEST(MessageStream, ThreeEventsInOneChunkComeOnThreeCallsAndStopAtTheFirstFault) {
  FakeClock clock;
  const std::string chunk = std::string(start) + "data: {\"type\":\"content_block_stop\",\"index\":4}\n\n" + std::string(ping);
  auto body = std::make_unique<ScriptedBody>(clock, anthropic::testing::chunks_of({chunk}));
  // The stream takes ownership of the body. This pointer is kept for the call counter and is valid
  // only while the stream lives.
  auto* raw_body = body.get();
  MessageStream stream(std::move(body), std::nullopt, 30s, [&] { return clock.now(); });
  auto first = stream.next_event();
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(std::get<StreamEvent>(*first).as<StreamEvent::MessageStart>());
  auto second = stream.next_event();
  ASSERT_FALSE(second.has_value());
  EXPECT_EQ(second.error().display(), "unexpected response: stop for unknown block 4");
  auto third = stream.next_event();
  ASSERT_TRUE(third.has_value());
  EXPECT_TRUE(std::holds_alternative<End>(*third));
  // One read served all three calls: the second event came from bytes already held, and after the
  // fault the body was not asked again.
  EXPECT_EQ(raw_body->calls, 1);
}

// The event named message_stop has empty data and is skipped, so it does not end the stream. The
// one named "whatever" carries a ping in its data and counts as a ping.
TEST(MessageStream, EmptyDataIsSkippedAndEventNamesDecideNothing) {
  FakeClock clock;
  const std::string body_text = std::string(start) + "event: message_stop\ndata:\n\nevent: whatever\n" +
                                "data: {\"type\":\"ping\"}\n\n" + std::string(stop);
  auto stream = scripted_stream(clock, anthropic::testing::chunks_of({body_text}), std::nullopt, 30s);
  std::vector<std::size_t> kinds;
  for (;;) {
    auto next = stream.next_event();
    ASSERT_TRUE(next.has_value()) << next.error().display();
    if (std::holds_alternative<End>(*next)) break;
    kinds.push_back(std::get<StreamEvent>(*next).kind.index());
  }
  // Positions in the event variant: message start, ping, message stop. Reordering its alternatives
  // changes these numbers.
  EXPECT_EQ(kinds, (std::vector<std::size_t>{0, 6, 5}));
}

TEST(MessageStream, TransportErrorPassesThroughUnchanged) {
  FakeClock clock;
  // The failure arrives as an item of the body, after good data, and finish must return it with
  // its own text and request id.
  std::deque<ScriptedBody::Step> steps = {
      {0s, std::string(start)},
      {0s, error::Error(error::Error::Connection{std::string("r"), {error::HttpStage::body, false, "reset by peer"}})}};
  auto stream = scripted_stream(clock, std::move(steps), std::string("r"), 30s);
  auto answer = std::move(stream).finish();
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error().display(), "connection error: reset by peer [request-id r]");
}

// Both limits are 256 bytes, and each case crosses one in a different way: a single line, several
// lines of one event, and tool input gathered over several events.
TEST(MessageStream, OversizedLineEventOrToolInputEndsTheStream) {
  struct Case {
    std::string body;
    std::string error;
  };
  const std::string big(300, 'x');
  const std::string tool_start =
      "data: {\"type\":\"content_block_start\",\"index\":0,\"content_block\":{\"type\":\"tool_use\",\"id\":\"t\","
      "\"name\":\"n\",\"input\":{}}}\n\n";
  // Its data line is 250 bytes long and so stays just below the line limit. Only the sum of two
  // pieces, 150 + 150 = 300 bytes of input, goes over. Lengthening the piece would trigger the
  // line error instead.
  const std::string piece =
      "data: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"type\":\"input_json_delta\",\"partial_json\":\"" +
      std::string(150, ' ') + "\"}}\n\n";
  // The first line has no line end, so the limit must hold while a line is still growing. In the
  // second case each line is 206 bytes and fits, but the two together make an event that doesn't.
  const Case cases[] = {
      {std::string(start) + "data: " + big, "unexpected response: a server-sent event line or event is larger than 256 bytes"},
      {std::string(start) + "data: " + std::string(200, 'a') + "\ndata: " + std::string(200, 'a') + "\n",
       "unexpected response: a server-sent event line or event is larger than 256 bytes"},
      {std::string(start) + tool_start + piece + piece, "unexpected response: tool input of block 0 is larger than 256 bytes"},
  };
  for (const auto& c : cases) {
    FakeClock clock;
    // The start event is split off and sent as a chunk of its own. The rest comes as one chunk,
    // which in the tool case is itself far above 256 bytes, as the limits don't apply to chunks.
    std::string body = c.body.substr(start.size());
    std::vector<std::string> chunks = {std::string(start), body};
    auto stream = scripted_stream(clock, anthropic::testing::chunks_of(chunks), std::nullopt, 30s, StreamLimits{256, 256});
    auto answer = std::move(stream).finish();
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().display(), c.error);
  }
}

TEST(MessageStream, CancelInterruptsAWaitAndLosesNothing) {
  auto [writer, body] = channel();
  Cancel cancel;
  // No time callback is given, so this stream runs on real time. The hour of idle limit makes sure
  // that the wait below is ended by the token and not by a time-out.
  MessageStream stream(std::move(body), std::nullopt, 3600s);
  ASSERT_TRUE(writer.push(std::string(start)));
  auto first = stream.next_event(cancel);
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(std::holds_alternative<StreamEvent>(*first));

  std::thread canceller([&] {
    std::this_thread::sleep_for(20ms);
    cancel.cancel();
  });
  auto interrupted = stream.next_event(cancel);
  // Joined before the checks, because a failed ASSERT returns at once and destroying a thread that
  // is still joinable terminates the program.
  canceller.join();
  // Cancelling is a result and not an error, which is why the stream can be used again afterwards.
  ASSERT_TRUE(interrupted.has_value());
  EXPECT_TRUE(std::holds_alternative<Cancelled>(*interrupted));

  // The stream reads on where it was once the token is cleared.
  cancel.reset();
  // The stop event is cut in the middle of its JSON, after `data: {"ty`, so the stream also has to
  // join the pieces after the interruption.
  ASSERT_TRUE(writer.push(std::string(stop.substr(0, 10))));
  ASSERT_TRUE(writer.push(std::string(stop.substr(10))));
  ASSERT_TRUE(writer.end());
  auto answer = std::move(stream).finish();
  ASSERT_TRUE(answer.has_value()) << answer.error().display();
}

TEST(MessageStream, ChannelTimesOutOnTheRealClockAndDroppingTheStreamStopsTheWriter) {
  auto [writer, body] = channel(16);
  {
    MessageStream stream(std::move(body), std::nullopt, 10ms);
    auto next = stream.next_event();
    ASSERT_FALSE(next.has_value());
    // The message gives whole seconds, so a limit of 10 ms reads as 0 s.
    EXPECT_EQ(next.error().display(), "no stream data within 0 s");
  }
  // The stream owned the body and went out of scope with the block. From then on the writer's
  // calls return false, which tells a producer to stop.
  EXPECT_FALSE(writer.push("late"));
  EXPECT_FALSE(writer.end());
}

TEST(MessageStream, AbandonedMidwayWithAProducerBlockedOnAFullQueue) {
  auto [writer, body] = channel(8);
  // Declared outside the block so that the thread can outlive the stream and be joined after it.
  std::thread producer;
  {
    MessageStream stream(std::move(body), std::nullopt, std::nullopt);
    ASSERT_TRUE(writer.push(std::string(start)));
    auto first = stream.next_event();
    ASSERT_TRUE(first.has_value());
    // The thread holds its own copy of the writer and pushes until a push returns false. Nobody
    // reads after the first event, so the stream's end is what stops the loop.
    producer = std::thread([w = writer] {
      while (w.push(std::string(ping))) {
      }
    });
    // Gives the producer time to fill the queue and block before the stream is destroyed.
    std::this_thread::sleep_for(10ms);
  }
  producer.join();  // woken by the stream's end, not left blocked
}

// ---- Events and the accumulator -------------------------------------------

std::string event_error(std::string_view data) {
  auto e = StreamEvent::from_json(data);
  return e ? "ok" : e.error();
}

TEST(StreamEvent, ReadingErrors) {
  struct Case {
    std::string data;
    std::string error;
  };
  // These texts are compared exactly. A missing index, message or delta is reported as a unit
  // value, just as null would be, while a missing error type is named as a missing field. The text
  // delta is quoted with its keys sorted. In the last case the delta is an array, which is
  // measured against three elements.
  const Case cases[] = {
      {"{nope", "key must be a string at line 1 column 2: {nope"},
      {R"({"type":"content_block_delta","delta":{"type":"text_delta","text":"a"}})",
       "index: invalid type: unit value, expected u64"},
      {R"({"type":"content_block_stop","index":-1})", "index: invalid value: integer `-1`, expected u64"},
      {R"({"type":"content_block_stop","index":1.0})", "index: invalid type: floating point `1.0`, expected u64"},
      {R"({"type":"content_block_delta","index":0,"delta":{"type":"text_delta","text":5}})",
       R"(delta without text: {"text":5,"type":"text_delta"})"},
      {R"({"type":"message_start"})", "message: invalid type: unit value, expected struct MessageResponse"},
      {R"({"type":"message_delta"})", "delta: invalid type: unit value, expected struct MessageDeltaBody"},
      {R"({"type":"error","error":{"message":"m"}})", "error: missing field `type`"},
      {R"({"type":"message_delta","delta":["end_turn",null,null,1]})",
       "delta: invalid length 4, expected struct MessageDeltaBody with 3 elements"},
  };
  for (const auto& c : cases) EXPECT_EQ(event_error(c.data), c.error) << c.data;
}

// Valid JSON whose type isn't recognised is no error: wrong case, a number as type, no type at
// all, or no object. A new kind of event therefore doesn't break a running stream.
TEST(StreamEvent, UnknownKindsPassThrough) {
  for (std::string_view data : {R"({"type":"Ping"})", R"({"type":5})", R"({"no":"type"})", "[1]"}) {
    auto e = StreamEvent::from_json(data);
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(e->as<StreamEvent::Unknown>()) << data;
  }
  // A missing delta is tolerated as an unknown one, unlike a missing index, which fails above.
  auto missing_delta = StreamEvent::from_json(R"({"type":"content_block_delta","index":0})");
  ASSERT_TRUE(missing_delta.has_value());
  const auto* d = missing_delta->as<StreamEvent::ContentBlockDelta>();
  ASSERT_TRUE(d);
  EXPECT_TRUE(std::holds_alternative<Delta::Unknown>(d->delta.kind));
}

// Applies data texts in order; gives the first error or "ok".
struct Replay {
  // Kept across calls, also after an error, so a test can go on from a rejected event and then
  // look at the answer.
  Accumulator acc;
  // A text that can't be parsed never reaches the accumulator. Both stages give their error as
  // plain text, so one comparison covers either.
  std::string apply(std::string_view data) {
    auto e = StreamEvent::from_json(data);
    if (!e) return e.error();
    auto r = acc.apply(*e);
    return r ? "ok" : r.error();
  }
};

// The bare JSON, without the "data: " and blank line of start, since Replay works below the event
// framing.
constexpr std::string_view message_start =
    R"({"type":"message_start","message":{"id":"m","model":"x","role":"assistant","content":[]}})";

// The block is inserted as raw JSON, so a caller can also pass something that is no object, such
// as 5.
std::string block_start(int index, std::string_view block) {
  return R"({"type":"content_block_start","index":)" + std::to_string(index) + R"(,"content_block":)" +
         std::string(block) + "}";
}
std::string delta(int index, std::string_view d) {
  return R"({"type":"content_block_delta","index":)" + std::to_string(index) + R"(,"delta":)" + std::string(d) + "}";
}
std::string block_stop(int index) { return R"({"type":"content_block_stop","index":)" + std::to_string(index) + "}"; }

TEST(Accumulator, OrderErrors) {
  Replay run;
  // A ping is accepted even before message_start, while other events such as a block's stop are
  // not.
  EXPECT_EQ(run.apply(R"({"type":"ping"})"), "ok");
  EXPECT_EQ(run.apply(block_stop(0)), "event before message_start");
  EXPECT_EQ(run.apply(message_start), "ok");
  EXPECT_EQ(run.apply(message_start), "second message_start");
  EXPECT_EQ(run.apply(block_start(0, R"({"type":"text","text":""})")), "ok");
  // One block is held here, so index 0 would replace it and index 1 would append. Index 2 would
  // leave a gap.
  EXPECT_EQ(run.apply(block_start(2, R"({"type":"text","text":""})")), "content_block_start for index 2 out of order");
  EXPECT_EQ(run.apply(delta(1, R"({"type":"text_delta","text":"a"})")), "delta for unknown block 1");
  EXPECT_EQ(run.apply(block_stop(1)), "stop for unknown block 1");
}

TEST(Accumulator, BlockByDeltaTable) {
  const std::string text = R"({"type":"text_delta","text":"q\"x"})";
  // Incomplete JSON on purpose: pieces are only gathered here and not parsed until the block
  // stops, which this test never does.
  const std::string input = R"({"type":"input_json_delta","partial_json":"{"})";
  const std::string thinking = R"({"type":"thinking_delta","thinking":"t"})";
  const std::string signature = R"({"type":"signature_delta","signature":"s"})";
  const std::string citation = R"({"type":"citations_delta","citation":{"a":1}})";
  const std::string unknown = R"({"type":"other_delta"})";
  const std::string blocks[] = {
      R"({"type":"text","text":""})",
      R"({"type":"tool_use","id":"i","name":"n","input":{}})",
      R"({"type":"thinking","thinking":"","signature":""})",
      R"({"type":"image","source":{"type":"url","url":"u"}})",
      R"({"type":"redacted_thinking","data":"d"})",
  };
  // Rows: blocks; columns: text, input, thinking, signature, citation, unknown.
  const std::string ok = "ok";
  // A text block takes text and citations, a tool_use block input, and a thinking block thinking
  // and signature. Image and redacted_thinking blocks take none of these. The unknown delta is
  // accepted by all five.
  const std::vector<std::vector<std::string>> expected = {
      {ok, R"(InputJson("{") for a text block)", R"(Thinking("t") for a text block)",
       R"(Signature("s") for a text block)", ok, ok},
      {R"(Text("q\"x") for a tool_use block)", ok, R"(Thinking("t") for a tool_use block)",
       R"(Signature("s") for a tool_use block)", R"(Citation({"a":1}) for a tool_use block)", ok},
      {R"(Text("q\"x") for a thinking block)", R"(InputJson("{") for a thinking block)", ok, ok,
       R"(Citation({"a":1}) for a thinking block)", ok},
      {R"(Text("q\"x") for a image block)", R"(InputJson("{") for a image block)",
       R"(Thinking("t") for a image block)", R"(Signature("s") for a image block)",
       R"(Citation({"a":1}) for a image block)", ok},
      {R"(Text("q\"x") for a redacted_thinking block)", R"(InputJson("{") for a redacted_thinking block)",
       R"(Thinking("t") for a redacted_thinking block)", R"(Signature("s") for a redacted_thinking block)",
       R"(Citation({"a":1}) for a redacted_thinking block)", ok},
  };
  const std::string deltas[] = {text, input, thinking, signature, citation, unknown};
  for (std::size_t b = 0; b < std::size(blocks); ++b) {
    for (std::size_t d = 0; d < std::size(deltas); ++d) {
      // A fresh run for each pair, so no delta meets a block changed by an earlier one.
      Replay run;
      ASSERT_EQ(run.apply(message_start), "ok");
      ASSERT_EQ(run.apply(block_start(0, blocks[b])), "ok");
      EXPECT_EQ(run.apply(delta(0, deltas[d])), expected[b][d]) << blocks[b] << " × " << deltas[d];
    }
  }
}

TEST(Accumulator, RawBlocksTakeWhatTheyCould) {
  Replay run;
  ASSERT_EQ(run.apply(message_start), "ok");
  // Block 0 has an unknown type and a text that is no string; block 1 is no object at all. Both
  // are kept as raw JSON.
  ASSERT_EQ(run.apply(block_start(0, R"({"type":"web_result","text":7})")), "ok");
  ASSERT_EQ(run.apply(block_start(1, "5")), "ok");
  for (int i : {0, 1}) {
    EXPECT_EQ(run.apply(delta(i, R"({"type":"text_delta","text":"a"})")), "ok");
    EXPECT_EQ(run.apply(delta(i, R"({"type":"thinking_delta","thinking":"b"})")), "ok");
    EXPECT_EQ(run.apply(delta(i, R"({"type":"signature_delta","signature":"c"})")), "ok");
    EXPECT_EQ(run.apply(delta(i, R"({"type":"citations_delta","citation":1})")), "ok");
  }
  EXPECT_EQ(run.apply(delta(1, R"({"type":"input_json_delta","partial_json":"[1]"})")), "ok");
  EXPECT_EQ(run.apply(block_stop(0)), "ok");
  // The input piece was accepted, but stopping the block fails because it can't hold input. The
  // two spaces surround an empty type name, as the value 5 has none.
  EXPECT_EQ(run.apply(block_stop(1)), "input JSON for a  block");
  const auto& content = run.acc.answer()->content;
  // The text delta replaced the 7, thinking and signature were added as new keys, and the citation
  // left no trace. The keys come out sorted.
  EXPECT_EQ(content[0].to_json(), R"({"signature":"c","text":"a","thinking":"b","type":"web_result"})");
}

TEST(Accumulator, ToolInputAndReplacedStarts) {
  Replay run;
  ASSERT_EQ(run.apply(message_start), "ok");
  ASSERT_EQ(run.apply(block_start(0, R"({"type":"tool_use","id":"i","name":"n","input":{}})")), "ok");
  ASSERT_EQ(run.apply(delta(0, R"({"type":"input_json_delta","partial_json":"{\"a\":"})")), "ok");
  // A second start for the same index replaces the block and drops its gathered input.
  ASSERT_EQ(run.apply(block_start(0, R"({"type":"tool_use","id":"j","name":"n","input":{}})")), "ok");
  // An empty piece adds nothing, so at the stop the input stays the {} of the start. Had the
  // earlier piece survived the replacement, the stop would fail as it does for block 1 below.
  ASSERT_EQ(run.apply(delta(0, R"({"type":"input_json_delta","partial_json":""})")), "ok");
  ASSERT_EQ(run.apply(block_stop(0)), "ok");
  EXPECT_EQ(run.acc.answer()->content[0].to_json(), R"({"type":"tool_use","id":"j","name":"n","input":{}})");

  ASSERT_EQ(run.apply(block_start(1, R"({"type":"tool_use","id":"k","name":"n","input":{}})")), "ok");
  ASSERT_EQ(run.apply(delta(1, R"({"type":"input_json_delta","partial_json":"{\"a\":"})")), "ok");
  // The gathered text has 5 characters and ends where a value is due; the error names column 6,
  // one past the last.
  EXPECT_EQ(run.apply(block_stop(1)),
            "tool input of block 1 is not JSON (EOF while parsing a value at line 1 column 6): {\"a\":");
}

// In each text the wrong value comes first and the right one last, so keeping the first would show
// up in the id, usage, name, index, input or stop reason.
TEST(Accumulator, RepeatedKeysInPayloadsAndToolInputKeepTheLastValue) {
  Replay run;
  ASSERT_EQ(run.apply(R"({"type":"message_start","message":{"id":"first","id":"m","model":"x","role":"assistant",)"
                      R"("content":[],"usage":{"input_tokens":1,"output_tokens":0,"input_tokens":7}}})"),
            "ok");
  ASSERT_EQ(run.apply(block_start(0, R"({"type":"tool_use","id":"i","name":"n","name":"adjust","input":{}})")), "ok");
  // Index 3 would be an unknown block, so this passes only if the later 0 counts.
  ASSERT_EQ(run.apply(R"({"type":"content_block_delta","index":3,"index":0,)"
                      R"("delta":{"type":"input_json_delta","partial_json":"{\"exposure\":0.3,"}})"),
            "ok");
  // The repeated key is split over two pieces. Joined, they read {"exposure":0.3,"exposure":0.5},
  // which becomes 0.5 when parsed at the stop.
  ASSERT_EQ(run.apply(delta(0, R"({"type":"input_json_delta","partial_json":"\"exposure\":0.5}"})")), "ok");
  ASSERT_EQ(run.apply(block_stop(0)), "ok");
  ASSERT_EQ(run.apply(R"({"type":"message_delta","delta":{"stop_reason":"end_turn","stop_reason":"tool_use"}})"), "ok");
  ASSERT_EQ(run.apply(R"({"type":"message_stop"})"), "ok");
  auto done = std::move(run.acc).finish();
  ASSERT_TRUE(done.has_value()) << done.error();
  EXPECT_EQ(done->id, "m");
  EXPECT_EQ(done->usage.input_tokens, 7u);
  ASSERT_EQ(done->content.size(), 1u);
  EXPECT_EQ(done->content[0].to_json(),
            R"({"type":"tool_use","id":"i","name":"adjust","input":{"exposure":0.5}})");
  ASSERT_TRUE(done->stop_reason.has_value());
  EXPECT_EQ(*done->stop_reason, types::StopReason::from("tool_use"));
}

TEST(Accumulator, MessageDeltaAndFinish) {
  Replay run;
  ASSERT_EQ(run.apply(message_start), "ok");
  ASSERT_EQ(run.apply(R"({"type":"message_delta","delta":{"stop_reason":"max_tokens","stop_sequence":"##","stop_details":{"type":"t"}},"usage":{"output_tokens":120}})"), "ok");
  // An empty delta clears stop_reason and stop_sequence, but stop_details stays, and a null usage
  // leaves the 120 output tokens as they were.
  ASSERT_EQ(run.apply(R"({"type":"message_delta","delta":{},"usage":null})"), "ok");
  const auto& answer = *run.acc.answer();
  EXPECT_FALSE(answer.stop_reason.has_value());
  EXPECT_FALSE(answer.stop_sequence.has_value());
  ASSERT_TRUE(answer.stop_details.has_value());
  EXPECT_EQ(answer.stop_details->type, "t");
  EXPECT_EQ(answer.usage.output_tokens, 120u);

  // finish consumes the accumulator, so a copy is used up here and the run can go on to its
  // message_stop.
  Accumulator unfinished = run.acc;
  EXPECT_EQ(std::move(unfinished).finish().error(), "stream ended before message_stop");
  EXPECT_EQ(Accumulator().finish().error(), "stream ended before message_start");
  ASSERT_EQ(run.apply(R"({"type":"message_stop"})"), "ok");
  // A block may still start after message_stop, and the text it brings in its start event counts
  // without any delta.
  ASSERT_EQ(run.apply(block_start(0, R"({"type":"text","text":"late"})")), "ok");
  auto done = std::move(run.acc).finish();
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(done->text(), "late");
}

}  // namespace
