// AI-result fingerprints of a settings object and the sentences of their changes.
#include "tandel_core/masks/fingerprint.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "masks/json_access.hpp"
#include "tandel_core/photo.hpp"

namespace tandel_core::masks {
namespace {

namespace json = tandel_base::json;

// Returns the address of the element in the list itself, not of a copy: fingerprint_changes()
// compares addresses to recognise repeats. The pointer is valid as long as the list is not
// changed.
const Fingerprint::value_type* first_with(const Fingerprint& list, const std::string& label) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == label; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

// Corrections that share the id each add their parts, in stored order. An id that is not found
// gives an empty list.
std::vector<AiPart> ai_results(const photo::PhotoModel& model, std::string_view id) {
  std::vector<AiPart> out;
  for (const json::Value* correction : corrections(model.dump)) {
    if (!text_equals(member(*correction, "CorrectionID"), id)) continue;
    const json::Value* masks = components_of(*correction);
    if (masks == nullptr) continue;
    for (const auto& c : *masks) {
      if (!text_equals(member(c, "What"), "Mask/Image")) continue;
      const std::string* name = text_of(member(c, "MaskName"));
      const json::Value* error = member(c, "ErrorReason");
      // Only an integer other than 0 counts as a failure. A missing reason, a text or a float such
      // as 3.0 does not.
      const bool failed = error != nullptr && (error->is_number_integer() || error->is_number_unsigned()) &&
                          !is_integer(error, 0);
      // A part counts as computed when its digest is a text and no failure is recorded, so a
      // digest left beside an error is not enough.
      out.push_back(AiPart{name != nullptr ? *name : "?", text_of(member(c, "MaskDigest")) != nullptr && !failed,
                           is_integer(member(c, "MaskBlendMode"), 1)});
    }
  }
  return out;
}

Fingerprint ai_fingerprints(const photo::PhotoModel& model, std::optional<std::string_view> leave_out) {
  Fingerprint out;
  std::size_t position = 0;
  for (const json::Value* correction : corrections(model.dump)) {
    // Counted before the left-out mask is skipped, so that an unnamed third mask is "Mask 3" with
    // or without the omission. Otherwise its label would shift and two fingerprints could not be
    // compared.
    ++position;
    if (leave_out && text_equals(member(*correction, "CorrectionID"), *leave_out)) continue;
    const json::Value* masks = components_of(*correction);
    if (masks == nullptr) continue;
    const std::string* mask_name = text_of(member(*correction, "CorrectionName"));
    const std::string label = mask_name != nullptr ? *mask_name : fmt::format("Mask {}", position);
    for (const auto& c : *masks) {
      const std::string* digest = text_of(member(c, "MaskDigest"));
      // A part without a digest leaves no entry, so its first result later shows up as "appeared".
      if (digest == nullptr) continue;
      const std::string* name = text_of(member(c, "MaskName"));
      out.emplace_back(fmt::format("mask \"{}\" ({})", label, name != nullptr ? *name : "?"), *digest);
    }
  }
  static constexpr std::pair<std::string_view, std::string_view> TOP[] = {
      {"FilterList", "AI Denoise or another Enhance result"},
      {"LensBlur", "Lens Blur"},
      {"RetouchAreas", "spot heals and removals"},
  };
  // These have no digest of their own, so their whole JSON text stands in for one, and a
  // difference anywhere in it counts as recomputed.
  for (const auto& [key, label] : TOP)
    if (const json::Value* v = model.get(key)) out.emplace_back(std::string(label), json::dump(*v));
  return out;
}

// Goes through the old list first, then adds what is new. Before {A: 1, B: 2} and after {A: 3, C:
// 4} give "A was recomputed", "B disappeared", "C appeared".
std::vector<std::string> fingerprint_changes(const Fingerprint& before, const Fingerprint& after) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const auto& [label, digest] = before[i];
    if (first_with(before, label) != &before[i]) continue;  // a repeated label: the first one counts
    const auto* now = first_with(after, label);
    if (now == nullptr) out.push_back(label + " disappeared");
    else if (now->second != digest) out.push_back(label + " was recomputed");
  }
  for (const auto& [label, digest] : after)
    if (first_with(before, label) == nullptr) out.push_back(label + " appeared");
  return out;
}

}  // namespace tandel_core::masks
