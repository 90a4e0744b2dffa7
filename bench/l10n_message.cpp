// One window text in German with two arguments and a plural selection, beside
// fmt::format of the same English text and values (the floor). Uses the
// shipped German catalogue when the build has one, else a small German text.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "parvel_ui/l10n.hpp"

namespace {

namespace l10n = parvel_ui::l10n;

constexpr std::string_view german_text =
    "# $n: the points marked. $max: the most that may be marked.\n"
    "picker-count = { $max ->\n"
    "    [one] { $n } von { $max } Punkt.\n"
    "   *[other] { $n } von { $max } Punkten.\n"
    "}\n"
    "header-new-chat = Neuer Chat\n";
constexpr std::string_view german_sources[] = {german_text};

// The active catalogue's lookup, as l10n::message runs it.
std::shared_ptr<const l10n::Catalogue> german() {
  const auto* de = l10n::Locale::find("de");
  if (!de->sources.empty() && l10n::catalogue::bundle(de->language, de->sources).first.message("picker-count")) {
    l10n::set("de");
    return l10n::current();
  }
  static const l10n::Locale row{"de", german_sources, l10n::Language::De, false};
  return l10n::Catalogue::build(row, l10n::LOCALES[0].sources);
}

// `max` picks the plural variant: a small count takes the table of plural
// categories, a large one asks ICU (and shows German grouping).
void message_german(benchmark::State& state) {
  auto catalogue = german();
  bool shipped = catalogue == l10n::current();
  const auto max = static_cast<std::uint64_t>(state.range(0));
  std::uint64_t n = 0;
  for (auto _ : state) {
    ++n;
    auto text = shipped ? l10n::message("picker-count", {{"n", n % 7}, {"max", max}})
                        : catalogue->format("picker-count", {{"n", n % 7}, {"max", max}});
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(shipped ? "shipped German" : "test German");
}

void floor_fmt_english(benchmark::State& state) {
  const auto max = static_cast<std::uint64_t>(state.range(0));
  std::uint64_t n = 0;
  for (auto _ : state) {
    ++n;
    auto text = fmt::format("{} of {} points.", n % 7, max);
    benchmark::DoNotOptimize(text);
  }
}

}  // namespace

BENCHMARK(message_german)->Arg(5)->Arg(1234);
BENCHMARK(floor_fmt_english)->Arg(5)->Arg(1234);
