// The window's own check for a newer version: the small manifest the web app
// publishes, fetched without credentials and read for this computer's release.
#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tandel_base/json_fwd.hpp"
#include "tandel_update/arch.hpp"

namespace tandel_api_client::updates {

using tandel_update::arch::Arch;

inline constexpr std::size_t manifest_cap = 65536;

// Only tests change these.
struct CheckSetup {
  std::optional<std::filesystem::path> ca_file;
  std::chrono::nanoseconds connect_timeout = std::chrono::seconds(10);
  std::chrono::nanoseconds whole_timeout = std::chrono::seconds(10);
};

// The newest version for this computer, none when there is no release for it.
std::expected<std::optional<std::string>, std::string> latest_for_this_platform(std::string_view web_base);
std::expected<std::optional<std::string>, std::string> latest_at(std::string_view manifest_address,
                                                                 const CheckSetup& setup = {});

// ZIV_TANDEL_UPDATE_MANIFEST when set and not blank, else the web app's manifest.
std::string manifest_url(std::string_view web_base);
std::string manifest_url_from(std::string_view web_base, std::optional<std::string_view> override_address);

std::expected<std::optional<std::string>, std::string> parse_manifest(std::string_view bytes);
std::expected<std::optional<std::string>, std::string> parse_manifest_for(std::string_view bytes,
                                                                          std::string_view platform_key,
                                                                          std::optional<Arch> arch);
bool mac_runs_on(const tandel_base::json::Value& platform, std::optional<Arch> arch);
std::optional<Arch> this_mac();

// Numbers, not texts, are compared; an unreadable version is never newer.
bool is_newer(std::string_view current, std::string_view candidate);

}  // namespace tandel_api_client::updates
