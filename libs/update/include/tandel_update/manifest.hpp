// The signed update manifest: channel, serial and one release per platform.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "tandel_update/arch.hpp"
#include "tandel_update/version.hpp"

namespace tandel_update::manifest {

using arch::PlatformKind;
using version::OsVersion;
using version::Version;

// Holds one update manifest as plain values and names the channels it can belong to. Text goes in
// through Manifest::parse, which gives back a Manifest or the reason for refusing it.
// Manifest::offer then turns the release of one platform into an Offer, the shape decide works on
// whatever the platform. An Offer points into its Manifest, so that Manifest must stay alive and
// in place while the Offer is in use. The artifact's size and hash are what a download is measured
// against.
inline constexpr std::size_t max_manifest_bytes = 65536;
inline constexpr std::uint64_t max_artifact_size = 1073741824;

class Channel {
 public:
  enum Value : std::uint8_t { Stable, Canary };
  // Converts implicitly in both directions, so a Channel can be built from its enumerators and
  // compared with them.
  constexpr Channel(Value v = Stable) : v_(v) {}
  constexpr operator Value() const { return v_; }

  // "stable" or "canary" exactly; else "no channel \"x\" (stable or canary)".
  static std::expected<Channel, std::string> from_str(std::string_view text);
  std::string_view text() const { return v_ == Stable ? "stable" : "canary"; }
  std::string_view debug() const { return v_ == Stable ? "Stable" : "Canary"; }
  std::string manifest_url() const;
  std::string signature_url() const;

 private:
  Value v_;
};

struct Artifact {
  std::string url;
  // Compared as text with a lowercase hex digest, so upper-case digits would never match.
  std::string sha256;
  std::uint64_t size = 0;

  std::expected<void, std::string> validate(PlatformKind platform, const Version& version,
                                            std::string_view suffix) const;
};

struct MacRelease {
  Version version;
  std::uint64_t build = 0;
  std::string min_macos;
  std::vector<std::string> arch;
  // Lets decide move a newer installed version down to this one; without it a lower version
  // changes nothing.
  bool rollback = false;
  Artifact app;
};

struct WindowsRelease {
  Version version;
  std::uint64_t build = 0;
  std::string min_windows;
  bool is_signed = false;
  bool rollback = false;
  Artifact setup;
};

// One platform's release, borrowed from the manifest.
struct Offer {
  PlatformKind platform = PlatformKind::Mac;
  Version version;
  std::uint64_t build = 0;
  OsVersion min_os;
  const std::vector<std::string>* arch = nullptr;  // none for Windows
  const Artifact* artifact = nullptr;
  bool is_signed = false;
  bool rollback = false;
};

struct Manifest {
  std::uint32_t schema = 1;
  Channel channel;
  std::uint64_t serial = 0;
  std::string published_at;
  std::optional<MacRelease> mac;
  std::optional<WindowsRelease> windows;

  static std::expected<Manifest, std::string> parse(std::string_view bytes);
  std::expected<void, std::string> validate() const;
  std::optional<Offer> offer(PlatformKind kind) const;
};

std::vector<std::string> default_mac_arch();

}  // namespace tandel_update::manifest

template <>
struct fmt::formatter<tandel_update::manifest::Channel> {
  bool debug = false;
  constexpr auto parse(fmt::format_parse_context& ctx) {
    auto it = ctx.begin();
    // A leading ? picks the debug form: {:?} gives Stable where {} gives stable.
    if (it != ctx.end() && *it == '?') debug = true, ++it;
    return it;
  }
  auto format(tandel_update::manifest::Channel c, fmt::format_context& ctx) const {
    return fmt::format_to(ctx.out(), "{}", debug ? c.debug() : c.text());
  }
};
