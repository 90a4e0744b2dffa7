// parse_info_lua_version over arbitrary text: no crash, and a version found is
// written in the text exactly as it reads back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parvel_updater/verify.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto v = parvel_updater::macos::parse_info_lua_version(text)) {
    if (text.find("\"" + v->to_string() + "\"") == std::string_view::npos) std::abort();
  }
  return 0;
}
