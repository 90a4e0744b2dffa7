// The point picker's own window: when it opens and closes, where it is placed,
// and its frame kept in "picker.json" between runs.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tandel_base/io_error.hpp"

namespace parvel_ui::picker_window {

inline constexpr std::string_view file_name = "picker.json";
// The title bar above the inner frame.
inline constexpr double title_bar = 28;
inline constexpr double min_width = 420;
inline constexpr double min_height = 480;
inline constexpr double min_inner_height = 452;

// The frame to remember, in screen points: the outer top-left corner and the
// inner size.
struct Kept {
  double x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Kept&) const = default;
};

// A rectangle in screen points, top-left origin.
struct Frame {
  double x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Frame&) const = default;
};

// Lightroom's main window and the known inner edges of its usable area.
struct LightroomArea {
  Frame frame;
  std::optional<double> left, top, right, bottom;
};

struct Placement {
  std::optional<Frame> kept;  // outer: the kept height plus the title bar
  std::optional<Frame> chat;
  std::optional<LightroomArea> lightroom;
  std::vector<Frame> displays;  // usable bounds; empty when unknown
};

namespace effect {
struct Open {
  bool operator==(const Open&) const = default;
};
struct Close {
  std::optional<Kept> kept;
  bool operator==(const Close&) const = default;
};
struct CloseViewer {
  bool operator==(const CloseViewer&) const = default;
};
struct Unminimize {
  bool operator==(const Unminimize&) const = default;
};
struct Focus {
  bool operator==(const Focus&) const = default;
};
struct RequestAttention {
  bool operator==(const RequestAttention&) const = default;
};
}  // namespace effect
using Effect = std::variant<effect::Open, effect::Close, effect::CloseViewer, effect::Unminimize, effect::Focus,
                            effect::RequestAttention>;

struct Closed {
  bool operator==(const Closed&) const = default;
};
struct Open {
  std::optional<Kept> kept;  // the last frame the window reported
  bool operator==(const Open&) const = default;
};

class Lifecycle {
 public:
  std::variant<Closed, Open> state = Closed{};
  bool raise = false;       // bring the window forward at the next frames
  bool close_sent = false;  // the close button has been answered
  bool attention_asked = false;
  std::uint8_t frames_left = 0;

  bool is_open() const { return std::holds_alternative<Open>(state); }
  // Before drawing: `want_open` when a picker is open and it may have a window of its own.
  std::vector<Effect> begin(bool want_open);
  // After drawing.
  std::vector<Effect> end(bool close_requested, std::optional<Kept> kept, bool focused);
  // Brings an open window forward for two frames.
  void bring_forward();
  // Takes the kept frame of an open window (for saving at the end of the run).
  std::optional<Kept> take_kept();
};

// Reads "picker.json": none when missing, malformed or unusable.
std::optional<Kept> load(const std::filesystem::path& support_dir);
std::optional<Kept> parse(std::string_view text);
std::string to_text(const Kept& kept);
std::expected<void, tandel_base::IoError> save(const std::filesystem::path& support_dir, const Kept& kept);
// Saves with a support folder; a failure is one line on standard error.
void save_or_report(const std::optional<std::filesystem::path>& support_dir, const Kept& kept);

// The displays' usable frames in screen points; empty when not known (no
// display opened yet). The window's displays by default; tests set their own.
using DisplaySource = std::vector<Frame> (*)();
std::vector<Frame> displays();
DisplaySource set_display_source(DisplaySource source);

// The display holding most of `rect`, else the one nearest its centre.
std::optional<Frame> best_display(const Frame& rect, const std::vector<Frame>& displays);
Frame place(const Placement& input);

}  // namespace parvel_ui::picker_window
