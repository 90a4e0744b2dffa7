// Taking over an image file the plug-in wrote: read it, delete it, check its size.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "tandel_base/io_error.hpp"

namespace bridge_client::preview {

// The largest file taken over, whatever the reply announces.
inline constexpr std::uint64_t MAX_FILE = 256ull * 1024 * 1024;

// How much older than the request a file it made may look: file-system clocks
// can be coarse.
inline constexpr std::chrono::seconds CLOCK_SLACK{2};

// The plug-in is an unauthenticated local peer, so only an absolute path to a
// regular ".jpg"/".jpeg" file of this user, modified no earlier than
// `requested_at` (the moment before the request was sent) less CLOCK_SLACK, is
// read and deleted: an older file was not made for this request (it may be
// the photograph itself). Any other path is refused untouched. A file taken
// over is deleted whether or not the read succeeds.
[[nodiscard]] std::expected<std::string, tandel_base::IoError> take_expecting(const std::filesystem::path& path,
                                                                std::optional<std::uint64_t> expected,
                                                                std::chrono::system_clock::time_point requested_at);

}  // namespace bridge_client::preview
