// The error of a component whose failures are one display text. Each component
// names its own type, so that errors of different components do not mix
// unnoticed:
//
//   struct CropErrorTag;
//   using Error = tandel_base::TextError<CropErrorTag>;
//
// A text converts to the error, so `return std::unexpected(fmt::format(...))`
// reads as before; the way back is text(), or the error itself where a
// std::string is wanted. One component's error never turns into another's
// without saying so.
#pragma once

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace tandel_base {

template <class Tag>
class [[nodiscard]] TextError {
 public:
  TextError() = default;
  TextError(std::string text) : text_(std::move(text)) {}
  TextError(const char* text) : text_(text) {}

  const std::string& text() const { return text_; }
  const std::string& message() const { return text_; }
  // Where a plain text is wanted (a message field, a report), the error reads as its text.
  operator const std::string&() const { return text_; }

  friend bool operator==(const TextError&, const TextError&) = default;
  template <class S>
    requires std::convertible_to<const S&, std::string_view>
  friend bool operator==(const TextError& error, const S& text) {
    return error.text_ == std::string_view(text);
  }
  friend std::ostream& operator<<(std::ostream& out, const TextError& error) { return out << error.text_; }

 private:
  std::string text_;
};

}  // namespace tandel_base

template <class Tag>
struct fmt::formatter<tandel_base::TextError<Tag>> : fmt::formatter<std::string_view> {
  template <class FormatContext>
  auto format(const tandel_base::TextError<Tag>& error, FormatContext& ctx) const {
    return fmt::formatter<std::string_view>::format(error.text(), ctx);
  }
};
