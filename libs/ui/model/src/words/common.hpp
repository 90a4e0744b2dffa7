// Small helpers the wording files share.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "parvel_ui/l10n.hpp"

namespace parvel_ui::words::detail {

inline l10n::Language language() { return l10n::current()->language(); }

// Items joined by a separator that is itself a message; none gives "".
template <typename Range>
std::string join(const Range& items, std::string_view separator_id) {
  std::string out;
  std::string separator;
  bool first = true;
  for (const auto& item : items) {
    if (!first) {
      if (separator.empty()) separator = l10n::message(separator_id);
      out += separator;
    }
    out += item;
    first = false;
  }
  return out;
}

template <class... F>
struct Visit : F... {
  using F::operator()...;
};
template <class... F>
Visit(F...) -> Visit<F...>;

}  // namespace parvel_ui::words::detail
