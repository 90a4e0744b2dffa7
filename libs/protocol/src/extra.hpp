// The members of an answer that its record does not name, kept as they came.
#pragma once

#include <initializer_list>
#include <string_view>

#include "tandel_protocol/client_info.hpp"

namespace tandel_protocol::detail {

inline Extra others(const tandel_base::json::Value& object, std::initializer_list<std::string_view> known) {
  Extra extra;
  for (const auto& [key, value] : object.items()) {
    bool seen = false;
    for (auto k : known) seen = seen || k == key;
    if (!seen) extra.emplace(key, value);
  }
  return extra;
}

}  // namespace tandel_protocol::detail
