// Building one requested mask component into the object Lightroom keeps in a
// correction's "CorrectionMasks", with the refusals of what cannot be placed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "tandel_base/json_fwd.hpp"
#include "tandel_core/crop.hpp"
#include "tandel_core/masks/model.hpp"

namespace tandel_core::photo {
class PhotoModel;
}

namespace tandel_core::masks {

// The "MaskName" of a new component from its kind and 1-based position.
using LabelFn = std::function<std::string(const Kind&, std::uint64_t)>;

// The component's object (keys in byte order) and its kind, or one refusal sentence.
[[nodiscard]] std::expected<std::pair<tandel_base::json::Value, Kind>, Error> build_component(
    const Component& component, std::size_t index, const std::optional<crop::Geometry>& geometry,
    const photo::PhotoModel& model, const LabelFn& label);

// True when Upright or a Transform slider is in effect.
bool transformed(const photo::PhotoModel& model);

}  // namespace tandel_core::masks
