// The low-disk watch: the lowest drive among the folders Lightroom needs,
// cached, and its English wording.
#include "tandel_core/disk.hpp"

#include <fmt/format.h>

#include "tandel_reports/disk.hpp"
#include "tandel_reports/reporter.hpp"

namespace tandel_core::disk {

// Finds the drive with the least room among some folders, remembers the finding for a while and
// words it for the user. DiskWatch::check answers from last_ until interval_ has passed, then
// calls lowest, which puts its questions to a DiskProbe; RealDisk is the probe for real drives.
// The LowDisk that results feeds the texts and report_low_disk, which leaves the drive's name out.
std::string free_text(std::uint64_t b) {
  const Size size = Size::of(b);
  if (size.unit == Size::Unit::Mb) return fmt::format("{} MB", size.count);
  // The count is in tenths, so 39 reads as 3.9 GB.
  return fmt::format("{}.{} GB", size.count / 10, size.count % 10);
}

std::string LowDisk::english(bool again) const {
  return fmt::format(
      "Your disk \u201c{}\u201d is almost full ({} free). Lightroom can\u2019t make previews of your photos until there "
      "is more room{}",
      drive, free_text(free_bytes), again ? ": free some space, then try again." : ": free some space.");
}

std::string LowDisk::english_at_open() const {
  return fmt::format(
      "Your disk \u201c{}\u201d is almost full ({} free). Lightroom needs room to make previews of your photos: free "
      "some space before you edit.",
      drive, free_text(free_bytes));
}

std::optional<std::uint64_t> RealDisk::free_bytes(const std::filesystem::path& folder) const {
  auto r = tandel_reports::disk::free_bytes(folder);
  if (!r) return std::nullopt;
  return *r;
}

std::optional<std::string> RealDisk::drive_name(const std::filesystem::path& folder) const {
  return tandel_reports::disk::volume_name(folder);
}

std::optional<LowDisk> lowest(const std::vector<std::filesystem::path>& folders, const DiskProbe& probe) {
  std::optional<LowDisk> found;
  for (const auto& folder : folders) {
    std::optional<std::filesystem::path> dir;
    // Climbs from the folder to its nearest existing parent, since a folder not made yet still
    // belongs to a drive. An error from is_directory counts as not a directory.
    for (auto p = folder;; p = p.parent_path()) {
      std::error_code ec;
      if (!p.empty() && std::filesystem::is_directory(p, ec)) {
        dir = p;
        break;
      }
      // An absolute path ends at the root, which is its own parent, and a relative one runs out to
      // empty; without this test the loop would not end.
      if (p.empty() || p == p.parent_path()) break;
    }
    if (!dir) continue;
    const auto free = probe.free_bytes(*dir);
    // Unknown space is passed over, exactly THRESHOLD is not low, and of two equal folders the
    // first stays.
    if (!free || *free >= THRESHOLD || (found && *free >= found->free_bytes)) continue;
    found = LowDisk{probe.drive_name(*dir).value_or(dir->string()), *free};
  }
  return found;
}

std::optional<LowDisk> DiskWatch::check(Instant now, const std::vector<std::filesystem::path>& folders,
                                        const DiskProbe& probe) {
  // Never means no check yet, while NothingLow is a finding too and is reused in the same way.
  if (!std::holds_alternative<Never>(last_)) {
    // A time before the last check counts as age zero, so the finding is reused.
    const auto age = now > checked_at_ ? now - checked_at_ : Instant::duration::zero();
    if (age < interval_) {
      if (auto* low = std::get_if<LowDisk>(&last_)) return *low;
      return std::nullopt;
    }
  }
  auto finding = lowest(folders, probe);
  checked_at_ = now;
  if (finding) last_ = *finding;
  else last_ = NothingLow{};
  return finding;
}

// Units are decimal and the division cuts off: 999'999'999 bytes give 999 MB, 1'000'000'000 give
// ten tenths of a GB.
Size Size::of(std::uint64_t bytes) {
  if (bytes < 1'000'000'000) return {Unit::Mb, bytes / 1'000'000};
  return {Unit::TenthsGb, bytes / 100'000'000};
}

void report_low_disk(const LowDisk& low, std::string_view phase) {
  tandel_reports::reporter::report_once(REPORTED, [&] {
    return tandel_reports::reporter::report("turn_failed", "a drive Lightroom's previews need is almost full",
                                            {{"code", "disk_full"}, {"free_mb", low.free_bytes / 1'000'000}, {"phase", phase}});
  });
}

}  // namespace tandel_core::disk
