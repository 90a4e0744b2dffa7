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

namespace date {
class time_zone;
}

namespace tandel_core::capture {

// "+05:30", "-03:00", "+00:00": sign ("+" for zero and east), hours, minutes.
std::string offset_text(std::int32_t seconds);

class Zone {
 public:
  struct Named {
    std::string id;  // e.g. "Europe/Berlin"
    const date::time_zone* tz = nullptr;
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

// The built-in zone-by-position tree: a quadtree over the globe whose leaves
// name IANA zones (or the Etc/ zones of open sea).
class ZoneTree {
 public:
  // Inflates and checks the built-in data.
  [[nodiscard]] static std::expected<ZoneTree, std::string> load();
  [[nodiscard]] static std::expected<ZoneTree, std::string> load(std::string_view deflated);
  // The one tree of the process, loaded at first use (empty when the data is damaged).
  static const ZoneTree& builtin();

  // The IANA name at a position; none at sea, off the globe or for bad input.
  std::optional<std::string_view> find(double latitude, double longitude) const;

 private:
  std::uint32_t entry(std::size_t i) const {
    const unsigned char* p = entries_ + 4 * i;
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  }

  std::uint16_t width_ = 0;
  std::uint16_t height_ = 0;
  std::vector<std::string> zones_;
  std::shared_ptr<const unsigned char[]> data_;  // the inflated data
  const unsigned char* entries_ = nullptr;        // in data_: root cells, then four per node
};

}  // namespace tandel_core::capture
