// Reports filed once per process.
#include "tandel_reports/once.hpp"

namespace tandel_reports {

void report_once(bool& flag, const std::function<std::optional<queue::AddOutcome>()>& file) {
  if (flag) return;
  if (file()) flag = true;
}

}  // namespace tandel_reports
