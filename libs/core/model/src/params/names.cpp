// Matching the names the agent gives: normalisation, edit distance and the
// "did you mean" suggestions.
#include <algorithm>
#include <numeric>

#include <unicode/uchar.h>

#include "tandel_base/utf8.hpp"
#include "tandel_core/params.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::params {
namespace {

// Normalises names and ranks the catalogue's labels by closeness to a given name. suggestions
// brings both sides to the same normalised form, decodes them to code points, takes the edit
// distance, and lowers that score for a shared word or a common start before it sorts and cuts the
// list. The words returned by split_blanks are views, so the decoded string they come from must
// outlive them.
std::vector<std::u32string_view> split_blanks(std::u32string_view s) {
  std::vector<std::u32string_view> words;
  std::size_t start = 0;
  for (;;) {
    const auto blank = s.find(U' ', start);
    words.push_back(s.substr(start, blank == std::u32string_view::npos ? blank : blank - start));
    if (blank == std::u32string_view::npos) break;
    start = blank + 1;
  }
  return words;
}

// Counts the insertions, deletions and substitutions needed to turn a into b. Memory grows with b
// alone; if a is empty the first row already holds the answer, b.size().
std::size_t distance(std::u32string_view a, std::u32string_view b) {
  // One row of the table at a time.
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      // Here row[j] still belongs to the previous row and row[j - 1] to the current one. diagonal
      // saves the previous row's value at j - 1, which has been overwritten by now.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// The score is unsigned, so the subtraction is clamped: 9 becomes 5, and 3 becomes 0 instead of
// wrapping round.
std::size_t less_four(std::size_t score) { return score > 4 ? score - 4 : 0; }

}  // namespace

std::string normalize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool pending_blank = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = tandel_base::utf8::next(text, pos);
    if (util::is_white_space(c)) {
      // A blank is only noted here and written before the next visible character, so leading and
      // trailing blanks vanish and runs shrink to one: "  Red   Hue " becomes "red hue".
      pending_blank = !out.empty();
      continue;
    }
    if (pending_blank) out.push_back(' ');
    pending_blank = false;
    tandel_base::utf8::append(out, static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))));
  }
  return out;
}

std::size_t edit_distance(std::string_view a, std::string_view b) {
  return distance(tandel_base::utf8::decode(a), tandel_base::utf8::decode(b));
}

std::vector<std::string_view> suggestions(std::string_view name) {
  const std::string n = normalize(name);
  const std::u32string n32 = tandel_base::utf8::decode(n);
  const auto n_words = split_blanks(n32);

  struct Scored {
    std::size_t score;
    std::string_view label;
  };
  std::vector<Scored> scored;
  for (const auto& p : catalogue()) {
    const std::u32string m32 = tandel_base::utf8::decode(normalize(p.label));
    std::size_t score = distance(n32, m32);
    const auto m_words = split_blanks(m32);
    const bool shares_word = std::any_of(m_words.begin(), m_words.end(), [&](auto w) {
      return std::find(n_words.begin(), n_words.end(), w) != n_words.end();
    });
    if (shares_word) score = less_four(score);
    const auto common = std::mismatch(n32.begin(), n32.end(), m32.begin(), m32.end()).first - n32.begin();
    // At least four equal leading code points are needed. This adds to the shared-word reduction,
    // so a distance of 9 can fall to 5 and then to 1.
    if (common > 3) score = less_four(score);
    scored.push_back({score, p.label});
  }
  std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
    return a.score != b.score ? a.score < b.score : a.label < b.label;
  });
  // Longer names tolerate more edits: 9 bytes allow a score of 4, 12 bytes allow 6.
  const std::size_t limit = n.size() > 9 ? n.size() / 2 : 4;
  std::vector<std::string_view> out;
  for (const auto& s : scored) {
    if (s.score > limit || out.size() == 3) break;
    out.push_back(s.label);
  }
  return out;
}

}  // namespace tandel_core::params
