// The search wording's one way to a message: the active catalogue, or the
// lookup a test installed.
#pragma once

#include <string>
#include <string_view>

#include "parvel_ui/l10n.hpp"

namespace parvel_ui::search {

std::string say(std::string_view message, const l10n::Args& args = {});

}  // namespace parvel_ui::search
