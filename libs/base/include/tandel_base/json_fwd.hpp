// Forward declaration of the JSON value, for headers that only pass values
// around, and the error every reader returns (small, so callers of a declared
// reader need nothing heavier).
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tandel_base::json {
using Value = nlohmann::json;
class Writer;
class Object;

struct Error {
  std::string message;
  std::size_t line = 0;  // 1-based; 0 when the error is not tied to a place in a text
  std::size_t column = 0;

  // "message at line L column C", or the message alone.
  std::string display() const;
  bool operator==(const Error&) const = default;
};
}  // namespace tandel_base::json
