// The viewer's image area, drawn once a frame: the textures of the shown
// path, the zoom keys and wheel, the press machine, the image with its
// points or spots, the live reading's patch, the overview, the cursor and
// the zoom bar in the strip under it. The arithmetic lives in the pure
// functions of viewer_image_geometry.cpp and viewer_image_input.cpp.
#include "parvel_ui/view/viewer_image.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "parvel_ui/gui/access.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state.hpp"
#include "parvel_ui/view.hpp"
#include "parvel_ui/view/kit.hpp"
#include "parvel_ui/view/zoom_bar.hpp"
#include "parvel_ui/words.hpp"

namespace parvel_ui::view {

namespace {

namespace id = parvel_ui::l10n::id;

// Points per wheel line: the toolkit's line scroll speed.
constexpr float image_line_points = 40.0F;

ImTextureID image_texture(gui::TextureId texture) {
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture.value));
}

ImVec2 image_min(const zoom::Rect& r) { return {r.min_x, r.min_y}; }
ImVec2 image_max(const zoom::Rect& r) { return {r.max_x, r.max_y}; }

// All four edges count as inside, so a point on the shared edge of two touching rectangles lies in
// both.
bool image_contains(const zoom::Rect& r, zoom::Point p) {
  return p.x >= r.min_x && p.x <= r.max_x && p.y >= r.min_y && p.y <= r.max_y;
}

// Rectangles that do not meet give an empty one instead of an inverted one: spans 0 to 10 and 20
// to 30 first give 20 to 10, and the maximum is then raised to 20. Widths taken from the result
// are thus not negative.
zoom::Rect image_intersect(const zoom::Rect& a, const zoom::Rect& b) {
  zoom::Rect r{std::max(a.min_x, b.min_x), std::max(a.min_y, b.min_y), std::min(a.max_x, b.max_x),
               std::min(a.max_y, b.max_y)};
  r.max_x = std::max(r.max_x, r.min_x);
  r.max_y = std::max(r.max_y, r.min_y);
  return r;
}

// Not clamped: on a span from 100 to 300, 150 gives 0.25 and 350 gives 1.25. Callers that need a
// place on the image clamp the result themselves. A side of zero length gives 0.5, the middle, in
// place of a division by zero.
zoom::Fraction image_fraction(const zoom::Rect& r, zoom::Point p) {
  const double w = static_cast<double>(r.max_x) - r.min_x;
  const double h = static_cast<double>(r.max_y) - r.min_y;
  return {w > 0 ? (p.x - r.min_x) / w : 0.5, h > 0 ? (p.y - r.min_y) / h : 0.5};
}

// An item that senses clicks and drags over the rectangle, of any size.
// Later items over it (the overview) take the pointer first.
struct ImageItem {
  ImGuiID id = 0;
  bool hovered = false;
  bool held = false;
};
// Uses ImGui's internal item calls because the public invisible button asserts on a zero side,
// which a very small window can produce. The id is hashed in the current window, and the cursor is
// moved to the rectangle first.
ImageItem image_item(std::string_view name, const zoom::Rect& r, bool overlapped) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  ImageItem item;
  item.id = window->GetID(name.data(), name.data() + name.size());
  const ImRect bb(image_min(r), image_max(r));
  ImGui::SetCursorScreenPos(bb.Min);
  ImGui::ItemSize(bb);
  // A clipped item returns with its id set and both flags false, so callers can still compare the
  // id with the keyboard focus.
  if (!ImGui::ItemAdd(bb, item.id)) return item;
  ImGui::ButtonBehavior(bb, item.id, &item.hovered, &item.held,
                        overlapped ? static_cast<ImGuiButtonFlags>(ImGuiButtonFlags_AllowItemOverlap) : 0);
  if (overlapped) ImGui::SetItemAllowOverlap();
  return item;
}

// A widget other than the image area has keyboard focus: a text field
// takes typing, or the focus order rests on a control.
bool image_other_focus(ImGuiID area) {
  if (ImGui::GetIO().WantTextInput) return true;
  // Focus on the image area itself does not count as elsewhere, so Space and the zoom keys still
  // work there.
  const std::uint32_t focused = kit::focused();
  return focused != 0 && focused != area;
}

void image_not_loaded(gui::Ui& ui, const ImageAreas& areas) {
  const auto job = gui::Job::simple(l10n::message(id::viewer_image_not_loaded),
                                    gui::FontId{gui::Family::Proportional, 13.0F}, gui::Color::grey(181));
  // Laid out first for its size alone, so that the label can be centred in the inner area.
  const auto galley = ui.kit().layouter().layout(job);
  const float cx = (areas.inner.min_x + areas.inner.max_x) / 2;
  const float cy = (areas.inner.min_y + areas.inner.max_y) / 2;
  ImGui::SetCursorScreenPos(ImVec2(cx - galley->width / 2, cy - galley->height / 2));
  ui.label(job);
}

// The spots of the latest measurement made on this image, and whether they
// are the photographer's points.
std::optional<std::pair<std::vector<SpotAt>, bool>> image_measured(const state::ChatState& state,
                                                                   std::string_view path) {
  const auto& items = state.session.transcript.items();
  // Walks from the newest item back, passing over measurements made on other images, so the result
  // is the latest for this path and not the latest in the transcript.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const auto* measured = it->as<state::Item::Measured>();
    if (!measured || !measured->render || *measured->render != path) continue;
    std::vector<SpotAt> at;
    at.reserve(measured->spots.size());
    for (const auto& spot : measured->spots) at.emplace_back(spot.reading.x, spot.reading.y);
    return std::pair{std::move(at), measured->pointed};
  }
  return std::nullopt;
}

// The cached patch outlined on the image: black outside it grown by one
// point, then translucent white just outside it.
void image_patch_outline(ImDrawList* list, const tandel_core::measure::Patch& patch, const zoom::Rect& rect,
                         zoom::Point reading_size) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative sizes,
  // before the divisions below.
  if (!(reading_size.x > 0) || !(reading_size.y > 0)) return;
  const float w = rect.max_x - rect.min_x;
  const float h = rect.max_y - rect.min_y;
  // Scales from the reading's pixels to the screen. With the image 500 points wide and a reading
  // size of 1000, a patch at left 200 with side 40 spans 100 to 120 points from the image's left
  // edge.
  const ImVec2 a(rect.min_x + w * static_cast<float>(patch.left) / reading_size.x,
                 rect.min_y + h * static_cast<float>(patch.top) / reading_size.y);
  const ImVec2 b(rect.min_x + w * static_cast<float>(patch.left + patch.side) / reading_size.x,
                 rect.min_y + h * static_cast<float>(patch.top + patch.side) / reading_size.y);
  // A stroke of width 1 centred half a point outside the edge lies wholly outside it.
  list->AddRect(ImVec2(a.x - 1.5F, a.y - 1.5F), ImVec2(b.x + 1.5F, b.y + 1.5F), IM_COL32(0, 0, 0, 255), 0, 0, 1.0F);
  list->AddRect(ImVec2(a.x - 0.5F, a.y - 0.5F), ImVec2(b.x + 0.5F, b.y + 0.5F), IM_COL32(204, 204, 204, 204), 0, 0,
                1.0F);
}

void image_overview_paint(ImDrawList* list, const zoom::Rect& o, gui::TextureId filtered, const zoom::Rect& image,
                          const zoom::Rect& area) {
  // One point larger than the overview on each side, which leaves a black border once the picture
  // is painted over it.
  list->AddRectFilled(ImVec2(o.min_x - 1, o.min_y - 1), ImVec2(o.max_x + 1, o.max_y + 1), IM_COL32(0, 0, 0, 255));
  list->AddImage(image_texture(filtered), image_min(o), image_max(o));
  // The visible part of the image, mapped onto the overview.
  const zoom::Rect seen = image_intersect(image, area);
  const float iw = image.max_x - image.min_x;
  const float ih = image.max_y - image.min_y;
  // An image without width or height has no visible share to map, and dividing by it would give
  // infinities or NaN.
  if (!(iw > 0) || !(ih > 0)) return;
  const float ow = o.max_x - o.min_x;
  const float oh = o.max_y - o.min_y;
  // Carries the visible part over by its share of the image. If the image runs from -100 to 300
  // and the area from 0 to 200, an overview from 0 to 80 shows it from 20 to 60, and the strips 0
  // to 20 and 60 to 80 are darkened.
  const zoom::Rect v{o.min_x + (seen.min_x - image.min_x) / iw * ow, o.min_y + (seen.min_y - image.min_y) / ih * oh,
                     o.min_x + (seen.max_x - image.min_x) / iw * ow, o.min_y + (seen.max_y - image.min_y) / ih * oh};
  const ImU32 dark = IM_COL32(0, 0, 0, 140);
  // Drops empty strips, as when the image is wholly visible along one axis.
  const auto shade = [&](float x0, float y0, float x1, float y1) {
    if (x1 > x0 && y1 > y0) list->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), dark);
  };
  // The upper and lower strips take the full width and the side ones only the height between them.
  // Overlapping strips would darken the corners twice, since the shade is translucent.
  shade(o.min_x, o.min_y, o.max_x, v.min_y);  // above
  shade(o.min_x, v.max_y, o.max_x, o.max_y);  // below
  shade(o.min_x, v.min_y, v.min_x, v.max_y);  // left
  shade(v.max_x, v.min_y, o.max_x, v.max_y);  // right
  // Keeps the frame's strokes from spreading far past the overview when the visible part is tiny
  // or lies at an edge; the clip already in force still applies.
  list->PushClipRect(ImVec2(o.min_x - 2, o.min_y - 2), ImVec2(o.max_x + 2, o.max_y + 2), true);
  // Black 3 points wide inside the edge, white 1 point wide inside that
  // shrunk by 1: black, white and black bands of one point each.
  list->AddRect(ImVec2(v.min_x + 1.5F, v.min_y + 1.5F), ImVec2(v.max_x - 1.5F, v.max_y - 1.5F),
                IM_COL32(0, 0, 0, 255), 0, 0, 3.0F);
  list->AddRect(ImVec2(v.min_x + 1.5F, v.min_y + 1.5F), ImVec2(v.max_x - 1.5F, v.max_y - 1.5F),
                IM_COL32(255, 255, 255, 255), 0, 0, 1.0F);
  list->PopClipRect();
}

}  // namespace

// Input comes before painting: wheel, keys, presses and the overview change the view first, and
// the image rectangle is worked out afterwards, so this frame shows the result. Press, hovered
// point and reading stay in the zoom::ImageView passed in and carry over to the next frame. The
// state is not changed; clicks leave as actions.
ImageDrawn viewer_image(gui::Ui& ui, const state::ChatState& state, std::string_view path, zoom::ImageView& image,
                        Textures& textures, std::optional<std::size_t> row_under_pointer, Actions& actions) {
  ImageDrawn drawn;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const ImVec2 room = ImGui::GetContentRegionAvail();
  const zoom::Rect whole{origin.x, origin.y, origin.x + std::max(0.0F, room.x), origin.y + std::max(0.0F, room.y)};
  const ImageAreas areas = image_areas(whole);
  drawn.areas = areas;
  const zoom::Rect& a = areas.area;
  ImDrawList* list = ImGui::GetWindowDrawList();
  ImGuiIO& io = ImGui::GetIO();

  // 1. The image area as one widget.
  const ImageItem area = image_item("viewer-image", a, true);
  ui.kit().access().record({area.id, gui::AccessKind::Image, true, l10n::message(id::viewer_image), {}, false,
                            a.min_x, a.min_y, a.max_x - a.min_x, a.max_y - a.min_y});

  // 2–3. The textures of this path; nothing more without them.
  const Textures::FullEntry& entry = textures.show_full(path, full_longest);
  if (!entry.full) {
    image_not_loaded(ui, areas);
    // Both ways out leave the cursor at the bottom left of the whole area, so the caller's layout
    // does not depend on whether the image loaded.
    ImGui::SetCursorScreenPos(ImVec2(whole.min_x, whole.max_y));
    return drawn;
  }
  // Copied, so the rest of the frame does not lean on a reference into the cache.
  const Textures::Full full = *entry.full;
  drawn.loaded = true;
  const zoom::Point size{static_cast<float>(full.size.width), static_cast<float>(full.size.height)};
  const zoom::Geometry geometry = image_geometry(areas, size);
  drawn.fit = geometry.fitted;
  zoom::View& view = image.view;

  // 5–6. What this frame reads of the state and the pointer.
  const bool chat = is_chat_image(state, path);
  const std::vector<SpotAt> points = frame_points(state, path);
  const state::Picker* picker = state.points.picker ? &*state.points.picker : nullptr;
  const bool focus = image_other_focus(area.id);
  const zoom::Point mouse{io.MousePos.x, io.MousePos.y};
  // ImGui marks a missing mouse with an invalid position, so the position is tested before it is
  // used.
  const bool pointer_known = ImGui::IsMousePosValid();
  const std::optional<zoom::Point> hover =
      area.hovered && pointer_known ? std::optional<zoom::Point>(mouse) : std::nullopt;
  const bool space = !focus && ImGui::IsKeyDown(gui::scancode(gui::Key::Space));
  // The patch is counted in pixels of the picker's image, whose size can differ from that of the
  // loaded texture. The texture's size stands in when the picker has no image or an empty one.
  zoom::Point reading_size = size;
  if (picker && picker->image && picker->image->width > 0 && picker->image->height > 0)
    reading_size = {static_cast<float>(picker->image->width), static_cast<float>(picker->image->height)};

  // 7. Wheel, read and left for others.
  if (pointer_known && image_contains(a, mouse) && area.hovered)
    wheel_zoom(view, geometry, kit::input().events(), image_line_points, hover);

  // 9. Keys.
  const std::vector<gui::InputEvent> keys = kit::input().events();
  key_zoom(view, geometry, keys, &kit::consume_key, focus, hover);

  // 10–11, 18. Presses, drags and clicks.
  const std::vector<gui::InputEvent> events = kit::input().events();
  const kit::Layer own = kit::current_layer();
  ImageInput input;
  input.geometry = geometry;
  input.events = events;
  input.points = points;
  input.picker = picker;
  input.chat_image = chat;
  input.space = space;
  // ImGui's own drag threshold, so a click on the image tolerates as much movement as one
  // elsewhere in the toolkit.
  input.click_distance = io.MouseDragThreshold;
  input.reading_size = reading_size;
  input.primary_down = io.MouseDown[0];
  if (pointer_known) input.pointer = mouse;
  // Lets the press machine ask whether a point belongs to this layer. Where another layer lies on
  // top, such as a popup, the answer is false; the same goes for a point with no layer at all.
  input.own_layer = [own](zoom::Point p) {
    const auto top = kit::topmost_at(p.x, p.y);
    return top && *top == own;
  };
  // Changes the view at once and keeps the press for later frames, while its actions wait in
  // outcome until the painting is done.
  ImageOutcome outcome = press_machine(input, view, image.press);

  // 12. The overview follows the pointer held on it.
  const std::optional<zoom::Rect> overview = overview_rect(view, geometry);
  drawn.overview = overview;
  bool over_overview = false;
  if (overview) {
    const ImageItem o = image_item("overview", *overview, false);
    ui.kit().access().record({o.id, gui::AccessKind::Image, true, l10n::message(id::viewer_overview), {}, false,
                              overview->min_x, overview->min_y, overview->max_x - overview->min_x,
                              overview->max_y - overview->min_y});
    // The position is tested as well, since ImGui does not report an item as hovered while another
    // one is held, as during a drag that began on the image.
    over_overview = o.hovered || (pointer_known && image_contains(*overview, mouse));
    // Acts only while the press machine is idle, so a point drag or pan that crosses the overview
    // does not make the view jump.
    if (o.held && std::holds_alternative<std::monostate>(image.press) && pointer_known) {
      const auto f = image_fraction(*overview, mouse);
      // Clamped because the button may be held while the pointer leaves the overview; the view
      // then stops at the nearest edge.
      view.look_at(geometry, {static_cast<float>(std::clamp(f.x, 0.0, 1.0)), static_cast<float>(std::clamp(f.y, 0.0, 1.0))});
    }
    if (over_overview) kit::set_cursor(ui, o.held ? gui::Cursor::ClosedHand : gui::Cursor::Hand);
  }

  // 13. The image.
  const zoom::Rect rect = view.image_rect(geometry);
  drawn.image = rect;
  drawn.pixels = pixel_texture(view, geometry, ui.kit().pixels_per_point());
  // A zoomed image can reach well past the area, so it is clipped to keep off the bar and the
  // strip.
  list->PushClipRect(image_min(a), image_max(a), true);
  list->AddImage(image_texture(drawn.pixels ? full.pixels : full.filtered), image_min(rect), image_max(rect));
  list->PopClipRect();

  // 14. Points and spots.
  const auto* dragging = std::get_if<zoom::PointDrag>(&image.press);
  const bool hover_on_image = hover && image_contains(rect, *hover) && !over_overview;
  std::optional<std::vector<zoom::Rect>> squares;
  if (picker) {
    // A copy, so the dragged point can be drawn under the pointer while the stored points keep
    // their places.
    std::vector<SpotAt> shown = points;
    // The index was taken when the drag began, and the list may be shorter by now, so it is
    // checked before use.
    if (dragging && dragging->index < shown.size()) {
      const auto f = image_fraction(rect, dragging->pointer);
      // The grab offset keeps the point from jumping to the pointer. With the pointer at 0.25 of
      // the width and a grab of -0.01, the point is drawn at 0.24; the clamp holds it on the
      // image.
      shown[dragging->index] = {std::clamp(f.x + dragging->grab.x, 0.0, 1.0), std::clamp(f.y + dragging->grab.y, 0.0, 1.0)};
    }
    squares = patch_squares(*picker, rect, shown);
    // Tested against the points as shown, the dragged one included. The picker panel reads this
    // value in the next frame.
    image.hovered = hover_on_image ? hit_point(shown, rect, squares, *hover) : std::nullopt;
    std::optional<std::size_t> highlight = image.hovered;
    // A dragged point is highlighted before one whose row is under the pointer, and that before
    // one hovered on the image.
    if (dragging) highlight = dragging->index;
    else if (row_under_pointer) highlight = row_under_pointer;
    paint_spots(ui, rect, shown, true, SpotOptions{highlight, a, squares});
  } else {
    // Cleared without a picker, so that an old index is not applied to the points of a later one.
    image.hovered.reset();
    // Points of this image come first; measured spots are drawn only when there are none.
    if (!points.empty()) {
      paint_spots(ui, rect, points, true, SpotOptions{std::nullopt, a, std::nullopt});
    } else if (const auto measured = image_measured(state, path)) {
      paint_spots(ui, rect, measured->first, measured->second, SpotOptions{std::nullopt, a, std::nullopt});
    }
  }

  // 15. The live reading and the patch it is read from.
  if (picker) {
    std::optional<zoom::Fraction> at;
    const auto* pan = std::get_if<zoom::Pan>(&image.press);
    if (dragging) {
      const auto f = image_fraction(rect, dragging->pointer);
      at = zoom::Fraction{std::clamp(f.x + dragging->grab.x, 0.0, 1.0), std::clamp(f.y + dragging->grab.y, 0.0, 1.0)};
    } else if (!(pan && pan->dragging)) {
      // A press that has not yet become a drag reads where it began, so small movements do not
      // shift the reading. A pan under way gives no place, and one made with Space held falls back
      // to the hovered place until it moves.
      if (pan && !pan->space && image_contains(rect, pan->start))
        at = image_fraction(rect, pan->start);
      else if (hover_on_image)
        at = image_fraction(rect, *hover);
    }
    live_reading(image.reading, picker, at);
    // No outline while a point is dragged, while one is under the pointer, or once the picker
    // holds max_points. The test of the reading also guards the dereference below.
    if (!dragging && squares && !image.hovered && picker->points.size() < state::max_points && image.reading) {
      list->PushClipRect(image_min(a), image_max(a), true);
      image_patch_outline(list, image.reading->patch, rect, reading_size);
      list->PopClipRect();
    }
  } else {
    image.reading.reset();
  }

  // 16. The overview on top.
  if (overview) image_overview_paint(list, *overview, full.filtered, rect, a);

  // 17. The cursor over the image area.
  if (pointer_known && image_contains(a, mouse) && !over_overview && area.hovered) {
    // Precedence from the top: a drag under way, Space held, a point or bare image in a chat
    // image, then a zoomed view that can be panned.
    const auto* pan = std::get_if<zoom::Pan>(&image.press);
    if (dragging || (pan && pan->dragging))
      kit::set_cursor(ui, gui::Cursor::ClosedHand);
    else if (space)
      kit::set_cursor(ui, gui::Cursor::OpenHand);
    else if (chat && hover_on_image) {
      // Without a picker the hovered index was cleared above, so the points are tested here
      // directly, without patch squares.
      const bool on_point = picker ? image.hovered.has_value() : hit_point(points, rect, std::nullopt, *hover).has_value();
      kit::set_cursor(ui, on_point ? gui::Cursor::Hand : gui::Cursor::Crosshair);
    }
    else if (view.zoomed(geometry))
      kit::set_cursor(ui, gui::Cursor::OpenHand);
  }

  // 18. The actions of the presses and clicks.
  for (auto& action : outcome.actions) actions.push_back(std::move(action));

  // 19. The strip and the zoom bar.
  std::optional<std::string> reading;
  // Two separate tests: a live reading can carry a patch yet no value, and then the zoom bar is
  // drawn without words.
  if (picker && image.reading && image.reading->reading)
    reading = words::reading(*image.reading->reading, l10n::message(id::reading_here));
  {
    const zoom::Rect& s = areas.strip;
    const float w = s.max_x - s.min_x;
    // At most 440 wide, with 12 free on both sides when narrower. A strip of 600 gives a band of
    // 440 starting at 80, one of 300 gives 276 starting at 12. The floor keeps the offset a whole
    // number of points.
    const float band = std::min(std::max(w - 24.0F, 0.0F), 440.0F);
    const float left = s.min_x + std::floor((w - band) / 2);
    kit::Panel strip(ui, "viewer strip", kit::Rect{left, s.min_y, band, s.max_y - s.min_y});
    if (reading)
      zoom_bar(ui, view, geometry, *reading);
    else
      zoom_bar(ui, view, geometry);
  }
  ImGui::SetCursorScreenPos(ImVec2(whole.min_x, whole.max_y));
  return drawn;
}

}  // namespace parvel_ui::view
