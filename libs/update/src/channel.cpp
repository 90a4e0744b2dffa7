// The update channel, its two addresses, and the channel file.
#include "tandel_update/channel.hpp"

#include "tandel_update/source.hpp"

namespace tandel_update {

namespace manifest {

// Turns channel words into a Channel, strictly in from_str and forgivingly in parse, and builds
// the download addresses from the channel's text.
std::expected<Channel, std::string> Channel::from_str(std::string_view text) {
  if (text == "stable") return Channel(Stable);
  if (text == "canary") return Channel(Canary);
  return std::unexpected("no channel " + tandel_update::quoted(text) + " (stable or canary)");
}

// For Canary the path is /update/canary.json, and signature_url adds .sig to it.
std::string Channel::manifest_url() const {
  return source::download_base() + "/update/" + std::string(text()) + ".json";
}

std::string Channel::signature_url() const { return manifest_url() + ".sig"; }

}  // namespace manifest

namespace channel {

namespace {
std::string_view trim(std::string_view s) {
  constexpr std::string_view space = " \t\n\r\f\v";
  const auto b = s.find_first_not_of(space);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(space) - b + 1);
}
}  // namespace

std::filesystem::path mac_channel_file(const std::filesystem::path& support_folder) {
  return support_folder / "Updater" / "channel";
}

// None means the word off and nothing else; an empty or unknown word such as beta falls back to
// Stable.
std::optional<Channel> parse(std::string_view text) {
  const auto word = trim(text);
  if (word == "off") return std::nullopt;
  return Channel::from_str(word).value_or(Channel::Stable);
}

// Missing and Off carry Stable only as a filler, so look at the state before using the channel.
ChannelRead ChannelRead::from_text(std::optional<std::string_view> text) {
  if (!text) return {Missing, Channel::Stable};
  const auto c = parse(*text);
  if (!c) return {Off, Channel::Stable};
  return {On, *c};
}

}  // namespace channel
}  // namespace tandel_update
