// Artifact verification: the bundle checks and their texts, in the order a
// release must pass them.
#include "parvel_updater/verify.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "parvel_updater/codesign.hpp"
#include "parvel_updater/names.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_reports/files.hpp"
#include "text.hpp"

namespace parvel_updater::macos {

namespace fs = std::filesystem;

using tandel_update::version::Version;

namespace {

// Decides whether a release zip holds an app that can be installed. extract_and_check unpacks the
// zip with ditto into a new folder under the work folder and passes the one app found there to
// check_bundle, which reads the bundle's own files first and then asks codesign and spctl. The
// first failed check ends the work and comes back as an error text. A failed attempt removes its
// folder; after a good one the folder stays, and remove_extraction clears it when the app path is
// no longer needed.
constexpr std::string_view blanks = " \t\r\n\f\v";

std::string_view trim_end(std::string_view s) {
  const auto e = s.find_last_not_of(blanks);
  return e == std::string_view::npos ? std::string_view{} : s.substr(0, e + 1);
}

// The views point into `text`, which must outlive them. The loop runs while pos <= size, so a
// final newline yields one more empty line: "a\n" gives "a" and "", and an empty text gives one
// empty line.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const auto nl = text.find('\n', pos);
    out.push_back(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return out;
}

// The value of the first trimmed line that begins with `prefix`.
std::optional<std::string_view> first_value(std::string_view text, std::string_view prefix) {
  for (auto line : lines_of(text)) {
    line = trim(line);
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  }
  return std::nullopt;
}

// Keeps a missing value (None) apart from an empty one (Some of an empty text) in the error
// messages.
std::string debug(const std::optional<std::string_view>& v) {
  return v ? fmt::format("Some({})", tandel_update::quoted(*v)) : std::string("None");
}

// Goes on after the inserted text, so a replacement is not itself replaced again. `from` must not
// be empty: it would match at every position and the loop would not end.
void replace_all(std::string& s, std::string_view from, std::string_view to) {
  std::size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

std::vector<std::string> args(std::initializer_list<std::string> list) { return list; }

}  // namespace

// Ties the signature to both the bundle id and the team; check_spctl looks for the same team id in
// the origin line.
std::string designated_requirement() {
  return codesign::designated_requirement(bundle_id, codesign::signing_team().id);
}

// Success here means only that the tool gave an answer. A rejected signature arrives as an Output
// with `success` false, so the caller has to test both. The "=" makes codesign read the
// requirement from the argument itself; without it the argument would be taken as a file name.
std::expected<Output, std::string> codesign_verify(Tools& tools, const fs::path& path) {
  auto p = path_str(path);
  if (!p) return std::unexpected(p.error());
  const auto a = args({"--verify", "--deep", "--strict", "-R", "=" + designated_requirement(), *p});
  return tools.run(tool::codesign, a, tool_limit_s);
}

// Needs both a ": accepted" line and a good exit status, then judges the source and origin lines.
// With team T1, "origin=Developer ID Application: Some Name (T1)" passes.
std::expected<void, std::string> check_spctl(std::string_view text, bool ok) {
  auto fail = [](std::string reason) { return std::unexpected(fmt::format("spctl (Gatekeeper): {}", reason)); };
  bool accepted = false;
  for (auto line : lines_of(text))
    if (trim_end(line).ends_with(": accepted")) accepted = true;
  if (!accepted || !ok) return fail(fmt::format("not accepted ({})", tail(text, 2)));

  // Reached only after an accepted answer. With this override line present, the source and origin
  // lines are not looked at.
  if (auto over = first_value(text, "override="); over && over->find("security disabled") != std::string_view::npos)
    return {};

  constexpr std::string_view notarized = "Notarized Developer ID";
  const auto source = first_value(text, "source=");
  // An absent source line is a nullopt, which compares unequal to the text, so it fails here too.
  if (source != notarized) return fail(fmt::format("source {}, not {}", debug(source), tandel_update::quoted(notarized)));

  const std::string team = codesign::signing_team().id;
  const auto origin = first_value(text, "origin=");
  constexpr std::string_view lead = "Developer ID Application: ";
  const std::string end = fmt::format(" ({})", team);
  bool good = false;
  // The size test keeps the two ends from sharing characters. "Developer ID Application: (T1)"
  // matches both, as one space serves lead and end, but its 30 characters are not more than 26 +
  // 5; without the test the length below would wrap around.
  if (origin && origin->starts_with(lead) && origin->ends_with(end) && origin->size() > lead.size() + end.size()) {
    const auto name = origin->substr(lead.size(), origin->size() - lead.size() - end.size());
    // No parentheses in the name, so "Some Name (T2) (T1)" does not pass as team T1.
    good = !name.empty() && name.find_first_of("()") == std::string_view::npos;
  }
  if (!good) return fail(fmt::format("origin {}, not a Developer ID Application of team {}", debug(origin), team));
  return {};
}

// A binary list is told by its leading "bplist" and converted; any other content must be valid
// UTF-8 and is returned as it is, without a tool run. "-o -" sends the XML to standard output;
// without it plutil would rewrite the file inside the signed bundle.
std::optional<std::string> read_plist_xml(Tools& tools, const fs::path& path) {
  auto bytes = tandel_reports::files::read_whole(path);
  if (!bytes) return std::nullopt;
  if (!bytes->starts_with("bplist")) {
    if (!tandel_base::utf8::valid(*bytes)) return std::nullopt;
    return std::move(*bytes);
  }
  auto p = path_str(path);
  if (!p) return std::nullopt;
  auto out = tools.run(tool::plutil, args({"-convert", "xml1", "-o", "-", *p}), tool_limit_s);
  if (!out || !out->success) return std::nullopt;
  return std::move(out->std_out);
}

// A text search, not an XML parse: it takes the first such key and wants a <string> right after
// it, with nothing but white space between. A value of another type gives nullopt.
std::optional<std::string> plist_string(std::string_view xml, std::string_view key) {
  const std::string needle = fmt::format("<key>{}</key>", key);
  const auto at = xml.find(needle);
  if (at == std::string_view::npos) return std::nullopt;
  auto rest = xml.substr(at + needle.size());
  const auto start = rest.find_first_not_of(blanks);
  if (start == std::string_view::npos) return std::nullopt;
  rest = rest.substr(start);
  constexpr std::string_view open = "<string>";
  if (!rest.starts_with(open)) return std::nullopt;
  rest = rest.substr(open.size());
  const auto close = rest.find("</string>");
  if (close == std::string_view::npos) return std::nullopt;
  std::string value(rest.substr(0, close));
  replace_all(value, "&lt;", "<");
  replace_all(value, "&gt;", ">");
  replace_all(value, "&quot;", "\"");
  replace_all(value, "&apos;", "'");
  // Must come last. "&amp;lt;" stands for the text "&lt;"; with the ampersand decoded first, the
  // "&lt;" pass would turn it into "<".
  replace_all(value, "&amp;", "&");
  return value;
}

// The first line that begins with "VERSION = {" decides, and `display` must stand on that same
// line. For `VERSION = { display = "1.2.0" }` the text 1.2.0 goes to Version::parse.
std::optional<Version> parse_info_lua_version(std::string_view text) {
  for (auto line : lines_of(text)) {
    const auto b = line.find_first_not_of(blanks);
    if (b == std::string_view::npos || !line.substr(b).starts_with("VERSION = {")) continue;
    constexpr std::string_view display = "display = \"";
    const auto at = line.find(display);
    if (at == std::string_view::npos) return std::nullopt;
    const auto start = at + display.size();
    const auto end = line.find('"', start);
    if (end == std::string_view::npos) return std::nullopt;
    return Version::parse(line.substr(start, end - start));
  }
  return std::nullopt;
}

std::expected<void, std::string> check_bundle(Tools& tools, const fs::path& app, const Version& version) {
  const fs::path plist = app / "Contents/Info.plist";
  auto xml = read_plist_xml(tools, plist);
  if (!xml) return std::unexpected(fmt::format("no readable {}", lossy(plist)));

  const auto id = plist_string(*xml, "CFBundleIdentifier");
  if (id != bundle_id)
    return std::unexpected(fmt::format("bundle id {}, not {}",
                                       debug(id ? std::optional<std::string_view>(*id) : std::nullopt), bundle_id));

  const auto shown = plist_string(*xml, "CFBundleShortVersionString");
  const auto found = shown ? Version::parse(trim(*shown)) : std::nullopt;
  // A missing or unparsable version is a nullopt here and so counts as a mismatch.
  if (found != version)
    return std::unexpected(fmt::format("the app is version {}, the manifest's {}",
                                       found ? found->to_string() : std::string("unreadable"), version));

  std::error_code ec;
  if (!fs::is_regular_file(app / helper_in_app, ec)) return std::unexpected(fmt::format("no {} in the app", helper_in_app));

  // An unreadable Info.lua becomes an empty text, which holds no version and fails the comparison
  // below.
  const auto lua = tandel_reports::files::read_whole(app / plugin_in_app / "Info.lua").value_or(std::string());
  if (parse_info_lua_version(lua) != version)
    return std::unexpected(fmt::format("{} is not version {}", plugin_in_app, version));

  auto signature = codesign_verify(tools, app);
  if (!signature) return std::unexpected(signature.error());
  if (!signature->success)
    return std::unexpected(
        fmt::format("codesign --verify (our designated requirement): {}", tail(signature->std_err, 2)));

  auto p = path_str(app);
  if (!p) return std::unexpected(p.error());
  auto assessment = tools.run(tool::spctl, args({"-a", "-vv", "-t", "exec", *p}), tool_limit_s);
  if (!assessment) return std::unexpected(assessment.error());
  // Both streams are joined, so the verdict lines are found whichever one spctl writes them to.
  return check_spctl(assessment->std_out + assessment->std_err, assessment->success);
}

// The returned path lies inside a folder that the caller has to clear. The next call with the same
// `work` deletes that folder, so a path from an earlier call must not be used after it.
std::expected<fs::path, std::string> extract_and_check(Tools& tools, const fs::path& work, const fs::path& zip,
                                                       const Version& version) {
  std::error_code ec;
  // Leftovers of earlier runs go first, on a best-effort basis: a folder that can't be removed
  // does not stop the extraction.
  for (fs::directory_iterator it(work, ec), end; !ec && it != end; it.increment(ec)) {
    if (!lossy(it->path().filename()).starts_with(extract_prefix)) continue;
    std::error_code ignored;
    fs::remove_all(it->path(), ignored);
  }

  auto folder = new_dir(work, extract_prefix);
  if (!folder) return std::unexpected(folder.error());

  // A lambda, so that every early return inside it passes through the one cleanup below and gets
  // the zip's name in front of its message.
  auto attempt = [&]() -> std::expected<fs::path, std::string> {
    auto zip_text = path_str(zip);
    if (!zip_text) return std::unexpected(zip_text.error());
    auto folder_text = path_str(*folder);
    if (!folder_text) return std::unexpected(folder_text.error());
    auto unpacked = tools.run(tool::ditto, args({"-x", "-k", *zip_text, *folder_text}), ditto_limit_s);
    if (!unpacked) return std::unexpected(unpacked.error());
    if (!unpacked->success) return std::unexpected(fmt::format("ditto -x -k: {}", tail(unpacked->std_err, 2)));

    std::vector<std::string> names;
    std::error_code lec;
    for (fs::directory_iterator it(*folder, lec), end; !lec && it != end; it.increment(lec))
      names.push_back(lossy(it->path().filename()));
    // Tested before the names are judged, since a listing cut short by an error could look like a
    // zip with the app alone.
    if (lec) return std::unexpected(fmt::format("{}: {}", lossy(*folder), lec.message()));
    if (names.size() != 1 || names.front() != app_name) {
      // Sorted because directory order is unspecified; the same contents give the same message.
      std::sort(names.begin(), names.end());
      std::string list = "[";
      for (std::size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + tandel_update::quoted(names[i]);
      list += "]";
      return std::unexpected(fmt::format("the zip holds {}, not {} alone", list, app_name));
    }
    const fs::path app = *folder / app_name;
    if (auto checked = check_bundle(tools, app, version); !checked) return std::unexpected(checked.error());
    return app;
  };
  auto result = attempt();
  if (!result) {
    std::error_code ignored;
    fs::remove_all(*folder, ignored);
    const std::string name = zip.has_filename() ? lossy(zip.filename()) : lossy(zip);
    return std::unexpected(fmt::format("{}: {}", name, result.error()));
  }
  return result;
}

// Takes the app's path but deletes its parent folder. The prefix test leaves the parent alone when
// the app lies anywhere but in an extraction folder.
void remove_extraction(const fs::path& app) {
  const fs::path folder = app.parent_path();
  if (!lossy(folder.filename()).starts_with(extract_prefix)) return;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace parvel_updater::macos
