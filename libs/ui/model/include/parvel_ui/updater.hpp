// The window's side of updating itself: the update switches as the settings
// show them, and their captions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

  // The message id of each caption, and its text in the active language.
  static std::string_view check_caption_id(std::uint8_t kind, bool check_on, bool forced_on);
  static std::string_view install_caption_id(std::uint8_t kind);
  static std::string check_caption(std::uint8_t kind, bool check_on, bool forced_on);
  static std::string install_caption(std::uint8_t kind);
};

}  // namespace parvel_ui::updater
