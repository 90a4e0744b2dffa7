// Version, OsVersion and the channel file on any text; a version read is written back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_update/channel.hpp"
#include "tandel_update/version.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tandel_update;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto v = version::Version::from_str(text)) {
    if (v->to_string() != text) std::abort();
  } else {
    (void)v.error().message();
  }
  (void)version::Version::parse_lenient(text);
  if (auto os = version::OsVersion::from_str(text)) {
    if (!(version::OsVersion::from_str(os->to_string()) == *os)) std::abort();
  }
  (void)channel::parse(text);
  return 0;
}
