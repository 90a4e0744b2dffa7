// The unsaved-image store and bounded JPEG decoding. The store's lock is held
// only to copy or swap a shared buffer: no file is read and nothing decoded
// under it.
#include "parvel_ui/images.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>
#include <filesystem>

#include <fmt/format.h>

#include "tandel_core/image.hpp"
#include "tandel_core/resample.hpp"

namespace parvel_ui::images {

namespace {

struct Store {
  std::mutex mutex;
  std::map<std::string, Bytes, std::less<>> entries;
};

Store& store() {
  static Store s;
  return s;
}

// A scaled decode larger than this is refused before anything is allocated:
// outside bytes may declare a 65500 x 65500 picture.
constexpr std::uint64_t most_decoded_pixels = 100'000'000;

// A progressive or multi-scan JPEG is buffered whole at full size (two bytes
// per sample) before any scaling; the header alone can ask for gigabytes.
constexpr std::uint64_t most_buffered_bytes = std::uint64_t{512} << 20;

// The samples the decoder must buffer whole: none for a single-scan
// sequential stream. Read from the frame header and the first scan header.
std::uint64_t buffered_samples(std::span<const std::uint8_t> b) {
  std::size_t at = 2;  // after SOI
  bool progressive = false;
  std::uint64_t samples = 0;
  unsigned components = 0;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return 0;
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    const std::size_t length = (std::size_t{b[at + 2]} << 8) | b[at + 3];
    const std::size_t body = at + 4;
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof && body + 6 <= b.size()) {
      progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
      const std::uint64_t h = (std::uint64_t{b[body + 1]} << 8) | b[body + 2];
      const std::uint64_t w = (std::uint64_t{b[body + 3]} << 8) | b[body + 4];
      components = b[body + 5];
      // Whole 8 x 8 blocks, up to 4 x 4 sampling: round up generously.
      samples = (w + 32) * (h + 32) * components;
    }
    if (marker == 0xDA) {
      const unsigned in_scan = body < b.size() ? b[body] : 0;
      return progressive || in_scan < components ? samples : 0;
    }
    at = body + length - 2;
  }
  return progressive ? samples : 0;
}

struct Handle {
  tjhandle h = tjInitDecompress();
  ~Handle() {
    if (h) tjDestroy(h);
  }
  Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  std::string error() const { return tjGetErrorStr2(h); }
};

std::uint32_t scaled(std::uint32_t side, tjscalingfactor f) {
  return static_cast<std::uint32_t>(TJSCALED(static_cast<int>(side), f));
}

// The smallest of the decoder's scales whose result still covers the target.
tjscalingfactor scale_for(std::uint32_t w, std::uint32_t h, std::uint32_t tw, std::uint32_t th) {
  int count = 0;
  const tjscalingfactor* factors = tjGetScalingFactors(&count);
  tjscalingfactor best{1, 1};
  for (int i = 0; i < count; ++i) {
    const auto f = factors[i];
    if (f.num > f.denom) continue;
    if (scaled(w, f) < tw || scaled(h, f) < th) continue;
    if (static_cast<double>(f.num) / f.denom < static_cast<double>(best.num) / best.denom) best = f;
  }
  return best;
}

std::uint32_t rounded_side(std::uint32_t side, double s) {
  const double v = std::round(static_cast<double>(side) * s);  // halves away from zero
  return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(v));
}

}  // namespace

void remember(std::string_view path, Bytes bytes) {
  auto& s = store();
  // The map's node is made before the lock; under it the node is only linked
  // in or its buffer swapped, and the old buffer is freed after.
  std::map<std::string, Bytes, std::less<>> node_holder;
  node_holder.emplace(std::string(path), std::move(bytes));
  auto node = node_holder.extract(node_holder.begin());
  {
    std::lock_guard lock(s.mutex);
    if (auto it = s.entries.find(node.key()); it != s.entries.end())
      std::swap(it->second, node.mapped());
    else
      s.entries.insert(std::move(node));
  }
}

void forget_saved() {
  auto& s = store();
  std::vector<std::string> paths;
  {
    std::lock_guard lock(s.mutex);
    for (const auto& [path, bytes] : s.entries) paths.push_back(path);
  }
  // The file system is asked without the lock.
  std::vector<std::string> saved;
  for (auto& path : paths) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) saved.push_back(std::move(path));
  }
  // Unlinked under the lock, freed after it.
  std::vector<decltype(s.entries)::node_type> dropped;
  dropped.reserve(saved.size());
  {
    std::lock_guard lock(s.mutex);
    for (const auto& path : saved)
      if (auto it = s.entries.find(path); it != s.entries.end()) dropped.push_back(s.entries.extract(it));
  }
}

std::expected<Bytes, std::string> read(std::string_view path) {
  auto& s = store();
  {
    std::lock_guard lock(s.mutex);
    if (auto it = s.entries.find(path); it != s.entries.end()) return it->second;
  }
  const auto failed = [&](int error) { return std::unexpected(fmt::format("{}: {}", path, std::strerror(error))); };
  const int fd = ::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failed(errno);
  std::vector<std::uint8_t> bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[1 << 16];
  for (;;) {
    const auto n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return failed(error);  // a folder gives "Is a directory"
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

std::expected<Picture, std::string> decode(std::span<const std::uint8_t> jpeg, std::uint32_t longest) {
  Handle d;
  if (!d.h) return std::unexpected(std::string(tjGetErrorStr2(nullptr)));
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(d.h, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width, &height, &subsampling,
                          &colourspace) != 0)
    return std::unexpected(d.error());
  if (buffered_samples(jpeg) * 2 > most_buffered_bytes)
    return std::unexpected(fmt::format("image too large to decode: {}x{}", width, height));
  const auto w = static_cast<std::uint32_t>(width);
  const auto h = static_cast<std::uint32_t>(height);

  const double s = std::min(1.0, static_cast<double>(longest) / std::max(w, h));
  const bool shrink = s < 1;
  const std::uint32_t tw = shrink ? rounded_side(w, s) : w;
  const std::uint32_t th = shrink ? rounded_side(h, s) : h;
  const auto factor = shrink ? scale_for(w, h, tw, th) : tjscalingfactor{1, 1};
  const std::uint32_t dw = scaled(w, factor);
  const std::uint32_t dh = scaled(h, factor);
  if (std::uint64_t{dw} * dh > most_decoded_pixels)
    return std::unexpected(fmt::format("image too large to decode: {}x{}", dw, dh));

  // Warnings (a stream that ends early) still give a picture, as the decoder means them to.
  const auto failed = [&] { return tjGetErrorCode(d.h) != TJERR_WARNING; };
  Picture out;
  if (dw == tw && dh == th) {
    out.width = tw;
    out.height = th;
    out.rgba.resize(std::size_t{tw} * th * 4);
    if (tjDecompress2(d.h, jpeg.data(), static_cast<unsigned long>(jpeg.size()), out.rgba.data(),
                      static_cast<int>(tw), 0, static_cast<int>(th), TJPF_RGBA, TJFLAG_ACCURATEDCT) != 0 &&
        failed())
      return std::unexpected(d.error());
    return out;
  }

  tandel_core::RgbImage decoded;
  decoded.width = dw;
  decoded.height = dh;
  decoded.pixels = tandel_core::Pixels(std::size_t{dw} * dh * 3);
  if (tjDecompress2(d.h, jpeg.data(), static_cast<unsigned long>(jpeg.size()), decoded.pixels.data(),
                    static_cast<int>(dw), 0, static_cast<int>(dh), TJPF_RGB, TJFLAG_ACCURATEDCT) != 0 &&
      failed())
    return std::unexpected(d.error());
  const auto small = tandel_core::resample::resize(decoded, tw, th, tandel_core::resample::Filter::Triangle);
  out.width = tw;
  out.height = th;
  out.rgba.resize(std::size_t{tw} * th * 4);
  const auto* from = small.pixels.data();
  auto* to = out.rgba.data();
  for (std::size_t i = 0, n = small.pixel_count(); i < n; ++i, from += 3, to += 4) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    to[3] = 255;
  }
  return out;
}

std::expected<Picture, std::string> decode_file(std::string_view path, std::uint32_t longest) {
  auto bytes = read(path);
  if (!bytes) return std::unexpected(std::move(bytes.error()));
  return decode(**bytes, longest);
}

}  // namespace parvel_ui::images
