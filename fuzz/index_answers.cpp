// The photo-index answers: the first byte picks the record, the rest is the
// answer body. Any bytes either read or fail, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tandel_protocol/index.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  namespace pi = tandel_protocol::index;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      if (auto s = pi::IndexStatus::from_text(text); s && s->run) (void)s->run->state.text();
      break;
    case 1:
      if (auto u = pi::UploadResponse::from_text(text)) (void)u->run_state.text();
      break;
    case 2:
      if (auto p = pi::ResultsPage::from_text(text))
        for (const auto& item : p->items) (void)item.state.text();
      break;
    default: (void)pi::AckResponse::from_text(text); break;
  }
  return 0;
}
