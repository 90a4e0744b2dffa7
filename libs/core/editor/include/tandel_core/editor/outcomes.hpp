// What the editor's operations give back: a step applied, an undo, pictures of
// the photo, a local adjustment, a crop, a strength change. Kept apart from the
// editor so that code handing these on need not see the editor itself.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_core/regions.hpp"
#include "tandel_core/stats.hpp"
#include "tandel_core/bridge/bridge.hpp"
#include "tandel_core/crop.hpp"
#include "tandel_core/edit.hpp"
#include "tandel_core/photo.hpp"
#include "tandel_core/strength.hpp"

namespace tandel_core::editor {

using bridge::Duration;
using bridge::Render;
using photo::PhotoModel;
using stats::ImageStats;
using tandel_base::json::Value;

// ---- Results ----

struct StepTag {
  std::optional<Value> strength;
  std::optional<std::string> turn;
};

struct AiUpdate {
  std::vector<std::string> recomputed;
  Duration took{};
  bool one_step = false;
};

struct ApplyOutcome {
  PhotoModel model;
  std::string name;
  std::vector<edit::Change> changes;
  std::vector<std::string> notes;
  Value settings;
  std::vector<std::string> lost;
  std::optional<AiUpdate> ai;
  Duration took{};
};

// The chat notice that analysis keys were left as Lightroom recomputed them.
struct AnalysisKept {
  bool upright = false;
  bool lens_profile = false;
  bool operator==(const AnalysisKept&) const = default;
};

struct RestoreOutcome {
  std::vector<std::string> undone;  // newest first
  std::vector<std::string> notes;
  std::vector<std::string> differing;
  std::vector<std::string> kept;
  std::size_t applies = 0;  // settings sent to Lightroom; 0 when the photo already was as before the steps

  std::optional<AnalysisKept> kept_note() const;
};

struct Framed {
  Render render;
  ImageStats stats;
};
struct OutOfShape {
  Render render;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};
using FramedPicture = std::variant<Framed, OutOfShape>;

struct Fresh {
  Render render;
  ImageStats stats;
};
struct Stale {
  Render render;
  std::string note;
};
struct Missing {
  std::string note;
};
using MessagePicture = std::variant<Fresh, Stale, Missing>;

struct AfterStep {
  Render render;
  ImageStats stats;
  bool unchanged = false;
};

// ---- Local adjustments ----

struct LocalOutcome {
  ApplyOutcome applied;  // after an undo, with the settings read after it
  std::optional<regions::ChangeMap> change_map;
  std::optional<std::pair<Render, ImageStats>> after_render;
  std::vector<std::string> uncomputed;  // adding AI components Lightroom has not computed
  std::optional<std::string> render_failure;
  std::optional<RestoreOutcome> restored;  // the step was undone: none of its AI selections was computed
};

// ---- Crop and framing; full-size image and whole frame ----

struct CropOutcome {
  std::optional<ApplyOutcome> applied;  // none for a proposal
  crop::Reframe change;                 // what the new frame takes away from the old one
  crop::CropRect requested;             // after aspect fitting, before placing
  crop::PlacedCrop placed;
  crop::CropRect previous;
  bool full_image = false;  // the request's fractions referred to the whole uncropped image
  double scale = 1.0;       // what the request was shrunk by about its centre to stay inside the photo
};

// The whole uncropped frame with where the current crop lies on it.
struct FullFrame {
  Render render;
  std::optional<std::string> note;  // Lightroom kept the temporary change and it was put back
  crop::Geometry geometry;
  crop::CropRect crop;
  std::array<crop::Point, 4> crop_on_full;
  crop::Size full_size;
  crop::Size crop_size;
};

// ---- Strength slider ----

struct StrengthOutcome {
  strength::StrengthState state;  // after the step
  ApplyOutcome outcome;
  std::vector<std::string> notes;  // the limits reached
  std::string text;                // the group's values at the new strength
  double strength = 1.0;           // as applied
  std::uint32_t group = 0;
};

}  // namespace tandel_core::editor
