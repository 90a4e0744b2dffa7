// Small app bundles on disk for the install tests, and a digest of a folder
// tree that tells a whole bundle from a damaged one.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tandel_testing/temp_dir.hpp"

namespace parvel_updater::testing {

namespace fs = std::filesystem;

// An app bundle with `files` extra files, a link inside and the plug-in folder.
inline void make_bundle(const fs::path& app, std::string_view version, int files = 3) {
  fs::create_directories(app / "Contents/MacOS");
  fs::create_directories(app / "Contents/Resources/Parvel.lrplugin");
  fs::create_directories(app / "Contents/Helpers");
  tandel_testing::write_file(app / "Contents/Info.plist", fmt::format("<string>{}</string>\n", version));
  tandel_testing::write_file(app / "Contents/MacOS/parvel-window", fmt::format("window {}\n", version));
  ::chmod((app / "Contents/MacOS/parvel-window").c_str(), 0755);
  tandel_testing::write_file(app / "Contents/Helpers/parvel-updater", "helper\n");
  tandel_testing::write_file(app / "Contents/Resources/Parvel.lrplugin/Info.lua",
                             fmt::format("VERSION = {{ display = \"{}\" }}\n", version));
  for (int i = 0; i < files; ++i)
    tandel_testing::write_file(app / fmt::format("Contents/Resources/f{:04}.txt", i), fmt::format("{} {}\n", version, i));
  fs::create_symlink("MacOS/parvel-window", app / "Contents/current");
}

// Every entry below `root` with its type, mode and content or link target.
inline std::string tree_digest(const fs::path& root) {
  std::vector<std::string> lines;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(root, ec))) return "<missing>";
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const auto rel = fs::relative(it->path(), root).string();
    struct stat st {};
    ::lstat(it->path().c_str(), &st);
    if (S_ISLNK(st.st_mode)) lines.push_back(fmt::format("{} link {}", rel, fs::read_symlink(it->path()).string()));
    else if (S_ISDIR(st.st_mode)) lines.push_back(fmt::format("{} dir {:o}", rel, st.st_mode & 07777));
    else lines.push_back(fmt::format("{} file {:o} {}", rel, st.st_mode & 07777, tandel_testing::read_file(it->path())));
  }
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (auto& l : lines) out += l + "\n";
  return out;
}

// Names in `folder` that an interrupted install leaves beside `target`.
inline std::vector<std::string> leftovers(const fs::path& folder, std::string_view target_name) {
  std::vector<std::string> found;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(folder, ec)) {
    const auto name = e.path().filename().string();
    if (name.starts_with(fmt::format(".{}.", target_name))) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace parvel_updater::testing
