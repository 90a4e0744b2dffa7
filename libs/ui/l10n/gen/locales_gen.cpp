// Build step of the window's catalogues:
//
//   parvel-locales-gen --out DIR --host parvel.app en=locales/en/main.ftl de=... 
//
// replaces the web-domain marker in every catalogue, makes the pseudo-locale
// "en-XA" from English (accented, about 30 % longer, each value between ⁅ ⁆,
// placeables and keys untouched), and writes DIR/locales.cpp (the texts and the
// LOCALES table), DIR/include/parvel_ui/l10n/ids.hpp (a constant per English
// message id, so a misspelt or removed id fails the build) and DIR/en-XA.ftl.
// English that does not parse cleanly fails the build.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "parvel_ui/l10n/syntax.hpp"

namespace syntax = parvel_ui::l10n::syntax;

namespace {

// The `language` text is pasted after `Language::` in the generated table, so it must be the exact
// name of an enumerator; a wrong one fails only when locales.cpp is compiled.
struct Row {
  const char* tag;
  const char* language;
  bool pseudo;
};
// The order here is the order of LOCALES, and the index names each row's generated arrays
// (`text_0`, `sources_0`). English must stay at index 0, because the catalogue takes its fallback
// from there. The count 17 is also written out in the generated table and in catalogue.hpp, so a
// new row means changing both. A tag given on the command line but absent here is read yet never
// reaches locales.cpp.
constexpr Row rows[] = {
    {"en", "En", false},    {"en-XA", "En", true},        {"de", "De", false},          {"es", "Es", false},
    {"fr", "Fr", false},    {"it", "It", false},          {"nl", "Nl", false},          {"pt-BR", "PtBr", false},
    {"ru", "Ru", false},    {"sv", "Sv", false},          {"nb", "Nb", false},          {"pl", "Pl", false},
    {"ja", "Ja", false},    {"zh-Hans", "ZhHans", false}, {"zh-Hant", "ZhHant", false}, {"ko", "Ko", false},
    {"th", "Th", false},
};

constexpr std::string_view marker = "@WEB_DOMAIN@";

std::string replace_marker(std::string text, const std::string& host) {
  // The search goes on behind the inserted host, so a host that held the marker itself could not
  // loop forever.
  for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + host.size()))
    text.replace(at, marker.size(), host);
  return text;
}

// ---- the pseudo-locale ---------------------------------------------------

std::string accent(std::string_view text) {
  // The entries are strings, not chars, because each accented letter takes several bytes in UTF-8.
  // The index is the letter's distance from 'a'.
  static const char* lower[26] = {"å", "ƀ", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "î", "ĵ", "ķ", "ļ", "ɱ",
                                  "ñ", "ö", "þ", "ǫ", "ŕ", "š", "ţ", "û", "ṽ", "ŵ", "ẋ", "ý", "ž"};
  static const char* upper[26] = {"Å", "Ɓ", "Ç", "Ð", "É", "Ƒ", "Ĝ", "Ĥ", "Î", "Ĵ", "Ķ", "Ļ", "Ṁ",
                                  "Ñ", "Ö", "Þ", "Ǫ", "Ŕ", "Š", "Ţ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
  std::string out;
  // This walks bytes, not characters. Every byte of a multi-byte UTF-8 character lies outside both
  // letter ranges and is copied as it is, so such characters survive. "Open" becomes "Öþééñ": only
  // small vowels are doubled.
  for (char c : text) {
    if (c >= 'a' && c <= 'z') {
      out += lower[c - 'a'];
      // Doubling the vowels lengthens English by about 30 %.
      if (std::string_view("aeiou").find(c) != std::string_view::npos) out += lower[c - 'a'];
    } else if (c >= 'A' && c <= 'Z') {
      out += upper[c - 'A'];
    } else {
      out += c;
    }
  }
  return out;
}

// Declared ahead because patterns hold expressions and the variants of a select hold patterns
// again.
void accent_pattern(syntax::Pattern& p);

// Only the variants' values change. The selector and the variant keys must keep their spelling, or
// the selection would no longer match.
void accent_expression(syntax::Expression& e) {
  if (auto* s = std::get_if<syntax::Select>(&e.v))
    for (auto& v : s->variants) accent_pattern(v.value);
}

void accent_pattern(syntax::Pattern& p) {
  for (auto& el : p.elements) {
    if (auto* t = std::get_if<syntax::Text>(&el)) t->value = accent(t->value);
    else accent_expression(*std::get<syntax::Placeable>(el).expression);
  }
}

// Puts one pair of brackets around the whole value, not around each variant inside it. A bracket
// joins the text at that end, or becomes a new text element when a placeable stands there: "{ $n }
// photos" becomes "⁅{ $n } þĥööţööš⁆".
void bracket(syntax::Pattern& p) {
  accent_pattern(p);
  if (!p.elements.empty() && std::holds_alternative<syntax::Text>(p.elements.front()))
    std::get<syntax::Text>(p.elements.front()).value.insert(0, "⁅");
  else
    p.elements.insert(p.elements.begin(), syntax::Text{"⁅"});
  // The opening bracket has to go in first: it guarantees at least one element, so `back()` is
  // valid even for an empty pattern, which ends up as "⁅⁆".
  if (std::holds_alternative<syntax::Text>(p.elements.back())) std::get<syntax::Text>(p.elements.back()).value += "⁆";
  else p.elements.push_back(syntax::Text{"⁆"});
}

// ---- writing FTL back ----------------------------------------------------

void write_pattern(std::string& out, const syntax::Pattern& p, int indent);

void write_literal(std::string& out, const std::variant<syntax::StringLiteral, syntax::NumberLiteral>& v) {
  // `raw` goes out without any escaping, so it must still hold its escapes as FTL writes them.
  if (const auto* s = std::get_if<syntax::StringLiteral>(&v)) out += "\"" + s->raw + "\"";
  else out += std::get<syntax::NumberLiteral>(v).raw;
}

void write_expression(std::string& out, const syntax::Expression& e, int indent);

void write_arguments(std::string& out, const syntax::CallArguments& a);

void write_inline(std::string& out, const syntax::Inline& in, int indent) {
  // The last branch takes whatever the others don't, and relies on it having an `expression`, as a
  // nested placeable does. A new alternative in `Inline` needs its own branch before it.
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, syntax::StringLiteral>) out += "\"" + x.raw + "\"";
        else if constexpr (std::is_same_v<T, syntax::NumberLiteral>) out += x.raw;
        else if constexpr (std::is_same_v<T, syntax::VariableReference>) out += "$" + x.id;
        else if constexpr (std::is_same_v<T, syntax::MessageReference>) {
          out += x.id;
          if (x.attribute) out += "." + *x.attribute;
        } else if constexpr (std::is_same_v<T, syntax::TermReference>) {
          out += "-" + x.id;
          if (x.attribute) out += "." + *x.attribute;
          if (x.arguments) write_arguments(out, *x.arguments);
        } else if constexpr (std::is_same_v<T, syntax::FunctionReference>) {
          out += x.id;
          // A function keeps its parentheses even without arguments, while a term gets them only
          // when it has an argument list.
          write_arguments(out, x.arguments);
        } else {
          out += "{ ";
          write_expression(out, *x.expression, indent);
          out += " }";
        }
      },
      in.v);
}

// Positional arguments come before named ones, and both loops share `first`, so the comma is right
// when either list is empty: `($n, digits: 2)`, `(digits: 2)` or `()`.
void write_arguments(std::string& out, const syntax::CallArguments& a) {
  out += "(";
  bool first = true;
  for (const auto& p : a.positional) {
    if (!first) out += ", ";
    first = false;
    write_inline(out, p, 0);
  }
  for (const auto& n : a.named) {
    if (!first) out += ", ";
    first = false;
    out += n.name + ": ";
    write_literal(out, n.value);
  }
  out += ")";
}

// Writes what stands between "{ " and " }"; the caller adds the braces. With indent 4 a select
// puts each variant on its own line behind 8 spaces, indents the further lines of a variant's
// value by 12, and ends with 4 spaces before the caller's closing brace.
void write_expression(std::string& out, const syntax::Expression& e, int indent) {
  if (const auto* in = std::get_if<syntax::Inline>(&e.v)) return write_inline(out, *in, indent);
  const auto& s = std::get<syntax::Select>(e.v);
  write_inline(out, s.selector, indent);
  out += " ->\n";
  for (const auto& v : s.variants) {
    out += std::string(static_cast<std::size_t>(indent + 4), ' ');
    // Both forms are two characters wide, so the default's key lines up with the others.
    out += v.is_default ? "*[" : " [";
    out += v.key + "] ";
    write_pattern(out, v.value, indent + 8);
    out += "\n";
  }
  out += std::string(static_cast<std::size_t>(indent), ' ');
}

// Every continued line needs an indent, or FTL would read it as the start of a new entry. The
// parser strips that common indent again, so it does not become part of the text.
void write_text(std::string& out, std::string_view text, int indent) {
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '\n') {
      out += c;
      ++i;
      continue;
    }
    out += '\n';
    ++i;
    // The second newline is left for the next round, which writes it and then indents the line
    // after it. The blank line itself gets no spaces.
    if (i < text.size() && text[i] == '\n') continue;  // a blank line
    out += std::string(static_cast<std::size_t>(indent), ' ');
    // Spaces that begin a line are the text's own, not indentation.
    std::size_t spaces = 0;
    while (i + spaces < text.size() && text[i + spaces] == ' ') ++spaces;
    // The spaces go into a string placeable, which the parser keeps. With indent 4, "a", a newline
    // and "  b" give a second line of 4 spaces, then { "  " } and b.
    if (spaces) {
      out += "{ \"" + std::string(spaces, ' ') + "\" }";
      i += spaces;
    }
  }
}

void write_pattern(std::string& out, const syntax::Pattern& p, int indent) {
  for (const auto& el : p.elements) {
    if (const auto* t = std::get_if<syntax::Text>(&el)) {
      write_text(out, t->value, indent);
    } else {
      out += "{ ";
      write_expression(out, *std::get<syntax::Placeable>(el).expression, indent);
      out += " }";
    }
  }
}

// Level 0 gives "#", level 1 "##" and level 2 "###".
void write_comment(std::string& out, int level, const std::string& content) {
  std::string hashes(static_cast<std::size_t>(level + 1), '#');
  std::istringstream lines(content);
  std::string line;
  while (std::getline(lines, line)) out += line.empty() ? hashes + "\n" : hashes + " " + line + "\n";
  // `getline` yields no line for empty content, so the bare marker is written here.
  if (content.empty()) out += hashes + "\n";
}

// Each attribute begins with its own newline, so the caller must not have ended the message's or
// term's line yet, and ends it afterwards.
void write_attributes(std::string& out, const std::vector<syntax::Attribute>& attributes) {
  for (const auto& a : attributes) {
    out += "\n    ." + a.id + " = ";
    write_pattern(out, a.value, 8);
  }
}

// Takes its own copy of the tree because it accents the patterns in place before writing them.
std::string pseudo(syntax::Resource english) {
  std::string out;
  for (auto& entry : english.body) {
    if (auto* c = std::get_if<syntax::Comment>(&entry)) {
      write_comment(out, c->level, c->content);
    } else if (auto* m = std::get_if<syntax::Message>(&entry)) {
      if (m->comment) write_comment(out, 0, *m->comment);
      // The space after "=" waits for a value, so a message with attributes only is written as "id
      // =" followed by the attribute lines.
      out += m->id + " =";
      if (m->value) {
        bracket(*m->value);
        out += " ";
        write_pattern(out, *m->value, 4);
      }
      // Unlike a term's attributes, a message's attributes are text to show, so each gets accents
      // and its own brackets.
      for (auto& a : m->attributes) bracket(a.value);
      write_attributes(out, m->attributes);
      out += "\n";
    } else if (auto* t = std::get_if<syntax::Term>(&entry)) {
      if (t->comment) write_comment(out, 0, *t->comment);
      // A term shows inside values, which bring their own brackets; its
      // attributes are selectors and must keep their words.
      accent_pattern(t->value);
      out += "-" + t->id + " = ";
      write_pattern(out, t->value, 4);
      write_attributes(out, t->attributes);
      out += "\n";
    }
    // The blank line keeps a standalone comment apart from the next message; directly above it,
    // FTL would attach the comment to that message.
    out += "\n";
  }
  return out;
}

// ---- C++ output ----------------------------------------------------------

std::string literal(std::string_view text) {
  std::string out = "\"";
  // Unsigned, so that bytes from 0x80 up compare as large values and print as three octal digits
  // instead of a negative number.
  for (unsigned char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      // Closes the literal after the escape and opens another on the next source line. The
      // compiler joins adjacent literals, so the text is unchanged.
      case '\n': out += "\\n\"\n\""; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '?': out += "\\?"; break;  // no trigraphs
      default:
        if (c < 0x20 || c >= 0x7F) {
          char buf[8];
          // An octal escape ends after three digits, so a digit that follows in the text is not
          // drawn into it, as it would be with a hex escape: "é1" becomes \303\2511.
          std::snprintf(buf, sizeof buf, "\\%03o", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string cpp_name(std::string_view id) {
  static const std::set<std::string, std::less<>> keywords = {
      "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
      "char", "class", "compl", "concept", "const", "consteval", "constexpr", "constinit", "const_cast", "continue",
      "co_await", "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast", "else",
      "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int",
      "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq",
      "private", "protected", "public", "register", "reinterpret_cast", "requires", "return", "short", "signed",
      "sizeof", "static", "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
      "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void",
      "volatile", "wchar_t", "while", "xor", "xor_eq"};
  std::string name(id);
  for (char& c : name)
    if (c == '-') c = '_';
  // Checked after the hyphens are replaced, since that can produce a keyword: "and-eq" becomes
  // "and_eq" and then "and_eq_".
  if (keywords.count(name)) name += '_';
  return name;
}

// An unchanged file is not opened for writing, so it keeps its timestamp and the build need not
// recompile what includes it. The inner block closes the reader before the same path is truncated.
bool write_if_changed(const std::string& path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::string old((std::istreambuf_iterator<char>(in)), {});
      if (old == text) return true;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir, host;
  std::map<std::string, std::string> paths;
  // An option without a following value falls through to the later branches. A catalogue argument
  // is split at its first "=", so the path may contain more of them, and a repeated tag keeps the
  // last path. Usage errors return 2, failures with files or English return 1.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) out_dir = argv[++i];
    else if (a == "--host" && i + 1 < argc) host = argv[++i];
    else if (auto eq = a.find('='); eq != std::string::npos) paths[a.substr(0, eq)] = a.substr(eq + 1);
    else {
      std::cerr << "parvel-locales-gen: unexpected argument " << a << "\n";
      return 2;
    }
  }
  if (out_dir.empty() || host.empty() || !paths.count("en")) {
    std::cerr << "usage: parvel-locales-gen --out DIR --host HOST en=FILE [TAG=FILE ...]\n";
    return 2;
  }

  std::map<std::string, std::string> texts;
  for (const auto& [tag, path] : paths) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << "parvel-locales-gen: cannot read " << path << "\n";
      return 1;
    }
    texts[tag] = replace_marker(std::string((std::istreambuf_iterator<char>(in)), {}), host);
  }

  // Only English is parsed here; the other catalogues are embedded as read, apart from the marker.
  auto english = syntax::parse(texts["en"]);
  if (!english.errors.empty()) {
    for (const auto& e : english.errors)
      std::cerr << paths["en"] << ": byte " << e.offset << ": " << e.debug() << "\n";
    return 1;
  }

  std::string ids =
      "// Generated from the English catalogue: one constant per message id.\n"
      "#pragma once\n\n#include <string_view>\n\nnamespace parvel_ui::l10n::id {\n\n";
  std::set<std::string> names;
  for (const auto& entry : english.body)
    if (const auto* m = std::get_if<syntax::Message>(&entry)) {
      auto name = cpp_name(m->id);
      // Two ids can give one name, such as "a-b" and "a_b". The first gets the constant, as a
      // second definition would not compile.
      if (!names.insert(name).second) continue;
      ids += "inline constexpr std::string_view " + name + " = \"" + m->id + "\";\n";
    }
  ids += "\n}  // namespace parvel_ui::l10n::id\n";

  // Must stay below the loop over the ids, because `english` is moved from here. A supplied en-XA
  // file is used instead of a made one.
  if (!paths.count("en-XA")) texts["en-XA"] = pseudo(std::move(english));

  std::string cpp =
      "// Generated at build time from libs/ui/l10n/locales: the catalogue texts and the table of locales.\n"
      "#include \"parvel_ui/l10n/catalogue.hpp\"\n\nnamespace parvel_ui::l10n {\n\nnamespace {\n\n";
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    auto it = texts.find(rows[i].tag);
    // A row without a text gets no arrays, and the numbering skips it. The table below applies the
    // same test and gives that row an empty span, so it never names an array that doesn't exist.
    if (it == texts.end()) continue;
    cpp += "constexpr char text_" + std::to_string(i) + "[] =\n" + literal(it->second) + ";\n";
    // The 1 taken off `sizeof` is the literal's terminating zero.
    cpp += "constexpr std::string_view sources_" + std::to_string(i) + "[] = {std::string_view(text_" +
           std::to_string(i) + ", sizeof text_" + std::to_string(i) + " - 1)};\n\n";
  }
  cpp += "}  // namespace\n\nconst std::array<Locale, 17> LOCALES = {{\n";
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    std::string sources = texts.count(rows[i].tag) ? "std::span<const std::string_view>(sources_" + std::to_string(i) + ")"
                                                   : "std::span<const std::string_view>()";
    cpp += std::string("    {\"") + rows[i].tag + "\", " + sources + ", Language::" + rows[i].language + ", " +
           (rows[i].pseudo ? "true" : "false") + "},\n";
  }
  cpp += "}};\n\n}  // namespace parvel_ui::l10n\n";

  // Creates the deepest directory and its parents, which include `out_dir` itself, so all three
  // files have a place to go.
  std::filesystem::create_directories(out_dir + "/include/parvel_ui/l10n");
  // Stops at the first file that fails, leaving the later ones as they were.
  bool ok = write_if_changed(out_dir + "/locales.cpp", cpp) &&
            write_if_changed(out_dir + "/include/parvel_ui/l10n/ids.hpp", ids) &&
            write_if_changed(out_dir + "/en-XA.ftl", texts["en-XA"]);
  if (!ok) {
    std::cerr << "parvel-locales-gen: cannot write into " << out_dir << "\n";
    return 1;
  }
  return 0;
}
