// Planning one mask request of the agent (create, adjust or remove a mask)
// into the new value of "MaskGroupBasedCorrections", or the reasons it is refused.
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_core/edit.hpp"
#include "tandel_core/masks/component.hpp"

namespace tandel_core::masks {

class Action {
 public:
  enum Kind : std::uint8_t { Create, Adjust, Remove };

  constexpr Action(Kind kind = Create) : kind_(kind) {}
  constexpr operator Kind() const { return kind_; }

  [[nodiscard]] static std::expected<Action, Error> parse(std::string_view text);

 private:
  Kind kind_;
};

struct LocalRequest {
  std::string mask;  // number, "#" and number, or name; unused by Create
  std::vector<Component> components;
  std::vector<std::pair<std::string, double>> adjustments;  // slider name as given, value
  Action action;
};

struct MaskEdit {
  edit::ValidEdit edit;  // settings: exactly "MaskGroupBasedCorrections"
  std::string name;      // CorrectionName of the mask acted on
  std::optional<std::string> id;       // its CorrectionID; none after Remove
  std::optional<std::string> created;  // Create only
  bool ai = false;                     // an AI selection was built
};

[[nodiscard]] std::expected<MaskEdit, std::vector<edit::Problem>> plan_named(const photo::PhotoModel& model,
                                                               const std::optional<crop::Geometry>& geometry,
                                                               const LocalRequest& request,
                                                               std::span<const std::string> made,
                                                               std::string_view description, const LabelFn& label);

}  // namespace tandel_core::masks
