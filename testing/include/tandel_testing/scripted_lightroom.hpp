// A scripted in-process Lightroom for editor tests: a develop store that applies merge
// into, scripted answers and errors, synthetic JPEG renders and a call log;
// and a clock whose sleeps only move its own time forward.
// Unlike the plain fake bridge, it scripts Lightroom's own behaviour (changes
// after an apply, settings read before the store, out-of-date preview shapes).
// Header-only, since it needs tandel_core, which tandel_testing does not link.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_core/analysis/colour.hpp"
#include "tandel_core/bridge/bridge.hpp"

namespace tandel_testing {

namespace core_bridge = tandel_core::bridge;

// Lets editor code run against time and answers that a test fully controls. A bridge call usually
// goes through `take`, which logs its name and hands out a queued error, before it reads or
// changes the develop store. Applies go on to merge into that store, and the renders draw their
// brightness from it, so an applied exposure shows in the next picture. Tests set the public
// fields beforehand and read the logs afterwards. The clock moves on only by the sleeps asked of
// it, and its hook can change the store in the middle of a wait.
class ScriptedClock final : public core_bridge::Clock {
 public:
  std::chrono::steady_clock::time_point now() const override { return at; }
  void sleep(core_bridge::Duration d) override {
    // The record holds whole milliseconds, with any finer part cut off, while `at` moves by d as
    // it came.
    sleeps.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(d));
    at += d;
    // Runs last, so the hook sees now() as it is after the wait and finds this sleep already
    // recorded.
    if (on_sleep) on_sleep();
  }
  // Counts from the epoch, where `at` starts; unless a test sets `at` itself, this is the sum of
  // all the sleeps.
  std::chrono::milliseconds elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at - std::chrono::steady_clock::time_point{});
  }

  std::chrono::steady_clock::time_point at{};
  std::vector<std::chrono::milliseconds> sleeps;
  std::function<void()> on_sleep;  // Lightroom working while the editor waits
};

class ScriptedLightroom final : public core_bridge::Bridge {
 public:
  using Value = tandel_base::json::Value;
  using Error = core_bridge::BridgeError;
  template <class T>
  using Result = core_bridge::Result<T>;

  // Starts from a 6000x4000 photo, so renders are 3:2 until a test changes `info.dimensions` or
  // scripts another shape.
  ScriptedLightroom() {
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

  // The next call of `method` fails with this error (queued, one per call).
  void fail(const std::string& method, Error error) { errors[method].push_back(std::move(error)); }
  // Failed calls count too, since `take` logs before it looks for an error. Methods that do not
  // log, such as features() and request(), count 0.
  std::size_t count(std::string_view method) const {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), method));
  }

  // A JPEG of the given size whose brightness follows the store's exposure.
  std::vector<std::uint8_t> jpeg(std::uint32_t w, std::uint32_t h) const {
    tandel_core::RgbImage image;
    image.width = w;
    image.height = h;
    // The cast comes first so that the product is worked out in size_t: 40000 x 40000 x 3 is 4.8
    // billion, more than 32 bits hold.
    image.pixels = tandel_core::Pixels(static_cast<std::size_t>(w) * h * 3);
    double exposure = 0;
    // An exposure that is missing or not a number counts as 0, so a test may put any value in the
    // store.
    if (auto it = settings.find("Exposure2012"); it != settings.end() && it->is_number()) exposure = it->get<double>();
    for (std::uint32_t y = 0; y < h; ++y) {
      for (std::uint32_t x = 0; x < w; ++x) {
        // A left-to-right ramp shifted by 40 levels per unit of exposure: at exposure 0 it starts
        // at 40 and reaches 115 halfway across; at exposure 1 these become 80 and 155.
        double v = 40.0 + 150.0 * x / std::max<std::uint32_t>(w, 1) + 40.0 * exposure;
        // Clamped before the cast, because converting a double outside 0 to 255 to a byte is
        // undefined. Exposure -2 gives -40 at the left edge, which becomes 0.
        auto b = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
        auto* p = image.at(x, y);
        p[0] = b;
        p[1] = b;
        // Half the value of the other two channels, so the picture is not a neutral grey.
        p[2] = static_cast<std::uint8_t>(b / 2);
      }
    }
    if (paint) paint(image);
    auto bytes = tandel_core::colour::encode(image);
    // A failed encode gives empty bytes rather than an error, and make_render still returns a
    // render around them.
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
  }

  core_bridge::Render make_render(std::uint32_t long_side, std::pair<std::uint32_t, std::uint32_t> shape,
                                  bool exact) const {
    auto [sw, sh] = shape;
    // The longer side gets long_side and the other follows in integer arithmetic: 6000x4000 at
    // 1500 gives 1500x1000, and 4000x6000 gives 1000x1500. The floor of 1 keeps a very narrow
    // shape from rounding to 0.
    std::uint32_t w = sw >= sh ? long_side : std::max<std::uint32_t>(1, long_side * sw / sh);
    std::uint32_t h = sw >= sh ? std::max<std::uint32_t>(1, long_side * sh / sw) : long_side;
    core_bridge::Render r;
    r.jpeg = jpeg(w, h);
    r.width = w;
    r.height = h;
    // `exact` only picks the source the render claims to come from; the pixels are made the same
    // way in both cases.
    if (exact) r.source = core_bridge::ExportSource{};
    else r.source = core_bridge::PreviewSource{w, h, false};
    return r;
  }

  // ---- Bridge ----

  Result<tandel_core::photo::PhotoInfo> current_photo() override {
    if (auto e = take("photo.current")) return std::unexpected(*e);
    return info;
  }
  Result<tandel_core::photo::PhotoInfo> photo(const core_bridge::PhotoRef&) override {
    if (auto e = take("photo")) return std::unexpected(*e);
    return info;
  }
  Result<tandel_core::capture::Metadata> metadata(const core_bridge::PhotoRef&) override {
    if (auto e = take("photo.metadata")) return std::unexpected(*e);
    return tandel_core::capture::Metadata{};
  }
  Result<Value> develop_get(const core_bridge::PhotoRef&) override {
    if (auto e = take("develop.get")) return std::unexpected(*e);
    // A scripted answer is used up by one call and leaves the store as it is, so later reads see
    // the store again once the queue is empty.
    if (!gets.empty()) {
      Value v = std::move(gets.front());
      gets.pop_front();
      return v;
    }
    return settings;
  }
  Result<std::pair<Value, std::optional<tandel_core::ai_status::AiStatus>>> develop_get_ai_status(
      const core_bridge::PhotoRef&) override {
    if (auto e = take("develop.get.aiStatus")) return std::unexpected(*e);
    // Reads the store directly and passes over `gets`; the AI status is left empty.
    return std::pair{settings, std::optional<tandel_core::ai_status::AiStatus>{}};
  }
  Result<core_bridge::Applied> develop_apply(const core_bridge::PhotoRef&, const Value& sent,
                                             std::string_view name) override {
    return apply("develop.apply", sent, name);
  }
  Result<core_bridge::Applied> develop_apply_ai(const core_bridge::PhotoRef&, const Value& sent,
                                                std::string_view name) override {
    return apply("develop.apply.ai", sent, name);
  }
  Result<core_bridge::Duration> update_ai(const core_bridge::PhotoRef&, std::string_view) override {
    if (auto e = take("develop.updateAI")) return std::unexpected(*e);
    return std::chrono::milliseconds(800);
  }
  Result<core_bridge::Render> preview(const core_bridge::PhotoRef&, std::uint32_t size) override {
    if (auto e = take("preview")) return std::unexpected(*e);
    // `preview_shape` stands in for the photo's own shape here and in render() and
    // render_cached(), but not in the exact renders.
    return make_render(size, preview_shape.value_or(shape()), false);
  }
  Result<core_bridge::Render> preview_with(const core_bridge::PhotoRef&, const Value& with, std::string_view name,
                                           std::uint32_t size) override {
    // Recorded, and merged when `preview_keeps` is set, before the error check, so a preview that
    // fails can still leave its settings in the store.
    previewed.push_back(with);
    previewed_names.emplace_back(name);
    if (preview_keeps)
      for (const auto& [key, value] : with.items()) settings[key] = value;
    if (auto e = take("develop.preview")) return std::unexpected(*e);
    // The picture is drawn from the store, so `with` affects its brightness only when
    // `preview_keeps` has merged it.
    return make_render(size, shape(), true);
  }
  Result<core_bridge::Render> render(const core_bridge::PhotoRef&, std::uint32_t size) override {
    if (auto e = take("render")) return std::unexpected(*e);
    return make_render(size, preview_shape.value_or(shape()), false);
  }
  Result<core_bridge::Render> render_cached(const core_bridge::PhotoRef&, std::uint32_t size) override {
    if (auto e = take("render.cached")) return std::unexpected(*e);
    return make_render(size, preview_shape.value_or(shape()), false);
  }
  Result<core_bridge::Render> render_exact(const core_bridge::PhotoRef&, std::uint32_t size) override {
    if (auto e = take("render.exact")) return std::unexpected(*e);
    return make_render(size, exact_shape.value_or(shape()), true);
  }
  Result<std::vector<std::uint8_t>> full_size(const core_bridge::PhotoRef&, std::uint32_t size) override {
    if (auto e = take("full_size")) return std::unexpected(*e);
    if (!full_sizes.empty()) {
      auto bytes = std::move(full_sizes.front());
      full_sizes.pop_front();
      return bytes;
    }
    // A fixed 3:2 frame whatever the photo's dimensions: size 3000 gives 3000x2000.
    return jpeg(size, size * 2 / 3);
  }
  // Reading clears the report, as it does for `trouble` below, so each one set by a test is handed
  // out once. `low`, in contrast, stays until forget_low_disk().
  std::optional<core_bridge::BlankPreview> take_blank_preview() override { return std::exchange(blank, std::nullopt); }
  bool take_preview_trouble() override { return std::exchange(trouble, false); }
  Result<core_bridge::Features> features() override {
    // Not logged, so asking for the features does not disturb a test that checks `calls`; a queued
    // error for "features" still applies.
    if (auto e = take("features", false)) return std::unexpected(*e);
    return feature_set;
  }
  Result<std::optional<std::string>> lightroom_language() override { return language; }
  std::optional<tandel_core::disk::LowDisk> low_disk() override { return low; }
  void forget_low_disk() override { low.reset(); }
  Result<Value> request(std::string_view method, Value, core_bridge::Duration) override {
    // Answers without logging the call or looking at `errors`, so fail() has no effect on raw
    // requests.
    return std::unexpected(Error::make("METHOD_NOT_FOUND", std::string(method)));
  }

  tandel_core::photo::PhotoInfo info;
  Value settings;                              // the develop store
  std::deque<Value> gets;                      // scripted develop.get answers, before the store
  std::function<void(Value&, const Value&)> on_apply;  // Lightroom's own changes after a merge
  bool apply_changes = true;                   // false: Lightroom keeps the photo as it was
  std::optional<Error> fail_after_change;      // the next apply merges, then fails with this
  // Copied into the answer of each apply that succeeds, and not cleared by it.
  std::vector<std::string> missing;
  // Reported only by develop_apply_ai; a plain apply answers false even when this is set.
  bool ai_updated = false;
  core_bridge::Features feature_set;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> preview_shape;  // an out-of-date preview
  // Used by render_exact alone; preview_with keeps to the photo's own shape.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> exact_shape;
  std::optional<core_bridge::BlankPreview> blank;
  bool trouble = false;
  std::optional<tandel_core::disk::LowDisk> low;
  std::optional<std::string> language;
  std::vector<std::string> calls;              // method names, in order
  std::vector<std::string> applied_names;      // History-step names of the applies
  // Keyed by the name that `take` is given, which can differ from the C++ method: preview_with
  // looks under "develop.preview".
  std::map<std::string, std::deque<Error>> errors;
  std::function<void(tandel_core::RgbImage&)> paint;  // alters each picture before it is encoded
  std::deque<std::vector<std::uint8_t>> full_sizes;  // scripted full-size answers, before the synthetic one
  bool preview_keeps = false;                      // preview_with keeps its settings, as Lightroom at times does
  std::vector<Value> previewed;                    // settings of the preview_with calls, kept or failed
  std::vector<std::string> previewed_names;
  std::vector<Value> applied_settings;             // settings of the applies that reached Lightroom

 private:
  std::pair<std::uint32_t, std::uint32_t> shape() const {
    // Without dimensions only the ratio matters to make_render, so 3:2 is enough.
    if (!info.dimensions) return {3, 2};
    return {info.dimensions->width, info.dimensions->height};
  }

  std::optional<Error> take(const std::string& method, bool log = true) {
    if (log) calls.push_back(method);
    auto it = errors.find(method);
    // A queue that has been used up stays in the map, so an empty one must count as no error.
    if (it == errors.end() || it->second.empty()) return std::nullopt;
    Error e = std::move(it->second.front());
    it->second.pop_front();
    return e;
  }

  Result<core_bridge::Applied> apply(const std::string& method, const Value& sent, std::string_view name) {
    // A queued error means the apply never arrived: nothing is recorded or merged.
    // `fail_after_change` below is the other case, where the settings land and the caller still
    // gets an error.
    if (auto e = take(method)) return std::unexpected(*e);
    applied_names.emplace_back(name);
    applied_settings.push_back(sent);
    if (apply_changes) {
      for (const auto& [key, value] : sent.items()) settings[key] = value;
      // Runs after the merge, so it can overrule what was just sent, for instance by clamping a
      // value.
      if (on_apply) on_apply(settings, sent);
    }
    // The exchange clears the field, so just one apply fails. It is checked even when
    // `apply_changes` is false.
    if (fail_after_change) return std::unexpected(*std::exchange(fail_after_change, std::nullopt));
    core_bridge::Applied a;
    a.missing = missing;
    a.elapsed = std::chrono::milliseconds(120);
    a.ai_updated = ai_updated && method == "develop.apply.ai";
    return a;
  }
};

}  // namespace tandel_testing
