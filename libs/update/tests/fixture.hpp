// A valid manifest under the test download base, and ways to change it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tandel_update/source.hpp"

namespace update_test {

// The .test ending is reserved and does not resolve in public DNS, so a stray request would reach
// no real host.
inline constexpr const char* test_base = "https://dl.example.test";

// The default base is read anew at each call, so a test that replaces the base must set the
// variable first. Both URLs sit in the folder of version 1.12.0, and a test that changes a version
// has to change the URL with it.
inline nlohmann::ordered_json valid_manifest(const std::string& base = tandel_update::source::download_base()) {
  return {
      {"schema", 1},
      {"channel", "stable"},
      {"serial", 7},
      {"published_at", "2025-03-01T10:00:00Z"},
      {"mac",
       {{"version", "1.12.0"},
        {"build", 1200},
        {"min_macos", "13.0"},
        {"arch", {"arm64", "x86_64"}},
        {"app",
         {{"url", base + "/mac/1.12.0/Parvel-1.12.0-mac.zip"},
          {"sha256", std::string(64, 'a')},
          {"size", 1000}}}}},
      {"windows",
       {{"version", "1.12.0"},
        {"build", 1200},
        {"min_windows", "10.0.19041"},
        {"signed", true},
        {"setup", {{"url", base + "/windows/1.12.0/Parvel-1.12.0.exe"}, {"sha256", std::string(64, 'b')}, {"size", 2000}}}}},
  };
}

}  // namespace update_test
