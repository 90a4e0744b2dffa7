// The photo-search runs' shared parts: faults, the footer's words, pictures.
#include "search_run.hpp"

#include <charconv>

#include "window_run.hpp"

namespace search_e2e {

// Faults gather here while the run goes on, so one failed check need not hide the next. The
// helpers below read lists of logged widgets, turn the footer's words into a state, and act on the
// window through the X display. Waiting and clicking both rest on FollowedWindow::wait_for, which
// hands over only lists completed since the last read.
std::vector<std::string> search_e2e_faults;

void search_e2e_fault(const std::string& what) {
  std::fprintf(stderr, "window_search_e2e: FAULT: %s\n", what.c_str());
  search_e2e_faults.push_back(what);
}

void search_e2e_note(const std::string& what) { std::fprintf(stderr, "window_search_e2e: %s\n", what.c_str()); }

// Measured on a steady clock, so a change of the system's time does not alter it.
double search_e2e_seconds(SearchE2eClock::time_point since) {
  return std::chrono::duration<double>(SearchE2eClock::now() - since).count();
}

FooterLine search_e2e_footer(const std::vector<LoggedItem>& items) {
  // The first matching prefix wins, so longer ones stand before the shorter ones they begin with.
  // "Indexing paused: by you" passes the out-of-credits entry and becomes Paused; were "Indexing "
  // placed earlier, it would read as Indexing.
  static const std::vector<std::pair<std::string, FooterState>> prefixes = {
      {"Reading the catalog", FooterState::Reading}, {"Reading ", FooterState::Reading},
      {"Indexing paused: out of credits", FooterState::NoCredits}, {"Out of credits", FooterState::NoCredits},
      {"Indexing paused", FooterState::Paused}, {"Paused", FooterState::Paused},
      {"Indexing photos", FooterState::Indexing}, {"Indexing ", FooterState::Indexing},
      {"Waiting for ", FooterState::Waiting}, {"Photo search", FooterState::Other},
      {"Search stopped", FooterState::Other}, {"Sign in to index", FooterState::Other},
      {"Free index", FooterState::Other}, {"Credits low", FooterState::Other},
      {"Rebuilding", FooterState::Other}, {"Disk full", FooterState::Other}};
  for (const auto& item : items) {
    // The footer's line is a button, so a plain text that starts with the same words is passed
    // over.
    if (!item.control) continue;
    for (const auto& [prefix, state] : prefixes)
      if (item.name.starts_with(prefix)) return {state, item.name, item};
    // These lines are known by how they end, so no prefix can find them.
    if (item.name.ends_with("not indexed") || item.name.ends_with("could not be indexed"))
      return {FooterState::Other, item.name, item};
  }
  // No search line: the state is None and the words are empty.
  return {};
}

void search_e2e_shoot(smoke::XDisplay& x, const fs::path& screens, const std::string& name) {
  const smoke::Shot shot = x.root_shot();
  if (shot.rgba.empty()) return search_e2e_fault(name + ": the root window could not be read");
  const auto path = smoke::write_shot(shot, screens, name);
  if (!path) return search_e2e_fault(path.error());
  search_e2e_note("saved " + path->string());
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> search_e2e_of(const std::string& words) {
  // "Indexing photos 12 of 500" splits at the last " of "; the space before 12 marks where the
  // first number starts. Position 0 is refused because nothing precedes it and of - 1 would wrap
  // around.
  const auto of = words.rfind(" of ");
  if (of == std::string::npos || of == 0) return std::nullopt;
  const auto space = words.rfind(' ', of - 1);
  const std::string_view seen = std::string_view(words).substr(space == std::string::npos ? 0 : space + 1);
  const std::string_view total = std::string_view(words).substr(of + 4);
  std::uint64_t n = 0, t = 0;
  // from_chars stops at the first non-digit, so "12 of 500" gives 12.
  if (std::from_chars(seen.data(), seen.data() + seen.size(), n).ec != std::errc{} ||
      std::from_chars(total.data(), total.data() + total.size(), t).ec != std::errc{})
    return std::nullopt;
  return std::pair{n, t};
}

bool search_e2e_state_shot(smoke::XDisplay& x, FollowedWindow& run, const fs::path& screens, FooterState state,
                           const std::string& long_words, const std::string& shot, std::chrono::seconds within,
                           const std::function<bool(const std::string&)>& accept) {
  FooterLine seen;
  const bool shown = run.wait_for(within, [&](const std::vector<LoggedItem>& items) {
    const FooterLine line = search_e2e_footer(items);
    if (line.state != state || (accept && !accept(line.words))) return false;
    // Copied out, because the list belongs to the log and is replaced by the next one.
    seen = line;
    return true;
  });
  // A state that never came is left to the caller to report; wrong wording below is a fault, yet
  // still returns true.
  if (!shown) return false;
  search_e2e_shoot(x, screens, shot);
  search_e2e_note(fmt::format("{:.1f} s: the footer's search line reads \"{}\"", run.since_start(), seen.words));
  if (!seen.words.starts_with(long_words))
    search_e2e_fault(fmt::format("{}: the footer's search line is named \"{}\", not \"{}…\"", shot, seen.words,
                                 long_words));
  return true;
}

bool search_e2e_has(const std::vector<LoggedItem>& items, bool control, std::string_view name, bool prefix) {
  for (const auto& item : items)
    if (item.control == control && (prefix ? item.name.starts_with(name) : item.name == name)) return true;
  return false;
}

// A loaded machine can take seconds to answer a click, so the click is given
// again only when `then` never came (a second click on Settings would close it).
bool search_e2e_click(smoke::XDisplay& x, FollowedWindow& run, const smoke::XDisplay::Window& window,
                      const std::string& what, const std::string& name,
                      const std::function<bool(const std::vector<LoggedItem>&)>& then) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The window logs its widgets only when they change: the last list may
    // already show the control.
    std::optional<LoggedItem> target;
    const auto find = [&](const std::vector<LoggedItem>& items) {
      for (const auto& item : items)
        if (item.control && item.name == name) target = item;
      return target.has_value();
    };
    if (!find(run.widgets())) run.wait_for(60s, find);
    if (!target) {
      search_e2e_fault(fmt::format("{}: no \"{}\" to click", what, name));
      return false;
    }
    x.focus(window.id);
    // Widget places are relative to the window's frame: a frame at 200 with a control at 100, 80
    // wide, is clicked at 340. The frame is the caller's, so the window must not have moved since.
    x.click(window.frame.x + target->x + target->width / 2, window.frame.y + target->y + target->height / 2);
    // `then` is asked only about newly read lists, not the one already held.
    if (run.wait_for(20s, then)) return true;
  }
  search_e2e_fault(fmt::format("{}: clicking \"{}\" did not lead on", what, name));
  return false;
}

}  // namespace search_e2e
