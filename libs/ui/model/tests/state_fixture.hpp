// Shared by the chat state's tests: a clock the test moves by hand, a chat
// open on a photo, and the few transcript items and commands the tests build.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "parvel_ui/state.hpp"

namespace state_test {

using namespace parvel_ui::state;
using Update = parvel_ui::worker::Update;

// Time stands still until the test moves it.
struct ManualClock {
  Instant t = Instant{} + std::chrono::hours(1);
  Clock clock() {
    return [this] { return t; };
  }
  void advance(std::chrono::milliseconds d) { t += d; }
};

inline PhotoInfo photo(std::int64_t id, std::string uuid = "uuid-a", std::string name = "IMG_0001.CR3") {
  PhotoInfo p;
  p.photo_id = id;
  p.uuid = std::move(uuid);
  p.file_name = std::move(name);
  return p;
}

inline Item message(std::string text) { return Item{Item::Photographer{std::move(text)}}; }
inline Item reply(std::string text) { return Item{Item::Reply{std::move(text)}}; }
inline Item edit(bool applied) { return Item{Item::Edit{{}, applied}}; }
inline Item step() { return Item{Item::Step{}}; }
inline Item image(std::string file) {
  Item::Image i;
  i.file = std::move(file);
  return Item{std::move(i)};
}

inline Failure failure(FailureKind kind, std::optional<std::string> code = std::nullopt) {
  Failure f;
  f.detail = "it failed";
  f.kind = kind;
  f.code = std::move(code);
  return f;
}

inline StrengthState strength_at(double value, std::uint32_t step) {
  StrengthState s;
  s.strength = value;
  s.id = step;
  return s;
}

// An idle chat on photo 7 with one answered turn and one step in the journal.
struct Chat {
  ManualClock time;
  ChatState state{time.clock()};

  Chat() {
    state.session.photo = photo(7);
    state.session.steps = 1;
    state.session.transcript = Transcript({message("warmer"), edit(true), reply("done")});
    state.account.status = Account{Account::SignedIn{"a@b.c", "Mac"}};
  }
};

template <class K>
const K* command_as(const std::optional<Command>& command) {
  return command ? std::get_if<K>(&command->kind) : nullptr;
}

}  // namespace state_test
