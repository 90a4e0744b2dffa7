// The editor of one pinned photo: every read, edit, render and undo the agent
// makes goes through it, over the bridge, with every change journaled first.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tandel_base/io_error.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/regions.hpp"
#include "tandel_core/stats.hpp"
#include "tandel_core/bridge/bridge.hpp"
#include "tandel_core/capture/capture.hpp"
#include "tandel_core/crop.hpp"
#include "tandel_core/edit.hpp"
#include "tandel_core/editor/error.hpp"
#include "tandel_core/editor/outcomes.hpp"
#include "tandel_core/history.hpp"
#include "tandel_core/journal.hpp"
#include "tandel_core/lang/language.hpp"
#include "tandel_core/masks/fingerprint.hpp"
#include "tandel_core/photo.hpp"
#include "tandel_core/strength.hpp"

namespace tandel_core::glossary {
class Glossary;
}
namespace tandel_core::masks {
struct LocalRequest;
}

namespace tandel_core::editor {

using bridge::Bridge;
using bridge::BridgeError;
using bridge::Clock;
using bridge::Duration;
using bridge::Render;
using photo::PhotoInfo;
using photo::PhotoModel;
using stats::ImageStats;
using tandel_base::json::Value;

template <class T>
using Result = std::expected<T, EditorError>;

// ---- Conversions and free functions ----

// "PHOTO_MISMATCH" is the other catalogue, "SOURCE_MISSING" the missing original.
EditorError from_bridge(BridgeError error);
EditorError from_io(const tandel_base::IoError& error);
// A crop problem as a refused request.
EditorError crop_problem(std::string_view text);
// A refused edit request: its problems, described.
EditorError refused_request(const std::vector<edit::Problem>& problems);

std::optional<capture::Capture> read_capture(Bridge& bridge, const bridge::PhotoRef& photo);
// Whether a plug-in error points to a full disk.
bool disk_evidence(const BridgeError& error);
[[nodiscard]] std::expected<std::filesystem::path, std::string> default_data_dir();
using history::strip_history_prefix;

// Whether a render has the crop's shape.
bool shows_frame(const Render& render, std::uint32_t width, std::uint32_t height);
std::string stale_preview_note(const Render& render, std::uint32_t width, std::uint32_t height);

bool needs_settle(const Value& sent, const PhotoModel& before);
std::vector<std::string> recomputed(const masks::Fingerprint& before, const PhotoModel& after,
                                    std::optional<std::string_view> mask_id);
// The profile whose table Lightroom did not keep, if any.
std::optional<std::string> lost_table(const Value& sent, const Value& after);

namespace notes {
inline constexpr std::string_view STALE =
    "Lightroom\u2019s preview of this photo is out of date, so Parvel renders it exactly, which adds an \u201cExport\u201d "
    "step to its History each time. Selecting another photo in Lightroom and then this one again clears it.";
inline constexpr std::string_view BLANK =
    "Lightroom\u2019s preview of this photo is blank, so Parvel renders the photo itself, which adds an \u201cExport\u201d "
    "step to its History each time. To fix Lightroom\u2019s preview, choose Library \u203a Previews \u203a Build "
    "Standard-Sized Previews in the Library module.";
inline constexpr std::string_view NO_PICTURE =
    "No render of the photo is attached: Lightroom has no usable preview of it ready, and an exact render would add "
    "an \u201cExport\u201d step to its History. The settings above are current. Measuring, marking points, cropping and "
    "an edit's result render the photo exactly first, which adds that step, so use them only when the request is "
    "about this photo.";
inline constexpr std::string_view RETRY = "Select another photo in Lightroom, then this one again, and try again.";
}  // namespace notes

// ---- Crop helpers ----

// Lightroom's five crop keys for a frame, every number a float.
Value crop_settings(const crop::CropRect& crop);
// Whether Lightroom's Constrain Crop is on, which re-crops a frame by itself.
bool constrain_crop(const PhotoModel& model);

// ---- The editor ----

class Editor {
 public:
  // The photo selected in Lightroom. A null clock means the real one.
  [[nodiscard]] static Result<Editor> pin_current(Bridge& bridge, const std::filesystem::path& data_dir,
                                    std::unique_ptr<Clock> clock = nullptr);
  // The chat's own photo.
  [[nodiscard]] static Result<Editor> pin(Bridge& bridge, const bridge::PhotoRef& photo, const std::filesystem::path& data_dir,
                            std::unique_ptr<Clock> clock = nullptr);

  // Reading.
  [[nodiscard]] Result<std::pair<PhotoModel, std::string>> read();
  [[nodiscard]] Result<PhotoModel> model();
  [[nodiscard]] Result<PhotoModel> model_for_state();
  [[nodiscard]] Result<PhotoModel> model_of(Value dump);
  lang::Language lightroom_language();
  std::optional<disk::LowDisk> disk_trouble(std::string_view context);
  // A new turn looks at the disk afresh.
  void forget_low_disk() { bridge_->forget_low_disk(); }
  void journal_failed(std::string_view what, const std::optional<tandel_base::IoError>& error);
  [[nodiscard]] Result<std::pair<PhotoModel, crop::Geometry>> crop_geometry();

  // Pictures.
  [[nodiscard]] Result<std::pair<Render, ImageStats>> render();
  [[nodiscard]] Result<Render> preview(std::uint32_t side);
  [[nodiscard]] Result<FramedPicture> preview_framed_with(const PhotoModel& model, bool cached);
  [[nodiscard]] Result<std::pair<Render, ImageStats>> render_framed(const PhotoModel& model);
  [[nodiscard]] Result<MessagePicture> render_for_message(const PhotoModel& model);
  [[nodiscard]] Result<AfterStep> render_after_step(const PhotoModel& model, const std::optional<Render>& before);
  [[nodiscard]] Result<Render> tool_picture();
  void preview_was_blank(bridge::BlankPreview finding);

  // Steps.
  [[nodiscard]] Result<ApplyOutcome> commit(const PhotoModel& before, const edit::ValidEdit& edit, std::string_view text,
                              std::optional<std::string_view> mask_id);
  [[nodiscard]] Result<ApplyOutcome> commit_as(const PhotoModel& before, const edit::ValidEdit& edit, std::string_view name,
                                 std::optional<std::string_view> mask_id, StepTag tag);
  EditorError apply_failed(const PhotoModel& before, BridgeError error);
  [[nodiscard]] Result<ApplyOutcome> apply(const edit::EditRequest& request, std::string_view text);
  [[nodiscard]] Result<RestoreOutcome> undo(std::optional<std::size_t> steps, bool discard);

  // Local adjustments: make, change or remove a mask as one journaled step.
  [[nodiscard]] Result<LocalOutcome> local(const masks::LocalRequest& request, std::string_view text,
                             std::optional<Render> before);

  // Crop and framing. `rect` in fractions of the current frame, or of the whole image with `full_image`.
  [[nodiscard]] Result<CropOutcome> crop(const crop::CropRect& rect, const crop::Aspect& aspect, bool full_image, bool apply);
  [[nodiscard]] Result<CropOutcome> reset_crop();
  [[nodiscard]] Result<CropOutcome> place_crop(const PhotoModel& model, const crop::Geometry& geometry,
                                 const crop::CropRect& requested, bool full_image, const crop::PlacedCrop& placed,
                                 bool apply, std::string_view text);
  // Lightroom's full-size image of the photo as its crop frames it, decoded.
  [[nodiscard]] Result<RgbImage> full_size(const PhotoModel& model);
  // The whole uncropped frame with the current crop, made without keeping a change.
  [[nodiscard]] Result<FullFrame> full_frame();

  // The strength slider. The agent's latest edit from this photo's journal.
  [[nodiscard]] std::expected<strength::Group, strength::Refusal> strength_group() const;
  // What the slider shows; none when the latest edit has no strength.
  std::optional<strength::StrengthState> strength_state() const;
  // Sets the latest edit to a strength (1.0 as made) as one more journaled step.
  [[nodiscard]] Result<StrengthOutcome> set_strength(double requested);
  static std::string history_name_with_strength(std::string_view name, lang::Language language, double strength);

  // A plain bridge call for the photo-search service, checked like every other call.
  [[nodiscard]] bridge::Result<Value> request(std::string_view method, Value params, Duration timeout) {
    return checked(bridge_->request(method, std::move(params), timeout));
  }

  const PhotoInfo& photo() const { return photo_; }
  const std::optional<capture::Capture>& capture() const { return capture_; }
  bool other_catalog() const { return other_catalog_; }
  bool preview_unreliable() const { return preview_unreliable_; }

  // Read and set by the agent session and the window worker.
  journal::Journal journal;
  const glossary::Glossary* glossary = nullptr;
  std::optional<std::string> turn;
  std::vector<std::string> journal_notes;
  std::vector<std::string> notes;
  std::optional<disk::LowDisk> low_disk;
  std::uint32_t render_side = 1568;
  bool ai_status = true;
  bool disk_checked = false;

 private:
  Editor(Bridge& bridge, PhotoInfo photo, std::filesystem::path data_dir, journal::Journal journal,
         std::unique_ptr<Clock> clock, std::optional<capture::Capture> capture);
  // The editor of a photo already identified: its journal opened, its capture read.
  [[nodiscard]] static Result<Editor> pinned_to(Bridge& bridge, PhotoInfo photo, const std::filesystem::path& data_dir,
                                  std::unique_ptr<Clock> clock);

  // The after-call check, given the call's error if it failed.
  void after_call(const BridgeError* error);
  template <class T>
  [[nodiscard]] bridge::Result<T> checked(bridge::Result<T> result) {
    after_call(result ? nullptr : &result.error());
    return result;
  }
  // The early refusal: the error to fail with when the photo is known not to be there.
  std::optional<BridgeError> refused() const;
  // The original-missing check and the early refusal before a render call.
  std::optional<EditorError> render_checks() const;
  bool original_missing() const;
  bool has_feature(std::string_view name);
  [[nodiscard]] Result<Value> develop_get();
  void set_accept_white(bool accept);
  // The photo's frame under the model; none when Lightroom gave no size or the model's is unusable.
  std::optional<crop::Geometry> geometry_of(const PhotoModel& model) const;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> crop_size(const PhotoModel& model) const;
  void forget_step();

  Bridge* bridge_;
  PhotoInfo photo_;
  std::filesystem::path data_dir_;
  std::unique_ptr<Clock> clock_;
  std::optional<capture::Capture> capture_;
  std::optional<Value> last_preview_settings_;
  bool other_catalog_ = false;
  bool preview_unreliable_ = false;
  bool stale_note_given_ = false;
  bool blank_note_given_ = false;
  bool unreliable_tentative_ = false;
  bool white_confirmed_ = false;
  bool colour_keys_seen_ = false;
  bool white_balance_given_up_ = false;
  bool low_disk_kept_ = false;
  // The settings and the image hash of the last full-size image handed out.
  std::optional<std::pair<Value, std::uint64_t>> last_full_size_;
};

}  // namespace tandel_core::editor
