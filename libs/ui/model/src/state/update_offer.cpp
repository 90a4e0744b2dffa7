// The offer of a newer version: made when the server names one, withdrawn
// when the photographer dismisses it.
#include <utility>

#include "parvel_ui/state/update_offer.hpp"
#include "tandel_api_client/updates.hpp"

namespace parvel_ui::state {

std::optional<std::string> UpdateOffer::dismiss() {
  auto offered = std::exchange(latest, std::nullopt);
  if (offered) dismissed = offered;
  return offered;
}

void UpdateOffer::available_for(std::string_view current, std::string_view newest) {
  using tandel_api_client::updates::is_newer;
  const bool offer = is_newer(current, newest) && (!dismissed || is_newer(*dismissed, newest));
  latest = offer ? std::optional<std::string>(newest) : std::nullopt;
}

}  // namespace parvel_ui::state
