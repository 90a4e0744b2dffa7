// A streamed answer from arbitrary bytes: the event parser gives the same events
// however the body is split, and the stream never crashes or holds more than
// its bounds.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "anthropic/stream.hpp"
#include "anthropic/sse.hpp"
#include "tandel_base/utf8.hpp"

namespace {

using namespace anthropic;

class Chunks final : public stream::Body {
 public:
  explicit Chunks(std::deque<std::string> chunks) : chunks_(std::move(chunks)) {}
  std::optional<stream::BodyItem> next(std::optional<stream::TimePoint>, const Cancel&) override {
    if (chunks_.empty()) return stream::BodyItem(stream::BodyEnd{});
    auto c = std::move(chunks_.front());
    chunks_.pop_front();
    return stream::BodyItem(std::move(c));
  }

 private:
  std::deque<std::string> chunks_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned step = 1 + data[0] % 17;  // the split, taken from the input
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);

  std::deque<std::string> chunks;
  for (std::size_t pos = 0; pos < body.size(); pos += step) chunks.emplace_back(body.substr(pos, step));

  // The shared UTF-8 check, word-at-a-time over ASCII, agrees with decoding
  // character by character.
  bool valid = true;
  for (std::size_t pos = 0; pos < body.size() && valid;) {
    const std::size_t at = pos;
    if (tandel_base::utf8::next(body, pos) == tandel_base::utf8::replacement)
      valid = pos - at == 3 && body.substr(at, 3) == "\xEF\xBF\xBD";
  }
  if (tandel_base::utf8::valid(body) != valid) std::abort();

  sse::SseParser whole(4096), split(4096), uneven(4096);
  auto expected = whole.push(body);
  std::vector<sse::SseEvent> got;
  for (const auto& c : chunks) split.push_into(c, got);
  if (!whole.overflowed() && !split.overflowed() && got != expected) std::abort();
  // Pieces of 1 to 8 bytes, their sizes read from the body itself.
  got.clear();
  for (std::size_t pos = 0, n = 0; pos < body.size(); pos += n) {
    n = 1 + static_cast<unsigned char>(body[pos]) % 8;
    uneven.push_into(body.substr(pos, n), got);
  }
  if (!whole.overflowed() && !uneven.overflowed() && got != expected) std::abort();

  stream::MessageStream s(std::make_unique<Chunks>(std::move(chunks)), std::string("req"), std::nullopt, {},
                          stream::StreamLimits{4096, 4096});
  auto answer = std::move(s).finish();
  if (answer) (void)answer->text();
  else (void)answer.error().display();
  return 0;
}
