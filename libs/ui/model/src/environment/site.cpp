// The product's web site host, set by the build from its web address.
#include "parvel_ui/environment.hpp"

namespace parvel_ui::environment {

std::string_view web_host() { return PARVEL_UI_WEB_HOST; }

}  // namespace parvel_ui::environment
