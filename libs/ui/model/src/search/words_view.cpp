// The view's own wordings: the footer's line with its shorter forms, the
// settings list's Search row, the Search page's sentence and the free
// index's row.
#include <variant>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/search/view.hpp"
#include "parvel_ui/search/words.hpp"
#include "say.hpp"
#include "tandel_core/lang/format.hpp"

namespace parvel_ui::search {

namespace {

namespace id = l10n::id;
using tandel_core::search::Activity;
using tandel_search::store::PhotoState;
using S = SearchStatus;

// The credits the server keeps back for editing, when it keeps any.
bool keeps_credits(const Snapshot& s) { return s.server && s.server->reserve > 0; }

std::vector<std::string> view_pair(std::string_view longer, std::string_view shorter) {
  return {say(longer), say(shorter)};
}

std::vector<std::string> view_footer_on(const S::On& on, const Snapshot& s) {
  switch (on.activity.kind) {
    case Activity::Reading: {
      const std::string p = l10n::fmt::percent(percent_of(on.first, on.second));
      return {say(id::search_footer_scanning, {{"seen", on.first}, {"total", on.second}}),
              say(id::search_footer_scanning_percent, {{"percent", p}}),
              say(id::search_footer_scanning_short, {{"percent", p}}),
              say(id::search_footer_scanning_shortest, {{"percent", p}})};
    }
    case Activity::Indexing: {
      const std::string p = l10n::fmt::percent(percent_of(on.indexed, on.total));
      return {say(id::search_footer_indexing, {{"indexed", on.indexed}, {"total", on.total}}),
              say(id::search_footer_indexing_short, {{"indexed", on.indexed}, {"total", on.total}}),
              say(id::search_footer_indexing_percent, {{"percent", p}}),
              say(id::search_footer_indexing_shortest, {{"percent", p}})};
    }
    case Activity::UpToDate: {
      if (const auto submitted = s.counts.state(PhotoState::Submitted); submitted > 0)
        return {say(id::search_footer_waiting, {{"n", submitted}}), say(id::search_footer_waiting_short, {{"n", submitted}})};
      if (const auto failed = s.counts.state(PhotoState::Failed); failed > 0)
        return {say(id::search_footer_failed, {{"n", failed}}), say(id::search_footer_failed_short, {{"n", failed}})};
      return {};
    }
    case Activity::Paused: {
      // A turn pauses indexing every time the photographer asks something; not worth a word.
      if (on.activity.reason == PauseReason::AgentTurn) return {};
      const std::string reason = pause_short(on.activity.reason);
      return {say(id::search_footer_paused, {{"reason", reason}}), say(id::search_footer_paused_short, {{"reason", reason}}),
              say(id::search_footer_paused_shortest)};
    }
    case Activity::FreeIndexUsed:
      return {say(id::search_footer_free_used, {{"n", on.first}}), say(id::search_footer_free_used_short)};
    case Activity::OtherCatalog:
      return view_pair(id::search_footer_free_other_catalog, id::search_footer_free_other_catalog_short);
    case Activity::NoCredits:
      if (keeps_credits(s)) return view_pair(id::search_footer_credits_low, id::search_footer_credits_low_short);
      return view_pair(id::search_footer_out_of_credits, id::search_footer_out_of_credits_short);
    case Activity::DiskFull: return view_pair(id::search_footer_disk_full, id::search_footer_disk_full_short);
    case Activity::Rebuilding: return view_pair(id::search_footer_rebuilding, id::search_footer_rebuilding_short);
  }
  return {};
}

// The list row's progress: its percentage in the catalogue's language, kept on one line.
std::string view_progress(std::uint64_t indexed, std::uint64_t total) {
  if (total > 0 && indexed >= total) return say(id::search_list_up_to_date);
  const auto language = l10n::current()->language();
  const std::string p = l10n::unbroken(tandel_core::lang::format::percent(language, percent_of(indexed, total)));
  return say(id::search_list_indexed, {{"percent", p}});
}

std::string view_list_on(const S::On& on, const Snapshot& s) {
  switch (on.activity.kind) {
    case Activity::Reading: return say(id::search_list_reading);
    case Activity::Indexing: return view_progress(on.indexed, on.total);
    case Activity::UpToDate:
      if (s.counts.state(PhotoState::Submitted) > 0) return view_progress(on.indexed, on.total);
      if (const auto failed = s.counts.state(PhotoState::Failed); failed > 0)
        return say(id::search_list_up_to_date_failed, {{"n", failed}});
      return say(id::search_list_up_to_date);
    case Activity::Paused:
      switch (on.activity.reason) {
        case PauseReason::OnBattery: return say(id::search_list_paused_battery);
        case PauseReason::AgentTurn: return view_progress(on.indexed, on.total);
        case PauseReason::LightroomClosed: return say(id::search_list_waits_lightroom);
        case PauseReason::LowDisk: return say(id::search_list_paused_low_disk);
        case PauseReason::NeedsPlan: return say(id::search_list_needs_plan);
        case PauseReason::NeedsPurchase: return say(id::search_list_needs_credits);
        default: return say(id::search_list_paused);
      }
    case Activity::FreeIndexUsed: return say(id::search_list_free_used);
    case Activity::OtherCatalog: return say(id::search_list_free_in_use);
    case Activity::NoCredits:
      return say(keeps_credits(s) ? id::search_list_credits_low : id::search_list_out_of_credits);
    case Activity::DiskFull: return say(id::search_list_disk_full);
    case Activity::Rebuilding: return say(id::search_list_rebuilding);
  }
  return say(id::search_list_on);
}

template <class... F>
struct ViewCases : F... {
  using F::operator()...;
};
template <class... F>
ViewCases(F...) -> ViewCases<F...>;

}  // namespace

std::vector<std::string> SearchView::footer_words() const {
  if (!available || !settings.enabled) return {};
  if (snapshot.crash != CrashState::Running) return view_pair(id::search_footer_crashed, id::search_footer_crashed_short);
  return std::visit(ViewCases{
                        [](const S::Off&) { return std::vector<std::string>{}; },
                        [](const S::NotSignedIn&) { return view_pair(id::search_footer_sign_in, id::search_footer_sign_in_short); },
                        [](const S::RestartNeeded&) { return view_pair(id::search_footer_restart, id::search_footer_restart_short); },
                        [](const S::NotRead&) {
                          return view_pair(id::search_footer_waiting_lightroom, id::search_footer_waiting_lightroom_short);
                        },
                        [&](const S::On& on) { return view_footer_on(on, snapshot); },
                        [](const S::Updating&) { return view_pair(id::search_footer_updating, id::search_footer_updating_short); },
                        [](const S::Stopped&) { return view_pair(id::search_footer_crashed, id::search_footer_crashed_short); },
                    },
                    snapshot.status.kind);
}

std::string SearchView::list_words(bool needs_plan, bool buys_credits) const {
  if (!available || !settings.enabled) return say(id::search_list_off);
  if (snapshot.crash != CrashState::Running) return say(id::search_list_crashed);
  if (needs_plan) return say(buys_credits ? id::search_list_needs_credits : id::search_list_needs_plan);
  if (paused_by_you) return say(id::search_list_paused);
  return std::visit(ViewCases{
                        [](const S::Off&) { return say(id::search_list_on); },
                        [](const S::NotSignedIn&) { return say(id::search_list_waits_sign_in); },
                        [](const S::RestartNeeded&) { return say(id::search_list_restart); },
                        [](const S::NotRead&) { return say(id::search_list_waits_lightroom); },
                        [&](const S::On& on) { return view_list_on(on, snapshot); },
                        [](const S::Updating&) { return say(id::search_list_updating); },
                        [](const S::Stopped&) { return say(id::search_list_crashed); },
                    },
                    snapshot.status.kind);
}

std::string SearchView::sentence() const {
  if (snapshot.crash == CrashState::Restarting) return say(id::search_sentence_crashed);
  if (snapshot.crash == CrashState::Stopped) return say(id::search_sentence_crashed_stopped);
  const auto* on = std::get_if<S::On>(&snapshot.status.kind);
  // What the account lacks comes first: pausing and resuming would not help.
  if (on && on->activity.kind == Activity::Paused) {
    if (on->activity.reason == PauseReason::NeedsPurchase) return say(id::search_sentence_needs_purchase);
    if (on->activity.reason == PauseReason::NeedsPlan) return say(id::search_sentence_needs_plan);
  }
  if (paused_by_you) return say(id::search_sentence_paused_by_you);
  if (on && on->activity.kind == Activity::NoCredits && keeps_credits(snapshot)) {
    // Positive, so adding half a credit in unsigned 64 bits cannot wrap.
    const std::uint64_t kept = (static_cast<std::uint64_t>(snapshot.server->reserve) + 500'000) / 1'000'000;
    return say(id::search_sentence_credits_kept, {{"n", kept}});
  }
  return activity_sentence(snapshot.status);
}

std::optional<std::string> SearchView::free_words() const {
  if (!snapshot.server) return std::nullopt;
  const ServerView& server = *snapshot.server;
  switch (server.free_state.word) {
    case FreeState::Available:
      if (server.free_limit) return say(id::search_free_not_started_limit, {{"n", *server.free_limit}});
      return say(id::search_free_not_started);
    case FreeState::ThisCatalog:
      if (server.free_used && server.free_limit)
        return say(id::search_free_used_of, {{"used", *server.free_used}, {"n", *server.free_limit}});
      return say(id::search_free_this_catalog);
    case FreeState::OtherCatalog: return say(server.run_ended ? id::search_free_used : id::search_free_other_catalog);
    case FreeState::Used: return say(id::search_free_used);
    case FreeState::None: return say(id::search_free_none);
    case FreeState::Other: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace parvel_ui::search
