// An in-process index service for the indexer's tests. Scripted answers per
// operation are taken first; otherwise it behaves like a small service: a run
// that starts, uploads queued and described at once (by `describe`) while the
// run is not paused, results read by cursor (the position in its list, "0" is
// the start) and acks kept.
// Every call is recorded. Copies share one state. Header-only: link tandel_search_doubles.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_base/product.hpp"
#include "tandel_base/uuid.hpp"
#include "tandel_search/indexer/server.hpp"

namespace tandel_testing {

class FakeIndexServer final : public tandel_search::indexer::server::IndexServer {
 public:
  using ServerError = tandel_search::indexer::server::ServerError;
  template <class T>
  using ServerResult = tandel_search::indexer::server::ServerResult<T>;
  using IndexStatus = tandel_protocol::index::IndexStatus;
  using UploadResponse = tandel_protocol::index::UploadResponse;
  using UploadRequest = tandel_protocol::index::UploadRequest;
  using StartRunRequest = tandel_protocol::index::StartRunRequest;
  using ResultsPage = tandel_protocol::index::ResultsPage;
  using ResultItem = tandel_protocol::index::ResultItem;
  using AckResponse = tandel_protocol::index::AckResponse;

  struct State {
    // Scripted answers, taken in order before the built-in behaviour.
    std::deque<ServerResult<IndexStatus>> status, start_run, pause_run, resume_run;
    std::deque<ServerResult<UploadResponse>> upload;
    std::deque<ServerResult<ResultsPage>> results;
    std::deque<ServerResult<AckResponse>> ack;

    // The built-in service.
    IndexStatus base_status;  // answered by status and the run calls, with the catalogue and run filled in
    std::optional<tandel_protocol::index::RunProgress> run;
    std::vector<ResultItem> described;  // results in cursor order; item i has cursor i + 1
    // The description of an uploaded item, by key; none leaves it queued for good.
    std::function<std::optional<tandel_base::json::Value>(const std::string& key)> describe;

    // What was asked.
    std::vector<std::string> calls;  // operation names in order
    std::vector<StartRunRequest> starts;
    std::vector<UploadRequest> uploads;
    struct Read {
      std::string catalog;
      std::string after;
      std::uint32_t limit = 0;
    };
    std::vector<Read> reads;
    std::vector<std::pair<std::string, std::string>> acks;
  };

  FakeIndexServer() : state(std::make_shared<State>()) {
    state->describe = [](const std::string& key) -> std::optional<tandel_base::json::Value> {
      return tandel_base::json::Value::object({{"caption", "A photo " + key.substr(0, 8)}});
    };
  }

  ServerResult<IndexStatus> status(std::string_view catalog_id) override {
    state->calls.push_back("status");
    if (auto r = take(state->status)) return *r;
    return current(catalog_id);
  }
  ServerResult<IndexStatus> start_run(StartRunRequest request) override {
    state->calls.push_back("start_run");
    state->starts.push_back(request);
    if (auto r = take(state->start_run)) return *r;
    tandel_protocol::index::RunProgress run;
    run.run_id = tandel_base::Uuid::v4();
    run.state = tandel_protocol::index::RunState::from("started");
    run.photos_seen = request.photos_seen;
    state->run = run;
    return current(request.catalog_id);
  }
  ServerResult<IndexStatus> pause_run(const tandel_base::Uuid& run_id) override {
    state->calls.push_back("pause_run");
    if (auto r = take(state->pause_run)) return *r;
    if (!state->run || !(state->run->run_id == run_id)) return std::unexpected(ServerError::no_such_run());
    state->run->state = tandel_protocol::index::RunState::from("paused");
    return current(state->base_status.catalog_id);
  }
  ServerResult<IndexStatus> resume_run(const tandel_base::Uuid& run_id) override {
    state->calls.push_back("resume_run");
    if (auto r = take(state->resume_run)) return *r;
    if (!state->run || !(state->run->run_id == run_id)) return std::unexpected(ServerError::no_such_run());
    state->run->state = tandel_protocol::index::RunState::from("started");
    return current(state->base_status.catalog_id);
  }
  ServerResult<UploadResponse> upload(UploadRequest request) override {
    state->calls.push_back("upload");
    state->uploads.push_back(request);
    if (auto r = take(state->upload)) return *r;
    UploadResponse out;
    out.run_state = state->run ? state->run->state : tandel_protocol::index::RunState::from("started");
    for (const auto& item : request.items) {
      // A paused run takes nothing until it is resumed.
      if (out.run_state.word == tandel_protocol::index::RunState::Paused) {
        out.items.push_back({item.key, tandel_protocol::index::answer::RunPaused{}});
        continue;
      }
      out.items.push_back({item.key, tandel_protocol::index::answer::Queued{}});
      if (auto d = state->describe(item.key)) {
        ResultItem r;
        r.key = item.key;
        r.state = tandel_protocol::index::ResultState::from("succeeded");
        r.describe_version = "v1";
        r.result = std::move(*d);
        r.cursor = std::to_string(state->described.size() + 1);
        state->described.push_back(std::move(r));
      }
    }
    return out;
  }
  ServerResult<ResultsPage> results(std::string_view catalog_id, std::string_view after,
                                    std::uint32_t limit) override {
    state->calls.push_back("results");
    state->reads.push_back({std::string(catalog_id), std::string(after), limit});
    if (auto r = take(state->results)) return *r;
    std::size_t from = 0;
    try {
      from = after.empty() ? 0 : std::stoull(std::string(after));
    } catch (...) {
      return std::unexpected(ServerError::refused());
    }
    ResultsPage page;
    std::size_t end = std::min(state->described.size(), from + std::max<std::uint32_t>(limit, 1));
    for (std::size_t i = from; i < end; ++i) page.items.push_back(state->described[i]);
    page.cursor = std::to_string(std::max(end, from));
    page.has_more = end < state->described.size();
    return page;
  }
  ServerResult<AckResponse> ack(std::string_view catalog_id, std::string_view cursor) override {
    state->calls.push_back("ack");
    state->acks.emplace_back(std::string(catalog_id), std::string(cursor));
    if (auto r = take(state->ack)) return *r;
    AckResponse out;
    out.cursor = std::string(cursor);
    return out;
  }
  tandel_protocol::ReportClient client() const override {
    return tandel_protocol::ReportClient{std::string(tandel_base::product::window_client),
                                        std::string(tandel_base::product::version)};
  }

  std::size_t count(std::string_view op) const {
    std::size_t n = 0;
    for (const auto& c : state->calls) n += c == op ? 1 : 0;
    return n;
  }

  std::shared_ptr<State> state;

 private:
  template <class T>
  static std::optional<T> take(std::deque<T>& q) {
    if (q.empty()) return std::nullopt;
    T r = std::move(q.front());
    q.pop_front();
    return r;
  }
  IndexStatus current(std::string_view catalog_id) const {
    IndexStatus s = state->base_status;
    s.catalog_id = std::string(catalog_id);
    s.run = state->run;
    return s;
  }
};

}  // namespace tandel_testing
