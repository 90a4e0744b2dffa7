// The in-process fake Bridge: photos in memory, renders drawn on the spot.
#include "tandel_testing/fake_bridge.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "tandel_base/try.hpp"

namespace tandel_testing {

namespace bridge = tandel_core::bridge;
using bridge::BridgeError;

void FakeBridge::add_photo(tandel_core::photo::PhotoInfo info, Value settings) {
  const auto id = info.photo_id;
  photos[id] = Photo{std::move(info), std::move(settings), std::nullopt, {}};
  if (!selected) selected = id;
}

void FakeBridge::fail_next(const std::string& operation, BridgeError error) {
  failures_[operation].push_back(std::move(error));
}

std::optional<BridgeError> FakeBridge::take_failure(const std::string& operation) {
  calls.push_back(operation);
  auto it = failures_.find(operation);
  if (it == failures_.end() || it->second.empty()) return std::nullopt;
  auto e = std::move(it->second.front());
  it->second.pop_front();
  return e;
}

FakeBridge::Result<FakeBridge::Photo*> FakeBridge::find(const std::string& operation, const PhotoRef& ref) {
  if (auto e = take_failure(operation)) return std::unexpected(std::move(*e));
  auto it = photos.find(ref.photo_id);
  if (it == photos.end())
    return std::unexpected(BridgeError::make("NO_TARGET_PHOTO", fmt::format("no photo with id {}", ref.photo_id)));
  if (ref.uuid && *ref.uuid != it->second.info.uuid)
    return std::unexpected(bridge::photo_mismatch("photo.current", ref.photo_id, it->second.info.uuid));
  return &it->second;
}

FakeBridge::Result<tandel_core::photo::PhotoInfo> FakeBridge::current_photo() {
  if (auto e = take_failure("current_photo")) return std::unexpected(std::move(*e));
  if (!selected || !photos.count(*selected))
    return std::unexpected(BridgeError::make("NO_TARGET_PHOTO", "no photo is selected"));
  return photos.at(*selected).info;
}

FakeBridge::Result<tandel_core::photo::PhotoInfo> FakeBridge::photo(const PhotoRef& ref) {
  auto* p = TANDEL_TRY(find("photo", ref));
  return p->info;
}

FakeBridge::Result<tandel_core::capture::Metadata> FakeBridge::metadata(const PhotoRef& ref) {
  TANDEL_TRY(find("metadata", ref));
  return tandel_core::capture::Metadata{};
}

FakeBridge::Result<FakeBridge::Value> FakeBridge::develop_get(const PhotoRef& ref) {
  auto* p = TANDEL_TRY(find("develop_get", ref));
  return p->settings;
}

FakeBridge::Result<std::pair<FakeBridge::Value, std::optional<tandel_core::ai_status::AiStatus>>>
FakeBridge::develop_get_ai_status(const PhotoRef& ref) {
  auto* p = TANDEL_TRY(find("develop_get_ai_status", ref));
  return std::pair{p->settings, p->ai_status};
}

FakeBridge::Result<bridge::Applied> FakeBridge::apply(const std::string& operation, const PhotoRef& ref,
                                                      const Value& settings, std::string_view history_name, bool ai) {
  auto* p = TANDEL_TRY(find(operation, ref));
  if (settings.is_object())
    for (const auto& [key, value] : settings.items()) p->settings[key] = value;
  p->history.emplace_back(history_name);
  bridge::Applied a;
  a.values = settings.is_object() ? settings : Value::object();
  a.ai_updated = ai;
  return a;
}

FakeBridge::Result<bridge::Applied> FakeBridge::develop_apply(const PhotoRef& ref, const Value& settings,
                                                              std::string_view history_name) {
  return apply("develop_apply", ref, settings, history_name, false);
}

FakeBridge::Result<bridge::Applied> FakeBridge::develop_apply_ai(const PhotoRef& ref, const Value& settings,
                                                                 std::string_view history_name) {
  return apply("develop_apply_ai", ref, settings, history_name, true);
}

FakeBridge::Result<bridge::Duration> FakeBridge::update_ai(const PhotoRef& ref, std::string_view history_name) {
  auto* p = TANDEL_TRY(find("update_ai", ref));
  p->history.emplace_back(history_name);
  if (p->ai_status) p->ai_status->needs_update = false;
  return bridge::Duration::zero();
}

FakeBridge::Result<FakeBridge::Render> FakeBridge::picture(const std::string& operation, const PhotoRef& ref,
                                                           std::uint32_t size, const Value* settings,
                                                           bridge::RenderSource source) {
  auto* p = TANDEL_TRY(find(operation, ref));
  const Value& s = settings != nullptr ? *settings : p->settings;
  double exposure = 0;
  if (auto it = s.find("Exposure2012"); it != s.end() && it->is_number()) exposure = it->get<double>();
  const auto dims = p->info.dimensions.value_or(tandel_core::photo::Size{1500, 1000});
  const double k = static_cast<double>(size) / std::max<std::uint32_t>(1, std::max(dims.width, dims.height));
  const auto w = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(dims.width * k)));
  const auto h = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(dims.height * k)));
  const auto level = static_cast<std::uint8_t>(std::clamp(110.0 + 30.0 * exposure, 0.0, 255.0));
  tandel_core::RgbImage image{w, h, tandel_core::Pixels(static_cast<std::size_t>(w) * h * 3, level)};
  auto jpeg = tandel_core::colour::encode(image);
  if (!jpeg) return std::unexpected(BridgeError::make(std::nullopt, jpeg.error()));
  Render r;
  r.jpeg = std::move(*jpeg);
  r.source = std::move(source);
  r.width = w;
  r.height = h;
  return r;
}

FakeBridge::Result<FakeBridge::Render> FakeBridge::preview(const PhotoRef& ref, std::uint32_t size) {
  return picture("preview", ref, size, nullptr, bridge::PreviewSource{size, size, false});
}
FakeBridge::Result<FakeBridge::Render> FakeBridge::preview_with(const PhotoRef& ref, const Value& settings,
                                                                std::string_view, std::uint32_t size) {
  Value merged = TANDEL_TRY(find("preview_with.settings", ref))->settings;
  if (settings.is_object())
    for (const auto& [key, value] : settings.items()) merged[key] = value;
  return picture("preview_with", ref, size, &merged, bridge::PreviewSource{size, size, false});
}
FakeBridge::Result<FakeBridge::Render> FakeBridge::render(const PhotoRef& ref, std::uint32_t size) {
  return picture("render", ref, size, nullptr, bridge::PreviewSource{size, size, false});
}
FakeBridge::Result<FakeBridge::Render> FakeBridge::render_cached(const PhotoRef& ref, std::uint32_t size) {
  return picture("render_cached", ref, size, nullptr, bridge::PreviewSource{size, size, false});
}
FakeBridge::Result<FakeBridge::Render> FakeBridge::render_exact(const PhotoRef& ref, std::uint32_t size) {
  return picture("render_exact", ref, size, nullptr,
                 bridge::ExportSource{std::string("the preview stayed the wrong shape")});
}
FakeBridge::Result<std::vector<std::uint8_t>> FakeBridge::full_size(const PhotoRef& ref, std::uint32_t size) {
  auto r = TANDEL_TRY(picture("full_size", ref, size, nullptr, bridge::PreviewSource{}));
  return std::move(r.jpeg);
}

std::optional<bridge::BlankPreview> FakeBridge::take_blank_preview() { return std::exchange(blank_preview, std::nullopt); }
bool FakeBridge::take_preview_trouble() { return std::exchange(preview_trouble, false); }

FakeBridge::Result<bridge::Features> FakeBridge::features() {
  if (auto e = take_failure("features")) return std::unexpected(std::move(*e));
  return announced;
}
FakeBridge::Result<std::optional<std::string>> FakeBridge::lightroom_language() {
  if (auto e = take_failure("lightroom_language")) return std::unexpected(std::move(*e));
  return language;
}
std::optional<tandel_core::disk::LowDisk> FakeBridge::low_disk() {
  calls.push_back("low_disk");
  return low;
}
void FakeBridge::forget_low_disk() { calls.push_back("forget_low_disk"); }

FakeBridge::Result<FakeBridge::Value> FakeBridge::request(std::string_view method, Value, bridge::Duration) {
  if (auto e = take_failure("request")) return std::unexpected(std::move(*e));
  return std::unexpected(BridgeError::make("UNKNOWN_METHOD", fmt::format("{}: unknown method {}", method, method)));
}

}  // namespace tandel_testing
