// A scripted photo search for tests of the agent: it answers each operation
// with what the test set, and records the operations called and the plug-in
// methods it asked the bridge call function for. Like the real search it
// checks a query before searching in Lightroom's catalogue, and a failed
// bridge call becomes a Lightroom failure of showing or going back.
// Header-only: a test that includes it links tandel_agent_doubles.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_core/search/photo_search.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_testing {

class FakePhotoSearch : public tandel_core::search::PhotoSearch {
 public:
  using SearchResult = tandel_core::search::SearchResult;
  using SearchError = tandel_core::search::SearchError;
  using Shown = tandel_core::search::Shown;
  using ShowError = tandel_core::search::ShowError;
  using PhotoEntry = tandel_core::search::PhotoEntry;
  using Query = tandel_core::search::Query;
  using BridgeCall = tandel_core::search::BridgeCall;

  // ---- the script ----
  tandel_core::search::SearchStatus status_answer{tandel_core::search::SearchStatus::Off{}};
  // Answers of search and search_in, taken in order; the last one repeats.
  std::deque<std::expected<SearchResult, SearchError>> search_answers{SearchResult{}};
  std::expected<Shown, ShowError> show_answer{Shown{}};
  std::expected<std::optional<std::int64_t>, ShowError> restore_answer{std::nullopt};
  std::expected<std::optional<PhotoEntry>, SearchError> description_answer{std::nullopt};

  // ---- what happened ----
  mutable std::vector<std::string> operations;  // "status", "search", "search_in", "show", "restore", "description"
  std::vector<std::string> bridge_methods;  // "catalog.find", "search.show", "search.restoreSources"
  std::vector<Query> queries;
  std::vector<std::vector<std::int64_t>> shown_ids;
  std::vector<std::pair<std::int64_t, std::optional<std::string>>> described;

  tandel_core::search::SearchStatus status() const override {
    operations.push_back("status");
    return status_answer;
  }

  std::expected<SearchResult, SearchError> search(const Query& query) override {
    operations.push_back("search");
    queries.push_back(query);
    return next_search();
  }

  std::expected<SearchResult, SearchError> search_in(const BridgeCall& call, const Query& query) override {
    operations.push_back("search_in");
    queries.push_back(query);
    if (auto ok = query.check(); !ok) return std::unexpected(SearchError{SearchError::Query{ok.error()}});
    bool place = false;
    for (const auto& p : query.place) place = place || !tandel_core::util::trim(p).empty();
    if (place) {
      auto params = tandel_base::json::Value::object();
      params["words"] = query.place;
      (void)ask(call, "catalog.find", params);  // a failed lookup searches the descriptions alone
    }
    return next_search();
  }

  std::expected<Shown, ShowError> show(const BridgeCall& call, std::span<const std::int64_t> photo_ids,
                                       bool pinned_among, std::int64_t pinned) override {
    operations.push_back("show");
    shown_ids.emplace_back(photo_ids.begin(), photo_ids.end());
    auto params = tandel_base::json::Value::object();
    params["photoIds"] = std::vector<std::int64_t>(photo_ids.begin(), photo_ids.end());
    params["pinnedAmong"] = pinned_among;
    params["pinned"] = pinned;
    if (auto failed = ask(call, "search.show", params)) return std::unexpected(*failed);
    return show_answer;
  }

  std::expected<std::optional<std::int64_t>, ShowError> restore(const BridgeCall& call) override {
    operations.push_back("restore");
    if (!restore_answer) return restore_answer;
    if (auto failed = ask(call, "search.restoreSources", tandel_base::json::Value::object()))
      return std::unexpected(*failed);
    return restore_answer;
  }

  std::expected<std::optional<PhotoEntry>, SearchError> description(std::int64_t photo_id,
                                                                    std::optional<std::string_view> uuid) override {
    operations.push_back("description");
    described.emplace_back(photo_id, uuid ? std::optional<std::string>(*uuid) : std::nullopt);
    return description_answer;
  }

 private:
  std::expected<SearchResult, SearchError> next_search() {
    auto answer = search_answers.front();
    if (search_answers.size() > 1) search_answers.pop_front();
    return answer;
  }

  // Calls the plug-in when the test gave a call function; its failure as a ShowError.
  std::optional<ShowError> ask(const BridgeCall& call, std::string_view method, const tandel_base::json::Value& params) {
    bridge_methods.emplace_back(method);
    if (!call) return std::nullopt;
    auto answer = call(method, params, std::chrono::milliseconds(10000));
    if (answer) return std::nullopt;
    return ShowError{ShowError::Lightroom{answer.error().message, answer.error().code}};
  }
};

}  // namespace tandel_testing
