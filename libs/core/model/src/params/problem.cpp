// The display form of a refusal.
#include "tandel_core/problem.hpp"

#include <fmt/format.h>

namespace tandel_core::edit {

std::string Problem::display() const { return fmt::format("{}: {}", subject, message); }

}  // namespace tandel_core::edit
