// What aims a bridge request at one photo.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tandel_core::bridge {

struct PhotoRef {
  std::optional<std::string> uuid;
  std::int64_t photo_id = 0;

  bool operator==(const PhotoRef&) const = default;
};

}  // namespace tandel_core::bridge
