// One table per tagged type: its kind words, member names and fields, and
// the opening step every reader of the type shares.
#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "read.hpp"

namespace tandel_core::agent::read {

struct KindTable {
  std::string_view type;          // "StepLine", for the array-form texts
  std::string_view top_expected;  // "internally tagged enum StepLine"
  std::span<const std::string_view> words;
  std::span<const std::string_view> names;
  std::span<const std::span<const Field>> fields;
  bool trailing_optional = false;  // optional members may be left off the end of an array
  bool bare_strings = false;       // a top-level string is named without "string "
};

struct Opened {
  std::size_t kind;
  Members members;
};

inline std::expected<Opened, Error> open(const Value& v, const KindTable& t, bool by_position) {
  const Value* kv = nullptr;
  if (v.is_object()) {
    auto it = v.find("kind");
    if (it == v.end()) return std::unexpected(json::missing_field("kind"));
    kv = &*it;
  } else if (v.is_array()) {
    if (v.empty()) return std::unexpected(json::missing_field("kind"));
    kv = &v[0];
  } else {
    auto found = t.bare_strings ? describe_bare(v) : json::describe(v);
    return std::unexpected(Error{fmt::format("invalid type: {}, expected {}", found, t.top_expected)});
  }
  auto kind = kind_index(*kv, t.words, by_position);
  if (!kind) return std::unexpected(std::move(kind).error());
  auto fields = t.fields[*kind];
  auto located = locate(v, fields, t.type, t.names[*kind], t.trailing_optional);
  if (!located) return std::unexpected(std::move(located).error());
  return Opened{*kind, Members(std::move(*located), fields)};
}

}  // namespace tandel_core::agent::read
