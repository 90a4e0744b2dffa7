// The web app's sign-in answers: the code, the token and an OAuth error body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_base/json.hpp"
#include "tandel_protocol/device.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto code = tandel_protocol::DeviceCode::from_text(text)) (void)code->sign_in_page();
  (void)tandel_protocol::DeviceToken::from_text(text);
  const auto e = tandel_protocol::OAuthError::read(text);
  if (e.words(400).empty()) std::abort();
  return 0;
}
