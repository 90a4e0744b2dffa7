// Hand-made zips for the extractor's tests: any name, type bits and content.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <zip.h>

namespace parvel_updater::test {

// Describes zip entries and writes them into a new archive with libzip, without checking names or
// types, so that odd archives can be made. The mode chooses the path: a directory is added by name
// and its content ignored, while other types, symbolic links included, store content as their
// data.
struct ZipEntry {
  std::string name;
  std::string content;
  mode_t mode = S_IFREG | 0644;  // type and permission bits as a Unix zip stores them
  bool store = false;            // no compression
};

inline void write_zip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
  int err = 0;
  std::filesystem::remove(path);
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &err);
  if (!z) throw std::runtime_error("zip_open");
  // libzip reads these buffers in zip_close, so they must stay put until then. Each string has its
  // own allocation because a growing vector would move short strings, whose characters lie inside
  // the object.
  std::vector<std::unique_ptr<std::string>> keep;
  for (const auto& e : entries) {
    zip_int64_t i;
    if (S_ISDIR(e.mode)) {
      i = zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_RAW);
    } else {
      keep.push_back(std::make_unique<std::string>(e.content));
      zip_source_t* src = zip_source_buffer(z, keep.back()->data(), keep.back()->size(), 0);
      i = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_RAW);
      // A successful add takes over the source; after a failed one it is still ours to free.
      if (i < 0) zip_source_free(src);
    }
    if (i < 0) {
      const std::string text = std::string("zip add ") + e.name + ": " + zip_strerror(z);
      zip_discard(z);
      throw std::runtime_error(text);
    }
    // Unix mode bits occupy the upper 16 bits of the attributes: 0x81A4, a regular file with 0644,
    // becomes 0x81A40000.
    zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(e.mode) << 16);
    if (e.store) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
  }
  if (zip_close(z) != 0) {
    zip_discard(z);
    throw std::runtime_error("zip_close");
  }
}

}  // namespace parvel_updater::test
