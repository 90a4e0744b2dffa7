// Pictures beyond the ordinary render: Lightroom's full-size image for close
// looks, and the whole uncropped frame for showing the crop on it.
#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "bridge_client/jpeg.hpp"
#include "tandel_core/detail.hpp"
#include "tandel_base/try.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/history.hpp"

namespace tandel_core::editor {

using tandel_base::map_error;

namespace {

using namespace std::chrono_literals;

// FNV-1a: only compared in memory, to spot the same image handed over again.
std::uint64_t hash_of(const std::vector<std::uint8_t>& bytes) {
  // These are the standard 64-bit FNV-1a start value and prime. The multiplication is meant to
  // wrap around, which is well defined for unsigned numbers.
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 0x100000001b3ULL;
  }
  return h;
}

// The smaller value is taken from the larger because unsigned subtraction would wrap below zero.
// Against 3000, a side of 3002 passes and 3003 does not.
bool near(std::uint32_t a, std::uint32_t b) { return (a > b ? a - b : b - a) <= 2; }

}  // namespace

Result<RgbImage> Editor::full_size(const PhotoModel& model) {
  std::pair<std::uint32_t, std::uint32_t> expected;
  // The size worked out from the given model comes first, since it reflects the current crop. The
  // photo record's cropped size is only the fallback.
  if (auto size = crop_size(model)) expected = *size;
  else if (photo_.cropped_dimensions) expected = {photo_.cropped_dimensions->width, photo_.cropped_dimensions->height};
  else
    return std::unexpected(
        EditorError::Message{"the photo's size is not known, so its full size cannot be asked for"});
  const auto [want_w, want_h] = expected;

  int attempt = 0;
  int same_bytes_waits = 0;
  // Two separate counters limit the waiting: one for an image of the wrong size, one for an image
  // whose bytes have not changed.
  while (true) {
    const int size_limit = std::max(2, attempt);
    if (auto e = render_checks()) return std::unexpected(std::move(*e));
    auto bytes =
        TANDEL_TRY(map_error(checked(bridge_->full_size(photo_.photo_ref(), std::max(want_w, want_h))), from_bridge));
    const auto dims =
        bridge_client::jpeg::dimensions(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!dims) return std::unexpected(EditorError::Message{"the full-size image is not a JPEG"});
    if (!near(dims->first, want_w) || !near(dims->second, want_h)) {
      // The third image of the wrong size ends the attempt, after two waits of 400 ms.
      if (attempt == size_limit) {
        return std::unexpected(EditorError::Message{fmt::format(
            "Lightroom's full-size image is still {}x{}, not the photo's crop ({}x{} px); it has not redrawn the "
            "photo yet",
            dims->first, dims->second, want_w, want_h)});
      }
      clock_->sleep(400ms);
      ++attempt;
      continue;
    }

    // The image of the earlier settings handed over again: give Lightroom time to redraw.
    const std::uint64_t hash = hash_of(bytes);
    // Identical bytes are suspicious only if the settings differ from those of the last image.
    // After three waits of 500 ms the image is accepted anyway, because some edits may leave the
    // picture the same.
    if (last_full_size_ && last_full_size_->second == hash &&
        !tandel_base::json::equal(last_full_size_->first, model.dump) && same_bytes_waits < 3) {
      clock_->sleep(500ms);
      ++same_bytes_waits;
      continue;
    }
    // The pair is stored only once the image is accepted. Storing it earlier would make the
    // settings match on the next pass and defeat the comparison above.
    last_full_size_ = std::pair{model.dump, hash};

    auto image = detail::decode(bytes);
    if (!image) return std::unexpected(EditorError::Message{std::move(image).error().text()});
    if (auto white = stats::blank(*image)) {
      (void)disk_trouble("blank_preview");
      // This must be set before the next line. The doubt is tentative only if the preview was not
      // already unreliable, so a later finding that the photo really is white lifts this doubt and
      // not an older one.
      if (!preview_unreliable_) unreliable_tentative_ = true;
      preview_unreliable_ = true;
      return std::unexpected(EditorError::Message{fmt::format(
          "Lightroom's full-size image of the photo is blank white ({}): either the photo is that white or "
          "Lightroom's preview of it is wrong, so it cannot be looked at closely",
          white->display())});
    }
    return std::move(*image);
  }
}

// Shows the uncropped frame through a temporary change of the crop settings, then compares the
// photo with the model read at the start and puts back what differs.
Result<FullFrame> Editor::full_frame() {
  auto got = TANDEL_TRY(crop_geometry());
  auto& [model, geometry] = got;

  Value whole = crop_settings(crop::FULL_FRAME);
  // Adding the key to this object also puts it under the restore loop below, which walks the same
  // keys.
  if (constrain_crop(model)) whole["CropConstrainToWarp"] = 0;
  const auto& words = history::words(lightroom_language());

  // Lightroom is asked not to keep the change; whether it did is checked below
  // even when the render failed.
  Result<Render> render = [&]() -> Result<Render> {
    // The checks sit inside the lambda so that their failure becomes part of the render result and
    // the method still goes on to look at the photo's settings.
    if (auto e = render_checks()) return std::unexpected(std::move(*e));
    return map_error(checked(bridge_->preview_with(photo_.photo_ref(), whole,
                                                   history::name("", words.whole_view, ""), render_side)),
                     from_bridge);
  }();

  auto back = TANDEL_TRY(develop_get());
  Value restore = Value::object();
  for (const auto& [key, value] : whole.items()) {
    const Value* before = model.get(key);
    // A setting that was absent before has no earlier value to write back, so it is left out.
    if (!before) continue;
    auto now = back.find(key);
    // Only keys that are gone or differ now are restored. If Lightroom dropped the temporary
    // change as asked, the object stays empty and no extra history step is made.
    if (now == back.end() || !tandel_base::json::equal(*now, *before)) restore[key] = *before;
  }
  std::optional<std::string> note;
  if (!restore.empty()) {
    if (auto r = refused()) return std::unexpected(from_bridge(std::move(*r)));
    // If putting the settings back fails, that error is returned even when the render failed too,
    // because the photo may still have the temporary crop.
    TANDEL_TRY_VOID(map_error(
        checked(bridge_->develop_apply(photo_.photo_ref(), restore, history::name("", words.crop_restored, ""))),
        from_bridge));
    std::string keys;
    for (const auto& [key, value] : restore.items()) {
      if (!keys.empty()) keys += ", ";
      keys += key;
    }
    note = fmt::format("Lightroom kept the temporary change ({}), so it was put back as a step of its own", keys);
  }

  // The render's own error comes out only here, after any restoring is done.
  auto shown = TANDEL_TRY(std::move(render));
  // The model dates from before the temporary change, so this is the photo's real crop, to be
  // drawn on the whole frame.
  const crop::CropRect crop = model.crop();
  return FullFrame{std::move(shown),
                   std::move(note),
                   geometry,
                   crop,
                   geometry.crop_on_full(),
                   crop::cropped_size(crop::FULL_FRAME, geometry),
                   crop::cropped_size(crop, geometry)};
}

}  // namespace tandel_core::editor
