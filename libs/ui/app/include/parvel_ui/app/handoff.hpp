// A hand-off to the updater waiting for its moment: at most one at a time.
#pragma once

#include <chrono>
#include <optional>

#include "parvel_ui/updater/auto_update.hpp"
#include "parvel_ui/worker/types.hpp"

namespace parvel_ui::app {

struct Handoff {
  // The selection update that chose the moment; applied only if the hand-off fails.
  std::optional<worker::Update> update;
  std::chrono::steady_clock::time_point due;  // 600 ms after it was set up
  updater::Version version;                   // the staged version
  updater::PendingKind kind = updater::PendingKind::Upgrade;
  bool started = false;  // the hand-off has been tried
  updater::Moment moment = updater::Moment::Start;
};

}  // namespace parvel_ui::app
