// An in-process plug-in wire for the indexer's tests: records every call's
// method, params and time-out, answers from scripted replies and errors per
// method (or a handler), and gives a handshake count the test sets (none
// plays another caller holding the bridge). Header-only: link tandel_search_doubles.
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
    if (busy) return std::unexpected(BridgeError::make(tandel_core::bridge::codes::BUSY, "the bridge is in use"));
    if (auto it = scripted_.find(std::string(method)); it != scripted_.end() && !it->second.empty()) {
      Reply r = std::move(it->second.front());
      it->second.pop_front();
      return r;
    }
    if (answer) return answer(calls.back());
    return std::unexpected(BridgeError::make(std::nullopt, "no reply scripted for " + std::string(method)));
  }
  std::optional<std::uint64_t> try_handshakes() override {
    ++handshake_reads;
    return handshakes;
  }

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
  // Every call fails "BUSY" while set.
  bool busy = false;
  // None: the bridge's lock is held by another caller.
  std::optional<std::uint64_t> handshakes = 1;
  int handshake_reads = 0;

 private:
  std::map<std::string, std::deque<Reply>, std::less<>> scripted_;
};

}  // namespace tandel_testing
