// The readers of answer headers and the address parser: a parsed address's
// text parses again to the same address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_api_client/client.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace api = tandel_api_client;
  const std::string value(reinterpret_cast<const char*>(data), size);
  (void)api::retry_after({{"retry-after", value}});
  (void)api::request_id({{"request-id", value}});
  (void)api::parse_latest(value);
  (void)api::parse_version(value);
  (void)api::check_url(value);
  (void)api::is_loopback_url(value);
  if (auto url = api::Url::parse(value); url && (url->scheme == "http" || url->scheme == "https")) {
    auto again = api::Url::parse(url->text());
    if (!again || again->text() != url->text()) std::abort();
  }
  return 0;
}
