// Bytes cut into a photo-search query, run on a small described catalogue in
// memory: the search may refuse the query, but must never fail in SQLite
// (query words leaking into FTS5 or SQL syntax) nor crash, and its facets and
// samples are the ones the plain statements read.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstdio>

#include "plain_answer.hpp"
#include "search_fixture.hpp"
#include "tandel_core/search/query.hpp"
#include "tandel_search/matcher.hpp"

namespace {

namespace cs = tandel_core::search;

std::string fuzz_word(FuzzedDataProvider& in) { return in.ConsumeRandomLengthString(24); }

// The count is drawn before the words, so it decides how many strings are taken from the input.
std::vector<std::string> fuzz_words(FuzzedDataProvider& in, std::size_t most) {
  std::vector<std::string> out(in.ConsumeIntegralInRange<std::size_t>(0, most));
  for (auto& w : out) w = fuzz_word(in);
  return out;
}

std::vector<cs::Term> fuzz_terms(FuzzedDataProvider& in) {
  std::vector<cs::Term> out(in.ConsumeIntegralInRange<std::size_t>(0, 3));
  for (auto& t : out) {
    t.subject = fuzz_word(in);
    t.synonyms = fuzz_words(in, 2);
    t.attributes = fuzz_words(in, 3);
  }
  return out;
}

// The caller draws the value before this draws the bool, so the value's bytes are used up even
// when the result is empty.
template <class T>
std::optional<T> maybe(FuzzedDataProvider& in, T value) {
  return in.ConsumeBool() ? std::optional<T>(value) : std::nullopt;
}

}  // namespace

// Fields are drawn in a fixed order, so moving or adding a draw changes what existing corpus
// inputs mean. Once the bytes run out, the provider gives false, empty strings and range minimums,
// so a short input leaves the later fields unset or at their lowest.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and shared by all later ones in the process.
  static auto index = tandel_search::testing::fixture_index();
  FuzzedDataProvider in(data, size);
  cs::Query q;
  q.all = fuzz_terms(in);
  q.any = fuzz_terms(in);
  q.none = fuzz_terms(in);
  q.text = fuzz_words(in, 2);
  q.keywords = fuzz_words(in, 2);
  q.place = fuzz_words(in, 2);
  if (in.ConsumeBool()) q.camera = fuzz_word(in);
  if (in.ConsumeBool()) q.lens = fuzz_word(in);
  if (in.ConsumeBool()) q.captured = cs::DateRange{maybe(in, fuzz_word(in)), maybe(in, fuzz_word(in))};
  q.rating_min = maybe(in, in.ConsumeIntegralInRange<std::uint32_t>(0, 6));
  // Drawn independently of people_max, so the minimum can exceed the maximum, for example 3 and 1;
  // the search must answer or refuse that too.
  q.people_min = maybe(in, in.ConsumeIntegralInRange<std::uint32_t>(0, 3));
  q.people_max = maybe(in, in.ConsumeIntegralInRange<std::uint32_t>(0, 3));
  if (in.ConsumeBool()) q.flag = static_cast<cs::Flag>(in.ConsumeIntegralInRange<int>(0, 2));
  if (in.ConsumeBool()) q.label = cs::Label(static_cast<cs::Label::Kind>(in.ConsumeIntegralInRange<int>(0, 5)));
  q.has_text = in.ConsumeBool();
  q.include_related = in.ConsumeBool();
  q.limit = in.ConsumeIntegralInRange<std::uint32_t>(0, 40);

  cs::LocationFields location;
  if (in.ConsumeBool()) location.kind = cs::LocationFields::LookedUp{{1, 2, 3}, std::unordered_set<std::int64_t>{4}};
  auto result = index.search_placed(q, location);
  // A Query error is a refusal and passes; any other kind of error aborts with its text.
  if (!result && !std::holds_alternative<cs::SearchError::Query>(result.error().kind)) {
    std::fprintf(stderr, "search failed: %s\n", result.error().display().c_str());
    std::abort();
  }
  // Runs whether or not the search above was refused, and takes the query without the location. An
  // empty mismatch means the answers agree.
  if (const auto compared = tandel_search::testing::compare_with_plain(index, q); !compared.mismatch.empty()) {
    std::fprintf(stderr, "answer differs from the plain statements:\n%s", compared.mismatch.c_str());
    std::abort();
  }
  return 0;
}
