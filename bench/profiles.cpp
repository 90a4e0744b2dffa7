// The installed-profile scan over 2,000 profile files and a name search over
// them, each beside its floor: reading the same files bare, and a bare scan of
// the names for an exact match.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "tandel_core/profiles.hpp"
#include "tandel_testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
namespace profiles = tandel_core::profiles;

// Builds the text of one profile file from its index alone, so every run scans the same content.
// The 4,000 filler characters in crs:Table_AB make up most of each file's size.
std::string xmp(int i) {
  // Every tenth index gets no group, so 200 of the 2,000 files leave out crs:Group; the rest share
  // 37 groups. For i = 1487 the remainder by 37 is 7, which gives "Group 7" and "Look 1487", the
  // pair profiles_find asks for.
  const std::string group = i % 10 == 0 ? "" : "Group " + std::to_string(i % 37);
  std::string text =
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n <rdf:RDF>\n  <rdf:Description rdf:about=\"\"\n"
      "    crs:PresetType=\"Look\" crs:UUID=\"UUID-" + std::to_string(i) +
      "\" crs:Version=\"14.0\" crs:SupportsAmount=\"True\"\n"
      "    crs:Exposure2012=\"+0.35\" crs:Contrast2012=\"10\" crs:Table_AB=\"" + std::string(4000, 'x') + "\">\n"
      "   <crs:Name><rdf:Alt><rdf:li xml:lang=\"x-default\">Look " + std::to_string(i) +
      "</rdf:li></rdf:Alt></crs:Name>\n";
  if (!group.empty()) {
    text += "   <crs:Group><rdf:Alt><rdf:li xml:lang=\"x-default\">" + group + "</rdf:li></rdf:Alt></crs:Group>\n";
  }
  return text + "  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n";
}

struct Tree {
  tandel_testing::TempDir dir;
  std::vector<fs::path> files;

  Tree() {
    for (int i = 0; i < 2000; ++i) {
      // Spreads the files over 40 folders of 50 each; index 1487 lands in f7/p1487.xmp.
      const fs::path folder = dir / ("f" + std::to_string(i % 40));
      fs::create_directories(folder);
      files.push_back(folder / ("p" + std::to_string(i) + ".xmp"));
      tandel_testing::write_file(files.back(), xmp(i));
    }
  }
};

Tree& tree() {
  // Written to disk on the first call, then shared by every later caller in the process.
  static Tree t;
  return t;
}

void profiles_scan(benchmark::State& state) {
  const std::vector<std::pair<fs::path, profiles::Source>> dirs{{tree().dir.path(), profiles::Source::Photographer}};
  for (auto _ : state) {
    auto list = profiles::scan(dirs);
    if (list.size() != 2000) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(list);
  }
}

void floor_read_files(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t total = 0;
    for (const auto& path : tree().files) {
      std::ifstream in(path, std::ios::binary);
      // The extra parentheses around the first iterator keep this from being parsed as a function
      // declaration.
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      total += bytes.size();
    }
    benchmark::DoNotOptimize(total);
  }
}

const std::vector<profiles::Profile>& list() {
  // Scanned once, on first use, so the lookup benchmarks that fetch it before their loops time no
  // file reading.
  static const auto l = profiles::scan({{tree().dir.path(), profiles::Source::Photographer}});
  return l;
}

void profiles_find(benchmark::State& state) {
  const auto& all = list();
  for (auto _ : state) {
    auto found = profiles::find(all, "group 7 / look 1487", std::nullopt);
    if (!std::holds_alternative<const profiles::Profile*>(found)) state.SkipWithError("not found");
    benchmark::DoNotOptimize(found);
  }
}

void profiles_find_close_names(benchmark::State& state) {
  const auto& all = list();
  for (auto _ : state) {
    // Every generated name is "Look " and a number, so this query equals none of them.
    auto found = profiles::find(all, "Lok 1487", std::nullopt);
    benchmark::DoNotOptimize(found);
  }
}

void profiles_search(benchmark::State& state) {
  const auto& all = list();
  for (auto _ : state) {
    // 49 files carry exactly "Group 7": 54 indexes leave remainder 7 by 37, and five of those are
    // multiples of ten, which have no group.
    auto answer = profiles::search_in(all, "group 7", 60, nullptr);
    benchmark::DoNotOptimize(answer);
  }
}

void floor_name_scan(benchmark::State& state) {
  const auto& all = list();
  for (auto _ : state) {
    const profiles::Profile* hit = nullptr;
    for (const auto& p : all) {
      // No break on a hit, so each iteration compares all the names wherever the match sits.
      if (p.name == "Look 1487") hit = &p;
    }
    benchmark::DoNotOptimize(hit);
  }
}

}  // namespace

BENCHMARK(profiles_scan)->Unit(benchmark::kMillisecond);
BENCHMARK(floor_read_files)->Unit(benchmark::kMillisecond);
BENCHMARK(profiles_find)->Unit(benchmark::kMicrosecond);
BENCHMARK(profiles_find_close_names)->Unit(benchmark::kMicrosecond);
BENCHMARK(profiles_search)->Unit(benchmark::kMicrosecond);
BENCHMARK(floor_name_scan)->Unit(benchmark::kMicrosecond);
