// The window's side of updating itself: the update switches as the settings
// show them.
#pragma once

#include <cstdint>

namespace parvel_ui::updater {

// Settings › General's update switches; the `App` fills them.
struct SelfUpdate {
  bool check = true;
  bool install = true;
  bool channel_on = true;
  std::uint8_t forced = 2;  // 0: forced off, 1: forced on, 2: not forced
  std::uint8_t failed = 2;  // 2: nothing to show
  std::uint8_t state = 1;   // 1 to 7
  bool operator==(const SelfUpdate&) const = default;
};

}  // namespace parvel_ui::updater
