// The seam between the turn loop and the product's server: the model service
// interface, what a streaming call reports while its answer arrives, the
// finished answer, the ways a call ends without one, and the implementation
// that posts to the server and reads the streamed answer.
//
// Calls block the calling thread. The cancel token is handed to the call and to
// every read of its stream, so a cancel ends the call within 100 ms; the caller
// tells a cancelled call by its token (and by `CallError::Cancelled`).
#pragma once

#include <chrono>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "anthropic/cancel.hpp"
#include "anthropic/stream.hpp"
#include "anthropic/types.hpp"
#include "tandel_core/failure.hpp"
#include "tandel_protocol/client_info.hpp"
#include "tandel_protocol/manual.hpp"
#include "tandel_protocol/me.hpp"

namespace tandel_api_client {
class Client;
}

namespace tandel_core::agent::model {

using Cancel = anthropic::Cancel;
using Duration = std::chrono::nanoseconds;

// What a call reports while its answer streams in.
struct ModelEvent {
  // The server accepted the call; once, before any other event.
  struct Started {
    bool operator==(const Started&) const = default;
  };
  // A fragment of visible text, or "\n\n" when a later text block begins.
  struct Text {
    std::string text;
    bool operator==(const Text&) const = default;
  };
  // A non-empty fragment of the model's thinking.
  struct Thinking {
    std::string text;
    bool operator==(const Thinking&) const = default;
  };
  // A tool-call block began; its input is not complete yet.
  struct ToolNamed {
    std::string name;
    bool operator==(const ToolNamed&) const = default;
  };
  using Kind = std::variant<Started, Text, Thinking, ToolNamed>;
  Kind kind;

  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }
  bool operator==(const ModelEvent&) const = default;
};

// Called synchronously, in stream order, on the calling thread.
using Sink = std::function<void(const ModelEvent&)>;

// A finished answer.
struct Reply {
  anthropic::types::MessageResponse response;
  std::optional<std::string> request_id;  // "request-id" of the attempt that succeeded
  Duration elapsed{};                     // start of `send` to the end of the stream
  std::optional<Duration> first_text;     // start of `send` to the first text fragment
};

// Why a call gave no answer. `text` is the concatenation of the text fragments
// received so far, without the "\n\n" separators.
struct CallError {
  // The stream had opened and then failed, or could not be completed.
  struct BrokeOff {
    std::string detail;
    std::string text;
    failure::FailureKind kind = failure::FailureKind::Other;
  };
  // The call could not be made, or the server refused it.
  struct Failed {
    failure::Failure failure;
  };
  // The server refused the call for lack of credits.
  struct OutOfCredits {
    tandel_protocol::InsufficientCredits record;
  };
  // The token fired; empty text when the stream had not opened.
  struct Cancelled {
    std::string text;
  };
  using Kind = std::variant<BrokeOff, Failed, OutOfCredits, Cancelled>;
  Kind kind;

  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }
};

using SendResult = std::expected<Reply, CallError>;
using ManualResult = std::expected<tandel_protocol::ManualSearchResponse, std::string>;

// The model service the agent session is given.
class Model {
 public:
  virtual ~Model() = default;

  // One model call.
  virtual SendResult send(const tandel_protocol::AgentMessagesRequest& request, const Sink& sink,
                          const Cancel& cancel) = 0;
  // A search in Lightroom's help; `language` is none when Lightroom runs in English.
  virtual ManualResult manual(std::string_view query, std::optional<std::string_view> language) = 0;
};

// Posts to the product's server through its client and reads the streamed answer.
class ServerModel final : public Model {
 public:
  explicit ServerModel(const tandel_api_client::Client& client);
  ~ServerModel() override;
  ServerModel(ServerModel&&) noexcept;
  ServerModel& operator=(ServerModel&&) noexcept;

  SendResult send(const tandel_protocol::AgentMessagesRequest& request, const Sink& sink,
                  const Cancel& cancel) override;
  // Lightroom's help is not searched through this model.
  ManualResult manual(std::string_view query, std::optional<std::string_view> language) override;

 private:
  std::unique_ptr<tandel_api_client::Client> client_;
};

inline constexpr std::string_view manual_unavailable = "Lightroom's help cannot be searched from here";

// The half of `ServerModel::send` after the stream opened: reports its events
// to `sink` and ends with the answer or why there is none. `start` is when the
// call began; `now` measures the times (the steady clock when empty).
SendResult read_answer(anthropic::stream::MessageStream stream, const Sink& sink, const Cancel& cancel,
                       std::chrono::steady_clock::time_point start,
                       const std::function<std::chrono::steady_clock::time_point()>& now = {});

}  // namespace tandel_core::agent::model
