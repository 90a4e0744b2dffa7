// Place lookup in Lightroom's location fields.
#include "tandel_search/place.hpp"

#include <chrono>
#include <limits>

#include "tandel_base/json.hpp"

namespace tandel_search::place {

namespace {

using tandel_base::json::Value;

// Builds search descriptions over four location fields, sends them through the bridge as
// "catalog.find" and turns the answer into a set of photo ids. named and with_place_name only
// build descriptions; find sends one and hands a successful answer to ids_of_answer.
// with_place_names joins these steps to fill the located ids of a query's location fields.
// Failures come back as short fixed codes, which are string literals and so outlive the call.
constexpr const char* location_criteria[] = {"location", "city", "state", "country"};
constexpr auto find_timeout = std::chrono::seconds(15);

// Returns a view into the argument, so the source string must outlive it. Only ASCII blanks are
// cut.
std::string_view trimmed(std::string_view s) {
  constexpr std::string_view blanks = " \t\n\r\f\v";
  auto b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

Value entry(const char* criteria, const char* operation, std::string_view value) {
  Value e = Value::object();
  e["criteria"] = criteria;
  e["operation"] = operation;
  e["value"] = std::string(value);
  return e;
}

Value description_of(Value entries) {
  Value d = Value::object();
  d["combine"] = "union";
  d["entries"] = std::move(entries);
  return d;
}

}  // namespace

// Each place that is not blank adds one entry per field: "Paris" and " " together give four
// entries. If all are blank the entries array is empty.
Value named(std::span<const std::string> places) {
  Value entries = Value::array();
  for (const auto& place : places) {
    auto word = trimmed(place);
    if (word.empty()) continue;
    for (const char* criteria : location_criteria) entries.push_back(entry(criteria, "words", word));
  }
  return description_of(std::move(entries));
}

Value with_place_name() {
  Value entries = Value::array();
  for (const char* criteria : location_criteria) entries.push_back(entry(criteria, "!=", ""));
  return description_of(std::move(entries));
}

std::expected<IdSet, std::string_view> ids_of_answer(const Value& answer) {
  if (!answer.is_object()) return std::unexpected("bad_answer");
  auto it = answer.find("photoIds");
  if (it == answer.end()) return std::unexpected("bad_answer");
  // An empty object counts as no ids, but an object with members falls through to "bad_answer".
  if (it->is_object() && it->empty()) return IdSet{};
  if (!it->is_array()) return std::unexpected("bad_answer");
  IdSet ids;
  for (const auto& v : *it) {
    if (v.is_number_unsigned()) {
      auto n = v.get<std::uint64_t>();
      // Checked before the cast, since a larger value would turn negative: 9223372036854775808 is
      // refused. One bad element rejects the whole answer, so a partial set is not returned.
      if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::unexpected("bad_answer");
      ids.insert(static_cast<std::int64_t>(n));
    } else if (v.is_number_integer()) {
      ids.insert(v.get<std::int64_t>());
    } else {
      return std::unexpected("bad_answer");
    }
  }
  return ids;
}

std::expected<IdSet, std::string_view> find(const tandel_core::search::BridgeCall& call, const Value& description) {
  Value params = Value::object();
  params["searchDesc"] = description;
  auto answer = call("catalog.find", params, find_timeout);
  if (!answer) {
    const auto& e = answer.error();
    // Must come first, because the comparisons below dereference the code.
    if (!e.code) return std::unexpected("no_connection");
    if (*e.code == "FIND_FAILED") return std::unexpected("lightroom_refused");
    if (*e.code == "UNKNOWN_METHOD" || *e.code == "METHOD_NOT_FOUND") return std::unexpected("older_plugin");
    return std::unexpected("bridge_error");
  }
  return ids_of_answer(*answer);
}

tandel_core::search::LocationFields with_place_names(const tandel_core::search::BridgeCall& call,
                                                     tandel_core::search::LocationFields fields) {
  // Points into this function's own copy of fields, so writing through it changes the value that
  // is returned.
  auto* looked = std::get_if<tandel_core::search::LocationFields::LookedUp>(&fields.kind);
  if (!looked) return fields;
  auto located = find(call, with_place_name());
  // If the find fails, located_ids stays as it was passed in and the caller is not told the
  // reason.
  if (located) looked->located_ids = std::move(*located);
  return fields;
}

}  // namespace tandel_search::place
