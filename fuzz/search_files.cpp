// The readers of "search.json", "state.json" and the plug-in's "catalog.find",
// "search.show" and "search.restoreSources" answers: any bytes read without a
// crash, and what "state.json" reads is written back to the same state.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandel_base/json.hpp"
#include "tandel_search/place.hpp"
#include "tandel_search/settings.hpp"
#include "tandel_search/show.hpp"
#include "tandel_search/state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto settings = tandel_search::settings::SearchSettings::read(text);
  if (tandel_search::settings::SearchSettings::read(settings.text()) != settings) std::abort();

  auto state = tandel_search::state::SearchState::read(text);
  if (tandel_search::state::SearchState::read(state.text()) != state) std::abort();

  if (auto value = tandel_base::json::parse(text)) {
    (void)tandel_search::place::ids_of_answer(*value);
    auto shown = tandel_search::show::read_show_answer(*value);
    if (shown.previous) (void)tandel_search::show::restore_params(*shown.previous);
    (void)tandel_search::show::selected_of(*value);
  }
  return 0;
}
