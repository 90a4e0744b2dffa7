// The compact JSON writer.
#include <cmath>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"

namespace tandel_base::json {

namespace {

// Whether none of eight bytes needs a look of its own: no control character,
// no '"' or '\\', nothing outside ASCII. Long texts are mostly such bytes.
bool plain_word(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t high = 0x8080808080808080ull;
  // Subtracting 1 from a zero byte borrows and sets its high bit, and "& ~x" drops bytes whose
  // high bit was set already. A borrow can also mark the byte above a real hit, but never without
  // one, so the test against zero stays exact.
  const auto zero_byte = [](std::uint64_t x) { return (x - ones) & ~x & high; };
  // The same trick with 0x20: a byte 0x1F becomes 0xFF and is marked, while 0x20 becomes 0 and is
  // not.
  const std::uint64_t below_space = (w - ones * 0x20) & ~w & high;
  // The XOR turns each byte equal to the wanted character into zero, which zero_byte then finds.
  return ((w & high) | below_space | zero_byte(w ^ (ones * '"')) | zero_byte(w ^ (ones * '\\'))) == 0;
}

}  // namespace

// Alternates between copying the longest plain run and handling the one character that ended it.
// The output is valid UTF-8 even when the input is not.
void write_string(std::string& out, std::string_view s) {
  static constexpr char hexdigits[] = "0123456789abcdef";
  out.push_back('"');
  std::size_t pos = 0;
  while (pos < s.size()) {
    // Plain run: copied as is.
    std::size_t run = pos;
    // This loop only skips whole plain words. The byte loop after it finds the exact stopping
    // place inside the refused word and also covers a tail shorter than eight bytes. The memcpy
    // permits reading from an unaligned address.
    for (std::uint64_t w; run + 8 <= s.size(); run += 8) {
      std::memcpy(&w, s.data() + run, 8);
      if (!plain_word(w)) break;
    }
    while (run < s.size()) {
      const auto c = static_cast<unsigned char>(s[run]);
      if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
      ++run;
    }
    out.append(s.data() + pos, run - pos);
    pos = run;
    if (pos >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[pos]);
    if (c >= 0x80) {
      const std::size_t at = pos;
      const char32_t ch = utf8::next(s, pos);
      // The decoder has already moved pos past the sequence, so a good one is copied unchanged
      // from its starting offset, and a bad one becomes U+FFFD.
      if (ch == utf8::replacement) utf8::append(out, ch);  // also re-encodes a literal U+FFFD
      else out.append(s.data() + at, pos - at);
      continue;
    }
    ++pos;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out.push_back(hexdigits[c >> 4]);
        out.push_back(hexdigits[c & 15]);
    }
  }
  out.push_back('"');
}

void write_float(std::string& out, double x) {
  // JSON has no spelling for infinity or NaN.
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  // Shortest text that reads back as the same double; always marked as a float.
  const std::size_t at = out.size();
  fmt::format_to(std::back_inserter(out), "{}", x);
  // The search starts at the number's own first character, so a dot earlier in the output does not
  // count. 1.0 is formatted as "1" and gains ".0"; 1e+30 has its "e" and stays as it is.
  if (out.find_first_of(".e", at) == std::string::npos) out += ".0";
}

void dump_to(std::string& out, const Value& v) {
  using T = Value::value_t;
  switch (v.type()) {
    case T::null:
    case T::discarded: out += "null"; break;
    case T::boolean: out += v.get<bool>() ? "true" : "false"; break;
    case T::number_integer: fmt::format_to(std::back_inserter(out), "{}", v.get<std::int64_t>()); break;
    case T::number_unsigned: fmt::format_to(std::back_inserter(out), "{}", v.get<std::uint64_t>()); break;
    case T::number_float: write_float(out, v.get<double>()); break;
    case T::string: write_string(out, v.get_ref<const std::string&>()); break;
    case T::array: {
      out.push_back('[');
      bool first = true;
      for (const auto& item : v.get_ref<const Value::array_t&>()) {
        if (!first) out.push_back(',');
        first = false;
        dump_to(out, item);
      }
      out.push_back(']');
      break;
    }
    case T::object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [k, item] : v.get_ref<const Value::object_t&>()) {
        if (!first) out.push_back(',');
        first = false;
        write_string(out, k);
        out.push_back(':');
        dump_to(out, item);
      }
      out.push_back('}');
      break;
    }
    case T::binary: out += "null"; break;
  }
}

std::string dump(const Value& v) {
  std::string out;
  dump_to(out, v);
  return out;
}

// Runs before every key and value to decide on the comma. first_ holds one flag per open
// container, true until something is written in it. A value right after a key takes no comma, and
// neither does one outside any container. Writing key a, 1, key b, 2 in an object gives
// {"a":1,"b":2}.
void Writer::separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_.push_back(',');
    first_.back() = false;
  }
}

Writer& Writer::begin_object() {
  separate();
  // The bracket must follow separate(), which settles the comma in the parent before the new
  // container's flag is pushed on top.
  out_.push_back('{');
  first_.push_back(true);
  return *this;
}
// Needs a container still open, since pop_back on an empty stack is undefined. The kind is not
// recorded, so the caller must pair end_object with begin_object and end_array with begin_array.
Writer& Writer::end_object() {
  out_.push_back('}');
  first_.pop_back();
  return *this;
}
Writer& Writer::begin_array() {
  separate();
  out_.push_back('[');
  first_.push_back(true);
  return *this;
}
Writer& Writer::end_array() {
  out_.push_back(']');
  first_.pop_back();
  return *this;
}
Writer& Writer::key(std::string_view name) {
  separate();
  write_string(out_, name);
  out_.push_back(':');
  // Must be set after separate(), which would otherwise consume it and leave out the comma before
  // this key.
  after_key_ = true;
  return *this;
}
Writer& Writer::string(std::string_view text) {
  separate();
  write_string(out_, text);
  return *this;
}
Writer& Writer::unsigned_number(std::uint64_t n) {
  separate();
  fmt::format_to(std::back_inserter(out_), "{}", n);
  return *this;
}
Writer& Writer::signed_number(std::int64_t n) {
  separate();
  fmt::format_to(std::back_inserter(out_), "{}", n);
  return *this;
}
Writer& Writer::float_number(double x) {
  separate();
  write_float(out_, x);
  return *this;
}
Writer& Writer::boolean(bool b) {
  separate();
  out_ += b ? "true" : "false";
  return *this;
}
Writer& Writer::null() {
  separate();
  out_ += "null";
  return *this;
}
// Places a whole tree as one value; dump_to handles the commas inside it, so first_ is not touched
// for its members.
Writer& Writer::value(const Value& v) {
  separate();
  dump_to(out_, v);
  return *this;
}

}  // namespace tandel_base::json
