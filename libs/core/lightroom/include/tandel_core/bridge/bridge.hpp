// The window's whole interface to Lightroom: every read, edit and render goes
// through a Bridge. LiveBridge does the work; Shared puts a lock around it.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_core/ai_status.hpp"
#include "tandel_core/colour.hpp"
#include "tandel_core/bridge/error.hpp"
#include "tandel_core/bridge/photo_ref.hpp"
#include "tandel_core/capture/metadata.hpp"
#include "tandel_core/disk.hpp"
#include "tandel_core/photo.hpp"

namespace tandel_core::bridge {

using Value = tandel_base::json::Value;
using Duration = std::chrono::nanoseconds;
using photo::PhotoInfo;

namespace features {
inline constexpr std::string_view APPLY_UPDATE_AI = "develop.apply.updateAI";
inline constexpr std::string_view GET_AI_STATUS = "develop.get.aiStatus";
inline constexpr std::string_view THUMBNAIL_FULL_SIZE = "photo.thumbnail.fullSize";
inline constexpr std::string_view PARAMS_ZIV16 = "params.ziv16";
}  // namespace features

// The capabilities the plug-in announced in its greeting.
struct Features {
  std::set<std::string, std::less<>> names;

  // Exact, case-sensitive.
  bool has(std::string_view name) const { return names.find(name) != names.end(); }
  bool operator==(const Features&) const = default;
};

// The time source the editor waits with.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::steady_clock::time_point now() const = 0;
  virtual void sleep(Duration d) = 0;
};

class RealClock final : public Clock {
 public:
  std::chrono::steady_clock::time_point now() const override;
  void sleep(Duration d) override;
};

// What the plug-in reported after applying settings.
struct Applied {
  std::vector<std::string> missing;  // keys Lightroom did not store, in the plug-in's order
  Duration elapsed{};
  Value values = Value::object();
  bool ai_updated = false;
};

using ColourNote = colour::ColourOutcome;

// Where a render came from.
struct PreviewSource {
  std::uint32_t preview_width = 0;  // the preview file as delivered, before scaling
  std::uint32_t preview_height = 0;
  bool asked_smaller = false;  // it came from the 512-pixel retry of a larger request
  bool operator==(const PreviewSource&) const = default;
};
struct ExportSource {
  std::optional<std::string> note;  // why an export was made instead of the preview
  bool operator==(const ExportSource&) const = default;
};
using RenderSource = std::variant<PreviewSource, ExportSource>;

// One rendered JPEG of a photo, 8-bit sRGB.
struct Render {
  ColourNote colour;
  std::vector<std::uint8_t> jpeg;
  RenderSource source;
  Duration elapsed{};
  std::uint32_t width = 0;  // of `jpeg`, after any scaling
  std::uint32_t height = 0;
};

// The verdict on the last blank preview.
enum class BlankPreview : std::uint8_t {
  Unconfirmed = 0,    // a preview came back blank and nothing confirmed why
  PreviewBroken = 1,  // Lightroom's preview was blank twice while an export was not
  PhotoWhite = 2,     // the export is near-white as well
};

template <class T>
using Result = std::expected<T, BridgeError>;

// Every operation on Lightroom. One operation at a time.
class Bridge {
 public:
  virtual ~Bridge() = default;

  [[nodiscard]] virtual Result<PhotoInfo> current_photo() = 0;
  [[nodiscard]] virtual Result<PhotoInfo> photo(const PhotoRef& photo) = 0;
  [[nodiscard]] virtual Result<capture::Metadata> metadata(const PhotoRef& photo) = 0;
  [[nodiscard]] virtual Result<Value> develop_get(const PhotoRef& photo) = 0;
  [[nodiscard]] virtual Result<std::pair<Value, std::optional<ai_status::AiStatus>>> develop_get_ai_status(const PhotoRef& photo) = 0;
  [[nodiscard]] virtual Result<Applied> develop_apply(const PhotoRef& photo, const Value& settings, std::string_view history_name) = 0;
  [[nodiscard]] virtual Result<Applied> develop_apply_ai(const PhotoRef& photo, const Value& settings,
                                           std::string_view history_name) = 0;
  [[nodiscard]] virtual Result<Duration> update_ai(const PhotoRef& photo, std::string_view history_name) = 0;
  [[nodiscard]] virtual Result<Render> preview(const PhotoRef& photo, std::uint32_t size) = 0;
  [[nodiscard]] virtual Result<Render> preview_with(const PhotoRef& photo, const Value& settings, std::string_view history_name,
                                      std::uint32_t size) = 0;
  [[nodiscard]] virtual Result<Render> render(const PhotoRef& photo, std::uint32_t size) = 0;
  [[nodiscard]] virtual Result<Render> render_cached(const PhotoRef& photo, std::uint32_t size) = 0;
  [[nodiscard]] virtual Result<Render> render_exact(const PhotoRef& photo, std::uint32_t size) = 0;
  [[nodiscard]] virtual Result<std::vector<std::uint8_t>> full_size(const PhotoRef& photo, std::uint32_t size) = 0;
  virtual std::optional<BlankPreview> take_blank_preview() = 0;
  virtual bool take_preview_trouble() = 0;
  [[nodiscard]] virtual Result<Features> features() = 0;
  [[nodiscard]] virtual Result<std::optional<std::string>> lightroom_language() = 0;
  virtual std::optional<disk::LowDisk> low_disk() = 0;
  virtual void forget_low_disk() = 0;
  [[nodiscard]] virtual Result<Value> request(std::string_view method, Value params, Duration timeout) = 0;
  // While set, a preview the blank test finds white counts as usable; the editor
  // sets it around one render of its choosing. Bridges without a blank test ignore it.
  virtual void set_accept_blank(bool accept) { (void)accept; }
};

// The photo indexer's way to the plug-in: one request without a target photo.
class Wire {
 public:
  virtual ~Wire() = default;
  [[nodiscard]] virtual Result<Value> call(std::string_view method, Value params, Duration timeout) = 0;
};

}  // namespace tandel_core::bridge
