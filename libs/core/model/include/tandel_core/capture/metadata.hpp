// A photo's capture metadata as the plug-in's "photo.metadata" answer gives it.
#pragma once

#include "tandel_base/json.hpp"

namespace tandel_core::capture {

struct Metadata {
  tandel_base::json::Value raw = tandel_base::json::Value::object();        // empty when missing or not an object
  tandel_base::json::Value formatted = tandel_base::json::Value::object();  // likewise
};

}  // namespace tandel_core::capture
