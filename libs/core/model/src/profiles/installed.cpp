// Finding and reading Camera Raw profile files. XMP is read with plain text
// searches: only the shapes profile files are written in are understood.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "bridge_client/portfile.hpp"
#include "tandel_base/utf8.hpp"
#include "profiles/attribute.hpp"
#include "tandel_core/profiles.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::profiles {
namespace fs = std::filesystem;

// Finds XMP files and turns those that describe a look into Profile records. scan walks each
// folder, reads the files in path order and lets parse build a record from attributes and
// alt_text; a file that fails at some step is passed over without an error. The first profile with
// a given UUID is kept, so folder order matters, and here the application's own folder comes
// before the photographer's. installed runs the scan once and keeps its list, so files added later
// do not appear in it.
std::vector<std::pair<fs::path, Source>> default_dirs() {
  std::vector<std::pair<fs::path, Source>> dirs{
      {"/Applications/Adobe Lightroom Classic/Adobe Lightroom Classic.app/Contents/Resources/Settings/Adobe/Profiles",
       Source::Adobe}};
  if (const auto support = bridge_client::portfile::application_support()) {
    dirs.emplace_back(*support / "Adobe" / "CameraRaw" / "Settings", Source::Photographer);
    dirs.emplace_back(*support / "Adobe" / "CameraRaw" / "ImportedSettings", Source::Photographer);
  }
  return dirs;
}

namespace {

// Deep enough for any real settings tree; a guard against pathological ones.
constexpr int MAX_DEPTH = 32;

// Setting bit 0x20 turns an ASCII capital into its small letter, so .xmp, .XMP and .Xmp all match.
bool xmp_extension(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext.size() == 4 && ext[0] == '.' && (ext[1] | 0x20) == 'x' && (ext[2] | 0x20) == 'm' &&
         (ext[3] | 0x20) == 'p';
}

// Folders already entered, by device and inode, so a link back into the tree
// is not followed round and round.
using Seen = std::set<std::pair<dev_t, ino_t>>;

// Returns true only on the first visit. stat follows links, so a link and its target share one
// identity; a folder that cannot be examined counts as not to be entered.
bool enter(const fs::path& folder, Seen& seen) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return false;
  return seen.emplace(info.st_dev, info.st_ino).second;
}

// Appends matching files from the folder and its subfolders. The start folder has depth 0, so
// folders at depth 32 are still read and those at 33 are not. A folder reachable by two routes is
// listed once, under the route met first.
void walk_in(const fs::path& folder, std::vector<fs::path>& paths, Seen& seen, int depth) {
  if (depth > MAX_DEPTH || !enter(folder, seen)) return;
  std::error_code error;
  // The error_code forms are used so that an unreadable folder ends only its own listing instead
  // of throwing; paths collected before that are kept.
  fs::directory_iterator it(folder, error);
  if (error) return;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) return;
    const auto& entry = *it;
    std::error_code kind_error;
    if (entry.is_directory(kind_error)) {  // follows links
      walk_in(entry.path(), paths, seen, depth + 1);
    } else if (!kind_error && xmp_extension(entry.path())) {
      paths.push_back(entry.path());
    }
  }
}

std::optional<std::string> read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file with invalid UTF-8 is refused whole, so the text searches and the names taken from them
  // work on well-formed text.
  if (in.bad() || !tandel_base::utf8::valid(bytes)) return std::nullopt;
  return bytes;
}

bool name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Reads the digits of a character reference: "41" is 65 in base 16 and 41 in base 10. One leading
// plus is allowed; no digits, a foreign character or a value beyond 32 bits gives nullopt.
std::optional<std::uint32_t> parse_code(std::string_view digits, int base) {
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    // Checked after each digit, so value is at most 0xFFFFFFFF before the next multiplication and
    // the 64-bit arithmetic cannot overflow.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace

void walk(const fs::path& folder, std::vector<fs::path>& paths) {
  Seen seen;
  walk_in(folder, paths, seen, 0);
}

std::vector<Profile> scan(const std::vector<std::pair<fs::path, Source>>& folders) {
  std::vector<Profile> kept;
  std::set<std::string, std::less<>> uuids;
  for (const auto& [folder, source] : folders) {
    std::vector<fs::path> paths;
    walk(folder, paths);
    // Directory listings come in no set order. Sorting makes it predictable which of two files
    // with the same UUID in one folder tree is kept.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
      const auto text = read_text(path);
      if (!text) continue;
      auto profile = parse(*text, path, source);
      // The UUID is recorded only after a successful parse, so a rejected file cannot block a good
      // one that comes later.
      if (!profile || !uuids.insert(profile->uuid).second) continue;
      kept.push_back(std::move(*profile));
    }
  }
  // Being stable, the sort leaves profiles with equal source, group and name in the order in which
  // they were found.
  std::stable_sort(kept.begin(), kept.end(), [](const Profile& a, const Profile& b) {
    return std::tie(a.source, a.group, a.name) < std::tie(b.source, b.group, b.name);
  });
  return kept;
}

const std::vector<Profile>& installed() {
  static const std::vector<Profile> list = scan(default_dirs());
  return list;
}

// Requires PresetType "Look", a name that is not empty and a UUID attribute; without one of these
// the file is not a profile. The remaining fields have fallbacks.
std::optional<Profile> parse(std::string_view text, const fs::path& path, Source source) {
  const auto attrs = attributes(text);
  const auto* preset = first_attribute(attrs, "PresetType");
  if (preset == nullptr || *preset != "Look") return std::nullopt;
  auto name = alt_text(text, "Name");
  if (!name || name->empty()) return std::nullopt;
  const auto* uuid = first_attribute(attrs, "UUID");
  if (uuid == nullptr) return std::nullopt;
  Profile profile;
  profile.name = std::move(*name);
  profile.group = alt_text(text, "Group").value_or("");
  profile.uuid = *uuid;
  profile.path = path;
  // An empty restriction is treated like a missing one, so camera_model is set only when there is
  // a model to name.
  if (const auto* model = first_attribute(attrs, "CameraModelRestriction"); model != nullptr && !model->empty()) {
    profile.camera_model = *model;
  }
  profile.source = source;
  const auto* grayscale = first_attribute(attrs, "ConvertToGrayscale");
  profile.grayscale = grayscale != nullptr && *grayscale == "True";
  const auto* amount = first_attribute(attrs, "SupportsAmount");
  profile.supports_amount = amount != nullptr && *amount == "True";
  const auto* scene = first_attribute(attrs, "SupportsSceneReferred");
  // Here absence counts as yes and only "False" turns it off, the opposite of SupportsAmount
  // above, which needs an explicit "True".
  profile.scene_referred = scene == nullptr || *scene != "False";
  // Only the presence of the attribute counts; its value is not looked at.
  profile.gain_map = first_attribute(attrs, "ProfileGainTableMap") != nullptr;
  return profile;
}

// Collects the crs: attributes of the first rdf:Description tag in the order written:
// crs:UUID="AB" gives the pair UUID and AB. Repeated names are all kept, and first_attribute then
// picks the earliest. Without such a tag the list is empty.
Attributes attributes(std::string_view text) {
  Attributes attrs;
  const auto start = text.find("<rdf:Description");
  if (start == std::string_view::npos) return attrs;
  const auto close = text.find('>', start);
  std::string_view tag = text.substr(start, close == std::string_view::npos ? std::string_view::npos : close - start);
  for (;;) {
    const auto prefix = tag.find("crs:");
    if (prefix == std::string_view::npos) break;
    // The 4 is the length of "crs:", and the 2 added to eq further down is the length of the
    // equals sign and opening quote.
    const auto eq = tag.find("=\"", prefix + 4);
    if (eq == std::string_view::npos) break;
    const auto end = tag.find('"', eq + 2);
    if (end == std::string_view::npos) break;
    const auto name = util::trim(tag.substr(prefix + 4, eq - prefix - 4));
    // Text between the prefix and the next equals sign that is not a plain name is skipped, but
    // the scan still moves past its value.
    if (!name.empty() && std::all_of(name.begin(), name.end(), name_char)) {
      attrs.emplace_back(std::string(name), unescape(tag.substr(eq + 2, end - eq - 2)));
    }
    // Moving past the closing quote guarantees progress, and keeps the next search from starting
    // inside this value.
    tag.remove_prefix(end + 1);
  }
  return attrs;
}

// Reads an element that holds a list of language variants. The x-default item wins wherever it
// stands, even when it is empty; otherwise the first item is used. A missing element or one
// without complete items gives nullopt.
std::optional<std::string> alt_text(std::string_view text, std::string_view attribute) {
  const std::string open = "<crs:" + std::string(attribute) + ">";
  const std::string close = "</crs:" + std::string(attribute) + ">";
  const auto begin = text.find(open);
  if (begin == std::string_view::npos) return std::nullopt;
  const auto end = text.find(close, begin + open.size());
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(begin + open.size(), end - begin - open.size());
  std::optional<std::string> first_value;
  for (;;) {
    const auto li = body.find("<rdf:li");
    if (li == std::string_view::npos) break;
    const auto tag_end = body.find('>', li);
    if (tag_end == std::string_view::npos) break;
    const std::string_view tag = body.substr(li, tag_end - li + 1);
    std::string value;
    // A self-closing item has no end tag, so searching for one would swallow the item after it.
    // Its value is the empty string.
    if (tag.ends_with("/>")) {
      body.remove_prefix(tag_end + 1);
    } else {
      const auto value_end = body.find("</rdf:li>", tag_end + 1);
      if (value_end == std::string_view::npos) break;
      value = unescape(util::trim(body.substr(tag_end + 1, value_end - tag_end - 1)));
      // The 9 is the length of "</rdf:li>".
      body.remove_prefix(value_end + 9);
    }
    if (tag.find("\"x-default\"") != std::string_view::npos || tag.find("'x-default'") != std::string_view::npos) {
      return value;
    }
    if (!first_value) first_value = std::move(value);
  }
  return first_value;
}

// Replaces the five named references and numeric ones in a single pass, without looking again at
// what it has written: "&amp;lt;" becomes "&lt;", not "<". An ampersand with no semicolon after it
// ends the loop, and the rest is copied as it stands.
std::string unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (;;) {
    const auto amp = text.find('&');
    if (amp == std::string_view::npos) break;
    const auto semi = text.find(';', amp + 1);
    if (semi == std::string_view::npos) break;
    out.append(text.substr(0, amp));
    const std::string_view ref = text.substr(amp + 1, semi - amp - 1);
    std::optional<char32_t> c;
    if (ref == "lt") c = U'<';
    else if (ref == "gt") c = U'>';
    else if (ref == "amp") c = U'&';
    else if (ref == "quot") c = U'"';
    else if (ref == "apos") c = U'\'';
    else if (ref.starts_with("#x")) c = parse_code(ref.substr(2), 16);
    else if (ref.starts_with('#')) c = parse_code(ref.substr(1), 10);
    // Surrogates and numbers above 0x10FFFF are not characters that UTF-8 can encode. Such
    // references are treated like unknown names and copied unchanged.
    if (c && (*c > 0x10FFFF || (*c >= 0xD800 && *c <= 0xDFFF))) c.reset();
    if (c) tandel_base::utf8::append(out, *c);
    else out.append(text.substr(amp, semi - amp + 1));
    text.remove_prefix(semi + 1);
  }
  out.append(text);
  return out;
}

}  // namespace tandel_core::profiles
