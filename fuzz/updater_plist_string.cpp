// plist_string over arbitrary text and keys: no crash, and a value found is
// never longer than the text it came from.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parvel_updater/verify.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  // The first line is the key, the rest the property list.
  const auto nl = all.find('\n');
  const auto key = all.substr(0, nl == std::string_view::npos ? 0 : nl);
  const auto xml = nl == std::string_view::npos ? all : all.substr(nl + 1);
  if (auto v = parvel_updater::macos::plist_string(xml, key); v && v->size() > xml.size()) std::abort();
  (void)parvel_updater::macos::parse_info_lua_version(all);
  return 0;
}
