// Judging a downloaded release before it may be installed: unpack it, then
// the bundle identifier, the versions of the app and its plug-in, the helper,
// the signature against our designated requirement and the assessment.
// Fail-closed: a tool that is absent or fails is a refusal, never a skip.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "parvel_updater/tools.hpp"
#include "tandel_update/version.hpp"

namespace parvel_updater::macos {

inline constexpr std::string_view bundle_id = "com.olvank.lrctandel.app";
inline constexpr std::string_view app_name = "Parvel.app";
inline constexpr std::string_view extract_prefix = "extract-";
inline constexpr std::string_view helper_in_app = "Contents/Helpers/parvel-updater";
inline constexpr std::string_view plugin_in_app = "Contents/Resources/Parvel.lrplugin";

// Our designated requirement, with the signing team in effect.
std::string designated_requirement();

// codesign --verify --deep --strict against our requirement; the Output whatever the exit.
std::expected<Output, std::string> codesign_verify(Tools& tools, const std::filesystem::path& path);

// Judges spctl's assessment text (its output followed by its error output).
std::expected<void, std::string> check_spctl(std::string_view text, bool ok);

// The property list at `path` as XML (a binary one converted through plutil).
std::optional<std::string> read_plist_xml(Tools& tools, const std::filesystem::path& path);
// The string value of `key`: a plain text search, with the five XML entities undone.
std::optional<std::string> plist_string(std::string_view xml, std::string_view key);
// The display version of an Info.lua's first "VERSION = {" line.
std::optional<tandel_update::version::Version> parse_info_lua_version(std::string_view text);

std::expected<void, std::string> check_bundle(Tools& tools, const std::filesystem::path& app,
                                              const tandel_update::version::Version& version);

// Unpacks `zip` into a fresh extraction folder of `work` (leftover ones are
// swept first) and checks the app in it. Gives the app's path; on failure the
// folder is gone and the text begins with the zip's file name.
std::expected<std::filesystem::path, std::string> extract_and_check(Tools& tools, const std::filesystem::path& work,
                                                                    const std::filesystem::path& zip,
                                                                    const tandel_update::version::Version& version);

// Removes the extraction folder holding `app`, errors ignored.
void remove_extraction(const std::filesystem::path& app);

}  // namespace parvel_updater::macos
