// Reading a profile file (facts and look value) never crashes, whatever the text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_base/json.hpp"
#include "tandel_core/profiles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  namespace profiles = tandel_core::profiles;
  const auto profile = profiles::parse(text, "/fuzz.xmp", profiles::Source::Adobe);
  // A profile that reads must have a name and keep the path it was given; a refused text carries
  // on with the fallback below.
  if (profile && (profile->name.empty() || profile->path != "/fuzz.xmp")) std::abort();
  (void)profiles::alt_text(text, "Group");
  (void)profiles::unescape(text);
  const profiles::Profile fallback{.name = "x", .uuid = "u"};
  // Runs even when parse refused the text, and must still return an object with "Parameters".
  const auto look = profiles::look_from(text, profile ? *profile : fallback, nullptr, 1.0);
  if (!look.is_object() || !look.contains("Parameters")) std::abort();
  (void)tandel_base::json::dump(look);
  return 0;
}
