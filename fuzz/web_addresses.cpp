// The web-app address functions over any text: never a crash, and a sign-in
// link only on the same origin with the 43-character shape.
#include <cstddef>
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tandel_api_client/device.hpp"
#include "tandel_api_client/reports.hpp"

// Feeds one input to the address functions, most of them only to see that they return. Just an
// address that is_link_to accepts is examined further: it is taken apart again here and any
// mismatch aborts, while a refusal is not questioned.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace d = tandel_api_client::device;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Split: base, then address, then a language tag.
  const auto a = text.find('\n');
  const std::string_view base = text.substr(0, a);
  // Having no line feed needs its own branch: npos + 1 wraps to 0, so substr would hand the whole
  // text back as the address as well as the base.
  const std::string_view rest = a == std::string_view::npos ? std::string_view{} : text.substr(a + 1);
  const auto b = rest.find('\n');
  const std::string_view address = rest.substr(0, b);
  const std::string_view lang = b == std::string_view::npos ? std::string_view{} : rest.substr(b + 1);

  (void)d::web_page(base, address);
  (void)d::localized_path(address, lang);
  (void)d::with_lang(address, lang);
  (void)d::localized_url(base, address, lang);
  (void)tandel_api_client::web_host(address);
  (void)tandel_api_client::is_web_link_path(address);
  if (d::is_link_to(base, address)) {
    const auto link = address.find("/link/");
    if (link == std::string_view::npos) std::abort();
    const auto token = address.substr(address.rfind('/') + 1);
    if (token.size() != 43) std::abort();
    for (char c : token)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') std::abort();
    // The token's character check already rules out ? and # after the last slash; this one extends
    // that to the part before it.
    if (address.find_first_of("?#") != std::string_view::npos) std::abort();
    auto parsed_base = tandel_api_client::Url::parse(base);
    auto parsed = tandel_api_client::Url::parse(address);
    if (!parsed_base || !parsed || parsed_base->origin() != parsed->origin()) std::abort();
  }
  return 0;
}
