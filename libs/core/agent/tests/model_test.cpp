// The server's model service against the stand-in server: the events of a
// streamed answer, the finished reply, every way a call ends without one, and
// how quickly a cancel ends it; the cancel token under several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include <fmt/format.h>

#include "tandel_api_client/client.hpp"
#include "tandel_core/agent/model.hpp"
#include "tandel_testing/server_peer.hpp"

namespace tandel_core::agent::model {
namespace {

using namespace std::chrono_literals;
using tandel_testing::server_peer::Answer;
using tandel_testing::server_peer::ServerPeer;

// ---- A streamed answer written event by event ----------------------------------

std::string event(std::string_view type, std::string_view data) { return fmt::format("event: {}\ndata: {}\n\n", type, data); }
// In these fmt patterns a doubled brace yields one literal brace, and only the single pair takes
// an argument. A JSON brace added without doubling would break the pattern.
std::string start(std::string_view id = "msg_1") {
  return event("message_start", fmt::format(R"({{"type":"message_start","message":{{"id":"{}","type":"message","role":"assistant","model":"m-1","content":[],"stop_reason":null,"stop_sequence":null,"usage":{{"input_tokens":10,"output_tokens":1}}}}}})", id));
}
// A block opens with empty text, and the fragments that carry the same index fill it.
std::string text_block(int index) {
  return event("content_block_start", fmt::format(R"({{"type":"content_block_start","index":{},"content_block":{{"type":"text","text":""}}}})", index));
}
// The text goes into the JSON unescaped, so pass none with quotes, backslashes or line breaks.
std::string text_fragment(int index, std::string_view text) {
  return event("content_block_delta", fmt::format(R"({{"type":"content_block_delta","index":{},"delta":{{"type":"text_delta","text":"{}"}}}})", index, text));
}
std::string thinking_block(int index) {
  return event("content_block_start", fmt::format(R"({{"type":"content_block_start","index":{},"content_block":{{"type":"thinking","thinking":"","signature":""}}}})", index));
}
std::string thinking_fragment(int index, std::string_view text) {
  return event("content_block_delta", fmt::format(R"({{"type":"content_block_delta","index":{},"delta":{{"type":"thinking_delta","thinking":"{}"}}}})", index, text));
}
// The block opens and then gets its whole input, an empty object, as one fragment of JSON text. It
// is not closed here; the caller adds stop_block with the same index.
std::string tool_block(int index, std::string_view id, std::string_view name) {
  return event("content_block_start", fmt::format(R"({{"type":"content_block_start","index":{},"content_block":{{"type":"tool_use","id":"{}","name":"{}","input":{{}}}}}})", index, id, name)) +
         event("content_block_delta", fmt::format(R"({{"type":"content_block_delta","index":{},"delta":{{"type":"input_json_delta","partial_json":"{{}}"}}}})", index));
}
std::string stop_block(int index) { return event("content_block_stop", fmt::format(R"({{"type":"content_block_stop","index":{}}})", index)); }
// Both events are needed for a finished reply: a body that ends before message_stop counts as
// broken off.
std::string finish(std::string_view reason = "end_turn") {
  return event("message_delta", fmt::format(R"({{"type":"message_delta","delta":{{"stop_reason":"{}","stop_sequence":null}},"usage":{{"output_tokens":7}}}})", reason)) +
         event("message_stop", R"({"type":"message_stop"})");
}

std::string two_text_blocks() {
  return start() + text_block(0) + text_fragment(0, "Lift ") + text_fragment(0, "the shadows.") + stop_block(0) + text_block(1) +
         text_fragment(1, "Then warm it.") + stop_block(1) + finish();
}

// A virtual clock for the client's waits: no test sleeps through a back-off.
class VirtualClock final : public tandel_api_client::Clock {
 public:
  // Time starts at the clock's epoch and moves only when sleep is called, so the real duration of
  // a test has no effect on it.
  std::chrono::steady_clock::time_point now() override {
    std::lock_guard lock(mutex_);
    return std::chrono::steady_clock::time_point{} + elapsed_;
  }
  // The wait is recorded and added to the time without blocking. The token is read once, so a
  // cancel that comes later does not show in this result.
  bool sleep(tandel_api_client::nanoseconds d, const anthropic::Cancel& cancel) override {
    std::lock_guard lock(mutex_);
    waits_.push_back(d);
    elapsed_ += d;
    return !cancel.is_cancelled();
  }
  // The list is returned as a copy made under the lock, so the caller can read it while the client
  // still uses the clock.
  std::vector<tandel_api_client::nanoseconds> waits() const {
    std::lock_guard lock(mutex_);
    return waits_;
  }

 private:
  mutable std::mutex mutex_;
  tandel_api_client::nanoseconds elapsed_{0};
  std::vector<tandel_api_client::nanoseconds> waits_;
};

tandel_api_client::Client client_of(const ServerPeer& peer, std::shared_ptr<tandel_api_client::Clock> clock = nullptr) {
  auto c = tandel_api_client::Client::create(peer.url(), "tndl_token", {}, {std::nullopt, std::move(clock)});
  // This throws because the fatal gtest assertions work only in functions that return void.
  if (!c) throw std::runtime_error(c.error().display());
  return std::move(*c);
}

// The call id decides whether a 504 is tried again: with one the client makes three tries, without
// one a single try.
tandel_protocol::AgentMessagesRequest request(bool with_call_id = true) {
  tandel_protocol::AgentMessagesRequest r;
  r.client = tandel_protocol::ClientInfo::make("ziv-tandel-window", "1.11.3");
  r.session_id = "s1";
  if (with_call_id) r.call_id = tandel_protocol::new_call_id();
  return r;
}

struct Call {
  SendResult result;
  std::vector<ModelEvent> events;
};

Call call(ServerModel& model, const tandel_protocol::AgentMessagesRequest& r, const Cancel& cancel = Cancel()) {
  // An expected needs a first value, so an error stands in here until send replaces it on the next
  // line. The events are collected through a reference to c while send runs.
  Call c{std::unexpected(CallError{CallError::Cancelled{}}), {}};
  c.result = model.send(r, [&](const ModelEvent& e) { c.events.push_back(e); }, cancel);
  return c;
}

ModelEvent text(std::string t) { return ModelEvent{ModelEvent::Text{std::move(t)}}; }
const ModelEvent started{ModelEvent::Started{}};

// How long after `delay` a cancel on another thread let `body` return.
template <class F>
std::chrono::nanoseconds cancel_after(const Cancel& cancel, std::chrono::milliseconds delay, F body) {
  // The time is written on one thread and read on another, hence the atomic. It is taken before
  // cancel() so that the time spent inside cancel() counts too.
  std::atomic<std::chrono::steady_clock::time_point> fired{};
  std::thread stopper([&] {
    std::this_thread::sleep_for(delay);
    fired = std::chrono::steady_clock::now();
    cancel.cancel();
  });
  // The body is expected to block until the cancel. If it returned earlier, the span would be
  // negative and pass an upper limit, so the callers also check that the call ended as Cancelled.
  body();
  const auto done = std::chrono::steady_clock::now();
  // The join must come before fired is read, so that the time has been stored, and before the
  // return, because the thread holds references to locals. The end time is taken earlier so that
  // the join is not measured.
  stopper.join();
  return done - fired.load();
}

TEST(ServerModel, StreamsEventsInOrderAndAssemblesTheReply) {
  struct Case {
    std::string name;
    std::string sse;
    std::vector<ModelEvent> events;
    bool has_first_text;
  };
  // The blank-line separator is an event of its own and comes only between text blocks: a thinking
  // block before the first text causes none. A tool gives one event with its name, and its input
  // fragment gives none.
  const std::vector<Case> cases = {
      {"two text blocks, a separator between them", two_text_blocks(),
       {started, text("Lift "), text("the shadows."), text("\n\n"), text("Then warm it.")}, true},
      {"tools only: no text, no first-text time",
       start() + tool_block(0, "toolu_1", "measure") + stop_block(0) + tool_block(1, "toolu_2", "crop") + stop_block(1) + finish("tool_use"),
       {started, ModelEvent{ModelEvent::ToolNamed{"measure"}}, ModelEvent{ModelEvent::ToolNamed{"crop"}}}, false},
      {"an empty thinking fragment sends nothing; an empty text fragment does",
       start() + thinking_block(0) + thinking_fragment(0, "") + thinking_fragment(0, "hmm") + stop_block(0) + text_block(1) +
           text_fragment(1, "") + stop_block(1) + finish(),
       {started, ModelEvent{ModelEvent::Thinking{"hmm"}}, text("")}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerPeer peer;
    // The request-id header of the answer, not anything in the stream, is the source of the
    // reply's request_id.
    peer.script("/v1/agent/messages", Answer{.content_type = "text/event-stream", .body = c.sse}.with("request-id", "req_7"));
    ServerModel model(client_of(peer));
    auto r = call(model, request());
    ASSERT_TRUE(r.result) << r.result.error().kind.index();
    EXPECT_EQ(r.events, c.events);
    EXPECT_EQ(r.result->request_id, "req_7");
    // Even an empty text fragment sets the time of the first text, as the third case shows; tools
    // and thinking do not.
    EXPECT_EQ(r.result->first_text.has_value(), c.has_first_text);
    if (r.result->first_text) EXPECT_LE(*r.result->first_text, r.result->elapsed);
    EXPECT_GT(r.result->elapsed, Duration::zero());
    EXPECT_EQ(r.result->response.id, "msg_1");
  }
}

TEST(ServerModel, TheCallCarriesTheClientTheCallIdAndTheBody) {
  ServerPeer peer;
  peer.add_stream(two_text_blocks());
  ServerModel model(client_of(peer));
  // The request is kept in a variable because each call of request() makes a new call id, and the
  // headers and body below are compared with this one.
  const auto r = request();
  auto c = call(model, r);
  ASSERT_TRUE(c.result);
  // The separator between blocks exists only in the events. The assembled reply joins the two
  // texts directly, as "shadows.Then" shows.
  EXPECT_EQ(c.result->response.text(), "Lift the shadows.Then warm it.");
  const auto sent = peer.requests().back();
  EXPECT_EQ(sent.path, "/v1/agent/messages");
  EXPECT_EQ(sent.header("x-ziv-tandel-client"), "ziv-tandel-window/1.11.3");
  EXPECT_EQ(sent.header("x-ziv-tandel-call-id"), r.call_id->to_string());
  EXPECT_EQ(sent.header("authorization"), "Bearer tndl_token");
  std::string body;
  r.write(body);
  // The body on the wire must equal the request's own serialisation byte for byte.
  EXPECT_EQ(sent.body, body);
}

TEST(ServerModel, CallsThatGiveNoReply) {
  {
    SCOPED_TRACE("402 insufficient credits");
    ServerPeer peer;
    peer.script("/v1/agent/messages",
                Answer::json(402, R"({"error":{"type":"insufficient_credits","message":"no credits","balance_micro_credits":-20}})"));
    ServerModel model(client_of(peer));
    auto c = call(model, request());
    ASSERT_FALSE(c.result);
    // A 402 becomes an error kind of its own that carries the server's record, and the negative
    // balance arrives unchanged. No event is sent, not even Started, since no stream began.
    const auto* out = c.result.error().as<CallError::OutOfCredits>();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->record.balance_micro_credits, -20);
    EXPECT_TRUE(c.events.empty());
  }
  {
    SCOPED_TRACE("504 with a call id: three tries 0.5 s apart, then failed");
    ServerPeer peer;
    // Four answers are scripted though three tries are expected, so a fourth try would get the
    // same 504 and show up in the count.
    for (int i = 0; i < 4; ++i) peer.script("/v1/agent/messages", Answer::error(504, "timeout_error", "slow"));
    // The test keeps a share of the clock so that it can read the waits after the call.
    auto clock = std::make_shared<VirtualClock>();
    ServerModel model(client_of(peer, clock));
    auto c = call(model, request());
    ASSERT_FALSE(c.result);
    const auto* failed = c.result.error().as<CallError::Failed>();
    ASSERT_NE(failed, nullptr);
    // The detail is put together from the status, the error type and the message.
    EXPECT_EQ(failed->failure.detail, "HTTP 504 timeout_error: slow");
    EXPECT_EQ(peer.count("/v1/agent/messages"), 3u);
    // Three tries have two gaps between them, and no wait follows the last try.
    EXPECT_EQ(clock->waits(), (std::vector<tandel_api_client::nanoseconds>{500ms, 500ms}));
  }
  {
    SCOPED_TRACE("504 without a call id: one try");
    ServerPeer peer;
    peer.script("/v1/agent/messages", Answer::error(504, "timeout_error", "slow"));
    ServerModel model(client_of(peer, std::make_shared<VirtualClock>()));
    auto c = call(model, request(false));
    ASSERT_TRUE(!c.result && c.result.error().as<CallError::Failed>());
    EXPECT_EQ(peer.count("/v1/agent/messages"), 1u);
  }
  {
    SCOPED_TRACE("server not reached");
    std::string url;
    {
      // The peer lives only inside this block. Its address is copied out first, and once the peer
      // is gone nothing answers there.
      ServerPeer gone;
      url = gone.url();
    }
    // The client is built directly because client_of needs a living peer. The virtual clock keeps
    // retries from taking real time.
    auto client = tandel_api_client::Client::create(url, std::nullopt, {}, {std::nullopt, std::make_shared<VirtualClock>()});
    ASSERT_TRUE(client);
    ServerModel model(*client);
    auto c = call(model, request());
    ASSERT_FALSE(c.result);
    ASSERT_NE(c.result.error().as<CallError::Failed>(), nullptr);
    EXPECT_EQ(c.result.error().as<CallError::Failed>()->failure.kind, failure::FailureKind::Unreachable);
  }
}

TEST(ServerModel, AStreamThatBreaksOffKeepsTheTextSoFar) {
  struct Case {
    std::string name;
    Answer answer;
  };
  // The second text block is left open. The fragments join to "Lift " + "the" + " sky", so the
  // kept text is "Lift the sky" with no separator between the blocks.
  const std::string head = start() + text_block(0) + text_fragment(0, "Lift ") + text_fragment(0, "the") + stop_block(0) + text_block(1) + text_fragment(1, " sky");
  // In the second case the 400 spaces make the body longer than the cut at head.size() + 10, so
  // the connection breaks inside the padding, after the last text event has been sent in full.
  const std::vector<Case> cases = {
      {"the body ends before message_stop", Answer{.content_type = "text/event-stream", .body = head}},
      {"the connection breaks", Answer{.content_type = "text/event-stream", .body = head + std::string(400, ' '), .break_after = head.size() + 10}},
      {"an error event", Answer{.content_type = "text/event-stream",
                                .body = head + event("error", R"({"type":"error","error":{"type":"overloaded_error","message":"busy"}})")}},
      {"a malformed event", Answer{.content_type = "text/event-stream", .body = head + "data: {not json\n\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerPeer peer;
    peer.script("/v1/agent/messages", c.answer);
    ServerModel model(client_of(peer));
    auto r = call(model, request());
    ASSERT_FALSE(r.result);
    const auto* broke = r.result.error().as<CallError::BrokeOff>();
    ASSERT_NE(broke, nullptr) << r.result.error().kind.index();
    EXPECT_EQ(broke->text, "Lift the sky");
    EXPECT_FALSE(broke->detail.empty());
    // Events already delivered are not taken back, so a caller may have shown text before it
    // learns that the call failed.
    EXPECT_EQ(r.events.front(), started);
  }
}

TEST(ServerModel, ACancelEndsTheCallWithin100ms) {
  {
    SCOPED_TRACE("during a back-off: empty text, no further attempt");
    ServerPeer peer;
    // The header asks for a wait of 20 seconds, and no virtual clock is passed. The cancel at 300
    // ms therefore falls into the back-off, and the call can end in time only if the cancel
    // interrupts that wait.
    peer.script("/v1/agent/messages", Answer::error(503, "api_error", "busy").with("retry-after", "20"));
    ServerModel model(client_of(peer));
    Cancel cancel;
    // The starting value is Failed, so a Cancelled found later can only have come from the call
    // itself.
    Call c{std::unexpected(CallError{CallError::Failed{}}), {}};
    const auto late = cancel_after(cancel, 300ms, [&] { c = call(model, request(), cancel); });
    EXPECT_LT(late, 100ms);
    ASSERT_FALSE(c.result);
    const auto* cancelled = c.result.error().as<CallError::Cancelled>();
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(cancelled->text, "");
    // A count of 1 shows that the cancel ended the retries too and did not just shorten the wait.
    EXPECT_EQ(peer.count("/v1/agent/messages"), 1u);
  }
  {
    SCOPED_TRACE("while the head is awaited");
    ServerPeer peer;
    // The peer holds back even the response head for 10 seconds, so the cancel at 200 ms has to
    // interrupt a read that has received nothing yet.
    peer.script("/v1/agent/messages", Answer{.no_head = 10s});
    ServerModel model(client_of(peer));
    Cancel cancel;
    Call c{std::unexpected(CallError{CallError::Failed{}}), {}};
    const auto late = cancel_after(cancel, 200ms, [&] { c = call(model, request(), cancel); });
    EXPECT_LT(late, 100ms);
    ASSERT_TRUE(!c.result && c.result.error().as<CallError::Cancelled>());
    EXPECT_EQ(c.result.error().as<CallError::Cancelled>()->text, "");
  }
  {
    SCOPED_TRACE("mid-stream: the text so far");
    ServerPeer peer;
    const std::string head = start() + text_block(0) + text_fragment(0, "Lift ") + stop_block(0) + text_block(1) + text_fragment(1, "the sky");
    // The peer sends exactly the head and then stalls, so the finishing events stay behind and the
    // call is still reading when the cancel comes.
    peer.script("/v1/agent/messages", Answer{.content_type = "text/event-stream", .body = head + finish(),
                                             .break_after = head.size(), .stall = 10s});
    ServerModel model(client_of(peer));
    Cancel cancel;
    Call c{std::unexpected(CallError{CallError::Failed{}}), {}};
    const auto late = cancel_after(cancel, 300ms, [&] { c = call(model, request(), cancel); });
    EXPECT_LT(late, 100ms);
    ASSERT_FALSE(c.result);
    const auto* cancelled = c.result.error().as<CallError::Cancelled>();
    ASSERT_NE(cancelled, nullptr);
    // The text of a cancelled call is joined without the separator, while the events below contain
    // it. Code that shows both must not expect them to be equal.
    EXPECT_EQ(cancelled->text, "Lift the sky");
    EXPECT_EQ(c.events, (std::vector<ModelEvent>{started, text("Lift "), text("\n\n"), text("the sky")}));
  }
  {
    SCOPED_TRACE("a token cancelled before the call");
    ServerPeer peer;
    // A complete answer is ready, so the Cancelled result comes from the token and not from a lack
    // of anything to read.
    peer.add_stream(two_text_blocks());
    ServerModel model(client_of(peer));
    Cancel cancel;
    cancel.cancel();
    auto c = call(model, request(), cancel);
    ASSERT_TRUE(!c.result && c.result.error().as<CallError::Cancelled>());
    EXPECT_TRUE(c.events.empty());
  }
}

TEST(ServerModel, ManualIsNotSearchedHere) {
  ServerPeer peer;
  ServerModel model(client_of(peer));
  auto r = model.manual("clarity", "de");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), manual_unavailable);
  // The fixed error is given without a request to the server.
  EXPECT_TRUE(peer.requests().empty());
}

// A blocking wait on the token: register, then read the flag; a wake that
// finds the flag cleared again only starts another pass.
bool wait_cancelled(const Cancel& token, std::chrono::milliseconds limit) {
  // These three are declared before the subscription, so they are destroyed after it: the callback
  // uses them for as long as it is registered.
  std::mutex m;
  std::condition_variable woken;
  std::uint64_t wakes = 0;
  // Registering must come before the first look at the flag. In the other order, a cancel between
  // the look and the registration would wake nobody, and the wait would run to its limit.
  auto sub = token.subscribe([&] {
    std::lock_guard lock(m);
    ++wakes;
    woken.notify_all();
  });
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::unique_lock lock(m);
  for (;;) {
    // The counter is read under the lock before the flag. A cancel that comes after the flag was
    // read raises the counter past seen, so the wait below returns at once and the loop looks
    // again.
    const std::uint64_t seen = wakes;
    if (token.is_cancelled()) return true;
    // Waiting for a changed counter rather than for the flag means that a cancel undone by a quick
    // reset still wakes the loop, which then goes back to waiting. The deadline is fixed once, so
    // extra passes do not extend it.
    if (!woken.wait_until(lock, deadline, [&] { return wakes != seen; })) return false;
  }
}

// Cancel, reset and wait from three threads at once: a waiter never misses
// the cancel that follows the last reset.
TEST(Cancel, CancelResetAndWaitFromThreeThreads) {
  // One token serves the 100 rounds. It begins clear, and each round leaves it cancelled, so from
  // the second round on a waiter may also find the flag already set.
  Cancel token;
  for (int round = 0; round < 100; ++round) {
    // This flag orders the two threads: the canceller leaves its loop only after the last reset,
    // so its final cancel comes after that reset however the threads interleave.
    std::atomic<bool> resets_done{false};
    auto waited = std::async(std::launch::async, [&] { return wait_cancelled(token, 5s); });
    std::thread resetter([&] {
      for (int i = 0; i < 20; ++i) token.reset();
      resets_done = true;
    });
    std::thread canceller([&] {
      while (!resets_done) token.cancel();
      token.cancel();
    });
    resetter.join();
    canceller.join();
    // The waiter may return on an early cancel or on the final one. A false here means that 5
    // seconds passed without its seeing the flag set.
    ASSERT_TRUE(waited.get()) << "round " << round;
    ASSERT_TRUE(token.is_cancelled());
  }
}

TEST(Cancel, AWaitBegunAfterAResetEndsOnlyAtTheNextCancel) {
  Cancel token;
  token.cancel();
  // The second cancel shows that the token is a flag and not a count: a single reset clears both.
  token.cancel();
  token.reset();
  EXPECT_FALSE(token.is_cancelled());
  const Cancel copy = token;  // copies share the flag
  std::atomic<bool> ended{false};
  // The thread waits on the copy while the main thread acts on the original. The limit of 10
  // seconds is far longer than the sleeps below, so the wait does not time out during the checks.
  std::thread waiter([&] { ended = wait_cancelled(copy, 10s); });
  // The pause gives the waiter time to start and to return wrongly, if the earlier cancels still
  // had an effect.
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(ended);
  // A reset of a token that is already clear must not end the wait either.
  token.reset();
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(ended);
  token.cancel();
  // The join makes sure the result has been stored before it is read. A wait that ran out of time
  // would have stored false.
  waiter.join();
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace tandel_core::agent::model
