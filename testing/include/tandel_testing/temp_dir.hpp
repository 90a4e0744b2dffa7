// A fresh folder under the system's temporary folder, removed with its contents
// when the object goes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tandel_testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Whole file as bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);
// Plain (non-atomic) write for setting up fixtures.
void write_file(const std::filesystem::path& path, std::string_view bytes);
// An executable shell script `name` in `dir` running `body`; its path. Written
// aside and renamed into place, so no writer holds it open when it runs.
std::string write_script(const TempDir& dir, std::string_view name, std::string_view body);

}  // namespace tandel_testing
