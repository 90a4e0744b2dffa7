// What the window files as error reports on its own: a settings write that
// failed and a worker command that failed. Every layer writes settings, so
// this stands apart from the "reports" thread that sends the queue.
#pragma once

#include <expected>
#include <filesystem>
#include <string_view>

#include "tandel_base/io_error.hpp"
#include "tandel_core/failure.hpp"

namespace parvel_ui::reports {

// Replaces a settings file atomically; a failure is returned and, once per
// file name and run, reported as "write_failed".
std::expected<void, tandel_base::IoError> write_settings(const std::filesystem::path& path, std::string_view bytes);

// Files a "turn_failed" report with the phase word when the failure is one worth reporting.
void command_failed(std::string_view phase, const tandel_core::failure::Failure& failure);

}  // namespace parvel_ui::reports
