// The plain sentences of failures. Only two kinds show the failure's own
// (English) detail; every other kind has a fixed sentence.
#include <charconv>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state/wording.hpp"
#include "parvel_ui/words.hpp"
#include "tandel_core/disk.hpp"

namespace parvel_ui::state {
namespace {

namespace id = l10n::id;
using tandel_core::failure::Failure;
using K = tandel_core::failure::FailureKind;

// Succeeds only when the whole text is decimal digits. from_chars skips no spaces and takes no
// sign for an unsigned type, and the end check refuses trailing characters, so "12 " and "+12"
// both give nullopt. Empty text and a number too big for 64 bits come back as an error code and
// give nullopt too.
std::optional<std::uint64_t> errors_digits(std::string_view text) {
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// A failure keeps the full disk as the core's English sentence; the drive and
// its free space are read back from it so the window can word them itself.
// Sizes are whole megabytes or tenths of gigabytes, so the bytes read back
// word to the same figure.
std::optional<tandel_core::disk::LowDisk> errors_low_disk(std::string_view text) {
  // These three pieces have to match the core's sentence byte for byte, curly quotes included. If
  // that wording changes, the parse gives nullopt and plain_error falls back to disk_full().
  constexpr std::string_view open = "Your disk \u201c";
  constexpr std::string_view close = "\u201d is almost full (";
  constexpr std::string_view free_end = " free).";
  if (!text.starts_with(open)) return std::nullopt;
  // Searched from the right, so a drive name that itself contains the closing piece is still kept
  // whole.
  const std::size_t drive_end = text.rfind(close);
  // The second test keeps the length drive_end - open.size() below from wrapping around.
  if (drive_end == std::string_view::npos || drive_end < open.size()) return std::nullopt;
  const std::string_view rest = text.substr(drive_end + close.size());
  const std::size_t size_end = rest.find(free_end);
  if (size_end == std::string_view::npos) return std::nullopt;
  const std::string_view size = rest.substr(0, size_end);
  tandel_core::disk::LowDisk low;
  low.drive = std::string(text.substr(open.size(), drive_end - open.size()));
  if (size.ends_with(" MB")) {
    // The 3 is the length of the unit with its space. "850 MB" leaves "850" and becomes
    // 850'000'000 bytes; 1000 and above is refused.
    const auto mb = errors_digits(size.substr(0, size.size() - 3));
    if (!mb || *mb >= 1000) return std::nullopt;
    low.free_bytes = *mb * 1'000'000;
  } else if (size.ends_with(" GB")) {
    const std::string_view gb = size.substr(0, size.size() - 3);
    const std::size_t point = gb.find('.');
    // Demands exactly one character after the point: in "12.3" the point is at 2 and the size is
    // 4. Both "12." and "12.34" are refused.
    if (point == std::string_view::npos || point + 2 != gb.size()) return std::nullopt;
    const auto whole = errors_digits(gb.substr(0, point));
    const auto tenth = errors_digits(gb.substr(point + 1));
    // The cap on the whole part keeps the product below within 64 bits: at the limit it is about
    // 1.0e18, while the type holds about 1.8e19.
    if (!whole || !tenth || *whole > 1'000'000'000) return std::nullopt;
    // Counts in tenths to stay in integers: "12.3 GB" gives (120 + 3) * 100'000'000 =
    // 12'300'000'000 bytes.
    low.free_bytes = (*whole * 10 + *tenth) * 100'000'000;
  } else {
    return std::nullopt;
  }
  return low;
}

}  // namespace

// An absent code compares unequal to the literal, so it takes the general sentence.
std::string stale_image_words(const std::optional<std::string>& code) {
  return l10n::message(code == "AI_UPDATE_PENDING" ? id::error_stale_image_ai : id::error_stale_image);
}

std::string disk_full() { return l10n::message(id::error_disk_full); }

std::string restart_lightroom() { return l10n::message(id::error_restart_lightroom); }

// Each case returns directly except Other, which breaks out to the sentence after the switch. A
// value that no case names would end there as well.
std::string plain_error(const Failure& failure) {
  switch (failure.kind) {
    case K::OtherPhoto: return l10n::message(id::error_other_photo);
    case K::StaleImage: return stale_image_words(failure.code);
    case K::AiUpdatePending: return l10n::message(id::error_ai_update_pending);
    case K::Unreachable: return l10n::message(id::error_unreachable);
    case K::SignInUnchecked: return l10n::message(id::error_sign_in_unchecked);
    case K::ServerSlow: return l10n::message(id::error_server_slow);
    case K::CallInProgress: return l10n::message(id::error_call_in_progress);
    case K::UnsupportedClient: return l10n::message(id::error_unsupported_client);
    case K::OutOfCredits: return l10n::message(id::error_out_of_credits);
    case K::Unauthorized: return l10n::message(id::error_not_signed_in);
    case K::Busy: return l10n::message(id::error_busy);
    case K::CannotTake: return l10n::message(id::error_cannot_take);
    case K::ServerFailed: return l10n::message(id::error_server_failed);
    case K::Crashed: return l10n::message(id::error_crashed);
    case K::DiskFull: {
      if (failure.low_disk) {
        // The drive and size are named only when the failure carries the core's sentence and it
        // parses. Otherwise control drops to the fixed sentence below, so a failed parse is never
        // visible as an error.
        if (auto low = errors_low_disk(*failure.low_disk)) return words::low_disk_error(*low);
      }
      return disk_full();
    }
    case K::WindowBehind: return l10n::message(id::error_window_behind);
    case K::PluginBehind: return restart_lightroom();
    case K::NoBridge: return l10n::message(id::error_no_bridge);
    case K::NotAnswering:
    case K::ReadTimedOut: return l10n::message(id::error_not_answering);
    case K::NoTargetPhoto: return l10n::message(id::error_no_target_photo);
    case K::OriginalMissing: return l10n::message(id::error_original_missing);
    case K::CouldNotRead: return l10n::message(id::error_could_not_read);
    case K::Lightroom: return l10n::message(id::error_lightroom, {{"detail", failure.detail}});
    case K::Other: break;
  }
  return l10n::message(id::error_other, {{"detail", failure.detail}});
}

}  // namespace parvel_ui::state
