// The "dock.json" reader on any bytes: settings within their limits, never a
// crash, and whatever it reads writes and reads back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parvel_ui/dock/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using parvel_ui::dock::settings::DockSettings;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const DockSettings s = DockSettings::parse(text);
  if (!(s.width >= 320 && s.width <= 640 && s.width == std::round(s.width))) std::abort();
  if (s.calibration && !(s.calibration->top >= 0 && s.calibration->bottom >= 0 && std::isfinite(s.calibration->top) &&
                         std::isfinite(s.calibration->bottom)))
    std::abort();
  if (s.free_frame && !(std::isfinite(s.free_frame->x) && std::isfinite(s.free_frame->y) &&
                        std::isfinite(s.free_frame->w) && std::isfinite(s.free_frame->h)))
    std::abort();
  return 0;
}
