// An in-process plug-in wire for the indexer's tests: records every call's
// method, params and time-out, answers from scripted replies and errors per
// method (or a handler), and gives a handshake count the test sets; `held`
// plays another caller holding the bridge at the moments the lock is tried.
// Header-only: link tandel_search_doubles.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_core/bridge/error.hpp"
#include "tandel_search/indexer/link.hpp"

namespace tandel_testing {

class FakeWire final : public tandel_search::indexer::link::LinkWire {
 public:
  using Value = tandel_base::json::Value;
  using Duration = std::chrono::nanoseconds;
  using BridgeError = tandel_core::bridge::BridgeError;
  using Reply = tandel_core::bridge::Result<Value>;

  struct Call {
    std::string method;
    Value params;
    Duration timeout{};
  };

  // The next call of `method` answers this result object (queued, one per call).
  void reply(const std::string& method, Value result) { scripted_[method].push_back(Reply(std::move(result))); }
  // The next call of `method` fails with this error.
  void fail(const std::string& method, BridgeError error) {
    scripted_[method].push_back(Reply(std::unexpected(std::move(error))));
  }
  // The next call of `method` fails with this plug-in code.
  void fail_code(const std::string& method, std::string_view code) {
    fail(method, BridgeError::make(std::string(code), std::string(method) + ": refused"));
  }

  [[nodiscard]] Reply call(std::string_view method, Value params, Duration timeout) override {
    calls.push_back(Call{std::string(method), params, timeout});
    if (busy) {
      answered_.reset();
      return std::unexpected(BridgeError::make(tandel_core::bridge::codes::BUSY, "the bridge is in use"));
    }
    Reply r = reply_to(method);
    answered_ = handshakes;  // a handler that raised the count reconnected inside this call
    if (after_call) after_call(calls.back());
    return r;
  }
  std::optional<std::uint64_t> try_handshakes() override {
    ++handshake_reads;
    if (held || busy) return std::nullopt;
    return handshakes;
  }
  std::uint64_t handshakes_now() override { return handshakes; }
  std::optional<std::uint64_t> answered_handshakes() override { return answered_; }

  std::size_t count(std::string_view method) const {
    std::size_t n = 0;
    for (const auto& c : calls) n += c.method == method ? 1 : 0;
    return n;
  }
  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.method);
    return out;
  }
  // Scripted replies not yet taken.
  std::size_t left() const {
    std::size_t n = 0;
    for (const auto& [m, q] : scripted_) n += q.size();
    return n;
  }

  std::vector<Call> calls;
  // Answers a call for which nothing is scripted; without it such a call fails
  // as a transport failure.
  std::function<Reply(const Call&)> answer;
  // Runs once a call has been answered and the bridge let go: what another
  // caller does right then (a reconnection that raises `handshakes`).
  std::function<void(const Call&)> after_call;
  // Every call fails "BUSY" while set, and the lock cannot be had.
  bool busy = false;
  // Another caller holds the bridge whenever its lock is tried without a call
  // (the count is then read only without the lock).
  bool held = false;
  std::uint64_t handshakes = 1;
  int handshake_reads = 0;

 private:
  Reply reply_to(std::string_view method) {
    if (auto it = scripted_.find(std::string(method)); it != scripted_.end() && !it->second.empty()) {
      Reply r = std::move(it->second.front());
      it->second.pop_front();
      return r;
    }
    if (answer) return answer(calls.back());
    return std::unexpected(BridgeError::make(std::nullopt, "no reply scripted for " + std::string(method)));
  }

  std::map<std::string, std::deque<Reply>, std::less<>> scripted_;
  std::optional<std::uint64_t> answered_;
};

}  // namespace tandel_testing
