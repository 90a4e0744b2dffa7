// The stand-in plug-in as a program: serves a small catalogue until it is
// interrupted, for trying the window by hand without Lightroom.
//
//   plugin-peer --home DIR [--dev] [--port-file PATH] [--photos N] [--catalog FILE]
//               [--select ID] [--module NAME] [--renders-outstanding N]
//               [--refuse METHOD[=CODE]] [--fail-thumbnail ID] [--time-out-thumbnail ID]
//               [--render-delay MS] [--partial N] [--language TAG] [--settings-out FILE]
//               [--select-after MS]
//
// With --catalog the catalogue, search and thumbnail methods answer from a
// file that catalog-gen wrote; the other options make it behave as a slow,
// older or failing plug-in would; --language is the interface language the
// greeting reports (an empty TAG reports none). --settings-out keeps FILE
// holding every photo's develop settings ({"<id>": {...}}), rewritten within
// 100 ms of a change, so that a test outside the process sees what was applied.
// --select-after selects the photo of --select (or the first) only MS after the peer serves,
// as a photographer picks one in Lightroom once the window is open.
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <mutex>
#include <stop_token>
#include <thread>

#include <fmt/format.h>

#include "tandel_reports/files.hpp"
#include "tandel_testing/plugin_peer.hpp"

int main(int argc, char** argv) {
  namespace peer = tandel_testing::plugin_peer;
  peer::Options options;
  const char* home = std::getenv("HOME");
  if (home != nullptr) options.home = home;
  int photos = 3;
  std::optional<std::int64_t> selected;
  std::optional<std::string> settings_out;
  std::optional<std::chrono::milliseconds> select_after;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--home" && has_value) options.home = argv[++i];
    else if (arg == "--dev") options.dev = true;
    else if (arg == "--port-file" && has_value) options.port_file = argv[++i];
    else if (arg == "--photos" && has_value) photos = std::atoi(argv[++i]);
    else if (arg == "--catalog" && has_value) options.catalog = argv[++i];
    else if (arg == "--select" && has_value) selected = std::atoll(argv[++i]);
    else if (arg == "--module" && has_value) options.module = argv[++i];
    else if (arg == "--renders-outstanding" && has_value) options.renders_outstanding = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--refuse" && has_value) {
      const std::string refusal = argv[++i];
      const auto eq = refusal.find('=');
      if (eq == std::string::npos) options.refused[refusal] = "UNKNOWN_METHOD";
      else options.refused[refusal.substr(0, eq)] = refusal.substr(eq + 1);
    } else if (arg == "--fail-thumbnail" && has_value) options.failing_thumbnails.insert(std::atoll(argv[++i]));
    else if (arg == "--time-out-thumbnail" && has_value) options.timing_out_thumbnails.insert(std::atoll(argv[++i]));
    else if (arg == "--render-delay" && has_value) options.render_delay = std::chrono::milliseconds(std::atoll(argv[++i]));
    else if (arg == "--partial" && has_value) options.partial_rows = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--language" && has_value) options.language = argv[++i];
    else if (arg == "--settings-out" && has_value) settings_out = argv[++i];
    else if (arg == "--select-after" && has_value) select_after = std::chrono::milliseconds(std::atoll(argv[++i]));
    else {
      std::cerr << "usage: plugin-peer --home DIR [--dev] [--port-file PATH] [--photos N] [--catalog FILE]\n"
                   "         [--select ID] [--module NAME] [--renders-outstanding N] [--refuse METHOD[=CODE]]\n"
                   "         [--fail-thumbnail ID] [--time-out-thumbnail ID] [--render-delay MS] [--partial N]\n"
                   "         [--language TAG] [--settings-out FILE] [--select-after MS]\n";
      return 2;
    }
  }
  if (options.home.empty() && !options.port_file) {
    std::cerr << "plugin-peer: no home folder; pass --home\n";
    return 2;
  }
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the serving thread starts
  try {
    // The port file only once the photos are there: a window that finds it
    // may ask for the selected photo at once.
    options.write_port_file = false;
    peer::Peer p(options);
    for (int n = 1; n <= photos; ++n) p.add_photo(peer::sample_photo(n));
    // With --select-after nothing is selected until then.
    if (select_after) p.select(std::nullopt);
    else if (selected) p.select(selected);
    p.write_port_file();
    // Ended (and joined) before the peer it selects on.
    std::jthread late_selection;
    if (select_after)
      late_selection = std::jthread([&p, id = selected.value_or(1), after = *select_after](std::stop_token stop) {
        std::mutex lock;
        std::condition_variable_any woken;
        std::unique_lock held(lock);
        woken.wait_for(held, stop, after, [] { return false; });
        if (!stop.stop_requested()) p.select(id);
      });
    std::cout << fmt::format("plugin-peer: command port {}, reply port {}, port file {}\n", p.command_port(),
                             p.reply_port(), p.port_file().string())
              << std::flush;
    std::string written;
    for (;;) {
      if (settings_out) {
        auto settings = tandel_base::json::Value::object();
        p.edit([&](std::map<std::int64_t, peer::Photo>& photos, std::optional<std::int64_t>&) {
          for (const auto& [id, photo] : photos) settings[std::to_string(id)] = photo.settings;
        });
        std::string text = tandel_base::json::dump(settings) + "\n";
        if (text != written) {
          if (auto ok = tandel_reports::files::write_atomic(*settings_out, text); !ok)
            std::cerr << "plugin-peer: " << *settings_out << ": " << ok.error().display() << "\n";
          written = std::move(text);
        }
      }
      if (!settings_out) {
        int sig = 0;
        sigwait(&signals, &sig);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      sigset_t pending;
      sigemptyset(&pending);
      if (sigpending(&pending) == 0 && (sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1)) {
        int sig = 0;
        sigwait(&signals, &sig);
        break;
      }
    }
    p.remove_port_file();
  } catch (const std::exception& e) {
    std::cerr << "plugin-peer: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
