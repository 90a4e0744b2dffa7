// The pixel size of a JPEG from its frame header, without decoding it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace bridge_client::jpeg {

// (width, height), or none for anything that is not a JPEG with a readable frame header.
std::optional<std::pair<std::uint16_t, std::uint16_t>> dimensions(std::string_view bytes);

}  // namespace bridge_client::jpeg
