// Lightroom's AI-edit status of a photo, as the plug-in sends it with the
// develop settings, and the one line that tells the model which AI edits are
// out of date and why they cannot simply be refreshed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tandel_base/json_fwd.hpp"

namespace tandel_core::ai_status {

struct AiEdit {
  std::string name;                               // never empty
  std::optional<std::string> name_for_analytics;  // trimmed, never empty when present
  bool ok = true;                                 // false: Lightroom considers it out of date
  bool has_update_button = true;
  bool is_supported = true;
  bool needs_internet_for_update = false;
  bool operator==(const AiEdit&) const = default;
};

struct AiStatus {
  std::vector<AiEdit> edits;  // in the plug-in's order
  bool needs_update = false;
  std::optional<double> elapsed_ms;

  // The plug-in's "aiStatus" member (null when the reply had none). Not an
  // object, or an object holding "error": no status. Never fails otherwise.
  static std::optional<AiStatus> from_reply(const tandel_base::json::Value* reply);

  // The edits whose `ok` is false, in order.
  std::vector<AiEdit> out_of_date() const;

  bool operator==(const AiStatus&) const = default;
};

// One element of "edits"; none when it is not an object.
std::optional<AiEdit> edit(const tandel_base::json::Value& value);

// "AI edits Lightroom says are out of date: …." for the status a photo carries;
// `pending` says some mask has an AI part Lightroom has not computed yet. None
// without a status or without an out-of-date edit.
std::optional<std::string> state_line(const std::optional<AiStatus>& status, bool pending);

}  // namespace tandel_core::ai_status
