// The self-check's steps, in the order a start-up needs them; the first
// failure ends the run. Everything built here is dropped before the next step,
// and nothing is written: the index is one in memory.
#include "parvel_ui/selfcheck.hpp"

#include <fmt/format.h>
#include <png.h>

#include <vector>

#include "bridge_client/portfile.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/fonts.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/mark.hpp"
#include "parvel_ui/net.hpp"
#include "parvel_ui/theme.hpp"
#include "tandel_api_client/settings.hpp"
#include "tandel_base/product.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_search/self_check.hpp"

// The icon's bytes, linked in by the build.
extern "C" const std::uint8_t parvel_window_icon_begin[];
extern "C" const std::uint8_t parvel_window_icon_end[];

namespace parvel_ui::selfcheck {

namespace portfile = bridge_client::portfile;

// The length is the distance between the two linked symbols, so both must bound one contiguous
// block. The span owns nothing; the bytes live as long as the program.
std::span<const std::uint8_t> icon_png() {
  return {parvel_window_icon_begin, static_cast<std::size_t>(parvel_window_icon_end - parvel_window_icon_begin)};
}

// Uses libpng's simplified reader in two stages: the header is read first and its size compared,
// and only a picture of the expected size gets a pixel buffer and a full decode. Empty or damaged
// data gives false rather than an exception.
bool icon_decodes(std::span<const std::uint8_t> png, std::uint32_t width, std::uint32_t height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
  // Has to be set before the buffer is sized, since PNG_IMAGE_SIZE works from the format. RGBA
  // takes four bytes a pixel, so a 16 x 16 picture needs 1024 bytes.
  image.format = PNG_FORMAT_RGBA;
  if (image.width != width || image.height != height) {
    // A successful begin leaves libpng's read state allocated, and on this path no finishing read
    // releases it.
    png_image_free(&image);
    return false;
  }
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, which matches the buffer's size. No background
  // colour is needed because the alpha channel is kept.
  const bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

namespace {

// One pass of a fresh context with the theme and the current language's fonts.
bool selfcheck_fonts_load() {
  gui::Kit kit;
  kit.set_fonts(theme::fonts(l10n::current()->language()));
  theme::apply(kit.context());
  kit.begin_frame(560, 760);
  kit.end_frame();
  return theme::ready(kit.context());
}

}  // namespace

std::expected<std::string, std::string> run() {
  if (!selfcheck_fonts_load()) return std::unexpected("the fonts did not load");
  // The sense is reversed here: a value is the failure's text, and an empty result means the marks
  // passed.
  if (auto failed = mark::check_all()) return std::unexpected(*failed);
  if (!icon_decodes(icon_png())) return std::unexpected("the window's icon does not decode");

  auto env = portfile::Env::from_env();
  if (!env) return std::unexpected(env.error());
  auto support = portfile::support_dir(*env);
  if (!support) return std::unexpected(fmt::format("the settings folder: {}", support.error().display()));
  if (auto data = tandel_core::editor::default_data_dir(); !data)
    return std::unexpected(fmt::format("the data folder: {}", data.error()));

  {
    // The inner block ends the lives of the connection and its client before the network runtime
    // is made.
    auto connection = tandel_api_client::settings::connect(std::nullopt, *support / "server.json");
    if (!connection) return std::unexpected(connection.error());
    auto client = connection->client();
    if (!client) return std::unexpected(fmt::format("the server's client: {}", client.error().display()));
  }
  {
    auto net = net::Net::make();
    if (!net) return std::unexpected(fmt::format("the network runtime: {}", net.error().display()));
  }
  auto index = tandel_search::self_check();
  if (!index) return std::unexpected(index.error());

  return fmt::format("parvel-window {} ({}, settings in {}, {}): self-check passed", tandel_base::product::version,
                     env->display(), support->string(), *index);
}

}  // namespace parvel_ui::selfcheck
