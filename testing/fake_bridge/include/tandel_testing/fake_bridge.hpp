// The in-process fake Lightroom for tests of the editor and the agent: a
// develop store that applies merge into, scripted answers and errors,
// synthetic JPEG renders and a call log; and a clock whose sleeps only move
// its own time forward.
// It scripts Lightroom's own behaviour too (changes after an apply, settings
// read before the store, out-of-date preview shapes). Besides its built-in
// photo it keeps further photos by id, which answer only to their own uuid.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_core/colour.hpp"
#include "tandel_core/bridge/bridge.hpp"

namespace tandel_testing {

class FakeClock final : public tandel_core::bridge::Clock {
 public:
  std::chrono::steady_clock::time_point now() const override { return at; }
  // Sleeping moves the time on at once, and is recorded.
  void sleep(tandel_core::bridge::Duration d) override {
    sleeps.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(d));
    at += d;
    if (on_sleep) on_sleep();
  }
  void advance(tandel_core::bridge::Duration d) { at += d; }
  // The time slept and advanced since the clock was made.
  std::chrono::milliseconds elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at - std::chrono::steady_clock::time_point{});
  }

  std::chrono::steady_clock::time_point at{};
  std::vector<std::chrono::milliseconds> sleeps;
  std::function<void()> on_sleep;  // Lightroom working while the editor waits
};

class FakeBridge final : public tandel_core::bridge::Bridge {
 public:
  using Value = tandel_core::bridge::Value;
  using Error = tandel_core::bridge::BridgeError;
  template <class T>
  using Result = tandel_core::bridge::Result<T>;
  using PhotoRef = tandel_core::bridge::PhotoRef;
  using Render = tandel_core::bridge::Render;
  using Shape = std::pair<std::uint32_t, std::uint32_t>;

  struct Photo {
    tandel_core::photo::PhotoInfo info;
    Value settings = Value::object();
  };

  // The built-in photo: 42, "AAAA-BBBB", a 6000x4000 raw with neutral settings.
  FakeBridge();

  // A further photo, kept by id; the first one added becomes the selected photo.
  void add_photo(tandel_core::photo::PhotoInfo photo_info, Value photo_settings);
  // The next call of `method` (its wire name, e.g. "develop.get") fails with this error (queued, one per call).
  void fail(const std::string& method, Error error) { errors[method].push_back(std::move(error)); }
  std::size_t count(std::string_view method) const;

  // A JPEG of the given size whose brightness follows the exposure of `of` (the built-in photo's by default).
  std::vector<std::uint8_t> jpeg(std::uint32_t w, std::uint32_t h) const { return jpeg(w, h, settings); }
  std::vector<std::uint8_t> jpeg(std::uint32_t w, std::uint32_t h, const Value& of) const;
  Render make_render(std::uint32_t long_side, Shape shape, bool exact) const {
    return make_render(long_side, shape, exact, settings);
  }
  Render make_render(std::uint32_t long_side, Shape shape, bool exact, const Value& of) const;

  // ---- Bridge ----
  Result<tandel_core::photo::PhotoInfo> current_photo() override;
  Result<tandel_core::photo::PhotoInfo> photo(const PhotoRef& ref) override;
  Result<tandel_core::capture::Metadata> metadata(const PhotoRef& ref) override;
  Result<Value> develop_get(const PhotoRef& ref) override;
  Result<std::pair<Value, std::optional<tandel_core::ai_status::AiStatus>>> develop_get_ai_status(
      const PhotoRef& ref) override;
  Result<tandel_core::bridge::Applied> develop_apply(const PhotoRef& ref, const Value& sent,
                                                     std::string_view name) override;
  Result<tandel_core::bridge::Applied> develop_apply_ai(const PhotoRef& ref, const Value& sent,
                                                        std::string_view name) override;
  Result<tandel_core::bridge::Duration> update_ai(const PhotoRef& ref, std::string_view name) override;
  Result<Render> preview(const PhotoRef& ref, std::uint32_t size) override;
  Result<Render> preview_with(const PhotoRef& ref, const Value& with, std::string_view name,
                              std::uint32_t size) override;
  Result<Render> render(const PhotoRef& ref, std::uint32_t size) override;
  Result<Render> render_cached(const PhotoRef& ref, std::uint32_t size) override;
  Result<Render> render_exact(const PhotoRef& ref, std::uint32_t size) override;
  Result<std::vector<std::uint8_t>> full_size(const PhotoRef& ref, std::uint32_t size) override;
  std::optional<tandel_core::bridge::BlankPreview> take_blank_preview() override {
    return std::exchange(blank, std::nullopt);
  }
  bool take_preview_trouble() override { return std::exchange(trouble, false); }
  Result<tandel_core::bridge::Features> features() override;
  Result<std::optional<std::string>> lightroom_language() override { return language; }
  std::optional<tandel_core::disk::LowDisk> low_disk() override { return low; }
  void forget_low_disk() override { low.reset(); }
  Result<Value> request(std::string_view method, Value params, tandel_core::bridge::Duration timeout) override;

  tandel_core::photo::PhotoInfo info;  // the built-in photo
  Value settings;                      // its develop store
  std::map<std::int64_t, Photo> photos;  // further photos, by id
  std::optional<std::int64_t> selected;  // one of `photos`; none: the built-in photo
  std::deque<Value> gets;                // scripted develop.get answers, before the store
  std::function<void(Value&, const Value&)> on_apply;  // Lightroom's own changes after a merge
  bool apply_changes = true;                           // false: Lightroom keeps the photo as it was
  std::optional<Error> fail_after_change;              // the next apply merges, then fails with this
  std::vector<std::string> missing;
  bool ai_updated = false;
  tandel_core::bridge::Features feature_set;
  std::optional<Shape> preview_shape;  // an out-of-date preview
  std::optional<Shape> exact_shape;
  std::optional<tandel_core::bridge::BlankPreview> blank;
  bool trouble = false;
  std::optional<tandel_core::disk::LowDisk> low;
  std::optional<std::string> language;
  std::vector<std::string> calls;          // method names, in order
  std::vector<std::string> applied_names;  // History-step names of the applies
  std::map<std::string, std::deque<Error>> errors;
  std::function<void(tandel_core::RgbImage&)> paint;  // alters each picture before it is encoded
  std::deque<std::vector<std::uint8_t>> full_sizes;  // scripted full-size answers, before the synthetic one
  bool preview_keeps = false;                        // preview_with keeps its settings, as Lightroom at times does
  std::vector<Value> previewed;                      // settings of the preview_with calls, kept or failed
  std::vector<std::string> previewed_names;
  std::vector<Value> applied_settings;  // settings of the applies that reached Lightroom

 private:
  struct Target {
    tandel_core::photo::PhotoInfo* info;
    Value* settings;
  };

  // The photo a ref names: a further photo by its id (and uuid), else the built-in one.
  Result<Target> target(std::string_view method, const PhotoRef& ref);
  static Shape shape_of(const tandel_core::photo::PhotoInfo& photo_info);
  std::optional<Error> take(const std::string& method, bool log = true);
  Result<tandel_core::bridge::Applied> apply(const std::string& method, const PhotoRef& ref, const Value& sent,
                                             std::string_view name);
  Result<Render> picture(const std::string& method, const PhotoRef& ref, std::uint32_t size,
                         std::optional<Shape> forced, bool exact);
};

}  // namespace tandel_testing
