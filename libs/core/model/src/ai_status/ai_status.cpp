// Lenient reading of the plug-in's AI-edit status: a field of the wrong type
// takes its default, so an odd reply never hides the settings it came with.
#include "tandel_core/ai_status.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "tandel_core/util/text.hpp"

namespace tandel_core::ai_status {
namespace {

using tandel_base::json::Value;

// Returns null for an absent key, and for a value that is no object, since find() then gives
// end(). The pointer reaches into the caller's value, so it holds only while that value lives.
const Value* member(const Value& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Only a real JSON boolean counts: null, 1 or "true" gives the fallback just as an absent key
// does.
bool flag(const Value& object, const char* key, bool fallback) {
  const Value* v = member(object, key);
  return v != nullptr && v->is_boolean() ? v->get<bool>() : fallback;
}

std::optional<std::string> trimmed_text(const Value& object, const char* key) {
  const Value* v = member(object, key);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  const std::string_view t = util::trim(v->get_ref<const std::string&>());
  if (t.empty()) return std::nullopt;
  return std::string(t);
}

// The shown name: the text after the first "=" of a translated key, nothing for
// an untranslated "$$$" key, else the text itself.
std::optional<std::string> shown_name(const Value& object) {
  const auto name = trimmed_text(object, "name");
  if (!name) return std::nullopt;
  std::string_view t = *name;
  if (const auto eq = t.find('='); eq != std::string_view::npos) {
    // "$$$/Edit/Name=Remove" gives "Remove". Nothing after the "=" leaves an empty text, refused
    // below.
    t = util::trim(t.substr(eq + 1));
  } else if (t.starts_with("$$$")) {
    return std::nullopt;
  }
  if (t.empty()) return std::nullopt;
  return std::string(t);
}

bool is_masking(const AiEdit& e) {
  // When present, the analytics name decides alone; the shown name may be translated, so it is
  // compared only without one.
  if (e.name_for_analytics) return *e.name_for_analytics == "masking";
  return e.name == "Masking";
}

}  // namespace

std::optional<AiEdit> edit(const Value& value) {
  if (!value.is_object()) return std::nullopt;
  AiEdit e;
  e.name_for_analytics = trimmed_text(value, "nameForAnalytics");
  // Must follow the line above, whose result is the second choice. The name is never empty,
  // because both lookups refuse blank text.
  e.name = shown_name(value).value_or(e.name_for_analytics.value_or("an AI edit"));
  // Each default is the quiet one: an edit with no flags counts as up to date and gives no reason
  // in state_line.
  e.ok = flag(value, "ok", true);
  e.has_update_button = flag(value, "hasUpdateButton", true);
  e.is_supported = flag(value, "isSupported", true);
  e.needs_internet_for_update = flag(value, "needsInternetForUpdate", false);
  return e;
}

std::optional<AiStatus> AiStatus::from_reply(const Value* reply) {
  // An "error" key refuses the reply whatever its value, even null.
  if (reply == nullptr || !reply->is_object() || member(*reply, "error") != nullptr) return std::nullopt;
  AiStatus status;
  // Without an "edits" array the status still exists, with an empty list; elements that are no
  // objects are skipped.
  if (const Value* edits = member(*reply, "edits"); edits != nullptr && edits->is_array())
    for (const Value& element : *edits)
      if (auto e = edit(element)) status.edits.push_back(std::move(*e));
  status.needs_update = flag(*reply, "needsUpdate", false);
  if (const Value* ms = member(*reply, "elapsedMs"); ms != nullptr && ms->is_number())
    status.elapsed_ms = ms->get<double>();
  return status;
}

std::vector<AiEdit> AiStatus::out_of_date() const {
  std::vector<AiEdit> out;
  for (const AiEdit& e : edits)
    if (!e.ok) out.push_back(e);
  return out;
}

std::optional<std::string> state_line(const std::optional<AiStatus>& status, bool pending) {
  if (!status) return std::nullopt;
  std::vector<std::string> items;
  for (const AiEdit& e : status->out_of_date()) {
    std::vector<std::string_view> reasons;
    if (pending && is_masking(e)) reasons.push_back("the masks marked [AI part not computed yet]");
    // An unsupported edit gives only this reason, even if it also lacks the button.
    if (!e.is_supported) reasons.push_back("not supported by this Lightroom");
    else if (!e.has_update_button) reasons.push_back("no Update button");
    if (e.needs_internet_for_update) reasons.push_back("needs the internet");
    // Two reasons read "Remove (no Update button, needs the internet)"; none leaves the bare name.
    items.push_back(reasons.empty() ? e.name : fmt::format("{} ({})", e.name, fmt::join(reasons, ", ")));
  }
  if (items.empty()) return std::nullopt;
  return fmt::format("AI edits Lightroom says are out of date: {}.", fmt::join(items, ", "));
}

}  // namespace tandel_core::ai_status
