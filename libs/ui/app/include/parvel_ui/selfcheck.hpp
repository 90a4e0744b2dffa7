// The window's self-check: proves, without a display, the server or
// Lightroom, that this build can load everything the window needs.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>

namespace parvel_ui::selfcheck {

// "parvel-window <version> (prod, settings in …, SQLite …): self-check passed",
// or the first failing check's one-line text.
std::expected<std::string, std::string> run();

// The window's icon as built in (PNG, 256×256).
std::span<const std::uint8_t> icon_png();
// Whether PNG bytes decode to RGBA pixels of the given size.
bool icon_decodes(std::span<const std::uint8_t> png, std::uint32_t width = 256, std::uint32_t height = 256);

}  // namespace parvel_ui::selfcheck
