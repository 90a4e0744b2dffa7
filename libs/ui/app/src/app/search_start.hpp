// Photo search at the window's start: the shared status, the agent's search
// service over the settings folder, the stored settings and the "search"
// thread with the factory of its indexers.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "parvel_ui/account/client.hpp"
#include "parvel_ui/net.hpp"
#include "parvel_ui/search/worker.hpp"
#include "tandel_core/bridge/shared.hpp"
#include "tandel_search/settings.hpp"

namespace tandel_core::search {
class PhotoSearch;
}

namespace parvel_ui::app {

struct PhotoSearchStart {
  std::shared_ptr<tandel_core::search::PhotoSearch> service;  // the agent's
  tandel_search::settings::SearchSettings settings;
  std::unique_ptr<search::SearchWorker> worker;
};

struct PhotoSearchInputs {
  std::filesystem::path settings_dir;
  tandel_core::bridge::Shared bridge;
  account::SharedClient client;
  std::shared_ptr<net::Net> net;
  std::string client_name;
  std::string client_version;
  std::string collection;  // where results are shown in Lightroom
};

// The factory of the window's indexers: the shared bridge (never waited for),
// the account's index service, the real clock and machine, no prepare limit,
// the window's own polls.
search::IndexerFactory window_indexer_factory(PhotoSearchInputs inputs);

// Starts photo search; the worker's snapshots repaint the window.
PhotoSearchStart start_photo_search(PhotoSearchInputs inputs, std::function<void()> repaint);

}  // namespace parvel_ui::app
