// One scripted exchange through the shared handle against the stand-in
// plug-in running as a separate program.
#include <gtest/gtest.h>

#include "bridge_client/jpeg.hpp"
#include "tandel_core/bridge/shared.hpp"
#include "tandel_testing/plugin_peer_process.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

using namespace std::chrono_literals;
namespace bridge = tandel_core::bridge;
using bridge::Value;

// Drives a separate plug-in program through Shared: it reads the current photo and its settings,
// applies two of them, reads them back and renders. All steps use one photo reference and one
// handle, and the ASSERT lines stop the test before a failed result is dereferenced. The last
// checks look at the exchange as a whole.
TEST(BridgeEndToEnd, ReadsAppliesAndRendersThroughTheSharedHandle) {
  tandel_testing::TempDir home;
  tandel_testing::PluginPeerProcess program(TANDEL_PLUGIN_PEER, {"--home", home.path().string(), "--photos", "2"});
  ASSERT_TRUE(program.started());
  const auto port_file = home / "Library/Application Support/Parvel/bridge.json";
  auto live = bridge::LiveBridge::create(port_file);
  ASSERT_TRUE(live);
  bridge::Shared shared(std::move(*live));

  // The program may still be starting: the handshake waits for its port file.
  auto photo = shared.current_photo();
  ASSERT_TRUE(photo) << photo.error().display();
  EXPECT_EQ(photo->photo_id, 1);
  const auto target = photo->photo_ref();

  auto settings = shared.develop_get(target);
  ASSERT_TRUE(settings) << settings.error().display();
  EXPECT_EQ((*settings)["Exposure2012"], 0.0);

  auto applied = shared.develop_apply(target, Value{{"Exposure2012", 0.65}, {"Contrast2012", 12}}, "Parvel: lift");
  ASSERT_TRUE(applied) << applied.error().display();
  EXPECT_TRUE(applied->missing.empty());
  auto after = shared.develop_get(target);
  ASSERT_TRUE(after);
  // Reading back through a new request shows that the plug-in kept the values, not only that it
  // accepted them.
  EXPECT_EQ((*after)["Exposure2012"], 0.65);
  EXPECT_EQ((*after)["Contrast2012"], 12);

  auto render = shared.render(target, 1024);
  ASSERT_TRUE(render) << render.error().display();
  EXPECT_EQ(std::max(render->width, render->height), 1024u);
  // A preview source shows that render did not have to go on to an export.
  EXPECT_TRUE(std::holds_alternative<bridge::PreviewSource>(render->source));
  // Reads the size from the JPEG itself, to compare it with what the Render claims.
  const auto dims = bridge_client::jpeg::dimensions(
      {reinterpret_cast<const char*>(render->jpeg.data()), render->jpeg.size()});
  ASSERT_TRUE(dims);
  EXPECT_EQ(dims->first, render->width);
  // One handshake for the whole exchange means the connection was kept throughout.
  EXPECT_EQ(shared.try_handshakes(), 1u);
  // Every file the program handed over was taken.
  std::error_code ec;
  // is_empty gives false on an error, so a missing folder fails the test as well.
  EXPECT_TRUE(std::filesystem::is_empty(home / ".plugin-peer-renders", ec));
}

}  // namespace
