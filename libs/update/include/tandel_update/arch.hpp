// This Mac's processor family and the platform a release is for.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace tandel_update::arch {

enum class Arch { Arm64, X86_64 };
enum class PlatformKind { Mac, Windows };

// "arm64" / "x86_64", as manifests list them.
std::string_view manifest_name(Arch arch);
// "Arm64" / "X86_64".
std::string_view debug_name(Arch arch);

std::expected<Arch, std::string> this_mac();

}  // namespace tandel_update::arch
