// Reports of failed worker commands.
#include "parvel_ui/reports/filing.hpp"

#include "tandel_reports/reporter.hpp"

namespace parvel_ui::reports {

// Failures that are not reportable end here silently; the others carry their detail as message and
// the phase as context.
void command_failed(std::string_view phase, const tandel_core::failure::Failure& failure) {
  if (!failure.reportable()) return;
  tandel_reports::reporter::report("turn_failed", failure.detail, {{"phase", phase}});
}

}  // namespace parvel_ui::reports
