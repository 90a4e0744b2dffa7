// server.json as read at start-up, and its written form read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_api_client/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tandel_api_client::settings::ServerSettings;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto s = ServerSettings::parse(text);
  if (s) {
    auto again = ServerSettings::parse(s->to_text());
    if (!again || !(*again == *s)) std::abort();
    if (s->signed_in_at) (void)tandel_api_client::settings::unix_seconds(*s->signed_in_at);
  }
  return 0;
}
