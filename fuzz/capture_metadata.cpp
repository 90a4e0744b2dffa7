// The plug-in's "photo.metadata" answer: any JSON object {raw, formatted} reads
// into a capture context whose sentences and date are always made.
#include <cstdint>
#include <cstdlib>

#include "tandel_base/json.hpp"
#include "tandel_core/capture/capture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tandel_core::capture;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)parse_clock(text);
  auto value = tandel_base::json::parse(text);
  if (!value || !value->is_object()) return 0;
  static const tandel_base::json::Value empty = tandel_base::json::Value::object();
  const auto raw = value->find("raw");
  const auto formatted = value->find("formatted");
  const Capture capture =
      Capture::from_metadata(raw == value->end() ? empty : *raw, formatted == value->end() ? empty : *formatted);
  const auto lines = capture.lines();
  if (lines.empty() || lines.size() > 3) std::abort();
  (void)capture.date();
  return 0;
}
