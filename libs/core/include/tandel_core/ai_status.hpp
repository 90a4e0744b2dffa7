// Lightroom's status of a photo's AI edits, as the plug-in reports it. The
// photo model carries one when its holder has it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tandel_core::ai_status {

struct AiEdit {
  std::string name;
  std::optional<std::string> name_for_analytics;
  bool ok = true;
  bool has_update_button = true;
  bool is_supported = true;
  bool needs_internet_for_update = false;

  bool operator==(const AiEdit&) const = default;
};

struct AiStatus {
  std::vector<AiEdit> edits;
  bool needs_update = false;
  std::optional<double> elapsed_ms;

  bool operator==(const AiStatus&) const = default;
};

}  // namespace tandel_core::ai_status
