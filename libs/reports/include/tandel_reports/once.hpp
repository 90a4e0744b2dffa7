// Reports filed at most once per process. A flag is set only when its report
// reached the queue, so a report held back is tried again at the next occasion.
#pragma once

#include <functional>
#include <optional>

#include "tandel_reports/queue.hpp"

namespace tandel_reports {

// Files the report unless `flag` is set; sets it when the report was queued.
void report_once(bool& flag, const std::function<std::optional<queue::AddOutcome>()>& file);

}  // namespace tandel_reports
