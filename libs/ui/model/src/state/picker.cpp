// Marked points: the picker over the large viewer, its colour readings taken
// locally from the decoded image, and the points kept for the next message.
#include <algorithm>
#include <cmath>
#include <string>

#include "parvel_ui/images.hpp"
#include "parvel_ui/state.hpp"

namespace parvel_ui::state {

namespace {

std::string picker_label(std::size_t n) { return std::to_string(n); }

bool picker_fraction(double v) { return v >= 0 && v <= 1; }  // false for NaN

// The image path an item shows: an image, or a measurement's render.
const std::string* picker_image_of(const Item& item) {
  if (const auto* image = item.as<Item::Image>()) return &image->file;
  if (const auto* measured = item.as<Item::Measured>(); measured && measured->render) return &*measured->render;
  return nullptr;
}

MeasurePicture picker_decode(std::string_view path) {
  auto bytes = images::read(path);
  if (!bytes || !*bytes) return nullptr;
  auto decoded = tandel_core::measure::decode(**bytes);
  if (!decoded) return nullptr;
  return std::make_shared<const tandel_core::RgbImage>(std::move(*decoded));
}

}  // namespace

std::optional<Reading> Picker::read(std::string_view label, const MeasurePicture& image, double x, double y) {
  if (!image) return std::nullopt;
  auto reading = tandel_core::measure::read(*image, tandel_core::measure::Spot{std::string(label), x, y, 0});
  if (!reading) return std::nullopt;
  return std::move(*reading);
}

void Picker::add(double x, double y) {
  if (points.size() >= max_points) return;
  points.emplace_back(x, y);
  const std::size_t n = points.size();
  auto reading = read(picker_label(n), image, x, y);
  // Readings go with points one for one, or not at all.
  if (reading && readings.size() == n - 1) readings.push_back(std::move(*reading));
  else readings.clear();
}

void ChatState::open_picker(std::string_view path) {
  const auto& items = session.transcript.items();
  const bool shown = std::ranges::any_of(items, [&](const Item& item) {
    const auto* image = picker_image_of(item);
    return image && *image == path;
  });
  if (!shown) return;
  settings_page.reset();
  std::vector<std::pair<double, double>> restore;
  if (points.kept_image && *points.kept_image == path) restore = points.kept;
  viewer = std::string(path);
  Picker fresh{std::string(path), {}, {}, picker_decode(path)};
  for (const auto& [x, y] : restore) fresh.add(x, y);
  points.picker = std::move(fresh);
}

void ChatState::mark(std::string_view path, double x, double y) {
  if (!picker_fraction(x) || !picker_fraction(y)) return;
  if (!points.picker || points.picker->path != path) open_picker(path);
  if (!points.picker) return;
  points.picker->add(x, y);
}

void ChatState::move_point(std::size_t index, double x, double y) {
  if (!points.picker || index >= points.picker->points.size()) return;
  // A NaN clamps to nothing sensible; keep it inside the image.
  const auto clamp01 = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); };
  x = clamp01(x);
  y = clamp01(y);
  points.picker->points[index] = {x, y};
  if (index >= points.picker->readings.size()) return;
  auto reading = Picker::read(picker_label(index + 1), points.picker->image, x, y);
  if (reading) points.picker->readings[index] = std::move(*reading);
  else points.picker->readings.clear();
}

void ChatState::unmark(std::size_t index) {
  if (!points.picker) return;
  auto& p = *points.picker;
  if (index < p.points.size()) p.points.erase(p.points.begin() + static_cast<std::ptrdiff_t>(index));
  if (index < p.readings.size()) {
    p.readings.erase(p.readings.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = 0; i < p.readings.size(); ++i) p.readings[i].label = picker_label(i + 1);
  }
}

void ChatState::clear_points() {
  if (!points.picker) return;
  points.picker->points.clear();
  points.picker->readings.clear();
}

void ChatState::done() {
  if (auto closed = std::exchange(points.picker, std::nullopt)) {
    if (!closed->points.empty()) {
      points.kept = std::move(closed->points);
      points.kept_image = std::move(closed->path);
    } else if (points.kept_image && *points.kept_image == closed->path) {
      points.kept.clear();
      points.kept_image.reset();
    }
  }
  viewer.reset();
  viewer_zoom = zoom::ImageView{};
}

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
    points.on_render = true;
    clear_retries();
    return Command{Command::RenderNow{}};
  }
  // Busy: mark on the latest image the chat has instead of a fresh render.
  const auto& items = session.transcript.items();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (const auto* image = picker_image_of(*it)) {
      const std::string path = *image;
      open_picker(path);
      break;
    }
  }
  return std::nullopt;
}

}  // namespace parvel_ui::state
