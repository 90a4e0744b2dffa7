// Pictures of the pinned photo: renders, previews, the crop's frame, and the
// bookkeeping of Lightroom previews that are out of date or blank.
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "tandel_core/regions.hpp"
#include "tandel_base/try.hpp"
#include "tandel_core/editor/editor.hpp"
#include "tandel_core/revert.hpp"

namespace tandel_core::editor {

using tandel_base::map_error;

namespace {

using namespace std::chrono_literals;

// Tells a picture taken from Lightroom's preview from other renders. Only the former can be out of
// date and worth asking for again.
bool from_preview(const Render& render) { return std::holds_alternative<bridge::PreviewSource>(render.source); }

// The render with its image statistics, as every picture of the photo is handed on.
Result<std::pair<Render, ImageStats>> with_stats(Render render) {
  auto s = stats::compute(render.jpeg);
  if (!s) return std::unexpected(EditorError::Message{std::move(s).error().text()});
  return std::pair{std::move(render), std::move(*s)};
}

constexpr std::string_view OUT_OF_DATE = "Lightroom's image of this photo is out of date";

}  // namespace

// Judges whether a picture has the shape of the crop. If a smaller preview was asked for, the
// preview's own pixel size must match within 2 px. Otherwise only the aspect ratio is compared.
bool shows_frame(const Render& render, std::uint32_t w, std::uint32_t h) {
  if (const auto* preview = std::get_if<bridge::PreviewSource>(&render.source); preview && preview->asked_smaller) {
    auto near = [](std::uint32_t a, std::uint32_t b) { return (a > b ? a - b : b - a) <= 2; };
    return near(preview->preview_width, w) && near(preview->preview_height, h);
  }
  // A 1500x1000 render fits a 6000x4000 crop, since both ratios are 1.5, but not a 4000x4000 one,
  // where the deviation is 0.5. The lower bound of 1.0 avoids dividing by a zero height.
  double ratio = static_cast<double>(render.width) / std::max<double>(render.height, 1.0);
  double crop = static_cast<double>(w) / std::max<double>(h, 1.0);
  return std::abs(ratio / crop - 1.0) < 0.01;
}

std::string stale_preview_note(const Render& render, std::uint32_t w, std::uint32_t h) {
  return fmt::format(
      "The render above is Lightroom's preview of the photo, which is out of date: it is {}x{}, not the shape of the "
      "photo's crop ({}x{} px), so it may not show the current crop or the latest edits. The settings above are "
      "current. Use it only to see what the photo is of: give no positions, crop fractions or regions from it, and "
      "do not judge its framing or tones. {}",
      render.width, render.height, w, h,
      "Measuring, marking points, cropping and an edit's result render the photo exactly first, which adds an "
      "\u201cExport\u201d step to its History, so use them only when the request is about this photo; look_closer "
      "cannot be used until Lightroom's preview is fresh.");
}

// Statistics are part of the result, so a render whose JPEG cannot be evaluated fails here even
// though the bridge delivered it.
Result<std::pair<Render, ImageStats>> Editor::render() {
  if (auto e = render_checks()) return std::unexpected(std::move(*e));
  auto r = TANDEL_TRY(map_error(checked(bridge_->render(photo_.photo_ref(), render_side)), from_bridge));
  return with_stats(std::move(r));
}

Result<Render> Editor::preview(std::uint32_t side) {
  if (auto e = render_checks()) return std::unexpected(std::move(*e));
  auto r = TANDEL_TRY(map_error(checked(bridge_->preview(photo_.photo_ref(), side)), from_bridge));
  return r;
}

// Gives the crop in pixels of the photo, or nothing if the geometry is unknown. Callers then skip
// the shape check or use another size.
std::optional<std::pair<std::uint32_t, std::uint32_t>> Editor::crop_size(const PhotoModel& model) const {
  const auto geometry = geometry_of(model);
  if (!geometry) return std::nullopt;
  auto size = crop::cropped_size(model.crop(), *geometry);
  return std::pair{size.width, size.height};
}

// Asks for a picture until its shape fits the crop. A picture that still does not fit is returned
// as OutOfShape and not as an error, so that each caller can choose its own fallback.
Result<FramedPicture> Editor::preview_framed_with(const PhotoModel& model, bool cached) {
  const auto size = crop_size(model);
  // The value is read once, before the bridge calls below can change it. With a preview already
  // known to be unreliable, the first misfit is returned without waiting.
  const bool no_wait = preview_unreliable_;
  // A white picture may be accepted without further checks only if no setting has changed since
  // white was last confirmed.
  const bool unchanged_white =
      last_preview_settings_ && revert::changed_keys(*last_preview_settings_, model.dump).empty();
  for (int attempt = 0;; ++attempt) {
    // Cleared for each attempt, because preview_was_blank() sets it while the request below is
    // being checked.
    white_confirmed_ = false;
    set_accept_white(unchanged_white);
    Result<std::pair<Render, ImageStats>> got = [&]() -> Result<std::pair<Render, ImageStats>> {
      if (!cached) return render();
      if (auto e = render_checks()) return std::unexpected(std::move(*e));
      auto r = TANDEL_TRY(map_error(checked(bridge_->render_cached(photo_.photo_ref(), render_side)), from_bridge));
      return with_stats(std::move(r));
    }();
    // The permission is withdrawn before the result is unwrapped, so an error cannot leave it
    // switched on for later calls.
    set_accept_white(false);
    if (white_confirmed_) last_preview_settings_ = model.dump;
    auto shot = TANDEL_TRY(std::move(got));
    // Without a known crop size the shape cannot be judged. The picture is handed on, and the
    // reliability flags stay as they are.
    if (!size) return Framed{std::move(shot.first), std::move(shot.second)};
    if (shows_frame(shot.first, size->first, size->second)) {
      // Only a fitting preview proves that the preview is up to date again. A render from another
      // source says nothing about it.
      if (from_preview(shot.first)) {
        preview_unreliable_ = false;
        unreliable_tentative_ = false;
      }
      return Framed{std::move(shot.first), std::move(shot.second)};
    }
    // Attempts 0 to 4 each wait 400 ms, so a misfit is given up after six pictures and about 2 s.
    if (no_wait || attempt > 4) return OutOfShape{std::move(shot.first), size->first, size->second};
    clock_->sleep(400ms);
  }
}

// Returns a picture in the crop's shape or an error. If the normal way gives only a misfit, an
// exact render is made and held to the same test.
Result<std::pair<Render, ImageStats>> Editor::render_framed(const PhotoModel& model) {
  auto framed = TANDEL_TRY(preview_framed_with(model, false));
  if (auto* f = std::get_if<Framed>(&framed)) return std::pair{std::move(f->render), std::move(f->stats)};
  const auto& out = std::get<OutOfShape>(framed);
  const std::string shape = fmt::format("{} ({}x{}, not the shape of the photo's crop, {}x{} px)", OUT_OF_DATE,
                                        out.render.width, out.render.height, out.width, out.height);
  if (auto e = render_checks()) return std::unexpected(std::move(*e));
  auto exact = checked(bridge_->render_exact(photo_.photo_ref(), render_side));
  if (!exact) {
    BridgeError& e = exact.error();
    // These two codes keep their own error kinds, since trying again later does not help. The
    // failures below become StaleRender with the bridge's code and the advice to retry.
    if (e.has_code(bridge::codes::PHOTO_MISMATCH) || e.has_code(bridge::codes::SOURCE_MISSING))
      return std::unexpected(from_bridge(std::move(e)));
    if (e.has_code(bridge::codes::AI_UPDATE_PENDING)) {
      return std::unexpected(EditorError::StaleRender{
          e.code, fmt::format("{}, and an exact render would make Lightroom ask to update the photo's AI edits first. "
                              "{} Updating the AI edits (the spinning arrows at the end of Develop's tool strip) also "
                              "lets Parvel render it exactly.",
                              shape, notes::RETRY)});
    }
    return std::unexpected(EditorError::StaleRender{
        e.code, fmt::format("{}, and an exact render failed ({}). {}", shape, e.display(), notes::RETRY)});
  }
  // The exact render is the last resort, so a wrong shape here is an error and not another reason
  // to wait.
  if (!shows_frame(*exact, out.width, out.height)) {
    return std::unexpected(EditorError::Message{fmt::format(
        "Lightroom renders this photo {}x{}, not the shape of its crop ({}x{} px), even exactly; the photo is not "
        "shown to Parvel in a frame it does not have",
        exact->width, exact->height, out.width, out.height)});
  }
  // The exact picture is good, but the preview has proved stale. The doubt is marked as firm, so a
  // later finding of a white photo does not lift it.
  preview_unreliable_ = true;
  unreliable_tentative_ = false;
  // The note is added once per editor, however many exact renders follow.
  if (!stale_note_given_) notes.emplace_back(notes::STALE);
  stale_note_given_ = true;
  return with_stats(std::move(*exact));
}

// Finds a picture to go with a message without ever making an exact render, which would add a step
// to the photo's History. The caller gets a stale picture with a warning, or none with an
// explanation, instead.
Result<MessagePicture> Editor::render_for_message(const PhotoModel& model) {
  auto framed = preview_framed_with(model, true);
  if (!framed) {
    const auto* b = framed.error().as<EditorError::Bridge>();
    if (b && b->error.has_code(bridge::codes::NO_PREVIEW)) {
      // An existing doubt is left as it is. Otherwise a tentative one would be turned into a firm
      // one here.
      if (!preview_unreliable_) {
        preview_unreliable_ = true;
        unreliable_tentative_ = false;
      }
      return Missing{std::string(notes::NO_PICTURE)};
    }
    return std::unexpected(std::move(framed).error());
  }
  if (auto* f = std::get_if<Framed>(&*framed)) return Fresh{std::move(f->render), std::move(f->stats)};
  auto& out = std::get<OutOfShape>(*framed);
  preview_unreliable_ = true;
  unreliable_tentative_ = false;
  // The note is written first because the next line moves the render away.
  std::string note = stale_preview_note(out.render, out.width, out.height);
  return Stale{std::move(out.render), std::move(note)};
}

// Renders the photo after an edit and, given the picture from before, waits for a visible
// difference. The unchanged flag tells the caller that none appeared.
Result<AfterStep> Editor::render_after_step(const PhotoModel& model, const std::optional<Render>& before) {
  auto first = TANDEL_TRY(render_framed(model));
  AfterStep now{std::move(first.first), std::move(first.second), false};
  if (!before) return now;
  for (int retry = 0;; ++retry) {
    auto map = regions::compare(before->jpeg, now.render.jpeg);
    // Either measure is enough to count as a change: a share of 0.001 with a difference of 2.0 is
    // accepted, while 0.001 with 0.4 is not. If the pictures cannot be compared, the render is
    // returned without the unchanged flag.
    if (!map || map->share >= 0.002 || map->difference >= 1.5) return now;
    // Up to three waits of 500 ms are spent on a preview that may lag behind. A picture from
    // another source is not asked for again.
    if (retry == 3 || !from_preview(now.render)) {
      now.unchanged = true;
      return now;
    }
    clock_->sleep(500ms);
    // A failed repeat keeps the picture already in hand and still uses up one of the retries.
    if (auto again = render_framed(model)) {
      now.render = std::move(again->first);
      now.stats = std::move(again->second);
    }
  }
}

// Takes the quick preview when it can be relied on, and pays for a checked or exact render only
// when it cannot.
Result<Render> Editor::tool_picture() {
  if (original_missing()) return std::unexpected(EditorError::OriginalMissing{});
  // With doubt about the preview, the picture goes through render_framed(), which compares its
  // shape with a freshly read crop.
  if (preview_unreliable_) {
    auto m = TANDEL_TRY(model());
    auto framed = TANDEL_TRY(render_framed(m));
    return std::move(framed.first);
  }
  auto shown = preview(render_side);
  if (shown) return shown;
  const auto* b = shown.error().as<EditorError::Bridge>();
  // Only a missing preview leads on to the exact render. Other errors are returned as they are.
  if (!b || !b->error.has_code(bridge::codes::NO_PREVIEW)) return shown;
  if (auto e = render_checks()) return std::unexpected(std::move(*e));
  auto exact = TANDEL_TRY(map_error(checked(bridge_->render_exact(photo_.photo_ref(), render_side)), from_bridge));
  return exact;
}

// Updates the doubt about Lightroom's preview after a white picture. A doubt is either tentative,
// raised by whiteness alone, or firm, and only the tentative kind can be cleared here.
void Editor::preview_was_blank(bridge::BlankPreview finding) {
  switch (finding) {
    case bridge::BlankPreview::Unconfirmed:
      (void)disk_trouble("blank_preview");
      // The old value has to be tested before the next line sets it, or no doubt would ever become
      // tentative.
      if (!preview_unreliable_) unreliable_tentative_ = true;
      preview_unreliable_ = true;
      break;
    case bridge::BlankPreview::PreviewBroken: {
      preview_unreliable_ = true;
      // Forgetting the confirmed settings means the next white picture is not accepted merely
      // because nothing was edited.
      last_preview_settings_.reset();
      auto low = disk_trouble("blank_preview");
      // A full disk already explains a broken preview, so the general note is added only when no
      // low disk was found, and only once.
      if (!low && !blank_note_given_) {
        blank_note_given_ = true;
        notes.emplace_back(notes::BLANK);
      }
      break;
    }
    case bridge::BlankPreview::PhotoWhite:
      // A doubt that came from a wrong shape or a broken preview stays, because a truly white
      // photo does not disprove it.
      if (unreliable_tentative_) {
        unreliable_tentative_ = false;
        preview_unreliable_ = false;
      }
      // preview_framed_with() reads this right after its request and then remembers the settings
      // under which the photo was white.
      white_confirmed_ = true;
      break;
  }
}

}  // namespace tandel_core::editor
