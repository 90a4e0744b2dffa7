// Forward declaration of the JSON value, for headers that only pass values around.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace tandel_base::json {
using Value = nlohmann::json;
struct Error;
class Writer;
class Object;
}
