// The window's network runtime.
#include "parvel_ui/net.hpp"

namespace parvel_ui::net {

std::expected<std::shared_ptr<Net>, tandel_base::IoError> Net::make() {
  return std::shared_ptr<Net>(new Net());
}

}  // namespace parvel_ui::net
