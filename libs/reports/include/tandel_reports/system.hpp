// The system facts a report carries: the operating system, the architecture
// and the home folder used for scrubbing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tandel_reports::system {

// The operating system's name and version. Linux stand-in for the macOS system
// version file: /etc/os-release (PRETTY_NAME, else NAME VERSION_ID), "Linux"
// when it gives nothing.
std::string os();

// The name in the text of an os-release file, or none.
std::optional<std::string> os_release_name(std::string_view text);

// The ProductVersion of a macOS system version property list (1 to 16 digits
// and dots), or none.
std::optional<std::string> product_version(std::string_view plist);

// The processor architecture this program was built for.
std::string_view arch();

// HOME when its trimmed form has at least 2 characters.
std::optional<std::string> home();

}  // namespace tandel_reports::system
