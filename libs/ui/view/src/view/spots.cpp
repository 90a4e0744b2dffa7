// Spot markers with their numbered badges, the picker's patch squares, the
// point under the pointer, and the marks at the start of transcript lines.
// Badges go where they cover no other spot: eight places are tried in order.
#include "parvel_ui/view/spots.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/gui/text.hpp"
#include "parvel_ui/gui/ui.hpp"
#include "parvel_ui/state.hpp"
#include "tandel_core/measure.hpp"

namespace parvel_ui::view {

namespace {

constexpr gui::FontId spot_badge_font{gui::Family::Proportional, 11.0F};
constexpr ImU32 spot_black = IM_COL32(0, 0, 0, 255);
constexpr ImU32 spot_white = IM_COL32(255, 255, 255, 255);
// Turns half a square's side into half its diagonal, and a rim's thickness into the distance a
// diamond's corners must move.
constexpr float spot_sqrt2 = 1.41421356F;

// The two styles' constants.
struct SpotStyle {
  // The ring's radius, measured to the middle of its stroke.
  float ring = 3.5F;      // R
  // Thickness of the black rim on either side of a white shape.
  float edge = 0.75F;     // e
  // Width of the ring's white stroke.
  float line = 1.0F;      // l
  // From the diamond's centre to a corner, before highlighting.
  float diamond = 3.25F;  // d
};

// Callers pass whether options are present, so markers drawn with options get the large style and
// the others the defaults above.
SpotStyle spot_style(bool large) {
  if (large) return {6.0F, 1.5F, 1.5F, 6.0F};
  return {};
}

// Rectangles that do not overlap give a result whose min lies past its max. No badge place counts
// as inside such a rectangle.
zoom::Rect spot_intersect(const zoom::Rect& a, const zoom::Rect& b) {
  return {std::max(a.min_x, b.min_x), std::max(a.min_y, b.min_y), std::min(a.max_x, b.max_x),
          std::min(a.max_y, b.max_y)};
}

// Spots are fractions of the image: 0.25 across an image from x 100 to 300 lands at 150.
zoom::Point spot_on(const zoom::Rect& image, const SpotAt& spot) {
  const float width = image.max_x - image.min_x;
  const float height = image.max_y - image.min_y;
  return {image.min_x + static_cast<float>(spot.first) * width, image.min_y + static_cast<float>(spot.second) * height};
}

// An empty highlight compares unequal to any index, so no spot is highlighted then.
bool spot_highlighted(const std::optional<SpotOptions>& options, std::size_t k) {
  return options && options->highlight == k;
}

// Null when there are no squares or k lies past their end, and the caller falls back to another
// marker. The pointer refers into `options` and must not outlive it.
const zoom::Rect* spot_square(const std::optional<SpotOptions>& options, std::size_t k) {
  if (!options || !options->squares || k >= options->squares->size()) return nullptr;
  return &(*options->squares)[k];
}

float spot_diamond(const SpotStyle& style, const std::optional<SpotOptions>& options, std::size_t k) {
  return spot_highlighted(options, k) ? 1.5F * style.diamond : style.diamond;
}

// How far a spot's marker reaches from its position.
float spot_reach(const SpotStyle& style, const std::optional<SpotOptions>& options, bool points, std::size_t k) {
  // The distance to a corner, taken from the width alone because the patch is square. A 20-point
  // square in the large style reaches 10 × 1.414 + 3, about 17.1.
  if (const zoom::Rect* square = spot_square(options, k))
    return (square->max_x - square->min_x) / 2 * spot_sqrt2 + 2 * style.edge;
  if (points) return spot_diamond(style, options, k) + style.edge;
  // Half the stroke lies outside the radius, then comes the rim: 3.5 + 0.5 + 0.75 = 4.75 in the
  // small style.
  return style.ring + style.line / 2 + style.edge;
}

// Shared edges count as touching.
bool spot_touches(const zoom::Rect& a, const zoom::Rect& b) {
  return a.min_x <= b.max_x && a.max_x >= b.min_x && a.min_y <= b.max_y && a.max_y >= b.min_y;
}

float spot_distance(zoom::Point a, zoom::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The badge's place for spot k among the eight candidates.
zoom::Rect spot_badge_place(std::span<const zoom::Point> at, std::span<const float> reach, std::size_t k, float bw,
                            float bh, const zoom::Rect& inside_of) {
  const zoom::Point p = at[k];
  // Leaves 3 points between the marker's reach and the badge.
  const float t = reach[k] + 3;
  // The diagonal places use t divided by the square root of 2 on both axes, so their nearest
  // corner is also t away. With reach 4.75, t is 7.75 and c about 5.48.
  const float c = t * 0.70710677F;
  // Top left corners of the badge, in order of preference: upper right, right, upper left, left,
  // above, below, lower right, lower left. The y axis points down.
  const std::array<zoom::Point, 8> corners = {{
      {p.x + c, p.y - c - bh},
      {p.x + t, p.y - bh / 2},
      {p.x - c - bw, p.y - c - bh},
      {p.x - t - bw, p.y - bh / 2},
      {p.x - bw / 2, p.y - t - bh},
      {p.x - bw / 2, p.y + t},
      {p.x + c, p.y + c},
      {p.x - c - bw, p.y + c},
  }};
  const zoom::Rect room{inside_of.min_x + 2, inside_of.min_y + 2, inside_of.max_x - 2, inside_of.max_y - 2};
  auto candidate = [&](std::size_t i) {
    return zoom::Rect{corners[i].x, corners[i].y, corners[i].x + bw, corners[i].y + bh};
  };
  auto inside = [&](const zoom::Rect& r) {
    return r.min_x >= room.min_x && r.max_x <= room.max_x && r.min_y >= room.min_y && r.max_y <= room.max_y;
  };
  // Tests the badge against a box around each other spot, its reach plus 1 point. The spot's own
  // marker is left out, as t already keeps the badge off it.
  auto clear = [&](const zoom::Rect& r) {
    for (std::size_t j = 0; j < at.size(); ++j) {
      if (j == k) continue;
      const float half = reach[j] + 1;
      if (spot_touches(r, {at[j].x - half, at[j].y - half, at[j].x + half, at[j].y + half})) return false;
    }
    return true;
  };
  // Keeps a number from seeming to belong to a neighbour: with the badge's centre 14 points from
  // its own spot, the others must be at least 21 away.
  auto nearest = [&](const zoom::Rect& r) {
    const zoom::Point centre{(r.min_x + r.max_x) / 2, (r.min_y + r.max_y) / 2};
    const float own = spot_distance(centre, p);
    for (std::size_t j = 0; j < at.size(); ++j)
      if (j != k && spot_distance(centre, at[j]) < 1.5F * own) return false;
    return true;
  };
  // Level 0 asks for all three tests, level 1 drops `nearest`, and level 2 asks only for `inside`.
  // The levels are the outer loop, so a late place that passes a strict level beats an early one
  // that passes a looser level.
  for (int level = 0; level < 3; ++level) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const zoom::Rect r = candidate(i);
      if (!inside(r)) continue;
      if (level < 2 && !clear(r)) continue;
      if (level < 1 && !nearest(r)) continue;
      return r;
    }
  }
  // With no place inside the room, the upper right one is used even though the clip may cut it.
  return candidate(0);
}

// Numbers start at 1 while indices start at 0.
std::shared_ptr<const gui::Galley> spot_number(gui::Kit& kit, std::size_t k) {
  return kit.layouter().layout(gui::Job::simple(std::to_string(k + 1), spot_badge_font, {255, 255, 255, 255}));
}

// Parallel lists with one entry per spot, in the order of the spots. The laid out numbers are kept
// so that painting uses the very text the badge was sized for.
struct SpotPlan {
  std::vector<zoom::Point> at;
  std::vector<float> reach;
  std::vector<zoom::Rect> badges;
  std::vector<std::shared_ptr<const gui::Galley>> numbers;
};

SpotPlan spot_plan(gui::Kit& kit, const zoom::Rect& image, std::span<const SpotAt> spots, bool points,
                   const std::optional<SpotOptions>& options) {
  const SpotStyle style = spot_style(options.has_value());
  const zoom::Rect inside_of = options ? spot_intersect(image, options->clip) : image;
  SpotPlan plan;
  // Positions and reaches are gathered for all spots first, because placing one badge looks at
  // every other spot.
  for (std::size_t k = 0; k < spots.size(); ++k) {
    plan.at.push_back(spot_on(image, spots[k]));
    plan.reach.push_back(spot_reach(style, options, points, k));
  }
  for (std::size_t k = 0; k < spots.size(); ++k) {
    auto number = spot_number(kit, k);
    // Padding of 3 points left and right, and a height 2 points less than the text's. number_badge
    // offsets the text by the same 3 and by -1, so these numbers change together.
    const float bw = number->width + 6;
    const float bh = number->height - 2;
    plan.badges.push_back(spot_badge_place(plan.at, plan.reach, k, bw, bh, inside_of));
    plan.numbers.push_back(std::move(number));
  }
  return plan;
}

// The stroke is centred on the path, so with `grow` at half of `width` its inner edge lies on the
// square.
void spot_square_stroke(ImDrawList* list, const zoom::Rect& square, float grow, ImU32 colour, float width) {
  list->PathRect(ImVec2(square.min_x - grow, square.min_y - grow), ImVec2(square.max_x + grow, square.max_y + grow));
  list->PathStroke(colour, ImDrawFlags_Closed, width);
}

void spot_diamond_fill(ImDrawList* list, zoom::Point p, float half, ImU32 colour) {
  // Clockwise on screen, as ImGui's anti-aliased fill needs.
  const ImVec2 shape[] = {{p.x, p.y - half}, {p.x + half, p.y}, {p.x, p.y + half}, {p.x - half, p.y}};
  list->AddConvexPolyFilled(shape, 4, colour);
}

}  // namespace

void paint_spots(gui::Ui& ui, const zoom::Rect& image, std::span<const SpotAt> spots, bool points,
                 const std::optional<SpotOptions>& options) {
  // Leaves before the clip is pushed, so that push and pop stay paired.
  if (spots.empty()) return;
  ImDrawList* list = ImGui::GetWindowDrawList();
  const zoom::Rect clip = options ? spot_intersect(image, options->clip) : image;
  // Intersected with the area's own clip.
  list->PushClipRect(ImVec2(clip.min_x, clip.min_y), ImVec2(clip.max_x, clip.max_y), true);
  const SpotStyle style = spot_style(options.has_value());
  const SpotPlan plan = spot_plan(ui.kit(), image, spots, points, options);
  for (std::size_t k = 0; k < spots.size(); ++k) {
    const zoom::Point p = plan.at[k];
    if (const zoom::Rect* square = spot_square(options, k)) {
      float q = 1;
      if (options->highlight) q = options->highlight == k ? 2.0F : 1.0F;
      // Black goes first and white over it. With q = 2 the black covers 0 to 3 points outside the
      // square and the white 0 to 2, which leaves a 1-point black rim and the patch itself
      // uncovered.
      spot_square_stroke(list, *square, (q + 1) / 2, spot_black, q + 1);
      spot_square_stroke(list, *square, q / 2, spot_white, q);
    } else if (points) {
      const float d = spot_diamond(style, options, k);
      // Moving a diamond's slanted sides out by `edge` takes its corners out by 1.414 times as
      // much.
      spot_diamond_fill(list, p, d + spot_sqrt2 * style.edge, spot_black);
      spot_diamond_fill(list, p, d, spot_white);
    } else {
      // The black stroke is wider by one rim on both sides of the white: 2.5 against 1 in the
      // small style.
      list->AddCircle(ImVec2(p.x, p.y), style.ring, spot_black, 0, style.line + 2 * style.edge);
      list->AddCircle(ImVec2(p.x, p.y), style.ring, spot_white, 0, style.line);
    }
  }
  // A loop of its own after the markers, so that no marker is painted over a badge.
  for (std::size_t k = 0; k < spots.size(); ++k) number_badge(ui.kit(), list, plan.badges[k], *plan.numbers[k]);
  list->PopClipRect();
}

// Runs the same plan as paint_spots, so equal arguments give the rectangles that are painted
// there.
std::vector<zoom::Rect> spot_badges(gui::Ui& ui, const zoom::Rect& image, std::span<const SpotAt> spots, bool points,
                                    const std::optional<SpotOptions>& options) {
  return spot_plan(ui.kit(), image, spots, points, options).badges;
}

// Gives one square per point in the same order, so index k fits both lists, or nothing at all when
// the image is absent or has a zero side, which would be divided by below.
std::optional<std::vector<zoom::Rect>> patch_squares(const state::Picker& picker, const zoom::Rect& image,
                                                     std::span<const SpotAt> points) {
  if (!picker.image || picker.image->width == 0 || picker.image->height == 0) return std::nullopt;
  const std::uint32_t w = picker.image->width;
  const std::uint32_t h = picker.image->height;
  const float width = image.max_x - image.min_x;
  const float height = image.max_y - image.min_y;
  auto patch_at = [&](double x, double y) {
    tandel_core::measure::Spot spot;
    spot.x = x;
    spot.y = y;
    return tandel_core::measure::patch(w, h, spot);
  };
  // Squares too small to see are left to the markers.
  const auto test = patch_at(0.5, 0.5);
  // The patch at the centre decides for all points. An image 4000 pixels wide shown 800 points
  // wide draws a 60-pixel patch at 12 points, so no squares are returned; at 100 pixels it is 20
  // and they are.
  if (width * static_cast<float>(test.side) / static_cast<float>(w) < 16.0F) return std::nullopt;
  std::vector<zoom::Rect> squares;
  squares.reserve(points.size());
  for (const auto& [x, y] : points) {
    const auto patch = patch_at(x, y);
    const auto fx = [&](std::uint32_t px) { return image.min_x + width * static_cast<float>(px) / static_cast<float>(w); };
    const auto fy = [&](std::uint32_t py) { return image.min_y + height * static_cast<float>(py) / static_cast<float>(h); };
    squares.push_back({fx(patch.left), fy(patch.top), fx(patch.left + patch.side), fy(patch.top + patch.side)});
  }
  return squares;
}

// Returns the index of the closest spot within range, or nothing. A point with a square is hit
// through the square, others through their position.
std::optional<std::size_t> hit_point(std::span<const SpotAt> points, const zoom::Rect& image,
                                     const std::optional<std::vector<zoom::Rect>>& squares, zoom::Point at) {
  std::optional<std::size_t> best;
  float best_distance = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    float distance = 0;
    if (squares && i < squares->size()) {
      const zoom::Rect& s = (*squares)[i];
      // The square takes hits up to 4 points outside its edges. Where squares overlap, the nearer
      // centre decides.
      if (at.x < s.min_x - 4 || at.x > s.max_x + 4 || at.y < s.min_y - 4 || at.y > s.max_y + 4) continue;
      distance = spot_distance(at, {(s.min_x + s.max_x) / 2, (s.min_y + s.max_y) / 2});
    } else {
      distance = spot_distance(at, spot_on(image, points[i]));
      if (distance > 10.0F) continue;
    }
    // The strict comparison lets the lower index win a tie.
    if (!best || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

void number_badge(gui::Kit& kit, ImDrawList* painter, const zoom::Rect& badge, const gui::Galley& number) {
  painter->AddRectFilled(ImVec2(badge.min_x, badge.min_y), ImVec2(badge.max_x, badge.max_y), spot_black, 3.0F);
  if (!number.job.text.empty()) gui::paint(kit, painter, badge.min_x + 3, badge.min_y - 1, number);
}

// Draws around `c` with fixed offsets in points, where negative y is up.
void paint_mark(gui::Ui& /*ui*/, LineMark mark, zoom::Point c) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  constexpr float width = 1.5F;
  auto at = [&](float x, float y) { return ImVec2(c.x + x, c.y + y); };
  switch (mark) {
    case LineMark::Cross: {
      const ImU32 amber = IM_COL32(0xd9, 0xa4, 0x41, 255);
      list->AddLine(at(-3.2F, -3.2F), at(3.2F, 3.2F), amber, width);
      list->AddLine(at(-3.2F, 3.2F), at(3.2F, -3.2F), amber, width);
      return;
    }
    case LineMark::Turn: {
      const ImU32 grey = IM_COL32(0xb5, 0xb5, 0xb5, 255);
      std::array<ImVec2, 13> arc;
      for (std::size_t i = 0; i < arc.size(); ++i) {
        // Runs from pi to 2 pi in 12 steps. With y pointing down that is the upper half circle,
        // from the left end over the top to the right.
        const float theta = std::numbers::pi_v<float> * (1.0F + static_cast<float>(i) / 12.0F);
        arc[i] = at(0.4F + 3.8F * std::cos(theta), 1.4F + 3.8F * std::sin(theta));
      }
      list->AddPolyline(arc.data(), static_cast<int>(arc.size()), grey, ImDrawFlags_None, width);
      const ImVec2 p = arc[0];
      // Both strokes rise from the arc's left end, so the arrow points down there.
      const ImVec2 head[] = {{p.x - 1.8F, p.y - 1.4F}, p, {p.x + 1.6F, p.y - 1.6F}};
      list->AddPolyline(head, 3, grey, ImDrawFlags_None, width);
      return;
    }
    case LineMark::Square:
      list->AddRectFilled(at(-2.8F, -2.8F), at(2.8F, 2.8F), IM_COL32(0xd9, 0xa4, 0x41, 255), 1.0F);
      return;
    case LineMark::Ring: {
      const ImU32 grey = IM_COL32(0xb5, 0xb5, 0xb5, 255);
      list->AddCircle(at(0, 0), 3.4F, grey, 0, width);
      list->AddCircleFilled(at(0, 0), 1.0F, grey);
      return;
    }
    case LineMark::Diamond: {
      const ImVec2 shape[] = {at(0, -4), at(4, 0), at(0, 4), at(-4, 0)};
      list->AddConvexPolyFilled(shape, 4, IM_COL32(0xb5, 0xb5, 0xb5, 255));
      return;
    }
    case LineMark::Check:
    default: {
      // An unknown kind byte paints the check too.
      const ImVec2 check[] = {at(-4, 0.4F), at(-1.2F, 3.2F), at(4, -3.2F)};
      list->AddPolyline(check, 3, IM_COL32(0x86, 0xb8, 0x6f, 255), ImDrawFlags_None, width);
      return;
    }
  }
}

}  // namespace parvel_ui::view
