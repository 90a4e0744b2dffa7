/*
 * Feeds and reads out the stream tests. chunks_of turns plain strings into steps with no delay for
 * a scripted body, and summary writes a finished answer as one JSON text that can be compared with
 * a golden file.
 */
#include "stream_support.hpp"

#include "tandel_base/json.hpp"

namespace anthropic::testing {

std::deque<ScriptedBody::Step> chunks_of(const std::vector<std::string>& chunks) {
  std::deque<ScriptedBody::Step> steps;
  for (const auto& c : chunks) steps.push_back({std::chrono::nanoseconds(0), stream::BodyItem(c)});
  return steps;
}

// The key order is fixed by the calls below, and a golden text has to match it byte for byte.
// Optional fields that are unset leave no key, while extra is written even when it is empty.
std::string summary(const types::MessageResponse& answer) {
  std::string out;
  tandel_base::json::Writer w(out);
  auto extra = [&](const types::Extra& e) {
    w.begin_object();
    for (const auto& [k, v] : e) w.member(k, v);
    w.end_object();
  };
  w.begin_object().key("content").begin_array();
  for (const auto& b : answer.content) b.write(w);
  w.end_array().key("extra");
  extra(answer.extra);
  w.member("id", answer.id).member("model", answer.model).member("role", types::word(answer.role));
  if (const auto& d = answer.stop_details) {
    w.key("stop_details").begin_object();
    if (d->category) w.member("category", *d->category);
    if (d->explanation) w.member("explanation", *d->explanation);
    w.key("extra");
    extra(d->extra);
    if (d->type) w.member("type", *d->type);
    w.end_object();
  }
  if (answer.stop_reason) w.member("stop_reason", answer.stop_reason->word());
  if (answer.stop_sequence) w.member("stop_sequence", *answer.stop_sequence);
  w.member("text", answer.text()).key("usage");
  answer.usage.write(w);
  w.end_object();
  return out;
}

}  // namespace anthropic::testing
