// "dock.json": the photographer's docking choices. Reading never fails: any
// fault in the file gives the defaults, and the next save replaces it.
#include "parvel_ui/dock/settings.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <system_error>

#include "parvel_ui/reports/filing.hpp"
#include "tandel_base/json.hpp"
#include "tandel_reports/files.hpp"

namespace parvel_ui::dock::settings {

namespace {

namespace json = tandel_base::json;

// Converts the docking choices to JSON and back. load hands the file's text to parse, which passes
// each member to dock_member by its index in this array; save writes the same keys. The array's
// order therefore has to match the cases in dock_member, and it is also the order of values when
// the document is a JSON array. A value of the wrong type discards the whole document, while a
// number out of range is corrected or dropped on its own at the end of parse.
constexpr const char* dock_keys[] = {"mode", "side", "width", "calibration", "freeFrame", "autoCollapse"};

// Accepts integers as well as fractions, but not numeric strings, booleans or null; out is left
// untouched on failure.
bool dock_number(const json::Value& v, double& out) {
  if (!v.is_number()) return false;
  out = v.get<double>();
  return true;
}

// An object with all the named numbers (others skipped), or an array of them.
template <std::size_t N>
bool dock_numbers(const json::Value& v, const char* const (&names)[N], double (&out)[N]) {
  if (v.is_array()) {
    // The array form has no names, so its length must match exactly: [10, 20] as a calibration
    // gives top 10 and bottom 20.
    if (v.size() != N) return false;
    for (std::size_t i = 0; i < N; ++i)
      if (!dock_number(v[i], out[i])) return false;
    return true;
  }
  if (!v.is_object()) return false;
  for (std::size_t i = 0; i < N; ++i) {
    auto it = v.find(names[i]);
    // One missing or non-numeric member fails the whole group. By then out may be partly filled,
    // so callers read into a local array and copy it only on success.
    if (it == v.end() || !dock_number(*it, out[i])) return false;
  }
  return true;
}

bool dock_member(DockSettings& s, std::size_t index, const json::Value& v) {
  switch (index) {
    case 0: {
      if (!v.is_string()) return false;
      const auto& t = v.get_ref<const std::string&>();
      if (t == "sidecar") s.mode = Mode::Sidecar;
      else if (t == "overlay") s.mode = Mode::Overlay;
      else if (t == "free") s.mode = Mode::Free;
      else return false;
      return true;
    }
    case 1: {
      if (!v.is_string()) return false;
      const auto& t = v.get_ref<const std::string&>();
      if (t == "right") s.side = Side::Right;
      else if (t == "left") s.side = Side::Left;
      else return false;
      return true;
    }
    case 2:
      return dock_number(v, s.width);
    case 3: {
      // save writes null when there is no calibration, so null is valid and leaves the field
      // unset.
      if (v.is_null()) return true;
      double n[2];
      if (!dock_numbers(v, {"top", "bottom"}, n)) return false;
      s.calibration = Calibration{n[0], n[1]};
      return true;
    }
    case 4: {
      if (v.is_null()) return true;
      double n[4];
      if (!dock_numbers(v, {"x", "y", "w", "h"}, n)) return false;
      s.free_frame = Rect{n[0], n[1], n[2], n[3]};
      return true;
    }
    // Stands for index 5, autoCollapse. A key added to dock_keys needs its own case, or it would
    // be read here as a boolean.
    default:
      if (!v.is_boolean()) return false;
      s.auto_collapse = v.get<bool>();
      return true;
  }
}

}  // namespace

DockSettings DockSettings::parse(std::string_view text) {
  auto value = json::parse(text);
  if (!value) return {};
  DockSettings s;
  if (value->is_object()) {
    for (const auto& [key, member] : value->items()) {
      for (std::size_t i = 0; i < std::size(dock_keys); ++i) {
        // Unknown keys match nothing and are skipped, and absent keys keep their defaults.
        if (key == dock_keys[i] && !dock_member(s, i, member)) return {};
      }
    }
  } else if (value->is_array()) {
    // A shorter array is accepted: ["overlay", "left"] sets mode and side and leaves the rest at
    // their defaults.
    if (value->size() > std::size(dock_keys)) return {};
    for (std::size_t i = 0; i < value->size(); ++i)
      if (!dock_member(s, i, (*value)[i])) return {};
  } else {
    return {};
  }
  // 700 becomes 640, 100 becomes 320 and 412.6 becomes 413. The finite check comes first because
  // clamp would pass NaN through.
  s.width = std::isfinite(s.width) ? std::round(std::clamp(s.width, 320.0, 640.0)) : 340;
  if (s.calibration && !(std::isfinite(s.calibration->top) && std::isfinite(s.calibration->bottom) &&
                         s.calibration->top >= 0 && s.calibration->bottom >= 0))
    s.calibration.reset();
  // Kept, a frame that is not a number could never be written: every later
  // save would fail.
  if (s.free_frame && !(std::isfinite(s.free_frame->x) && std::isfinite(s.free_frame->y) &&
                        std::isfinite(s.free_frame->w) && std::isfinite(s.free_frame->h)))
    s.free_frame.reset();
  return s;
}

DockSettings DockSettings::load(const std::filesystem::path& support_dir) {
  auto text = tandel_reports::files::read_whole(support_dir / file_name);
  if (!text) return {};
  return parse(*text);
}

std::expected<void, tandel_base::IoError> DockSettings::save(const DockSettings& settings,
                                                             const std::filesystem::path& support_dir) {
  std::error_code ec;
  // A directory that already exists is not an error here.
  std::filesystem::create_directories(support_dir, ec);
  if (ec) return std::unexpected(tandel_base::IoError::from_errno(ec.value()));
  const auto finite = [](double v) { return std::isfinite(v); };
  // JSON has no form for infinity or NaN, so this check runs before anything is written and a
  // refused save leaves the existing file as it was.
  const bool writable = finite(settings.width) &&
                        (!settings.calibration || (finite(settings.calibration->top) && finite(settings.calibration->bottom))) &&
                        (!settings.free_frame || (finite(settings.free_frame->x) && finite(settings.free_frame->y) &&
                                                  finite(settings.free_frame->w) && finite(settings.free_frame->h)));
  if (!writable)
    return std::unexpected(tandel_base::IoError::make(tandel_base::IoKind::other, "a dock setting is not a finite number"));
  // The ordered type keeps the keys in the order they are added here; the plain one would sort
  // them.
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  // Any mode other than the two tested is written as "free", so a new Mode needs a branch here and
  // in dock_member.
  doc["mode"] = settings.mode == Mode::Sidecar ? "sidecar" : settings.mode == Mode::Overlay ? "overlay" : "free";
  doc["side"] = settings.side == Side::Left ? "left" : "right";
  doc["width"] = settings.width;
  doc["calibration"] = nullptr;
  if (settings.calibration) {
    doc["calibration"] = nlohmann::ordered_json::object();
    doc["calibration"]["top"] = settings.calibration->top;
    doc["calibration"]["bottom"] = settings.calibration->bottom;
  }
  doc["freeFrame"] = nullptr;
  if (settings.free_frame) {
    doc["freeFrame"] = nlohmann::ordered_json::object();
    doc["freeFrame"]["x"] = settings.free_frame->x;
    doc["freeFrame"]["y"] = settings.free_frame->y;
    doc["freeFrame"]["w"] = settings.free_frame->w;
    doc["freeFrame"]["h"] = settings.free_frame->h;
  }
  doc["autoCollapse"] = settings.auto_collapse;
  return reports::write_settings(support_dir / file_name, json::pretty(doc) + "\n");
}

}  // namespace parvel_ui::dock::settings
