// Files laid out for the tests: written whole, with their folders made first.
#pragma once

#include <filesystem>
#include <string_view>

#include "tandel_testing/temp_dir.hpp"

namespace file_fixtures {

inline void put(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  tandel_testing::write_file(path, bytes);
}

}  // namespace file_fixtures
