// Signed test apps for the updater's tests: a Parvel.app bundle (Info.plist in
// XML or binary form, the plug-in's Info.lua, a helper, fake-window as its
// parvel-window), sealed and signed with a test team's key, and zipped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tandel_testing/update_host.hpp"

namespace tandel_testing::test_apps {

// A signing team of the tests; its key replaces the build's through the test seam.
struct Team {
  std::string id = "TSTTEAM042";
  update_host::KeyPair key;
  std::string key_hex() const { return key.public_hex(); }
};
Team make_team(std::string id = "TSTTEAM042");

// The environment of the test seam that makes the updater trust `team`:
// pairs of (variable, value) to set in this process or pass to a child.
std::vector<std::pair<std::string, std::string>> team_env(const Team& team);
// Sets them in this process for as long as the object lives.
class TrustTeam {
 public:
  explicit TrustTeam(const Team& team);
  ~TrustTeam();
  TrustTeam(const TrustTeam&) = delete;
  TrustTeam& operator=(const TrustTeam&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct AppRecipe {
  std::string version = "1.2.3";     // Info.plist's CFBundleShortVersionString
  std::string plugin_version;        // the plug-in's Info.lua; empty: `version`
  std::string identifier = "com.olvank.lrctandel.app";
  bool binary_plist = false;
  std::filesystem::path helper;      // becomes Contents/Helpers/parvel-updater; empty: a small script
  std::filesystem::path window;      // becomes Contents/MacOS/parvel-window; empty: fake-window
  std::string signer = "Olvank Test Labs";
  bool notarized = true;
  bool stored = false;               // zip entries stored, not deflated: quick for large programs
};

// Path of the built fake-window program.
std::filesystem::path fake_window_program();

// Builds `folder`/Parvel.app (unsigned) and gives its path.
std::filesystem::path build_app(const std::filesystem::path& folder, const AppRecipe& recipe);
// Seals the bundle as it lies and signs the record with the team's key;
// `team_id` is the team the record names (normally the team's own).
void sign_app(const std::filesystem::path& app, const Team& team, const AppRecipe& recipe);
void sign_app(const std::filesystem::path& app, const Team& team, const AppRecipe& recipe, const std::string& team_id);
// Zips the bundle as "Parvel.app/..." entries, links kept as links, modes kept;
// `stored`: without compression.
void zip_app(const std::filesystem::path& app, const std::filesystem::path& zip, bool stored = false);

struct Artifact {
  std::filesystem::path zip;
  std::string sha256;  // lowercase hex
  std::uint64_t size = 0;
  std::string version;
};
// Builds, signs and zips an app in `folder` (the zip is "Parvel-<version>.zip").
Artifact make_artifact(const std::filesystem::path& folder, const AppRecipe& recipe, const Team& team);

// A release on the stand-in download host: the package at
// "/mac/<version>/Parvel-<version>-mac.zip" and the channel's manifest
// ("/update/<channel>.json") with its detached signature by `release_key`.
// The reader's download base (the test seam's) must be the host's base.
struct Published {
  std::string manifest;
  std::string signature;
  std::string package_path;
};
Published publish(update_host::Host& host, const update_host::KeyPair& release_key, const Artifact& artifact,
                  const std::string& channel, std::uint64_t serial, const std::string& min_macos = "12.0");

// SHA-256 of a file, lowercase hex.
std::string sha256_file(const std::filesystem::path& path);

// What fake-window records under HOME: "fake-window.txt" holds "<version> <pid>\n";
// creating "fake-window.hang" makes it hang in its exit after SIGTERM.
inline constexpr std::string_view fake_window_record = "fake-window.txt";
inline constexpr std::string_view fake_window_hang = "fake-window.hang";

}  // namespace tandel_testing::test_apps
