// The real window under Xvfb: text reaches the pixels, textures draw, and the
// PNG is written. Skipped only when Xvfb is not installed.
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "parvel_ui/gui/harness.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace gui = parvel_ui::gui;

namespace {

// Reports a start error as a test failure and returns null, so the caller must check the pointer.
// ADD_FAILURE is used because gtest's fatal macros only work in functions returning void.
std::unique_ptr<gui::Harness> start(int width, int height) {
  auto harness = gui::Harness::start(width, height);
  if (!harness) ADD_FAILURE() << harness.error().message;
  return harness ? std::move(*harness) : nullptr;
}

// Counts pixels, not channels: each four-byte step adds at most one, and the fourth byte is
// ignored.
std::size_t differing(const gui::Harness& h, gui::Color background) {
  std::size_t n = 0;
  const auto& px = h.pixels();
  for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
    n += (px[i] != background.r || px[i + 1] != background.g || px[i + 2] != background.b) ? 1 : 0;
  }
  return n;
}

}  // namespace

TEST(Harness, DrawsTextTexturesAndSavesAPng) {
  if (!gui::Harness::display_server_available()) GTEST_SKIP() << "Xvfb is not installed";
  auto h = start(160, 48);
  ASSERT_TRUE(h);
  const auto background = gui::Color::grey(51);

  // An empty frame must be pure background, so that differences counted in the next frame can only
  // come from the label.
  ASSERT_TRUE(h->frame([](gui::Ui&) {}, background));
  EXPECT_EQ(differing(*h, background), 0U);

  ASSERT_TRUE(h->frame([](gui::Ui& ui) { ui.label(ui.job("Hello")); }, background));
  EXPECT_GT(differing(*h, background), 30U);

  // A red 2×2 texture drawn over the top-left 40×40 points.
  const std::vector<std::uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  const auto id = h->textures().upload("red", {2, 2, red});
  ASSERT_TRUE(id);
  EXPECT_EQ(h->textures().size(id), (gui::TextureSize{2, 2}));
  ASSERT_TRUE(h->frame(
      [&](gui::Ui&) {
        // Draw list coordinates are absolute screen positions, not relative to the window.
        ImGui::GetWindowDrawList()->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id.value)),
                                             ImVec2(0, 0), ImVec2(40, 40));
      },
      background));
  const auto& px = h->pixels();
  // Row 20, column 20 at four bytes per pixel: (3200 + 20) * 4 = 12880, the middle of the 40×40
  // square.
  const std::size_t at = (20 * 160 + 20) * 4;
  EXPECT_EQ(px[at], 255);
  EXPECT_EQ(px[at + 1], 0);
  h->textures().free("red");
  EXPECT_FALSE(h->textures().find("red"));

  tandel_testing::TempDir dir;
  const auto path = dir.path() / "shot.png";
  ASSERT_TRUE(h->save_png(path));
  const auto bytes = tandel_testing::read_file(path);
  ASSERT_GT(bytes.size(), 8U);
  // The PNG signature starts with a non-ASCII byte, so the letters begin at index 1.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}
