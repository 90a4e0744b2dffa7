// The time zone of a place: a zone of the IANA database found from the
// position, or at sea the nautical zone of the longitude.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tandel_core/capture/datetime.hpp"

namespace tandel_core::capture {

class ZoneRules;

// "+05:30", "-03:00", "+00:00": sign ("+" for zero and east), hours, minutes.
std::string offset_text(std::int32_t seconds);

class Zone {
 public:
  struct Named {
    std::string id;  // e.g. "Europe/Berlin"
    const ZoneRules* rules = nullptr;  // loaded once per process, never freed
    bool operator==(const Named& o) const { return id == o.id; }
  };
  struct Fixed {
    std::int32_t offset = 0;  // seconds east of UTC, within ±86399
    bool operator==(const Fixed&) const = default;
  };

  // A zone named in the time-zone database; none when it does not know the name.
  static std::optional<Zone> named(std::string_view id);
  static Zone fixed(std::int32_t offset_seconds);

  // The zone at a position; at sea (or when the position is not found) the fixed
  // zone of round(longitude / 15) hours. Never fails.
  static Zone of(double latitude, double longitude);

  // The UTC instant of a wall-clock time in the zone: the earlier instant of a
  // repeated hour; a time skipped when clocks go forward is taken one hour later.
  std::optional<DateTime> instant(const DateTime& local) const;
  // The zone's offset from UTC in force at a UTC instant, in seconds east.
  std::int32_t offset_at(const DateTime& utc) const;
  // The zone's text for the model: the IANA name, or "at sea, nautical zone UTC+03:00".
  std::string describe() const;

  const std::variant<Named, Fixed>& kind() const { return kind_; }
  bool operator==(const Zone&) const = default;

 private:
  explicit Zone(std::variant<Named, Fixed> kind) : kind_(std::move(kind)) {}
  std::variant<Named, Fixed> kind_;
};

// The built-in zone-by-position tree: a quadtree over the globe, each cell cut
// at its middle, whose leaves name IANA zones or open sea (zone 0, "Etc/Unknown").
class ZoneTree {
 public:
  // Inflates and checks the built-in data.
  [[nodiscard]] static std::expected<ZoneTree, std::string> load();
  [[nodiscard]] static std::expected<ZoneTree, std::string> load(std::string_view deflated);
  // The one tree of the process, loaded at first use (empty when the data is damaged).
  static const ZoneTree& builtin();

  // The IANA name at a position; none at sea, off the globe or for bad input.
  std::optional<std::string_view> find(double latitude, double longitude) const;
  // Every name the tree holds, "Etc/Unknown" (open sea) among them.
  const std::vector<std::string>& zones() const { return zones_; }

 private:
  std::uint16_t entry(std::size_t i) const {
    const unsigned char* p = entries_ + 2 * i;
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
  }

  std::vector<std::string> zones_;
  std::shared_ptr<const unsigned char[]> data_;  // the inflated data
  const unsigned char* entries_ = nullptr;        // in data_: four per node, the root first
  std::vector<std::uint64_t> masks_;              // which entries are nodes, 64 to a mask
  std::vector<std::uint32_t> ranks_;              // node entries before each mask's first
};

}  // namespace tandel_core::capture
