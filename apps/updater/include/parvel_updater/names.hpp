// Random numbers and free names beside a path, shared by the updater's file
// operations (extraction folders, staged and aside copies, temporary files).
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

namespace parvel_updater {

// A random 64-bit number from the system's random source.
std::uint64_t random();

namespace macos {

// The path as UTF-8, or "not a UTF-8 path: {}".
std::expected<std::string, std::string> path_str(const std::filesystem::path& path);
// The path's bytes as UTF-8 with invalid sequences replaced.
std::string lossy(const std::filesystem::path& path);

// A free path ".{name}.{tag}-{16 hex}" beside `path` (at most 16 tries).
std::expected<std::filesystem::path, std::string> sibling(const std::filesystem::path& path, std::string_view tag);

// Creates `parent` with its ancestors, then a new folder "{prefix}{16 hex}" in it.
std::expected<std::filesystem::path, std::string> new_dir(const std::filesystem::path& parent,
                                                          std::string_view prefix);

}  // namespace macos
}  // namespace parvel_updater
