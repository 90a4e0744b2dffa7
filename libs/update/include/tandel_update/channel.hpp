// The channel file the window writes and the updater reads: "stable", "canary" or "off".
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "tandel_update/manifest.hpp"

namespace tandel_update::channel {

using manifest::Channel;

// support folder / "Updater" / "channel"
std::filesystem::path mac_channel_file(const std::filesystem::path& support_folder);

// None means updates are off; anything unrecognised means stable.
std::optional<Channel> parse(std::string_view text);

// What the window makes of the file.
struct ChannelRead {
  enum Kind { Missing, On, Off };
  Kind kind = Missing;
  Channel channel;  // meaningful for On

  static ChannelRead from_text(std::optional<std::string_view> text);
  bool operator==(const ChannelRead& o) const { return kind == o.kind && (kind != On || channel == o.channel); }
};

}  // namespace tandel_update::channel
