// The selection poll against the in-process stand-in plug-in: the selected
// photo every pass, Lightroom's language only when it is new.
#include <gtest/gtest.h>

#include <thread>

#include "parvel_ui/worker.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "worker_fixture.hpp"

namespace {

using namespace std::chrono_literals;
namespace peer = tandel_testing::plugin_peer;

// A worker on scripted chats whose poll reads the bridge every `poll`.
parvel_ui::worker::Worker poll_worker(const tandel_testing::TempDir& data, tandel_core::bridge::Shared& bridge,
                                      std::chrono::milliseconds poll) {
  parvel_ui::worker::WorkerConfig config;
  config.data_dir = data.path();
  config.chats = std::make_shared<worker_fixture::ScriptedChats>();
  config.timings = parvel_ui::worker::Timings{10'000ms, poll, 10ms};
  return parvel_ui::worker::Worker::spawn(std::move(config), bridge, nullptr, nullptr);
}

TEST(WorkerPoll, SelectionEveryPassLanguageOnce) {
  tandel_testing::TempDir home, data;
  peer::Options options;
  options.home = home.path();
  options.language = "de";
  peer::Peer plugin(options);
  plugin.add_photo(peer::sample_photo(1));
  plugin.select(1);
  auto live = tandel_core::bridge::LiveBridge::create(plugin.port_file());
  ASSERT_TRUE(live.has_value());
  tandel_core::bridge::Shared bridge(std::move(*live));
  auto worker = poll_worker(data, bridge, 10ms);

  int selections = 0;
  std::vector<std::optional<std::string>> languages;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (selections < 5) {
    auto u = worker.recv_until(deadline);
    ASSERT_TRUE(u.has_value()) << "only " << selections << " selections";
    if (const auto* s = u->as<parvel_ui::worker::Update::Selection>()) {
      const auto* photo = std::get_if<tandel_core::photo::PhotoInfo>(&s->photo);
      ASSERT_NE(photo, nullptr);
      EXPECT_EQ(photo->photo_id, 1);
      ++selections;
    }
    if (const auto* l = u->as<parvel_ui::worker::Update::LightroomLanguage>()) languages.push_back(l->language);
  }
  EXPECT_EQ(languages.size(), 1u);
  worker.join();
}

// With Lightroom gone each pass waits out a handshake; the sleep comes after
// it, so the agent thread finds the bridge free between two passes instead
// of waiting behind one handshake after another.
TEST(WorkerPoll, APassThatWaitedLeavesTheBridgeFreeBeforeTheNext) {
  tandel_testing::TempDir data;
  tandel_core::bridge::Timings timings;
  timings.handshake = 300ms;
  auto live = tandel_core::bridge::LiveBridge::create(data.path() / "bridge.json", timings);
  ASSERT_TRUE(live.has_value());
  tandel_core::bridge::Shared bridge(std::move(*live));
  auto worker = poll_worker(data, bridge, 200ms);

  int free = 0, samples = 0;
  for (const auto until = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < until; ++samples) {
    if (bridge.try_with([](tandel_core::bridge::LiveBridge&) { return true; })) ++free;
    std::this_thread::sleep_for(20ms);
  }
  worker.join();
  // 300 ms held, then 200 ms free, in every cycle.
  EXPECT_GT(free, samples / 5) << free << " of " << samples << " looks found the bridge free";
  int failures = 0;
  while (auto u = worker.recv_until(std::chrono::steady_clock::now()))
    failures += u->as<parvel_ui::worker::Update::Selection>() != nullptr;
  EXPECT_GE(failures, 2) << "the poll went on asking";
}

}  // namespace
