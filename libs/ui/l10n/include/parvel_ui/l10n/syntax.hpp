// The FTL message format as the window's catalogues use it: a parser that
// yields every entry in file order (messages, terms, comments, junk) and the
// errors with their byte offsets. It follows the format's grammar, indentation
// rules included; the runtime (bundle.hpp) and the translation check read it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace parvel_ui::l10n::syntax {

struct Expression;
struct Inline;

struct StringLiteral {
  std::string raw;    // as written, escapes included
  std::string value;  // escapes resolved
};
struct NumberLiteral {
  std::string raw;  // "-"? digits ("." digits)?
};
struct VariableReference {
  std::string id;
};
struct MessageReference {
  std::string id;
  std::optional<std::string> attribute;
};
struct NamedArgument;
struct CallArguments {
  std::vector<Inline> positional;
  std::vector<NamedArgument> named;
};
struct TermReference {
  std::string id;
  std::optional<std::string> attribute;
  std::optional<CallArguments> arguments;
};
struct FunctionReference {
  std::string id;
  CallArguments arguments;
};
// "{ ... }" around an expression, inside a pattern or nested in another.
struct Placeable {
  std::unique_ptr<Expression> expression;
};

struct Inline {
  std::variant<StringLiteral, NumberLiteral, VariableReference, MessageReference, TermReference, FunctionReference,
               Placeable>
      v;
};

struct NamedArgument {
  std::string name;
  std::variant<StringLiteral, NumberLiteral> value;
};

struct Text {
  std::string value;
};
struct Pattern {
  std::vector<std::variant<Text, Placeable>> elements;
};

struct Variant {
  bool number = false;  // the key is a number literal (else an identifier)
  std::string key;
  Pattern value;
  bool is_default = false;
};
struct Select {
  Inline selector;
  std::vector<Variant> variants;
};

struct Expression {
  std::variant<Inline, Select> v;
};

struct Attribute {
  std::string id;
  Pattern value;
};

struct Message {
  std::string id;
  std::optional<Pattern> value;
  std::vector<Attribute> attributes;
  std::optional<std::string> comment;  // the "#" comment directly above, lines joined by "\n"
};
struct Term {
  std::string id;  // without the leading "-"
  Pattern value;
  std::vector<Attribute> attributes;
  std::optional<std::string> comment;
};
struct Comment {
  int level = 0;  // 0 "#", 1 "##" (section), 2 "###" (group)
  std::string content;
};
struct Junk {
  std::string content;
  std::size_t start = 0;  // byte offsets in the source
  std::size_t end = 0;
};

using Entry = std::variant<Message, Term, Comment, Junk>;

enum class ErrorKind {
  expected_entry,
  expected_token,
  expected_char_range,
  expected_message_field,
  expected_term_field,
  forbidden_callee,
  invalid_argument_name,
  missing_default_variant,
  missing_variants,
  missing_value,
  missing_variant_key,
  missing_literal,
  multiple_default_variants,
  message_reference_as_selector,
  term_reference_as_selector,
  message_attribute_as_selector,
  term_attribute_as_placeable,
  unterminated_string_literal,
  positional_argument_follows_named,
  duplicated_named_argument,
  unknown_escape_sequence,
  invalid_unicode_escape_sequence,
  unbalanced_closing_brace,
  expected_inline_expression,
  expected_simple_expression_as_selector,
  too_deeply_nested,  // ours: bounds the parser's recursion on hostile input
};

struct ParseError {
  ErrorKind kind;
  std::string arg;         // the token, range, id or sequence the kind names
  std::size_t offset = 0;  // where the error was found
  std::size_t junk_start = 0, junk_end = 0;

  // The kind as a debug text: ExpectedToken('='), ExpectedMessageField { entry_id: "x" } ...
  std::string debug() const;
};

struct Resource {
  std::vector<Entry> body;
  std::vector<ParseError> errors;
};

// Never fails: what does not parse becomes junk with an error.
Resource parse(std::string_view source);

// Nesting of placeables and call arguments the parser accepts.
inline constexpr int max_depth = 64;

}  // namespace parvel_ui::l10n::syntax
