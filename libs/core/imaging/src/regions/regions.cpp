// The before/after change map over 8 x 8 blocks.
#include "tandel_core/regions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "regions/change_map.hpp"
#include "measure/figures_text.hpp"
#include "tandel_core/jpeg.hpp"
#include "srgb/srgb.hpp"
#include "tandel_core/analysis_text.hpp"
#include "tandel_base/try.hpp"

namespace tandel_core::regions {
namespace {

// Rounds up, so a partial block at the right or bottom edge still counts: with 8-pixel blocks, 17
// pixels give (17 + 7) / 8 = 3 blocks, and 0 pixels give 0.
std::uint32_t blocks_over(std::uint32_t pixels) { return (pixels + block_size - 1) / block_size; }

// Nearest index to a fraction of a sorted list of n values. n must be at least 1, since n - 1
// would wrap around for an unsigned zero; compare_images calls it only when some block changed.
std::size_t at_fraction(std::size_t n, double fraction) {
  return static_cast<std::size_t>(std::round(fraction * static_cast<double>(n - 1)));
}

}  // namespace

// The length is tested before the bytes are indexed, so input shorter than the signature ends in
// an error instead of a read past the span.
std::expected<RgbImage, AnalysisError> decode(std::span<const std::uint8_t> bytes) {
  // Renders are JPEG; the format is told by its signature, not assumed.
  if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF)
    return std::unexpected(std::string("cannot decode a render: the image format could not be determined"));
  auto image = jpeg::decode(bytes);
  if (!image) return std::unexpected("cannot decode a render: " + image.error().text());
  return std::move(*image);
}

// Averages each block twice, over the encoded values and over linear light, because the mean of
// encoded values is not the encoding of the mean light. compare_images finds and measures changes
// on the encoded means and takes the average colours from the linear ones. Both lists are
// row-major, with index = row * cols + column.
BlockGrid blocks(const RgbImage& image) {
  BlockGrid grid;
  grid.cols = blocks_over(image.width);
  grid.rows = blocks_over(image.height);
  const std::size_t count = static_cast<std::size_t>(grid.cols) * grid.rows;
  grid.means.assign(count, {});
  grid.linear.assign(count, {});
  const auto& linear = srgb::linear_table();
  // Sums per block of one block row, filled row by row along memory.
  std::vector<std::array<std::uint32_t, 3>> sums(grid.cols);
  std::vector<std::array<double, 3>> linear_sums(grid.cols);
  for (std::uint32_t br = 0; br < grid.rows; ++br) {
    // The sums are reused for every block row, so they must be cleared here or the previous row
    // would leak into this one.
    std::fill(sums.begin(), sums.end(), std::array<std::uint32_t, 3>{});
    std::fill(linear_sums.begin(), linear_sums.end(), std::array<double, 3>{});
    const std::uint32_t y0 = br * block_size, y1 = std::min(image.height, y0 + block_size);
    for (std::uint32_t y = y0; y < y1; ++y) {
      const std::uint8_t* p = image.at(0, y);
      for (std::uint32_t x = 0; x < image.width; ++x, p += 3) {
        auto& s = sums[x / block_size];
        auto& l = linear_sums[x / block_size];
        for (int c = 0; c < 3; ++c) {
          s[c] += p[c];
          l[c] += linear[p[c]];
        }
      }
    }
    for (std::uint32_t bc = 0; bc < grid.cols; ++bc) {
      const std::uint32_t x0 = bc * block_size, x1 = std::min(image.width, x0 + block_size);
      // Edge blocks divide by the pixels they really hold: in an image 17 wide, the last column is
      // 1 pixel wide, so a full-height block there has n = 1 * 8 = 8. It is never 0, because a
      // block only exists where at least one pixel does.
      const double n = static_cast<double>((x1 - x0) * (y1 - y0));
      const std::size_t index = static_cast<std::size_t>(br) * grid.cols + bc;
      for (int c = 0; c < 3; ++c) {
        grid.means[index][c] = sums[bc][c] / n;
        grid.linear[index][c] = linear_sums[bc][c] / n;
      }
    }
  }
  return grid;
}

// The sizes must match because one index addresses the same block in both grids. Differences are
// after minus before, so positive means brighter.
std::expected<ChangeMap, AnalysisError> compare_images(const RgbImage& before, const RgbImage& after) {
  if (before.width != after.width || before.height != after.height)
    return std::unexpected(fmt::format("the renders differ in size (({}, {}) and ({}, {})), so they cannot be compared",
                                       before.width, before.height, after.width, after.height));
  const BlockGrid a = blocks(before), b = blocks(after);
  const std::size_t count = a.means.size();
  ChangeMap map;
  std::vector<std::uint32_t> cols, rows;
  std::array<std::size_t, 9> cell_blocks{}, cell_changed{};
  std::array<double, 9> cell_luma{};
  std::array<double, 3> rgb{}, colour_before{}, colour_after{};
  double luma = 0, difference = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto col = static_cast<std::uint32_t>(i % a.cols), row = static_cast<std::uint32_t>(i / a.cols);
    // Integer division assigns the block to one of nine cells, top row first. With 10 block rows,
    // rows 0-3 go to the top third, 4-6 to the middle and 7-9 to the bottom. A grid with fewer
    // than three rows or columns leaves some cells without blocks.
    const std::size_t cell = (row * 3 / a.rows) * 3 + col * 3 / a.cols;
    ++cell_blocks[cell];
    const double dr = b.means[i][0] - a.means[i][0], dg = b.means[i][1] - a.means[i][1],
                 db = b.means[i][2] - a.means[i][2];
    // One channel reaching the threshold is enough, so a hue shift counts even when its luminance
    // change is close to zero.
    if (std::abs(dr) >= change_threshold || std::abs(dg) >= change_threshold || std::abs(db) >= change_threshold) {
      cols.push_back(col);
      rows.push_back(row);
      const double dy = 0.2126 * dr + 0.7152 * dg + 0.0722 * db;
      rgb[0] += dr, rgb[1] += dg, rgb[2] += db;
      luma += dy;
      ++cell_changed[cell];
      cell_luma[cell] += dy;
      for (int c = 0; c < 3; ++c) colour_before[c] += a.linear[i][c], colour_after[c] += b.linear[i][c];
    }
    // Outside the threshold test on purpose of the total: every block adds its absolute change, so
    // small shifts count and opposite ones do not cancel.
    difference += std::abs(dr) + std::abs(dg) + std::abs(db);
  }
  const std::size_t changed = cols.size();
  // The floor of 1 turns the 0 / 0 of an empty image, or of one without changed blocks, into 0.
  const double blocks_n = static_cast<double>(std::max<std::size_t>(count, 1));
  const double changed_n = static_cast<double>(std::max<std::size_t>(changed, 1));
  map.share = static_cast<double>(changed) / blocks_n;
  for (int c = 0; c < 3; ++c) map.rgb[c] = rgb[c] / changed_n;
  map.luminance = luma / changed_n;
  for (std::size_t k = 0; k < 9; ++k) {
    map.thirds[k].share =
        static_cast<double>(cell_changed[k]) / static_cast<double>(std::max<std::size_t>(cell_blocks[k], 1));
    map.thirds[k].luminance = cell_changed[k] ? cell_luma[k] / static_cast<double>(cell_changed[k]) : 0;
  }
  map.difference = difference / (3 * blocks_n);
  if (changed > 0) {
    for (int c = 0; c < 3; ++c) colour_before[c] /= changed_n, colour_after[c] /= changed_n;
    map.colours = std::pair(colour_before, colour_after);
    // Sorting each list on its own breaks the column/row pairs, which is fine because the bounds
    // treat the two axes separately.
    std::sort(cols.begin(), cols.end());
    std::sort(rows.begin(), rows.end());
    // Trims about one percent at each end so that stray blocks do not stretch the bounds: for 200
    // changed blocks, lo = round(1.99) = 2 and hi = round(197.01) = 197.
    const std::size_t lo = at_fraction(changed, 0.01), hi = at_fraction(changed, 0.99);
    const double nc = a.cols, nr = a.rows;
    // Fractions of the block grid; the + 1 takes the far edge of the last block. In 10 columns,
    // changes from column 2 to 4 give 0.2 to 0.5.
    map.bounds =
        Bounds{cols[lo] / nc, rows[lo] / nr, std::min((cols[hi] + 1) / nc, 1.0), std::min((rows[hi] + 1) / nr, 1.0)};
  }
  return map;
}

std::expected<ChangeMap, AnalysisError> compare(std::span<const std::uint8_t> before,
                                              std::span<const std::uint8_t> after) {
  const RgbImage a = TANDEL_TRY(decode(before));
  const RgbImage b = TANDEL_TRY(decode(after));
  return compare_images(a, b);
}

std::string ChangeMap::summary() const {
  using analysis_text::fixed;
  using analysis_text::plain;
  using analysis_text::signed_plain;
  // Returns before the bounds and colours are used, even if a few blocks did change: 1 block in
  // 1000 is a share of 0.001 and reads as nowhere visible.
  if (share < 0.002)
    return fmt::format(
        "Where the picture changed: nowhere visible ({} % of the frame moved by {} levels or more, "
        "in {} px blocks).",
        fixed(share * 100, 2), plain(change_threshold), block_size);
  std::string out = fmt::format("Where the picture changed (areas that moved by {} levels or more): {} % of the frame",
                                plain(change_threshold), plain(share * 100));
  if (bounds)
    out += fmt::format(", within x {}–{}, y {}–{} of the render", fixed(bounds->left, 2), fixed(bounds->right, 2),
                       fixed(bounds->top, 2), fixed(bounds->bottom, 2));
  out += fmt::format(
      "; mean change there: luminance {}, R {} G {} B {} levels. By thirds, top row first (share "
      "changed, luminance change): ",
      signed_plain(luminance), signed_plain(rgb[0]), signed_plain(rgb[1]), signed_plain(rgb[2]));
  for (std::size_t row = 0; row < 3; ++row) {
    if (row) out += " / ";
    for (std::size_t col = 0; col < 3; ++col) {
      if (col) out += ", ";
      const Third& t = thirds[row * 3 + col];
      // Below half a percent, the third's luminance change is left out, as it would rest on very
      // few blocks.
      out += t.share < 0.005 ? std::string("0 %")
                             : fmt::format("{} % {}", plain(t.share * 100), signed_plain(t.luminance));
    }
  }
  out += ".";
  if (colours)
    out += fmt::format(" Average colour of the changed area (Lab D50, sRGB, Lightroom's RGB %): before {}; after {}.",
                       measure::figures_text(measure::figures(colours->first)),
                       measure::figures_text(measure::figures(colours->second)));
  return out;
}

}  // namespace tandel_core::regions
