// The stand-in plug-in's built-in answers: greeting, photos, develop settings,
// applies and renders from its in-memory catalogue.
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "tandel_reports/files.hpp"
#include "tandel_testing/plugin_peer.hpp"
#include "catalog_file.hpp"

namespace tandel_testing::plugin_peer {

namespace {

Value size_value(std::uint32_t w, std::uint32_t h) { return Value{{"width", w}, {"height", h}}; }

// The fallback also covers a non-object and a value that is not a number, so a setting sent as
// text counts as absent.
double number_at(const Value& object, const char* key, double fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

// The crop frame's share of the photo's width and height (the angle is left
// out: a turned frame renders as its unturned box).
std::pair<double, double> crop_share(const Value& settings) {
  // Missing edges default to the whole frame: CropLeft 0.1 with no CropRight gives a width share
  // of 1 - 0.1 = 0.9.
  const double w = number_at(settings, "CropRight", 1) - number_at(settings, "CropLeft", 0);
  const double h = number_at(settings, "CropBottom", 1) - number_at(settings, "CropTop", 0);
  // The lower bound keeps an empty or inverted frame from giving a zero or negative share: left
  // 0.8 and right 0.2 make -0.6, which becomes 0.01.
  return {std::clamp(w, 0.01, 1.0), std::clamp(h, 0.01, 1.0)};
}

// The local exposure the masks add; every mask acts on the lower half of the frame.
double mask_exposure(const Value& settings) {
  double sum = 0;
  auto it = settings.find("MaskGroupBasedCorrections");
  if (it == settings.end() || !it->is_array()) return 0;
  for (const auto& correction : *it) sum += number_at(correction, "LocalExposure2012", 0);
  return sum;
}

// A gradient whose brightness follows the exposure, so that edits show; the
// lower half also follows the masks' exposure.
std::string encode_jpeg(std::uint32_t width, std::uint32_t height, double exposure, bool white = false,
                        double local = 0) {
  // Every byte starts at 255, so a white picture only has to skip the loop below. The cast comes
  // first so that the product is taken in size_t and not in 32 bits.
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3, 255);
  for (std::uint32_t y = 0; y < height && !white; ++y) {
    // The lower half starts at the first row with y * 2 >= height: rows 2 and 3 of 4, but rows 3
    // and 4 of 5, where the middle row counts as upper.
    const double ev = y * 2 >= height ? exposure + local : exposure;
    // One stop moves the base by 30: exposure 0 gives 110 and +1 gives 140. The clamp is reached
    // near -3.3 and +3.7, and beyond those an edit no longer changes the picture.
    const double base = std::clamp(110.0 + ev * 30.0, 10.0, 220.0);
    for (std::uint32_t x = 0; x < width; ++x) {
      unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
      // The ramps add less than 40 across and less than 30 down. With the highest base of 220 red
      // could pass 255, so the clamp below must come before the cast to a byte.
      const double gx = 40.0 * x / std::max<std::uint32_t>(width, 1);
      const double gy = 30.0 * y / std::max<std::uint32_t>(height, 1);
      p[0] = static_cast<unsigned char>(std::clamp(base + gx, 0.0, 255.0));
      p[1] = static_cast<unsigned char>(std::clamp(base + gy, 0.0, 255.0));
      p[2] = static_cast<unsigned char>(std::clamp(base + 20 - gx / 2, 0.0, 255.0));
    }
  }
  tjhandle tj = tjInitCompress();
  if (tj == nullptr) throw std::runtime_error("plugin peer: tjInitCompress");
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0 the library allocates the output itself, which is why it goes
  // back through tjFree. The pitch of 0 means rows packed without padding, as the pixel vector
  // holds them.
  const int r = tjCompress2(tj, pixels.data(), static_cast<int>(width), 0, static_cast<int>(height), TJPF_RGB, &out,
                            &size, TJSAMP_420, 85, 0);
  std::string bytes;
  // The result is copied before the library's buffer is freed, and the check that throws waits
  // until both the buffer and the handle are released.
  if (r == 0) bytes.assign(reinterpret_cast<const char*>(out), size);
  tjFree(out);
  tjDestroy(tj);
  if (r != 0) throw std::runtime_error("plugin peer: tjCompress2");
  return bytes;
}

// Gives none for a missing, negative, fractional or text value, so the caller's default applies.
// The cap comes before the narrowing cast: 70000 becomes 65535, while 4294967306 would otherwise
// wrap round to 10.
std::optional<std::uint32_t> size_param(const Value& params, const char* name) {
  auto it = params.find(name);
  if (it == params.end() || !it->is_number_unsigned()) return std::nullopt;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(it->get<std::uint64_t>(), 65535));
}

// Only a JSON true counts; the number 1 or the text "true" reads as false.
bool flag(const Value& params, const char* name) {
  auto it = params.find(name);
  return it != params.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

Value Photo::info() const {
  return Value{{"photoId", id},
               {"uuid", uuid},
               {"fileName", file_name},
               {"fileFormat", file_format},
               {"dimensions", size_value(width, height)},
               {"croppedDimensions", size_value(cropped_width(), cropped_height())},
               {"isVirtualCopy", virtual_copy},
               {"availableForEditing", true},
               {"originalAvailable", true},
               {"smartPreview", false}};
}

// Derived from the current settings at each call, so an applied crop shows at once: a width of
// 6000 with a share of 0.8 gives 4800. The minimum of 1 keeps a tiny photo from rounding to
// nothing.
std::uint32_t Photo::cropped_width() const {
  return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(width * crop_share(settings).first)));
}
std::uint32_t Photo::cropped_height() const {
  return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(height * crop_share(settings).second)));
}

// The number is padded with zeros into the names: 7 gives a uuid ending in 000000000007 and the
// file name IMG_0007.CR3. The same number therefore makes the same photo again.
Photo sample_photo(std::int64_t n) {
  Photo p;
  p.id = n;
  p.uuid = fmt::format("6f1c2a40-0000-4000-8000-{:012}", n);
  p.file_name = fmt::format("IMG_{:04}.CR3", n);
  p.settings = Value{{"Exposure2012", 0.0}, {"Contrast2012", 0}, {"Temperature", 5200},
                     {"Tint", 4},          {"WhiteBalance", "As Shot"}, {"ProcessVersion", "15.4"},
                     {"orientation", "AB"}};
  p.metadata_raw = Value{{"cameraModel", "Canon EOS R5"}, {"isoSpeedRating", 400}, {"focalLength", 35}};
  p.metadata_formatted = Value{{"cameraModel", "Canon EOS R5"}, {"isoSpeedRating", "ISO 400"}, {"focalLength", "35 mm"}};
  return p;
}

// The fault stays in force for every later render of that source until another call replaces it;
// RenderFault::None ends it.
void Peer::spoil(const std::string& source, RenderFault fault) {
  std::lock_guard lock(mutex_);
  faults_[source] = fault;
}

// Takes mutex_ itself, so a caller must have released it, as standard() does before it renders.
RenderFault Peer::fault_of(std::string_view source) const {
  std::lock_guard lock(mutex_);
  auto it = faults_.find(source);
  return it == faults_.end() ? RenderFault::None : it->second;
}

// Draws the given settings at the photo's proportions, writes the file and describes it. The
// settings come apart from the photo so that a preview can show edits that were not applied. It
// locks mutex_ for the fault and for the counter, so call it without that lock.
Value Peer::render(const Photo& photo, std::uint32_t long_side, const Value& settings, std::string_view source) {
  const RenderFault fault = fault_of(source);
  // The halving happens before the size is worked out, so the reported width and height agree with
  // the smaller picture and a client can see the mismatch with what it asked for.
  if (fault == RenderFault::WrongSize) long_side = std::max<std::uint32_t>(1, long_side / 2);
  // A stale render shows the photo as it was before the latest change.
  const Value& shown = fault == RenderFault::Stale ? photo.settings : settings;
  const auto [share_w, share_h] = crop_share(shown);
  const double frame_w = photo.width * share_w, frame_h = photo.height * share_h;
  const double full = std::max(frame_w, frame_h);
  // The long side is held to the cropped frame, so a render is not enlarged. A full 1536 x 1024
  // frame asked for at 1024 has scale 0.667 and becomes 1024 x 683; asked for at 3000 it stays
  // 1536 x 1024. Raising the limit to at least 1 keeps the clamp's bounds in order and the
  // division away from zero.
  const double side = std::clamp<double>(long_side, 1, std::max(full, 1.0));
  const double scale = side / std::max(full, 1.0);
  const auto w = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(frame_w * scale)));
  const auto h = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(frame_h * scale)));
  std::string bytes = fault == RenderFault::Garbage
                          ? std::string("not a picture at all")
                          : encode_jpeg(w, h, number_at(shown, "Exposure2012", 0), fault == RenderFault::Blank,
                                        mask_exposure(shown));
  // Cuts a third of the file or 600 bytes, whichever is less: 900 bytes lose 300 and 30000 lose
  // 600. The start survives, and the reported byte count is that of the shortened file.
  if (fault == RenderFault::Truncated) bytes.resize(bytes.size() - std::min<std::size_t>(bytes.size() / 3, 600));
  std::uint64_t n;
  {
    std::lock_guard lock(mutex_);
    // The number goes into the file name, so a repeated render of one photo and source gets a new
    // path and does not overwrite the earlier file.
    n = ++renders_;
  }
  std::error_code ec;
  // The error code is not looked at here: if the folder could not be made, the write below fails
  // and throws.
  std::filesystem::create_directories(render_dir_, ec);
  const auto path = render_dir_ / fmt::format("{}-{}-{}.jpg", photo.uuid, source, n);
  // For a missing render only the write is skipped; the answer still gives the path and size as
  // though the file were there.
  if (fault != RenderFault::Missing)
    if (auto r = tandel_reports::files::write_atomic(path, bytes); !r)
      throw std::runtime_error("plugin peer: cannot write a render: " + r.error().display());
  return Value{{"path", path.string()}, {"bytes", bytes.size()}, {"width", w}, {"height", h}};
}

// Thumbnails of the catalogue file's photos, as the indexer asks for them: one
// by "photo.thumbnail", up to eight by "photo.thumbnails" with an entry each.
Script Peer::catalog_thumbnails(const Call& call) {
  const Value& params = call.params;
  const bool batch = call.method == "photo.thumbnails";
  std::vector<std::int64_t> ids;
  if (batch) {
    auto list = params.find("photoIds");
    if (list == params.end() || !list->is_array()) return {fail(call, "BAD_PARAMS", "photoIds must be an array")};
    // Entries that are not integers are passed over and get no entry in the answer, so the answer
    // can be shorter than the request.
    for (const auto& id : *list)
      if (id.is_number_integer()) ids.push_back(id.get<std::int64_t>());
  } else {
    // standard() sends a single thumbnail here only after checking that photoId is an integer, so
    // this lookup relies on that check.
    ids.push_back(params.at("photoId").get<std::int64_t>());
  }
  const auto w = size_param(params, "minWidth");
  const auto h = size_param(params, "minHeight");
  // 1024 is the least long side here, whatever the request says. As the photos are 1536 wide, a
  // request for 2000 ends at 1536 in render().
  const std::uint32_t side = std::max({w.value_or(0), h.value_or(0), std::uint32_t{1024}});
  Script script;
  Value entries = Value::array();
  // A failure is handled in two ways. The single method returns an error reply at once, while the
  // batch records the error in that photo's entry and goes on, so one bad photo does not cost the
  // others their thumbnails.
  for (std::int64_t id : ids) {
    Value entry{{"photoId", id}};
    auto uuid = catalog_->uuid_of(id);
    // The uuid serves only as a test that the photo exists; an empty one still counts as found.
    if (!uuid) {
      if (!batch) return {fail(call, "PHOTO_NOT_FOUND", fmt::format("no photo with id {} in the catalog", id))};
      entry["error"] = Value{{"code", "PHOTO_NOT_FOUND"}, {"message", "no such photo"}};
    } else if (options_.failing_thumbnails.contains(id)) {
      if (!batch) return {fail(call, "THUMBNAIL_FAILED", "Lightroom could not render the preview")};
      entry["error"] = Value{{"code", "THUMBNAIL_FAILED"}, {"message", "Lightroom could not render the preview"}};
    } else if (options_.timing_out_thumbnails.contains(id)) {
      if (!batch) return {fail(call, "THUMBNAIL_FAILED", "the render took too long")};
      entry["error"] = Value{{"code", "THUMBNAIL_TIMEOUT"}, {"message", "the render took too long"}, {"timedOut", true}};
    } else {
      Photo photo = sample_photo(id);
      photo.uuid = fmt::format("photo-{}", id);
      photo.width = 1536;
      photo.height = 1024;
      // The picture is rendered now, while the script is being built; the delay is spent later,
      // when run_script() reaches the step. Three photos with a delay of 200 ms put three sleeps
      // before the one reply, about 600 ms in all.
      if (options_.render_delay.count() > 0) script.push_back(sleep(options_.render_delay));
      Value made = render(photo, side, photo.settings, "preview");
      entry["path"] = made["path"];
      entry["bytes"] = made["bytes"];
      // This is the configured delay, not a measured time, which keeps answers repeatable.
      entry["elapsedMs"] = options_.render_delay.count();
    }
    entries.push_back(std::move(entry));
  }
  if (!batch) {
    // There is exactly one entry here, since the single method has already returned on each
    // failure.
    Value one = entries.at(0);
    one.erase("photoId");
    script.push_back(ok(call, std::move(one)));
    return script;
  }
  Value result{{"thumbnails", std::move(entries)},
               {"rendersOutstanding", options_.renders_outstanding.value_or(0)}};
  script.push_back(ok(call, std::move(result)));
  return script;
}

// Builds the answer when no handler was set for the method. The order decides who answers:
// refusals first, then the catalogue file, then the two system methods, then the photos in memory.
Script Peer::standard(const Call& call) {
  const Value& params = call.params;
  const std::string& m = call.method;
  // Looked up before anything else, so an option can refuse any method, system.hello included,
  // with a code of its choice.
  if (auto refused = options_.refused.find(m); refused != options_.refused.end())
    return {fail(call, refused->second, fmt::format("unknown method {}", m))};
  if (catalog_ && m == "photo.thumbnails") return catalog_thumbnails(call);
  if (catalog_ && m == "photo.thumbnail") {
    auto id = params.find("photoId");
    bool in_memory = false;
    if (id != params.end() && id->is_number_integer()) {
      // A photo held in memory wins over one of the same id in the catalogue file. The lock ends
      // with this block because catalog_thumbnails() renders, and render() locks mutex_ again.
      std::lock_guard lock(mutex_);
      in_memory = photos_.contains(id->get<std::int64_t>());
    }
    if (!in_memory && id != params.end() && id->is_number_integer()) return catalog_thumbnails(call);
  }
  if (catalog_) {
    std::optional<std::int64_t> selected;
    {
      std::lock_guard lock(mutex_);
      // The selection is copied so that the catalogue file can answer without mutex_ being held.
      selected = selected_;
    }
    if (auto answered = catalog_->answer(call, selected)) return *answered;
  }
  if (m == "system.hello") {
    auto it = params.find("protocolVersion");
    // The version must be an unsigned integer equal to the configured one; the text "1" is refused
    // even when the number is 1, and the message then shows it with its quotes.
    if (it == params.end() || !it->is_number_unsigned() || it->get<std::uint64_t>() != options_.protocol_version) {
      const std::string sent = it == params.end() ? "none" : tandel_base::json::dump(*it);
      return {fail(call, "PROTOCOL_MISMATCH",
                   fmt::format("the window speaks protocol {} but this plug-in speaks protocol {}", sent,
                               options_.protocol_version))};
    }
    Value hello{{"pluginVersion", options_.plugin_version},
                {"protocolVersion", options_.protocol_version},
                {"lrVersion", options_.lr_version},
                {"features", options_.features},
                {"language", options_.language},
                {"catalogPath", options_.catalog ? options_.catalog->string() : options_.catalog_path},
                {"module", options_.module}};
    if (options_.renders_outstanding) hello["rendersOutstanding"] = *options_.renders_outstanding;
    return {ok(call, std::move(hello))};
  }
  if (m == "system.ping") return {ok(call, Value{{"pong", true}})};

  // Everything else is about one photo: the one named by "photoId", else the selected one.
  std::unique_lock lock(mutex_);
  // This points into photos_ and holds only while mutex_ is locked, so the branches that render
  // copy the photo before they unlock.
  Photo* photo = nullptr;
  if (auto it = params.find("photoId"); it != params.end()) {
    // A photoId that is present must be usable: a bad or unknown one is an error and does not fall
    // back to the selected photo.
    if (!it->is_number_integer()) return {fail(call, "BAD_PARAMS", "photoId must be an integer")};
    auto p = photos_.find(it->get<std::int64_t>());
    if (p == photos_.end())
      return {fail(call, "NO_TARGET_PHOTO", fmt::format("no photo with id {} in the catalog", it->get<std::int64_t>()))};
    photo = &p->second;
  } else if (selected_ && photos_.count(*selected_)) {
    // The selection may name a photo that is not in the map, since select() does not check it; the
    // pointer then stays null and the call ends in NO_TARGET_PHOTO.
    photo = &photos_.at(*selected_);
  }
  // Tested before the null check, so an unknown method is reported as such even when no photo is
  // selected.
  const bool known = m == "photo.current" || m == "photo.metadata" || m == "develop.get" || m == "develop.apply" ||
                     m == "develop.preview" || m == "photo.thumbnail" || m == "develop.updateAI";
  if (!known) return {fail(call, "UNKNOWN_METHOD", fmt::format("unknown method {}", m))};
  if (photo == nullptr) return {fail(call, "NO_TARGET_PHOTO", "no photo is selected")};

  if (m == "photo.current") return {ok(call, photo->info())};
  if (m == "photo.metadata")
    return {ok(call, Value{{"uuid", photo->uuid}, {"raw", photo->metadata_raw}, {"formatted", photo->metadata_formatted}})};
  if (m == "develop.get") {
    Value result{{"uuid", photo->uuid}, {"settings", photo->settings}};
    if (flag(params, "aiStatus"))
      result["aiStatus"] = photo->ai_status.value_or(Value{{"edits", Value::array()}, {"needsUpdate", false}, {"elapsedMs", 3}});
    return {ok(call, std::move(result))};
  }
  if (m == "develop.updateAI") {
    // Only a status the photo already has is changed; a later develop.get with aiStatus then
    // reports that no update is needed.
    if (photo->ai_status && photo->ai_status->is_object()) (*photo->ai_status)["needsUpdate"] = false;
    return {ok(call, Value{{"uuid", photo->uuid}, {"elapsedMs", 5}})};
  }
  if (m == "develop.apply" || m == "develop.preview") {
    auto s = params.find("settings");
    if (s == params.end() || !s->is_object()) return {fail(call, "BAD_PARAMS", "settings must be an object")};
    Value merged = photo->settings;
    // The merge is one level deep: a sent key replaces its whole value, so a sent mask list takes
    // the place of the old list, and keys not sent keep their values.
    for (const auto& [key, value] : s->items()) merged[key] = value;
    std::string history;
    if (auto h = params.find("historyName"); h != params.end() && h->is_string()) history = h->get<std::string>();
    if (m == "develop.apply") {
      photo->settings = merged;
      // Each apply adds one history entry, with an empty name when none was sent as text.
      photo->history.push_back(history);
      return {ok(call, Value{{"uuid", photo->uuid},
                             {"values", *s},
                             {"missing", Value::array()},
                             {"aiUpdated", flag(params, "updateAI")}})};
    }
    // Both render() and fault_of() lock mutex_, so the lock must go first; the copy keeps the
    // render independent of edits made meanwhile. The merged settings are not stored, which is
    // what separates a preview from an apply.
    const Photo copy = *photo;
    lock.unlock();
    Value result = render(copy, size_param(params, "minWidth").value_or(1024), merged, "develop");
    result["uuid"] = copy.uuid;
    // Names the settings the picture really shows, so a client can tell a stale render from a
    // current one.
    result["whileRendering"] = fault_of("develop") == RenderFault::Stale ? copy.settings : merged;
    return {ok(call, std::move(result))};
  }
  // photo.thumbnail
  const auto w = size_param(params, "minWidth");
  const auto h = size_param(params, "minHeight");
  const std::uint32_t side = std::max(w.value_or(0), h.value_or(0));
  std::string source = "preview";
  // The source also selects which fault set by spoil() applies to this render.
  if (auto it = params.find("source"); it != params.end() && it->is_string()) source = it->get<std::string>();
  const Photo copy = *photo;
  lock.unlock();
  Value result = render(copy, side == 0 ? 1024 : side, copy.settings, source);
  result["uuid"] = copy.uuid;
  result["source"] = source;
  return {ok(call, std::move(result))};
}

}  // namespace tandel_testing::plugin_peer
