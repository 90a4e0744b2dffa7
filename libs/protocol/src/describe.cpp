// Reading, checking and writing the description of one thumbnail.
#include "tandel_protocol/describe.hpp"

#include <array>
#include <optional>

#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"

namespace tandel_protocol::describe {

namespace json = tandel_base::json;

namespace {

// Turns a JSON value into a Description in two stages and writes it back as compact JSON. The read
// helpers test only the shape: exact members, types and known words. Description::check then
// applies the limits on length, number and size, and from_value runs both in that order. The check
// writes the description out to measure it, so write also decides what passes. A shape failure
// gives the Unreadable error, a broken limit gives Rejected with the part's name.
constexpr std::array<std::string_view, 6> time_words{"dawn", "day", "golden hour", "dusk", "night", "unknown"};
// Both tables follow the order of their enums, because read_word casts the index it found to the
// enum and word() casts it back. "golden hour" at index 2 is GoldenHour, for instance. A new word
// has to go to the same place in both.
constexpr std::array<std::string_view, 8> weather_words{"clear", "partly cloudy", "overcast", "rain",
                                                        "snow",  "fog",           "storm",    "unknown"};

using Fail = std::unexpected<DescribeError>;
const Fail unreadable{DescribeError::unreadable()};

// Every member named exactly once and no other member; the values in `slots`
// in the order of `names`.
template <std::size_t N>
bool members(const json::Value& v, const std::array<std::string_view, N>& names,
             std::array<const json::Value*, N>& slots) {
  // Equal size plus every name found leaves no room for an unknown member: with three names and
  // three members, one stranger means one name is missing.
  if (!v.is_object() || v.size() != N) return false;
  for (std::size_t i = 0; i < N; ++i) {
    auto it = v.find(names[i]);
    if (it == v.end()) return false;
    // The slots point into v, so they are usable only while v lives unchanged.
    slots[i] = &*it;
  }
  return true;
}

bool read_text(const json::Value& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get_ref<const std::string&>();
  return true;
}

// Appends to out, so it expects an empty list. A failure part way leaves the items read so far,
// which is harmless because from_value then drops the whole Description.
bool read_list(const json::Value& v, std::vector<std::string>& out) {
  if (!v.is_array()) return false;
  out.reserve(v.size());
  for (const auto& item : v) {
    if (!item.is_string()) return false;
    out.push_back(item.get_ref<const std::string&>());
  }
  return true;
}

bool read_count(const json::Value& v, std::uint32_t& out) {
  if (!v.is_number_unsigned()) return false;  // a negative is signed, a fraction is float
  const auto n = v.get<std::uint64_t>();
  // The number is read at 64 bits first, so 4294967296 is refused here instead of wrapping to 0 in
  // the cast.
  if (n > 0xFFFFFFFFu) return false;
  out = static_cast<std::uint32_t>(n);
  return true;
}

// Matches the whole word, case included: "day" gives index 1, "Day" fails. When nothing matches,
// out keeps its value.
template <class E, std::size_t N>
bool read_word(const json::Value& v, const std::array<std::string_view, N>& words, E& out) {
  if (!v.is_string()) return false;
  const auto& s = v.get_ref<const std::string&>();
  for (std::size_t i = 0; i < N; ++i)
    if (s == words[i]) {
      out = static_cast<E>(i);
      return true;
    }
  return false;
}

bool read_subject(const json::Value& v, Subject& s) {
  static constexpr std::array<std::string_view, 3> names{"name", "attributes", "count"};
  std::array<const json::Value*, 3> m{};
  return members(v, names, m) && read_text(*m[0], s.name) && read_list(*m[1], s.attributes) &&
         read_count(*m[2], s.count);
}

bool read_people(const json::Value& v, People& p) {
  static constexpr std::array<std::string_view, 2> names{"count", "described"};
  std::array<const json::Value*, 2> m{};
  return members(v, names, m) && read_count(*m[0], p.count) && read_list(*m[1], p.described);
}

// Tests shape only and applies no limit. The indexes into m follow the order of names, so a change
// to that list moves the numbers below it too.
bool read(const json::Value& v, Description& d) {
  static constexpr std::array<std::string_view, 10> names{"caption", "subjects", "scene",       "people",  "activities",
                                                          "text",    "style",    "time_of_day", "weather", "terms"};
  std::array<const json::Value*, 10> m{};
  if (!members(v, names, m)) return false;
  // The array test has to come before subjects are indexed by number, which throws on a value that
  // is not an array.
  if (!read_text(*m[0], d.caption) || !m[1]->is_array()) return false;
  d.subjects.resize(m[1]->size());
  for (std::size_t i = 0; i < d.subjects.size(); ++i)
    if (!read_subject((*m[1])[i], d.subjects[i])) return false;
  return read_list(*m[2], d.scene) && read_people(*m[3], d.people) && read_list(*m[4], d.activities) &&
         read_list(*m[5], d.text) && read_list(*m[6], d.style) && read_word(*m[7], time_words, d.time_of_day) &&
         read_word(*m[8], weather_words, d.weather) && read_list(*m[9], d.terms);
}

// Not blank and at most `most` characters (code points, surrounding white space included).
bool fits(std::string_view s, std::size_t most) {
  // Blank text is refused as well as long text, so an empty string does not fit any limit.
  return !is_blank(s) && tandel_base::utf8::length(s) <= most;
}

// An empty list passes; only the items that are there must fit.
bool list_fits(const std::vector<std::string>& items, std::size_t most_items, std::size_t most_chars) {
  if (items.size() > most_items) return false;
  for (const auto& s : items)
    if (!fits(s, most_chars)) return false;
  return true;
}

void write_list(json::Writer& w, std::string_view name, const std::vector<std::string>& items) {
  w.key(name).begin_array();
  for (const auto& s : items) w.string(s);
  w.end_array();
}

}  // namespace

// The enum value is the index into the table and is not range-checked, so t must be one of the
// named values.
std::string_view word(TimeOfDay t) { return time_words[static_cast<std::size_t>(t)]; }
std::string_view word(Weather w) { return weather_words[static_cast<std::size_t>(w)]; }

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Empty text counts as blank. The loop relies on utf8::next to move pos past the character it
// returns.
bool is_blank(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size())
    if (!is_white_space(tandel_base::utf8::next(text, pos))) return false;
  return true;
}

std::expected<Description, DescribeError> Description::from_value(json::Value value) {
  Description d;
  if (!read(value, d)) return unreadable;
  if (auto ok = d.check(); !ok) return std::unexpected(ok.error());
  return d;
}

// Stops at the first broken limit, so the part named depends on the order of these tests:
// people.count is reported before scene, for example. Limits are inclusive: a count of 10000
// passes and 10001 does not.
std::expected<void, DescribeError> Description::check() const {
  const auto reject = [](std::string_view part) { return Fail(DescribeError::rejected(part)); };
  if (!fits(caption, caption_chars)) return reject("the caption");
  if (subjects.size() > 10) return reject("subjects");
  for (const auto& s : subjects) {
    if (!fits(s.name, word_chars)) return reject("a subject's name");
    if (!list_fits(s.attributes, 6, word_chars)) return reject("a subject's attributes");
    if (s.count > most_count) return reject("a subject's count");
  }
  if (people.count > most_count) return reject("people.count");
  if (!list_fits(scene, 8, word_chars)) return reject("scene");
  if (!list_fits(people.described, 8, word_chars)) return reject("people.described");
  if (!list_fits(activities, 8, word_chars)) return reject("activities");
  if (!list_fits(text, 12, text_chars)) return reject("text");
  if (!list_fits(style, 8, word_chars)) return reject("style");
  if (!list_fits(terms, 20, word_chars)) return reject("terms");
  // The total needs its own limit, since the limits above count characters, not bytes. Together
  // they allow 9548 characters of text, which at four UTF-8 bytes each is 38192 bytes, far over
  // 12000.
  std::string out;
  // An exception while writing makes the value Unreadable instead of leaving check(), whose
  // callers expect an error value.
  try {
    out.reserve(1024);
    write(out);
  } catch (const std::exception&) {
    return unreadable;
  }
  if (out.size() > most_json_bytes) return reject("its JSON's size");
  return {};
}

// check() measures this output, so a member added here also uses up part of the byte limit.
void Description::write(std::string& out) const {
  json::Writer w(out);
  w.begin_object();
  w.member("caption", caption);
  w.key("subjects").begin_array();
  for (const auto& s : subjects) {
    w.begin_object().member("name", s.name);
    write_list(w, "attributes", s.attributes);
    w.member("count", s.count).end_object();
  }
  w.end_array();
  write_list(w, "scene", scene);
  w.key("people").begin_object().member("count", people.count);
  write_list(w, "described", people.described);
  w.end_object();
  write_list(w, "activities", activities);
  write_list(w, "text", text);
  write_list(w, "style", style);
  w.member("time_of_day", word(time_of_day));
  w.member("weather", word(weather));
  write_list(w, "terms", terms);
  w.end_object();
}

std::string Description::to_json() const {
  std::string out;
  write(out);
  return out;
}

}  // namespace tandel_protocol::describe
