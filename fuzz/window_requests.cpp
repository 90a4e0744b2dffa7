// The open- and start-request readers on any bytes: a request or none, never
// a crash, and a request read back from its own file form is the same request.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parvel_ui/instance.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace instance = parvel_ui::instance;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto open = instance::OpenRequest::parse(text); open && std::isfinite(open->requested_at)) {
    if (instance::OpenRequest::parse(open->to_text()) != open) std::abort();
  }
  if (const auto start = instance::StartRequest::parse(text); start && std::isfinite(start->requested_at)) {
    if (instance::StartRequest::parse(start->to_text()) != start) std::abort();
  }
  (void)instance::is_request_argument(text);
  return 0;
}
