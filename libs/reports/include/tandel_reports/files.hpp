// The one way any file of the system is written, the one whole-file read, and the tests that go with them.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "tandel_base/io_error.hpp"

namespace tandel_reports::files {

using tandel_base::IoError;

// Writes `bytes` to a fresh temporary file beside `target`, flushes it to disk
// and renames it over the target, so readers see the old content or the new,
// never a part. `mode` is the new file's permission bits before the umask;
// files that hold a secret pass 0600.
std::expected<void, IoError> write_atomic(const std::filesystem::path& target, std::string_view bytes,
                                          std::optional<mode_t> mode = std::nullopt);

// The whole file; a failed open or read is the error.
std::expected<std::string, IoError> read_whole(const std::filesystem::path& path);

// A full disk or an exceeded quota.
bool is_disk_full(const IoError& error);

// A leftover of an interrupted write_atomic: ".<name>.<pid>.<nanos>.<counter>.tmp".
bool is_temporary(std::string_view name);

// The temporary name write_atomic uses for these values.
std::string temporary_name(std::string_view file_name, long pid, std::uint32_t nanos, std::uint64_t counter);

// A fresh name of the same form with another suffix (".partial" ...): this
// process's id, the clock's sub-second nanoseconds and the shared counter,
// which grows with every call.
std::string next_temporary_name(std::string_view file_name, std::string_view suffix);

namespace testing {
// The counter value the next temporary name will take.
std::uint64_t peek_counter();
// Pins the sub-second part of temporary names, so a test can predict them.
void fix_nanos(std::optional<std::uint32_t> nanos);
}

}  // namespace tandel_reports::files
