// Photo search at the window's start.
#include "search_start.hpp"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "parvel_ui/search/window_server.hpp"
#include "tandel_search/indexer/indexer.hpp"
#include "tandel_search/local.hpp"

namespace parvel_ui::app {

namespace {

// The indexer's waits for the server's descriptions. Only a build with the
// test seams lets the whole-program test shorten them (in milliseconds,
// ZIV_TANDEL_SEARCH_TEST_WAIT_MS); everywhere else the product's rhythm holds.
tandel_search::indexer::Timings search_start_timings() {
  // The defaults stand unless the block below replaces them.
  tandel_search::indexer::Timings timings;
#if PARVEL_SEARCH_TEST_SEAMS
  if (const char* text = std::getenv("ZIV_TANDEL_SEARCH_TEST_WAIT_MS")) {
    const std::string_view value(text);
    std::uint32_t ms = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
    // The whole text must be a positive number that fits 32 bits: "250" gives 250 ms, while
    // "250ms", "0", "-5" and an empty text keep the defaults.
    if (ec == std::errc{} && end == value.data() + value.size() && ms > 0) {
      const std::chrono::milliseconds wait(ms);
      timings.results_after_upload = wait;
      timings.results_every = wait;
      timings.batch_wait = wait;
    }
  }
#endif
  return timings;
}

}  // namespace

// The returned factory owns the inputs and copies from them on each call, so it can make more than
// one indexer. Each gets its own server, machine and clock objects.
search::IndexerFactory window_indexer_factory(PhotoSearchInputs inputs) {
  return [in = std::move(inputs)](tandel_search::indexer::Hooks hooks,
                                  tandel_search::settings::SearchSettings settings) {
    namespace ix = tandel_search::indexer;
    ix::Options options;
    options.prepare_limit = search::dev_limit();
    options.settings_dir = in.settings_dir;
    options.own_polls = false;
    options.timings = search_start_timings();
    return ix::Indexer(std::make_shared<ix::link::SharedWire>(std::make_shared<tandel_core::bridge::Shared>(in.bridge)),
                       std::make_unique<search::WindowServer>(in.client_name, in.client_version, in.client, in.net),
                       std::make_unique<ix::machine::RealMachine>(), std::make_unique<ix::clock::RealClock>(),
                       std::move(hooks), std::move(options), std::move(settings));
  };
}

// The status starts as Off, and the same handle is given to the service and to the worker. The
// service is set up and the settings are loaded before the worker is spawned, which receives both.
PhotoSearchStart start_photo_search(PhotoSearchInputs inputs, std::function<void()> repaint) {
  using tandel_core::search::SearchStatus;
  tandel_search::local::StatusHandle status(SearchStatus{SearchStatus::Off{}});
  auto service = std::make_shared<tandel_search::local::LocalSearch>(status);
  service->showing_from(inputs.settings_dir, inputs.collection);
  PhotoSearchStart out;
  out.settings = tandel_search::settings::SearchSettings::load(inputs.settings_dir);
  // Copied here because the local pointer is moved into the spawn call; the caller and the worker
  // are given the same service.
  out.service = service;
  // Copied out first: the spawn call moves inputs into the factory, and the order in which
  // arguments are evaluated is not fixed, so reading inputs.settings_dir there could find an
  // emptied path.
  const std::filesystem::path dir = inputs.settings_dir;
  auto worker = search::SearchWorker::spawn(window_indexer_factory(std::move(inputs)), dir, out.settings,
                                            std::move(service), status,
                                            std::make_shared<const std::function<void()>>(std::move(repaint)));
  out.worker = std::make_unique<search::SearchWorker>(std::move(worker));
  return out;
}

}  // namespace parvel_ui::app
