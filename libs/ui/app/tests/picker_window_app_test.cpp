// The picker's own window on the App: where it opens, its close button (no
// Done: the points are not kept), and its frame kept for the next run.
#include <unistd.h>

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <string>

#include "app_core_fixture.hpp"
#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/images.hpp"
#include "parvel_ui/picker_window.hpp"
#include "tandel_core/jpeg.hpp"

namespace {

using namespace app_core_fixture;
namespace pw = parvel_ui::picker_window;

std::vector<pw::Frame> picker_app_displays() { return {pw::Frame{0, 0, 1440, 900}, pw::Frame{1440, 0, 1920, 1080}}; }

TEST(PickerWindowApp, OpensWhereItWasClosesTheViewerOnceAndKeepsItsFrame) {
  const auto previous = pw::set_display_source(&picker_app_displays);
  const auto dir = std::filesystem::temp_directory_path() / ("picker-app-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(pw::save(dir, pw::Kept{1300, 100, 300, 200}));
  app::AppSetup setup;
  setup.support_dir = dir;
  AppRig rig(std::move(setup));
  auto& app = rig.app();
  app.state.busy.reset();
  app.state.viewer = "/tmp/render.jpg";
  app.state.points.picker = parvel_ui::state::Picker{};
  app.state.points.picker->path = "/tmp/render.jpg";
  app.state.points.picker->points = {{0.25, 0.5}};

  rig.frame();
  ASSERT_EQ(rig.runner.last().windows.size(), 1U);
  const auto& window = rig.runner.last().windows.front();
  EXPECT_EQ(window.id, "parvel point picker");
  // Grown to the least size on the display holding most of it.
  ASSERT_TRUE(window.options.position);
  EXPECT_EQ(*window.options.position, (std::pair<float, float>{1440, 100}));
  EXPECT_EQ(window.options.width, 420);
  EXPECT_EQ(window.options.height, 480 - 28);
  EXPECT_EQ(window.options.min_height, 452);
  // Focused on its first two frames.
  const auto focus = std::pair<std::string, gui::ViewportCommand>{"parvel point picker", gui::ViewportCommand::Focus};
  EXPECT_EQ(rig.runner.last().window_commands, std::vector{focus});

  // Moved, then its close button pressed on two frames: the viewer closes once.
  gui::ViewportInput moved;
  moved.outer = gui::Rect{200, 150, 640, 560};
  moved.inner = gui::Rect{200, 178, 640, 532};
  rig.runner.set_window_input("parvel point picker", moved);
  rig.frame();
  moved.close_requested = true;
  rig.runner.set_window_input("parvel point picker", moved);
  rig.frame();
  EXPECT_FALSE(app.state.viewer);
  EXPECT_FALSE(app.state.points.picker);
  EXPECT_TRUE(app.state.points.kept.empty()) << "a close keeps no points, unlike Done";
  EXPECT_FALSE(app.picker_viewport);
  EXPECT_EQ(pw::load(dir), (pw::Kept{200, 150, 640, 532}));
  pw::set_display_source(previous);
  std::filesystem::remove_all(dir);
}

// The chat's picture, shown in the viewer and then marked in the picker's own
// window: the two windows' caches name its textures alike, so the main one
// letting go of it must not free the texture the picker draws.
TEST(PickerWindowApp, TheViewerLettingGoOfItsImageLeavesThePickersTexture) {
  tandel_core::RgbImage grey;
  grey.width = 64;
  grey.height = 48;
  grey.pixels.assign(std::size_t{64} * 48 * 3, 128);
  const std::string path = "/no-such-folder/picker-app/shown.jpg";
  parvel_ui::images::remember(
      path, std::make_shared<const std::vector<std::uint8_t>>(tandel_core::jpeg::encode(grey, 90).value()));
  AppRig rig;
  auto& app = rig.app();
  app.state.busy.reset();
  app.state.account.status =
      parvel_ui::state::Account{parvel_ui::state::Account::SignedIn{"a@example.com", "Studio Mac"}};
  parvel_ui::state::Item::Image image;
  image.file = path;
  app.state.session.transcript.push(parvel_ui::state::Item{image});
  app.state.viewer = path;
  // The first frames build the fonts before anything is drawn.
  for (int i = 0; i < 3; ++i) rig.frame();
  ASSERT_TRUE(app.textures.full() && app.textures.full()->full) << "the viewer shows the picture in the main window";

  // Mark points pressed: the picker's window opens and draws in that same frame.
  const auto* mark = rig.runner.kit().access().find("Mark points");
  ASSERT_TRUE(mark);
  const float x = mark->x + mark->width / 2, y = mark->y + mark->height / 2;
  // The recording runner hands ImGui no pointer: the click goes in directly.
  ImGui::SetCurrentContext(rig.runner.kit().context());
  ImGui::GetIO().MousePos = ImVec2(x, y);
  rig.frame();
  for (const bool down : {true, false}) {
    ImGui::GetIO().MouseDown[0] = down;
    rig.frame();
  }
  ASSERT_TRUE(app.state.points.picker);
  for (int i = 0; i < 2; ++i) rig.frame();
  ASSERT_EQ(rig.runner.last().windows.size(), 1U);
  ASSERT_TRUE(app.picker_textures.full() && app.picker_textures.full()->full);
  EXPECT_FALSE(app.textures.full()) << "the main window shows the chat while the picker has its own window";
  const auto drawn = app.picker_textures.full()->full->filtered;
  EXPECT_TRUE(rig.textures.size(drawn)) << "the picker's texture was freed under it";
  EXPECT_TRUE(rig.textures.size(app.picker_textures.full()->full->pixels));
}

}  // namespace
