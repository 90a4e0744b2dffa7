// The server-sent-event parser. Lines end at LF (one CR before it is dropped);
// each line is decoded as UTF-8 only once whole, so a character split between
// chunks decodes intact. Consumed bytes leave the buffer once per push.
#include "anthropic/sse.hpp"

#include <cstring>

#include "tandel_base/utf8.hpp"

namespace anthropic::sse {

namespace {

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    // Plain ASCII eight bytes at a time: the common case of a JSON payload.
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, s.data() + i, 8);
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    if (tandel_base::utf8::next(s, i) == tandel_base::utf8::replacement) {
      // U+FFFD itself is valid; anything else decoding to it was not.
      if (i - start != 3 || std::memcmp(s.data() + start, "\xEF\xBF\xBD", 3) != 0) return false;
    }
  }
  return true;
}

}  // namespace

std::vector<SseEvent> SseParser::push(std::string_view chunk) {
  std::vector<SseEvent> out;
  push_into(chunk, out);
  return out;
}

void SseParser::push_into(std::string_view chunk, std::vector<SseEvent>& out) {
  if (overflowed_) return;
  if (buffer_.empty()) {
    // Parse straight from the chunk; keep only its unfinished tail.
    const std::size_t used = lines(chunk, out);
    if (!overflowed_) buffer_.assign(chunk.substr(used));
  } else {
    buffer_.append(chunk);
    const std::size_t used = lines(buffer_, out);
    if (!overflowed_) buffer_.erase(0, used);
  }
  if (!overflowed_ && buffer_.size() > limit_) overflow();
}

std::size_t SseParser::lines(std::string_view bytes, std::vector<SseEvent>& out) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const void* lf = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
    if (lf == nullptr) break;
    const std::size_t end = static_cast<const char*>(lf) - bytes.data();
    std::size_t len = end - pos;
    if (len > 0 && bytes[pos + len - 1] == '\r') --len;
    line(bytes.substr(pos, len), out);
    pos = end + 1;
    if (overflowed_) break;
  }
  return pos;
}

void SseParser::line(std::string_view bytes, std::vector<SseEvent>& out) {
  std::string sanitized;
  std::string_view text = bytes;
  if (!valid_utf8(bytes)) {
    sanitized = tandel_base::utf8::sanitize(bytes);
    text = sanitized;
  }
  if (text.empty()) {
    auto data = std::move(data_);
    auto event = std::move(event_);
    data_.reset();
    event_.reset();
    if (data) out.push_back(SseEvent{std::move(event), std::move(*data)});
    return;
  }
  if (text.front() == ':') return;
  const std::size_t colon = text.find(':');
  const std::string_view name = text.substr(0, colon);
  std::string_view value = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  if (name == "data") {
    if (!data_) {
      data_.emplace(value);
    } else {
      data_->push_back('\n');
      data_->append(value);
    }
    if (data_->size() > limit_) overflow();
  } else if (name == "event") {
    event_.emplace(value);
  }
}

void SseParser::overflow() {
  overflowed_ = true;
  buffer_.clear();
  buffer_.shrink_to_fit();
  data_.reset();
  event_.reset();
}

}  // namespace anthropic::sse
