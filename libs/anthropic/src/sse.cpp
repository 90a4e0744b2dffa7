// The server-sent-event parser. Lines end at LF (one CR before it is dropped);
// each line is decoded as UTF-8 only once whole, so a character split between
// chunks decodes intact. Consumed bytes leave the buffer once per push, and
// only the bytes a push adds are searched for a line end: the buffer before
// them holds none, so a long line in small pieces costs time in its length.
#include "anthropic/sse.hpp"

#include <algorithm>
#include <cstring>

#include "tandel_base/utf8.hpp"

namespace anthropic::sse {

std::vector<SseEvent> SseParser::push(std::string_view chunk) {
  std::vector<SseEvent> out;
  push_into(chunk, out);
  return out;
}

void SseParser::push_into(std::string_view chunk, std::vector<SseEvent>& out) {
  if (overflowed_ || chunk.empty()) return;
  if (buffer_.empty()) {
    // Parse straight from the chunk; keep only its unfinished tail.
    const std::size_t used = lines(chunk, out);
    if (!overflowed_) buffer_.assign(chunk.substr(used));
  } else {
    // The buffer holds no line end: a chunk without one only lengthens it.
    const std::size_t searched = buffer_.size();
    buffer_.append(chunk);
    if (std::memchr(chunk.data(), '\n', chunk.size()) != nullptr) {
      const std::size_t used = lines(buffer_, out, searched);
      if (!overflowed_) buffer_.erase(0, used);
    }
  }
  if (!overflowed_ && buffer_.size() > limit_) overflow();
}

std::size_t SseParser::lines(std::string_view bytes, std::vector<SseEvent>& out, std::size_t searched) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t from = std::max(pos, searched);
    const void* lf = std::memchr(bytes.data() + from, '\n', bytes.size() - from);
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
  if (!tandel_base::utf8::valid(bytes)) {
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
