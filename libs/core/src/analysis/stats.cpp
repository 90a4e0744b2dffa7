// Render statistics and the blank-white test.
#include "tandel_core/analysis/stats.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "analysis/jpeg.hpp"
#include "analysis/text.hpp"

namespace tandel_core::stats {
namespace {

using Histogram = std::array<std::uint64_t, 256>;

// Y = 0.2126 R + 0.7152 G + 0.0722 B, kept exact as 10000 Y in integers, so
// that a Y of exactly k + 0.5 rounds up as it should.
inline std::uint32_t luma_10000(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  // The weights add up to 10000, so a grey pixel of value v gives exactly 10000 v.
  return 2126 * r + 7152 * g + 722 * b;
}
// Y rounded half away from zero; at most 255 since 10000 Y is at most 2550000.
inline std::uint32_t bin_of_10000(std::uint64_t y) { return static_cast<std::uint32_t>((y + 5000) / 10000); }
inline std::uint32_t luma_bin(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  // Adding half the divisor before the integer division does the rounding: pure red of 255 gives
  // 542130, plus 5000 is 547130, so bin 54. simd_chunk must produce the same bins, because one
  // image can pass through both.
  return (luma_10000(r, g, b) + 5000) / 10000;
}
inline double luma_of_sums(const std::array<std::uint64_t, 3>& sums) {
  // Luma is linear in the channels, so weighting the three channel totals gives the total luma
  // without a sum per pixel. The result is still a sum, which the caller divides by the pixel
  // count.
  return (2126.0 * static_cast<double>(sums[0]) + 7152.0 * static_cast<double>(sums[1]) +
          722.0 * static_cast<double>(sums[2])) / 1e4;
}

// The lowest bin whose cumulative count reaches ceil(n q / 100); 255 when none does.
std::uint8_t percentile(const Histogram& histogram, std::uint64_t n, std::uint64_t q) {
  // Adding 99 makes the integer division round up: for n = 250 and q = 1 this is 349 / 100 = 3,
  // the ceiling of 2.5.
  const std::uint64_t target = (n * q + 99) / 100;
  std::uint64_t cumulative = 0;
  for (unsigned i = 0; i < 256; ++i) {
    cumulative += histogram[i];
    if (cumulative >= target) return static_cast<std::uint8_t>(i);
  }
  // Reached when n is larger than the number of pixels counted, as compute_image can cause with an
  // empty image or a pixel buffer shorter than the image's size calls for.
  return 255;
}

}  // namespace

std::string Blank::display() const {
  return fmt::format("luma mean {}, std dev {}, p1 {}, p99 {}", analysis_text::fixed(mean, 1),
                     analysis_text::fixed(std_dev, 2), p1, p99);
}

std::string percent(double share) {
  const double p = share * 100;
  // "0" is kept for a share of exactly zero. Anything above it but below 0.05 % would print as 0.0
  // and look the same, so it becomes "<0.1": a share of 0.0004 is 0.04 %, while 0.0123 prints as
  // 1.2.
  if (p == 0) return "0";
  if (p < 0.05) return "<0.1";
  return analysis_text::fixed(p, 1);
}

std::string ImageStats::summary() const {
  using analysis_text::fixed;
  // The indexes follow the order of qs in compute_image, so p[3] is the median. A change to that
  // list has to be made in this text as well.
  const auto& p = percentiles;
  return fmt::format(
      "Image statistics of this {}x{} render (8-bit sRGB, 0-255): luminance p1 {} p5 {} p25 {} median {} p75 {} "
      "p95 {} p99 {}, mean {}. Clipped (% of pixels) shadows R {} G {} B {}, highlights R {} G {} B {}. "
      "Channel means R {} G {} B {}. Mean saturation {}%.",
      width, height, p[0], p[1], p[2], p[3], p[4], p[5], p[6], fixed(mean, 0), percent(shadows[0]),
      percent(shadows[1]), percent(shadows[2]), percent(highlights[0]), percent(highlights[1]),
      percent(highlights[2]), fixed(channel_means[0], 0), fixed(channel_means[1], 0), fixed(channel_means[2], 0),
      fixed(saturation * 100, 0));
}

namespace {

// The running totals of the full pass; each chunk adds its part.
struct Totals {
  std::array<Histogram, 4> partial{};  // four histograms in turn, so runs of equal bins do not wait on each other
  // Per channel in the order R, G, B: how many values are 0 or 1, how many are 254 or 255, and the
  // plain sum.
  std::array<std::uint64_t, 3> low{}, high{}, sums{};
  double saturation = 0;
};

// It does not matter which partial histogram a bin lands in, since compute_image adds all four.
// With n = 10, eight bins are dealt out in turn and the last two go to the first histogram.
void count_bins(Totals& t, const std::uint8_t* bins, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4)
    for (std::size_t k = 0; k < 4; ++k) ++t.partial[k][bins[i + k]];
  for (; i < n; ++i) ++t.partial[0][bins[i]];
}

// Handles every pixel where SSE4.1 is absent, and the tail of a chunk where it is present. The
// caller supplies bins as scratch space for at least n bytes.
void scalar_chunk(Totals& t, const std::uint8_t* p, std::size_t n, std::uint8_t* bins) {
  for (std::size_t i = 0; i < n; ++i, p += 3) {
    const std::uint32_t r = p[0], g = p[1], b = p[2];
    bins[i] = static_cast<std::uint8_t>(luma_bin(r, g, b));
    t.sums[0] += r, t.sums[1] += g, t.sums[2] += b;
    // Each comparison adds 0 or 1. The limits must stay the same as in simd_chunk, or the counts
    // would depend on the processor.
    t.low[0] += r < 2, t.low[1] += g < 2, t.low[2] += b < 2;
    t.high[0] += r >= 254, t.high[1] += g >= 254, t.high[2] += b >= 254;
    const std::uint32_t mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
    // Saturation is the spread of the channels over the largest: (200, 100, 50) gives 150 / 200 =
    // 0.75. A black pixel adds nothing, which avoids dividing by zero.
    if (mx > 0) t.saturation += static_cast<double>(mx - mn) / mx;
  }
  count_bins(t, bins, n);
}

#if defined(__x86_64__)
// The same pass over 16 pixels at a time with SSE4.1: the channels are pulled
// apart with byte shuffles; sums, clipping counts and the bins are exact, the
// saturation terms are single-precision quotients summed per chunk.
struct Shuffles {
  __m128i m[3][3];  // [channel][source vector]
  Shuffles() {
    for (int ch = 0; ch < 3; ++ch)
      for (int src = 0; src < 3; ++src) {
        alignas(16) std::int8_t bytes[16];
        for (int j = 0; j < 16; ++j) {
          // Channel ch of pixel j is byte k of the 48 loaded, found in vector k / 16 at place k %
          // 16. For green of pixel 5, k is 16: vector 1, byte 0. An index with its top bit set
          // makes the shuffle write zero, so the results from the three vectors can be joined with
          // OR.
          const int k = 3 * j + ch;
          bytes[j] = k / 16 == src ? static_cast<std::int8_t>(k % 16) : static_cast<std::int8_t>(-128);
        }
        m[ch][src] = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
      }
  }
};

// The target attribute lets this one function use SSE4.1 and popcnt in a build for plain x86-64.
// It must therefore be called only after has_sse41() has returned true, or the processor may meet
// an instruction it does not have.
__attribute__((target("sse4.1,popcnt"))) void simd_chunk(Totals& t, const std::uint8_t* p, std::size_t n,
                                                          std::uint8_t* bins) {
  static const Shuffles shuffles;
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1), top = _mm_set1_epi8(static_cast<char>(254));
  const __m128i weights_rg = _mm_setr_epi16(2126, 7152, 2126, 7152, 2126, 7152, 2126, 7152);
  // The multiply-add works on pairs, so blue is paired with a constant 1 whose weight of 5000
  // brings in the rounding half in the same step.
  const __m128i weights_b = _mm_setr_epi16(722, 5000, 722, 5000, 722, 5000, 722, 5000);
  const __m128i ones16 = _mm_set1_epi16(1), ten_thousand = _mm_set1_epi32(10000);
  const __m128 scale = _mm_set1_ps(1e-4f);
  __m128i sums[3] = {zero, zero, zero};
  std::uint64_t low[3] = {}, high[3] = {};
  // Four accumulators, so the additions do not wait on each other.
  __m128 saturation[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
  std::size_t i = 0;
  // Each turn reads exactly 48 bytes, and the condition guarantees 16 whole pixels, so the loads
  // stay inside the chunk.
  for (; i + 16 <= n; i += 16, p += 48) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    __m128i ch[3];
    for (int k = 0; k < 3; ++k) {
      ch[k] = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, shuffles.m[k][0]), _mm_shuffle_epi8(b, shuffles.m[k][1])),
                           _mm_shuffle_epi8(c, shuffles.m[k][2]));
      // The sum of absolute differences from zero adds up eight bytes into each 64-bit half, so
      // the totals cannot overflow within a chunk.
      sums[k] = _mm_add_epi64(sums[k], _mm_sad_epu8(ch[k], zero));
      // SSE has no unsigned byte comparison for less or greater. A value equals its minimum with 1
      // just when it is 0 or 1, which gives the scalar test r < 2. The maximum with 254 does the
      // same for the highlights.
      low[k] += static_cast<unsigned>(__builtin_popcount(
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(ch[k], one), ch[k])))));
      high[k] += static_cast<unsigned>(__builtin_popcount(
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(ch[k], top), ch[k])))));
    }
    const __m128i mx = _mm_max_epu8(ch[0], _mm_max_epu8(ch[1], ch[2]));
    const __m128i range = _mm_sub_epi8(mx, _mm_min_epu8(ch[0], _mm_min_epu8(ch[1], ch[2])));
    __m128i bin16[2];
    for (int half = 0; half < 2; ++half) {
      const auto widen = [&](__m128i v) { return half ? _mm_unpackhi_epi8(v, zero) : _mm_unpacklo_epi8(v, zero); };
      const __m128i r16 = widen(ch[0]), g16 = widen(ch[1]), b16 = widen(ch[2]);
      // Raising the divisor to at least 1 makes a black pixel 0 / 1 = 0, the same as the scalar
      // pass skipping it.
      const __m128i mx16 = _mm_max_epi16(widen(mx), ones16), range16 = widen(range);
      __m128i q32[2];
      for (int quarter = 0; quarter < 2; ++quarter) {
        const auto pair = [&](__m128i x, __m128i y) { return quarter ? _mm_unpackhi_epi16(x, y) : _mm_unpacklo_epi16(x, y); };
        // 10000 Y + 5000 = 2126 R + 7152 G + 722 B + 5000, then divided by 10000 with a correction step.
        const __m128i v = _mm_add_epi32(_mm_madd_epi16(pair(r16, g16), weights_rg), _mm_madd_epi16(pair(b16, ones16), weights_b));
        // v is at most 2555000, which a float holds exactly, so the error comes from the inexact
        // scale and the product. Truncation can then land one off. If 10000 times the scale came
        // out just under 1, q would be 0 and the rest 10000, and the correction below would make
        // it 1.
        __m128i q = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(v), scale));
        const __m128i rest = _mm_sub_epi32(v, _mm_mullo_epi32(q, ten_thousand));
        q = _mm_add_epi32(q, _mm_srai_epi32(rest, 31));                              // rest < 0: one less
        q = _mm_sub_epi32(q, _mm_cmpgt_epi32(rest, _mm_set1_epi32(9999)));           // rest >= 10000: one more
        q32[quarter] = q;
        const __m128 m = _mm_cvtepi32_ps(pair(mx16, zero));
        const __m128 d = _mm_cvtepi32_ps(pair(range16, zero));
        saturation[half * 2 + quarter] = _mm_add_ps(saturation[half * 2 + quarter], _mm_div_ps(d, m));
      }
      // The values are at most 255, so the saturating packs change nothing. They also undo the low
      // and high unpacking, which puts the bins back in pixel order.
      bin16[half] = _mm_packs_epi32(q32[0], q32[1]);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bins + i), _mm_packus_epi16(bin16[0], bin16[1]));
  }
  alignas(16) std::uint64_t lanes[2];
  for (int k = 0; k < 3; ++k) {
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sums[k]);
    t.sums[k] += lanes[0] + lanes[1];
    t.low[k] += low[k];
    t.high[k] += high[k];
  }
  alignas(16) float sat[4];
  _mm_store_ps(sat, _mm_add_ps(_mm_add_ps(saturation[0], saturation[1]), _mm_add_ps(saturation[2], saturation[3])));
  // The float sums end with the chunk and are carried on in double. Each lane thus gathers at most
  // 256 terms for a chunk of 4096 pixels, and rounding error does not build up over a large image.
  t.saturation += static_cast<double>(sat[0]) + sat[1] + sat[2] + sat[3];
  // i is the number of pixels done by the vector loop and p already points past them. The bins of
  // the tail are counted by scalar_chunk itself, so passing n here would count them twice.
  count_bins(t, bins, i);
  scalar_chunk(t, p, n - i, bins + i);
}

bool has_sse41() {
  // The processor is asked once and the answer kept, since this is called for every chunk.
  static const bool yes = __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("popcnt");
  return yes;
}
#endif

}  // namespace

// One pass over every pixel, in chunks small enough that their bins stay in
// the first-level cache between the arithmetic and the counting.
ImageStats compute_image(const RgbImage& image) {
  constexpr std::size_t chunk = 4096;
  std::array<std::uint8_t, chunk> bins;
  Totals t;
  // Takes the smaller of the stated size and the pixels really held, so a short buffer is not read
  // past its end.
  const std::size_t count = std::min(image.pixel_count(), image.pixels.size() / 3);
  for (std::size_t start = 0; start < count; start += chunk) {
    // The last chunk may be shorter: 10000 pixels are handled as 4096, 4096 and 1808.
    const std::size_t n = std::min(chunk, count - start);
    const std::uint8_t* p = image.pixels.data() + start * 3;
#if defined(__x86_64__)
    if (has_sse41()) {
      simd_chunk(t, p, n, bins.data());
      continue;
    }
#endif
    scalar_chunk(t, p, n, bins.data());
  }
  const auto& partial = t.partial;
  const auto& low = t.low;
  const auto& high = t.high;
  const auto& sums = t.sums;
  const double saturation = t.saturation;
  Histogram histogram{};
  for (const auto& h : partial)
    for (std::size_t k = 0; k < 256; ++k) histogram[k] += h[k];

  // An empty image divides by 1 and not by 0. Its means and shares come out as 0 and, with nothing
  // in the histogram, its percentiles as 255.
  const std::uint64_t n = image.pixel_count() == 0 ? 1 : image.pixel_count();
  const double N = static_cast<double>(n);
  ImageStats s;
  s.mean = luma_of_sums(sums) / N;
  for (int c = 0; c < 3; ++c) {
    s.shadows[c] = static_cast<double>(low[c]) / N;
    s.highlights[c] = static_cast<double>(high[c]) / N;
    s.channel_means[c] = static_cast<double>(sums[c]) / N;
  }
  s.saturation = saturation / N;
  s.width = image.width;
  s.height = image.height;
  constexpr std::array<std::uint64_t, 7> qs{1, 5, 25, 50, 75, 95, 99};
  for (std::size_t k = 0; k < qs.size(); ++k) s.percentiles[k] = percentile(histogram, n, qs[k]);
  return s;
}

std::expected<ImageStats, std::string> compute(std::span<const std::uint8_t> bytes) {
  auto image = jpeg::decode(bytes);
  if (!image) return std::unexpected("cannot decode the preview: " + image.error());
  return compute_image(*image);
}

std::optional<Blank> luma(const RgbImage& image) {
  // Unlike compute_image, which works with the pixels it has, this refuses a short buffer, because
  // the sampling below addresses rows by the image's stated size.
  if (image.width == 0 || image.height == 0 || image.pixels.size() < image.pixel_count() * 3) return std::nullopt;
  const double area = static_cast<double>(image.width) * static_cast<double>(image.height);
  // The step applies to both axes and keeps an ordinary image to about a million samples. For
  // 6000x4000 the root of 24 is 4.9, so the step is 5 and 1200 x 800 = 960000 pixels are read.
  // Images of up to a million pixels are read in full.
  const auto step = static_cast<std::uint32_t>(std::max(1.0, std::ceil(std::sqrt(area / 1'000'000.0))));
  std::array<Histogram, 2> partial{};
  // Sums of 10000 Y, exact in integers; squares gathered in 64 bits per row or
  // per million samples, well below the 2.8 million that could overflow.
  std::uint64_t sum = 0;
  // A very narrow image can yield far more than a million samples, because the step thins its
  // short side by nothing: 1 x 100000000 has a step of 10 and 10 million samples. The total of the
  // squares therefore needs more than 64 bits.
  unsigned __int128 squares = 0;
  std::uint64_t n = 0;
  const std::size_t stride = static_cast<std::size_t>(step) * 3;
  for (std::uint32_t row = 0; row < image.height; row += step) {
    const std::uint8_t* p = image.at(0, row);
    std::uint64_t row_squares = 0;
    std::uint32_t col = 0;
    for (; col < image.width; col += step, ++n) {
      const std::uint64_t y = luma_10000(p[0], p[1], p[2]);
      // Neighbouring samples alternate between two histograms, so a run of equal values does not
      // hit the same counter each time.
      ++partial[n & 1][bin_of_10000(y)];
      sum += y;
      row_squares += y * y;
      if ((n & 0xFFFFF) == 0xFFFFF) squares += std::exchange(row_squares, 0);  // never near overflow
      // The pointer moves on only if another sample follows in the row, so it is not pushed beyond
      // the buffer after the last one.
      if (col + step < image.width) p += stride;
    }
    squares += row_squares;
  }
  Histogram histogram{};
  for (std::size_t k = 0; k < 256; ++k) histogram[k] = partial[0][k] + partial[1][k];
  const double N = static_cast<double>(n);
  const double mean = static_cast<double>(sum) / 1e4 / N;
  // The mean of the squares less the square of the mean. The squares carry the factor 10000 twice,
  // hence the division by 1e8.
  const double variance = static_cast<double>(squares) / 1e8 / N - mean * mean;
  // For an even image the subtraction can end slightly below zero through rounding, and the clamp
  // keeps the square root from giving NaN.
  return Blank{mean, std::sqrt(std::max(variance, 0.0)), percentile(histogram, n, 1), percentile(histogram, n, 99)};
}

std::optional<Blank> blank(const RgbImage& image) {
  auto summary = luma(image);
  if (!summary) return std::nullopt;
  // White means bright and even. A deviation of up to 3 is accepted when p1 equals p99, so a few
  // stray pixels do not hide a blank render: a mean of 254 with a deviation of 2.5 is blank if
  // both percentiles are 254, but not if p1 is 250.
  const bool white = summary->mean >= 250 &&
                     (summary->std_dev <= 1.5 || (summary->std_dev <= 3 && summary->p1 == summary->p99));
  // No value covers both "not blank" and "could not be measured". A blank image returns its
  // figures, so the caller can show what the verdict rests on.
  if (!white) return std::nullopt;
  return summary;
}

}  // namespace tandel_core::stats
