// The photographer's report setting: ZIV_TANDEL_REPORTS over "reports.json"
// in the support folder; on unless switched off.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string_view>

#include "tandel_base/io_error.hpp"

namespace tandel_reports::setting {

// Whether reports may be queued and sent: the environment, else the stored choice.
bool enabled(const std::filesystem::path& support);

// "on" or "off" in any letter case with blanks around; anything else is none.
std::optional<bool> from_env(std::optional<std::string_view> value);

// The "send" of "reports.json"; true when it cannot be read.
bool stored(const std::filesystem::path& support);

// Stores the choice; switching off empties the report queue first.
std::expected<void, tandel_base::IoError> store(const std::filesystem::path& support, bool send);

}  // namespace tandel_reports::setting
