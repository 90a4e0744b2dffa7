// Render statistics and the blank-white test.
#include "tandel_core/stats.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "tandel_core/jpeg.hpp"
#include "tandel_core/analysis_text.hpp"

namespace tandel_core::stats {
namespace {

using Histogram = std::array<std::uint64_t, 256>;

// Y = 0.2126 R + 0.7152 G + 0.0722 B, kept exact as 10000 Y in integers, so
// that a Y of exactly k + 0.5 rounds up as it should.
inline std::uint32_t luma_10000(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return 2126 * r + 7152 * g + 722 * b;
}
// Y rounded half away from zero; at most 255 since 10000 Y is at most 2550000.
inline std::uint32_t bin_of_10000(std::uint32_t y) { return (y + 5000) / 10000; }
// Pure red (255, 0, 0) gives 542130, and (542130 + 5000) / 10000 = bin 54.
inline std::uint32_t luma_bin(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (luma_10000(r, g, b) + 5000) / 10000;
}
// Y is a weighted sum, so the channel totals alone give the exact total of Y. The mean therefore
// does not carry the rounding of the histogram bins.
inline double luma_of_sums(const std::array<std::uint64_t, 3>& sums) {
  return (2126.0 * static_cast<double>(sums[0]) + 7152.0 * static_cast<double>(sums[1]) +
          722.0 * static_cast<double>(sums[2])) /
         1e4;
}

// The lowest bin whose cumulative count reaches ceil(n q / 100); 255 when none does.
std::uint8_t percentile(const Histogram& histogram, std::uint64_t n, std::uint64_t q) {
  // Integer form of the ceiling: for n = 250 and q = 1, (250 + 99) / 100 = 3. With n and q at
  // least 1 the target is at least 1, so empty bins at the dark end are passed over.
  const std::uint64_t target = (n * q + 99) / 100;
  std::uint64_t cumulative = 0;
  for (unsigned i = 0; i < 256; ++i) {
    cumulative += histogram[i];
    if (cumulative >= target) return static_cast<std::uint8_t>(i);
  }
  return 255;
}

}  // namespace

std::string Blank::display() const {
  return fmt::format("luma mean {}, std dev {}, p1 {}, p99 {}", analysis_text::fixed(mean, 1),
                     analysis_text::fixed(std_dev, 2), p1, p99);
}

// Takes a share of 0-1 and keeps a tiny non-zero share apart from none at all: 4 pixels in 10000
// are 0.04 % and read "<0.1", while "0" means exactly zero.
std::string percent(double share) {
  const double p = share * 100;
  if (p == 0) return "0";
  if (p < 0.05) return "<0.1";
  return analysis_text::fixed(p, 1);
}

// The positions in p rely on the order of qs in compute_image: p[3] is the median because qs[3] is
// 50.
std::string ImageStats::summary() const {
  using analysis_text::fixed;
  const auto& p = percentiles;
  return fmt::format(
      "Image statistics of this {}x{} render (8-bit sRGB, 0-255): luminance p1 {} p5 {} p25 {} median {} p75 {} "
      "p95 {} p99 {}, mean {}. Clipped (% of pixels) shadows R {} G {} B {}, highlights R {} G {} B {}. "
      "Channel means R {} G {} B {}. Mean saturation {}%.",
      width, height, p[0], p[1], p[2], p[3], p[4], p[5], p[6], fixed(mean, 0), percent(shadows[0]), percent(shadows[1]),
      percent(shadows[2]), percent(highlights[0]), percent(highlights[1]), percent(highlights[2]),
      fixed(channel_means[0], 0), fixed(channel_means[1], 0), fixed(channel_means[2], 0), fixed(saturation * 100, 0));
}

namespace {

// The running totals of the full pass; each chunk adds its part.
struct Totals {
  std::array<Histogram, 4> partial{};  // four histograms in turn, so runs of equal bins do not wait on each other
  // Indexed R, G, B: pixels with a value of 0 or 1, pixels with 254 or 255, and the plain sum of
  // values.
  std::array<std::uint64_t, 3> low{}, high{}, sums{};
  double saturation = 0;
};

// The one to three bins left over go to the first histogram. Which histogram a bin lands in does
// not matter, because compute_image adds the four together before reading them.
void count_bins(Totals& t, const std::uint8_t* bins, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4)
    for (std::size_t k = 0; k < 4; ++k) ++t.partial[k][bins[i + k]];
  for (; i < n; ++i) ++t.partial[0][bins[i]];
}

// Handles whole chunks where AVX2 is not available and the tail that simd_chunk leaves. bins needs
// room for n entries and is only scratch space.
void scalar_chunk(Totals& t, const std::uint8_t* p, std::size_t n, std::uint8_t* bins) {
  for (std::size_t i = 0; i < n; ++i, p += 3) {
    const std::uint32_t r = p[0], g = p[1], b = p[2];
    bins[i] = static_cast<std::uint8_t>(luma_bin(r, g, b));
    t.sums[0] += r, t.sums[1] += g, t.sums[2] += b;
    t.low[0] += r < 2, t.low[1] += g < 2, t.low[2] += b < 2;
    t.high[0] += r >= 254, t.high[1] += g >= 254, t.high[2] += b >= 254;
    const std::uint32_t mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
    // Saturation is (max - min) / max: (200, 100, 50) adds 150 / 200 = 0.75. Black would divide by
    // zero, so it adds nothing.
    if (mx > 0) t.saturation += static_cast<double>(mx - mn) / mx;
  }
  count_bins(t, bins, n);
}

#if defined(__x86_64__)
// The same pass over 32 pixels at a time with AVX2. Each 128-bit lane holds
// 16 consecutive pixels, pulled apart into R, G and B with byte shuffles
// (which work within lanes); sums, clipping counts and bins are exact, the
// saturation terms are single-precision quotients summed per chunk.
struct Shuffles {
  // Masks for the byte shuffle, which writes 0 wherever the mask byte has its top bit set. The
  // -128 entries thus blank the bytes that come from another source vector, and the three shuffled
  // parts can be joined with OR.
  alignas(32) std::int8_t bytes[3][3][32];  // [channel][source vector]
  Shuffles() {
    for (int ch = 0; ch < 3; ++ch)
      for (int src = 0; src < 3; ++src)
        for (int j = 0; j < 16; ++j) {
          // Byte position of channel ch of pixel j within 48 interleaved bytes. Green of pixel 5
          // is k = 16, so it is byte 0 of source vector 1. Both halves of a mask are alike because
          // each lane holds its own 16 pixels.
          const int k = 3 * j + ch;
          bytes[ch][src][j] = bytes[ch][src][j + 16] =
              k / 16 == src ? static_cast<std::int8_t>(k % 16) : static_cast<std::int8_t>(-128);
        }
  }
};

#define TANDEL_AVX2 __attribute__((target("avx2,popcnt"), always_inline)) inline
TANDEL_AVX2 __m256i load_lanes(const std::uint8_t* lo, const std::uint8_t* hi) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lo))),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi)), 1);
}
// Unpacking works within lanes, so half 0 holds pixels 0-7 and 16-23, and half 1 holds 8-15 and
// 24-31. The packs at the end of the loop undo exactly this split.
TANDEL_AVX2 __m256i widen8(__m256i v, int half) {
  return half ? _mm256_unpackhi_epi8(v, _mm256_setzero_si256()) : _mm256_unpacklo_epi8(v, _mm256_setzero_si256());
}
// Interleaves 16-bit values, either to set up pairs for the multiply-add or, with zero as y, to
// widen x to 32 bits.
TANDEL_AVX2 __m256i pair16(__m256i x, __m256i y, int quarter) {
  return quarter ? _mm256_unpackhi_epi16(x, y) : _mm256_unpacklo_epi16(x, y);
}
#undef TANDEL_AVX2

// May only run when has_avx2() is true. It covers the largest multiple of 32 pixels and passes the
// rest to scalar_chunk, using the same clipping limits and bin rounding so that the counts agree.
__attribute__((target("avx2,popcnt"))) void simd_chunk(Totals& t, const std::uint8_t* p, std::size_t n,
                                                       std::uint8_t* bins) {
  static const Shuffles shuffles;
  __m256i masks[3][3];
  for (int ch = 0; ch < 3; ++ch)
    for (int src = 0; src < 3; ++src)
      masks[ch][src] = _mm256_load_si256(reinterpret_cast<const __m256i*>(shuffles.bytes[ch][src]));
  const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi8(1);
  const __m256i top = _mm256_set1_epi8(static_cast<char>(254));
  // Each 32-bit element holds two 16-bit weights, R low and G high, matching the order pair16
  // gives. The multiply-add then yields 2126 R + 7152 G in one step.
  const __m256i weights_rg = _mm256_set1_epi32(2126 | (7152 << 16));
  // The upper weight meets a constant 1 in the data, which adds the 5000 for rounding without a
  // separate addition.
  const __m256i weights_b = _mm256_set1_epi32(722 | (5000 << 16));
  const __m256i ones16 = _mm256_set1_epi16(1), ten_thousand = _mm256_set1_epi32(10000);
  const __m256i limit = _mm256_set1_epi32(9999);
  const __m256 scale = _mm256_set1_ps(1e-4f);
  __m256i sums[3] = {zero, zero, zero};
  std::uint64_t low[3] = {}, high[3] = {};
  // Four accumulators, so the additions do not wait on each other.
  __m256 saturation[4] = {_mm256_setzero_ps(), _mm256_setzero_ps(), _mm256_setzero_ps(), _mm256_setzero_ps()};
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32, p += 96) {
    // 96 bytes are 32 pixels: the low lanes take bytes 0-47 (pixels 0-15) and the high lanes bytes
    // 48-95 (pixels 16-31).
    const __m256i a = load_lanes(p, p + 48), b = load_lanes(p + 16, p + 64), c = load_lanes(p + 32, p + 80);
    __m256i ch[3];
    for (int k = 0; k < 3; ++k) {
      ch[k] = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(a, masks[k][0]), _mm256_shuffle_epi8(b, masks[k][1])),
                              _mm256_shuffle_epi8(c, masks[k][2]));
      // The absolute difference from zero is the value itself, so this adds up groups of eight
      // bytes into four 64-bit totals.
      sums[k] = _mm256_add_epi64(sums[k], _mm256_sad_epu8(ch[k], zero));
      // AVX2 has no unsigned byte comparison, so min(v, 1) == v stands for v <= 1. The line for
      // the highlights uses max(v, 254) == v for v >= 254 in the same way.
      low[k] += static_cast<unsigned>(__builtin_popcount(
          static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(ch[k], one), ch[k])))));
      high[k] += static_cast<unsigned>(__builtin_popcount(
          static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(ch[k], top), ch[k])))));
    }
    const __m256i mx = _mm256_max_epu8(ch[0], _mm256_max_epu8(ch[1], ch[2]));
    const __m256i range = _mm256_sub_epi8(mx, _mm256_min_epu8(ch[0], _mm256_min_epu8(ch[1], ch[2])));
    __m256i bin16[2];
    for (int half = 0; half < 2; ++half) {
      const __m256i r16 = widen8(ch[0], half), g16 = widen8(ch[1], half), b16 = widen8(ch[2], half);
      // Raising the maximum to at least 1 makes a black pixel 0 / 1 = 0, the same contribution as
      // the skipped division in scalar_chunk.
      const __m256i mx16 = _mm256_max_epi16(widen8(mx, half), ones16), range16 = widen8(range, half);
      __m256i q32[2];
      for (int quarter = 0; quarter < 2; ++quarter) {
        // 10000 Y + 5000 = 2126 R + 7152 G + 722 B + 5000, divided by 10000 with a correction step.
        const __m256i v = _mm256_add_epi32(_mm256_madd_epi16(pair16(r16, g16, quarter), weights_rg),
                                           _mm256_madd_epi16(pair16(b16, ones16, quarter), weights_b));
        // The float product is only an estimate of the quotient, since 1e-4 has no exact binary
        // form. The remainder exposes an error of one either way: for white, v = 2555000, and q =
        // 256 would leave -5000 and be lowered to 255.
        __m256i q = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(v), scale));
        const __m256i rest = _mm256_sub_epi32(v, _mm256_mullo_epi32(q, ten_thousand));
        q = _mm256_add_epi32(q, _mm256_srai_epi32(rest, 31));      // rest < 0: one less
        // A true comparison is -1 in every bit, so subtracting it adds one; the shift above
        // likewise gives -1 for a negative remainder.
        q = _mm256_sub_epi32(q, _mm256_cmpgt_epi32(rest, limit));  // rest >= 10000: one more
        q32[quarter] = q;
        const __m256 m = _mm256_cvtepi32_ps(pair16(mx16, zero, quarter));
        const __m256 d = _mm256_cvtepi32_ps(pair16(range16, zero, quarter));
        saturation[half * 2 + quarter] = _mm256_add_ps(saturation[half * 2 + quarter], _mm256_div_ps(d, m));
      }
      // Bins are at most 255, so the saturating packs never alter a value.
      bin16[half] = _mm256_packs_epi32(q32[0], q32[1]);
    }
    // Within each lane the packs keep pixel order, so the 32 bins come out in order.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(bins + i), _mm256_packus_epi16(bin16[0], bin16[1]));
  }
  alignas(32) std::uint64_t lanes[4];
  for (int k = 0; k < 3; ++k) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sums[k]);
    t.sums[k] += lanes[0] + lanes[1] + lanes[2] + lanes[3];
    t.low[k] += low[k];
    t.high[k] += high[k];
  }
  alignas(32) float sat[8];
  _mm256_store_ps(
      sat, _mm256_add_ps(_mm256_add_ps(saturation[0], saturation[1]), _mm256_add_ps(saturation[2], saturation[3])));
  double chunk_saturation = 0;
  for (float x : sat) chunk_saturation += x;
  t.saturation += chunk_saturation;
  // Counts only the i bins written by the vector loop, as scalar_chunk counts its own. For n =
  // 100, that is 96 here and 4 there, and p already points at pixel 96.
  count_bins(t, bins, i);
  scalar_chunk(t, p, n - i, bins + i);
}

// Both features are tested because simd_chunk is built for both. The answer is kept after the
// first call, so asking once per chunk is cheap.
bool has_avx2() {
  static const bool yes = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return yes;
}
#endif

}  // namespace

// One pass over every pixel, in chunks small enough that their bins stay in
// the first-level cache between the arithmetic and the counting.
ImageStats compute_image(const RgbImage& image) {
  // A multiple of 32, so only the last chunk of an image can leave a tail for scalar_chunk.
  constexpr std::size_t chunk = 4096;
  std::array<std::uint8_t, chunk> bins;
  Totals t;
  // Limited by the buffer as well as the stated size, so a short buffer is not read past its end.
  const std::size_t count = std::min(image.pixel_count(), image.pixels.size() / 3);
  for (std::size_t start = 0; start < count; start += chunk) {
    const std::size_t n = std::min(chunk, count - start);
    const std::uint8_t* p = image.pixels.data() + start * 3;
#if defined(__x86_64__)
    if (has_avx2()) {
      simd_chunk(t, p, n, bins.data());
      continue;
    }
#endif
    scalar_chunk(t, p, n, bins.data());
  }
  Histogram histogram{};
  for (const auto& h : t.partial)
    for (std::size_t k = 0; k < 256; ++k) histogram[k] += h[k];

  // An image without pixels divides by 1 instead of 0: its means and shares come out as 0, and its
  // percentiles as 255 because no bin reaches the target.
  const std::uint64_t n = image.pixel_count() == 0 ? 1 : image.pixel_count();
  const double N = static_cast<double>(n);
  ImageStats s;
  s.mean = luma_of_sums(t.sums) / N;
  for (int c = 0; c < 3; ++c) {
    s.shadows[c] = static_cast<double>(t.low[c]) / N;
    s.highlights[c] = static_cast<double>(t.high[c]) / N;
    s.channel_means[c] = static_cast<double>(t.sums[c]) / N;
  }
  s.saturation = t.saturation / N;
  s.width = image.width;
  s.height = image.height;
  constexpr std::array<std::uint64_t, 7> qs{1, 5, 25, 50, 75, 95, 99};
  for (std::size_t k = 0; k < qs.size(); ++k) s.percentiles[k] = percentile(histogram, n, qs[k]);
  return s;
}

std::expected<ImageStats, AnalysisError> compute(std::span<const std::uint8_t> bytes) {
  auto image = jpeg::decode(bytes);
  if (!image) return std::unexpected("cannot decode the preview: " + image.error().text());
  return compute_image(*image);
}

// Measures luma on a regular grid of samples rather than on every pixel. An empty image or a
// buffer too short for its size gives no result.
std::optional<Blank> luma(const RgbImage& image) {
  if (image.width == 0 || image.height == 0 || image.pixels.size() < image.pixel_count() * 3) return std::nullopt;
  const double area = static_cast<double>(image.width) * static_cast<double>(image.height);
  // The step applies to both axes, so it grows with the square root of the area. 6000 x 4000 gives
  // ceil(4.9) = 5, hence 1200 x 800 = 960000 samples; up to a million pixels, it is 1 and every
  // pixel is read.
  const auto step = static_cast<std::uint32_t>(std::max(1.0, std::ceil(std::sqrt(area / 1'000'000.0))));
  std::array<Histogram, 2> partial{};  // alternate samples, so equal neighbours do not wait on each other
  // Sums of 10000 Y, exact in integers; squares gathered in 64 bits per run of
  // at most a million samples, well below the 2.8 million that could overflow.
  std::uint64_t sum = 0;
  unsigned __int128 squares = 0;
  std::uint64_t n = 0;
  const std::size_t stride = static_cast<std::size_t>(step) * 3;
  const std::size_t row_bytes = static_cast<std::size_t>(image.width) * 3;
  constexpr std::size_t run = 1 << 20;
  for (std::uint32_t row = 0; row < image.height; row += step) {
    const std::uint8_t* p = image.at(0, row);
    // Offsets are in bytes, and a run spans a whole number of strides, so the sampling grid
    // continues unbroken from one run to the next.
    for (std::size_t from = 0; from < row_bytes; from += run * stride) {
      const std::size_t to = std::min(row_bytes, from + run * stride);
      std::uint64_t run_squares = 0;
      std::size_t i = from;
      // Goes on only while the second sample of the pair also starts before the end. With 5
      // samples, two pairs are taken here and the last one by the branch below.
      for (; i + stride < to; i += 2 * stride) {
        const std::uint32_t y0 = luma_10000(p[i], p[i + 1], p[i + 2]);
        const std::uint32_t y1 = luma_10000(p[i + stride], p[i + stride + 1], p[i + stride + 2]);
        ++partial[0][bin_of_10000(y0)];
        ++partial[1][bin_of_10000(y1)];
        sum += y0 + y1;
        run_squares += static_cast<std::uint64_t>(y0) * y0 + static_cast<std::uint64_t>(y1) * y1;
        n += 2;
      }
      if (i < to) {
        const std::uint32_t y = luma_10000(p[i], p[i + 1], p[i + 2]);
        ++partial[0][bin_of_10000(y)];
        sum += y;
        run_squares += static_cast<std::uint64_t>(y) * y;
        ++n;
      }
      squares += run_squares;
    }
  }
  Histogram histogram{};
  for (std::size_t k = 0; k < 256; ++k) histogram[k] = partial[0][k] + partial[1][k];
  const double N = static_cast<double>(n);
  const double mean = static_cast<double>(sum) / 1e4 / N;
  // n^2 variance (x 10^8) = n * sum of squares - sum^2, exact and never negative.
  const unsigned __int128 spread =
      static_cast<unsigned __int128>(n) * squares - static_cast<unsigned __int128>(sum) * sum;
  // Dividing by 1e8 removes the factor 10000 squared, and dividing by N twice removes n squared.
  const double variance = static_cast<double>(spread) / 1e8 / N / N;
  return Blank{mean, std::sqrt(variance), percentile(histogram, n, 1), percentile(histogram, n, 99)};
}

// An empty result means either that the image is not blank white or that it could not be measured;
// callers cannot tell the two apart.
std::optional<Blank> blank(const RgbImage& image) {
  auto summary = luma(image);
  if (!summary) return std::nullopt;
  // A spread between 1.5 and 3 still passes if p1 and p99 share a bin, meaning a few outliers
  // cause it. With 999 samples at 255 and one at 165, the mean is 254.9 and the deviation about
  // 2.8, yet both percentiles are 255, so it counts as white.
  const bool white =
      summary->mean >= 250 && (summary->std_dev <= 1.5 || (summary->std_dev <= 3 && summary->p1 == summary->p99));
  if (!white) return std::nullopt;
  return summary;
}

}  // namespace tandel_core::stats
