// The words for the state of photo search. Every text is a message of the
// active catalogue; numbers go in as numbers, percentages as text already
// formatted for the language.
#include "parvel_ui/search/words.hpp"

#include <atomic>
#include <limits>
#include <type_traits>
#include <variant>

#include "parvel_ui/l10n.hpp"
#include "parvel_ui/state/wording.hpp"
#include "say.hpp"

namespace parvel_ui::search {

namespace {

std::atomic<testing::Lookup> words_lookup{nullptr};


namespace id = l10n::id;
using tandel_core::search::Activity;

struct ReasonWords {
  std::string_view short_words;
  std::string_view sentence;
};

ReasonWords reason_words(PauseReason reason) {
  switch (reason) {
    case PauseReason::OnBattery: return {id::search_pause_short_battery, id::search_sentence_paused_battery};
    case PauseReason::AgentTurn: return {id::search_pause_short_agent_turn, id::search_sentence_paused_agent_turn};
    case PauseReason::PointPicker:
      return {id::search_pause_short_point_picker, id::search_sentence_paused_point_picker};
    case PauseReason::LightroomBusy:
      return {id::search_pause_short_lightroom_busy, id::search_sentence_paused_lightroom_busy};
    case PauseReason::LightroomClosed:
      return {id::search_pause_short_lightroom_closed, id::search_sentence_paused_lightroom_closed};
    case PauseReason::ByPhotographer: return {id::search_pause_short_by_you, id::search_sentence_paused_by_you};
    case PauseReason::ServerWait: return {id::search_pause_short_server, id::search_sentence_paused_server};
    case PauseReason::LowDisk: return {id::search_pause_short_low_disk, id::search_sentence_paused_low_disk};
    case PauseReason::LightroomMemory:
      return {id::search_pause_short_lightroom_memory, id::search_sentence_paused_lightroom_memory};
    case PauseReason::WindowClosed:
      return {id::search_pause_short_window_closed, id::search_sentence_paused_window_closed};
    case PauseReason::NeedsPlan: return {id::search_pause_short_needs_plan, id::search_sentence_needs_plan};
    case PauseReason::NeedsPurchase: return {id::search_pause_short_needs_purchase, id::search_sentence_needs_purchase};
  }
  return {id::search_pause_short_by_you, id::search_sentence_paused_by_you};
}

std::string_view activity_id(Activity::Kind kind) {
  switch (kind) {
    case Activity::Reading: return id::search_sentence_scanning;
    case Activity::Indexing: return id::search_sentence_indexing;
    case Activity::UpToDate: return id::search_sentence_up_to_date;
    case Activity::Paused: break;
    case Activity::FreeIndexUsed: return id::search_sentence_free_index_used;
    case Activity::OtherCatalog: return id::search_sentence_free_index_other_catalog;
    case Activity::NoCredits: return id::search_sentence_no_credits;
    case Activity::DiskFull: return id::search_sentence_disk_full;
    case Activity::Rebuilding: return id::search_sentence_rebuilding;
  }
  return id::search_sentence_indexing;
}

}  // namespace

std::string say(std::string_view message, const l10n::Args& args) {
  if (const auto lookup = words_lookup.load(std::memory_order_relaxed)) return lookup(message, args);
  return l10n::message(message, args);
}

std::uint64_t percent_of(std::uint64_t first, std::uint64_t second) {
  if (second == 0) return 0;
  const auto p = static_cast<unsigned __int128>(first) * 100 / second;
  return p > 100 ? 100 : static_cast<std::uint64_t>(p);
}

std::string time_words(std::uint64_t seconds) {
  if (seconds < 60) return say(id::search_time_under_minute);
  // In 128 bits so that the rounding cannot wrap a huge estimate.
  const auto rounded = static_cast<unsigned __int128>(seconds) + 30;
  const auto minutes = static_cast<std::uint64_t>(rounded / 60);
  if (rounded < 3600) return say(id::search_time_minutes, {{"n", minutes}});
  if (rounded >= 172'800)
    return say(id::search_time_days, {{"n", static_cast<std::uint64_t>((static_cast<unsigned __int128>(minutes) + 720) / 1440)}});
  return say(id::search_time_hours, {{"n", (minutes + 30) / 60}});
}

std::string pause_short(PauseReason reason) { return say(reason_words(reason).short_words); }

std::string paused_sentence(PauseReason reason) { return say(reason_words(reason).sentence); }

std::string activity_sentence(const SearchStatus& status) {
  using S = SearchStatus;
  return std::visit(
      [](const auto& kind) -> std::string {
        using K = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<K, S::Off>) return say(id::search_sentence_off);
        if constexpr (std::is_same_v<K, S::NotSignedIn>) return say(id::search_sentence_not_signed_in);
        if constexpr (std::is_same_v<K, S::RestartNeeded>) return state::restart_lightroom();
        if constexpr (std::is_same_v<K, S::NotRead>) return say(id::search_sentence_no_catalog);
        if constexpr (std::is_same_v<K, S::Updating>) return say(id::search_sentence_updating);
        if constexpr (std::is_same_v<K, S::Stopped>) return say(id::search_sentence_crashed);
        if constexpr (std::is_same_v<K, S::On>) {
          if (kind.activity.kind == Activity::Paused) return paused_sentence(kind.activity.reason);
          return say(activity_id(kind.activity.kind));
        }
      },
      status.kind);
}

std::string waiting_words(std::uint64_t photos, std::int64_t micro_credits_per_photo) {
  // 128 bits: a price from the server times a catalogue must not wrap into a
  // small cost; what passes 64 bits shows as the most 64 bits hold.
  const unsigned __int128 cost =
      micro_credits_per_photo > 0
          ? static_cast<unsigned __int128>(photos) * static_cast<unsigned __int128>(micro_credits_per_photo)
          : 0;
  const unsigned __int128 whole = (cost + 500'000) / 1'000'000;
  constexpr auto most = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t credits = whole == 0 ? 1 : whole > most ? most : static_cast<std::uint64_t>(whole);
  return say(id::search_waiting, {{"n", photos}, {"credits", credits}});
}

std::array<std::pair<std::string, std::string>, 5> enable_points() {
  return {{
      {say(id::search_enable_sent), say(id::search_enable_sent_words)},
      {say(id::search_enable_goes), say(id::search_enable_goes_words)},
      {say(id::search_enable_kept), say(id::search_enable_kept_words)},
      {say(id::search_enable_included), say(id::search_enable_included_words)},
      {say(id::search_enable_runs), say(id::search_enable_runs_words)},
  }};
}

namespace testing {
void on_lookup(Lookup lookup) { words_lookup.store(lookup, std::memory_order_relaxed); }
}  // namespace testing

}  // namespace parvel_ui::search
