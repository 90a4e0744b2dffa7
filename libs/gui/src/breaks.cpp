// Boundaries of a text asked of ICU near the places asked about.
#include "parvel_ui/gui/breaks.hpp"

#include <algorithm>
#include <cstdint>

#include "tandel_base/utf8.hpp"

namespace parvel_ui::gui {

// Answers whether a byte offset of a UTF-8 text is a boundary, and which boundary lies before or
// after it. Queries try the ASCII shortcut first and go through icu() only when it cannot decide;
// icu() binds the text to the iterator on first need. Without a usable iterator, steps go by whole
// UTF-8 characters.
Boundaries::~Boundaries() {
  if (opened_) utext_close(&ut_);
}

// Reads first + 1, so callers keep that below the text's size. CR LF is the one ASCII pair that
// forms a single cluster.
bool Boundaries::ascii_pair(std::size_t first) const {
  const auto a = static_cast<unsigned char>(text_[first]);
  const auto b = static_cast<unsigned char>(text_[first + 1]);
  return a < 0x80 && b < 0x80 && !(a == '\r' && b == '\n');
}

UBreakIterator* Boundaries::icu() {
  if (!opened_ && source_ != nullptr) {
    UErrorCode status = U_ZERO_ERROR;
    utext_openUTF8(&ut_, text_.data(), static_cast<int64_t>(text_.size()), &status);
    ubrk_setUText(source_, &ut_, &status);
    // Set even when opening failed, so a failure is not retried on each query.
    opened_ = true;
    icu_ = U_SUCCESS(status);
  }
  return icu_ ? source_ : nullptr;
}

bool Boundaries::at(std::size_t byte) {
  if (byte == 0 || byte >= text_.size() || (clusters_ && ascii_pair(byte - 1))) return true;
  UBreakIterator* it = icu();
  return it == nullptr || ubrk_isBoundary(it, static_cast<int32_t>(byte)) != 0;
}

std::size_t Boundaries::before(std::size_t byte) {
  if (byte <= 1) return 0;
  byte = std::min(byte, text_.size());
  // In "abc", before(3) tests 'b' and 'c' and gives 2.
  if (clusters_ && byte >= 2 && ascii_pair(byte - 2)) return byte - 1;
  UBreakIterator* it = icu();
  if (it == nullptr) {
    std::size_t start = byte - 1;
    while (start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80) --start;
    return start;
  }
  const int32_t b = ubrk_preceding(it, static_cast<int32_t>(byte));
  return b == UBRK_DONE ? 0 : static_cast<std::size_t>(b);
}

std::size_t Boundaries::after(std::size_t byte) {
  if (byte + 1 >= text_.size()) return text_.size();
  if (clusters_ && ascii_pair(byte)) return byte + 1;
  UBreakIterator* it = icu();
  if (it == nullptr) {
    tandel_base::utf8::next(text_, byte);
    return byte;
  }
  const int32_t b = ubrk_following(it, static_cast<int32_t>(byte));
  return b == UBRK_DONE ? text_.size() : static_cast<std::size_t>(b);
}

// With clusters, 'e' followed by U+0301 takes bytes 0 to 2, so start(1) gives 0.
std::size_t Boundaries::start(std::size_t byte) {
  if (byte >= text_.size()) return text_.size();
  return at(byte) ? byte : before(byte);
}

}  // namespace parvel_ui::gui
