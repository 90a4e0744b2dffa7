// The in-process fake Lightroom: a develop store in memory, renders drawn on the spot.
#include "tandel_testing/fake_bridge.hpp"

#include <algorithm>

namespace tandel_testing {

namespace bridge = tandel_core::bridge;

// Answers an editor's requests from memory, so tests need no running Lightroom. A photo request
// usually passes through take, which logs the call and may hand back a scripted error, then
// through target, which finds the photo meant. The answer comes from that photo's stored settings
// or from a scripted queue. With apply_changes on, applied settings land in the same store, so
// later reads and drawn renders show them. The built-in photo set up here stands in whenever an id
// is not among the added ones.
FakeBridge::FakeBridge() {
  info.photo_id = 42;
  info.uuid = "AAAA-BBBB";
  info.file_name = "IMG_0001.CR3";
  info.file_format = "RAW";
  info.dimensions = tandel_core::photo::Size{6000, 4000};
  info.available_for_editing = true;
  settings = Value::object();
  settings["Temperature"] = 5500;
  settings["Tint"] = 0;
  settings["Exposure2012"] = 0.0;
  settings["Contrast2012"] = 0;
  settings["WhiteBalance"] = "As Shot";
  settings["orientation"] = "AB";
}

void FakeBridge::add_photo(tandel_core::photo::PhotoInfo photo_info, Value photo_settings) {
  // The id is copied first because photo_info is moved from on the next line. Adding an id again
  // replaces that photo and its settings, but an existing selection is left as it is.
  const auto id = photo_info.photo_id;
  photos[id] = Photo{std::move(photo_info), std::move(photo_settings)};
  if (!selected) selected = id;
}

std::size_t FakeBridge::count(std::string_view method) const {
  // Matches whole names, so "develop.apply" does not count calls logged as "develop.apply.ai".
  return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), method));
}

std::vector<std::uint8_t> FakeBridge::jpeg(std::uint32_t w, std::uint32_t h, const Value& of) const {
  tandel_core::RgbImage image;
  image.width = w;
  image.height = h;
  image.pixels = tandel_core::Pixels(static_cast<std::size_t>(w) * h * 3);
  double exposure = 0;
  // A missing or non-numeric exposure counts as 0, so sparse settings still draw.
  if (auto it = of.find("Exposure2012"); it != of.end() && it->is_number()) exposure = it->get<double>();
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) {
      // Brightness climbs from left to right and shifts by 40 per unit of exposure, so a settings
      // change shows in the pixels. With w 100, x 50 and exposure 1 it is 40 + 75 + 40 = 155, and
      // the third channel gets 77. The clamp is needed because converting a double that does not
      // fit a byte is undefined: exposure -2 at x 0 gives -40, stored as 0.
      double v = 40.0 + 150.0 * x / std::max<std::uint32_t>(w, 1) + 40.0 * exposure;
      auto b = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
      auto* p = image.at(x, y);
      p[0] = b;
      p[1] = b;
      p[2] = static_cast<std::uint8_t>(b / 2);
    }
  }
  if (paint) paint(image);
  auto bytes = tandel_core::colour::encode(image);
  // A failed encode comes back as an empty vector, not as an error.
  return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

FakeBridge::Render FakeBridge::make_render(std::uint32_t long_side, Shape shape, bool exact, const Value& of) const {
  auto [sw, sh] = shape;
  // The longer side gets long_side and the other is scaled in integers, rounded down but kept at 1
  // or more. A 6000 by 4000 shape at 1500 gives 1500 by 1000, and 4000 by 6000 gives 1000 by 1500.
  std::uint32_t w = sw >= sh ? long_side : std::max<std::uint32_t>(1, long_side * sw / sh);
  std::uint32_t h = sw >= sh ? std::max<std::uint32_t>(1, long_side * sh / sw) : long_side;
  Render r;
  r.jpeg = jpeg(w, h, of);
  r.width = w;
  r.height = h;
  if (exact) r.source = bridge::ExportSource{};
  else r.source = bridge::PreviewSource{w, h, false};
  return r;
}

FakeBridge::Shape FakeBridge::shape_of(const tandel_core::photo::PhotoInfo& photo_info) {
  if (!photo_info.dimensions) return {3, 2};
  return {photo_info.dimensions->width, photo_info.dimensions->height};
}

std::optional<FakeBridge::Error> FakeBridge::take(const std::string& method, bool log) {
  // Logged before the error lookup, so a call that fails by script still counts.
  if (log) calls.push_back(method);
  auto it = errors.find(method);
  if (it == errors.end() || it->second.empty()) return std::nullopt;
  // Each scripted error is spent on one call, in queue order; once the queue is empty the method
  // answers normally again.
  Error e = std::move(it->second.front());
  it->second.pop_front();
  return e;
}

// The built-in photo answers any ref, so editor tests can check the editor's
// own uuid checks; a further photo answers only to its own uuid, as the live
// bridge does.
FakeBridge::Result<FakeBridge::Target> FakeBridge::target(std::string_view method, const PhotoRef& ref) {
  auto it = photos.find(ref.photo_id);
  // Both pointers lead to the bridge's own members, so a write through settings is seen by later
  // calls.
  if (it == photos.end()) return Target{&info, &settings};
  // A reference without a uuid is accepted on its id alone.
  if (ref.uuid && *ref.uuid != it->second.info.uuid)
    return std::unexpected(bridge::photo_mismatch(method, ref.photo_id, it->second.info.uuid));
  return Target{&it->second.info, &it->second.settings};
}

FakeBridge::Result<tandel_core::photo::PhotoInfo> FakeBridge::current_photo() {
  if (auto e = take("photo.current")) return std::unexpected(*e);
  if (selected) {
    // A selected id with no added photo falls through to the built-in one.
    if (auto it = photos.find(*selected); it != photos.end()) return it->second.info;
  }
  return info;
}

FakeBridge::Result<tandel_core::photo::PhotoInfo> FakeBridge::photo(const PhotoRef& ref) {
  if (auto e = take("photo")) return std::unexpected(*e);
  auto t = target("photo", ref);
  if (!t) return std::unexpected(t.error());
  return *t->info;
}

FakeBridge::Result<tandel_core::capture::Metadata> FakeBridge::metadata(const PhotoRef& ref) {
  if (auto e = take("photo.metadata")) return std::unexpected(*e);
  if (auto t = target("photo.metadata", ref); !t) return std::unexpected(t.error());
  return tandel_core::capture::Metadata{};
}

FakeBridge::Result<FakeBridge::Value> FakeBridge::develop_get(const PhotoRef& ref) {
  if (auto e = take("develop.get")) return std::unexpected(*e);
  auto t = target("develop.get", ref);
  if (!t) return std::unexpected(t.error());
  // Scripted answers go out first, one per call, and leave the store untouched. They are read
  // after the error and uuid checks, so a refused call uses none up.
  if (!gets.empty()) {
    Value v = std::move(gets.front());
    gets.pop_front();
    return v;
  }
  return *t->settings;
}

FakeBridge::Result<std::pair<FakeBridge::Value, std::optional<tandel_core::ai_status::AiStatus>>>
FakeBridge::develop_get_ai_status(const PhotoRef& ref) {
  if (auto e = take("develop.get.aiStatus")) return std::unexpected(*e);
  auto t = target("develop.get.aiStatus", ref);
  if (!t) return std::unexpected(t.error());
  // Reads the store directly, bypassing the gets queue, and reports no AI status.
  return std::pair{*t->settings, std::optional<tandel_core::ai_status::AiStatus>{}};
}

FakeBridge::Result<bridge::Applied> FakeBridge::develop_apply(const PhotoRef& ref, const Value& sent,
                                                              std::string_view name) {
  return apply("develop.apply", ref, sent, name);
}

FakeBridge::Result<bridge::Applied> FakeBridge::develop_apply_ai(const PhotoRef& ref, const Value& sent,
                                                                 std::string_view name) {
  return apply("develop.apply.ai", ref, sent, name);
}

FakeBridge::Result<bridge::Applied> FakeBridge::apply(const std::string& method, const PhotoRef& ref,
                                                      const Value& sent, std::string_view name) {
  if (auto e = take(method)) return std::unexpected(*e);
  auto t = target(method, ref);
  if (!t) return std::unexpected(t.error());
  // Recorded only once the scripted error and uuid checks are passed, but even when apply_changes
  // is off.
  applied_names.emplace_back(name);
  applied_settings.push_back(sent);
  if (apply_changes) {
    Value& store = *t->settings;
    // Merges key by key: keys not sent keep their values, and a nested value is replaced whole.
    for (const auto& [key, value] : sent.items()) store[key] = value;
    if (on_apply) on_apply(store, sent);
  }
  // Fails after the store has changed, so a test can cover an error whose change still took
  // effect. The exchange clears it, so one call meets it.
  if (fail_after_change) return std::unexpected(*std::exchange(fail_after_change, std::nullopt));
  bridge::Applied a;
  a.missing = missing;
  a.elapsed = std::chrono::milliseconds(120);
  a.ai_updated = ai_updated && method == "develop.apply.ai";
  return a;
}

FakeBridge::Result<bridge::Duration> FakeBridge::update_ai(const PhotoRef& ref, std::string_view) {
  if (auto e = take("develop.updateAI")) return std::unexpected(*e);
  if (auto t = target("develop.updateAI", ref); !t) return std::unexpected(t.error());
  return std::chrono::milliseconds(800);
}

FakeBridge::Result<FakeBridge::Render> FakeBridge::picture(const std::string& method, const PhotoRef& ref,
                                                           std::uint32_t size, std::optional<Shape> forced,
                                                           bool exact) {
  if (auto e = take(method)) return std::unexpected(*e);
  auto t = target(method, ref);
  if (!t) return std::unexpected(t.error());
  // A forced shape overrides the photo's own ratio, while the settings still come from the photo.
  return make_render(size, forced.value_or(shape_of(*t->info)), exact, *t->settings);
}

FakeBridge::Result<FakeBridge::Render> FakeBridge::preview(const PhotoRef& ref, std::uint32_t size) {
  return picture("preview", ref, size, preview_shape, false);
}

FakeBridge::Result<FakeBridge::Render> FakeBridge::preview_with(const PhotoRef& ref, const Value& with,
                                                                std::string_view name, std::uint32_t size) {
  previewed.push_back(with);
  previewed_names.emplace_back(name);
  auto t = target("develop.preview", ref);
  // Runs before the scripted error is taken, so with preview_keeps a failed preview can still
  // leave its settings behind.
  if (t && preview_keeps)
    for (const auto& [key, value] : with.items()) (*t->settings)[key] = value;
  if (auto e = take("develop.preview")) return std::unexpected(*e);
  if (!t) return std::unexpected(t.error());
  return make_render(size, shape_of(*t->info), true, *t->settings);
}

FakeBridge::Result<FakeBridge::Render> FakeBridge::render(const PhotoRef& ref, std::uint32_t size) {
  return picture("render", ref, size, preview_shape, false);
}

FakeBridge::Result<FakeBridge::Render> FakeBridge::render_cached(const PhotoRef& ref, std::uint32_t size) {
  return picture("render.cached", ref, size, preview_shape, false);
}

FakeBridge::Result<FakeBridge::Render> FakeBridge::render_exact(const PhotoRef& ref, std::uint32_t size) {
  return picture("render.exact", ref, size, exact_shape, true);
}

FakeBridge::Result<std::vector<std::uint8_t>> FakeBridge::full_size(const PhotoRef& ref, std::uint32_t size) {
  if (auto e = take("full_size")) return std::unexpected(*e);
  auto t = target("full_size", ref);
  if (!t) return std::unexpected(t.error());
  // Queued bytes are returned as they are. The drawn fallback is 3:2 whatever the photo's
  // dimensions: size 3000 gives 3000 by 2000.
  if (!full_sizes.empty()) {
    auto bytes = std::move(full_sizes.front());
    full_sizes.pop_front();
    return bytes;
  }
  return jpeg(size, size * 2 / 3, *t->settings);
}

FakeBridge::Result<bridge::Features> FakeBridge::features() {
  // Kept out of the call log, though scripted errors still apply.
  if (auto e = take("features", false)) return std::unexpected(*e);
  return feature_set;
}

FakeBridge::Result<FakeBridge::Value> FakeBridge::request(std::string_view method, Value, bridge::Duration) {
  return std::unexpected(Error::make("METHOD_NOT_FOUND", std::string(method)));
}

}  // namespace tandel_testing
