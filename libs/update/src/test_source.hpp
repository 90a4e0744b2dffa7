// The test build's seam: these variables may replace the download base, the
// trusted keys and the root certificates. Compiled only with
// TANDEL_UPDATER_TEST_SOURCE; a release build holds none of it.
#pragma once

#if TANDEL_UPDATER_TEST_SOURCE
namespace tandel_update::source::test {
// "https://127.0.0.1:PORT"
inline constexpr const char* download_base_var = "ZIV_TANDEL_UPDATER_TEST_DOWNLOAD_BASE";
// "id:64hex[,id:64hex...]"; an empty value is an empty table.
inline constexpr const char* keys_var = "ZIV_TANDEL_UPDATER_TEST_KEYS";
// Path of a PEM file that replaces the built-in roots.
inline constexpr const char* ca_file_var = "ZIV_TANDEL_UPDATER_TEST_CA_FILE";
}  // namespace tandel_update::source::test
#endif
