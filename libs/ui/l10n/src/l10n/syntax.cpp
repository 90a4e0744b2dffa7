// The FTL parser. Recursive descent over bytes (every token is ASCII; text is
// copied as it stands). CRLF reads as one line end. An entry that fails to
// parse becomes junk up to the next line that starts like an entry.
#include "parvel_ui/l10n/syntax.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace parvel_ui::l10n::syntax {

namespace {

// Turns FTL source into a list of entries plus a list of errors, in one forward pass with short
// look-aheads. The top loop reads one entry at a time, and each entry descends through patterns,
// placeables and expressions, all sharing one position and one nesting counter. A syntax error is
// thrown from any depth and caught at entry level, where the broken stretch is kept as junk and
// reading resumes at a later entry. Look-ahead helpers take an index and leave the shared position
// alone, so a caller moves only once it knows what follows.
constexpr int eof = -1;

// Carries no position: the parser's position at the moment of the throw is the error offset, so
// code must not move ahead before it calls `fail`.
struct Failure {
  ErrorKind kind;
  std::string arg;
};

[[noreturn]] void fail(ErrorKind kind, std::string arg = {}) { throw Failure{kind, std::move(arg)}; }

bool is_alpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_hex(int c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_id_char(int c) { return is_alpha(c) || is_digit(c) || c == '_' || c == '-'; }

// Surrogates and values above 0x10FFFF become U+FFFD, so the output stays valid UTF-8. Example:
// 0xE9 takes the two-byte branch, giving 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A pattern piece before dedenting: text, the line break and indent of a
// continuation line, or a placeable.
struct Piece {
  // `value` is used by text and indent pieces, `place` by placeables. Indents stay apart from text
  // because the amount to strip is known only after the last line.
  enum Kind { text, indent, placeable } kind;
  std::string value;
  Placeable place;
};

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  Resource resource() {
    Resource res;
    skip_blank_block();
    std::optional<Comment> last_comment;
    while (cur() != eof) {
      Entry entry = entry_or_junk(res.errors);
      std::size_t blank_lines = skip_blank_block();
      // The entry has already consumed its own line end, so zero blank lines means the next line
      // holds something. A comment followed by a blank line or the end of the text stands alone.
      if (auto* c = std::get_if<Comment>(&entry); c && c->level == 0 && blank_lines == 0 && cur() != eof) {
        // A comment directly above a message or term belongs to it; decided
        // once the next entry has parsed.
        if (last_comment) res.body.emplace_back(std::move(*last_comment));
        last_comment = std::move(*c);
        continue;
      }
      // Junk or a comment of another level cannot own the waiting comment, so it goes into the
      // body first, which keeps source order.
      if (last_comment) {
        if (auto* m = std::get_if<Message>(&entry)) m->comment = std::move(last_comment->content);
        else if (auto* t = std::get_if<Term>(&entry)) t->comment = std::move(last_comment->content);
        else res.body.emplace_back(std::move(*last_comment));
        last_comment.reset();
      }
      res.body.push_back(std::move(entry));
    }
    if (last_comment) res.body.emplace_back(std::move(*last_comment));
    return res;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  int depth_ = 0;

  // The unsigned cast keeps byte 0xFF from turning into -1 and passing for the end of the text. A
  // lone carriage return is returned as itself.
  int at(std::size_t i) const {
    if (i >= s_.size()) return eof;
    char c = s_[i];
    if (c == '\r' && i + 1 < s_.size() && s_[i + 1] == '\n') return '\n';
    return static_cast<unsigned char>(c);
  }
  // Must agree with `at`: where that reports a line end for CRLF, this moves two bytes. Plain
  // `++pos_` is right only where the current byte is known not to be a line end.
  std::size_t step(std::size_t i) const {
    if (i >= s_.size()) return i;
    if (s_[i] == '\r' && i + 1 < s_.size() && s_[i + 1] == '\n') return i + 2;
    return i + 1;
  }
  int cur() const { return at(pos_); }
  void next() { pos_ = step(pos_); }

  void expect(char c) {
    if (cur() != static_cast<unsigned char>(c)) fail(ErrorKind::expected_token, std::string(1, c));
    next();
  }
  // The end of the text is as good as a line end, so the last entry needs no newline.
  void expect_line_end() {
    if (cur() == eof) return;
    if (cur() == '\n') {
      next();
      return;
    }
    fail(ErrorKind::expected_token, "\u2424");
  }

  // Only spaces count; a tab is ordinary text.
  std::size_t blank_inline_end(std::size_t i) const {
    while (at(i) == ' ') ++i;
    return i;
  }
  std::size_t skip_blank_inline() {
    std::size_t start = pos_;
    pos_ = blank_inline_end(pos_);
    return pos_ - start;
  }
  std::size_t blank_end(std::size_t i) const {
    while (at(i) == ' ' || at(i) == '\n') i = step(i);
    return i;
  }
  void skip_blank() { pos_ = blank_end(pos_); }

  // From i, the position after the blank lines that follow and how many line
  // ends they hold; a blank run at the end of the text counts as blank.
  std::pair<std::size_t, std::size_t> peek_blank_block(std::size_t i) const {
    std::size_t lines = 0;
    while (true) {
      std::size_t j = blank_inline_end(i);
      if (at(j) == '\n') {
        i = step(j);
        ++lines;
        continue;
      }
      if (at(j) == eof) return {j, lines};
      // Returns the start of the line, not the first character after its spaces, because callers
      // still have to measure or test that indent.
      return {i, lines};
    }
  }
  std::size_t skip_blank_block() {
    auto [p, lines] = peek_blank_block(pos_);
    pos_ = p;
    return lines;
  }

  // i at the start of a line: does the pattern go on there?
  bool is_value_continuation(std::size_t i) const {
    std::size_t j = blank_inline_end(i);
    int c = at(j);
    // A placeable may continue a pattern even in the first column; other text has to be indented.
    if (c == '{') return true;
    if (j == i) return false;
    // An indented line starting with one of these closes a placeable or opens an attribute or a
    // variant, so the pattern ends before it.
    return c != eof && c != '}' && c != '.' && c != '[' && c != '*';
  }

  Entry entry_or_junk(std::vector<ParseError>& errors) {
    std::size_t start = pos_;
    try {
      Entry e = entry();
      expect_line_end();
      return e;
    } catch (const Failure& f) {
      // Saved first, since the skip below moves the position.
      std::size_t error_at = pos_;
      skip_to_next_entry_start(start);
      std::size_t end = pos_;
      // Blank skipping can carry the parser into the next entry before it fails. In "k = {"
      // followed by the line "b = c", the error arises at offset 8, but junk ends at 6 where "b"
      // starts, so the error is reported at 6 and "b = c" is parsed by itself.
      if (end < error_at) error_at = end;
      errors.push_back(ParseError{f.kind, f.arg, error_at, start, end});
      // A `Nest` whose constructor throws never runs its destructor, so its increment would
      // otherwise stay and shrink the limit for later entries.
      depth_ = 0;
      return Junk{std::string(s_.substr(start, end - start)), start, end};
    }
  }

  void skip_to_next_entry_start(std::size_t junk_start) {
    // Rewind to the last line end before the error when it lies inside the
    // junk, so a broken line is never read twice.
    std::size_t from = std::min(pos_, s_.size() ? s_.size() - 1 : 0);
    auto last_newline = s_.empty() ? std::string_view::npos : s_.rfind('\n', from);
    // Without a line end after the start of the junk, the scan goes on from the error itself.
    // Either way the position ends beyond `junk_start`, which lets the loop in `resource` finish.
    if (last_newline != std::string_view::npos && junk_start < last_newline) pos_ = last_newline;
    while (cur() != eof) {
      if (cur() != '\n') {
        next();
        continue;
      }
      next();
      int first = cur();
      // An indented line does not count as a start, so the rest of a broken multi-line value stays
      // in the same junk.
      if (is_alpha(first) || first == '-' || first == '#') break;
    }
  }

  // The first byte decides the kind. Leading spaces are not skipped, so an indented "a = b" at top
  // level fails here.
  Entry entry() {
    int c = cur();
    if (c == '#') return comment();
    if (c == '-') return term();
    if (is_alpha(c)) return message();
    fail(ErrorKind::expected_entry);
  }

  Comment comment() {
    int level = -1;
    std::string content;
    while (true) {
      int i = -1;
      // Counts from -1, so one, two or three hashes give level 0, 1 or 2. Later lines take no more
      // hashes than the first line set.
      while (cur() == '#' && i < (level == -1 ? 2 : level)) {
        next();
        ++i;
      }
      if (level == -1) level = i;
      if (cur() != '\n' && cur() != eof) {
        // A space must follow the hashes unless the line ends there: "#" is an empty comment line,
        // "#word" an error. The space is not part of the content.
        expect(' ');
        while (cur() != '\n' && cur() != eof) {
          content += s_[pos_];
          ++pos_;
        }
      }
      if (next_line_is_comment(level)) {
        content += '\n';
        // Only line ends between joined lines are consumed; the last one is left for
        // `entry_or_junk` to check.
        next();
      } else {
        break;
      }
    }
    return Comment{level, std::move(content)};
  }

  bool next_line_is_comment(int level) const {
    if (cur() != '\n') return false;
    std::size_t i = step(pos_);
    for (int n = 0; n <= level; ++n) {
      if (at(i) != '#') return false;
      ++i;
    }
    // A further hash here means a deeper level, so "### b" does not join "## a" and becomes a
    // comment of its own.
    int c = at(i);
    return c == ' ' || c == '\n' || c == eof;
  }

  std::string identifier() {
    if (!is_alpha(cur())) fail(ErrorKind::expected_char_range, "a-zA-Z");
    std::size_t start = pos_;
    while (is_id_char(cur())) ++pos_;
    return std::string(s_.substr(start, pos_ - start));
  }

  Message message() {
    Message m;
    m.id = identifier();
    skip_blank_inline();
    expect('=');
    m.value = maybe_pattern();
    m.attributes = attributes();
    // Either part is enough: attributes without a value are fine, but a bare "a =" is an error.
    if (!m.value && m.attributes.empty()) fail(ErrorKind::expected_message_field, m.id);
    return m;
  }

  Term term() {
    expect('-');
    Term t;
    t.id = identifier();
    skip_blank_inline();
    expect('=');
    auto value = maybe_pattern();
    // Unlike a message, a term needs a value even when attributes follow.
    if (!value) fail(ErrorKind::expected_term_field, t.id);
    t.value = std::move(*value);
    t.attributes = attributes();
    return t;
  }

  std::vector<Attribute> attributes() {
    std::vector<Attribute> out;
    while (true) {
      // Looks past blank lines without moving. If no dot follows, the position stays at the line
      // end that the entry still has to consume.
      std::size_t p = blank_end(pos_);
      if (at(p) != '.') break;
      pos_ = p;
      expect('.');
      Attribute a;
      a.id = identifier();
      skip_blank_inline();
      expect('=');
      auto value = maybe_pattern();
      if (!value) fail(ErrorKind::missing_value);
      a.value = std::move(*value);
      out.push_back(std::move(a));
    }
    return out;
  }

  std::optional<Pattern> maybe_pattern() {
    std::size_t p = blank_inline_end(pos_);
    // Text on the same line starts an inline pattern. Otherwise the value may begin on a later
    // line, and its indent is then measured as well.
    if (at(p) != '\n' && at(p) != eof) {
      pos_ = p;
      return pattern(false);
    }
    auto [q, lines] = peek_blank_block(pos_);
    (void)lines;
    if (is_value_continuation(q)) {
      pos_ = q;
      return pattern(true);
    }
    // The position has not moved, so the caller can go on to look for attributes or report the
    // missing value from here.
    return std::nullopt;
  }

  Pattern pattern(bool block) {
    std::vector<Piece> pieces;
    // Smallest indent of the continuation lines. The text after "=" has none and is not counted;
    // with a single inline line the starting maximum is never applied, as there is no indent
    // piece.
    std::size_t common = std::numeric_limits<std::size_t>::max();
    if (block) {
      std::size_t n = skip_blank_inline();
      pieces.push_back(Piece{Piece::indent, std::string(n, ' '), {}});
      common = n;
    }
    while (true) {
      int c = cur();
      if (c == eof) break;
      if (c == '\n') {
        auto [q, lines] = peek_blank_block(pos_);
        // Stops on the line end without consuming it, because entries and variants both check for
        // it after their pattern.
        if (!is_value_continuation(q)) break;
        pos_ = q;
        std::size_t n = skip_blank_inline();
        common = std::min(common, n);
        // Blank lines survive as line ends, and CRLF is written as a plain newline. The full
        // indent is kept for `dedent` to cut.
        pieces.push_back(Piece{Piece::indent, std::string(lines, '\n') + std::string(n, ' '), {}});
        continue;
      }
      if (c == '{') {
        pieces.push_back(Piece{Piece::placeable, {}, placeable()});
        continue;
      }
      // Patterns inside variants come through here too, so the brace that closes a select must
      // stand on a later line than the last variant's text.
      if (c == '}') fail(ErrorKind::unbalanced_closing_brace);
      std::size_t start = pos_;
      while (cur() != eof && cur() != '\n' && cur() != '{' && cur() != '}') ++pos_;
      pieces.push_back(Piece{Piece::text, std::string(s_.substr(start, pos_ - start)), {}});
    }
    return dedent(std::move(pieces), common);
  }

  // Strips the common indent and joins neighbouring text. With "one" indented by 4 and "two" by 6,
  // common is 4: the first indent vanishes, the second shrinks from a newline and 6 spaces to a
  // newline and 2, and all of it becomes one text element.
  static Pattern dedent(std::vector<Piece> pieces, std::size_t common) {
    Pattern out;
    for (auto& piece : pieces) {
      if (piece.kind == Piece::placeable) {
        out.elements.emplace_back(std::move(piece.place));
        continue;
      }
      if (piece.kind == Piece::indent) {
        // Cuts from the end, where the spaces are. Since `common` is at most the line's own
        // indent, the newlines in front are never cut.
        piece.value.resize(piece.value.size() - std::min(common, piece.value.size()));
        if (piece.value.empty()) continue;
      }
      if (!out.elements.empty())
        if (auto* prev = std::get_if<Text>(&out.elements.back())) {
          prev->value += piece.value;
          continue;
        }
      out.elements.emplace_back(Text{std::move(piece.value)});
    }
    if (!out.elements.empty())
      if (auto* last = std::get_if<Text>(&out.elements.back())) {
        // Trailing blanks go only when the pattern ends in text; spaces before a placeable stay. A
        // text left empty is removed.
        auto end = last->value.find_last_not_of(" \n\r");
        last->value.resize(end == std::string::npos ? 0 : end + 1);
        if (last->value.empty()) out.elements.pop_back();
      }
    return out;
  }

  // Bounds the recursion, so deeply nested input gives a parse error and does not exhaust the
  // stack. Placeables and inline expressions each count one, so "{ $x }" reaches depth 2 and "{{
  // $x }}" depth 4.
  struct Nest {
    explicit Nest(int& depth) : depth_(depth) {
      if (++depth_ > max_depth) fail(ErrorKind::too_deeply_nested);
    }
    ~Nest() { --depth_; }
    int& depth_;
  };

  Placeable placeable() {
    Nest nest(depth_);
    expect('{');
    skip_blank();
    auto e = expression();
    // `expression` has already skipped the blanks before the brace on both of its paths.
    expect('}');
    return Placeable{std::make_unique<Expression>(std::move(e))};
  }

  Expression expression() {
    Inline selector = inline_expression();
    skip_blank();
    // Whether this is a select shows only after the first expression, so that is read first and
    // then checked as a selector. Literals, variables, function calls and term attributes pass.
    if (cur() == '-' && at(pos_ + 1) == '>') {
      if (auto* m = std::get_if<MessageReference>(&selector.v))
        fail(m->attribute ? ErrorKind::message_attribute_as_selector : ErrorKind::message_reference_as_selector);
      if (auto* t = std::get_if<TermReference>(&selector.v); t && !t->attribute)
        fail(ErrorKind::term_reference_as_selector);
      if (std::holds_alternative<Placeable>(selector.v)) fail(ErrorKind::expected_simple_expression_as_selector);
      pos_ += 2;
      skip_blank_inline();
      // The variants must start on a new line after the arrow.
      expect_line_end();
      return Expression{Select{std::move(selector), variants()}};
    }
    // A term attribute may steer a select but may not be shown directly, so it is refused once no
    // arrow follows.
    if (auto* t = std::get_if<TermReference>(&selector.v); t && t->attribute)
      fail(ErrorKind::term_attribute_as_placeable);
    return Expression{std::move(selector)};
  }

  bool is_variant_start() const {
    std::size_t i = pos_;
    if (at(i) == '*') ++i;
    return at(i) == '[';
  }

  std::vector<Variant> variants() {
    std::vector<Variant> out;
    bool has_default = false;
    skip_blank();
    while (is_variant_start()) {
      Variant v;
      if (cur() == '*') {
        if (has_default) fail(ErrorKind::multiple_default_variants);
        next();
        v.is_default = has_default = true;
      }
      expect('[');
      skip_blank();
      int c = cur();
      if (c == eof) fail(ErrorKind::missing_variant_key);
      // A leading minus can only be a number, since identifiers begin with a letter. The key keeps
      // its spelling, so 1 and 1.0 stay different keys.
      if (is_digit(c) || c == '-') {
        v.number = true;
        v.key = number().raw;
      } else {
        v.key = identifier();
      }
      skip_blank();
      expect(']');
      auto value = maybe_pattern();
      if (!value) fail(ErrorKind::missing_value);
      v.value = std::move(*value);
      out.push_back(std::move(v));
      // The value stopped before a line starting with "[", "*" or "}", so its line end is still
      // there to consume.
      expect_line_end();
      skip_blank();
    }
    if (out.empty()) fail(ErrorKind::missing_variants);
    // Exactly one default is required: a second is refused in the loop, none at all here.
    if (!has_default) fail(ErrorKind::missing_default_variant);
    return out;
  }

  std::string digits() {
    std::size_t start = pos_;
    while (is_digit(cur())) ++pos_;
    if (pos_ == start) fail(ErrorKind::expected_char_range, "0-9");
    return std::string(s_.substr(start, pos_ - start));
  }

  // Keeps the number as written and converts nothing, so "1.50" retains its last zero. A dot must
  // have digits after it.
  NumberLiteral number() {
    std::string raw;
    if (cur() == '-') {
      next();
      raw = "-";
    }
    raw += digits();
    if (cur() == '.') {
      next();
      raw += ".";
      raw += digits();
    }
    return NumberLiteral{std::move(raw)};
  }

  StringLiteral string_literal() {
    expect('"');
    StringLiteral lit;
    while (cur() != eof && cur() != '"' && cur() != '\n') {
      char c = s_[pos_++];
      if (c != '\\') {
        lit.raw += c;
        lit.value += c;
        continue;
      }
      int e = cur();
      if (e == '\\' || e == '"') {
        ++pos_;
        lit.raw += '\\';
        lit.raw += static_cast<char>(e);
        lit.value += static_cast<char>(e);
      } else if (e == 'u' || e == 'U') {
        ++pos_;
        // The digit count is fixed, so a hex-looking character after the fourth or sixth digit is
        // ordinary text. Six digits reach at most 0xFFFFFF, which fits in `cp`.
        int n = e == 'u' ? 4 : 6;
        std::string seq = std::string("\\") + static_cast<char>(e);
        std::uint32_t cp = 0;
        for (int i = 0; i < n; ++i) {
          int h = cur();
          if (!is_hex(h)) {
            // Adds the offending byte so that the error shows where the escape broke; a line end
            // or the end of the text is left out.
            if (h != eof && h != '\n') seq += s_[pos_];
            fail(ErrorKind::invalid_unicode_escape_sequence, seq);
          }
          seq += static_cast<char>(h);
          // Setting bit 0x20 lowers a letter's case: "F" becomes "f", and "f" - "a" + 10 is 15.
          cp = cp * 16 + static_cast<std::uint32_t>(is_digit(h) ? h - '0' : (h | 0x20) - 'a' + 10);
          ++pos_;
        }
        lit.raw += seq;
        append_utf8(lit.value, cp);
      } else {
        fail(ErrorKind::unknown_escape_sequence, e == eof || e == '\n' ? std::string() : std::string(1, s_[pos_]));
      }
    }
    // A line break gets its own error; at the end of the text, the `expect` below fails for the
    // missing quote.
    if (cur() == '\n') fail(ErrorKind::unterminated_string_literal);
    expect('"');
    return lit;
  }

  CallArguments call_arguments() {
    CallArguments args;
    expect('(');
    skip_blank();
    // Testing for the bracket on each round allows both an empty list and a trailing comma.
    while (cur() != ')') {
      Inline e = inline_expression();
      skip_blank();
      if (cur() == ':') {
        // A name is first read as a message reference, and only the colon shows it to be an
        // argument name. A reference with an attribute, such as "a.b:", is refused.
        auto* m = std::get_if<MessageReference>(&e.v);
        if (!m || m->attribute) fail(ErrorKind::invalid_argument_name);
        next();
        skip_blank();
        NamedArgument named{m->id, StringLiteral{}};
        // Named arguments take only string or number literals, not variables or calls.
        if (cur() == '"') named.value = string_literal();
        else if (is_digit(cur()) || (cur() == '-' && is_digit(at(pos_ + 1)))) named.value = number();
        else fail(ErrorKind::missing_literal);
        for (const auto& other : args.named)
          if (other.name == named.name) fail(ErrorKind::duplicated_named_argument, named.name);
        args.named.push_back(std::move(named));
      } else if (!args.named.empty()) {
        fail(ErrorKind::positional_argument_follows_named);
      } else {
        args.positional.push_back(std::move(e));
      }
      skip_blank();
      if (cur() == ',') {
        next();
        skip_blank();
        continue;
      }
      break;
    }
    expect(')');
    return args;
  }

  Inline inline_expression() {
    Nest nest(depth_);
    int c = cur();
    if (c == '{') return Inline{placeable()};
    // Must come before the term branch: a minus followed by a digit is a number, otherwise it
    // opens a term.
    if (is_digit(c) || (c == '-' && is_digit(at(pos_ + 1)))) return Inline{number()};
    if (c == '"') return Inline{string_literal()};
    if (c == '$') {
      next();
      return Inline{VariableReference{identifier()}};
    }
    if (c == '-') {
      next();
      TermReference t;
      t.id = identifier();
      if (cur() == '.') {
        next();
        t.attribute = identifier();
      }
      // Blanks and even line breaks may stand before the bracket. They are consumed only if it is
      // there.
      std::size_t p = blank_end(pos_);
      if (at(p) == '(') {
        pos_ = p;
        t.arguments = call_arguments();
      }
      return Inline{std::move(t)};
    }
    if (is_alpha(c)) {
      std::string id = identifier();
      std::size_t p = blank_end(pos_);
      if (at(p) == '(') {
        // A callee starts with a capital and goes on with capitals, digits, "_" or "-": "NUMBER("
        // is a call, "Number(" an error.
        bool upper = id[0] >= 'A' && id[0] <= 'Z';
        for (char ch : id)
          if (!((ch >= 'A' && ch <= 'Z') || is_digit(ch) || ch == '_' || ch == '-')) upper = false;
        if (!upper) fail(ErrorKind::forbidden_callee);
        pos_ = p;
        return Inline{FunctionReference{std::move(id), call_arguments()}};
      }
      MessageReference m{std::move(id), std::nullopt};
      if (cur() == '.') {
        next();
        m.attribute = identifier();
      }
      return Inline{std::move(m)};
    }
    fail(ErrorKind::expected_inline_expression);
  }
};

}  // namespace

// Only kinds that were raised with an argument print it. For a missing line end the argument is
// the newline symbol U+2424, not a real line break.
std::string ParseError::debug() const {
  switch (kind) {
    case ErrorKind::expected_entry: return "ExpectedEntry";
    case ErrorKind::expected_token: return "ExpectedToken('" + arg + "')";
    case ErrorKind::expected_char_range: return "ExpectedCharRange { range: \"" + arg + "\" }";
    case ErrorKind::expected_message_field: return "ExpectedMessageField { entry_id: \"" + arg + "\" }";
    case ErrorKind::expected_term_field: return "ExpectedTermField { entry_id: \"" + arg + "\" }";
    case ErrorKind::forbidden_callee: return "ForbiddenCallee";
    case ErrorKind::invalid_argument_name: return "InvalidArgumentName";
    case ErrorKind::missing_default_variant: return "MissingDefaultVariant";
    case ErrorKind::missing_variants: return "MissingVariants";
    case ErrorKind::missing_value: return "MissingValue";
    case ErrorKind::missing_variant_key: return "MissingVariantKey";
    case ErrorKind::missing_literal: return "MissingLiteral";
    case ErrorKind::multiple_default_variants: return "MultipleDefaultVariants";
    case ErrorKind::message_reference_as_selector: return "MessageReferenceAsSelector";
    case ErrorKind::term_reference_as_selector: return "TermReferenceAsSelector";
    case ErrorKind::message_attribute_as_selector: return "MessageAttributeAsSelector";
    case ErrorKind::term_attribute_as_placeable: return "TermAttributeAsPlaceable";
    case ErrorKind::unterminated_string_literal: return "UnterminatedStringLiteral";
    case ErrorKind::positional_argument_follows_named: return "PositionalArgumentFollowsNamed";
    case ErrorKind::duplicated_named_argument: return "DuplicatedNamedArgument(\"" + arg + "\")";
    case ErrorKind::unknown_escape_sequence: return "UnknownEscapeSequence(\"" + arg + "\")";
    case ErrorKind::invalid_unicode_escape_sequence: return "InvalidUnicodeEscapeSequence(\"" + arg + "\")";
    case ErrorKind::unbalanced_closing_brace: return "UnbalancedClosingBrace";
    case ErrorKind::expected_inline_expression: return "ExpectedInlineExpression";
    case ErrorKind::expected_simple_expression_as_selector: return "ExpectedSimpleExpressionAsSelector";
    case ErrorKind::too_deeply_nested: return "TooDeeplyNested";
  }
  return "Unknown";
}

// Each call gets a new parser, so position and depth start at zero. Syntax errors come back in the
// resource's `errors` and are not thrown to the caller.
Resource parse(std::string_view source) { return Parser(source).resource(); }

}  // namespace parvel_ui::l10n::syntax
