// A rating file from the rating queue or a chat's ratings file: any bytes read
// or refused, never a crash; a rating that reads and cleans writes back to a
// text that reads as the same rating.
#include <cstdlib>

#include "tandel_reports/feedback.hpp"
#include "tandel_reports/feedback_queue.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tandel_reports::feedback::Feedback;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::uint64_t now = 1714564800;
  auto rating = Feedback::from_json(bytes);
  if (!rating) return 0;
  (void)tandel_reports::feedback_queue::read_entry("f/x.json", rating->id.to_string(), bytes, now);
  if (tandel_reports::feedback::clean(*rating, std::string_view("/Users/ann"), now)) return 0;
  auto again = Feedback::from_json(rating->to_json());
  if (!again || !(*again == *rating)) std::abort();
  return 0;
}
