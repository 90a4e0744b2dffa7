// The batch being built by the edit check, shared by its steps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tandel_core/edit.hpp"
#include "tandel_core/photo.hpp"
#include "tandel_core/params/json_member.hpp"

namespace tandel_core::edit::detail {

struct Batch {
  std::vector<Problem> problems;
  std::vector<Change> changes;
  std::vector<std::string> notes;
  tandel_base::json::Value settings = tandel_base::json::Value::object();
};

using params::detail::is_false;
using params::detail::is_true;
using params::detail::member;
using params::detail::number_of;
using params::detail::text_of;

// A number as JSON: an integer when the slider has no decimals.
tandel_base::json::Value number_value(double value, std::uint8_t decimals);

// The profile step, run before the adjustments.
void profile_step(const photo::PhotoModel& model, const EditRequest& request, const Context& context,
                  bool target_grey, Batch& batch);

// The Black and White slider after it passed the slider check; false when the adjustment ends here.
bool treatment_rule(const photo::PhotoModel& model, const EditRequest& request, const Context& context,
                    const params::ParamSpec& param_spec, double value, std::optional<double> current, Batch& batch);

// The tone-curve step, run after the white-balance companion.
void curve_step(const photo::PhotoModel& model, const std::vector<CurveEdit>& curves, Batch& batch);

}  // namespace tandel_core::edit::detail
