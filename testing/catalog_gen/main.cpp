// catalog-gen: writes a seeded stand-in catalogue and its descriptions.
//
//   catalog-gen --photos 100000 [--seed 1] [--plain] [--out DIR]
//
// DIR/catalog.sqlite holds the table `photos`; DIR/descriptions.jsonl one
// description per line by uuid. --plain: every photo still there and with a
// uuid, for trying the window by hand.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "tandel_catalog_gen/catalog_gen.hpp"

namespace {

bool number(std::string_view text, std::uint64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

int usage() {
  std::fputs("usage: catalog-gen --photos N [--seed S] [--plain] [--out DIR]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  tandel_catalog_gen::Options options;
  std::filesystem::path out = ".";
  bool photos = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--plain") {
      options.plain = true;
      continue;
    }
    if (i + 1 >= argc) return usage();
    const std::string_view value = argv[++i];
    if (arg == "--photos" && number(value, options.photos)) photos = true;
    else if (arg == "--seed" && number(value, options.seed)) continue;
    else if (arg == "--out") out = value;
    else return usage();
  }
  if (!photos) return usage();

  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  const auto generated = tandel_catalog_gen::generate(options);
  if (auto r = tandel_catalog_gen::write_catalog(generated, out / "catalog.sqlite"); !r) {
    std::fprintf(stderr, "catalog-gen: %s\n", r.error().c_str());
    return 1;
  }
  if (auto r = tandel_catalog_gen::write_descriptions(generated, out / "descriptions.jsonl"); !r) {
    std::fprintf(stderr, "catalog-gen: %s\n", r.error().c_str());
    return 1;
  }
  std::printf("catalog-gen: %zu photos in %s\n", generated.size(), (out / "catalog.sqlite").c_str());
  return 0;
}
