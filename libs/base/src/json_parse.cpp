// The strict JSON reader. A recursive-descent parser over the bytes of the
// text that builds nlohmann values directly; positions are worked out only when
// an error needs them.
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_base/utf8.hpp"

namespace tandel_base::json {

std::string Error::display() const {
  if (line == 0) return message;
  return fmt::format("{} at line {} column {}", message, line, column);
}

namespace {

class Parser {
 public:
  Parser(std::string_view text, const ParseOptions& options) : s_(text), opt_(options) {}

  std::expected<Value, Error> run() {
    Value v;
    if (!value(v, 0)) return std::unexpected(std::move(err_));
    skip_ws();
    if (pos_ != s_.size()) {
      fail("trailing characters", pos_);
      return std::unexpected(std::move(err_));
    }
    return v;
  }

 private:
  bool fail(std::string message, std::size_t at) {
    std::size_t line = 1, col = 0;
    at = std::min(at, s_.size());
    for (std::size_t i = 0; i < at; ++i) {
      if (s_[i] == '\n') ++line, col = 0;
      else ++col;
    }
    // The column of the byte the error is found at, counting from 1.
    err_ = Error{std::move(message), line, col + 1};
    return false;
  }

  void skip_ws() {
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c != ' ' && c != '\n' && c != '\t' && c != '\r') break;
      ++pos_;
    }
  }

  bool value(Value& out, std::size_t depth) {
    skip_ws();
    if (pos_ >= s_.size()) return fail("EOF while parsing a value", pos_);
    switch (s_[pos_]) {
      case '{': return object(out, depth + 1);
      case '[': return array(out, depth + 1);
      case '"': {
        std::string str;
        if (!string(str)) return false;
        out = Value(std::move(str));
        return true;
      }
      case 't': return literal("true", Value(true), out);
      case 'f': return literal("false", Value(false), out);
      case 'n': return literal("null", Value(nullptr), out);
      default: return number(out);
    }
  }

  bool literal(std::string_view word, Value v, Value& out) {
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (pos_ + i >= s_.size()) return fail("EOF while parsing a value", s_.size());
      if (s_[pos_ + i] != word[i]) return fail("expected ident", pos_ + i);
    }
    pos_ += word.size();
    out = std::move(v);
    return true;
  }

  bool object(Value& out, std::size_t depth) {
    if (depth > opt_.max_depth) return fail("recursion limit exceeded", pos_);
    ++pos_;  // {
    out = Value::object();
    auto& members = out.get_ref<Value::object_t&>();
    skip_ws();
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      return true;
    }
    while (true) {
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing an object", pos_);
      if (s_[pos_] != '"') return fail("key must be a string", pos_);
      const std::size_t key_at = pos_;
      std::string key;
      if (!string(key)) return false;
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing an object", pos_);
      if (s_[pos_] != ':') return fail("expected `:`", pos_);
      ++pos_;
      Value v;
      if (opt_.repeats) path_.push_back(Step{&key, 0});
      if (!value(v, depth)) return false;
      if (opt_.repeats) path_.pop_back();
      auto [it, inserted] = members.try_emplace(std::move(key));
      if (!inserted) {
        if (opt_.repeats) opt_.repeats->push_back(Repeat{pointer(), it->first});
        else if (!opt_.allow_duplicates) return fail(fmt::format("duplicate field `{}`", it->first), key_at);
      }
      it->second = std::move(v);
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing an object", pos_);
      if (s_[pos_] == ',') {
        ++pos_;
        skip_ws();
        if (pos_ < s_.size() && s_[pos_] == '}') return fail("trailing comma", pos_);
        continue;
      }
      if (s_[pos_] == '}') {
        ++pos_;
        return true;
      }
      return fail("expected `,` or `}`", pos_);
    }
  }

  bool array(Value& out, std::size_t depth) {
    if (depth > opt_.max_depth) return fail("recursion limit exceeded", pos_);
    ++pos_;  // [
    out = Value::array();
    auto& items = out.get_ref<Value::array_t&>();
    skip_ws();
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      return true;
    }
    while (true) {
      Value v;
      if (opt_.repeats) path_.push_back(Step{nullptr, items.size()});
      if (!value(v, depth)) return false;
      if (opt_.repeats) path_.pop_back();
      items.push_back(std::move(v));
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing a list", pos_);
      if (s_[pos_] == ',') {
        ++pos_;
        skip_ws();
        if (pos_ < s_.size() && s_[pos_] == ']') return fail("trailing comma", pos_);
        continue;
      }
      if (s_[pos_] == ']') {
        ++pos_;
        return true;
      }
      return fail("expected `,` or `]`", pos_);
    }
  }

  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool hex4(unsigned& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      if (pos_ >= s_.size()) return fail("EOF while parsing a string", pos_);
      const int h = hex(s_[pos_]);
      if (h < 0) return fail("invalid escape", pos_);
      out = out * 16 + static_cast<unsigned>(h);
      ++pos_;
    }
    return true;
  }

  bool string(std::string& out) {
    ++pos_;  // opening quote
    while (true) {
      // Copy the run of plain ASCII in one go.
      std::size_t run = pos_;
      while (run < s_.size()) {
        const auto c = static_cast<unsigned char>(s_[run]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++run;
      }
      out.append(s_.data() + pos_, run - pos_);
      pos_ = run;
      if (pos_ >= s_.size()) return fail("EOF while parsing a string", pos_);
      const auto c = static_cast<unsigned char>(s_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c < 0x20) return fail("control character (\\u0000-\\u001F) found while parsing a string", pos_);
      if (c >= 0x80) {
        const std::size_t at = pos_;
        const char32_t ch = utf8::next(s_, pos_);
        if (ch == utf8::replacement && !(pos_ - at == 3 && s_.substr(at, 3) == "\xEF\xBF\xBD"))
          return fail("invalid unicode code point", at);
        out.append(s_.data() + at, pos_ - at);
        continue;
      }
      // Escape.
      ++pos_;
      if (pos_ >= s_.size()) return fail("EOF while parsing a string", pos_);
      const char e = s_[pos_++];
      switch (e) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          const std::size_t at = pos_ - 2;
          unsigned cp;
          if (!hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone leading surrogate in hex escape", at);
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (pos_ + 1 >= s_.size() || s_[pos_] != '\\' || s_[pos_ + 1] != 'u')
              return fail("unexpected end of hex escape", pos_);
            pos_ += 2;
            unsigned lo;
            if (!hex4(lo)) return false;
            if (lo < 0xDC00 || lo > 0xDFFF) return fail("lone leading surrogate in hex escape", at);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          }
          utf8::append(out, static_cast<char32_t>(cp));
          break;
        }
        default: return fail("invalid escape", pos_ - 1);
      }
    }
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  bool number(Value& out) {
    const std::size_t start = pos_;
    bool negative = false;
    if (s_[pos_] == '-') {
      negative = true;
      ++pos_;
      if (pos_ >= s_.size()) return fail("EOF while parsing a value", pos_);
    }
    if (!digit(s_[pos_])) return fail("expected value", pos_);
    if (s_[pos_] == '0') {
      ++pos_;
      if (pos_ < s_.size() && digit(s_[pos_])) return fail("invalid number", pos_);
    } else {
      while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
    }
    bool is_float = false;
    if (pos_ < s_.size() && s_[pos_] == '.') {
      is_float = true;
      ++pos_;
      if (pos_ >= s_.size()) return fail("EOF while parsing a value", pos_);
      if (!digit(s_[pos_])) return fail("invalid number", pos_);
      while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      is_float = true;
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (pos_ >= s_.size()) return fail("EOF while parsing a value", pos_);
      if (!digit(s_[pos_])) return fail("invalid number", pos_);
      while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
    }
    const char* first = s_.data() + start;
    const char* last = s_.data() + pos_;
    if (!is_float) {
      if (negative) {
        std::int64_t n;
        if (std::from_chars(first, last, n).ec == std::errc{}) {
          out = Value(n);
          return true;
        }
      } else {
        std::uint64_t n;
        if (std::from_chars(first, last, n).ec == std::errc{}) {
          out = Value(n);
          return true;
        }
      }
      // Too large for 64 bits: kept as floating point.
    }
    double x;
    auto r = std::from_chars(first, last, x);
    if (r.ec == std::errc::result_out_of_range) {
      // Underflow reads as zero; overflow is refused.
      x = std::strtod(std::string(first, last).c_str(), nullptr);
      if (std::isinf(x)) return fail("number out of range", start);
    } else if (r.ec != std::errc{}) {
      return fail("invalid number", start);
    }
    out = Value(x);
    return true;
  }

  // The JSON pointer of the value being read, built only when a repeat is met.
  std::string pointer() const {
    std::string out;
    for (const auto& step : path_) {
      out.push_back('/');
      if (step.key == nullptr) {
        out += std::to_string(step.index);
        continue;
      }
      for (char c : *step.key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out.push_back(c);
      }
    }
    return out;
  }

  struct Step {
    const std::string* key;  // null for an array element
    std::size_t index;
  };
  std::vector<Step> path_;
  std::string_view s_;
  const ParseOptions& opt_;
  std::size_t pos_ = 0;
  Error err_;
};

}  // namespace

std::expected<Value, Error> parse(std::string_view text, const ParseOptions& options) {
  return Parser(text, options).run();
}

bool equal(const Value& a, const Value& b) {
  using T = Value::value_t;
  const auto ta = a.type(), tb = b.type();
  const auto whole = [](T t) { return t == T::number_integer || t == T::number_unsigned; };
  if (whole(ta) && whole(tb)) {
    if (ta == tb) return ta == T::number_integer ? a.get<std::int64_t>() == b.get<std::int64_t>()
                                                 : a.get<std::uint64_t>() == b.get<std::uint64_t>();
    const Value& s = ta == T::number_integer ? a : b;
    const Value& u = ta == T::number_integer ? b : a;
    const auto sv = s.get<std::int64_t>();
    return sv >= 0 && static_cast<std::uint64_t>(sv) == u.get<std::uint64_t>();
  }
  if (ta != tb) return false;
  switch (ta) {
    case T::null: return true;
    case T::boolean: return a.get<bool>() == b.get<bool>();
    case T::number_float: return a.get<double>() == b.get<double>();
    case T::string: return a.get_ref<const std::string&>() == b.get_ref<const std::string&>();
    case T::array: {
      const auto& x = a.get_ref<const Value::array_t&>();
      const auto& y = b.get_ref<const Value::array_t&>();
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i)
        if (!equal(x[i], y[i])) return false;
      return true;
    }
    case T::object: {
      const auto& x = a.get_ref<const Value::object_t&>();
      const auto& y = b.get_ref<const Value::object_t&>();
      if (x.size() != y.size()) return false;
      for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
        if (i->first != j->first || !equal(i->second, j->second)) return false;
      return true;
    }
    default: return a == b;
  }
}

}  // namespace tandel_base::json
