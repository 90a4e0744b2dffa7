// Settings files of the window, written whole.
#include <mutex>
#include <set>
#include <string>

#include <fmt/format.h>

#include "parvel_ui/reports.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/reporter.hpp"

namespace parvel_ui::reports {

std::expected<void, tandel_base::IoError> write_settings(const std::filesystem::path& path, std::string_view bytes) {
  auto written = tandel_reports::files::write_atomic(path, bytes);
  if (written) return written;
  // One report per file name and run: a full disk would otherwise file one a write.
  static std::mutex reported_mutex;
  static std::set<std::string, std::less<>> reported;
  const std::string name = path.filename().string();
  bool first = false;
  {
    std::lock_guard lock(reported_mutex);
    first = reported.insert(name).second;
  }
  if (first && tandel_reports::reporter::global() != nullptr) {
    tandel_reports::reporter::Context context{{"phase", "settings"}};
    if (written.error().raw) context.push_back({"errno", *written.error().raw});
    tandel_reports::reporter::report("write_failed", fmt::format("{} could not be written: {}", name, written.error().text),
                                     std::move(context));
  }
  return written;
}

}  // namespace parvel_ui::reports
