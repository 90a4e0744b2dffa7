// The "Look" value Lightroom applies for a profile, built from its XMP file.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"
#include "profiles/attribute.hpp"
#include "tandel_core/profiles.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::profiles {
namespace json = tandel_base::json;

namespace {

// Attributes that look_from keeps out of Parameters. Some are written elsewhere in the look, and
// Version and ProcessVersion are added to Parameters afterwards by copy_version.
constexpr std::array<std::string_view, 19> NOT_PARAMETERS{
    "UUID",           "Cluster",           "Version",           "Copyright",          "PresetType",
    "ContactInfo",    "HasSettings",       "SupportsColor",     "ShowInPresets",      "SupportsAmount",
    "ProcessVersion", "RequiresRGBTables", "SupportsMonochrome", "ShowInQuickActions", "SupportsSceneReferred",
    "SupportsOutputReferred", "CameraModelRestriction", "SupportsHighDynamicRange", "SupportsNormalDynamicRange"};

// Each of these is read by curve from an element of the same name and is written even when that
// element is missing, as an empty array.
constexpr std::array<std::string_view, 4> CURVES{"ToneCurvePV2012", "ToneCurvePV2012Red", "ToneCurvePV2012Green",
                                                 "ToneCurvePV2012Blue"};

// Succeeds only if the entire text is one integer that fits 64 bits. Empty text, "1.5", trailing
// spaces and overflow all give nullopt.
std::optional<std::int64_t> whole(std::string_view text) {
  // from_chars does not accept a leading plus, so it is removed here. The second check refuses
  // "+-5", which would otherwise be read as -5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Picks the JSON type from the text: "True" becomes a boolean, "+25" the number 25, "-10" a signed
// number, "+0.50" the decimal 0.5. Whatever fits no rule, such as "1.2.3" or "--5", stays a
// string.
json::Value typed(std::string_view name, const std::string& value) {
  // Tested first, so a table value made up of digits alone is still kept as a string.
  if (name.starts_with("Table_")) return value;
  if (value == "True") return true;
  if (value == "False") return false;
  // Text that is empty or holds only signs has no body and falls through to the string at the end.
  const auto body_start = value.find_first_not_of("+-");
  if (body_start != std::string::npos) {
    const std::string_view body = std::string_view(value).substr(body_start);
    // Limiting the body to digits and full stops keeps out forms that strtod would accept, such as
    // "1e5", "nan" or hexadecimal, and asking for at least one digit keeps out a lone ".".
    const bool numeric = body.find_first_not_of("0123456789.") == std::string_view::npos &&
                         body.find_first_of("0123456789") != std::string_view::npos;
    if (numeric) {
      if (const auto n = whole(value)) {
        // Zero and positive numbers are stored as unsigned, negative ones as signed, so the JSON
        // value's number type depends on the sign.
        if (*n >= 0) return static_cast<std::uint64_t>(*n);
        return *n;
      }
      // A decimal: one optional sign, digits with at most one full stop.
      std::string_view d = value;
      if (d.starts_with('+') || d.starts_with('-')) d.remove_prefix(1);
      // An integer too large for 64 bits also gets here, because whole refused it, and it ends up
      // as a double.
      if (!d.empty() && d.find_first_of("+-") == std::string_view::npos &&
          std::count(d.begin(), d.end(), '.') <= 1) {
        double x = 0;
        const std::string_view parse = value.starts_with('+') ? std::string_view(value).substr(1) : value;
        // from_chars does not take ".5" or "5." in every library; strtod does.
        const std::string copy(parse);
        char* end = nullptr;
        x = std::strtod(copy.c_str(), &end);
        // The parse must use up the whole copy; otherwise the value stays a string.
        if (end == copy.c_str() + copy.size()) return x;
      }
    }
  }
  return value;
}

// Finds the element by its literal tags and flattens its points into one array: items "0, 0" and
// "255, 255" give [0, 0, 255, 255]. A missing tag gives an empty array.
json::Value curve(std::string_view text, std::string_view name) {
  const std::string open = "<crs:" + std::string(name) + ">";
  const std::string close = "</crs:" + std::string(name) + ">";
  const auto begin = text.find(open);
  if (begin == std::string_view::npos) return json::Value::array();
  const auto end = text.find(close, begin + open.size());
  if (end == std::string_view::npos) return json::Value::array();
  std::string_view body = text.substr(begin + open.size(), end - begin - open.size());
  json::Value numbers = json::Value::array();
  auto li = body.find("<rdf:li>");
  while (li != std::string_view::npos) {
    // 8 is the length of "<rdf:li>". The next position is searched after this cut, so it is an
    // offset into the shortened body and stays right for the following round.
    body.remove_prefix(li + 8);
    const auto next = body.find("<rdf:li>");
    std::string_view item = body.substr(0, next);
    if (const auto stop = item.find("</rdf:li>"); stop != std::string_view::npos) item = item.substr(0, stop);
    for (;;) {
      const auto comma = item.find(',');
      const auto piece = util::trim(item.substr(0, comma));
      const auto n = whole(piece);
      if (!n) {
        // One piece that is not a whole number drops the entire curve, so a caller never gets half
        // of the points.
        return json::Value::array();
      }
      numbers.push_back(*n);
      // Without a comma, substr has already taken the rest of the item as its last number.
      if (comma == std::string_view::npos) break;
      item.remove_prefix(comma + 1);
    }
    li = next;
  }
  return numbers;
}

// A value in the Parameters of the current look wins over the one in the profile file. If neither
// has the key, params is left without it. The file's value is copied as a string and does not pass
// through typed, which would turn "15.4" into a number.
void copy_version(json::Value& params, const json::Value* current, const Attributes& attrs, const char* key) {
  if (current != nullptr && current->is_object()) {
    const auto p = current->find("Parameters");
    if (p != current->end() && p->is_object()) {
      if (const auto v = p->find(key); v != p->end()) {
        params[key] = *v;
        return;
      }
    }
  }
  if (const auto* value = first_attribute(attrs, key)) params[key] = *value;
}

}  // namespace

// Builds the look in two stages: first params from the file's attributes and curves, then the
// outer object. Name, group, UUID and SupportsAmount come from the Profile, the rest from the
// text, the current look and amount. A null current is allowed.
json::Value look_from(std::string_view text, const Profile& profile, const json::Value* current, double amount) {
  const auto attrs = attributes(text);
  json::Value params = json::Value::object();
  // These empty arrays are set before the attribute loop, so an attribute of the same name
  // replaces them.
  params["AILook"] = json::Value::array();
  params["FilterList"] = json::Value::array();
  params["PointColors"] = json::Value::array();
  for (const auto& [name, value] : attrs) {
    if (std::find(NOT_PARAMETERS.begin(), NOT_PARAMETERS.end(), name) != NOT_PARAMETERS.end()) continue;
    params[name] = typed(name, value);
  }
  // Runs after the attribute loop, so the curve elements replace plain attributes of the same
  // name.
  for (const auto name : CURVES) params[std::string(name)] = curve(text, name);
  if (!params.contains("ToneCurveName2012")) params["ToneCurveName2012"] = "";
  // Must follow the loop's filter: both keys are in NOT_PARAMETERS, so these calls alone put them
  // into params.
  copy_version(params, current, attrs, "ProcessVersion");
  copy_version(params, current, attrs, "Version");

  json::Value look = json::Value::object();
  look["Amount"] = amount;
  // The key is left out altogether when the cluster is missing, empty or "Adobe".
  if (const auto* cluster = first_attribute(attrs, "Cluster"); cluster != nullptr && !cluster->empty() && *cluster != "Adobe") {
    look["Cluster"] = *cluster;
  }
  const auto* copyright = first_attribute(attrs, "Copyright");
  look["Copyright"] = copyright != nullptr ? *copyright : std::string();
  look["Group"] = json::Value::object({{"x-default", profile.group}});
  look["Name"] = profile.name;
  look["Parameters"] = std::move(params);
  look["SupportsAmount"] = profile.supports_amount;
  const auto* mono = first_attribute(attrs, "SupportsMonochrome");
  // The exact text "True" is required; a missing attribute or another spelling counts as false.
  look["SupportsMonochrome"] = mono != nullptr && *mono == "True";
  const auto* output = first_attribute(attrs, "SupportsOutputReferred");
  look["SupportsOutputReferred"] = output != nullptr && *output == "True";
  look["UUID"] = profile.uuid;
  return look;
}

// Reads the whole file into memory and hands it to look_from. A failure comes back as a message
// that names the path, not as an exception.
std::expected<json::Value, std::string> look(const Profile& profile, const json::Value* current, double amount) {
  std::ifstream in(profile.path, std::ios::binary);
  if (!in) {
    return std::unexpected(fmt::format("cannot read the profile {}: {}", profile.path.string(), std::strerror(errno)));
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    return std::unexpected(fmt::format("cannot read the profile {}: {}", profile.path.string(), std::strerror(errno)));
  }
  // Pieces of this text become JSON strings, which must be UTF-8, so other bytes are refused
  // before look_from cuts the text up.
  if (!tandel_base::utf8::valid(bytes)) {
    return std::unexpected(
        fmt::format("cannot read the profile {}: stream did not contain valid UTF-8", profile.path.string()));
  }
  return look_from(bytes, profile, current, amount);
}

}  // namespace tandel_core::profiles
