// Small painters shared by the chat views: the markers of measured
// spots and marked points with their numbered badges, the patch squares and
// the point under the pointer for the viewer, and the marks at the start of
// transcript lines. None of them takes input or returns actions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "parvel_ui/zoom.hpp"

struct ImDrawList;

namespace parvel_ui::gui {
class Kit;
class Ui;
struct Galley;
}  // namespace parvel_ui::gui
namespace parvel_ui::state {
struct Picker;
}

namespace parvel_ui::view {

// A spot or point as fractions of the image's width and height.
using SpotAt = std::pair<double, double>;

// The viewer's large style; without options the transcript's small one.
struct SpotOptions {
  std::optional<std::size_t> highlight;  // drawn enlarged
  zoom::Rect clip;                       // confines the spots and badges
  // The patch squares on screen, one for each of the leading spots.
  std::optional<std::vector<zoom::Rect>> squares;
};

// The kind of a line mark; any other byte paints as `Check`.
enum class LineMark : std::uint8_t { Check = 0, Cross = 1, Turn = 2, Square = 3, Ring = 4, Diamond = 5 };

// Markers (diamonds for the photographer's points, rings for the agent's
// spots) with a badge numbered from 1 beside each, over the image rectangle.
void paint_spots(gui::Ui& ui, const zoom::Rect& image, std::span<const SpotAt> spots, bool points,
                 const std::optional<SpotOptions>& options = std::nullopt);

// Where `paint_spots` puts each spot's badge, without painting.
std::vector<zoom::Rect> spot_badges(gui::Ui& ui, const zoom::Rect& image, std::span<const SpotAt> spots, bool points,
                                    const std::optional<SpotOptions>& options = std::nullopt);

// The squares the picker measures for the points, on screen; none without
// the picker's image or while they would be smaller than 16 points.
std::optional<std::vector<zoom::Rect>> patch_squares(const state::Picker& picker, const zoom::Rect& image,
                                                     std::span<const SpotAt> points);

// The point under `at`: the nearest one hit, the lower index on a tie.
std::optional<std::size_t> hit_point(std::span<const SpotAt> points, const zoom::Rect& image,
                                     const std::optional<std::vector<zoom::Rect>>& squares, zoom::Point at);

// One badge: a black rounded box with the laid-out number in it.
void number_badge(gui::Kit& kit, ImDrawList* painter, const zoom::Rect& badge, const gui::Galley& number);

// The mark of a transcript line around `centre`.
void paint_mark(gui::Ui& ui, LineMark mark, zoom::Point centre);

}  // namespace parvel_ui::view
