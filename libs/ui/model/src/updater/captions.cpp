// The captions under the two update switches.
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/updater.hpp"

namespace parvel_ui::updater {

// Kinds 0 to 6 have their own ids, and 7 or more share the silent one. The views point at string
// literals, so they stay valid after the call.
std::string_view SelfUpdate::install_caption_id(std::uint8_t kind) {
  switch (kind) {
    case 0: return "updater-install-development";
    case 1: return "updater-env-off";
    case 2: return "updater-install-no-updater";
    case 3: return "updater-install-check-off";
    case 4: return "updater-install-offered";
    case 5: return "updater-install-fallback";
    case 6: return "updater-install-os-too-old";
    default: return "updater-install-silent";
  }
}

// The kind is judged before the flags, so kind 1 ignores both of them. After that forced_on
// outranks check_on: kind 4 with check_on false and forced_on true gives "updater-check-env-on".
std::string_view SelfUpdate::check_caption_id(std::uint8_t kind, bool check_on, bool forced_on) {
  if (kind == 0) return forced_on ? "updater-check-development-on" : "updater-check-development";
  if (kind == 1) return "updater-env-off";
  if (forced_on) return "updater-check-env-on";
  return check_on ? "updater-check-on" : "updater-check-off";
}

std::string SelfUpdate::install_caption(std::uint8_t kind) { return l10n::message(install_caption_id(kind)); }

std::string SelfUpdate::check_caption(std::uint8_t kind, bool check_on, bool forced_on) {
  return l10n::message(check_caption_id(kind, check_on, forced_on));
}

}  // namespace parvel_ui::updater
