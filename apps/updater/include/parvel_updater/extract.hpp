// Unpacking a release zip into a folder, refusing whatever could reach outside
// it or swamp the disk (the Mac's ditto -x -k does the unpacking there).
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

namespace parvel_updater::macos {

struct ExtractLimits {
  std::uint64_t max_entries = 100'000;
  std::uint64_t max_ratio = 1000;       // uncompressed : compressed, per entry
  std::uint64_t max_total_factor = 4;   // all entries together : the zip's size
};

// Unpacks `zip` into `folder` (made when missing). Refused: absolute names,
// "..", backslashes, links that leave the folder, paths through a link,
// devices, FIFOs and sockets, too many entries, an entry longer than declared
// or compressed above the ratio, a total above the factor. Files are created
// new (never through a link, never over an entry); setuid, setgid and sticky
// bits are dropped. The error is the reason; what was unpacked before it stays.
std::expected<void, std::string> extract_zip(const std::filesystem::path& zip, const std::filesystem::path& folder,
                                             const ExtractLimits& limits = {});

}  // namespace parvel_updater::macos
