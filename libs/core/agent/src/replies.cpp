// The suggested-replies filter. Tags are matched as bytes; white space, letters
// and case come from ICU so that the checks agree with Unicode's own tables.
#include "tandel_core/agent/replies.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <array>
#include <utility>

namespace tandel_core::agent::replies {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;
constexpr std::array<Pair, 4> quote_pairs{{
    {"\"", "\""},
    {"'", "'"},
    {"\u201C", "\u201D"},
    {"\u2018", "\u2019"},
}};

// The code point that starts at `i`, and the index after it; a broken byte reads as -1.
UChar32 next_char(std::string_view s, std::size_t& i) {
  auto len = static_cast<std::int32_t>(s.size());
  auto at = static_cast<std::int32_t>(i);
  UChar32 c = 0;
  U8_NEXT(reinterpret_cast<const std::uint8_t*>(s.data()), at, len, c);
  i = static_cast<std::size_t>(at);
  return c;
}

bool is_space(UChar32 c) { return c >= 0 && u_isUWhiteSpace(c); }

// The index after the white space that starts `s`.
std::size_t space_end(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t next = i;
    if (!is_space(next_char(s, next))) break;
    i = next;
  }
  return i;
}

// `end` moved back over the whole white-space characters just before it.
std::size_t before_space(std::string_view s, std::size_t end) {
  while (end > 0) {
    auto at = static_cast<std::int32_t>(end);
    UChar32 c = 0;
    U8_PREV(reinterpret_cast<const std::uint8_t*>(s.data()), 0, at, c);
    if (!is_space(c)) break;
    end = static_cast<std::size_t>(at);
  }
  return end;
}

std::string_view trim(std::string_view s) {
  s.remove_prefix(space_end(s));
  return s.substr(0, before_space(s, s.size()));
}

// Where a character cut off at the end of a chunk begins, so that its bytes
// wait for the rest of it (it may turn out to be white space); else the end.
std::size_t unfinished_char(std::string_view s) {
  std::size_t n = s.size();
  for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
    auto byte = static_cast<std::uint8_t>(s[n - back]);
    if ((byte & 0xC0) == 0x80) continue;  // continuation byte: keep looking for the lead
    std::size_t need = byte >= 0xF0 && byte <= 0xF4 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 && byte < 0xE0 ? 2 : 1;
    return back < need ? n - back : n;
  }
  return n;
}

bool has_letter_or_digit(std::string_view s) {
  constexpr std::uint32_t numeric = U_GC_ND_MASK | U_GC_NL_MASK | U_GC_NO_MASK;
  for (std::size_t i = 0; i < s.size();) {
    UChar32 c = next_char(s, i);
    if (c < 0) continue;
    if (u_isUAlphabetic(c) || (U_GET_GC_MASK(c) & numeric) != 0) return true;
  }
  return false;
}

std::size_t scalar_count(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) next_char(s, i);
  return n;
}

std::string lowered(std::string_view s) {
  std::string out;
  icu::UnicodeString::fromUTF8(s)
      .toLower(icu::Locale::getRoot())
      .toUTF8String(out);
  return out;
}

// A mark followed by white space or ending the line.
bool mark_stands_alone(std::string_view rest) {
  if (rest.empty()) return true;
  std::size_t i = 0;
  return is_space(next_char(rest, i));
}

// One block line cleaned up in the fixed order: bullet, number, quotes.
std::string_view clean_line(std::string_view line) {
  line = trim(line);
  for (std::string_view bullet : {std::string_view("-"), std::string_view("*"), std::string_view("\u2022")}) {
    if (line.starts_with(bullet)) {
      std::string_view rest = line.substr(bullet.size());
      if (mark_stands_alone(rest)) line = rest.substr(space_end(rest));
      break;
    }
  }
  std::size_t digits = 0;
  while (digits < line.size() && digits < 3 && line[digits] >= '0' && line[digits] <= '9') ++digits;
  if ((digits == 1 || digits == 2) && digits < line.size() && (line[digits] == '.' || line[digits] == ')')) {
    std::string_view rest = line.substr(digits + 1);
    if (mark_stands_alone(rest)) line = rest.substr(space_end(rest));
  }
  for (const auto& [open, close] : quote_pairs) {
    if (line.size() >= open.size() + close.size() && line.starts_with(open) && line.ends_with(close)) {
      line = trim(line.substr(open.size(), line.size() - open.size() - close.size()));
      break;
    }
  }
  return line;
}

}  // namespace

std::vector<std::string> parse_suggestions(std::string_view content) {
  std::vector<std::string> kept;
  std::vector<std::string> kept_lower;
  std::size_t pos = 0;
  while (pos < content.size() && kept.size() < max_suggestions) {
    std::size_t nl = content.find('\n', pos);
    std::string_view line = content.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? content.size() : nl + 1;
    if (nl != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    line = clean_line(line);
    if (line.empty() || !has_letter_or_digit(line) || scalar_count(line) > max_suggestion_length) continue;
    std::string lower = lowered(line);
    bool seen = false;
    for (const auto& k : kept_lower) seen = seen || k == lower;
    if (seen) continue;
    kept.emplace_back(line);
    kept_lower.push_back(std::move(lower));
  }
  return kept;
}

std::string ReplyFilter::show(std::string_view text) {
  if (after_block) {
    text.remove_prefix(space_end(text));
    if (text.empty()) return {};
    after_block = false;
    discarded = true;  // text follows the block, so the block was not trailing
    if (shown_any) {
      shown_any = true;
      return "\n\n" + std::string(text);
    }
  }
  if (!text.empty()) shown_any = true;
  return std::string(text);
}

std::string ReplyFilter::push(std::string_view chunk) {
  std::string out;
  auto emit = [&](std::string_view text) {
    if (text.empty()) return;
    if (!after_block) {
      // The common case, appended without a temporary.
      out.append(text);
      shown_any = true;
    } else {
      out += show(text);
    }
  };
  held.append(chunk);
  for (;;) {
    std::string_view h = held;
    if (in_block) {
      std::size_t at = h.find(close_tag, scanned_);
      if (at == std::string_view::npos) {
        // Only the last bytes can still be the start of the tag.
        scanned_ = h.size() >= close_tag.size() ? h.size() - close_tag.size() + 1 : 0;
        return out;
      }
      std::string_view content = h.substr(0, at);
      if (content.find(open_tag) != std::string_view::npos) discarded = true;
      if (blocks == 0) suggestions = parse_suggestions(content);
      held.erase(0, at + close_tag.size());
      scanned_ = 0;
      ++blocks;
      after_block = true;
      in_block = false;
      continue;
    }
    std::size_t at = h.find(open_tag);
    // A closing tag with no block open is never shown either: it gives way to a
    // blank (so the text around it cannot join into a tag) and the block it
    // belonged to is treated as malformed.
    std::size_t stray = h.substr(0, at == std::string_view::npos ? h.size() : at).find(close_tag);
    if (stray != std::string_view::npos) {
      held.replace(stray, close_tag.size(), " ");
      discarded = true;
      continue;
    }
    if (at != std::string_view::npos) {
      emit(h.substr(0, before_space(h, at)));
      held.erase(0, at + open_tag.size());
      if (blocks > 0) discarded = true;
      in_block = true;
      scanned_ = 0;
      continue;
    }
    // Hold back a possible start of the tag: only the last "<" counts, and
    // only when it lies within the tag's length of the end.
    std::size_t point = h.size();
    std::size_t low = h.size() > open_tag.size() ? h.size() - open_tag.size() : 0;
    for (std::size_t i = h.size(); i > low; --i) {
      if (h[i - 1] == '<') {
        if (open_tag.starts_with(h.substr(i - 1)) || close_tag.starts_with(h.substr(i - 1))) point = i - 1;
        break;
      }
    }
    if (point == h.size()) point = unfinished_char(h);
    point = before_space(h, point);
    emit(h.substr(0, point));
    held.erase(0, point);
    return out;
  }
}

std::vector<std::string> ReplyFilter::finish() && {
  if (in_block || discarded) return {};
  return std::move(suggestions);
}

}  // namespace tandel_core::agent::replies
