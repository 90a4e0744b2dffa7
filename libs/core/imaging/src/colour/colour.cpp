// Colour conversion to sRGB (Little CMS) and the JPEG encoder of pictures for the model.
#include "tandel_core/colour.hpp"

#include <fmt/format.h>
#include <lcms2.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "tandel_core/jpeg.hpp"
#include "tandel_core/analysis_text.hpp"
#include "tandel_base/try.hpp"
#include "tandel_base/utf8.hpp"

namespace tandel_core::colour {

// A Little CMS context that keeps the last error message of its calls, with
// the profile and transform made in it.
struct Transform {
  cmsContext context = nullptr;
  cmsHPROFILE profile = nullptr;
  cmsHPROFILE srgb = nullptr;
  cmsHTRANSFORM transform = nullptr;
  // Bytes of one input pixel: 3 for RGB profiles; 1 (grey) or 4 (CMYK ink) for
  // profiles of those spaces, whose samples the decoded RGB picture no longer holds.
  std::size_t channels = 3;
  mutable std::mutex lock;  // guards `message` when several threads apply
  mutable std::string message;

  Transform() { context = cmsCreateContext(nullptr, this); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform() {
    if (transform) cmsDeleteTransform(transform);
    if (srgb) cmsCloseProfile(srgb);
    if (profile) cmsCloseProfile(profile);
    if (context) cmsDeleteContext(context);
  }

  // The library's last message, or `fallback` when it said nothing.
  std::string take_message(std::string_view fallback) const {
    std::lock_guard guard(lock);
    std::string text = message.empty() ? std::string(fallback) : message;
    message.clear();
    return text;
  }

  bool run(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) const {
    // cmsDoTransform counts pixels in 32 bits: go in chunks.
    constexpr std::size_t chunk = std::size_t{1} << 24;
    for (std::size_t done = 0; done < pixels; done += chunk) {
      const auto n = static_cast<cmsUInt32Number>(std::min(chunk, pixels - done));
      cmsDoTransform(transform, in + done * channels, out + done * 3, n);
    }
    std::lock_guard guard(lock);
    return message.empty();
  }
};

namespace {

void on_cms_error(cmsContext context, cmsUInt32Number, const char* text) {
  auto* t = static_cast<Transform*>(cmsGetContextUserData(context));
  std::lock_guard guard(t->lock);
  t->message = text ? text : "";
}

// A fresh context whose error messages land in its Transform.
std::shared_ptr<Transform> new_transform() {
  auto t = std::make_shared<Transform>();
  if (t->context) cmsSetLogErrorHandlerTHR(t->context, on_cms_error);
  return t;
}

std::string wide_to_utf8(const wchar_t* text, std::size_t length) {
  std::string out;
  for (std::size_t i = 0; i < length; ++i) {
    auto c = static_cast<char32_t>(static_cast<std::uint32_t>(text[i]));
    // Descriptions are UTF-16 in the profile; pair surrogates where the library left them apart.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length) {
      const auto low = static_cast<char32_t>(static_cast<std::uint32_t>(text[i + 1]));
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) c = tandel_base::utf8::replacement;
    tandel_base::utf8::append(out, c);
  }
  return out;
}

std::string profile_name(cmsHPROFILE profile) {
  std::string text;
  const auto* mlu = static_cast<const cmsMLU*>(cmsReadTag(profile, cmsSigProfileDescriptionTag));
  if (mlu != nullptr) {
    // English when there is an English entry, else the first (the library's own choice rule).
    const cmsUInt32Number bytes = cmsMLUgetWide(mlu, "en", cmsNoCountry, nullptr, 0);
    if (bytes >= sizeof(wchar_t)) {
      std::vector<wchar_t> buffer(bytes / sizeof(wchar_t));
      cmsMLUgetWide(mlu, "en", cmsNoCountry, buffer.data(), bytes);
      text = wide_to_utf8(buffer.data(), buffer.size() - 1);
    }
  }
  // NULs padding the description count as nothing.
  const auto first = text.find_first_not_of('\0');
  if (first == std::string::npos) return "an unnamed colour profile";
  const std::string name = analysis_text::trim(text.substr(first, text.find_last_not_of('\0') - first + 1));
  if (name.empty()) return "an unnamed colour profile";
  return name;
}

std::uint8_t level(int k) { return static_cast<std::uint8_t>(255 * k / 7); }

// The test grid in the profile's own samples, and the sRGB each one would be
// if nothing needed converting: 512 colours with each RGB channel one of
// floor(255 k / 7); for grey, those eight levels. Ink means nothing in sRGB,
// so a CMYK grid (every ink at the eight levels) always converts.
struct Grid {
  std::vector<std::uint8_t> in;
  std::vector<std::uint8_t> same;  // empty: no sample can stay as it is
  std::size_t pixels = 0;
};

Grid test_grid(std::size_t channels) {
  Grid grid;
  if (channels == 1) {
    for (int k = 0; k < 8; ++k) {
      grid.in.push_back(level(k));
      grid.same.insert(grid.same.end(), 3, level(k));
    }
  } else if (channels == 4) {
    for (int c = 0; c < 8; ++c)
      for (int m = 0; m < 8; ++m)
        for (int y = 0; y < 8; ++y)
          for (int k = 0; k < 8; ++k) grid.in.insert(grid.in.end(), {level(c), level(m), level(y), level(k)});
  } else {
    for (int r = 0; r < 8; ++r)
      for (int g = 0; g < 8; ++g)
        for (int b = 0; b < 8; ++b) grid.in.insert(grid.in.end(), {level(r), level(g), level(b)});
    grid.same = grid.in;
  }
  grid.pixels = grid.in.size() / channels;
  return grid;
}

const char* layout_name(std::size_t channels) {
  switch (channels) {
    case 1: return "grey";
    case 4: return "CMYK";
    default: return "RGB";
  }
}

}  // namespace

std::expected<void, AnalysisError> Conversion::apply(RgbImage& image, std::span<const std::uint8_t> jpeg) const {
  const std::size_t pixels = std::min(image.pixel_count(), image.pixels.size() / 3);
  if (!transform) return std::unexpected(fmt::format("cannot convert from {}: no transform was prepared", name));
  Pixels copy;
  if (transform->channels == 3) {
    copy.assign(image.pixels.begin(), image.pixels.begin() + static_cast<std::ptrdiff_t>(pixels * 3));
  } else {
    // A grey or CMYK profile reads the picture's own samples, decoded again.
    auto samples = jpeg::decode_samples(jpeg);
    if (!samples) return std::unexpected(fmt::format("cannot convert from {}: {}", name, samples.error().text()));
    if (samples->channels != transform->channels)
      return std::unexpected(fmt::format("cannot convert from {}: the profile is for {} but the picture is {}", name,
                                         layout_name(transform->channels), layout_name(samples->channels)));
    if (samples->width != image.width || samples->height != image.height)
      return std::unexpected(fmt::format("cannot convert from {}: the picture is {}x{}, not {}x{}", name,
                                         samples->width, samples->height, image.width, image.height));
    copy = std::move(samples->bytes);
  }
  if (!transform->run(copy.data(), image.pixels.data(), pixels))
    return std::unexpected(
        fmt::format("cannot convert from {}: {}", name, transform->take_message("the transform failed")));
  return {};
}

std::expected<std::optional<std::vector<std::uint8_t>>, AnalysisError> embedded_profile(
    std::span<const std::uint8_t> jpeg) {
  auto profile = jpeg::icc_profile(jpeg);
  if (!profile) {
    if (profile.error().header) return std::unexpected("not a JPEG: " + profile.error().message);
    return std::unexpected("cannot read its colour profile: " + profile.error().message);
  }
  return std::move(*profile);
}

std::expected<std::variant<ColourOutcome, Conversion>, AnalysisError> prepare(
    const std::optional<std::vector<std::uint8_t>>& bytes) {
  if (!bytes) return ColourOutcome::no_profile();
  auto t = new_transform();
  if (!t->context) return std::unexpected(std::string("cannot read its colour profile: no memory"));
  t->profile = cmsOpenProfileFromMemTHR(t->context, bytes->data(), static_cast<cmsUInt32Number>(bytes->size()));
  if (!t->profile) return std::unexpected("cannot read its colour profile: " + t->take_message("not an ICC profile"));
  std::string name = profile_name(t->profile);
  t->take_message("");  // a tag that failed to read left a message; the name has its fall-back
  // Grey and CMYK profiles describe the picture's own samples; any other space
  // is taken as RGB, and the library refuses what does not fit.
  cmsUInt32Number input = TYPE_RGB_8;
  if (cmsGetColorSpace(t->profile) == cmsSigGrayData) {
    input = TYPE_GRAY_8;
    t->channels = 1;
  } else if (cmsGetColorSpace(t->profile) == cmsSigCmykData) {
    input = TYPE_CMYK_8;
    t->channels = 4;
  }
  t->srgb = cmsCreate_sRGBProfileTHR(t->context);
  if (t->srgb)
    t->transform =
        cmsCreateTransformTHR(t->context, t->profile, input, t->srgb, TYPE_RGB_8, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
  if (!t->transform)
    return std::unexpected(
        fmt::format("cannot convert from its colour profile ({}): {}", name, t->take_message("no transform to sRGB")));
  const auto grid = test_grid(t->channels);
  std::vector<std::uint8_t> out(grid.pixels * 3);
  if (!t->run(grid.in.data(), out.data(), grid.pixels))
    return std::unexpected(
        fmt::format("cannot convert from its colour profile ({}): {}", name, t->take_message("the transform failed")));
  if (!grid.same.empty()) {
    int largest = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
      largest = std::max(largest, std::abs(int(grid.same[i]) - int(out[i])));
    if (largest <= 1) return ColourOutcome::already_srgb(std::move(name));
  }
  return Conversion{std::move(name), std::move(t)};
}

std::expected<ColourOutcome, AnalysisError> to_srgb_in_place(std::span<const std::uint8_t> jpeg, RgbImage& image) {
  auto profile = TANDEL_TRY(embedded_profile(jpeg));
  auto prepared = TANDEL_TRY(prepare(profile));
  if (auto* outcome = std::get_if<ColourOutcome>(&prepared)) return *outcome;
  const auto& conversion = std::get<Conversion>(prepared);
  TANDEL_TRY_VOID(conversion.apply(image, jpeg));
  return ColourOutcome::converted(conversion.name);
}

std::expected<Srgb, AnalysisError> to_srgb(std::vector<std::uint8_t> bytes) {
  auto profile = TANDEL_TRY(embedded_profile(bytes));
  auto prepared = TANDEL_TRY(prepare(profile));
  if (auto* outcome = std::get_if<ColourOutcome>(&prepared)) return Srgb{std::move(bytes), *outcome};
  const auto& conversion = std::get<Conversion>(prepared);
  auto image = jpeg::decode(bytes);
  if (!image) return std::unexpected("does not decode: " + image.error().text());
  TANDEL_TRY_VOID(conversion.apply(*image, bytes));
  auto encoded = TANDEL_TRY(encode(*image));
  return Srgb{std::move(encoded), ColourOutcome::converted(conversion.name)};
}

std::expected<std::vector<std::uint8_t>, AnalysisError> encode(const RgbImage& image) {
  auto bytes = jpeg::encode(image, 90);
  if (!bytes) return std::unexpected("cannot encode the image: " + bytes.error().text());
  return std::move(*bytes);
}

}  // namespace tandel_core::colour
