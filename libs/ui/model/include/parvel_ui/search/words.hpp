// The words for the state of photo search, in the photographer's language:
// the footer's line, the settings list's row, the Search page's sentences
// and the enable page's points. The view's own wordings are members of
// `SearchView` (search/view.hpp); these are the wordings they share with the
// settings pages.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "tandel_core/search/records.hpp"

namespace parvel_ui::l10n {
class Args;
}

namespace parvel_ui::search {

using tandel_core::search::PauseReason;
using tandel_core::search::SearchStatus;

// "under a minute", "about 5 minutes", "about 2 hours", "about 3 days".
std::string time_words(std::uint64_t seconds);
// Why indexing waits, in a few words for the footer.
std::string pause_short(PauseReason reason);
// Why indexing waits, as the Search page's sentence.
std::string paused_sentence(PauseReason reason);
// The Search page's sentence of what the indexer is doing.
std::string activity_sentence(const SearchStatus& status);
// How many photos wait and about how many whole credits indexing them costs
// (at least one).
std::string waiting_words(std::uint64_t photos, std::int64_t micro_credits_per_photo);
// The enable page's (label, words) pairs, in order.
std::array<std::pair<std::string, std::string>, 5> enable_points();

// min(first × 100 ÷ second, 100), 0 when second is 0; never overflows.
std::uint64_t percent_of(std::uint64_t first, std::uint64_t second);

namespace testing {
// Routes this module's message lookups to `lookup` (none: the active
// catalogue), so that tests can see ids and arguments.
using Lookup = std::string (*)(std::string_view id, const l10n::Args& args);
void on_lookup(Lookup lookup);
}  // namespace testing

}  // namespace parvel_ui::search
