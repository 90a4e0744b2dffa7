// A plug-in call function for tests: records each call and answers from a
// queue (JSON text or a bridge error), or with "{}" once the queue is empty.
#pragma once

#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "tandel_base/json.hpp"
#include "tandel_core/search/photo_search.hpp"

namespace tandel_search::testing {

struct RecordingCall {
  struct Made {
    std::string method;
    std::string params;  // compact JSON
    std::chrono::milliseconds timeout;
  };
  std::vector<Made> made;
  std::deque<std::variant<std::string, tandel_core::bridge::BridgeError>> answers;

  tandel_core::search::BridgeCall fn() {
    return [this](std::string_view method, const tandel_base::json::Value& params, std::chrono::milliseconds timeout)
               -> std::expected<tandel_base::json::Value, tandel_core::bridge::BridgeError> {
      made.push_back({std::string(method), tandel_base::json::dump(params), timeout});
      if (answers.empty()) return tandel_base::json::Value::object();
      auto next = std::move(answers.front());
      answers.pop_front();
      if (auto* e = std::get_if<tandel_core::bridge::BridgeError>(&next)) return std::unexpected(*e);
      auto v = tandel_base::json::parse(std::get<std::string>(next));
      if (!v) return std::unexpected(tandel_core::bridge::BridgeError::make("TEST", "bad test answer"));
      return *v;
    };
  }
  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (const auto& m : made) out.push_back(m.method);
    return out;
  }
};

inline tandel_core::bridge::BridgeError coded_error(std::optional<std::string_view> code) {
  return tandel_core::bridge::BridgeError::make(code, "failed");
}

}  // namespace tandel_search::testing
