// Time zones of the capture context: the lookup by position over the built-in
// quadtree, and offsets and wall-clock times from the system's compiled zone
// files, their footer rules included.
#include "tandel_core/capture/zone.hpp"

#include "zone_rules.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fmt/format.h>
#include <sys/mman.h>
#include <zlib.h>

// The packed tree, included by the generated timezones_data.cpp.
extern "C" const unsigned char tandel_timezones_begin[];
extern "C" const unsigned char tandel_timezones_end[];

namespace tandel_core::capture {

namespace {

constexpr std::uint16_t node_entry = 0xffff;

std::uint16_t u16(const unsigned char* b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::uint32_t u32(const unsigned char* b, std::size_t at) {
  return static_cast<std::uint32_t>(u16(b, at)) | static_cast<std::uint32_t>(u16(b, at + 2)) << 16;
}

struct Free {
  void operator()(unsigned char* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<unsigned char[], Free>;

std::expected<std::pair<Buffer, std::size_t>, std::string> inflate(std::string_view in) {
  constexpr std::size_t limit = 96u << 20;  // the tree inflates to well under this; pages past its end are never touched
  constexpr std::size_t huge = 2u << 20;
  // Fresh small pages cost more to fault in than the inflating itself; large
  // ones keep loading quick.
  Buffer out(static_cast<unsigned char*>(std::aligned_alloc(huge, limit)));
  if (!out) return std::unexpected("no memory for the zone data");
#ifdef MADV_HUGEPAGE
  (void)madvise(out.get(), limit, MADV_HUGEPAGE);
#endif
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
  return load(std::string_view(reinterpret_cast<const char*>(tandel_timezones_begin),
                               static_cast<std::size_t>(tandel_timezones_end - tandel_timezones_begin)));
}

std::expected<ZoneTree, std::string> ZoneTree::load(std::string_view deflated) {
  auto inflated = inflate(deflated);
  if (!inflated) return std::unexpected(inflated.error());
  const unsigned char* b = inflated->first.get();
  const std::size_t size = inflated->second;
  const std::unexpected<std::string> damaged("the zone data is damaged");
  if (size < 6 || std::memcmp(b, "TZQ3", 4) != 0) return damaged;
  ZoneTree tree;
  const std::size_t zone_count = u16(b, 4);
  std::size_t at = 6;
  for (std::size_t i = 0; i < zone_count; ++i) {
    const auto* end = static_cast<const unsigned char*>(std::memchr(b + at, 0, size - at));
    if (end == nullptr) return damaged;
    tree.zones_.emplace_back(reinterpret_cast<const char*>(b + at), static_cast<std::size_t>(end - (b + at)));
    at = static_cast<std::size_t>(end - b) + 1;
  }
  if (at + 4 > size) return damaged;
  const std::size_t nodes = u32(b, at);
  at += 4;
  if (nodes == 0 || (size - at) % 8 != 0 || (size - at) / 8 != nodes) return damaged;
  // Node entries carry no number: the n-th of them is node n + 1. A count of
  // them before each block of 64 entries and a mask within it find that
  // number quickly. Each must name a later node than its own and one that
  // exists, so a walk neither leaves the table nor comes back to where it was.
  const std::size_t count = 4 * nodes;
  tree.masks_.assign((count + 63) / 64, 0);
  tree.ranks_.assign((count + 63) / 64, 0);
  std::uint32_t seen = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % 64 == 0) tree.ranks_[i / 64] = seen;
    const std::uint16_t e = u16(b, at + 2 * i);
    if (e == node_entry) {
      ++seen;
      if (seen >= nodes || seen <= i / 4) return damaged;
      tree.masks_[i / 64] |= std::uint64_t{1} << (i % 64);
    } else if (e >= zone_count) {
      return damaged;
    }
  }
  if (seen != nodes - 1) return damaged;
  tree.data_ = std::shared_ptr<const unsigned char[]>(inflated->first.release(), Free{});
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
  // The packer cuts the same cells with the same arithmetic: the globe within
  // these bounds, each cell at its middle, the middle line going north and east.
  constexpr double edge_lat = 89.9999, edge_lon = 179.9999;
  const double lat = std::clamp(latitude, -edge_lat, edge_lat);
  const double lon = std::clamp(longitude, -edge_lon, edge_lon);
  double top = edge_lat, bottom = -edge_lat, left = -edge_lon, right = edge_lon;
  std::uint32_t node = 0;
  for (;;) {
    const double mid_lat = (top + bottom) / 2;
    const double mid_lon = (left + right) / 2;
    const bool north = lat >= mid_lat;
    const bool east = lon >= mid_lon;
    (north ? bottom : top) = mid_lat;
    (east ? left : right) = mid_lon;
    const std::size_t i = 4 * std::size_t{node} + (north ? 0 : 2) + (east ? 1 : 0);
    const std::uint16_t e = entry(i);
    if (e != node_entry) {
      if (e == 0) return std::nullopt;  // zone 0 is open sea
      return std::string_view(zones_[e]);
    }
    node = 1 + ranks_[i / 64] +
           static_cast<std::uint32_t>(std::popcount(masks_[i / 64] & ((std::uint64_t{1} << (i % 64)) - 1)));
  }
}

std::string offset_text(std::int32_t seconds) {
  const std::int64_t a = std::abs(static_cast<std::int64_t>(seconds));
  return fmt::format("{}{:02}:{:02}", seconds < 0 ? "-" : "+", a / 3600, a % 3600 / 60);
}

std::optional<Zone> Zone::named(std::string_view id) {
  const ZoneRules* rules = ZoneRules::find(id);
  if (rules == nullptr) return std::nullopt;
  return Zone(Named{std::string(id), rules});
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
  const ZoneRules& rules = *std::get<Named>(kind_).rules;
  // The earliest instant of the local time, or of the local time an hour later
  // when clocks skipped it.
  for (const std::int64_t shift : {0, 3600}) {
    auto t = local.plus_seconds(shift);
    if (!t) return std::nullopt;
    if (auto utc = rules.earliest(t->seconds())) return t->plus_seconds(*utc - t->seconds());
  }
  return std::nullopt;
}

std::int32_t Zone::offset_at(const DateTime& utc) const {
  if (const auto* f = std::get_if<Fixed>(&kind_)) return f->offset;
  return std::get<Named>(kind_).rules->offset_at(utc.seconds());
}

std::string Zone::describe() const {
  if (const auto* f = std::get_if<Fixed>(&kind_)) return "at sea, nautical zone UTC" + offset_text(f->offset);
  return std::get<Named>(kind_).id;
}

}  // namespace tandel_core::capture
