// Checks of a preview file before it becomes a Render, and the verdict on a
// blank preview once an export of the same settings is at hand.
#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "tandel_core/jpeg.hpp"
#include "tandel_core/resample.hpp"
#include "bridge_client/jpeg.hpp"
#include "tandel_core/stats.hpp"
#include "tandel_core/bridge/live.hpp"
#include "tandel_core/bridge/once.hpp"
#include "tandel_reports/reporter.hpp"

namespace tandel_core::bridge {

namespace {

// Turns the bytes of a preview into a Render of the asked size, or into an Unusable that says why
// not, and later weighs a blank preview against an export. usable_preview_with goes from header
// checks to decoding, sRGB conversion, resizing and the blank test, and the first failure ends it.
// verdict measures the export, fetches the preview once more and passes it through the same
// checks.
std::uint32_t scaled(std::uint32_t side, double k) {
  const double v = std::round(side * k);  // halves away from zero
  // The negated test also catches NaN. A side that rounds to 0 stays 1 pixel, so 5000x1 asked at
  // 1024 becomes 1024x1.
  if (!(v >= 1)) return 1;
  if (v >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(v);
}

// Searches only the last 32 bytes, so a little padding after the marker is accepted; the min keeps
// subspan in range for shorter or empty input.
bool has_end_marker(std::span<const std::uint8_t> bytes) {
  const auto tail = bytes.subspan(bytes.size() - std::min<std::size_t>(bytes.size(), 32));
  for (std::size_t i = 0; i + 1 < tail.size(); ++i)
    if (tail[i] == 0xFF && tail[i + 1] == 0xD9) return true;
  return false;
}

}  // namespace

std::expected<Render, Unusable> usable_preview_with(std::span<const std::uint8_t> jpeg, std::uint32_t asked,
                                                    bool accept_blank) {
  auto fail = [](std::string message, bool blank = false, bool trouble = false) {
    return std::unexpected(Unusable{std::move(message), blank, trouble});
  };
  const auto dims =
      bridge_client::jpeg::dimensions(std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
  if (!dims) return fail(fmt::format("not a JPEG ({} bytes)", jpeg.size()));
  const std::uint32_t w = dims->first, h = dims->second;
  if (std::max(w, h) < asked || std::min(w, h) == 0) return fail(fmt::format("{}x{}, smaller than {} px", w, h, asked));
  // This is the one failure here that sets the trouble flag, which makes record_unusable count it.
  if (!has_end_marker(jpeg)) return fail(fmt::format("{}x{} is cut off (no end-of-image marker)", w, h), false, true);
  auto image = jpeg::decode(jpeg);
  if (!image) return fail(fmt::format("{}x{} does not decode: {}", w, h, image.error()));
  auto note = colour::to_srgb_in_place(jpeg, *image);
  if (!note) return fail(fmt::format("{}x{}: {}", w, h, note.error()));
  if (image->width != w || image->height != h)
    return fail(fmt::format("decodes to ({}, {}), not the {}x{} in its header", image->width, image->height, w, h));
  // The long side is at least asked by now, so k is at most 1: 3000x2000 asked at 1024 becomes
  // 1024x683.
  const double k = static_cast<double>(asked) / std::max(w, h);
  const std::uint32_t nw = scaled(w, k), nh = scaled(h, k);
  RgbImage resized;
  const RgbImage* final_image = &*image;
  if (nw != w || nh != h) {
    resized = resample::resize(*image, nw, nh, resample::Filter::Triangle);
    final_image = &resized;
  }
  if (!accept_blank)
    if (auto blank = stats::blank(*final_image))
      return fail(fmt::format("{}x{} is blank ({})", w, h, blank->display()), true);
  auto encoded = colour::encode(*final_image);
  if (!encoded) return fail(std::move(encoded.error()).text());
  Render r;
  r.colour = std::move(*note);
  r.jpeg = std::move(*encoded);
  // The source keeps the size before the resize, while width and height describe the encoded
  // image.
  r.source = PreviewSource{w, h, false};
  r.width = nw;
  r.height = nh;
  return r;
}

std::optional<BlankPreview> LiveBridge::verdict(const Result<Render>& exported, const PhotoRef& photo,
                                                const BlankEvidence& evidence) {
  if (!exported) return BlankPreview::Unconfirmed;
  auto image = jpeg::decode(exported->jpeg);
  if (!image) return BlankPreview::Unconfirmed;
  const auto figures = stats::luma(*image);
  if (!figures) return BlankPreview::Unconfirmed;
  // Only a bright and flat export counts as a white photo: mean 250 with deviation 2 does, mean
  // 250 with deviation 10 goes on to the second preview.
  if (figures->mean >= 245 && figures->std_dev <= 3) return BlankPreview::PhotoWhite;
  auto again = thumbnail(photo, evidence.blank_size, "preview", true, timings_.preview);
  if (!again) return BlankPreview::Unconfirmed;
  // Blank is refused here whatever accept_blank_ says, because blankness is the question being
  // asked.
  auto check = usable_preview_with(*again, evidence.asked, false);
  // A second preview that is usable, or fails for another reason, does not confirm the fault.
  if (check || !check.error().blank) return BlankPreview::Unconfirmed;
  const std::string message = fmt::format(
      "Lightroom's preview was blank twice, its export of the same settings not ({}): {}", figures->display(),
      evidence.notes);
  tandel_reports::reporter::report_once(BLANK_REPORTED, [&] {
    return tandel_reports::reporter::report(
        "blank_preview", message, {{"method", "photo.thumbnail"}, {"size", evidence.asked}, {"render_source", "preview"}});
  });
  return BlankPreview::PreviewBroken;
}

}  // namespace tandel_core::bridge
