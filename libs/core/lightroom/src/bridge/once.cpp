// Reports filed once per process.
#include "tandel_core/bridge/once.hpp"

#include <fmt/format.h>

#include "tandel_reports/queue.hpp"
#include "tandel_reports/reporter.hpp"

namespace tandel_core::editor {

// Files one report when develop.get gives settings without white balance. The work sits in a
// closure handed to report_once with the PARTIAL_REPORTED flag, so once a report is filed, later
// calls with other counts add nothing.
void report_partial_settings(std::size_t keys, std::string_view colour_keys_code, std::uint32_t consecutive,
                             std::string_view phase) {
  tandel_reports::reporter::report_once(PARTIAL_REPORTED, [&] {
    return tandel_reports::reporter::report(
        "partial_settings",
        fmt::format("develop.get gave settings without white balance ({} keys, {}); {} reads, {}", keys,
                    colour_keys_code, consecutive, phase),
        {{"method", "develop.get"},
         {"keys", keys},
         {"code", colour_keys_code},
         {"consecutive", consecutive},
         {"phase", phase}});
  });
}

}  // namespace tandel_core::editor
