// A session-log entry named in a few words, so that tests compare whole
// sequences of entries.
#pragma once

#include <string>
#include <variant>

#include "anthropic/types.hpp"
#include "tandel_core/agent/log.hpp"

namespace agent_log_names {

// One log entry in a few words: "call", "assistant", "user", "turn start",
// "discarded: <reason>", "turn_end: <outcome>", "framing" …
inline std::string entry_name(const tandel_core::agent::log::Entry& e) {
  using E = tandel_core::agent::log::Entry;
  if (std::holds_alternative<E::Session>(e.kind)) return "session";
  if (const auto* m = std::get_if<E::Message>(&e.kind)) {
    if (m->role == anthropic::types::Role::Assistant) return "assistant";
    return m->turn_start ? "turn start" : "user";
  }
  if (std::holds_alternative<E::Call>(e.kind)) return "call";
  if (const auto* d = std::get_if<E::Discarded>(&e.kind)) return "discarded: " + d->reason;
  if (std::holds_alternative<E::Note>(e.kind)) return "note";
  if (std::holds_alternative<E::Shown>(e.kind)) return "shown";
  if (std::holds_alternative<E::Measured>(e.kind)) return "measured";
  if (std::holds_alternative<E::Framing>(e.kind)) return "framing";
  if (std::holds_alternative<E::Prune>(e.kind)) return "prune";
  if (std::holds_alternative<E::Strength>(e.kind)) return "strength";
  return "turn_end: " + std::get<E::TurnEnd>(e.kind).outcome;
}

}  // namespace agent_log_names
