// Settings files of the window, written whole; a failure is reported once per
// file name and run by the reports library.
#include "parvel_ui/reports/filing.hpp"
#include "tandel_reports/settings_file.hpp"

namespace parvel_ui::reports {

std::expected<void, tandel_base::IoError> write_settings(const std::filesystem::path& path, std::string_view bytes) {
  return tandel_reports::write_settings(path, bytes);
}

}  // namespace parvel_ui::reports
