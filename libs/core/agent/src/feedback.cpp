// Turn ratings and the chat's "feedback.json".
#include "tandel_core/agent/feedback.hpp"

#include <charconv>

#include "tandel_base/json.hpp"
#include "tandel_reports/files.hpp"
#include "tandel_reports/time.hpp"

namespace tandel_core::agent::feedback {
namespace {

namespace json = tandel_base::json;
using log::Entry;

// Splits a chat's log into turns and keeps one rating for each rated turn. A turn begins at a user
// message marked as a turn start and runs up to the next such message; turns count from 1, and
// that number ties a rating to its entries. rate builds the feedback for one turn, with request
// ids found through turn_entries, and Ratings::set keeps the part of it that to_text writes and
// from_text reads back.
bool starts_turn(const Entry& e) {
  const auto* m = std::get_if<Entry::Message>(&e.kind);
  return m && m->turn_start && m->role == anthropic::types::Role::User;
}

// Digits only, so an empty key, a sign or a space is refused. The check after from_chars catches
// what does not fit 32 bits: "4294967295" is read, "4294967296" is not. Leading zeros pass, so
// "07" gives 7.
std::optional<std::uint32_t> turn_number(std::string_view key) {
  if (key.empty()) return std::nullopt;
  for (char c : key)
    if (c < '0' || c > '9') return std::nullopt;
  std::uint32_t n = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return n;
}

std::optional<Rated> read_rated(const json::Value& v) {
  if (!v.is_object()) return std::nullopt;
  // Each key is looked up with contains before it is indexed, because indexing a const JSON object
  // by an absent key is undefined behaviour.
  const auto* id = v.contains("id") ? &v["id"] : nullptr;
  const auto* rating = v.contains("rating") ? &v["rating"] : nullptr;
  const auto* at = v.contains("rated_at") ? &v["rated_at"] : nullptr;
  if (!id || !rating || !at || !id->is_string() || !at->is_string()) return std::nullopt;
  Rated r;
  auto uuid = tandel_base::Uuid::parse(id->get_ref<const std::string&>());
  auto thumb = tandel_reports::feedback::read_rating(*rating);
  if (!uuid || !thumb) return std::nullopt;
  r.id = *uuid;
  r.rating = *thumb;
  r.rated_at = at->get<std::string>();
  // A missing list of reasons leaves r.reasons empty, but a null one is refused, unlike a null
  // text below, which counts as missing.
  if (auto it = v.find("reasons"); it != v.end()) {
    if (!it->is_array()) return std::nullopt;
    for (const auto& reason : *it) {
      if (!reason.is_string()) return std::nullopt;
      r.reasons.push_back(reason.get<std::string>());
    }
  }
  if (auto it = v.find("text"); it != v.end() && !it->is_null()) {
    if (!it->is_string()) return std::nullopt;
    r.text = it->get<std::string>();
  }
  return r;
}

}  // namespace

std::optional<Ratings> Ratings::from_text(std::string_view text) {
  auto value = json::parse(text);
  if (!value || !value->is_object()) return std::nullopt;
  Ratings out;
  for (const auto& [key, member] : value->items()) {
    auto turn = turn_number(key);
    auto rated = read_rated(member);
    // One bad key or member refuses the whole text, so a caller never gets half of the ratings.
    if (!turn || !rated) return std::nullopt;
    out.by_turn_[*turn] = std::move(*rated);
  }
  return out;
}

Ratings Ratings::load(const std::filesystem::path& chat_folder) {
  auto text = tandel_reports::files::read_whole(chat_folder / file_name);
  // A file that can't be read and one that from_text refuses both end as an empty set; the caller
  // can't tell them apart.
  if (!text) return {};
  return from_text(*text).value_or(Ratings{});
}

std::string Ratings::to_text() const {
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  for (const auto& [turn, r] : by_turn_) {
    nlohmann::ordered_json one = nlohmann::ordered_json::object();
    one["id"] = r.id.to_string();
    one["rating"] = std::string(tandel_reports::feedback::to_string(r.rating));
    // Empty reasons and an absent text are left out, which read_rated takes as the same state, so
    // a written rating reads back equal.
    if (!r.reasons.empty()) one["reasons"] = r.reasons;
    if (r.text) one["text"] = *r.text;
    one["rated_at"] = r.rated_at;
    root[std::to_string(turn)] = std::move(one);
  }
  return json::pretty(root) + "\n";
}

std::expected<void, tandel_base::IoError> Ratings::save(const std::filesystem::path& chat_folder) const {
  return tandel_reports::files::write_atomic(chat_folder / file_name, to_text());
}

std::optional<Rated> Ratings::get(std::uint32_t turn) const {
  auto it = by_turn_.find(turn);
  if (it == by_turn_.end()) return std::nullopt;
  return it->second;
}

void Ratings::set(const Feedback& f) {
  // Replaces an earlier rating of the same turn. The session id, request ids and tools version of
  // the feedback are not kept.
  by_turn_[f.turn] = Rated{f.id, f.rating, f.reasons, f.text, f.rated_at};
}

std::optional<Entries> turn_entries(Entries entries, std::uint32_t turn) {
  if (turn == 0) return std::nullopt;
  std::uint32_t seen = 0;
  std::size_t begin = entries.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!starts_turn(entries[i])) continue;
    ++seen;
    if (seen == turn) {
      begin = i;
    } else if (seen == turn + 1) {
      // The start of the next turn closes the wanted one. With turns starting at entries 2 and 6,
      // turn 1 is entries 2 to 5; entries 0 and 1 belong to no turn.
      return entries.subspan(begin, i - begin);
    }
  }
  if (seen < turn) return std::nullopt;
  // The last turn has no follower, so it runs to the end of the log.
  return entries.subspan(begin);
}

std::vector<tandel_base::Uuid> request_ids(Entries entries, std::uint32_t turn) {
  std::vector<tandel_base::Uuid> ids;
  auto run = turn_entries(entries, turn);
  if (!run) return ids;
  for (const auto& e : *run) {
    const auto* call = std::get_if<Entry::Call>(&e.kind);
    if (!call || !call->request_id) continue;
    auto id = tandel_base::Uuid::parse(*call->request_id);
    if (id && !id->is_nil()) ids.push_back(*id);
  }
  constexpr std::size_t most = tandel_reports::feedback::max_request_ids;
  // Over the limit, the oldest ids go: with a limit of 3, five ids would lose their first two.
  if (ids.size() > most) ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(most));
  return ids;
}

LatestTurn latest_answered(Entries entries) {
  std::uint32_t turns = 0;
  for (const auto& e : entries)
    if (starts_turn(e)) ++turns;
  LatestTurn latest{false, turns};
  auto run = turn_entries(entries, turns);
  // Without any turn, turns is 0, which turn_entries refuses, so the result is not answered, turn
  // 0.
  if (!run) return latest;
  // Read from the back, so the last TurnEnd of the turn decides. A turn without one stays
  // unanswered.
  for (auto it = run->rbegin(); it != run->rend(); ++it) {
    if (const auto* end = std::get_if<Entry::TurnEnd>(&it->kind)) {
      latest.answered = end->outcome == "answered";
      break;
    }
  }
  return latest;
}

Feedback rate(Entries entries, std::string_view session_id, std::uint32_t turn, Rating rating,
              std::vector<std::string> reasons, std::optional<std::string> text, std::uint32_t tools_version,
              std::uint64_t now) {
  Feedback f;
  f.id = tandel_base::Uuid::v4();
  f.session_id = std::string(session_id);
  f.turn = turn;
  f.request_ids = request_ids(entries, turn);
  f.rating = rating;
  f.reasons = std::move(reasons);
  f.text = std::move(text);
  f.tools_version = tools_version;
  f.rated_at = tandel_reports::time::rfc3339(now);
  return f;
}

}  // namespace tandel_core::agent::feedback
