// Names of the journal's step files, and the highest step number in a folder.
#include <charconv>

#include "tandel_core/journal.hpp"
#include "tandel_core/revert.hpp"

namespace tandel_core::revert {

namespace fs = std::filesystem;

// Decides which names belong to the journal: at least four digits, a dash and one of three
// endings. The same test guards loading and deleting, and highest_step_file uses it to skip the
// journal itself and damaged copies.
bool is_step_file(std::string_view name) {
  const auto dash = name.find('-');
  if (dash == std::string_view::npos || dash < 4) return false;
  for (char c : name.substr(0, dash))
    if (c < '0' || c > '9') return false;
  const auto rest = name.substr(dash + 1);
  return rest == "before.json" || rest == "after.json" || rest == "before.jpg";
}

std::vector<std::string> step_files(const journal::Step& step) {
  // The before dump comes first and is listed for every step; the other two only when recorded.
  std::vector<std::string> out{step.before};
  if (step.after) out.push_back(*step.after);
  if (step.render) out.push_back(*step.render);
  return out;
}

std::optional<std::uint32_t> highest_step_file(const fs::path& folder) {
  std::optional<std::uint32_t> highest;
  std::error_code ec;
  // A folder that cannot be opened sets ec, so the loop does not run and the result is empty.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!is_step_file(name)) continue;
    std::uint32_t n = 0;
    const auto digits = name.substr(0, name.find('-'));
    const auto [ptr, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Digits too large for 32 bits, as in "99999999999-before.json", pass the name test but are
    // skipped here.
    if (err != std::errc() || ptr != digits.data() + digits.size()) continue;
    if (!highest || n > *highest) highest = n;
  }
  return highest;
}

}  // namespace tandel_core::revert
