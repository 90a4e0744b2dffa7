// Mask listing and planning over arbitrary settings: never crashes, never
// changes the settings it is given, and a plan sends exactly one key. An
// optional member "__request" of the settings steers the request planned
// ({"mask", "action", "components": [{kind, part, x1, y1, x2, y2, feather,
// invert, subtract}], "adjustments": [[name, value]], "angle", "orientation"}).
#include <algorithm>
#include <cstdlib>

#include "tandel_base/json.hpp"
#include "tandel_core/masks/fingerprint.hpp"
#include "tandel_core/masks/plan.hpp"
#include "tandel_core/photo.hpp"

namespace {

namespace json = tandel_base::json;
namespace masks = tandel_core::masks;

// A member that is absent or holds another type gives the fallback, so get is reached only after
// the type check.
std::string text_or(const json::Value& o, const char* key, std::string fallback) {
  const auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}

double number_or(const json::Value& o, const char* key, double fallback) {
  const auto it = o.find(key);
  return it != o.end() && it->is_number() ? it->get<double>() : fallback;
}

bool flag(const json::Value& o, const char* key) {
  const auto it = o.find(key);
  return it != o.end() && it->is_boolean() && it->get<bool>();
}

// Builds the request from whatever the steer offers, filling gaps with defaults. With
// {"components": [{}, 5]} the 5 is skipped and {} becomes one "subject" component with corners 0,0
// and 1,1, no feather and neither flag set; the mask is "1".
masks::LocalRequest request_of(const json::Value& r, masks::Action action) {
  masks::LocalRequest request;
  request.action = action;
  request.mask = text_or(r, "mask", "1");
  if (const auto c = r.find("components"); c != r.end() && c->is_array())
    for (const auto& item : *c) {
      if (!item.is_object()) continue;
      request.components.push_back(masks::Component{
          text_or(item, "kind", "subject"), text_or(item, "part", ""), number_or(item, "x1", 0),
          number_or(item, "y1", 0), number_or(item, "x2", 1), number_or(item, "y2", 1),
          number_or(item, "feather", 0), flag(item, "invert"), flag(item, "subtract")});
    }
  // Only two-element [string, number] pairs get through, so ["a", 1, 2] is dropped. Order and
  // repeated names are kept for the planner to deal with.
  if (const auto a = r.find("adjustments"); a != r.end() && a->is_array())
    for (const auto& item : *a)
      if (item.is_array() && item.size() == 2 && item[0].is_string() && item[1].is_number())
        request.adjustments.emplace_back(item[0].get<std::string>(), item[1].get<double>());
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto value = json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!value || !value->is_object()) return 0;
  // Stays an empty object when "__request" is missing or not an object, so every later lookup
  // falls back to its default.
  json::Value steer = json::Value::object();
  if (const auto it = value->find("__request"); it != value->end() && it->is_object()) steer = *it;
  auto model = tandel_core::photo::PhotoModel::from_dump_as(*value, "RAW");
  if (!model) return 0;
  model->ziv16 = flag(steer, "ziv16");
  // A deep copy taken before the first call into masks; the check at the end compares the dump
  // with it.
  const json::Value before = model->dump;

  std::optional<tandel_core::crop::Geometry> geometry;
  // Converting a negative or too large double to uint32_t is undefined, so the bounds come before
  // the cast: -5 becomes 0 and 1e9 becomes 1000000.
  const double width = std::clamp(number_or(steer, "width", 6000), 0.0, 1e6);
  if (auto g = model->geometry(static_cast<std::uint32_t>(width), 4000)) geometry = *g;
  std::vector<std::string> made;
  // The list call is evaluated once, while made is still empty; the ids gathered here then go to
  // the calls below.
  for (const auto& info : masks::list(*model, made, geometry)) made.push_back(info.id);
  masks::state_lines(*model, made, geometry);
  masks::state_lines(*model, {}, std::nullopt);
  masks::fingerprint_changes(masks::ai_fingerprints(*model), masks::ai_fingerprints(*model, "x"));
  masks::ai_results(*model, "");

  auto action = masks::Action::parse(text_or(steer, "action", "adjust"));
  const auto label = [](const masks::Kind& k, std::uint64_t n) { return std::string(k.label()) + std::to_string(n); };
  // The steered action comes first, or Adjust when its name does not parse. Create and Remove
  // follow for every input, so steering to one of them plans it twice.
  for (const auto a : {action ? *action : masks::Action{masks::Action::Adjust}, masks::Action{masks::Action::Create},
                       masks::Action{masks::Action::Remove}}) {
    // Each action is planned with the geometry and without it, six plans per input.
    for (const auto& g : {geometry, std::optional<tandel_core::crop::Geometry>{}}) {
      const auto plan = masks::plan_named(*model, g, request_of(steer, a), made, text_or(steer, "name", "x"), label);
      if (plan) {
        // A plan must hold the mask corrections key alone and report at least one change; a
        // refusal must carry a text.
        if (plan->edit.settings.size() != 1 || !plan->edit.settings.contains("MaskGroupBasedCorrections")) std::abort();
        if (plan->edit.changes.empty()) std::abort();
      } else if (plan.error().empty()) {
        std::abort();
      }
    }
  }
  if (!json::equal(before, model->dump)) std::abort();
  return 0;
}
