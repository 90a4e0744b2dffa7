// Marked points: the picker over the large viewer, its colour readings taken
// locally from the decoded image, and the points kept for the next message;
// and the chat state's actions on them.
#include <algorithm>
#include <cmath>
#include <string>

#include "parvel_ui/images.hpp"
#include "parvel_ui/state.hpp"

namespace parvel_ui::state {

namespace {

std::string picker_label(std::size_t n) { return std::to_string(n); }

bool picker_fraction(double v) { return v >= 0 && v <= 1; }  // false for NaN

// Gives null when the file cannot be read or decoded. Callers carry on without an image: points
// can still be marked, only without colour readings.
MeasurePicture picker_decode(std::string_view path) {
  auto bytes = images::read(path);
  if (!bytes || !*bytes) return nullptr;
  auto decoded = tandel_core::measure::decode(**bytes);
  if (!decoded) return nullptr;
  // Shared and const, so copies of a picker use one set of pixels instead of duplicating it.
  return std::make_shared<const tandel_core::RgbImage>(std::move(*decoded));
}

}  // namespace

std::optional<Reading> Picker::read(std::string_view label, const MeasurePicture& image, double x, double y) {
  if (!image) return std::nullopt;
  auto reading = tandel_core::measure::read(*image, tandel_core::measure::Spot{std::string(label), x, y, 0});
  if (!reading) return std::nullopt;
  return std::move(*reading);
}

// Points beyond max_points are ignored silently. Readings either match the points one for one or
// are empty: after a failed second reading the list is cleared, and a third point finds 0 readings
// where 2 are needed, so it stays empty until marking starts again from no points.
void Picker::add(double x, double y) {
  if (points.size() >= max_points) return;
  points.emplace_back(x, y);
  const std::size_t n = points.size();
  auto reading = read(picker_label(n), image, x, y);
  // Readings go with points one for one, or not at all.
  if (reading && readings.size() == n - 1) readings.push_back(std::move(*reading));
  else readings.clear();
}

// Points kept for the same image are added again one by one, so their readings are taken anew.
// They are copied, not moved, so leaving without done() does not lose them.
void MarkedPoints::open(std::string_view path) {
  std::vector<std::pair<double, double>> restore;
  if (kept_image && *kept_image == path) restore = kept;
  // Built completely before it replaces the old picker, because path may view the old picker's own
  // string.
  Picker fresh{std::string(path), {}, {}, picker_decode(path)};
  for (const auto& [x, y] : restore) fresh.add(x, y);
  picker = std::move(fresh);
}

// Clamps to the image's edges, since a drag may run past them: 1.2 becomes 1.0. A new position is
// stored even when no reading can be taken there.
void MarkedPoints::move_point(std::size_t index, double x, double y) {
  if (!picker || index >= picker->points.size()) return;
  // A NaN clamps to nothing sensible; keep it inside the image.
  const auto clamp01 = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); };
  x = clamp01(x);
  y = clamp01(y);
  picker->points[index] = {x, y};
  // Without readings, or past their end, there is nothing to renew.
  if (index >= picker->readings.size()) return;
  auto reading = Picker::read(picker_label(index + 1), picker->image, x, y);
  if (reading) picker->readings[index] = std::move(*reading);
  else picker->readings.clear();
}

// Later points move down one place, so their readings are renumbered: after removing the first of
// three, label 3 becomes 2. An index past the end changes no point.
void MarkedPoints::unmark(std::size_t index) {
  if (!picker) return;
  auto& p = *picker;
  if (index < p.points.size()) p.points.erase(p.points.begin() + static_cast<std::ptrdiff_t>(index));
  if (index < p.readings.size()) {
    p.readings.erase(p.readings.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = 0; i < p.readings.size(); ++i) p.readings[i].label = picker_label(i + 1);
  }
}

void MarkedPoints::clear_points() {
  if (!picker) return;
  picker->points.clear();
  picker->readings.clear();
}

// Marks in the closed picker replace whatever was kept. Closing with none forgets the kept points
// only if they belong to the same image; those of another image survive.
void MarkedPoints::close() {
  auto closed = std::exchange(picker, std::nullopt);
  if (!closed) return;
  if (!closed->points.empty()) {
    kept = std::move(closed->points);
    kept_image = std::move(closed->path);
  } else if (kept_image && *kept_image == closed->path) {
    forget_kept();
  }
}

// Hands the points over once: both fields are emptied before the test, so a second call finds
// nothing and the same marks cannot go out with two messages.
std::optional<Points> MarkedPoints::take_kept() {
  auto image = std::exchange(kept_image, std::nullopt);
  auto marked = std::exchange(kept, {});
  if (!image || marked.empty()) return std::nullopt;
  return Points{std::move(*image), std::move(marked)};
}

void MarkedPoints::forget_kept() {
  kept.clear();
  kept_image.reset();
}

// ---- The chat state's picker actions ----

void ChatState::open_picker(std::string_view path) {
  // Images the session does not show are refused, leaving viewer and picker as they were.
  if (!session.shows(path)) return;
  settings_page.reset();
  viewer = std::string(path);
  points.open(path);
}

void ChatState::mark(std::string_view path, double x, double y) {
  // Positions outside the image are rejected here, not clamped as in move_point.
  if (!picker_fraction(x) || !picker_fraction(y)) return;
  if (!points.picker || points.picker->path != path) open_picker(path);
  // open_picker may have refused the path, so the picker can still be empty.
  if (!points.picker) return;
  points.picker->add(x, y);
}

void ChatState::move_point(std::size_t index, double x, double y) { points.move_point(index, x, y); }

void ChatState::unmark(std::size_t index) { points.unmark(index); }

void ChatState::clear_points() { points.clear_points(); }

// Closing through MarkedPoints keeps the marks for the next message, which close_viewer does not
// do.
void ChatState::done() {
  points.close();
  viewer.reset();
  viewer_zoom = zoom::ImageView{};
}

// Returns a command only when a fresh render is needed first. Otherwise the picker opens at once,
// by preference on the image that already has kept points.
std::optional<Command> ChatState::mark_points() {
  if (points.picker) return std::nullopt;
  if (points.kept_image) {
    const std::string path = *points.kept_image;
    open_picker(path);
    return std::nullopt;
  }
  if (!session.photo) return std::nullopt;
  if (!busy) {
    busy = Busy{Busy::Rendering{}};
    // Notes that the render was asked for to mark points on.
    points.on_render = true;
    clear_retries();
    return Command{Command::RenderNow{}};
  }
  // Busy: mark on the latest image the chat has instead of a fresh render.
  if (const auto path = session.latest_image()) open_picker(*path);
  return std::nullopt;
}

}  // namespace parvel_ui::state
