// The offer of a newer version of the window, and the version the
// photographer dismissed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace parvel_ui::state {

struct UpdateOffer {
  std::optional<std::string> latest;     // the version offered now
  std::optional<std::string> dismissed;  // the last version the photographer dismissed

  // Takes the offer away and remembers its version; the version it was.
  std::optional<std::string> dismiss();
  // Offers `newest` when it is newer than the running version and than the
  // version dismissed last.
  void available_for(std::string_view current, std::string_view newest);
};

}  // namespace parvel_ui::state
