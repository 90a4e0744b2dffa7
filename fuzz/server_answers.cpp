// The answers of the report, rating and web-link calls.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tandel_base/json.hpp"
#include "tandel_protocol/reports.hpp"

// All three readers get the same raw text with no JSON check before them. Their results are
// dropped, since a refusal is as good as a value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)tandel_protocol::ReportResponse::from_text(text);
  (void)tandel_protocol::FeedbackResponse::from_text(text);
  (void)tandel_protocol::WebLinkResponse::from_text(text);
  return 0;
}
