// Reports filed at most once per process. A flag is set only when its report
// reached the queue, so a report held back is tried again at the next occasion.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace tandel_reports::queue {
enum class AddOutcome;
}

namespace tandel_core::bridge {

// Files the report unless `flag` is set; sets it when the report was queued.
void report_once(bool& flag, const std::function<std::optional<tandel_reports::queue::AddOutcome>()>& file);

}  // namespace tandel_core::bridge

namespace tandel_core::editor {

inline bool PARTIAL_REPORTED = false;

// The report of settings that came without white balance, once per process.
void report_partial_settings(std::size_t keys, std::string_view colour_keys_code, std::uint32_t consecutive,
                             std::string_view phase);

}  // namespace tandel_core::editor
