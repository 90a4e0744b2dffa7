// The one rule for links inside an unpacked or signed app.
#pragma once

#include <cstddef>
#include <string_view>

namespace parvel_updater {

// Whether a link `depth` folders below the top, pointing at `target`, stays
// inside. Going up is allowed only before the first step down: after "b/" a
// ".." would leave whatever "b" stands for, and "b" may be a link to a
// shallower place, so "b/.." is refused whatever it looks like.
inline bool link_stays_inside(std::size_t depth, std::string_view target) {
  if (target.empty() || target.front() == '/') return false;
  bool down = false;
  std::size_t pos = 0;
  while (pos <= target.size()) {
    const auto slash = target.find('/', pos);
    const auto part = target.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
    if (part == "..") {
      if (depth == 0 || down) return false;
      --depth;
    } else if (!part.empty() && part != ".") {
      down = true;
      ++depth;
    }
    if (slash == std::string_view::npos) break;
    pos = slash + 1;
  }
  return true;
}

}  // namespace parvel_updater
