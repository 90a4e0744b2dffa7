// The Camera Raw profiles installed on this computer: finding and reading their
// XMP files, the Look value Lightroom applies, their names in Lightroom's
// language, and choosing or searching them by name for the agent.
#pragma once

#include <compare>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tandel_base/json_fwd.hpp"
#include "tandel_core/profiles/local_names.hpp"
#include "tandel_core/lang/language.hpp"

namespace tandel_core::glossary {
class Strings;
}

namespace tandel_core::profiles {

// Where a profile was found; Adobe's own first.
enum class Source : std::uint8_t { Adobe, Photographer };

struct Profile {
  std::string name;   // never empty
  std::string group;  // empty when the file has none
  std::string uuid;
  std::filesystem::path path;
  std::optional<std::string> camera_model;
  Source source = Source::Adobe;
  bool grayscale = false;
  bool supports_amount = false;
  bool scene_referred = true;
  bool gain_map = false;

  bool operator==(const Profile&) const = default;
};

using Attributes = std::vector<std::pair<std::string, std::string>>;

// ---- Installed profiles ----

// The folders searched, with their sources, in order.
std::vector<std::pair<std::filesystem::path, Source>> default_dirs();
// Appends every .xmp file below the folder (links to folders followed, each folder once).
void walk(const std::filesystem::path& folder, std::vector<std::filesystem::path>& paths);
// The profiles of the folders, first file of each UUID kept, sorted by source, group, name.
std::vector<Profile> scan(const std::vector<std::pair<std::filesystem::path, Source>>& folders);
// The process-wide list, read on first use.
const std::vector<Profile>& installed();

std::optional<Profile> parse(std::string_view text, const std::filesystem::path& path, Source source);
// The crs attributes of the first rdf:Description start tag, in file order, unescaped.
Attributes attributes(std::string_view text);
// The XMP alternative text of a crs element (the x-default item, else the first).
std::optional<std::string> alt_text(std::string_view text, std::string_view attribute);
// XML character references replaced, in one pass.
std::string unescape(std::string_view text);

// ---- Looks ----

// The "Look" value for the profile; an error text when its file cannot be read.
[[nodiscard]] std::expected<tandel_base::json::Value, std::string> look(const Profile& profile,
                                                          const tandel_base::json::Value* current, double amount);
tandel_base::json::Value look_from(std::string_view text, const Profile& profile,
                                   const tandel_base::json::Value* current, double amount);

// ---- Choosing and searching ----

// A found profile, or the refusal text for the model.
using Found = std::variant<const Profile*, std::string>;

bool choosable(const Profile& profile);
std::string group_label(const Profile& profile);
std::string slash_key(std::string_view text);
std::string full_key(const Profile& profile);
std::optional<std::string> strip_no_group(std::string_view text);
const Profile* newest(const std::vector<const Profile*>& candidates, const std::optional<std::string>& preferred_uuid);

Found find(const std::vector<Profile>& profiles, std::string_view name, const std::optional<std::string>& preferred_uuid);
std::string search_in(const std::vector<Profile>& profiles, std::string_view query, std::size_t limit,
                      const LocalNames* names);
std::string grouped(const std::vector<const Profile*>& listed, const std::vector<const Profile*>& all, bool groups_only,
                    std::size_t limit, const LocalNames* names);
std::vector<std::string> compact_items(const std::vector<std::string>& names);
std::string compact_in(const std::vector<std::string>& names, const LocalNames* local);
std::size_t words_matched(const Profile& profile, const std::vector<std::string>& words, const LocalNames* names);
std::vector<std::string> query_words(std::string_view query);

}  // namespace tandel_core::profiles
