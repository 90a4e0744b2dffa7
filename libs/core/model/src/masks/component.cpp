// Mask components as Lightroom stores them: AI selections, linear and radial
// gradients placed through the crop geometry, and luminance ranges.
#include "tandel_core/masks/component.hpp"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "masks/json_access.hpp"
#include "tandel_base/json.hpp"
#include "tandel_core/number_text.hpp"
#include "tandel_core/photo.hpp"
#include "tandel_core/util/number.hpp"
#include "tandel_core/util/round.hpp"

namespace tandel_core::masks {
namespace {

namespace json = tandel_base::json;
using Expected = std::expected<std::pair<json::Value, Kind>, Error>;

// Six decimals for each stored position, the same precision that settings_number() in the planner
// uses for fractions.
json::Value coordinate(double v) { return json::Value(util::round_to(v, 6, util::Overflow::keep_value)); }

std::string outside(std::string_view name, double value) {
  return fmt::format("{} = {} is too far outside the picture (fractions of the render, 0 to 1)", name,
                     plain_number(value));
}

// Returns the sentence of the refusal, or nullopt when the value is accepted; both limits are
// allowed. NaN would pass both comparisons, so build_component() has to reject values that are not
// finite first.
std::optional<std::string> check_feather(double feather) {
  if (feather < 0 || feather > 100) return fmt::format("feather = {} is outside 0 to 100", plain_number(feather));
  return std::nullopt;
}

// Describes what is to be selected and writes no "MaskDigest". Until one is there, list() counts
// the component as pending and ai_results() does not report it as computed.
void add_ai(json::Value& o, const Kind& kind) {
  o["What"] = "Mask/Image";
  o["MaskVersion"] = 1;
  o["ReferencePoint"] = "0.500000 0.500000";
  o["ErrorReason"] = 0;
  switch (kind.tag) {
    case Kind::Subject: o["MaskSubType"] = 1; break;
    case Kind::Sky: o["MaskSubType"] = 2; break;
    // Shares subtype 0 with the default case below; the fixed category is what tells the two
    // apart.
    case Kind::Background:
      o["MaskSubType"] = 0;
      o["MaskSubCategoryID"] = 22;
      break;
    case Kind::People:
      o["MaskSubType"] = 3;
      o["MaskSubCategoryID"] = kind.part;
      break;
    // Linear, Radial and Luminance do not arrive here, because build_component() sends them
    // elsewhere. The remaining kinds are told apart by kind.part.
    default:
      o["MaskSubType"] = 0;
      o["MaskSubCategoryID"] = kind.part;
      break;
  }
}

// Linear and radial gradients: positions through the crop geometry.
std::optional<std::string> add_gradient(json::Value& o, const Component& c, const Kind& kind,
                                        const std::optional<crop::Geometry>& geometry,
                                        const photo::PhotoModel& model) {
  // Refusals may leave o partly filled. That does no harm, because build_component() drops the
  // object when a sentence comes back.
  if (transformed(model))
    return "gradients cannot be placed on this photo yet: it has Upright or Transform applied, and where a gradient "
           "lands on a transformed photo has not been verified. Use an AI selection or a luminance range instead";
  if (!geometry) return "gradients need the photo's orientation and size, which are not known here";
  // Points may lie up to half a picture outside each edge, so that a gradient can start or end
  // beyond the frame: 1.4 is accepted, 1.6 is refused.
  const std::array<std::pair<const char*, double>, 4> coords{{{"x1", c.x1}, {"y1", c.y1}, {"x2", c.x2}, {"y2", c.y2}}};
  for (const auto& [name, v] : coords)
    if (v < -0.5 || v > 1.5) return outside(name, v);
  const crop::Geometry& g = *geometry;
  if (kind.tag == Kind::Linear) {
    // The distance is measured in fractions of the render. (0.5, 0.5) and (0.5, 0.505) are 0.005
    // apart and are refused, because such a pair gives no usable direction.
    if (std::hypot(c.x2 - c.x1, c.y2 - c.y1) < 0.01) return "a linear gradient needs (x1, y1) and (x2, y2) apart";
    // The first point is where the effect is full, the second where it has faded to nothing.
    // where() in the listing reads the keys back in the same pairing, so swapping them here would
    // reverse the gradient.
    const auto full = g.render_to_sensor({c.x1, c.y1});
    const auto zero = g.render_to_sensor({c.x2, c.y2});
    o["What"] = "Mask/Gradient";
    o["FullX"] = coordinate(full.x);
    o["FullY"] = coordinate(full.y);
    o["ZeroX"] = coordinate(zero.x);
    o["ZeroY"] = coordinate(zero.y);
    return std::nullopt;
  }
  // The differences keep their sign, so a box with its corners exchanged is refused as well as one
  // that is too small.
  if (c.x2 - c.x1 < 0.01 || c.y2 - c.y1 < 0.01)
    return "a radial gradient's box needs x1 < x2 and y1 < y2 (left, top, right, bottom)";
  // Tested after the linear case has returned, so a linear gradient is still accepted on a turned
  // crop.
  if (std::abs(g.crop.angle) > 0.01)
    return "radial gradients cannot be placed on a photo whose crop is turned yet: how Lightroom turns them was "
           "measured and does not follow a simple rule. Use a linear gradient or an AI selection instead";
  if (auto refusal = check_feather(c.feather)) return refusal;
  // An odd orientation exchanges the axes: what runs across the shown picture runs down the
  // sensor. Both the sensor sizes and the half extents below have to be swapped for it.
  const bool turned = (g.orientation & 1) != 0;
  const double sw = turned ? g.height : g.width, sh = turned ? g.width : g.height;
  const auto [dw, dh] = g.shown_size();
  // The centre is mapped as a point, and the half extents are then laid off evenly to both sides
  // of it. This keeps the stored box parallel to the sensor's axes.
  const auto centre = g.render_to_sensor({(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2});
  // Half the box in the units of shown_size(). If that is 3000 wide and sw is 6000, a box from
  // 0.25 to 0.75 has hx = 0.5 * 0.5 * 3000 = 750, so on an unturned photo Left and Right lie 750 /
  // 6000 = 0.125 from the centre.
  const double hx = (c.x2 - c.x1) * 0.5 * dw, hy = (c.y2 - c.y1) * 0.5 * dh;
  const double ex = turned ? hy : hx, ey = turned ? hx : hy;
  o["What"] = "Mask/CircularGradient";
  o["Version"] = 2;
  o["Left"] = coordinate(centre.x - util::ratio(ex, sw));
  o["Right"] = coordinate(centre.x + util::ratio(ex, sw));
  o["Top"] = coordinate(centre.y - util::ratio(ey, sh));
  o["Bottom"] = coordinate(centre.y + util::ratio(ey, sh));
  o["Angle"] = 0;
  o["Midpoint"] = 50;
  o["Roundness"] = 0;
  o["Feather"] = static_cast<int>(std::round(c.feather));  // checked to lie in 0 to 100
  o["Flipped"] = true;
  return std::nullopt;
}

// x1 and x2 are brightness limits here, not positions; y1 and y2 are not read.
std::optional<std::string> add_luminance(json::Value& o, const Component& c) {
  if (!(c.x1 >= 0 && c.x1 <= 1 && c.x2 >= 0 && c.x2 <= 1 && c.x2 - c.x1 >= 0.01))
    return "a luminance range needs 0 <= x1 < x2 <= 1 (0 black, 1 white), x2 above x1";
  if (auto refusal = check_feather(c.feather)) return refusal;
  // Feather widens the range on both sides, by 0.5 at most, and the ends are held within 0 to 1.
  // With x1 = 0.2, x2 = 0.6 and feather 50, d is 0.25 and the text is "0.000000 0.200000 0.600000
  // 0.850000".
  const double d = c.feather / 100 * 0.5;
  const double lo = std::max(c.x1 - d, 0.0), hi = std::min(c.x2 + d, 1.0);
  o["What"] = "Mask/RangeMask";
  o["CorrectionRangeMask"] = json::Value{
      {"Invert", false},
      {"LumRange", fmt::format("{:.6f} {:.6f} {:.6f} {:.6f}", lo, c.x1, c.x2, hi)},
      {"LuminanceDepthSampleInfo", "0 0.500000 0.500000"},
      {"SampleType", 0},
      {"Type", 2},
      {"Version", 3},
  };
  return std::nullopt;
}

}  // namespace

// A missing key counts as neutral. The tests are written as "not within tolerance", so a stored
// NaN counts as transformed and gradients are refused.
bool transformed(const photo::PhotoModel& model) {
  static constexpr std::array<std::string_view, 7> KEYS{"PerspectiveUpright", "PerspectiveVertical",
                                                        "PerspectiveHorizontal", "PerspectiveRotate",
                                                        "PerspectiveAspect", "PerspectiveX", "PerspectiveY"};
  for (const auto key : KEYS)
    if (const auto v = model.number(key); v && !(std::abs(*v) <= TOLERANCE)) return true;
  // Kept apart from KEYS because its neutral value is 100, not 0.
  const auto scale = model.number("PerspectiveScale");
  return scale && !(std::abs(*scale - 100) <= TOLERANCE);
}

// Returns a complete component with its parsed kind, or one sentence of refusal. index counts from
// 0, while the label is given index + 1.
Expected build_component(const Component& c, std::size_t index, const std::optional<crop::Geometry>& geometry,
                         const photo::PhotoModel& model, const LabelFn& label) {
  auto kind = Kind::parse(c.kind, c.part);
  if (!kind) return std::unexpected(std::move(kind).error());
  // Checked for each kind, even those that use no coordinates. The range tests further on compare
  // with < and >, which NaN would slip through.
  for (const double v : {c.x1, c.y1, c.x2, c.y2, c.feather})
    if (!std::isfinite(v)) return std::unexpected(std::string("x1, y1, x2, y2 and feather must be numbers"));
  json::Value o = json::Value::object();
  o["MaskActive"] = true;
  o["MaskBlendMode"] = c.subtract ? 1 : 0;
  o["MaskID"] = uuid();
  o["MaskInverted"] = c.invert;
  // A caller's label function takes precedence; an empty one falls back to the global glossary.
  o["MaskName"] = label ? label(*kind, index + 1) : label_in(*kind, index + 1, glossary::Glossary::global(), {});
  o["MaskSyncID"] = uuid_v4();
  o["MaskValue"] = 1;
  std::optional<std::string> refusal;
  switch (kind->tag) {
    case Kind::Linear:
    case Kind::Radial: refusal = add_gradient(o, c, *kind, geometry, model); break;
    case Kind::Luminance: refusal = add_luminance(o, c); break;
    default: add_ai(o, *kind); break;
  }
  if (refusal) return std::unexpected(std::move(*refusal));
  return std::pair{std::move(o), *kind};
}

}  // namespace tandel_core::masks
