// Reports filed at most once per process. A flag is set only when its report
// reached the queue, so a report held back is tried again at the next occasion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tandel_reports/reporter.hpp"

namespace tandel_core::editor {

inline tandel_reports::reporter::OnceFlag PARTIAL_REPORTED;

// The report of settings that came without white balance, once per process.
void report_partial_settings(std::size_t keys, std::string_view colour_keys_code, std::uint32_t consecutive,
                             std::string_view phase);

}  // namespace tandel_core::editor
