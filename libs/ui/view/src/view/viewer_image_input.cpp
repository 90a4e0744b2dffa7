// The viewer image's input: wheel and keys zoom, and the press machine
// that turns the frame's pointer events into pans, point moves and clicks.
// Everything here is pure: the painter hands in the frame's events and
// what it measured, and gets the view, the press and the actions back.
#include <algorithm>
#include <cmath>
#include <utility>

#include "parvel_ui/state.hpp"
#include "parvel_ui/view/viewer_image.hpp"

namespace parvel_ui::view {

namespace {

// Turns one frame's input events into changes of the view, an ongoing press and a list of actions.
// The two zoom functions edit the view in place, while the press machine also takes the press by
// reference, because a press can begin in one frame and end in a later one. Within a frame, events
// are handled in order, and clicks are only gathered at first; they become actions after the loop,
// against the view as it then stands. The remaining functions read the chat state for the points
// and the kind of a path, and keep the reading under the pointer cached.
zoom::Point input_centre(const zoom::Rect& r) { return {(r.min_x + r.max_x) * 0.5F, (r.min_y + r.max_y) * 0.5F}; }

// Edges included.
bool input_inside(const zoom::Rect& r, zoom::Point p) {
  return p.x >= r.min_x && p.x <= r.max_x && p.y >= r.min_y && p.y <= r.max_y;
}

// The point's fractions of the rectangle; the middle on an empty one.
zoom::Fraction input_fraction(const zoom::Rect& r, zoom::Point p) {
  // Not clamped: a point outside the rectangle gives a fraction below 0 or above 1, and the caller
  // has to clamp or test it.
  const double w = static_cast<double>(r.max_x) - r.min_x;
  const double h = static_cast<double>(r.max_y) - r.min_y;
  return {w > 0 ? (p.x - r.min_x) / w : 0.5, h > 0 ? (p.y - r.min_y) / h : 0.5};
}

float input_distance(zoom::Point a, zoom::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// Sums the whole frame's wheel travel in points, whatever unit each event came in, and applies it
// as one zoom about the hovered point, or about the area's centre without one.
void wheel_zoom(zoom::View& view, const zoom::Geometry& geometry, std::span<const gui::InputEvent> events,
                float line_points, std::optional<zoom::Point> hover) {
  float delta = 0;
  for (const auto& event : events) {
    const auto* wheel = std::get_if<gui::Wheel>(&event);
    if (!wheel) continue;
    switch (wheel->unit) {
      case gui::WheelUnit::Lines: delta += wheel->dy * line_points; break;
      case gui::WheelUnit::Pages: delta += wheel->dy * (geometry.area.max_y - geometry.area.min_y); break;
      case gui::WheelUnit::Points: delta += wheel->dy; break;
    }
  }
  if (delta == 0 || !std::isfinite(delta)) return;
  // Exponential, so equal travel gives an equal ratio at any scale: 200 points double it, -200
  // halve it, and 100 up then 100 down return to the start.
  const float to = std::exp2(delta / 200.0F) * view.scale(geometry);
  view.zoom_to(geometry, to, hover.value_or(input_centre(geometry.area)));
}

bool key_zoom(zoom::View& view, const zoom::Geometry& geometry, std::span<const gui::InputEvent> events,
              const ConsumeKey& consume, bool focus, std::optional<zoom::Point> hover) {
  // The result compares views, so a key that was consumed but changed nothing still returns false.
  const zoom::View before = view;
  // Read before anything is consumed: consuming may change the events.
  bool z = false;
  // A held key's repeats are consumed but do not toggle; otherwise holding Z would flip between
  // fit and zoom.
  bool fresh = false;
  for (const auto& event : events)
    if (const auto* key = std::get_if<gui::KeyEvent>(&event);
        key && key->key == gui::Key::Z && key->pressed && key->mods.none()) {
      z = true;
      fresh = fresh || !key->repeat;
    }
  if (!focus && z && consume(gui::Key::Z, gui::Mods{}) && fresh) {
    if (view.zoomed(geometry)) {
      view.mode = zoom::View::Mode::Fit;
      view.centre = {0.5F, 0.5F};
    } else {
      const float fit = geometry.fit();
      // The first of 1, 2 and 4 that is above the fit scale: a fit of 0.4 goes to 1, a fit of 1
      // goes to 2, and from a fit of 4 upwards nothing is chosen and the view stays.
      std::optional<float> to;
      if (!(geometry.image.x > 0))
        to = 2.0F;
      else
        for (const float f : {1.0F, 2.0F, 4.0F})
          if (f > fit * 1.001F) {
            to = f;
            break;
          }
      if (to) {
        const auto rect = view.image_rect(geometry);
        const zoom::Point anchor = hover && input_inside(rect, *hover) ? *hover : input_centre(geometry.area);
        view.zoom_to(geometry, *to, anchor);
      }
    }
  }
  const gui::Mods command{.command = true};
  const gui::Mods command_shift{.shift = true, .command = true};
  // Both are consumed; one step at most.
  const bool equals = consume(gui::Key::Equals, command);
  const bool plus = consume(gui::Key::Equals, command_shift);
  if (equals || plus) view.step(geometry, true);
  if (consume(gui::Key::Minus, command)) view.step(geometry, false);
  if (consume(gui::Key::Digit0, command)) {
    view.mode = zoom::View::Mode::Fit;
    view.centre = {0.5F, 0.5F};
  }
  return !(view == before);
}

ImageOutcome press_machine(const ImageInput& in, zoom::View& view, zoom::Press& press) {
  const zoom::Geometry& g = in.geometry;
  ImageOutcome out;
  bool removed = false;

  const auto squares_on = [&](const zoom::Rect& rect) -> std::optional<std::vector<zoom::Rect>> {
    if (!in.picker) return std::nullopt;
    return patch_squares(*in.picker, rect, in.points);
  };

  // Ends a press at p. The caller has already emptied the press, so this works on the taken copy:
  // a point drag becomes a move or a removal, a pan becomes a click or its last stretch of
  // movement.
  const auto finish = [&](zoom::Press taken, zoom::Point p) {
    if (auto* drag = std::get_if<zoom::PointDrag>(&taken)) {
      const auto rect = view.image_rect(g);
      const auto f = input_fraction(rect, p);
      // The grab offset keeps the point from jumping to the pointer: a point at 0.50 grabbed at
      // 0.48 has an offset of 0.02, so a release at 0.68 puts it at 0.70.
      const zoom::Fraction n{std::clamp(f.x + drag->grab.x, 0.0, 1.0), std::clamp(f.y + drag->grab.y, 0.0, 1.0)};
      const double dx = n.x - drag->start.x;
      const double dy = n.y - drag->start.y;
      const double on_screen = std::hypot(dx * (static_cast<double>(rect.max_x) - rect.min_x),
                                          dy * (static_cast<double>(rect.max_y) - rect.min_y));
      const double in_pixels = std::max(std::abs(dx) * in.reading_size.x, std::abs(dy) * in.reading_size.y);
      // A move must show on screen and also reach half a pixel of the reading size on one axis.
      // With a rectangle 400 points wide and a reading width of 80, a shift of 0.005 is 2 points
      // but only 0.4 pixels, so it counts as a click on the point.
      if (on_screen >= 1.5 && in_pixels >= 0.5) {
        out.actions.push_back(action::MovePoint{drag->index, n.x, n.y});
      } else if (!in.space) {
        out.actions.push_back(action::UnmarkPoint{drag->index});
        removed = true;
      }
    } else if (auto* pan = std::get_if<zoom::Pan>(&taken)) {
      if (!pan->dragging && input_distance(pan->start, p) <= in.click_distance) {
        if (!pan->space && !in.space) out.clicks.push_back(p);
      } else {
        view.pan(g, {p.x - pan->last.x, p.y - pan->last.y});
      }
    }
  };

  for (const auto& event : in.events) {
    if (const auto* move = std::get_if<gui::PointerMove>(&event)) {
      const zoom::Point p{move->x, move->y};
      if (auto* pan = std::get_if<zoom::Pan>(&press)) {
        // Until the threshold is passed, last stays at the start, so the first pan covers the
        // whole distance since the press.
        if (!pan->dragging && input_distance(pan->start, p) > in.click_distance) pan->dragging = true;
        if (pan->dragging) {
          view.pan(g, {p.x - pan->last.x, p.y - pan->last.y});
          pan->last = p;
        }
      } else if (auto* drag = std::get_if<zoom::PointDrag>(&press)) {
        drag->pointer = p;
      }
    } else if (const auto* button = std::get_if<gui::PointerButton>(&event)) {
      if (button->button != 0) continue;
      const zoom::Point p{button->x, button->y};
      if (!button->pressed) {
        zoom::Press taken = std::exchange(press, zoom::Press{});
        if (!std::holds_alternative<std::monostate>(taken)) finish(std::move(taken), p);
        continue;
      }
      // A release that removed a point has already changed the list the
      // next press would hit-test against.
      if (removed) continue;
      if (!input_inside(g.area, p)) continue;
      if (in.own_layer && !in.own_layer(p)) continue;
      // Worked out anew for each press, since an earlier event of the same frame may have panned
      // the view.
      if (const auto overview = overview_rect(view, g); overview && input_inside(*overview, p)) continue;
      if (in.picker && !in.space) {
        const auto rect = view.image_rect(g);
        if (const auto hit = hit_point(in.points, rect, squares_on(rect), p)) {
          const auto& at = in.points[*hit];
          const auto f = input_fraction(rect, p);
          press = zoom::PointDrag{*hit, p, {at.first, at.second}, {at.first - f.x, at.second - f.y}};
          continue;
        }
      }
      // Every other press starts as a pan; whether it was a click is decided on release.
      press = zoom::Pan{false, in.space, p, p};
    } else if (std::holds_alternative<gui::FocusLost>(event)) {
      // Dropped without finishing, so no click, move or removal comes of it; panning already done
      // stays.
      press = zoom::Press{};
    }
  }

  // A release outside the window, or one never delivered, still ends the press.
  if (!in.primary_down && !std::holds_alternative<std::monostate>(press)) {
    zoom::Press taken = std::exchange(press, zoom::Press{});
    // Without a pointer, the last known position stands in. For a pan that never began dragging,
    // that is its start.
    zoom::Point at;
    if (in.pointer)
      at = *in.pointer;
    else if (const auto* drag = std::get_if<zoom::PointDrag>(&taken))
      at = drag->pointer;
    else
      at = std::get<zoom::Pan>(taken).last;
    finish(std::move(taken), at);
  }

  if (in.chat_image && !out.clicks.empty()) {
    const auto rect = view.image_rect(g);
    const auto squares = squares_on(rect);
    for (const auto& click : out.clicks) {
      if (!input_inside(rect, click)) continue;
      if (const auto hit = hit_point(in.points, rect, squares, click)) {
        if (in.picker)
          out.actions.push_back(action::UnmarkPoint{*hit});
        else
          out.actions.push_back(action::OpenPicker{});
      } else {
        const auto f = input_fraction(rect, click);
        out.actions.push_back(action::MarkPoint{f.x, f.y});
      }
    }
  }
  return out;
}

std::vector<SpotAt> frame_points(const state::ChatState& state, std::string_view path) {
  if (state.points.picker) return state.points.picker->points;
  if (state.points.kept_image && *state.points.kept_image == path) return state.points.kept;
  return {};
}

// True for a sent image or the render of a measurement; the close-ups and crops of the transcript
// do not count.
bool is_chat_image(const state::ChatState& state, std::string_view path) {
  for (const auto& item : state.session.transcript.items()) {
    if (const auto* image = item.as<state::Item::Image>(); image && image->file == path) return true;
    if (const auto* measured = item.as<state::Item::Measured>(); measured && measured->render && *measured->render == path)
      return true;
  }
  return false;
}

void live_reading(std::optional<zoom::ReadingCache>& cache, const state::Picker* picker,
                  std::optional<zoom::Fraction> at) {
  if (!at || !picker || !picker->image || picker->image->width == 0 || picker->image->height == 0) {
    cache.reset();
    return;
  }
  tandel_core::measure::Spot spot;
  spot.x = at->x;
  spot.y = at->y;
  const auto patch = tandel_core::measure::patch(picker->image->width, picker->image->height, spot);
  // The reading depends on the patch, so moving within the same patch keeps the cached one.
  if (cache && cache->patch == patch) return;
  std::optional<tandel_core::measure::Reading> reading;
  // Outside the image the patch is cached with no reading.
  if (at->x >= 0 && at->x <= 1 && at->y >= 0 && at->y <= 1)
    reading = state::Picker::read("here", picker->image, at->x, at->y);
  cache = zoom::ReadingCache{patch, std::move(reading)};
}

}  // namespace parvel_ui::view
