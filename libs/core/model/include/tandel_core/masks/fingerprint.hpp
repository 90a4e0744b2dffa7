// Fingerprints of the results Lightroom computes by itself (AI selections,
// AI Denoise and other Enhance results, Lens Blur, spot removals), so that a
// recomputation after a step can be told to the agent.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tandel_core::photo {
class PhotoModel;
}

namespace tandel_core::masks {

// One AI selection of a mask.
struct AiPart {
  std::string name;
  bool computed = false;
  bool subtracted = false;
  bool operator==(const AiPart&) const = default;
};

// (label, digest) pairs in the order found.
using Fingerprint = std::vector<std::pair<std::string, std::string>>;

// The AI selections of the corrections whose "CorrectionID" is `id`.
std::vector<AiPart> ai_results(const photo::PhotoModel& model, std::string_view id);
// Every computed result, leaving out the correction whose "CorrectionID" is `leave_out`.
Fingerprint ai_fingerprints(const photo::PhotoModel& model, std::optional<std::string_view> leave_out = std::nullopt);
// "... was recomputed", "... disappeared", "... appeared".
std::vector<std::string> fingerprint_changes(const Fingerprint& before, const Fingerprint& after);

}  // namespace tandel_core::masks
