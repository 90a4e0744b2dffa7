// Taking over an image file the plug-in wrote: read it, delete it, check its size.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "tandel_base/io_error.hpp"

namespace bridge_client::preview {

// The largest file taken over, whatever the reply announces.
inline constexpr std::uint64_t MAX_FILE = 256ull * 1024 * 1024;

// The plug-in is an unauthenticated local peer, so only an absolute path to a
// regular ".jpg"/".jpeg" file of this user is read and deleted; any other path
// is refused untouched. The file is deleted whether or not the read succeeds.
std::expected<std::string, tandel_base::IoError> take_expecting(const std::filesystem::path& path,
                                                                std::optional<std::uint64_t> expected);

}  // namespace bridge_client::preview
