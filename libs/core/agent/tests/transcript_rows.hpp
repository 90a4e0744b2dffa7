// Rows of a transcript in a few words each, so tests compare whole lists.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "tandel_core/agent/transcript.hpp"

namespace transcript_tests {

namespace transcript = tandel_core::agent::transcript;
using transcript::Ending;
using transcript::Item;

// Turns transcript items into short strings, so two lists of rows can be compared with plain
// equality and a mismatch reads at a glance. Each item goes through a chain of type checks, and an
// ended row passes its ending on to a second chain of the same shape. Both chains end by
// dereferencing the last alternative unchecked, so a new kind of item or ending needs its own
// branch above that line.
inline std::string ending_words(const Ending& e) {
  if (e.as<Ending::CallCap>()) return "call cap";
  if (e.as<Ending::Cancelled>()) return "cancelled";
  if (const auto* r = e.as<Ending::Refused>()) return "refused " + r->explanation.value_or("-");
  if (e.as<Ending::Truncated>()) return "truncated";
  if (e.as<Ending::ServerFailed>()) return "server failed";
  if (const auto* f = e.as<Ending::Failed>()) return "failed " + f->why;
  if (const auto* o = e.as<Ending::OutOfCredits>()) {
    // Only the presence of a reason enters the words; two endings with different reasons compare
    // equal.
    return "out of credits " + o->top_up_url.value_or("-") + (o->reason ? " with reason" : "");
  }
  return "logged " + e.as<Ending::Logged>()->text;
}

// `sizes`: image sizes are among the words (rebuilt rows may hold 0 where the live ones do not).
inline std::string row_words(const Item& item, bool sizes = true) {
  if (const auto* p = item.as<Item::Photographer>()) return "photographer: " + p->text;
  if (const auto* r = item.as<Item::Reply>()) return "reply: " + r->text;
  if (const auto* s = item.as<Item::Suggestions>()) return fmt::format("suggestions: {}", fmt::join(s->replies, " | "));
  // The applied mark is part of the words, so the same edit line counts as different before and
  // after it took effect.
  if (const auto* e = item.as<Item::Edit>()) return fmt::format("edit{}: {}", e->applied ? " applied" : "", e->line.to_json());
  if (const auto* s = item.as<Item::Step>()) return "step: " + s->line.to_json();
  if (const auto* i = item.as<Item::Image>()) {
    std::string words = fmt::format("image {} {}", i->file, i->caption.to_json());
    return sizes ? fmt::format("{} {}x{}", words, i->width, i->height) : words;
  }
  if (const auto* c = item.as<Item::Crop>()) {
    return fmt::format("crop {} / {} / {}{}", c->summary, c->reason, c->overlay.value_or("no overlay"),
                       c->full_image ? " / full image" : "");
  }
  if (const auto* m = item.as<Item::Measured>()) {
    // Spots enter as a count only: two measurements with equally many spots match whatever their
    // readings are.
    return fmt::format("measured {} spots, render {}{}", m->spots.size(), m->render.value_or("none"),
                       m->pointed ? ", pointed" : "");
  }
  if (const auto* n = item.as<Item::Note>()) return "note " + n->note.to_json();
  return "ended " + ending_words(item.as<Item::Ended>()->ending);
}

inline std::vector<std::string> rows_words(const std::vector<Item>& items, bool sizes = true) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(row_words(i, sizes));
  return out;
}

}  // namespace transcript_tests
