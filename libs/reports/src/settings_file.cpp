// Settings files: written atomically, a failure reported once per name.
#include "tandel_reports/settings_file.hpp"

#include <map>
#include <mutex>
#include <string>

#include <fmt/format.h>

#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/reporter.hpp"

namespace tandel_reports {

namespace {

// One flag per file name: a flag reads unset again in a fresh test reporter.
reporter::OnceFlag& flag_for(const std::string& name) {
  static std::mutex lock;
  static std::map<std::string, reporter::OnceFlag, std::less<>> flags;
  std::lock_guard guard(lock);
  return flags[name];
}

}  // namespace

std::expected<void, tandel_base::IoError> write_settings(const std::filesystem::path& path, std::string_view bytes) {
  auto written = files::write_atomic(path, bytes);
  if (written) return written;
  const auto& error = written.error();
  if (reporter::global()) {
    // The name goes into a report: made valid UTF-8 whatever the file system holds.
    std::string name = tandel_base::utf8::sanitize(path.filename().native());
    reporter::report_once(flag_for(name), [&] {
      reporter::Context context{{"phase", "settings"}};
      if (error.raw) context.emplace_back("errno", *error.raw);
      return reporter::report("write_failed", fmt::format("{} could not be written: {}", name, error.display()),
                              std::move(context))
          .has_value();
    });
  }
  return written;
}

}  // namespace tandel_reports
