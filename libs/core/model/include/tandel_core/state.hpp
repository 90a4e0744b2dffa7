// The photo told to the model: its settings as one English text, and the
// changes between an earlier and a later state as lines.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tandel_core/crop.hpp"
#include "tandel_core/photo.hpp"

namespace tandel_core::capture {
struct Capture;
}

namespace tandel_core::state {

// Every line, joined with line feeds: context, capture, panels, curves, masks, AI edits.
std::string describe_with_masks(const photo::PhotoModel& model, const photo::PhotoInfo* info,
                                const capture::Capture* capture, std::span<const std::string> made,
                                const std::optional<crop::Geometry>& geometry);
// The photo line, the profile line, then the Lightroom 16 and not-changeable lines when they apply.
std::vector<std::string> context_lines(const photo::PhotoModel& model, const photo::PhotoInfo* info);
// One line per described panel, then the point-curve line.
std::vector<std::string> settings_lines(const photo::PhotoModel& model);

// One line per change from the earlier to the later state; empty when nothing changed.
std::vector<std::string> differences(const photo::PhotoModel& earlier, const photo::PhotoModel& later);

}  // namespace tandel_core::state
