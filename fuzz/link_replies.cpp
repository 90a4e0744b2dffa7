// Plug-in replies to the indexer's link: a wire answers every operation with
// the input, and each typed operation reads it by its rules without a crash,
// and without taking any file the reply names outside the thumbnail folder.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <algorithm>
#include <string_view>

#include "tandel_base/json.hpp"
#include "tandel_search/indexer/link.hpp"
#include "tandel_testing/fake_wire.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tandel_search::indexer::link::BridgeLink;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto value = tandel_base::json::parse(text);
  if (!value) return 0;
  auto wire = std::make_shared<tandel_testing::FakeWire>();
  wire->answer = [&](const tandel_testing::FakeWire::Call&) -> tandel_testing::FakeWire::Reply { return *value; };
  wire->held = size % 3 == 0;
  wire->handshakes = size % 2;
  BridgeLink link(wire);
  (void)link.hello();
  (void)link.info();
  (void)link.check();
  const auto* ids = value->is_object() && value->contains("photoIds") ? &(*value)["photoIds"] : nullptr;
  if (auto page = link.page(std::nullopt, 0, 100, (size & 1) != 0)) {
    // Only integer elements of an array are kept.
    if (!page->photo_ids.empty() && (ids == nullptr || !ids->is_array() || page->photo_ids.size() > ids->size()))
      std::abort();
  }
  (void)link.rows_by_id({1, 2, 3});
  (void)link.find(tandel_base::json::Value::object());
  (void)link.current();
  (void)link.end_scan("scan");
  // Paths in a reply are refused unless they are fresh JPEG files, so the
  // fuzzer cannot make the link read or delete anything of this machine's.
  auto thumbs = link.thumbnails({1, 2, 3, 4, 5, 6, 7, 8, 9});
  if (thumbs) {
    const auto* list = value->is_object() && value->contains("thumbnails") ? &(*value)["thumbnails"] : nullptr;
    const std::size_t most = list != nullptr && list->is_array() ? list->size() : 1;
    if (thumbs->rendered.size() > std::max<std::size_t>(most, 1)) std::abort();
  }
  (void)link.renders_at_once();
  return 0;
}
