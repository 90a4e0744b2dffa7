// Photo search in the window end to end under Xvfb: parvel-window against
// plugin-peer serving a generated 500-photo catalogue and server-peer, signed
// in through server.json, with photo search on in search.json. The footer is
// read from the window's logged widgets (PARVEL_LOG_WIDGETS).
//
//   window_search_e2e index SCREENS-DIR       reading, indexing, up to date;
//                                             then a scripted answer calls
//                                             search_photos
//   window_search_e2e no-credits SCREENS-DIR  the index service has no credits
//                                             left: indexing pauses
//   window_search_e2e pause SCREENS-DIR       Pause on the Search settings
//                                             page stops the uploads; Resume
//                                             starts them again
//   window_search_e2e try SCREENS-DIR         scripts/try-window with no
//                                             display: search turned on, the
//                                             catalogue indexed, an edit and
//                                             a search answered, the window
//                                             docked, all ended by Ctrl-C;
//                                             then --fail and --keep
//
// The indexer's waits for descriptions are shortened for this run only
// (ZIV_TANDEL_SEARCH_TEST_WAIT_MS). Exit 77 when Xvfb is missing.
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "search_run.hpp"
#include "tandel_base/json.hpp"
#include "xvfb.hpp"

namespace search_e2e {

void search_e2e_index(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  SearchRun run(root, "index", false);
  if (!run.ready()) return search_e2e_fault("index: the stand-ins did not start");
  run.start_window();
  auto window = run.wait_window(x);
  if (!window) {
    run.dump_log();
    return search_e2e_fault("index: the window did not open");
  }

  // Reading the catalogue, then indexing, each with its count. The row keeps
  // the longest words that fit: "n of 500", or the share read.
  const auto reading_counted = [](const std::string& words) {
    const auto of = search_e2e_of(words);
    return (of && of->second == search_e2e_photos) || words.ends_with("%");
  };
  if (!search_e2e_state_shot(x, run, screens, FooterState::Reading, "Reading the catalog ", "search-reading", 180s,
                             reading_counted)) {
    run.dump_log();
    return search_e2e_fault("index: the footer never read \"Reading the catalog n of 500\" (or its share read)");
  }
  if (!search_e2e_state_shot(x, run, screens, FooterState::Indexing, "Indexing photos ", "search-indexing", 180s)) {
    run.dump_log();
    return search_e2e_fault("index: the footer never read \"Indexing photos n of 500\"");
  }
  // Videos and photos without a uuid are not indexed: the total is at most the catalogue's.
  if (auto of = search_e2e_of(run.footer().words); !of || of->second == 0 || of->second > search_e2e_photos)
    search_e2e_fault(fmt::format("index: the indexing's words \"{}\" do not count to at most {}", run.footer().words,
                                 search_e2e_photos));

  // Up to date: no reading, indexing or waiting for descriptions any more.
  // Up to ten minutes: on a machine shared with builds the stand-in plug-in
  // renders slowly and the indexer backs off from it, as it does from a busy Lightroom.
  const bool caught_up = run.wait_for(600s, [](const std::vector<LoggedItem>& items) {
    const FooterState state = search_e2e_footer(items).state;
    return state == FooterState::None || state == FooterState::Other;
  });
  std::string seen;
  for (const auto& line : run.seen()) {
    if (!seen.empty()) seen += " → ";
    seen += line.words.empty() ? "(no search line)" : "\"" + line.words + "\"";
  }
  if (seen.size() > 2000) seen = seen.substr(0, 1000) + " … " + seen.substr(seen.size() - 1000);
  search_e2e_note("the footer's search line went " + seen);
  if (!caught_up) {
    run.dump_log();
    return search_e2e_fault(fmt::format("index: not up to date after {:.0f} s; the footer reads \"{}\"",
                                        run.since_start(), run.footer().words));
  }
  search_e2e_note(fmt::format("{:.1f} s: up to date; the footer's search line: \"{}\"", run.since_start(),
                              run.footer().words));
  if (run.since_start() > 60) search_e2e_note(fmt::format("up to date only after {:.0f} s", run.since_start()));
  std::this_thread::sleep_for(500ms);
  search_e2e_shoot(x, screens, "search-up-to-date");

  const auto notes = run.index_notes();
  search_e2e_note(fmt::format("{} photo-index notes on standard error, the first: \"{}\"", notes.size(),
                              notes.empty() ? std::string() : notes.front()));
  bool results_noted = false;
  for (const auto& note : notes) results_noted = results_noted || note.starts_with("results: ");
  if (!results_noted) search_e2e_fault("index: no \"results: …\" note from the photo index on standard error");

  // A turn whose scripted answer searches the photos.
  x.focus(window->id);
  const auto box = smoke::message_box_at(x.root_shot(), window->frame);
  if (!box) search_e2e_note("no message box seen on the screen; clicking near the bottom");
  x.click(box ? box->first : window->frame.x + window->frame.width / 2,
          box ? box->second : window->frame.y + window->frame.height - 60);
  std::this_thread::sleep_for(300ms);  // the field takes the keyboard in the click's frame
  x.type("Find my beach photos");
  x.key("Return");
  // The answer's last words end the turn.
  const std::string last_words = "Those are the beach photos I found.";
  if (!run.wait_for(90s, [&](const std::vector<LoggedItem>& items) {
        for (const auto& item : items)
          if (item.name.find(last_words) != std::string::npos) return true;
        return false;
      })) {
    run.dump_log();
    search_e2e_fault("index: the turn's answer never showed");
  }
  std::this_thread::sleep_for(1s);
  search_e2e_shoot(x, screens, "search-answer");

  // The tool result the server received names indexed photos with their captions.
  std::map<std::int64_t, std::string> captions;
  for (const auto& photo : run.photos()) {
    if (!photo.description) continue;
    auto parsed = tandel_base::json::parse(*photo.description);
    if (parsed && parsed->is_object() && parsed->contains("caption") && (*parsed)["caption"].is_string())
      captions[photo.photo_id] = (*parsed)["caption"].get<std::string>();
  }
  const std::string requests = run.server_requests();
  std::optional<tandel_base::json::Value> answer;
  for (std::size_t at = 0; at < requests.size() && !answer;) {
    const auto end = std::min(requests.find('\n', at), requests.size());
    auto line = tandel_base::json::parse(std::string_view(requests).substr(at, end - at));
    at = end + 1;
    if (!line || !line->is_object() || (*line)["path"] != "/v1/agent/messages") continue;
    auto body = tandel_base::json::parse((*line)["body"].get<std::string>());
    if (!body || !body->is_object() || !(*body)["messages"].is_array()) continue;
    for (const auto& message : (*body)["messages"]) {
      if (!message.is_object() || !message["content"].is_array()) continue;
      for (const auto& block : message["content"]) {
        if (!block.is_object() || block.value("type", std::string()) != "tool_result" ||
            block.value("tool_use_id", std::string()) != "toolu_search_1")
          continue;
        std::string text;
        if (block["content"].is_string()) text = block["content"].get<std::string>();
        else if (block["content"].is_array())
          for (const auto& chunk : block["content"])
            if (chunk.is_object() && chunk.value("type", std::string()) == "text") text += chunk.value("text", std::string());
        if (auto parsed = tandel_base::json::parse(text); parsed && parsed->is_object()) answer = std::move(*parsed);
        else search_e2e_fault("index: the search's tool result is not the search's answer: " + text.substr(0, 300));
      }
    }
  }
  if (!answer) return search_e2e_fault("index: server-peer received no tool result for search_photos");
  search_e2e_note("the search's tool result: " + answer->dump().substr(0, 400));
  const auto count = answer->value("count", std::uint64_t{0});
  const auto indexed = answer->value("indexed", std::uint64_t{0});
  if (count == 0) search_e2e_fault("index: the search found no photo: " + answer->dump());
  if (indexed == 0) search_e2e_fault("index: the search's answer counts no indexed photo: " + answer->dump());
  const auto& samples = (*answer)["samples"];
  if (!samples.is_array() || samples.empty()) return search_e2e_fault("index: the search's answer names no photo");
  for (const auto& sample : samples) {
    const auto id = sample.value("photoId", std::int64_t{0});
    const auto caption = sample.value("caption", std::string());
    auto known = captions.find(id);
    if (known == captions.end()) search_e2e_fault(fmt::format("index: photo {} is not a described photo of the catalogue", id));
    else if (known->second != caption)
      search_e2e_fault(fmt::format("index: photo {}'s caption \"{}\" is not its description's \"{}\"", id, caption,
                                   known->second));
  }
}

void search_e2e_no_credits(smoke::XDisplay& x, const fs::path& root, const fs::path& screens) {
  SearchRun run(root, "no-credits", true);
  if (!run.ready()) return search_e2e_fault("no-credits: the stand-ins did not start");
  run.start_window();
  auto window = run.wait_window(x);
  if (!window) {
    run.dump_log();
    return search_e2e_fault("no-credits: the window did not open");
  }
  if (!search_e2e_state_shot(x, run, screens, FooterState::NoCredits, "Indexing paused: out of credits",
                             "search-no-credits", 300s)) {
    run.dump_log();
    return search_e2e_fault(fmt::format("no-credits: the footer never read \"Indexing paused: out of credits\"; it reads \"{}\"",
                                        run.footer().words));
  }
  // It stays paused.
  std::this_thread::sleep_for(3s);
  run.wait_for(1s, [](const auto&) { return false; });
  if (run.footer().state != FooterState::NoCredits)
    search_e2e_fault("no-credits: the footer went on to \"" + run.footer().words + "\"");
}

}  // namespace search_e2e

using namespace search_e2e;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: window_search_e2e index|no-credits|pause|try [SCREENS-DIR]\n", stderr);
    return 2;
  }
  const std::string which = argv[1];
  const fs::path screens = argc > 2 ? fs::path(argv[2]) : fs::path("build/screenshots");
  if (which != "index" && which != "no-credits" && which != "pause" && which != "try") {
    std::fprintf(stderr, "window_search_e2e: no run %s\n", which.c_str());
    return 2;
  }
  auto stage = smoke::set_stage("window_search_e2e", screens);
  if (!stage) return stage.error();
  // The runs' homes in memory where the machine has it: the stand-in plug-in
  // writes every render through a synced write, and a disk shared with builds
  // would otherwise set the pace instead of the indexer.
  fs::path root = stage->root;
  std::string in_memory = "/dev/shm/window-search-e2e.XXXXXX";
  if (::access("/dev/shm", W_OK) == 0 && ::mkdtemp(in_memory.data())) root = in_memory;
  if (which == "index") search_e2e_index(*stage->x, root, screens);
  else if (which == "pause") search_e2e_pause(*stage->x, root, screens);
  else if (which == "try") search_e2e_try(*stage->x, root, screens);
  else search_e2e_no_credits(*stage->x, root, screens);
  stage->x.reset();
  stage->xvfb.process.stop();
  if (!search_e2e_faults.empty()) {
    std::fprintf(stderr, "window_search_e2e: %zu fault(s); the run's logs are in %s\n", search_e2e_faults.size(),
                 root.c_str());
    return 1;
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::remove_all(stage->root, ec);
  search_e2e_note("passed");
  return 0;
}
