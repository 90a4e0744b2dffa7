// The updater's zip extraction over arbitrary bytes: whatever the zip holds,
// nothing is written outside the extraction folder and no link made there
// points outside it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "parvel_updater/extract.hpp"
#include "tandel_reports/files.hpp"

namespace fs = std::filesystem;

namespace {

fs::path scratch() {
  static const fs::path dir = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    auto d = base / ("fuzz-updater-extract-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

bool lexically_inside(const fs::path& root, const fs::path& p) {
  const auto rel = p.lexically_normal().lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path dir = scratch();
  const fs::path zip = dir / "in.zip";
  const fs::path out = dir / "out";
  std::error_code ec;
  fs::remove_all(out, ec);
  if (!tandel_reports::files::write_atomic(zip, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  (void)parvel_updater::macos::extract_zip(zip, out);
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path() != zip && e.path() != out) std::abort();  // written beside the folder
  if (fs::exists(out, ec)) {
    for (auto it = fs::recursive_directory_iterator(out, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      const auto st = it->symlink_status();
      if (fs::is_symlink(st)) {
        const auto target = fs::read_symlink(it->path());
        if (target.is_absolute() || !lexically_inside(out, it->path().parent_path() / target)) std::abort();
      } else if (!fs::is_regular_file(st) && !fs::is_directory(st)) {
        std::abort();  // a device, FIFO or socket
      } else if ((static_cast<unsigned>(st.permissions()) & 07000) != 0) {
        std::abort();  // a setuid, setgid or sticky bit survived
      }
    }
  }
  fs::remove_all(out, ec);
  return 0;
}
