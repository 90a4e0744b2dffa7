// The agent worker's configuration: its folders and agent settings, the
// network runtime and photo search it shares, its waits, and the stand-ins
// tests give it for showing search results and for the chats.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "parvel_ui/worker/types.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/bridge/shared.hpp"

namespace tandel_core::search {
class PhotoSearch;
}
namespace parvel_ui::net {
class Net;
}

namespace parvel_ui::worker {

// The worker's waits; tests shrink them.
struct Timings {
  std::chrono::milliseconds idle_slice{10'000};  // the agent's wait before the first clean-up
  std::chrono::milliseconds poll{2'000};          // between two reads of Lightroom's selection
  std::chrono::milliseconds requests{300};        // between two looks for request files
};

// Shows search results in Lightroom and goes back from them; the search
// library's routines in the window, a script in tests. Each runs with the
// bridge locked.
class Shower {
 public:
  virtual ~Shower() = default;
  struct Show {
    std::filesystem::path support_dir;
    std::string catalog;
    std::vector<std::int64_t> photo_ids;
    std::optional<std::int64_t> selected;
    std::string collection;
    std::int64_t now = 0;
  };
  // The photo Lightroom reports selected, or the error's display text.
  using Result = std::expected<std::optional<std::int64_t>, std::string>;
  virtual Result show(const tandel_core::bridge::RequestFn& request, const Show& show) = 0;
  virtual Result restore(const tandel_core::bridge::RequestFn& request, const std::filesystem::path& support_dir,
                         const std::string& catalog) = 0;
};

class Chats;

struct WorkerConfig {
  std::filesystem::path data_dir;
  tandel_core::agent::session::AgentConfig agent;
  std::optional<std::filesystem::path> queue_dir;    // none: ratings are never queued
  std::optional<std::filesystem::path> support_dir;  // none: no "requests" thread
  std::shared_ptr<net::Net> runtime;
  std::shared_ptr<tandel_core::search::PhotoSearch> search;
  // None: the search library's own show and restore.
  std::shared_ptr<Shower> shower;
  // None: real chats (the editor, session log and agent of each photo).
  std::shared_ptr<Chats> chats;
  Timings timings;
};

}  // namespace parvel_ui::worker
