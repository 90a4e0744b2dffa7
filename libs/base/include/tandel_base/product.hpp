// The product's constants, shared by every library and both programs.
#pragma once

#include <string_view>

#include "tandel_base/build_config.hpp"

namespace tandel_base::product {

// The product's own access tokens: "tndl_" followed by 43 characters.
inline constexpr std::string_view token_short = "tndl";
inline constexpr std::string_view token_prefix = "tndl_";
inline constexpr std::size_t token_body_length = 43;

// The model provider's API keys begin with this.
inline constexpr std::string_view provider_key_prefix = "sk-ant-";

// Who calls the server.
inline constexpr std::string_view window_client = "ziv-tandel-window";
inline constexpr std::string_view agent_client = "tandel-core";
inline constexpr std::string_view version = build::version;

inline constexpr std::string_view server_url = build::server_url;
inline constexpr std::string_view web_url = build::web_url;
inline constexpr std::string_view download_url = build::download_url;

}  // namespace tandel_base::product
