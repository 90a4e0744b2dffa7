// The search views' model: taking snapshots and metering the indexing rate.
#include <algorithm>
#include <utility>
#include <variant>

#include "parvel_ui/search/view.hpp"

namespace parvel_ui::search {

namespace {

constexpr Duration rate_window = std::chrono::seconds(900);
constexpr Duration rate_least = std::chrono::seconds(120);

}  // namespace

void RateMeter::reset() {
  samples.clear();
  active = Duration::zero();
  last_at.reset();
  total = 0;
}

void RateMeter::observe(Instant now, std::uint64_t sent, bool indexing) {
  if (last_at && sent < last_sent) {
    // A drop of more than 1 % means another count (a rebuilt index, another
    // catalogue): the rate so far says nothing about it.
    const std::uint64_t drop = last_sent - sent;
    if (static_cast<unsigned __int128>(last_sent) < static_cast<unsigned __int128>(drop) * 100) {
      reset();
    } else {
      sent = last_sent;
    }
  }
  if (!last_at) {
    last_at = now;
    last_sent = sent;
    last_indexing = indexing;
    if (indexing) samples.push_back({active, total});
    return;
  }
  const bool was_indexing = last_indexing;
  if (was_indexing) {
    if (now > *last_at) active += now - *last_at;
    total += sent - last_sent;
  }
  last_at = now;
  last_sent = sent;
  last_indexing = indexing;
  if (was_indexing || indexing) samples.push_back({active, total});
  while (!samples.empty() && active - samples.front().active > rate_window) samples.pop_front();
}

std::optional<Duration> RateMeter::estimate(std::uint64_t remaining) const {
  if (samples.empty()) return std::nullopt;
  const Sample& first = samples.front();
  const Sample& last = samples.back();
  const Duration span = last.active - first.active;
  if (last.total <= first.total || span < rate_least) return std::nullopt;
  const double seconds_per_photo =
      std::chrono::duration<double>(span).count() / static_cast<double>(last.total - first.total);
  const double seconds = static_cast<double>(remaining) * seconds_per_photo;
  // Held below what a duration holds; nobody waits that long anyway.
  const double most = std::chrono::duration<double>(Duration::max()).count() / 2;
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(std::min(seconds, most)));
}

void SearchView::take(Snapshot taken, Instant now) {
  using tandel_core::search::Activity;
  using tandel_search::store::PhotoState;
  // The rate of another catalogue says nothing about this one.
  if (taken.catalog_id != snapshot.catalog_id) rate.reset();
  const auto& c = taken.counts;
  const std::uint64_t sent =
      c.state(PhotoState::Submitted) + c.state(PhotoState::Described) + c.state(PhotoState::Failed);
  const auto* on = std::get_if<tandel_core::search::SearchStatus::On>(&taken.status.kind);
  const bool indexing = taken.crash == CrashState::Running && on && on->activity.kind == Activity::Indexing;
  rate.observe(now, sent, indexing);
  snapshot = std::move(taken);
}

}  // namespace parvel_ui::search
