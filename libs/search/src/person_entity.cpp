// Person entities: the noun phrase at the head of a people text, cut at the
// first linking word, names the person; the rest becomes attributes.
#include "tandel_search/person_entity.hpp"

#include <algorithm>
#include <array>

#include "tandel_base/utf8.hpp"
#include "tandel_search/text.hpp"

namespace tandel_search::store {

namespace {

// Splits a people text at its commas and turns the first segment into person entities, one for
// each person noun found before the first linking word. Other words of that segment and the later
// segments become attributes. When no person noun is found, the last head word stands for the
// person, unless a head word rules that out. Matching uses lowered copies of the words, while the
// entities keep the original spelling. The result is empty when the head, without its leading
// articles, has no words or more than four.
constexpr std::array<std::string_view, 16> linking{"in",   "on",   "at",    "or",     "of",     "by",
                                                   "and",  "with", "from",  "near",   "under",  "behind",
                                                   "beside", "wearing", "holding", "carrying"};
constexpr std::array<std::string_view, 3> articles{"the", "an", "a"};
constexpr std::array<std::string_view, 44> person_nouns{
    "child",   "children",  "kid",       "kids",        "toddler",     "toddlers",    "baby",   "babies",
    "infant",  "infants",   "newborn",   "adult",       "adults",      "person",      "people", "persons",
    "man",     "men",       "woman",     "women",       "boy",         "boys",        "girl",   "girls",
    "teenager", "teenagers", "teen",     "teens",       "youth",       "figure",      "figures", "individual",
    "mother",  "father",    "parent",    "grandmother", "grandfather", "grandparent", "bride",  "groom",
    "student", "students",  "player",    "players"};
// Consulted only after no person noun matched, so "seated man" still gives a person while "seated
// on floor" gives none.
constexpr std::array<std::string_view, 52> no_person{
    "seated",  "standing", "sitting",  "lying",       "walking", "running", "holding", "reaching", "visible",
    "partly",  "partially", "partial", "background",  "foreground", "blurred", "blurry", "distant", "edge",
    "cropped", "silhouetted", "barefoot", "shirt",    "t-shirt", "jacket",  "hat",     "cap",      "coat",
    "dress",   "hoodie",   "sweater",  "top",         "pants",   "shorts",  "jeans",   "socks",    "shoes",
    "boots",   "costume",  "suit",     "clothing",    "outfit",  "helmet",  "harness", "glasses",  "hair",
    "hand",    "hands",    "arm",      "arms",        "legs",    "feet",    "face"};

// Compares whole words exactly: the caller must pass a lowered word, and a plural matches only if
// it is listed itself.
template <std::size_t N>
bool among(const std::array<std::string_view, N>& list, const std::string& lowered) {
  return std::find(list.begin(), list.end(), lowered) != list.end();
}

// Here start is the byte offset of the current word, or npos between words. The decoder moves pos
// past the character, so at keeps its first byte and multi-byte white space is cut cleanly.
std::vector<std::string> split_white(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = std::string_view::npos;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    const bool white = text::is_white_space(tandel_base::utf8::next(text, pos));
    if (white && start != std::string_view::npos) {
      words.emplace_back(text.substr(start, at - start));
      start = std::string_view::npos;
    } else if (!white && start == std::string_view::npos) {
      start = at;
    }
  }
  if (start != std::string_view::npos) words.emplace_back(text.substr(start));
  return words;
}

// The range is half open, so from equal to to gives an empty string. The callers use that to tell
// that no words stand on that side.
std::string join(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) out += ' ';
    out += words[i];
  }
  return out;
}

}  // namespace

std::vector<PersonEntity> person_entity(std::string_view input) {
  std::vector<std::string_view> segments;
  for (std::size_t start = 0;;) {
    const std::size_t comma = input.find(',', start);
    // The segment is pushed before the end test, so even an empty input yields one segment and
    // segments[0] is valid further down.
    segments.push_back(input.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  std::vector<std::string> extras;
  for (std::size_t i = 1; i < segments.size(); ++i) {
    const auto segment = text::trim(segments[i]);
    if (!segment.empty()) extras.emplace_back(segment);
  }

  const std::vector<std::string> words = split_white(text::trim(segments[0]));
  std::vector<std::string> lowered;
  lowered.reserve(words.size());
  for (const auto& w : words) lowered.push_back(text::lower(w));

  // Ends up as the index of the first linking word, or the word count if there is none. "a young
  // man in a red coat" gives x = 3, u = 1 and n = 2, hence the person "man" with "young" and "in a
  // red coat".
  std::size_t x = words.size();
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (among(linking, lowered[i])) {
      x = i;
      break;
    }
  }
  std::size_t u = 0;
  while (u < x && among(articles, lowered[u])) ++u;
  const std::size_t n = x - u;
  // Also ends texts that open with a linking word, such as "in the park", and guarantees that
  // words[x - 1] exists below.
  if (n == 0 || n > 4) return {};

  const std::string tail = join(words, x, words.size());
  std::vector<PersonEntity> out;
  // Two nouns in one head give two entities, each with the other as an attribute. "mother child on
  // beach" gives "mother" with "child on beach", and "child" with "mother" and "on beach".
  for (std::size_t j = u; j < x; ++j) {
    if (!among(person_nouns, lowered[j])) continue;
    PersonEntity e{words[j], {}};
    if (j > u) e.attributes.push_back(join(words, u, j));
    std::string after = join(words, j + 1, x);
    if (!tail.empty()) after += after.empty() ? tail : " " + tail;
    if (!after.empty()) e.attributes.push_back(std::move(after));
    // Copied rather than moved, because the next entity needs the same extras.
    e.attributes.insert(e.attributes.end(), extras.begin(), extras.end());
    out.push_back(std::move(e));
  }
  if (!out.empty()) return out;

  // Looks at the head only, so "chef in jacket" still names a chef although "jacket" is on the
  // list.
  for (std::size_t j = u; j < x; ++j) {
    if (among(no_person, lowered[j])) return {};
  }
  PersonEntity e{words[x - 1], {}};
  if (n > 1) e.attributes.push_back(join(words, u, x - 1));
  if (!tail.empty()) e.attributes.push_back(tail);
  e.attributes.insert(e.attributes.end(), extras.begin(), extras.end());
  out.push_back(std::move(e));
  return out;
}

}  // namespace tandel_search::store
