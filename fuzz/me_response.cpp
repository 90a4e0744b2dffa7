// The account record of GET /v1/me: any bytes either read or fail, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tandel_protocol/me.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto me = tandel_protocol::MeResponse::from_text(text);
  if (me) {
    (void)me->billing();
    (void)tandel_protocol::photo_search_entitled_at(me->plan, me->period_end, me->balance_micro_credits.value_or(0), 0);
  }
  return 0;
}
