// Turn ratings: JSON form and cleaning.
#include "tandel_reports/feedback.hpp"

#include <algorithm>

#include "chars.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"
#include "tandel_reports/scrub.hpp"
#include "tandel_reports/time.hpp"

namespace tandel_reports::feedback {

namespace json = tandel_base::json;
using tandel_base::Uuid;

// Converts ratings to and from JSON and brings them into the shape the rest of the program stores.
// to_json and from_json only wrap write_json and from_value, which must agree on the field names
// and on the two rating words. Parsing stops at the first error and checks types, not the limits
// on session id, turn or text. Those belong to clean, which edits the rating in place.
std::string_view to_string(Rating rating) { return rating == Rating::Up ? "up" : "down"; }

std::expected<Rating, json::Error> read_rating(const json::Value& value) {
  const auto text = TANDEL_TRY(json::as<std::string>(value));
  if (text == "up") return Rating::Up;
  if (text == "down") return Rating::Down;
  return std::unexpected(
      json::Error{"unknown variant `" + text + "`, expected `up` or `down`"});
}

void Feedback::write_json(std::string& out) const {
  json::Writer w(out);
  w.begin_object().member("id", id.to_string()).member("session_id", session_id).member("turn", turn);
  w.key("request_ids").begin_array();
  for (const auto& r : request_ids) w.string(r.to_string());
  w.end_array();
  w.member("rating", to_string(rating));
  w.key("reasons").begin_array();
  for (const auto& r : reasons) w.string(r);
  w.end_array();
  // The key is written even when there is no text, with null as its value, so the object has the
  // same nine keys each time.
  w.key("text");
  if (text) w.string(*text);
  else w.null();
  w.member("tools_version", tools_version).member("rated_at", rated_at).end_object();
}

std::string Feedback::to_json() const {
  std::string out;
  write_json(out);
  return out;
}

std::expected<Feedback, json::Error> Feedback::from_json(std::string_view text) {
  const auto value = TANDEL_TRY(json::parse(text));
  return from_value(value);
}

namespace {

// Two different failures come out of here: a value that is not a string fails in json::as, and a
// string that does not parse as an id is reported as an invalid value.
std::expected<Uuid, json::Error> read_uuid(const json::Value& value) {
  const auto text = TANDEL_TRY(json::as<std::string>(value));
  const auto id = Uuid::parse(text);
  if (!id) return std::unexpected(json::invalid_value(value, "UUID"));
  return *id;
}

}  // namespace

std::expected<Feedback, json::Error> Feedback::from_value(const json::Value& value) {
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct Feedback"));
  // These are the nine names write_json emits. A field added there has to be listed here and read
  // below as well.
  TANDEL_TRY_VOID(obj.only(
      {"id", "session_id", "turn", "request_ids", "rating", "reasons", "text", "tools_version", "rated_at"}));
  Feedback f;
  const auto* id = obj.find("id");
  if (id == nullptr) return std::unexpected(json::missing_field("id"));
  f.id = TANDEL_TRY(read_uuid(*id));
  f.session_id = TANDEL_TRY(obj.required<std::string>("session_id"));
  f.turn = TANDEL_TRY(obj.required<std::uint32_t>("turn"));
  const auto* ids = obj.find("request_ids");
  if (ids == nullptr) return std::unexpected(json::missing_field("request_ids"));
  if (!ids->is_array()) return std::unexpected(json::invalid_type(*ids, "a sequence"));
  // One bad id fails the whole rating; no partly filled Feedback is returned.
  for (const auto& v : *ids) f.request_ids.push_back(TANDEL_TRY(read_uuid(v)));
  const auto* rating = obj.find("rating");
  if (rating == nullptr) return std::unexpected(json::missing_field("rating"));
  f.rating = TANDEL_TRY(read_rating(*rating));
  // A missing "reasons" leaves the list empty, while one that is present must be an array, so an
  // explicit null is an error. "request_ids" has no such leeway.
  if (const auto* rs = obj.find("reasons")) {
    if (!rs->is_array()) return std::unexpected(json::invalid_type(*rs, "a sequence"));
    for (const auto& v : *rs) f.reasons.push_back(TANDEL_TRY(json::as<std::string>(v)));
  }
  f.text = TANDEL_TRY(obj.optional<std::string>("text"));
  f.tools_version = TANDEL_TRY(obj.required<std::uint32_t>("tools_version"));
  f.rated_at = TANDEL_TRY(obj.required<std::string>("rated_at"));
  return f;
}

// Accepts 1 to 64 characters from A-Z, a-z, 0-9, '-' and '_'. The ranges are spelled out, so the
// result does not depend on the locale.
bool session_id_ok(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// Returns the reason for a refusal, or none when the rating is accepted. Both refusals come before
// the first edit, so a refused rating is left as it was.
std::optional<std::string> clean(Feedback& f, std::optional<std::string_view> home, std::uint64_t now) {
  if (!session_id_ok(f.session_id)) return "a rating's session_id is not of the server's shape";
  if (f.turn == 0 || f.turn > max_turn) return "a rating's turn is not of the server's shape";
  if (f.text) {
    // The cut comes after scrubbing, so the length limit applies to the text that is kept.
    // Trimming comes last and also takes off a space that the cut left at the end.
    const std::string scrubbed = scrub::scrub(home ? scrub::home(*f.text, *home) : *f.text);
    f.text = detail::trim(scrub::cut(scrubbed, text_chars));
    // A text with nothing left becomes no text, so it is written as null and not as "".
    if (f.text->empty()) f.text.reset();
  }
  if (f.rating == Rating::Up) f.reasons.clear();
  std::vector<std::string> kept;
  // Keeps only reasons from the known list, each once and in the order of first appearance: known
  // a and b with an unknown x, given as b, x, a, b, become b, a.
  for (auto& r : f.reasons)
    if (std::find(reasons.begin(), reasons.end(), r) != reasons.end() &&
        std::find(kept.begin(), kept.end(), r) == kept.end())
      kept.push_back(std::move(r));
  f.reasons = std::move(kept);
  // Drops from the front, so the ids at the end of the list survive: with two ids over the limit,
  // the first two go.
  if (f.request_ids.size() > max_request_ids)
    f.request_ids.erase(f.request_ids.begin(), f.request_ids.end() - max_request_ids);
  if (f.id.is_nil()) f.id = Uuid::v4();
  // The queue later takes a rating's age from this field and rejects an entry whose time does not
  // parse, so an unreadable time is replaced by now.
  if (!time::parse(f.rated_at)) f.rated_at = time::rfc3339(now);
  return std::nullopt;
}

}  // namespace tandel_reports::feedback
