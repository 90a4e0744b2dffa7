// The capture context worded for the model: camera and exposure, time and
// place with the light, and the photo's keywords, title and caption.
#include <array>
#include <cmath>

#include <fmt/format.h>
#include <unicode/uchar.h>

#include "tandel_base/utf8.hpp"
#include "tandel_core/capture/capture.hpp"
#include "tandel_core/analysis_text.hpp"
#include "text.hpp"

namespace tandel_core::capture {
namespace {

// Turns a Capture into sentences a model can read. Capture::lines runs three builders in a fixed
// order; the camera and content builders return nothing when they have no data, while the time and
// place sentence is written in every case. The sun is described only when the capture has a clock
// time and light() gives a result; otherwise the sentence says what is unknown. The builders keep
// no state between calls and share helpers that join parts, trim numbers and cut long text.
std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

// Drops the plain space character alone, so that camera_line finds "50mm" in a lens name written
// "50 mm".
std::string without_blanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

std::optional<std::string> camera_line(const Capture& c) {
  std::vector<std::string> first, second;
  if (c.camera) first.push_back(*c.camera);
  std::string lens;
  if (c.lens) {
    lens = *c.lens;
    // A lens name that starts with the camera's name would repeat it: camera "Phone 5" and lens
    // "Phone 5 back camera" give "back camera". When nothing is left after the cut, the full lens
    // name stays.
    if (c.camera && lens.starts_with(*c.camera)) {
      std::string rest = analysis_text::trim(std::string_view(lens).substr(c.camera->size()));
      if (!rest.empty()) lens = std::move(rest);
    }
  }
  const std::optional<double> f = c.focal_length ? c.focal_length : c.focal_length_35mm;
  if (f) {
    std::string add;
    // Lengths less than 1 mm apart count as the same, so 50 and 50.4 print no equivalent, while
    // 4.2 and 26 add "(26 mm equiv.)".
    if (c.focal_length && c.focal_length_35mm && std::abs(*c.focal_length_35mm - *c.focal_length) >= 1) {
      add = fmt::format("({} mm equiv.)", trim_number(0, *c.focal_length_35mm));
    } else {
      const std::string n = trim_number(1, *f);
      if (without_blanks(lens).find(n + "mm") == std::string::npos)
        add = fmt::format("{}{} mm", lens.empty() ? "" : "at ", n);
    }
    if (!add.empty()) lens += lens.empty() ? add : " " + add;
  }
  if (!lens.empty()) first.push_back(lens);

  if (c.shutter_speed) second.push_back(shutter_text(*c.shutter_speed));
  if (c.aperture) second.push_back("f/" + trim_number(1, *c.aperture));
  if (c.iso) second.push_back("ISO " + analysis_text::whole(*c.iso));
  // A bias that would round to almost nothing is left out. The minus comes with the number, but
  // the plus has to be added: 0.33 becomes "+0.33 EV".
  if (c.exposure_bias && std::abs(*c.exposure_bias) >= 0.05)
    second.push_back(fmt::format("{}{} EV", *c.exposure_bias > 0 ? "+" : "", trim_number(2, *c.exposure_bias)));
  if (c.flash == true) second.emplace_back("flash fired");

  if (first.empty() && second.empty()) return std::nullopt;
  std::string line = "Camera: " + join(first, ", ");
  if (!first.empty() && !second.empty()) line += "; ";
  return line + join(second, ", ") + ".";
}

}  // namespace

// The sign is dropped here because the caller words it as before or after: 135 and -135 both give
// "2 h 15 min".
std::string duration_text(std::int64_t minutes) {
  const std::int64_t m = minutes < 0 ? -minutes : minutes;
  if (m < 60) return fmt::format("{} min", m);
  if (m % 60 == 0) return fmt::format("{} h", m / 60);
  return fmt::format("{} h {} min", m / 60, m % 60);
}

std::string compass_point(double azimuth) {
  static constexpr std::array<const char*, 8> points{"north", "north-east",
                                                     "east",  "south-east",
                                                     "south", "south-west",
                                                     "west",  "north-west"};
  double a = std::fmod(azimuth, 360);
  // fmod keeps the sign of its input, so -90 must become 270 or the index below would be negative.
  if (a < 0) a += 360;
  // Adding half a sector centres each point on its direction: 350 gives 372.5 / 45, cut to 8, and
  // the modulo wraps that to 0, north.
  const auto i = static_cast<std::int64_t>((a + 22.5) / 45) % 8;
  return points[static_cast<std::size_t>(i)];
}

std::string light_phase(const sun::SunPosition& s) {
  const double a = s.apparent_elevation;
  if (a >= 40) return "high sun";
  if (a >= 15) return "sun at middle height";
  if (a >= 6) return "low sun";
  // This tests the geometric elevation, as time_and_place_line does for "up", so the phase and the
  // sun wording agree on which side of the horizon the sun is.
  if (s.elevation > sun::horizon) return "golden hour";
  // The hour angle is negative from solar midnight to solar noon, which tells dawn from dusk.
  const bool morning = s.hour_angle <= 0;
  if (a >= -6) return morning ? "civil twilight before sunrise (blue hour)" : "civil twilight after sunset (blue hour)";
  if (a >= -12) return morning ? "nautical twilight before sunrise" : "nautical twilight after sunset";
  return "night";
}

std::string sun_side(double azimuth, double direction) {
  // Brings the difference into -180 to 180, positive meaning clockwise of the camera: azimuth 10
  // and direction 350 give 200, then 20, so the sun is ahead and not 340 degrees away.
  double r = std::fmod(azimuth - direction + 540, 360);
  if (r < 0) r += 360;
  r -= 180;
  if (std::abs(r) <= 45) return "; the camera faced the sun (backlight)";
  if (std::abs(r) >= 135) return "; the sun was behind the camera (front light)";
  return r > 0 ? "; the sun was to the right of the camera (side light)"
               : "; the sun was to the left of the camera (side light)";
}

namespace {

std::string time_and_place_line(const Capture& c) {
  const std::string place = c.place.empty() ? "" : fmt::format(" ({})", join(c.place, ", "));
  if (!c.clock) {
    if (!c.gps) return fmt::format("Capture time and place unknown{}.", place);
    return fmt::format("Taken in {}{}; capture time unknown, so no sun position.",
                       Zone::of(c.gps->first, c.gps->second).describe(), place);
  }
  const auto light = c.light();
  if (!light) {
    const std::string offset = c.clock->offset ? fmt::format(" (UTC{})", offset_text(*c.clock->offset)) : "";
    return fmt::format("Taken {} by the camera clock{}{}; place unknown, so no sun position.",
                       c.clock->local.day_and_time(), offset, place);
  }
  std::string line =
      fmt::format("Taken {} local time at the GPS position ({})", light->local.day_and_time(), light->zone.describe());
  // The camera's own clock is mentioned only when its offset differs from the one in force at the
  // place at that instant.
  if (c.clock->offset && *c.clock->offset != light->zone.offset_at(light->utc))
    line += fmt::format(", camera clock {} on UTC{}", c.clock->local.time_of_day(), offset_text(*c.clock->offset));
  line += place + ". ";
  const sun::SunPosition& s = light->sun;
  // Decided on the geometric elevation, while the degrees printed are the refracted ones; the max
  // below keeps a slightly negative value from printing with a minus.
  const bool up = s.elevation > sun::horizon;
  if (!up)
    line += fmt::format("Sun {:.0f}° below the horizon", -s.apparent_elevation);
  else
    line += fmt::format("Sun {:.0f}° up in the {}", std::max(s.apparent_elevation, 0.0), compass_point(s.azimuth));
  if (light->event)
    line += fmt::format(", {} {} {}", duration_text(light->event->minutes), light->event->minutes >= 0 ? "before" : "after",
                        light->event->event == sun::SunEvent::Sunrise ? "sunrise" : "sunset");
  line += ": " + light_phase(s);
  if (up && c.direction) line += sun_side(s.azimuth, *c.direction);
  return line + ".";
}

std::optional<std::string> content_line(const Capture& c) {
  std::vector<std::string> parts;
  if (!c.keywords.empty()) {
    // Keeps the first ten keywords and counts the rest: 13 keywords end in "(+3 more)".
    std::vector<std::string> first(c.keywords.begin(), c.keywords.begin() + std::min<std::size_t>(10, c.keywords.size()));
    std::string p = "Keywords: " + join(first, ", ");
    if (c.keywords.size() > 10) p += fmt::format(" (+{} more)", c.keywords.size() - 10);
    parts.push_back(std::move(p));
  }
  if (c.title) parts.push_back("Title: \"" + cut(*c.title) + "\"");
  if (c.caption) parts.push_back("Caption: \"" + cut(*c.caption) + "\"");
  if (parts.empty()) return std::nullopt;
  return join(parts, ". ") + ".";
}

}  // namespace

std::string trim_number(int decimals, double value) {
  std::string s = fmt::format("{:.{}f}", value, std::max(decimals, 0));
  // Zeros may go only after a decimal point: "50.0" becomes "50", but "100" must keep its zeros.
  if (s.find('.') != std::string::npos) {
    while (s.ends_with('0')) s.pop_back();
    if (s.ends_with('.')) s.pop_back();
  }
  return s;
}

std::string shutter_text(double seconds) {
  // Short times read as fractions, so 0.004 gives "1/250 s"; from 0.4 on they stay decimal.
  if (seconds < 0.4) return fmt::format("1/{:.0f} s", std::round(1 / seconds));
  return trim_number(1, seconds) + " s";
}

std::string cut(std::string_view text) {
  std::u32string chars;
  bool pending_blank = false;
  for (char32_t ch : tandel_base::utf8::decode(text)) {
    if (u_isUWhiteSpace(static_cast<UChar32>(ch))) {
      // A blank is only remembered, and written once the next visible character comes. Runs shrink
      // to one space, and blanks at either end vanish.
      pending_blank = !chars.empty();
      continue;
    }
    if (pending_blank) chars += U' ';
    pending_blank = false;
    chars += ch;
  }
  // The limit counts code points, so the cut cannot split a UTF-8 sequence.
  if (chars.size() > 160) return tandel_base::utf8::encode(std::u32string_view(chars).substr(0, 160)) + "…";
  return tandel_base::utf8::encode(chars);
}

std::vector<std::string> Capture::lines() const {
  std::vector<std::string> out;
  if (auto l = camera_line(*this)) out.push_back(std::move(*l));
  out.push_back(time_and_place_line(*this));
  if (auto l = content_line(*this)) out.push_back(std::move(*l));
  return out;
}

}  // namespace tandel_core::capture
