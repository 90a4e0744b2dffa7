// The viewer's image area: one chat image fitted, zoomed and panned, with
// its overview, its points or spots and, while points are marked, the live
// reading under the pointer; the zoom bar sits in the strip under it.
//
// The geometry and the handling of the frame's input are pure functions of
// (geometry, this frame's events, press) -> (view, press, actions), which the
// painter calls and tests drive without a display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "parvel_ui/gui/input.hpp"
#include "parvel_ui/view/action.hpp"
#include "parvel_ui/view/spots.hpp"
#include "parvel_ui/zoom.hpp"

namespace parvel_ui::gui {
class Ui;
}
namespace parvel_ui::state {
class ChatState;
struct Picker;
}  // namespace parvel_ui::state

namespace parvel_ui::view {

class Textures;

// The strip under the image for the zoom bar, and the margin around the image.
inline constexpr float image_strip_height = 24;
inline constexpr float image_margin = 16;
// The longer side of the viewer's decode, in pixels.
inline constexpr std::uint32_t full_longest = 1568;

// The rectangles of the viewer's central panel R: A, the image area (R less
// the strip); I, A shrunk by the margin; the strip itself.
struct ImageAreas {
  zoom::Rect whole;
  zoom::Rect area;
  zoom::Rect inner;
  zoom::Rect strip;
};
ImageAreas image_areas(const zoom::Rect& whole);

// Where the whole image of `size` pixels sits in Fit: enlarged by a whole
// factor at most (floor(440 / longer side), at least 1), narrowed to the
// column when it is less than 24 points wider than it, centred on I. A
// degenerate area or image gives an empty rectangle at I's centre.
zoom::Rect fit_rect(const ImageAreas& areas, zoom::Point size);
// The frame's geometry for the zoom operations: {A, the fit rectangle, size}.
zoom::Geometry image_geometry(const ImageAreas& areas, zoom::Point size);

// The overview O while it is shown (zoomed, and the image rectangle not
// wholly inside A): the image at 96 points on its longer side, 8 points in
// from A's bottom-right corner.
std::optional<zoom::Rect> overview_rect(const zoom::View& view, const zoom::Geometry& geometry);

// Whether the pixel texture is drawn: zoomed, with q = scale x pixels per
// point at least 1.999, or at least 0.95 and within 0.05 of a whole number.
bool pixel_texture(const zoom::View& view, const zoom::Geometry& geometry, float pixels_per_point);

// Zoom by the frame's wheel (vertical only, lines at `line_points` each,
// pages at A's height), 2^(points / 200) about the hover point or A's centre.
void wheel_zoom(zoom::View& view, const zoom::Geometry& geometry, std::span<const gui::InputEvent> events,
                float line_points, std::optional<zoom::Point> hover);

// The zoom keys of the frame: Z (no modifier, only without keyboard focus)
// toggles between Fit and the first whole choice above the fit; Command with
// =, + or - steps; Command with 0 fits. `consume` takes a key with exactly
// these modifiers out of the frame's input and says whether there was one.
// Returns whether the zoom keys changed the view.
using ConsumeKey = std::function<bool(gui::Key, gui::Mods)>;
bool key_zoom(zoom::View& view, const zoom::Geometry& geometry, std::span<const gui::InputEvent> events,
              const ConsumeKey& consume, bool focus, std::optional<zoom::Point> hover);

// The frame's points on the shown image: the open picker's; else the chat's
// marked points when they were marked on it; else none.
std::vector<SpotAt> frame_points(const state::ChatState& state, std::string_view path);
// Whether some transcript item shows the image (an image item with the path,
// or a measurement of it): only there do clicks mark points.
bool is_chat_image(const state::ChatState& state, std::string_view path);

// The live reading at `at` (fractions of the image rectangle; none when the
// pointer is not on the image): read through the picker's image again only
// when the patch under it changed; nothing cached without a position or an image.
void live_reading(std::optional<zoom::ReadingCache>& cache, const state::Picker* picker,
                  std::optional<zoom::Fraction> at);

// What the press machine reads of the frame besides the view and the press.
struct ImageInput {
  zoom::Geometry geometry;
  std::span<const gui::InputEvent> events;
  std::span<const SpotAt> points;          // the frame's points
  const state::Picker* picker = nullptr;   // the open picker, when open
  bool chat_image = false;                 // some transcript item shows the image
  bool space = false;                      // Space held (read once for the frame)
  float click_distance = 6;
  zoom::Point reading_size;                // pixels point moves are judged in
  bool primary_down = false;               // the primary button, after the events
  std::optional<zoom::Point> pointer;      // the pointer, after the events
  // The topmost layer at the point is the viewer's own; absent: always.
  std::function<bool(zoom::Point)> own_layer;
};

struct ImageOutcome {
  Actions actions;                  // MarkPoint, UnmarkPoint, MovePoint, OpenPicker, in order
  std::vector<zoom::Point> clicks;  // clicks recorded while finishing presses
};

// Goes through the frame's pointer events with the press in progress:
// pans, point drags and clicks, then the clicks' actions on a chat image.
ImageOutcome press_machine(const ImageInput& input, zoom::View& view, zoom::Press& press);

// What `viewer_image` drew, for its caller and tests.
struct ImageDrawn {
  bool loaded = false;  // the image's textures exist
  ImageAreas areas;
  zoom::Rect fit;
  zoom::Rect image;                   // the image rectangle as drawn
  std::optional<zoom::Rect> overview;  // when shown
  bool pixels = false;                // the pixel texture was drawn
};

// The image area of the viewer, filling the available area: the shown image
// `path` with the lent zoom state and the viewer's texture entry, the
// point-list row under the pointer (from the picker's panel) and the frame's
// actions.
ImageDrawn viewer_image(gui::Ui& ui, const state::ChatState& state, std::string_view path, zoom::ImageView& image,
                        Textures& textures, std::optional<std::size_t> row_under_pointer, Actions& actions);

}  // namespace parvel_ui::view
