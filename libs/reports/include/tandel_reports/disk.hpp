// Free space and the display name of the volume that holds a path.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "tandel_base/io_error.hpp"

namespace tandel_reports::disk {

// Bytes available to unprivileged users; saturates at the largest 64-bit value.
std::expected<std::uint64_t, tandel_base::IoError> free_bytes(const std::filesystem::path& path);

// The volume's display name ("Backup"), or none.
std::optional<std::string> volume_name(const std::filesystem::path& path);

namespace imp {

struct Volume {
  std::uint32_t block_size = 0;
  std::uint64_t blocks_available = 0;
  std::string mount_point;
};

// statvfs plus the mount point from the mount table (the Linux stand-in for statfs).
std::expected<Volume, tandel_base::IoError> statfs(const std::filesystem::path& path);
std::optional<std::string> volume_name(const std::filesystem::path& path);

// Saturating product of the two.
std::uint64_t free_of(const Volume& v);

// The mount point in /proc/self/mountinfo text whose device is `device`
// (major:minor); the longest one that is a prefix of `path` wins ties.
std::optional<std::string> mount_point_in(std::string_view mountinfo, std::string_view device, std::string_view path);

// The label in `by_label_dir` (like /dev/disk/by-label) that names `device_path`.
std::optional<std::string> label_of(const std::filesystem::path& by_label_dir, const std::filesystem::path& device_path);

// The name a mount point gives when the file system names none.
std::optional<std::string> name_from_mount_point(std::string_view mount_point);

}  // namespace imp

}  // namespace tandel_reports::disk
