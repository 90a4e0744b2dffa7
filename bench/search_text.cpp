// Text normalisation of the photo index: document columns' items turned into
// their stored form (`joined`: trim, lower-case, word table, separator
// look-alikes out) for captions in English, Russian and Japanese and for a
// list of seven-letter words outside ASCII (each looked up in ICU's
// confusables), beside its floor: ICU's bare lower-casing of the same items.
// The 2000 items are joined eight at a time, as a description's lists are: one
// document of them all would time the allocator giving back and taking again
// the top of its heap on every round, whichever the code.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "tandel_search/text.hpp"

namespace {

namespace text = tandel_search::text;

std::vector<std::string> repeated(const std::vector<std::string>& words, std::size_t n) {
  std::vector<std::string> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(words[i % words.size()] + " " + words[(i * 7 + 3) % words.size()]);
  return out;
}

const std::vector<std::string>& corpus(std::int64_t which) {
  static const std::vector<std::string> english = repeated(
      {"A brown dog", "running on the beach", "Harbour at dawn", "colourful market", "street musician",
       "old tram", "Sea lion", "grey morning", "Cathedral", "fishing boats"},
      2000);
  static const std::vector<std::string> russian = repeated(
      {"Магазин", "Аптека", "Ресторан у моря", "Старый трамвай", "Рынок", "Набережная", "Собака бежит",
       "Вокзал", "Кафе", "Площадь"},
      2000);
  static const std::vector<std::string> japanese = repeated(
      {"ラーメン屋さん", "東京タワー", "駅前の商店街", "桜並木", "神社", "北京天安门广场", "海辺の犬", "夜の屋台",
       "古い路面電車", "市場"},
      2000);
  // Every word seven letters long, outside ASCII, and most of them close to
  // the separator: the slow path on every word.
  static const std::vector<std::string> sevens = repeated(
      {"Магазин", "ԛхѕерԛх", "qxsepqж", "QΧSΕΡQΧ", "ラーメン屋さん", "θάλασσα", "ｑｘｓｅｐｑｘ", "qxſepqx"}, 2000);
  switch (which) {
    case 0: return english;
    case 1: return russian;
    case 2: return japanese;
    default: return sevens;
  }
}

const char* corpus_name(std::int64_t which) {
  switch (which) {
    case 0: return "english";
    case 1: return "russian";
    case 2: return "japanese";
    default: return "seven_letter_words";
  }
}

// The corpus cut into the lists of one column of a description.
const std::vector<std::vector<std::string>>& columns(std::int64_t which) {
  static std::vector<std::vector<std::string>> cut[4];
  auto& out = cut[which];
  if (out.empty()) {
    const auto& items = corpus(which);
    for (std::size_t i = 0; i < items.size(); i += 8)
      out.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(i),
                       items.begin() + static_cast<std::ptrdiff_t>(std::min(i + 8, items.size())));
  }
  return out;
}

void text_joined(benchmark::State& state) {
  const auto& items = corpus(state.range(0));
  const auto& lists = columns(state.range(0));
  std::size_t bytes = 0;
  for (const auto& i : items) bytes += i.size();
  for (auto _ : state) {
    for (const auto& list : lists) {
      std::string doc = text::joined(list);
      benchmark::DoNotOptimize(doc.data());
    }
  }
  state.SetLabel(corpus_name(state.range(0)));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(text_joined)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void text_floor_icu_lower(benchmark::State& state) {
  const auto& items = corpus(state.range(0));
  std::size_t bytes = 0;
  for (const auto& i : items) bytes += i.size();
  const auto& lists = columns(state.range(0));
  for (auto _ : state) {
    for (const auto& list : lists) {
      std::string doc;
      for (const auto& item : list) {
        auto u = icu::UnicodeString::fromUTF8(item);
        u.toLower(icu::Locale::getRoot());
        u.toUTF8String(doc);
        doc += ' ';
      }
      benchmark::DoNotOptimize(doc.data());
    }
  }
  state.SetLabel(corpus_name(state.range(0)));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(text_floor_icu_lower)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
