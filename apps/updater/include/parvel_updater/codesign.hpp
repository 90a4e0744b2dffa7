// The app bundle's own signature (the Mac's code signature does not exist
// here): a record of every entry of the bundle in
// Contents/_CodeSignature/CodeResources (JSON: identifier, team, signer,
// notarized flag; each entry's kind, mode, size and SHA-256, or link target)
// and an ed25519 signature of that record's bytes by the team's key beside it.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace parvel_updater::macos::codesign {

inline constexpr std::string_view record_path = "Contents/_CodeSignature/CodeResources";
inline constexpr std::string_view signature_path = "Contents/_CodeSignature/CodeResources.sig";
inline constexpr std::size_t max_record_bytes = 64u << 20;

struct Identity {
  std::string identifier;
  std::string team;
  std::string signer;  // the name on the Developer ID
  bool notarized = false;
  bool operator==(const Identity&) const = default;
};

struct Entry {
  enum class Kind { File, Dir, Link };
  Kind kind = Kind::File;
  std::uint32_t mode = 0;  // permission bits (files and folders)
  std::uint64_t size = 0;  // files
  std::string sha256;      // files, 64 lowercase hex digits
  std::string target;      // links
  bool operator==(const Entry&) const = default;
};

struct Record {
  Identity identity;
  std::map<std::string, Entry> entries;  // by path below the bundle, "/"-separated
  bool operator==(const Record&) const = default;
};

// Reads a record strictly (unknown or repeated members, bad kinds, a hash that
// is not 64 hex digits, a path that leaves the bundle: refused).
std::expected<Record, std::string> parse_record(std::string_view text);
std::string write_record(const Record& record);

// The record of the bundle as it lies on disk, for signing it. Refuses what a
// valid bundle may not hold (setuid or setgid bits, devices, outward links).
std::expected<Record, std::string> seal(const std::filesystem::path& bundle, Identity identity);

// The team whose key signs bundles: the build's, or in a test build the one
// the test seam names.
struct Team {
  std::string id;
  std::array<std::uint8_t, 32> key{};
};
Team signing_team();

// What codesign's designated requirement asks: the identifier and the team.
struct Requirement {
  std::string identifier;
  std::string team;
};
std::string designated_requirement(std::string_view identifier, std::string_view team);
std::optional<Requirement> parse_requirement(std::string_view text);

// Verifies the bundle's signature with the team's key and checks that the
// bundle matches its record exactly; with a requirement, also identifier and
// team. The error is the reason, one or more lines.
std::expected<Record, std::string> check(const std::filesystem::path& bundle, const Requirement* requirement);

}  // namespace parvel_updater::macos::codesign
