// The server's index status as the window keeps it in a snapshot.
#include "parvel_ui/search/snapshot.hpp"

#include "tandel_protocol/index.hpp"

namespace parvel_ui::search {

namespace {

FreeState free_state_of(const tandel_protocol::index::FreeIndexState& state) {
  using W = tandel_protocol::index::FreeIndexState;
  switch (state.word) {
    case W::Available: return {FreeState::Available, {}};
    case W::ThisCatalog: return {FreeState::ThisCatalog, {}};
    case W::OtherCatalog: return {FreeState::OtherCatalog, {}};
    case W::Used: return {FreeState::Used, {}};
    case W::None: return {FreeState::None, {}};
    case W::Other: break;
  }
  return {FreeState::Other, state.other};
}

bool run_has_ended(const std::optional<tandel_protocol::index::RunProgress>& run) {
  if (!run) return false;
  using W = tandel_protocol::index::RunState;
  switch (run->state.word) {
    case W::Finished:
    case W::StoppedCap:
    case W::Abandoned: return true;
    default: return false;
  }
}

}  // namespace

ServerView ServerView::of(const tandel_protocol::index::IndexStatus& status) {
  ServerView view;
  view.free_limit = status.free_index.photo_limit;
  view.free_used = status.free_index.photos_used;
  view.free_state = free_state_of(status.free_index.state);
  view.waiting = status.waiting;
  view.queued = status.queued;
  view.balance = status.balance_micro_credits;
  view.price_per_photo = status.micro_credits_per_photo;
  view.reserve = status.reserve_micro_credits;
  view.run_ended = run_has_ended(status.run);
  view.entitled = status.entitled;
  return view;
}

bool waits_for_account(const tandel_core::search::SearchStatus& status) {
  using tandel_core::search::Activity;
  using tandel_core::search::PauseReason;
  const auto* on = std::get_if<tandel_core::search::SearchStatus::On>(&status.kind);
  return on && on->activity.kind == Activity::Paused &&
         (on->activity.reason == PauseReason::NeedsPlan || on->activity.reason == PauseReason::NeedsPurchase);
}

}  // namespace parvel_ui::search
