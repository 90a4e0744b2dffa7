// "start.json": whether the window starts together with Lightroom.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string_view>

#include "tandel_base/io_error.hpp"

namespace parvel_ui::start {

inline constexpr std::string_view file_name = "start.json";

std::optional<bool> load(const std::filesystem::path& dir);
std::expected<void, tandel_base::IoError> save(const std::filesystem::path& dir, bool with_lightroom);
bool exists(const std::filesystem::path& dir);
// The setting a file's text holds, none when it holds none.
std::optional<bool> parse(std::string_view text);

}  // namespace parvel_ui::start
