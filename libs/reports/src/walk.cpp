// Walking a queue folder; shared by the report and rating queues.
#include "walk.hpp"

#include <sys/stat.h>

#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"

namespace tandel_reports::detail {

namespace fs = std::filesystem;

namespace {

// The modification time in Unix seconds (0 before 1970), or none.
std::optional<std::uint64_t> modified(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return st.st_mtim.tv_sec < 0 ? 0 : static_cast<std::uint64_t>(st.st_mtim.tv_sec);
}

}  // namespace

std::optional<std::string> read_whole(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  auto bytes = files::read_whole(path);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

std::vector<QueueFile> walk(const fs::path& folder, std::uint64_t now) {
  std::vector<QueueFile> out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return out;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::path path = it->path();
    const std::string name = tandel_base::utf8::sanitize(path.filename().string());
    if (files::is_temporary(name)) {
      const auto mtime = modified(path);
      if (!mtime) continue;
      // A time before 1970 reads as 0, which makes the age `now`.
      if (age(now, *mtime) > temporary_max_age) fs::remove(path, ec);
      continue;
    }
    if (name.size() <= 5 || !name.ends_with(".json")) continue;
    std::string stem = name.substr(0, name.size() - 5);
    if (!tandel_base::Uuid::parse(stem)) continue;
    auto bytes = read_whole(path);
    if (!bytes) continue;
    out.push_back(QueueFile{path, std::move(stem), std::move(*bytes)});
  }
  return out;
}

std::expected<lock::Held, tandel_base::IoError> lock_to_change(const fs::path& folder, std::string_view busy_text) {
  auto locked = lock::lock(folder);
  if (!locked) return std::unexpected(std::move(locked).error());
  if (auto* held = std::get_if<lock::Held>(&*locked)) return std::move(*held);
  return std::unexpected(tandel_base::IoError::make(tandel_base::IoKind::would_block, std::string(busy_text)));
}

std::optional<lock::Held> lock_to_read(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  auto locked = lock::lock(folder);
  if (!locked) return std::nullopt;
  if (auto* held = std::get_if<lock::Held>(&*locked)) return std::move(*held);
  return std::nullopt;
}

void remove_ids(const fs::path& folder, std::span<const tandel_base::Uuid> ids) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  const auto held = lock::lock_existing(folder);  // removing by name is safe without it
  for (const auto& id : ids) fs::remove(folder / (id.to_string() + ".json"), ec);
}

}  // namespace tandel_reports::detail
