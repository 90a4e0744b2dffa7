// The scrubber on any bytes: valid UTF-8 out, no control characters left, and
// the cuts keep their limits.
#include <cstdlib>

#include "tandel_base/utf8.hpp"
#include "tandel_reports/scrub.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace scrub = tandel_reports::scrub;
  namespace utf8 = tandel_base::utf8;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first line, when there is one, plays the home folder.
  const auto nl = input.find('\n');
  const std::string_view home = nl == std::string_view::npos ? std::string_view() : input.substr(0, nl);
  const std::string out = scrub::scrub(scrub::home(input, home));
  if (!utf8::valid(out)) std::abort();
  for (char32_t c : utf8::decode(out))
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0x7F && c <= 0x9F)) std::abort();
  const std::size_t n = size % 64;
  if (utf8::length(scrub::cut(out, n)) > std::max<std::size_t>(n, 1)) std::abort();
  const std::string bytes = scrub::cut_bytes(out, n);
  if (bytes.size() > n || !utf8::valid(bytes)) std::abort();
  return 0;
}
