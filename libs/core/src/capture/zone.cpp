// Time zones of the capture context: the lookup by position over the built-in
// quadtree, and offsets and wall-clock times through the system's tzdata.
#include "tandel_core/capture/zone.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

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

std::uint16_t u16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t u32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(u16(b, at)) | static_cast<std::uint32_t>(u16(b, at + 2)) << 16;
}

std::expected<std::string, std::string> inflate(std::string_view in) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::unexpected("zlib could not start");
  std::string out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  constexpr std::size_t limit = 32u << 20;  // the tree inflates to well under this
  while (rc == Z_OK) {
    const std::size_t had = out.size();
    if (had >= limit) break;
    out.resize(had + 65536);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + had);
    z.avail_out = 65536;
    rc = ::inflate(&z, Z_NO_FLUSH);
    out.resize(had + 65536 - z.avail_out);
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END) return std::unexpected("the zone data is damaged");
  return out;
}

}  // namespace

std::expected<ZoneTree, std::string> ZoneTree::load() {
  return load(std::string_view(reinterpret_cast<const char*>(detail::timezones_data), detail::timezones_size));
}

std::expected<ZoneTree, std::string> ZoneTree::load(std::string_view deflated) {
  auto bytes = inflate(deflated);
  if (!bytes) return std::unexpected(bytes.error());
  const std::string& b = *bytes;
  const std::unexpected<std::string> damaged("the zone data is damaged");
  if (b.size() < 10 || b.compare(0, 4, "TZQ2") != 0) return damaged;
  ZoneTree tree;
  tree.width_ = u16(b, 4);
  tree.height_ = u16(b, 6);
  const std::size_t zone_count = u16(b, 8);
  std::size_t at = 10;
  for (std::size_t i = 0; i < zone_count; ++i) {
    const std::size_t end = b.find('\0', at);
    if (end == std::string::npos) return damaged;
    tree.zones_.emplace_back(b, at, end - at);
    at = end + 1;
  }
  if (at + 4 > b.size()) return damaged;
  const std::size_t nodes = u32(b, at);
  at += 4;
  const std::size_t cells = std::size_t{tree.width_} * tree.height_;
  if (cells == 0 || (b.size() - at) / 4 != cells + 4 * nodes || (b.size() - at) % 4 != 0) return damaged;
  tree.entries_.resize(cells + 4 * nodes);
  for (std::size_t i = 0; i < tree.entries_.size(); ++i) {
    const std::uint32_t e = u32(b, at + 4 * i);
    // Every entry names a zone or a node that exists, so a walk cannot leave the table.
    if (e >= leaf ? std::size_t{e - leaf} >= zone_count : e >= nodes) return damaged;
    tree.entries_[i] = e;
  }
  // A node referring back to itself or an ancestor would make the walk endless;
  // the packer only writes children after their parents.
  for (std::size_t n = 0; n < nodes; ++n)
    for (std::size_t c = 0; c < 4; ++c)
      if (const std::uint32_t e = tree.entries_[cells + 4 * n + c]; e < leaf && e <= n) return damaged;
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
  if (entries_.empty() || !std::isfinite(latitude) || !std::isfinite(longitude) || latitude < -90 ||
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
  std::uint32_t e = entries_[v * width_ + u];
  while (e < leaf) {
    x = 2 * (x - static_cast<double>(u));
    y = 2 * (y - static_cast<double>(v));
    u = x >= 1 ? 1 : 0;
    v = y >= 1 ? 1 : 0;
    e = entries_[cells + 4 * std::size_t{e} + 2 * v + u];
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
