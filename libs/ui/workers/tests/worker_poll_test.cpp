// The selection poll against the in-process stand-in plug-in: the selected
// photo every pass, Lightroom's language only when it is new.
#include <gtest/gtest.h>

#include "parvel_ui/worker.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "tandel_testing/temp_dir.hpp"
#include "worker_fixture.hpp"

namespace {

using namespace std::chrono_literals;
namespace peer = tandel_testing::plugin_peer;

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

  parvel_ui::worker::WorkerConfig config;
  config.data_dir = data.path();
  config.chats = std::make_shared<worker_fixture::ScriptedChats>();
  config.timings = parvel_ui::worker::Timings{10'000ms, 10ms, 10ms};
  auto worker = parvel_ui::worker::Worker::spawn(std::move(config), bridge, nullptr, nullptr);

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

}  // namespace
