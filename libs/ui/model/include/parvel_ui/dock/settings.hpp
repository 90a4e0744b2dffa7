// The photographer's docking choices, kept as "dock.json" in the support folder.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string_view>

#include "parvel_ui/dock/geometry.hpp"
#include "tandel_base/io_error.hpp"

namespace parvel_ui::dock {

// Which side of Lightroom's window; also where the tab waits.
enum class Side { Right, Left };

}  // namespace parvel_ui::dock

namespace parvel_ui::dock::settings {

// Where the window sits: beside Lightroom's window, over its panel column, or
// a window of its own.
enum class Mode { Sidecar, Overlay, Free };

// Top and bottom edges, in points inward from Lightroom's window frame.
struct Calibration {
  double top = 0;
  double bottom = 0;
  bool operator==(const Calibration&) const = default;
};

using geometry::Rect;

inline constexpr std::string_view file_name = "dock.json";

struct DockSettings {
  Mode mode = Mode::Free;
  Side side = Side::Right;
  double width = 340;
  std::optional<Calibration> calibration;
  std::optional<Rect> free_frame;  // the last frame of the free window
  bool auto_collapse = true;
  bool operator==(const DockSettings&) const = default;

  // Never fails: a missing or damaged file gives the defaults.
  static DockSettings load(const std::filesystem::path& support_dir);
  static DockSettings parse(std::string_view text);
  static std::expected<void, tandel_base::IoError> save(const DockSettings& settings,
                                                        const std::filesystem::path& support_dir);
};

}  // namespace parvel_ui::dock::settings
