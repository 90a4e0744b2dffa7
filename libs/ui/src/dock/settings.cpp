// "dock.json": the photographer's docking choices.
#include "parvel_ui/dock/settings.hpp"

namespace parvel_ui::dock::settings {

DockSettings DockSettings::parse(std::string_view /*text*/) { return {}; }

DockSettings DockSettings::load(const std::filesystem::path& /*support_dir*/) { return {}; }

std::expected<void, tandel_base::IoError> DockSettings::save(const DockSettings& /*settings*/,
                                                             const std::filesystem::path& /*support_dir*/) {
  return {};
}

}  // namespace parvel_ui::dock::settings
