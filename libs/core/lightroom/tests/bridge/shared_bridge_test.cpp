// The shared handle: one operation at a time, and the users that never wait.
#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "bridge/bridge_fixture.hpp"
#include "tandel_core/bridge/shared.hpp"

namespace bridge_tests {
namespace {

class SharedBridgeTest : public BridgeTest {
 protected:
  SharedBridgeTest() : shared(make()) {}
  bridge::Shared shared;
};

TEST_F(SharedBridgeTest, TriersGetBusyAtOnceWhileAnOperationRuns) {
  ASSERT_TRUE(shared.current_photo());
  // A slow apply holds the lock on another thread.
  plugin.next("develop.apply", [](peer::Peer& p, const peer::Call& c) {
    auto s = p.standard(c);
    s.insert(s.begin(), peer::sleep(std::chrono::milliseconds(800)));
    return s;
  });
  auto apply = std::async(std::launch::async, [&] {
    return shared.develop_apply(ref(1), Value{{"Exposure2012", 0.3}}, "Parvel: slow");
  });
  ASSERT_TRUE(plugin.wait_for_calls(plugin.calls().size() + 1, 2s));
  const auto calls_before = plugin.calls().size();

  const auto start = std::chrono::steady_clock::now();
  auto busy = shared.call("catalog.search", Value::object(), 5s);
  auto polled = shared.try_with([](bridge::LiveBridge& b) { return b.current_photo(); });
  auto count = shared.try_handshakes();
  // Dropping the low-disk finding waits for nothing either (the next holder drops it).
  shared.forget_low_disk();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms);
  ASSERT_FALSE(busy);
  EXPECT_TRUE(busy.error().has_code(bridge::codes::BUSY));
  EXPECT_EQ(busy.error().message, "the bridge is in use");
  EXPECT_EQ(busy.error().kind, std::nullopt);
  EXPECT_FALSE(busy.error().retried);
  EXPECT_FALSE(polled.has_value());
  EXPECT_FALSE(count.has_value());
  EXPECT_EQ(plugin.calls().size(), calls_before);

  // A blocking user waits until the apply's answer has been read.
  auto read = shared.develop_get(ref(1));
  ASSERT_TRUE(read);
  EXPECT_EQ((*read)["Exposure2012"], 0.3);
  ASSERT_TRUE(apply.get());
  EXPECT_EQ(shared.try_handshakes(), 1u);
}

// The count is raised the moment a handshake succeeds, so it can be read while
// the caller whose call reconnected still holds the bridge.
TEST_F(SharedBridgeTest, AReconnectionShowsInTheCountWhileItsCallerStillHoldsTheBridge) {
  ASSERT_TRUE(shared.current_photo());
  EXPECT_EQ(shared.handshakes(), 1u);
  plugin.next("develop.apply", [](peer::Peer&, const peer::Call&) { return peer::Script{peer::close()}; });
  plugin.next("develop.apply", [](peer::Peer& p, const peer::Call& c) {
    auto s = p.standard(c);
    s.insert(s.begin(), peer::sleep(std::chrono::milliseconds(800)));
    return s;
  });
  auto apply = std::async(std::launch::async, [&] {
    return shared.develop_apply(ref(1), Value{{"Exposure2012", 0.3}}, "Parvel: slow");
  });
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  while (shared.handshakes() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(shared.handshakes(), 2u);
  EXPECT_EQ(shared.try_handshakes(), std::nullopt);
  EXPECT_EQ(apply.wait_for(0s), std::future_status::timeout) << "the count came before the answer";
  ASSERT_TRUE(apply.get());
  EXPECT_EQ(shared.try_handshakes(), 2u);
}

// The wire's call also tells which connection answered: the one a reconnect
// inside the call made, and none when another caller held the bridge.
TEST_F(SharedBridgeTest, AWireCallTellsTheHandshakeCountOfTheConnectionThatAnswered) {
  std::optional<std::uint64_t> answered_on;
  ASSERT_TRUE(shared.call("photo.current", Value::object(), 1s, answered_on));
  EXPECT_EQ(answered_on, 1u);

  plugin.next("photo.current", [](peer::Peer&, const peer::Call&) { return peer::Script{peer::close()}; });
  ASSERT_TRUE(shared.call("photo.current", Value::object(), 1s, answered_on));
  EXPECT_EQ(answered_on, 2u);

  std::promise<void> holding, release;
  std::thread chat([&] {
    shared.with([&](bridge::LiveBridge&) {
      holding.set_value();
      release.get_future().wait();
      return 0;
    });
  });
  holding.get_future().wait();
  auto busy = shared.call("photo.current", Value::object(), 1s, answered_on);
  EXPECT_EQ(shared.handshakes(), 2u);
  release.set_value();
  chat.join();
  ASSERT_FALSE(busy);
  EXPECT_TRUE(busy.error().has_code(bridge::codes::BUSY));
  EXPECT_EQ(answered_on, std::nullopt);
}

// The count read without the lock is the held bridge's own: a bridge moved in
// under the lock is counted from its own handshakes.
TEST_F(SharedBridgeTest, TheCountReadWithoutTheLockFollowsABridgeMovedInUnderTheLock) {
  ASSERT_TRUE(shared.current_photo());
  plugin.next("photo.current", [](peer::Peer&, const peer::Call&) { return peer::Script{peer::close()}; });
  ASSERT_TRUE(shared.current_photo());
  ASSERT_EQ(shared.handshakes(), 2u);
  shared.with([&](bridge::LiveBridge& b) {
    b = make();
    return 0;
  });
  EXPECT_EQ(shared.try_handshakes(), 0u);
  EXPECT_EQ(shared.handshakes(), 0u);
  ASSERT_TRUE(shared.current_photo());
  EXPECT_EQ(shared.try_handshakes(), 1u);
  EXPECT_EQ(shared.handshakes(), 1u);
}

TEST_F(SharedBridgeTest, TryWithOnAFreeLockReturnsTheResultEvenAnError) {
  auto r = shared.try_with([](bridge::LiveBridge& b) { return b.request("no.such", Value::object(), 1s); });
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(*r);
  EXPECT_TRUE(r->error().has_code("UNKNOWN_METHOD"));
  auto wire = shared.call("photo.current", Value::object(), 1s);
  ASSERT_TRUE(wire);
  EXPECT_EQ((*wire)["photoId"], 1);
}

TEST_F(SharedBridgeTest, AFaultWhileHoldingTheLockLeavesTheBridgeUsable) {
  EXPECT_THROW(shared.with([](bridge::LiveBridge&) -> int { throw std::runtime_error("fault"); }), std::runtime_error);
  auto r = shared.with([](bridge::LiveBridge& b) { return b.current_photo(); });
  EXPECT_TRUE(r);
  EXPECT_TRUE(shared.try_with([](bridge::LiveBridge&) { return 1; }).has_value());
}

TEST_F(SharedBridgeTest, RequestsOfTwoThreadsNeverOverlap) {
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < 2; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 5; ++i)
        if (!shared.develop_get(ref(1 + t))) ++failures;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(plugin.count("develop.get"), 10u);
  EXPECT_EQ(plugin.sessions(), 1u);
}

// With the plug-in gone, an operation that waited for the bridge while the
// holder's handshake found no plug-in fails with it, without a handshake of
// its own; the next operation asks again and finds a plug-in that came back.
TEST_F(SharedBridgeTest, AnOperationThatWaitedThroughAHandshakeThatFoundNoPlugInFailsWithIt) {
  for (bool stale : {true, false}) {
    SCOPED_TRACE(stale ? "a port file naming ports that refuse" : "no port file");
    if (stale) plugin.rewrite_ports(false);
    else plugin.remove_port_file();
    bridge::Shared gone(make());  // its handshake gives up after 1.5 s
    auto holder = std::async(std::launch::async, [&] { return gone.current_photo(); });
    std::this_thread::sleep_for(300ms);
    const auto asked = std::chrono::steady_clock::now();
    auto waited = gone.develop_get(ref(1));
    const auto took = std::chrono::steady_clock::now() - asked;
    auto held = holder.get();
    ASSERT_FALSE(held);
    ASSERT_FALSE(waited);
    EXPECT_TRUE(waited.error().has_code(stale ? bridge::codes::NO_ANSWER : bridge::codes::NO_BRIDGE));
    EXPECT_EQ(waited.error(), held.error());
    EXPECT_LT(took, 1500ms) << "a second handshake";
    EXPECT_EQ(gone.handshakes(), 0u);

    plugin.write_port_file();
    auto again = gone.current_photo();
    ASSERT_TRUE(again) << again.error().display();
    EXPECT_EQ(gone.handshakes(), 1u);
  }
}

// A refused greeting is the plug-in's answer, not its absence: an operation
// that waited through it greets the plug-in itself.
TEST_F(SharedBridgeTest, AnOperationThatWaitedThroughARefusedGreetingGreetsItself) {
  plugin.next("system.hello", [](peer::Peer&, const peer::Call& c) {
    return peer::Script{peer::sleep(400ms),
                        peer::fail(c, "PROTOCOL_MISMATCH", "the window speaks protocol 1 but this one speaks 7")};
  });
  auto holder = std::async(std::launch::async, [&] { return shared.current_photo(); });
  ASSERT_TRUE(plugin.wait_for_calls(1, 2s));
  auto waited = shared.develop_get(ref(1));
  auto held = holder.get();
  ASSERT_FALSE(held);
  EXPECT_TRUE(held.error().has_code("PROTOCOL_MISMATCH"));
  ASSERT_TRUE(waited) << waited.error().display();
  EXPECT_EQ(plugin.count("system.hello"), 2u);
  EXPECT_EQ(shared.handshakes(), 1u);
}

TEST_F(SharedBridgeTest, SearchCommandsGetARequestFunction) {
  auto shown = shared.with_requests([](const bridge::RequestFn& request) { return request("photo.current", Value::object(), 1s); });
  ASSERT_TRUE(shown);
  EXPECT_EQ(bridge::search_collection(), "Parvel Search");
}

}  // namespace
}  // namespace bridge_tests
