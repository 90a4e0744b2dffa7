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

TEST_F(SharedBridgeTest, SearchCommandsGetARequestFunction) {
  auto shown = shared.with_requests([](const bridge::RequestFn& request) { return request("photo.current", Value::object(), 1s); });
  ASSERT_TRUE(shown);
  EXPECT_EQ(bridge::search_collection(), "Parvel Search");
}

}  // namespace
}  // namespace bridge_tests
