// Report files from the queue folder: any bytes read or refused, and a report
// that reads writes back to a text that reads as the same report.
#include <cstdlib>

#include "tandel_reports/report.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tandel_reports::Report;
  auto report = Report::from_json(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!report) return 0;
  auto again = Report::from_json(report->to_json());
  if (!again || !(*again == *report)) std::abort();
  return 0;
}
