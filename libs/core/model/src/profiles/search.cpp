// Choosing a profile by the name the agent wrote, and the find_profiles answer.
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "tandel_base/quoted.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_core/params.hpp"
#include "tandel_core/profiles.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::profiles {
namespace fs = std::filesystem;
namespace utf8 = tandel_base::utf8;
using tandel_base::quoted_form;

namespace {

bool blank(std::string_view text) { return util::trim(text).empty(); }

// The search resumes after the inserted text, so a replacement that contains from is not replaced
// again. from must not be empty, because an empty one matches everywhere and the loop would not
// end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The separator is left out while the output is still empty, so empty parts at the front leave no
// stray separator.
std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

std::string in_quotes(std::string_view text) { return fmt::format("\"{}\"", text); }

// The pointers lead into profiles, so that vector must stay alive and unchanged while the list, or
// a result taken from it, is in use.
std::vector<const Profile*> choosable_of(const std::vector<Profile>& profiles) {
  std::vector<const Profile*> out;
  for (const auto& profile : profiles) {
    if (choosable(profile)) out.push_back(&profile);
  }
  return out;
}

// Meant for profiles that choosable refuses. The last reason is what remains once the first two
// are ruled out, so a profile that is choosable would wrongly get it too. With several reasons the
// camera model is named first, the order search_in also counts by.
std::string_view refusal_reason(const Profile& profile) {
  if (profile.camera_model) return "it is made for one camera model, which Parvel cannot check";
  if (profile.gain_map) return "Adobe's Adaptive profiles use an AI map that Parvel has not tested";
  return "it is not for raw files";
}

// The order of the fields matters, because the defaulted comparison goes through them from top to
// bottom. With known first, a file whose time could not be read sorts as older than one whose time
// is known.
struct Modified {
  bool known = false;
  std::int64_t seconds = 0;
  std::int64_t nanos = 0;
  auto operator<=>(const Modified&) const = default;
};

// A failed stat gives the default value, so a profile whose file has gone can still be a candidate
// in newest but loses to one that can be read.
Modified modified(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return {true, static_cast<std::int64_t>(info.st_mtim.tv_sec), static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

}  // namespace

// The one test of what may be offered. find and search_in both use it, and refusal_reason names
// the condition that failed.
bool choosable(const Profile& profile) { return profile.scene_referred && !profile.camera_model && !profile.gain_map; }

// The label stands in for a blank group in keys, headings and messages. strip_no_group reads the
// same label back from what was typed.
std::string group_label(const Profile& profile) { return blank(profile.group) ? "(no group)" : profile.group; }

// Removes the space on either side of a slash after normalizing, so "Modern / 01" and "Modern/01"
// give the same key.
std::string slash_key(std::string_view text) {
  std::string key = params::normalize(text);
  replace_all(key, " /", "/");
  replace_all(key, "/ ", "/");
  return key;
}

std::string full_key(const Profile& profile) { return slash_key(group_label(profile) + "/" + profile.name); }

// Returns what follows a leading "(no group)" label, or nullopt if the text does not open with
// one. Case, white space and hyphens inside the brackets do not matter: "(No-Group) Warm" gives "
// Warm", with its space kept. "(no groups)" and a label without its closing bracket are refused.
std::optional<std::string> strip_no_group(std::string_view text) {
  text = util::trim_start(text);
  if (text.size() < 2 || text[0] != '(') return std::nullopt;
  std::size_t pos = 1;
  constexpr std::string_view letters = "nogroup";
  std::size_t matched = 0;
  while (pos < text.size()) {
    const char32_t c = utf8::next(text, pos);
    if (util::is_white_space(c) || c == U'-') continue;
    // Once the seven letters have matched, the next character that is not skipped must be the
    // closing bracket.
    if (matched == letters.size()) {
      if (c == U')') return std::string(text.substr(pos));
      return std::nullopt;
    }
    // Folds ASCII capitals only, which is enough because the letters compared are ASCII.
    const char32_t lower = (c >= U'A' && c <= U'Z') ? c + 32 : c;
    if (lower != static_cast<char32_t>(letters[matched])) return std::nullopt;
    ++matched;
  }
  return std::nullopt;
}

// Picks one of several copies. The preferred UUID wins whatever its age; if no candidate has it,
// the latest modification time decides. An empty list gives null, so callers pass lists with at
// least one entry.
const Profile* newest(const std::vector<const Profile*>& candidates, const std::optional<std::string>& preferred_uuid) {
  if (preferred_uuid) {
    for (const auto* profile : candidates) {
      if (profile->uuid == *preferred_uuid) return profile;
    }
  }
  const Profile* best = nullptr;
  Modified best_time;
  for (const auto* profile : candidates) {
    const auto time = modified(profile->path);
    // With equal times the smaller path wins, so the choice does not depend on the order in which
    // the profiles were listed.
    if (best == nullptr || time > best_time || (time == best_time && profile->path <= best->path)) {
      best = profile;
      best_time = time;
    }
  }
  return best;
}

// Goes from strict to loose and stops at the first step that decides: the full group and name,
// then the name alone, then a profile that is installed but not offered, then close names. The
// result holds either a profile pointer or a message to show.
Found find(const std::vector<Profile>& profiles, std::string_view name, const std::optional<std::string>& preferred_uuid) {
  const auto choosable_list = choosable_of(profiles);
  std::string key;
  bool no_group = false;
  if (auto rest = strip_no_group(name)) {
    std::string_view r = util::trim_start(*rest);
    // A further slash inside the rest means that the label is only the start of a longer group
    // name, as in "(no group) set/Warm". The text is then read as an ordinary group and name.
    if (!r.empty() && !r.starts_with('/') && r.find('/') != std::string_view::npos) {
      key = slash_key(name);
    } else {
      while (r.starts_with('/')) r.remove_prefix(1);
      // Leading slashes were removed, so "(no group) Warm" and "(no group)/Warm" both become the
      // key that full_key builds for a profile with a blank group.
      key = slash_key("(no group)/" + std::string(r));
      no_group = true;
    }
  } else {
    key = slash_key(name);
  }

  std::vector<const Profile*> matches;
  for (const auto* profile : choosable_list) {
    if (full_key(*profile) == key) matches.push_back(profile);
  }
  // Several matches here share group and name, so they are treated as copies of one profile.
  if (!matches.empty()) return newest(matches, preferred_uuid);

  const std::string name_key = slash_key(name);
  std::vector<const Profile*> same;
  // Someone who wrote the no-group label has already named the group, so a profile of that name in
  // another group must not be picked.
  if (!no_group) {
    for (const auto* profile : choosable_list) {
      if (slash_key(profile->name) == name_key) same.push_back(profile);
    }
  }
  std::set<std::string> distinct;
  // Counts different group and name pairs, not files. Two copies in one group leave one entry and
  // are settled by newest; the same name in two groups leaves two and needs an answer from the
  // caller.
  for (const auto* profile : same) distinct.insert(full_key(*profile));
  if (distinct.size() >= 2) {
    std::vector<std::string> labels;
    for (const auto* profile : same) {
      auto label = in_quotes(group_label(*profile) + "/" + profile->name);
      // Copies of a profile would repeat a label, so each label is listed once.
      if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(std::move(label));
    }
    return fmt::format("several profiles are named {}; give the group too: {}", quoted_form(name), join(labels, ", "));
  }
  if (distinct.size() == 1) return newest(same, preferred_uuid);

  for (const auto& profile : profiles) {
    if (choosable(profile)) continue;
    // Reached only when nothing choosable fits, so a refused profile cannot hide one that can be
    // used.
    if (full_key(profile) == key || (!no_group && slash_key(profile.name) == name_key)) {
      return fmt::format("the profile {} is not offered: {}", quoted_form(name), refusal_reason(profile));
    }
  }

  // Close names.
  std::vector<std::string> words;
  {
    std::size_t start = 0;
    // Runs one step past the end so that the last word is closed as well.
    for (std::size_t i = 0; i <= key.size(); ++i) {
      if (i == key.size() || key[i] == ' ' || key[i] == '/') {
        const std::string piece = key.substr(start, i - start);
        // Drops pieces shorter than two bytes, which would match nearly everything, and the two
        // halves of the "(no group)" label.
        if (piece.size() >= 2 && piece != "(no" && piece != "group)") words.push_back(piece);
        start = i + 1;
      }
    }
  }
  const bool with_group = key.find('/') != std::string::npos;
  struct Close {
    std::size_t score;
    std::string slash;
    std::string label;
  };
  std::vector<Close> close;
  for (const auto* profile : choosable_list) {
    // The group takes part only if the key has a slash; otherwise a word found in a group name
    // would bring in the whole group.
    const std::string text = params::normalize(with_group ? profile->group + " " + profile->name : profile->name);
    std::size_t score = 0;
    for (const auto& word : words) {
      // Counts each word once however often it occurs, and also finds it inside a longer word.
      if (text.find(word) != std::string::npos) ++score;
    }
    if (score == 0) continue;
    std::string label = with_group ? group_label(*profile) + "/" + profile->name : profile->name;
    close.push_back({score, slash_key(label), std::move(label)});
  }
  // Best score first, then by key and label. This places equal keys of one score side by side,
  // which the duplicate check below relies on.
  std::stable_sort(close.begin(), close.end(), [](const Close& a, const Close& b) {
    if (a.score != b.score) return a.score > b.score;
    return std::tie(a.slash, a.label) < std::tie(b.slash, b.label);
  });
  std::vector<std::string> labels;
  const std::string* previous = nullptr;
  for (const auto& entry : close) {
    if (previous != nullptr && *previous == entry.slash) continue;
    previous = &entry.slash;
    labels.push_back(in_quotes(entry.label));
    // At most five names are suggested, counted after duplicates are dropped.
    if (labels.size() == 5) break;
  }
  if (labels.empty()) return fmt::format("no profile named {} is installed", quoted_form(name));
  return fmt::format("no profile named {}; close names: {}", quoted_form(name), join(labels, ", "));
}

// Quotes, asterisks, commas and slashes become spaces before normalizing, so "modern/warm" gives
// two words. A query made of such signs alone gives an empty list, which search_in handles as a
// case of its own.
std::vector<std::string> query_words(std::string_view query) {
  std::string text(query);
  for (auto& c : text) {
    if (c == '"' || c == '\'' || c == '*' || c == ',' || c == '/') c = ' ';
  }
  std::vector<std::string> words;
  const std::string normal = params::normalize(text);
  std::size_t start = 0;
  for (std::size_t i = 0; i <= normal.size(); ++i) {
    if (i == normal.size() || normal[i] == ' ') {
      // Skips the empty pieces that neighbouring spaces would leave.
      if (i > start) words.push_back(normal.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

// Returns how many of the words occur in the profile's group or name, in English or in the local
// translation. Local names are looked up for Adobe profiles only, and names may be null. A word
// given twice counts twice, in step with words.size(), which search_in compares this with.
std::size_t words_matched(const Profile& profile, const std::vector<std::string>& words, const LocalNames* names) {
  std::string local_group;
  std::string local_name;
  if (names != nullptr && profile.source == Source::Adobe) {
    local_group = names->group(profile.group).value_or("");
    local_name = names->localize(profile.name).value_or("");
  }
  const std::string text =
      params::normalize(profile.group + " " + profile.name + " " + local_group + " " + local_name);
  // A copy without spaces lets "adobecolor" find "Adobe Color".
  std::string packed;
  for (const char c : text) {
    if (c != ' ') packed += c;
  }
  std::size_t count = 0;
  for (const auto& word : words) {
    if (text.find(word) != std::string::npos || packed.find(word) != std::string::npos) ++count;
  }
  return count;
}

// Shortens runs of numbered names: "Modern 01", "Modern 02", "Modern 03" become "Modern 01–03".
// Only neighbours are compared, so the input order matters: "Film 1", "Film 10", "Film 2" contains
// no run. Other names pass through unchanged.
std::vector<std::string> compact_items(const std::vector<std::string>& names) {
  struct Numbered {
    bool ok = false;
    std::string stem;
    std::string stem_key;
    std::uint32_t number = 0;
    std::size_t width = 0;
  };
  // Splits a name at its last space into stem and number. ok stays false if there is no space,
  // nothing after it, or something other than digits there.
  auto numbered = [](const std::string& name) {
    Numbered n;
    const auto space = name.rfind(' ');
    if (space == std::string::npos || space + 1 == name.size()) return n;
    const std::string digits = name.substr(space + 1);
    std::uint64_t value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return n;
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      // Checked after each digit, so value cannot overflow its 64 bits and the narrowing below
      // loses nothing.
      if (value >= (std::uint64_t{1} << 32)) return n;
    }
    n.ok = true;
    n.stem = name.substr(0, space);
    n.stem_key = params::normalize(n.stem);
    n.number = static_cast<std::uint32_t>(value);
    n.width = digits.size();
    return n;
  };
  std::vector<std::string> items;
  std::size_t i = 0;
  while (i < names.size()) {
    const auto head = numbered(names[i]);
    std::size_t end = i + 1;
    if (head.ok) {
      // Kept in 64 bits so that the largest 32-bit number plus one does not wrap round to 0.
      std::uint64_t expect = std::uint64_t{head.number} + 1;
      while (end < names.size()) {
        const auto next = numbered(names[end]);
        if (!next.ok || next.stem_key != head.stem_key || next.number != expect) break;
        ++expect;
        ++end;
      }
    }
    // Two names in a row stay separate items; a range starts at three.
    if (end - i >= 3) {
      const auto last = numbered(names[end - 1]);
      const int width = static_cast<int>(head.width);
      // Both ends are padded to the width of the first number: a run from "08" to "10" reads
      // "08–10", and one from "9" to "11" reads "9–11".
      items.push_back(fmt::format("{} {:0{}}\u2013{:0{}}", head.stem, head.number, width, last.number, width));
      i = end;
    } else {
      items.push_back(names[i]);
      ++i;
    }
  }
  return items;
}

// Adds the local name in brackets after each item that has one. Pass null to leave names as they
// are, as grouped does for the photographer's own profiles.
std::string compact_in(const std::vector<std::string>& names, const LocalNames* local) {
  auto items = compact_items(names);
  if (local != nullptr) {
    for (auto& item : items) {
      // An en dash marks a range built by compact_items, which is not a single name that localize
      // could look up.
      if (item.find("\u2013") != std::string::npos) continue;
      if (const auto shown = local->localize(item)) item = fmt::format("{} [{}]", item, *shown);
    }
  }
  return join(items, ", ");
}

// Sorts the listed profiles into groups and writes one line for each source that has some. The
// limit counts names, not groups, and is ignored when groups_only is set, where each group shows
// just its size.
std::string grouped(const std::vector<const Profile*>& listed, const std::vector<const Profile*>& all, bool groups_only,
                    std::size_t limit, const LocalNames* names) {
  using GroupKey = std::pair<Source, std::string>;
  // Headings are taken from all, not from listed, so a group keeps the same spelling whichever of
  // its profiles a query finds. Where spellings differ, the one that sorts first is used.
  std::map<GroupKey, std::string> headings;
  for (const auto* profile : all) {
    const std::string label = group_label(*profile);
    const GroupKey key{profile->source, params::normalize(label)};
    const auto [it, inserted] = headings.try_emplace(key, label);
    if (!inserted && label < it->second) it->second = label;
  }
  struct Entry {
    const Profile* profile;
    std::string group_key;
    std::string name_key;
  };
  std::vector<Entry> entries;
  for (const auto* profile : listed) {
    entries.push_back({profile, params::normalize(group_label(*profile)), params::normalize(profile->name)});
  }
  // Brings the profiles of one group together and equal names next to each other. The loop below
  // looks back one entry only, so both its group breaks and its duplicate check need this order.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.profile->source, a.group_key, a.name_key, a.profile->name) <
           std::tie(b.profile->source, b.group_key, b.name_key, b.profile->name);
  });
  struct Group {
    Source source;
    std::string heading;
    std::vector<std::string> names;
  };
  std::vector<Group> groups;
  const Entry* previous = nullptr;
  for (const auto& entry : entries) {
    const bool fresh = previous == nullptr || previous->profile->source != entry.profile->source ||
                       previous->group_key != entry.group_key;
    if (fresh) {
      const GroupKey key{entry.profile->source, entry.group_key};
      const auto found = headings.find(key);
      std::string heading = found != headings.end() ? found->second : group_label(*entry.profile);
      if (names != nullptr && entry.profile->source == Source::Adobe) {
        if (const auto local = names->group(heading)) heading = fmt::format("{} [{}]", heading, *local);
      }
      groups.push_back({entry.profile->source, std::move(heading), {}});
      groups.back().names.push_back(entry.profile->name);
    } else if (previous->name_key != entry.name_key) {
      groups.back().names.push_back(entry.profile->name);
    }
    previous = &entry;
  }
  std::vector<std::string> lines;
  // Shared by both sources, so names shown for Adobe leave fewer for the photographer. With a
  // limit of 5 and groups of 3 and 4 names, the first is shown in full, the second shows 2 and an
  // ellipsis, and 2 are counted as hidden.
  std::size_t budget = limit;
  std::size_t hidden = 0;
  for (const Source source : {Source::Adobe, Source::Photographer}) {
    std::vector<std::string> parts;
    const LocalNames* local = source == Source::Adobe ? names : nullptr;
    for (const auto& group : groups) {
      if (group.source != source) continue;
      if (groups_only) {
        parts.push_back(fmt::format("{} ({})", group.heading, group.names.size()));
      } else if (budget == 0) {
        hidden += group.names.size();
      } else if (budget < group.names.size()) {
        const std::vector<std::string> shown(group.names.begin(),
                                             group.names.begin() + static_cast<std::ptrdiff_t>(budget));
        parts.push_back(fmt::format("{}: {}, \u2026", group.heading, compact_in(shown, local)));
        hidden += group.names.size() - budget;
        budget = 0;
      } else {
        parts.push_back(fmt::format("{}: {}", group.heading, compact_in(group.names, local)));
        budget -= group.names.size();
      }
    }
    if (parts.empty()) continue;
    lines.push_back(fmt::format("{}: {}.", source == Source::Adobe ? "Adobe's" : "The photographer's",
                                join(parts, groups_only ? ", " : "; ")));
  }
  if (hidden > 0) lines.push_back(fmt::format("And {} more; a query with more words lists them.", hidden));
  return join(lines, "\n");
}

// Answers in one of three ways: the list of groups for an empty query, a message plus that list
// when nothing fits, or the profiles that match the most words. A null names leaves out the local
// names.
std::string search_in(const std::vector<Profile>& profiles, std::string_view query, std::size_t limit,
                      const LocalNames* names) {
  const auto choosable_list = choosable_of(profiles);
  if (choosable_list.empty()) return "No profiles were found on this computer.";
  // With the label present, the search is limited to profiles without a group, and the words come
  // from what follows it.
  const auto rest = strip_no_group(query);
  const bool no_group = rest.has_value();
  const auto words = query_words(no_group ? std::string_view(*rest) : query);
  const auto groups_text = [&] { return grouped(choosable_list, choosable_list, true, limit, names); };
  // The label on its own also leaves no words, but it is a real request, so it goes on and lists
  // the profiles without a group.
  if (!no_group && words.empty()) {
    return "The profile groups installed, with how many profiles each (search for a group's name or a word in it to "
           "list its profiles):\n" +
           groups_text();
  }
  std::vector<std::pair<const Profile*, std::size_t>> pool;
  std::size_t best = 0;
  for (const auto* profile : choosable_list) {
    // The only filter on the pool. Since choosable_list is not empty here, an empty pool below
    // means that the no-group label was used.
    if (no_group && !blank(profile->group)) continue;
    const auto score = words_matched(*profile, words, names);
    pool.emplace_back(profile, score);
    best = std::max(best, score);
  }
  std::size_t camera = 0;
  std::size_t adaptive = 0;
  std::size_t other = 0;
  bool any_blank = false;
  for (const auto& profile : profiles) {
    // Set before the filters, so it also notes profiles without a group that cannot be offered.
    // The messages for an empty pool depend on that difference.
    if (blank(profile.group)) any_blank = true;
    if (choosable(profile) || (no_group && !blank(profile.group))) continue;
    // Refused profiles are counted only if they match every word, while the offered ones may match
    // in part.
    if (words_matched(profile, words, names) != words.size()) continue;
    if (profile.camera_model) ++camera;
    else if (profile.gain_map) ++adaptive;
    else ++other;
  }
  std::vector<std::string> counts;
  if (camera > 0) counts.push_back(fmt::format("{} made for one camera model", camera));
  if (adaptive > 0) counts.push_back(fmt::format("{} Adobe's Adaptive", adaptive));
  if (other > 0) counts.push_back(fmt::format("{} not for raw files", other));
  const std::string not_offered = join(counts, ", ");

  if (pool.empty()) {
    std::string message;
    if (!any_blank) message = "No profile without a group is installed.";
    else if (not_offered.empty()) message = "No profile without a group can be chosen.";
    else message = fmt::format("No profile without a group can be chosen; installed but not offered: {}.", not_offered);
    return fmt::format("{} The groups, with how many profiles each:\n{}", message, groups_text());
  }
  const std::string quoted = quoted_form(query);
  // Needs the check for words: with the label alone the best score is 0 too, and yet everything in
  // the pool matches.
  if (best == 0 && !words.empty()) {
    const std::string message =
        not_offered.empty()
            ? fmt::format("No installed profile matches {}.", quoted)
            : fmt::format("No profile that can be chosen matches {}; installed but not offered: {}.", quoted, not_offered);
    return fmt::format("{} The groups, with how many profiles each:\n{}", message, groups_text());
  }
  std::vector<const Profile*> listed;
  for (const auto& [profile, score] : pool) {
    // Keeps the top score only. For three words where the best profiles match two, those are
    // listed and the header says "2 of the 3"; profiles that match one are left out.
    if (score == best) listed.push_back(profile);
  }
  std::string header;
  if (best == words.size()) header = fmt::format("Profiles matching {}:\n", quoted);
  else if (not_offered.empty())
    header = fmt::format("No profile matches every word of {}; these match {} of the {}:\n", quoted, best, words.size());
  else
    header = fmt::format(
        "No profile that can be chosen matches every word of {} (installed but not offered: {}); these match {} of the "
        "{}:\n",
        quoted, not_offered, best, words.size());
  // Passing choosable_list as the second argument keeps the headings the same as in the list of
  // groups.
  const std::string body = grouped(listed, choosable_list, false, limit, names);
  std::string answer = header;
  // The note explains the brackets that grouped adds, so it is written only if the body has some.
  if (names != nullptr && body.find(" [") != std::string::npos) {
    answer += fmt::format(
        "(In brackets: the name the photographer's {} Lightroom shows; give the English name before it to "
        "apply_develop_settings.)\n",
        names->language);
  }
  answer += body;
  // With a partial match the header has already named the refused profiles, so this line is kept
  // for full matches.
  if (best == words.size() && !not_offered.empty()) answer += fmt::format("\nAlso matching but not offered: {}.", not_offered);
  return answer;
}

}  // namespace tandel_core::profiles
