// In-process stand-ins for tests of the editor and the agent: a Bridge that
// keeps photos and their settings in memory, answers renders with real JPEGs
// and fails on request, and a clock whose time moves only when told.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tandel_core/bridge/bridge.hpp"

namespace tandel_testing {

class FakeClock final : public tandel_core::bridge::Clock {
 public:
  std::chrono::steady_clock::time_point now() const override { return now_; }
  // Sleeping moves the time on at once, and is recorded.
  void sleep(tandel_core::bridge::Duration d) override {
    now_ += d;
    sleeps.push_back(d);
  }
  void advance(tandel_core::bridge::Duration d) { now_ += d; }
  std::vector<tandel_core::bridge::Duration> sleeps;

 private:
  std::chrono::steady_clock::time_point now_{std::chrono::hours(1)};
};

class FakeBridge final : public tandel_core::bridge::Bridge {
 public:
  using Value = tandel_core::bridge::Value;
  template <class T>
  using Result = tandel_core::bridge::Result<T>;
  using PhotoRef = tandel_core::bridge::PhotoRef;
  using Render = tandel_core::bridge::Render;

  struct Photo {
    tandel_core::photo::PhotoInfo info;
    Value settings = Value::object();
    std::optional<tandel_core::ai_status::AiStatus> ai_status;
    std::vector<std::string> history;
  };

  // Photos by id; the first added is selected.
  void add_photo(tandel_core::photo::PhotoInfo info, Value settings);
  void select(std::int64_t id) { selected = id; }
  // The next call of the operation (by its name, e.g. "develop_apply") fails with the error.
  void fail_next(const std::string& operation, tandel_core::bridge::BridgeError error);

  std::map<std::int64_t, Photo> photos;
  std::optional<std::int64_t> selected;
  tandel_core::bridge::Features announced;
  std::optional<std::string> language = "en";
  std::optional<tandel_core::disk::LowDisk> low;
  std::optional<tandel_core::bridge::BlankPreview> blank_preview;
  bool preview_trouble = false;
  std::vector<std::string> calls;  // operation names, in order

  Result<tandel_core::photo::PhotoInfo> current_photo() override;
  Result<tandel_core::photo::PhotoInfo> photo(const PhotoRef& photo) override;
  Result<tandel_core::capture::Metadata> metadata(const PhotoRef& photo) override;
  Result<Value> develop_get(const PhotoRef& photo) override;
  Result<std::pair<Value, std::optional<tandel_core::ai_status::AiStatus>>> develop_get_ai_status(
      const PhotoRef& photo) override;
  Result<tandel_core::bridge::Applied> develop_apply(const PhotoRef& photo, const Value& settings,
                                                     std::string_view history_name) override;
  Result<tandel_core::bridge::Applied> develop_apply_ai(const PhotoRef& photo, const Value& settings,
                                                        std::string_view history_name) override;
  Result<tandel_core::bridge::Duration> update_ai(const PhotoRef& photo, std::string_view history_name) override;
  Result<Render> preview(const PhotoRef& photo, std::uint32_t size) override;
  Result<Render> preview_with(const PhotoRef& photo, const Value& settings, std::string_view history_name,
                              std::uint32_t size) override;
  Result<Render> render(const PhotoRef& photo, std::uint32_t size) override;
  Result<Render> render_cached(const PhotoRef& photo, std::uint32_t size) override;
  Result<Render> render_exact(const PhotoRef& photo, std::uint32_t size) override;
  Result<std::vector<std::uint8_t>> full_size(const PhotoRef& photo, std::uint32_t size) override;
  std::optional<tandel_core::bridge::BlankPreview> take_blank_preview() override;
  bool take_preview_trouble() override;
  Result<tandel_core::bridge::Features> features() override;
  Result<std::optional<std::string>> lightroom_language() override;
  std::optional<tandel_core::disk::LowDisk> low_disk() override;
  void forget_low_disk() override;
  Result<Value> request(std::string_view method, Value params, tandel_core::bridge::Duration timeout) override;

 private:
  std::optional<tandel_core::bridge::BridgeError> take_failure(const std::string& operation);
  Result<Photo*> find(const std::string& operation, const PhotoRef& ref);
  Result<Render> picture(const std::string& operation, const PhotoRef& ref, std::uint32_t size,
                         const Value* settings, tandel_core::bridge::RenderSource source);
  Result<tandel_core::bridge::Applied> apply(const std::string& operation, const PhotoRef& ref, const Value& settings,
                                             std::string_view history_name, bool ai);

  std::map<std::string, std::deque<tandel_core::bridge::BridgeError>> failures_;
};

}  // namespace tandel_testing
