// The photographer's Pause on the Search settings page, end to end: while the
// window indexes the generated catalogue, Settings › Photo search › Pause
// stops the uploads to the stand-in server (counted there), the page and the
// footer say "Paused by you", nothing of it goes into search.json, and
// Resume starts the uploads again.
#include <httplib.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "search_run.hpp"
#include "tandel_base/json.hpp"

namespace search_e2e {

namespace {

// The uploads the stand-in server has received so far; none when it did not answer.
std::optional<std::int64_t> pause_uploads(const SearchRun& run) {
  httplib::Client client(run.url());
  client.set_connection_timeout(5);
  client.set_read_timeout(5);
  const auto answer = client.Get("/test/counts");
  if (!answer || answer->status != 200) return std::nullopt;
  auto parsed = tandel_base::json::parse(answer->body);
  if (!parsed || !parsed->is_object() || !parsed->contains("index_items") || !(*parsed)["index_items"].is_number_integer())
    return std::nullopt;
  return (*parsed)["index_items"].get<std::int64_t>();
}

// Waits for the server's upload count to meet `done`, within the time.
std::optional<std::int64_t> pause_uploads_when(const SearchRun& run, std::chrono::seconds within,
                                               const std::function<bool(std::int64_t)>& done) {
  std::optional<std::int64_t> seen;
  for (const auto deadline = SearchE2eClock::now() + within; SearchE2eClock::now() < deadline;) {
    seen = pause_uploads(run);
    if (seen && done(*seen)) return seen;
    std::this_thread::sleep_for(250ms);
  }
  return std::nullopt;
}

}  // namespace

void search_e2e_pause(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  SearchRun run(root, "pause", false);
  if (!run.ready()) return search_e2e_fault("pause: the stand-ins did not start");
  const std::string stored = smoke::read_text(run.support() / "search.json");
  run.start_window();
  const auto window = run.wait_window(x);
  if (!window) {
    run.dump_log();
    return search_e2e_fault("pause: the window did not open");
  }

  // Indexing under way: uploads reach the server.
  if (!run.wait_for(300s, [](const auto& items) { return search_e2e_footer(items).state == FooterState::Indexing; }) ||
      !pause_uploads_when(run, 180s, [](std::int64_t n) { return n > 0; })) {
    run.dump_log();
    return search_e2e_fault(fmt::format("pause: no upload while indexing; the footer reads \"{}\"", run.footer().words));
  }

  if (!search_e2e_click(x, run, *window, "pause", "Settings",
                        [](const auto& items) { return search_e2e_has(items, true, "Photo search"); }) ||
      !search_e2e_click(x, run, *window, "pause", "Photo search",
                        [](const auto& items) { return search_e2e_has(items, true, "Pause"); }))
    return run.dump_log();
  // The page at once, the footer once the search thread has taken the pause.
  const auto page_paused = [](const std::vector<LoggedItem>& items) {
    return search_e2e_has(items, true, "Resume") && search_e2e_has(items, false, "Paused by you", true);
  };
  const auto paused = [&](const std::vector<LoggedItem>& items) {
    const FooterLine footer = search_e2e_footer(items);
    return page_paused(items) && footer.state == FooterState::Paused && footer.words.ends_with("by you");
  };
  if (!search_e2e_click(x, run, *window, "pause", "Pause", page_paused)) return run.dump_log();
  if (!paused(run.widgets()) && !run.wait_for(60s, paused)) {
    run.dump_log();
    return search_e2e_fault(fmt::format("pause: the footer never said \"Indexing paused: by you\"; it reads \"{}\"",
                                        run.footer().words));
  }
  search_e2e_note(fmt::format("{:.1f} s: paused by you", run.since_start()));
  search_e2e_shoot(x, screens, "search-paused-by-you");

  // Thumbnails made before the pause may still go out as the last batch;
  // after that, nothing: the count holds still for 5 s, then for 15 s more.
  std::optional<std::int64_t> last;
  auto still_since = SearchE2eClock::now();
  const auto settled = pause_uploads_when(run, 60s, [&](std::int64_t n) {
    if (n != last) {
      last = n;
      still_since = SearchE2eClock::now();
    }
    return SearchE2eClock::now() - still_since >= 5s;
  });
  if (!settled) return search_e2e_fault(fmt::format("pause: uploads went on after Pause ({} so far)", last.value_or(-1)));
  bool left_pause = false;
  run.wait_for(15s, [&](const std::vector<LoggedItem>& items) {
    left_pause = left_pause || !paused(items);
    return false;
  });
  const auto after = pause_uploads(run);
  if (!after) search_e2e_fault("pause: the stand-in server did not say how many uploads it received");
  else if (*after != *settled)
    search_e2e_fault(fmt::format("pause: {} uploads reached the server while paused", *after - *settled));
  if (left_pause) search_e2e_fault("pause: the page stopped saying \"Paused by you\" without Resume");
  if (smoke::read_text(run.support() / "search.json") != stored)
    search_e2e_fault("pause: the pause was written into search.json: " + smoke::read_text(run.support() / "search.json"));
  search_e2e_note(fmt::format("{} uploads before the pause, none for 15 s after it", *settled));

  // Resume: uploads again.
  if (!search_e2e_click(x, run, *window, "pause", "Resume",
                        [](const auto& items) { return search_e2e_has(items, true, "Pause"); }))
    return run.dump_log();
  const auto resumed = pause_uploads_when(run, 180s, [&](std::int64_t n) { return n > *settled; });
  if (!resumed) {
    run.dump_log();
    return search_e2e_fault("pause: no upload reached the server within 180 s of Resume");
  }
  search_e2e_note(fmt::format("{:.1f} s: uploading again after Resume ({} uploads)", run.since_start(), *resumed));
}

}  // namespace search_e2e
