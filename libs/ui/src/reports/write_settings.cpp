// Settings files of the window, written whole.
#include <mutex>
#include <map>
#include <string>

#include <fmt/format.h>

#include "parvel_ui/reports.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/reporter.hpp"

namespace parvel_ui::reports {

std::expected<void, tandel_base::IoError> write_settings(const std::filesystem::path& path, std::string_view bytes) {
  auto written = tandel_reports::files::write_atomic(path, bytes);
  if (written) return written;
  // One report per file name and run: a full disk would otherwise file one a write.
  // Without a reporter nothing is filed, and nothing is marked as filed.
  if (tandel_reports::reporter::global() == nullptr) return written;
  // Flags rather than a plain set, so a test's scoped reporter starts afresh.
  static std::mutex reported_mutex;
  static std::map<std::string, tandel_reports::reporter::OnceFlag, std::less<>> reported;
  const std::string name = tandel_base::utf8::sanitize(path.filename().native());
  bool first = false;
  {
    std::lock_guard lock(reported_mutex);
    auto& flag = reported[name];
    first = !flag.is_set();
    if (first) flag.set();
  }
  if (first) {
    tandel_reports::reporter::Context context{{"phase", "settings"}};
    if (written.error().raw) context.push_back({"errno", *written.error().raw});
    tandel_reports::reporter::report("write_failed", fmt::format("{} could not be written: {}", name, written.error().text),
                                     std::move(context));
  }
  return written;
}

}  // namespace parvel_ui::reports
