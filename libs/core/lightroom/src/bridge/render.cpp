// Renders and previews: the file hand-over, Lightroom's preview with its
// retries, exports, renders of proposed settings and full-size images.
#include <cmath>

#include <fmt/format.h>

#include "bridge_client/jpeg.hpp"
#include "bridge_client/preview.hpp"
#include "tandel_base/try.hpp"
#include "tandel_core/bridge/live.hpp"

namespace tandel_core::bridge {

namespace {

using Clock_ = std::chrono::steady_clock;

// Gets images of a photo from Lightroom as files named in a reply, which take_file turns into
// bytes. render tries preview_path first and goes on to export_render when only notes came back,
// then lets verdict weigh any blank evidence; preview stops short of the export, and preview_with
// renders settings that are only proposed. Notes on failed sizes are joined into the error text or
// the export's note. preview_path leaves blank_evidence_ on the bridge, and its caller takes it
// out at once so that it cannot mix with a later photo.
std::string join(const std::vector<std::string>& notes) { return fmt::format("{}", fmt::join(notes, "; ")); }

// A missing, negative or fractional count gives nullopt, and the file is then taken without an
// expected size.
std::optional<std::uint64_t> byte_count(const Value& result) {
  auto it = result.find("bytes");
  if (it == result.end() || !it->is_number_unsigned()) return std::nullopt;
  return it->get<std::uint64_t>();
}

// Reads the file the plug-in named, deleting it whatever happens, when it was
// made after `sent` (just before the request went out).
Result<std::vector<std::uint8_t>> take_file(const Value& result, std::string_view method,
                                            std::chrono::system_clock::time_point sent) {
  auto it = result.find("path");
  if (it == result.end() || !it->is_string())
    return std::unexpected(BridgeError::make(std::nullopt, fmt::format("{} returned no path", method)));
  const std::string path = it->get<std::string>();
  auto bytes = bridge_client::preview::take_expecting(path, byte_count(result), sent);
  // The message must go on starting with "cannot read the render", because handover_failed
  // recognises this failure by that prefix.
  if (!bytes)
    return std::unexpected(BridgeError::make(
        std::nullopt, fmt::format("{} {}: {}", "cannot read the render", path, bytes.error().display())));
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

// The view does not own the bytes, so the vector must outlive it and stay unmoved while it is in
// use.
std::string_view as_text(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Integers are read as doubles too, so 12 and 12.0 compare equal; null and anything that is not a
// number give nullopt.
std::optional<double> number(const Value* v) {
  if (v == nullptr || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

}  // namespace

// Tells failures of the file hand-over from other errors by their text. For INTERNAL the phrase
// may stand at the start or after the first ": ", so "photo.thumbnail: cannot write the preview
// file" matches; a message without a colon leaves rest empty and only its start is tested.
bool handover_failed(const BridgeError& error) {
  const std::string_view m = error.message;
  if (error.has_code(codes::INTERNAL)) {
    const auto colon = m.find(": ");
    const std::string_view rest = colon == std::string_view::npos ? std::string_view{} : m.substr(colon + 2);
    if (rest.starts_with("cannot write the preview file") || m.starts_with("cannot write the preview file"))
      return true;
  }
  return m.starts_with("cannot read the render");
}

// Asks for one image and returns its bytes. The same size goes out as minimum width and height,
// and source chooses between a preview and an export.
Result<std::vector<std::uint8_t>> LiveBridge::thumbnail(const PhotoRef& photo, std::uint32_t size,
                                                        std::string_view source, bool plugin_limit, Duration wait) {
  Value params{{"minWidth", size}, {"minHeight", size}, {"source", std::string(source)}};
  // Only previews carry the plug-in's own time limit; export_render passes false and relies on
  // wait alone.
  if (plugin_limit) params["timeout"] = PLUGIN_PREVIEW_LIMIT;
  const auto sent = std::chrono::system_clock::now();
  // An answer about another photo is refused, but the file it names is still taken.
  auto result = TANDEL_TRY(call_on("photo.thumbnail", photo, std::move(params), wait,
                                   [&](const Value& r) { (void)take_file(r, "photo.thumbnail", sent); }));
  return take_file(result, "photo.thumbnail", sent);
}

// A preview that is merely too small or does not decode leaves preview_trouble_ as it was; the
// flag is only raised here, never lowered.
void LiveBridge::record_unusable(const Unusable& u) {
  if (u.blank || u.file_trouble) preview_trouble_ = true;
}

// Tries the asked size, then SMALLER if that is less, then full size where the feature exists, and
// returns the first usable image. The failure holds either a BridgeError that ended the attempts
// or the joined notes of all of them.
std::expected<Render, LiveBridge::PreviewFailure> LiveBridge::preview_path(const PhotoRef& photo, std::uint32_t size) {
  std::vector<std::uint32_t> sizes{size};
  if (size > SMALLER) sizes.push_back(SMALLER);
  std::vector<std::string> notes;
  std::optional<std::uint32_t> blank_size;
  auto judge = [&](std::uint32_t s, std::vector<std::uint8_t> bytes, std::string_view label) -> std::optional<Render> {
    // The check uses size and not s: a request for fewer pixels is good enough only if the image
    // that comes back still reaches the size asked.
    auto usable = usable_preview_with(bytes, size, accept_blank_);
    if (usable) {
      // Marks an image that was large enough although fewer pixels had been requested.
      std::get<PreviewSource>(usable->source).asked_smaller = s < size && s != FULL_SIZE;
      return std::move(*usable);
    }
    record_unusable(usable.error());
    // The first blank size is kept, so that verdict can repeat that very request.
    if (usable.error().blank && !blank_size) blank_size = s;
    notes.push_back(fmt::format("{}: {}", label, usable.error().message));
    return std::nullopt;
  };
  for (const auto s : sizes) {
    auto bytes = thumbnail(photo, s, "preview", true, timings_.preview);
    const std::string label = fmt::format("{} px", s);
    if (!bytes) {
      // Such an error leaves at once and drops the notes so far, so render returns it without
      // trying an export.
      if (bytes.error().ends_attempts()) return std::unexpected(PreviewFailure{std::move(bytes.error())});
      Unusable u{bytes.error().display(), false, handover_failed(bytes.error())};
      record_unusable(u);
      notes.push_back(fmt::format("{}: {}", label, u.message));
      continue;
    }
    if (auto r = judge(s, std::move(*bytes), label)) return std::move(*r);
  }
  // The full-size request is the last resort, and is skipped when the size asked was already that
  // large.
  if (features_.has(features::THUMBNAIL_FULL_SIZE) && size < FULL_SIZE) {
    auto bytes = thumbnail(photo, FULL_SIZE, "preview", true, timings_.preview);
    if (!bytes) {
      if (bytes.error().ends_attempts()) return std::unexpected(PreviewFailure{std::move(bytes.error())});
      if (handover_failed(bytes.error())) preview_trouble_ = true;
      notes.push_back(fmt::format("full size: {}", bytes.error().display()));
    } else if (auto r = judge(FULL_SIZE, std::move(*bytes), "full size")) {
      return std::move(*r);
    }
  }
  std::string joined = join(notes);
  // Evidence is stored only when every attempt failed; a blank first answer followed by a usable
  // one leaves none.
  if (blank_size) blank_evidence_ = BlankEvidence{joined, size, *blank_size};
  return std::unexpected(PreviewFailure{std::move(joined)});
}

// Makes Lightroom export the photo and returns the result at the size it came, without the resize
// that previews get. note says why an export was needed, and travels in the Render's source or in
// the error about AI edits.
Result<Render> LiveBridge::export_render(const PhotoRef& photo, std::uint32_t size, std::string_view note) {
  const auto start = Clock_::now();
  // The feature set comes from the handshake; an export may be the first call.
  TANDEL_TRY(connected());
  if (features_.has(features::GET_AI_STATUS)) {
    auto result = TANDEL_TRY(call_on("develop.get", photo, Value{{"aiStatus", true}}, timings_.ai_status));
    auto it = result.find("aiStatus");
    auto status = ai_status::AiStatus::from_reply(it == result.end() ? nullptr : &*it);
    // Only a status that was read and asks for an update stops the export; otherwise it goes
    // ahead.
    if (status && status->needs_update)
      return std::unexpected(BridgeError::make(
          codes::AI_UPDATE_PENDING,
          fmt::format("no usable preview ({}), and an export would make Lightroom ask to update the photo's AI edits "
                      "first",
                      note)));
  }
  auto bytes = TANDEL_TRY(thumbnail(photo, size, "export", false, timings_.export_));
  // The dimensions are read first because the conversion below moves the bytes away.
  const auto dims = bridge_client::jpeg::dimensions(as_text(bytes));
  if (!dims) return std::unexpected(BridgeError::make(std::nullopt, "the render is not a JPEG"));
  auto srgb = colour::to_srgb(std::move(bytes));
  if (!srgb) return std::unexpected(BridgeError::make(std::nullopt, fmt::format("the render {}", srgb.error())));
  Render r;
  r.colour = std::move(srgb->outcome);
  r.jpeg = std::move(srgb->jpeg);
  r.source = ExportSource{std::string(note)};
  r.elapsed = Clock_::now() - start;
  r.width = dims->first;
  r.height = dims->second;
  return r;
}

Result<Render> LiveBridge::render(const PhotoRef& photo, std::uint32_t size) {
  const auto start = Clock_::now();
  auto preview = preview_path(photo, size);
  std::string notes;
  if (preview) {
    preview->elapsed = Clock_::now() - start;
    return std::move(*preview);
  }
  // The failure holds a BridgeError when the attempts were cut short, and that goes straight back;
  // the text alternative means the sizes ran out, and an export is worth trying.
  if (auto* e = std::get_if<BridgeError>(&preview.error().failure)) return std::unexpected(std::move(*e));
  notes = std::get<std::string>(preview.error().failure);
  // Taking the evidence out clears the member before export_render can return with an error.
  auto evidence = std::exchange(blank_evidence_, std::nullopt);
  auto exported = export_render(photo, size, notes);
  // verdict runs for a failed export too and then answers Unconfirmed. It may send a further
  // preview request.
  if (evidence) blank_preview_ = verdict(exported, photo, *evidence);
  // Replaces the export's own time with the whole wait, including the preview attempts and the
  // verdict.
  if (exported) exported->elapsed = Clock_::now() - start;
  return exported;
}

Result<Render> LiveBridge::preview(const PhotoRef& photo, std::uint32_t size) {
  const auto start = Clock_::now();
  auto preview = preview_path(photo, size);
  // With no export to compare, a blank preview can only be noted as Unconfirmed.
  if (std::exchange(blank_evidence_, std::nullopt)) blank_preview_ = BlankPreview::Unconfirmed;
  if (preview) {
    preview->elapsed = Clock_::now() - start;
    return std::move(*preview);
  }
  if (auto* e = std::get_if<BridgeError>(&preview.error().failure)) return std::unexpected(std::move(*e));
  return std::unexpected(
      BridgeError::make(codes::NO_PREVIEW, fmt::format("no preview: {}", std::get<std::string>(preview.error().failure))));
}

// Goes straight to the export without trying a preview; the fixed note becomes the recorded
// reason.
Result<Render> LiveBridge::render_exact(const PhotoRef& photo, std::uint32_t size) {
  return export_render(photo, size, "the preview stayed the wrong shape");
}

// Renders settings that are only proposed, at the asked size and then at SMALLER. An image counts
// only if the reply shows that the numeric settings sent were in force while it was rendered.
Result<Render> LiveBridge::preview_with(const PhotoRef& photo, const Value& settings, std::string_view history_name,
                                        std::uint32_t size) {
  const auto start = Clock_::now();
  std::vector<std::uint32_t> sizes{size};
  if (size > SMALLER) sizes.push_back(SMALLER);
  std::vector<std::string> notes;
  bool saw_blank = false;
  for (const auto s : sizes) {
    // The lambda is called on the spot, so its early returns, also those inside TANDEL_TRY, end
    // one attempt and not the whole method.
    auto attempt = [&]() -> Result<Render> {
      const auto sent = std::chrono::system_clock::now();
      auto result = TANDEL_TRY(call_on(
          "develop.preview", photo,
          Value{{"settings", settings}, {"historyName", std::string(history_name)}, {"minWidth", s}},
          timings_.develop_preview, [&](const Value& r) { (void)take_file(r, "develop.preview", sent); }));
      // Stands in for a missing whileRendering, so that every number sent then counts as not
      // applied.
      const Value empty = Value::object();
      const Value* rendered = &empty;
      if (auto it = result.find("whileRendering"); it != result.end() && it->is_object()) rendered = &*it;
      std::vector<std::string> differ;
      if (settings.is_object())
        for (const auto& [key, value] : settings.items()) {
          auto r = rendered->find(key);
          // Numbers must match exactly: 0.65 sent and 0.5 or nothing rendered puts the key in the
          // list. Two values that are both not numbers compare equal, so text and nested settings
          // do not fail the check by themselves.
          if (number(&value) != number(r == rendered->end() ? nullptr : &*r)) differ.push_back(key);
        }
      if (!differ.empty()) {
        // The file is not used, but it is still taken so none is left behind.
        (void)take_file(result, "develop.preview", sent);
        return std::unexpected(BridgeError::make(
            codes::PREVIEW_NOT_APPLIED,
            fmt::format("Lightroom rendered without the settings sent ({}); the render is not used",
                        fmt::join(differ, ", "))));
      }
      auto bytes = TANDEL_TRY(take_file(result, "develop.preview", sent));
      auto usable = usable_preview_with(bytes, size, accept_blank_);
      if (!usable) {
        record_unusable(usable.error());
        if (usable.error().blank) saw_blank = true;
        return std::unexpected(BridgeError::make(std::nullopt, usable.error().message));
      }
      // Set only on success, when the image reached size although the request was for less.
      std::get<PreviewSource>(usable->source).asked_smaller = s < size;
      usable->elapsed = Clock_::now() - start;
      return std::move(*usable);
    }();
    if (attempt) return attempt;
    const BridgeError& e = attempt.error();
    // An error without a code, such as an unusable image, or PREVIEW_FAILED lets the next size be
    // tried. Any other code, PREVIEW_NOT_APPLIED among them, is returned at once.
    if (e.code && *e.code != codes::PREVIEW_FAILED) return attempt;
    if (handover_failed(e)) preview_trouble_ = true;
    notes.push_back(fmt::format("{} px: {}", s, e.display()));
  }
  // No export is made of proposed settings, so a blank image cannot be judged further.
  if (saw_blank) blank_preview_ = BlankPreview::Unconfirmed;
  return std::unexpected(
      BridgeError::make(codes::PREVIEW_FAILED, fmt::format("no render with those settings: {}", join(notes))));
}

// Returns the image bytes as they came, with no resize or colour conversion, once the long side is
// near enough to size. Connecting first matters because the feature set decides which sizes are
// requested.
Result<std::vector<std::uint8_t>> LiveBridge::full_size(const PhotoRef& photo, std::uint32_t size) {
  TANDEL_TRY(connected());
  const bool announced = features_.has(features::THUMBNAIL_FULL_SIZE);
  std::vector<std::uint32_t> sizes;
  if (announced) {
    sizes.push_back(size);
    if (size > SMALLER) sizes.push_back(SMALLER);
  } else {
    // Without the feature only SMALLER is requested, and the image is still accepted if it turns
    // out large enough.
    sizes.push_back(SMALLER);
  }
  std::vector<std::string> notes;
  for (const auto s : sizes) {
    auto bytes = thumbnail(photo, s, "preview", true, timings_.preview);
    if (!bytes) {
      if (bytes.error().ends_attempts()) return std::unexpected(std::move(bytes.error()));
      notes.push_back(fmt::format("{} px: {}", s, bytes.error().display()));
      continue;
    }
    const auto dims = bridge_client::jpeg::dimensions(as_text(*bytes));
    if (!dims) {
      notes.push_back(fmt::format("{} px: not a JPEG", s));
      continue;
    }
    // The 64-bit type keeps the addition below from wrapping around.
    const std::uint64_t long_side = std::max(dims->first, dims->second);
    // Two pixels of shortfall are allowed: for 6000 a long side of 5998 passes and 5997 does not.
    if (size <= long_side + 2) return std::move(*bytes);
    notes.push_back(fmt::format("{} px: {}x{}", s, dims->first, dims->second));
  }
  const std::string_view reason =
      announced ? "Lightroom gave no full-size image"
                : "this Lightroom has a full-size image only for the photo open in the Develop module (Lightroom 16 "
                  "has one for any photo)";
  return std::unexpected(BridgeError::make(codes::FULL_SIZE_UNAVAILABLE, fmt::format("{} ({})", reason, join(notes))));
}

}  // namespace tandel_core::bridge
