// A file in the report queue's folder: any bytes are kept as an entry or
// refused, never a crash; a kept entry is sendable, and cleaning any report
// that reads gives one that is sendable or a refusal text.
#include <cstdlib>

#include "tandel_reports/queue.hpp"
#include "tandel_reports/time.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace queue = tandel_reports::queue;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::uint64_t now = 1714564800;  // 2024-05-01T12:00:00Z
  auto report = tandel_reports::Report::from_json(bytes);
  if (!report) return 0;
  if (auto entry = queue::read_entry("q/x.json", report->id.to_string(), bytes, now)) {
    if (queue::sendable(entry->report)) std::abort();
  }
  (void)queue::key(*report);
  if (!queue::clean(*report, std::string_view("/Users/ann"), now)) {
    if (queue::sendable(*report)) std::abort();
    auto again = tandel_reports::Report::from_json(report->to_json());
    if (!again || queue::sendable(*again)) std::abort();
  }
  return 0;
}
