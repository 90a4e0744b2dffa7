// Text form of the edit records.
#include <fmt/format.h>

#include "tandel_core/edit.hpp"

namespace tandel_core::edit {

std::string Problem::display() const { return fmt::format("{}: {}", subject, message); }

}  // namespace tandel_core::edit
