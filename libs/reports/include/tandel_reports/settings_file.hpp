// The window's one way of writing a settings file.
#pragma once

#include <expected>
#include <filesystem>
#include <string_view>

#include "tandel_base/io_error.hpp"

namespace tandel_reports {

// Writes the file atomically (write_atomic). A failure is returned and, while
// a reporter is installed, filed once per file name and run as "write_failed"
// with the phase "settings" and the error number when there is one.
std::expected<void, tandel_base::IoError> write_settings(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tandel_reports
