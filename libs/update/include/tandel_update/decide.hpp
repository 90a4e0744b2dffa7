// The pure rules from a verified manifest to what a run does.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "tandel_update/arch.hpp"
#include "tandel_update/manifest.hpp"
#include "tandel_update/status.hpp"
#include "tandel_update/version.hpp"

namespace tandel_update {

namespace rules {
// No manifest serial below this is ever accepted (set when the updater is built).
std::uint64_t serial_floor();

// The error side of decide's result: a refused manifest yields no Decision at all, not even one
// with a Skip.
struct Replayed {
  std::uint64_t serial = 0;
  std::uint64_t floor = 0;
  std::string display() const;
  bool operator==(const Replayed&) const = default;
};
}  // namespace rules

namespace decide {

using arch::Arch;
using arch::PlatformKind;
using manifest::Channel;
using version::OsVersion;
using version::Version;

struct Situation {
  std::optional<Version> window;
  std::optional<Version> plugin;
  OsVersion os;
  PlatformKind kind = PlatformKind::Mac;
  bool window_running = false;
  bool lightroom_running = false;
  bool repair = false;
  // Starts true, unlike the other flags, so a caller has to turn it off explicitly.
  bool signed_only = true;
  std::optional<Arch> arch;
};

enum class Kind { Upgrade, Rollback, Repair };
std::string_view word(Kind kind);  // "upgrade", "rollback", "repair"

// Check tag before the rest: kind reads Upgrade even when tag is Nothing.
struct WindowAction {
  enum Tag { Nothing, Stage, Install };
  Tag tag = Nothing;
  Version version;
  Kind kind = Kind::Upgrade;
  // Under Nothing, a leftover version or kind is ignored; Stage and Install of the same version
  // still differ. A new field must be added here by hand.
  bool operator==(const WindowAction& o) const {
    return tag == o.tag && (tag == Nothing || (version == o.version && kind == o.kind));
  }
};

struct PluginAction {
  enum Tag { Nothing, Deferred, Install };
  Tag tag = Nothing;
  Version version;
  Kind kind = Kind::Upgrade;
  // Deferred compares its version and kind too, so deferring 1.2 is not equal to deferring 1.3.
  bool operator==(const PluginAction& o) const {
    return tag == o.tag && (tag == Nothing || (version == o.version && kind == o.kind));
  }
};

// Equality here covers every field whatever the tag, so fields the tag doesn't use must keep their
// defaults for equal skips to match.
struct Skip {
  enum Tag { ArchUnsupported, Unsigned, OsTooOld };
  Tag tag = Unsigned;
  std::optional<Arch> running;  // ArchUnsupported
  OsVersion required;           // OsTooOld
  OsVersion running_os;
  std::string display() const;
  bool operator==(const Skip&) const = default;
};

struct Decision {
  Channel channel;
  std::uint64_t highest_serial = 0;
  std::optional<Version> offered;
  WindowAction window;
  PluginAction plugin;
  std::optional<Skip> skipped;
  bool operator==(const Decision&) const = default;
  // The structured debug form the dry run prints.
  std::string debug() const;
};

// The serials are read-only here; the highest one comes back in the Decision for the caller to
// handle.
std::expected<Decision, rules::Replayed> decide(const Situation& situation, const manifest::Manifest& manifest,
                                                const status::Serials& serials);

}  // namespace decide
}  // namespace tandel_update
