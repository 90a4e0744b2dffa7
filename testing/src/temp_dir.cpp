/*
 * Gives tests a scratch directory that is deleted with its owner, and helpers that read and write
 * whole files or install runnable shell scripts.
 */
#include "tandel_testing/temp_dir.hpp"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tandel_testing {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "tandel-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, so the path is taken only afterwards.
  if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  // The error goes here and is ignored, because an exception leaving a destructor would end the
  // program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string write_script(const TempDir& dir, std::string_view name, std::string_view body) {
  const auto path = dir / name;
  // Written and made executable under a second name, then renamed, so the final path never shows a
  // partial script.
  auto aside = path;
  aside += ".tmp";
  write_file(aside, "#!/bin/sh\n" + std::string(body) + "\n");
  std::filesystem::permissions(aside, std::filesystem::perms(0755));
  std::filesystem::rename(aside, path);
  return path.string();
}

}  // namespace tandel_testing
