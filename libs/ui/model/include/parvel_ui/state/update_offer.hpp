// The offer of a newer version of the window, and the version the
// photographer dismissed.
#pragma once

#include <optional>
#include <string>

namespace parvel_ui::state {

struct UpdateOffer {
  std::optional<std::string> latest;     // the version offered now
  std::optional<std::string> dismissed;  // the last version the photographer dismissed
};

}  // namespace parvel_ui::state
