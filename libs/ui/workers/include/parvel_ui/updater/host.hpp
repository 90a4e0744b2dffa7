// The updater program as the window sees it: its status, asking it to check,
// handing over to it, and the channel it works on.
#pragma once

#include <cstdint>
#include <expected>

#include "parvel_ui/updater/switches.hpp"
#include "tandel_base/io_error.hpp"
#include "tandel_update/channel.hpp"
#include "tandel_update/status.hpp"

namespace parvel_ui::updater {

class Host {
 public:
  virtual ~Host() = default;
  // A missing or damaged status.json gives the empty status.
  virtual tandel_update::status::Status read_status() = 0;
  // Starts the updater with "--check".
  virtual std::expected<void, tandel_base::IoError> trigger() = 0;
  // Starts the updater's install and relaunch of the window with the process id.
  virtual std::expected<void, tandel_base::IoError> hand_off(std::uint32_t pid, bool front) = 0;
  virtual switches::ChannelStore& channel_store() = 0;

  tandel_update::channel::ChannelRead read_channel() { return channel_store().read(); }
};

}  // namespace parvel_ui::updater
