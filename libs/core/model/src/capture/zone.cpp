// Time zones of the capture context: the lookup by position over the built-in
// quadtree, and offsets and wall-clock times through the system's tzdata.
#include "tandel_core/capture/zone.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <date/tz.h>
#include <fmt/format.h>
#include <zlib.h>

namespace tandel_core::capture {
namespace detail {
extern const unsigned char timezones_data[];
extern const std::size_t timezones_size;
}  // namespace detail

namespace {

constexpr std::uint32_t leaf = 0x80000000u;

std::uint16_t u16(const unsigned char* b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::uint32_t u32(const unsigned char* b, std::size_t at) {
  return static_cast<std::uint32_t>(u16(b, at)) | static_cast<std::uint32_t>(u16(b, at + 2)) << 16;
}

std::expected<std::pair<std::unique_ptr<unsigned char[]>, std::size_t>, std::string> inflate(std::string_view in) {
  constexpr std::size_t limit = 16u << 20;  // the tree inflates to well under this
  auto out = std::make_unique_for_overwrite<unsigned char[]>(limit);
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::unexpected("zlib could not start");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.get();
  z.avail_out = static_cast<uInt>(limit);
  const int rc = ::inflate(&z, Z_FINISH);
  const std::size_t size = z.total_out;
  inflateEnd(&z);
  if (rc != Z_STREAM_END) return std::unexpected("the zone data is damaged");
  return std::pair{std::move(out), size};
}

}  // namespace

std::expected<ZoneTree, std::string> ZoneTree::load() {
  return load(std::string_view(reinterpret_cast<const char*>(detail::timezones_data), detail::timezones_size));
}

std::expected<ZoneTree, std::string> ZoneTree::load(std::string_view deflated) {
  auto inflated = inflate(deflated);
  if (!inflated) return std::unexpected(inflated.error());
  const unsigned char* b = inflated->first.get();
  const std::size_t size = inflated->second;
  const std::unexpected<std::string> damaged("the zone data is damaged");
  if (size < 10 || std::memcmp(b, "TZQ2", 4) != 0) return damaged;
  ZoneTree tree;
  tree.width_ = u16(b, 4);
  tree.height_ = u16(b, 6);
  const std::size_t zone_count = u16(b, 8);
  std::size_t at = 10;
  for (std::size_t i = 0; i < zone_count; ++i) {
    const auto* end = static_cast<const unsigned char*>(std::memchr(b + at, 0, size - at));
    if (end == nullptr) return damaged;
    tree.zones_.emplace_back(reinterpret_cast<const char*>(b + at), static_cast<std::size_t>(end - (b + at)));
    at = static_cast<std::size_t>(end - b) + 1;
  }
  if (at + 4 > size) return damaged;
  const std::size_t nodes = u32(b, at);
  at += 4;
  const std::size_t cells = std::size_t{tree.width_} * tree.height_;
  if (cells == 0 || (size - at) % 4 != 0 || (size - at) / 4 != cells + 4 * nodes) return damaged;
  // Every entry names a zone or a later node, so a walk neither leaves the
  // table nor comes back to where it was.
  for (std::size_t i = 0; i < cells + 4 * nodes; ++i) {
    const std::uint32_t e = u32(b, at + 4 * i);
    const bool bad = e >= leaf ? std::size_t{e - leaf} >= zone_count
                               : e >= nodes || (i >= cells && e <= (i - cells) / 4);
    if (bad) return damaged;
  }
  tree.data_ = std::shared_ptr<const unsigned char[]>(std::move(inflated->first));
  tree.entries_ = tree.data_.get() + at;
  return tree;
}

const ZoneTree& ZoneTree::builtin() {
  static const ZoneTree tree = [] {
    auto t = load();
    return t ? std::move(*t) : ZoneTree{};
  }();
  return tree;
}

std::optional<std::string_view> ZoneTree::find(double latitude, double longitude) const {
  if (entries_ == nullptr || !std::isfinite(latitude) || !std::isfinite(longitude) || latitude < -90 ||
      latitude >= 90 || longitude < -180 || longitude > 180)
    return std::nullopt;
  // The divisors sit a hair above 360 and 180 so that longitude 180 and
  // latitude -90 still fall inside the last cell.
  double x = width_ * (180 + longitude) / 360.00000000000006;
  double y = height_ * (90 - latitude) / 180.00000000000003;
  auto u = static_cast<std::size_t>(x);
  auto v = static_cast<std::size_t>(y);
  if (u >= width_ || v >= height_) return std::nullopt;
  const std::size_t cells = std::size_t{width_} * height_;
  std::uint32_t e = entry(v * width_ + u);
  while (e < leaf) {
    x = 2 * (x - static_cast<double>(u));
    y = 2 * (y - static_cast<double>(v));
    u = x >= 1 ? 1 : 0;
    v = y >= 1 ? 1 : 0;
    e = entry(cells + 4 * std::size_t{e} + 2 * v + u);
  }
  const std::string& name = zones_[e - leaf];
  // The tree marks open sea with the nautical Etc/ zones; those count as no answer.
  if (name.starts_with("Etc/")) return std::nullopt;
  return std::string_view(name);
}

std::string offset_text(std::int32_t seconds) {
  const std::int64_t a = std::abs(static_cast<std::int64_t>(seconds));
  return fmt::format("{}{:02}:{:02}", seconds < 0 ? "-" : "+", a / 3600, a % 3600 / 60);
}

std::optional<Zone> Zone::named(std::string_view id) {
  try {
    const date::time_zone* tz = date::locate_zone(id);
    return Zone(Named{std::string(id), tz});
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Zone Zone::fixed(std::int32_t offset_seconds) {
  return Zone(Fixed{std::clamp(offset_seconds, -86399, 86399)});
}

Zone Zone::of(double latitude, double longitude) {
  // The lookup is plain table code that raises nothing; a fault in it would
  // count as no answer, as at sea.
  std::optional<std::string_view> id;
  try {
    id = ZoneTree::builtin().find(latitude, longitude);
  } catch (...) {
    id.reset();
  }
  if (id)
    if (auto zone = named(*id)) return std::move(*zone);
  if (!std::isfinite(longitude)) return fixed(0);
  const double hours = std::clamp(std::round(longitude / 15), -12.0, 12.0);
  return fixed(static_cast<std::int32_t>(hours) * 3600);
}

std::optional<DateTime> Zone::instant(const DateTime& local) const {
  if (const auto* f = std::get_if<Fixed>(&kind_)) return local.plus_seconds(-f->offset);
  const auto& n = std::get<Named>(kind_);
  auto resolve = [&](const DateTime& t) -> std::optional<DateTime> {
    try {
      const date::local_seconds ls{std::chrono::seconds(t.seconds())};
      const date::local_info info = n.tz->get_info(ls);
      if (info.result == date::local_info::nonexistent) return std::nullopt;
      // Unique, or the first of a repeated hour's two instants.
      return t.plus_seconds(-info.first.offset.count());
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };
  if (auto utc = resolve(local)) return utc;
  auto later = local.plus_seconds(3600);
  if (!later) return std::nullopt;
  auto utc = resolve(*later);
  return utc;
}

std::int32_t Zone::offset_at(const DateTime& utc) const {
  if (const auto* f = std::get_if<Fixed>(&kind_)) return f->offset;
  try {
    const date::sys_seconds s{std::chrono::seconds(utc.seconds())};
    return static_cast<std::int32_t>(std::get<Named>(kind_).tz->get_info(s).offset.count());
  } catch (const std::exception&) {
    return 0;
  }
}

std::string Zone::describe() const {
  if (const auto* f = std::get_if<Fixed>(&kind_)) return "at sea, nautical zone UTC" + offset_text(f->offset);
  return std::get<Named>(kind_).id;
}

}  // namespace tandel_core::capture
