// The rating row under the latest answer: what was rated and said, and the
// reasons box while it is open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "parvel_ui/state/names.hpp"

namespace parvel_ui::state {

// The rating row of the latest answer.
struct FeedbackRow {
  std::string chat;                    // the session id
  std::optional<std::string> sent;     // the reasons last sent
  std::optional<std::string> reasons;  // the open reasons box; none: closed
  bool focus = false;                  // give the reasons box the keyboard focus
  std::uint32_t turn = 0;
  std::uint8_t rated = 2;  // 0 thumbs up, 1 thumbs down, 2 not rated
};

// Where the rating row is drawn and whether its buttons work.
struct OfferedFeedback {
  const FeedbackRow* row = nullptr;
  std::size_t before = 0;  // the transcript position it stands before
  bool enabled = false;
};

struct Ratings {
  std::optional<FeedbackRow> row;

  // The answer the worker offers for rating; none takes the row away.
  void offer(std::optional<worker::Rateable> rateable);
  // Where the row stands among the chat's items, none while a turn runs;
  // `enabled`: the chat lets its buttons work.
  std::optional<OfferedFeedback> offered(std::span<const Item> items, bool turn_running, bool enabled) const;
  // The buttons and the reasons box; `usable`: the row is offered and enabled.
  std::optional<Command> rate_up(bool usable);
  std::optional<Command> rate_down(bool usable);
  std::optional<Command> send(bool usable);
  // Closes the reasons box.
  void cancel();
};

}  // namespace parvel_ui::state
