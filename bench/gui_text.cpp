// The kit's text: a cached layout of a 200-character label beside ImGui's own
// CalcTextSizeA of the same text (the floor), and building the Japanese font
// atlas (five sizes, Noto Sans CJK JP) beside FreeType rendering the same
// glyphs at the same sizes alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <ft2build.h>
#include <imgui.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include FT_FREETYPE_H

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "parvel_ui/gui/kit.hpp"
#include "tandel_base/utf8.hpp"

namespace gui = parvel_ui::gui;

namespace {

// The sentence has 50 characters, so four copies make exactly 200. The resize matters only if the
// sentence changes to a length that does not divide 200.
const std::string label = [] {
  std::string s;
  while (s.size() < 200) s += "Exposure +0.35, shadows lifted, highlights eased. ";
  s.resize(200);
  return s;
}();

// An empty frame. The benchmarks run it after changing fonts or characters and before they ask the
// kit for a font or a glyph, since the atlas is built on the way.
void frame(gui::Kit& kit) {
  kit.begin_frame(800, 600);
  kit.end_frame();
}

void BM_CachedLayout200(benchmark::State& state) {
  gui::Kit kit;
  frame(kit);
  const auto job = gui::Job::simple(label, gui::body_font);
  // The first layout happens here, so the timed loop asks only for one that is already cached.
  kit.layouter().layout(job);
  for (auto _ : state) benchmark::DoNotOptimize(kit.layouter().layout(job));
}
BENCHMARK(BM_CachedLayout200);

void BM_CalcTextSizeA200_Floor(benchmark::State& state) {
  gui::Kit kit;
  frame(kit);
  ImFont* font = kit.font(gui::body_font);
  for (auto _ : state) {
    // FLT_MAX sets no width limit and 0 turns wrapping off, so ImGui measures the whole label as
    // one line in each iteration.
    benchmark::DoNotOptimize(font->CalcTextSizeA(13.0F, FLT_MAX, 0.0F, label.data(), label.data() + label.size()));
  }
}
BENCHMARK(BM_CalcTextSizeA200_Floor);

constexpr const char* noto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Maps the font file read-only. If opening, measuring or mapping fails, data stays null, which the
// benchmarks test before use. There is no unmapping: the one instance lasts as long as the
// program.
struct Mapping {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  Mapping() {
    const int fd = ::open(noto, O_RDONLY);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0) {
      void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        data = static_cast<const std::uint8_t*>(p);
        size = static_cast<std::size_t>(st.st_size);
      }
    }
    // A mapping stays valid after its descriptor is closed.
    if (fd >= 0) ::close(fd);
  }
};

const Mapping& mapping() {
  static const Mapping m;
  return m;
}

// The Japanese catalogue's characters.
std::u32string japanese() {
  std::ifstream in(TANDEL_SOURCE_DIR "/libs/ui/l10n/locales/ja/main.ftl");
  std::stringstream text;
  text << in.rdbuf();
  // The set drops repeats and sorts, so each character is asked for once.
  std::set<char32_t> seen;
  for (char32_t c : tandel_base::utf8::decode(text.str())) {
    // Leaves out control characters such as line breaks, and those beyond 0xFFFF, where the
    // floor's scan of the atlas ends too.
    if (c >= 0x20 && c <= 0xFFFF) seen.insert(c);
  }
  return {seen.begin(), seen.end()};
}

gui::FontDefinitions noto_only() {
  gui::FontDefinitions defs;
  defs.faces["noto-ja"] = gui::FaceData{{mapping().data, mapping().size}, nullptr, 0, 0.0F};
  // Each of these families gets the one face, so whichever of them a font uses, its glyphs come
  // from the same file as the floor's.
  for (auto family : {gui::Family::Proportional, gui::Family::Monospace, gui::Family::InterMedium,
                      gui::Family::InterSemibold}) {
    defs.families[family] = {"noto-ja"};
  }
  return defs;
}

void BM_JapaneseAtlas(benchmark::State& state) {
  if (!mapping().data) return state.SkipWithError("fonts-noto-cjk is not installed");
  gui::Kit kit;
  kit.add_characters(japanese());
  frame(kit);
  std::size_t glyphs = 0;
  for (auto _ : state) {
    kit.set_fonts(noto_only());  // new fonts: the atlas is built again
    frame(kit);
    // Starts again each round, so the counter shows the glyphs of one atlas and not a sum over the
    // iterations.
    glyphs = 0;
    for (const auto& font : {gui::small_font, gui::body_font, gui::monospace_font, gui::button_font,
                             gui::heading_font}) {
      glyphs += static_cast<std::size_t>(kit.font(font)->Glyphs.Size);
    }
  }
  state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_JapaneseAtlas)->Unit(benchmark::kMillisecond);

void BM_JapaneseGlyphsFreeType_Floor(benchmark::State& state) {
  if (!mapping().data) return state.SkipWithError("fonts-noto-cjk is not installed");
  // The same characters: the atlas's Latin and punctuation plus the catalogue's.
  gui::Kit kit;
  kit.add_characters(japanese());
  kit.set_fonts(noto_only());
  frame(kit);
  std::vector<char32_t> chars;
  // Takes the list from a finished atlas instead of from the catalogue, so the floor renders what
  // the kit really holds.
  for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
    if (kit.atlas_has(c)) chars.push_back(c);
  }
  FT_Library ft;
  FT_Init_FreeType(&ft);
  FT_Face face;
  // FreeType reads from this memory without copying it, so the mapping has to outlive the face.
  // Index 0 picks the first face of the collection.
  FT_New_Memory_Face(ft, mapping().data, static_cast<FT_Long>(mapping().size), 0, &face);
  std::size_t glyphs = 0;
  for (auto _ : state) {
    glyphs = 0;
    // One entry for each of the atlas's five fonts. 12 stands twice on purpose: its glyphs are
    // rendered and counted twice.
    for (float size : {11.0F, 13.0F, 12.0F, 12.0F, 14.0F}) {
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
      for (char32_t c : chars) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        // Index 0 means that the face lacks the character; it is neither rendered nor counted.
        if (index == 0) continue;
        FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT);
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        ++glyphs;
      }
    }
  }
  state.counters["glyphs"] = static_cast<double>(glyphs);
  FT_Done_Face(face);
  FT_Done_FreeType(ft);
}
BENCHMARK(BM_JapaneseGlyphsFreeType_Floor)->Unit(benchmark::kMillisecond);

}  // namespace
