// The chat's rows, readings and status line in the photographer's language.
// Each function reads a value and returns a new text through the active
// catalogue; none keeps state or fails. The core keeps its own English
// sentences for the model and the log; these are only for the window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tandel_core/agent/events.hpp"
#include "tandel_core/agent/lines.hpp"
#include "tandel_core/agent/transcript.hpp"
#include "tandel_core/detail.hpp"
#include "tandel_core/level/line.hpp"
#include "tandel_core/measure.hpp"
#include "tandel_protocol/me.hpp"

namespace tandel_core::disk {
struct LowDisk;
}
namespace tandel_core::agent::log {
struct Measurement;
}

namespace parvel_ui::words {

using tandel_core::agent::lines::Caption;
using tandel_core::agent::lines::Note;
using tandel_core::agent::lines::RenderedFrom;
using tandel_core::agent::lines::StepLine;

// How a turn ended: the transcript's record.
using Ending = tandel_core::agent::transcript::Ending;

// What a turn is doing with the photo, for the status line: the session's record.
using PhotoProgress = tandel_core::agent::session::Progress;

// Chat lines.
std::string step(const StepLine& line);
std::vector<std::string> level(std::span<const tandel_core::level::Line> lines);
std::string closer(std::string_view label, std::uint32_t zoom);
std::string caption(const Caption& caption);
std::string note(const Note& note);
std::string ended(const Ending& ending);
std::string disk_size(std::uint64_t bytes);
std::string low_disk_error(const tandel_core::disk::LowDisk& low);

// Readings.
struct Figures {
  std::array<std::string, 3> lab;
  std::array<std::string, 3> srgb;
};
struct ReadingCells {
  // L, a, b (one cell each) and sRGB (red, green, blue).
  std::array<std::pair<std::string, std::vector<std::string>>, 4> columns;
  std::string flags;  // empty without warnings
};
Figures reading_figures(const tandel_core::measure::Reading& reading);
std::string reading(const tandel_core::measure::Reading& reading, std::string_view label);
std::optional<std::string> reading_flags(const tandel_core::measure::Reading& reading);
ReadingCells reading_cells(const tandel_core::measure::Reading& reading);
std::string spot_label(std::string_view label, std::size_t position, bool points);
using SpotWording = std::function<std::string(const tandel_core::measure::Reading&, std::string_view label)>;
std::string measure_line_with(std::span<const tandel_core::agent::log::Measurement> spots, bool points,
                              const SpotWording& word_spot);

// The status line.
std::string status(const PhotoProgress& progress);
std::string catalog_status(std::string_view tool);

}  // namespace parvel_ui::words
