// Fitting 1,000 footer-like lines (about a third too wide) to 300 points in
// 12-point Inter, beside ImGui's CalcTextSizeA of the same lines (the floor):
// cold (nothing kept from an earlier frame) and warm (the same frame again).
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cfloat>
#include <string>
#include <vector>

#include "parvel_ui/fonts.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/text.hpp"

namespace gui = parvel_ui::gui;
namespace view = parvel_ui::view;

namespace {

constexpr float text_fit_width = 300.0F;
constexpr gui::FontId text_fit_font{gui::Family::Proportional, 12.0F};

std::vector<std::string> text_fit_lines() {
  const char* words[] = {"Exposure", "+0.35,", "shadows", "lifted", "highlights", "eased", "\u00B7", "12.5",
                         "credits", "left", "Connected", "to", "Lightroom,", "photo", "IMG_2041.CR3"};
  std::vector<std::string> lines;
  unsigned seed = 7;
  for (int i = 0; i < 1000; ++i) {
    // Every third line long enough to need cutting.
    const int count = i % 3 == 0 ? 12 + i % 5 : 3 + i % 4;
    std::string line;
    for (int w = 0; w < count; ++w) {
      seed = seed * 1103515245U + 12345U;
      if (!line.empty()) line += ' ';
      line += words[(seed >> 16) % std::size(words)];
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

struct TextFitSetup {
  gui::Kit kit;
  std::vector<std::string> lines = text_fit_lines();
  TextFitSetup() {
    kit.set_fonts(parvel_ui::theme::fonts(tandel_core::lang::Language{}));
    for (int i = 0; i < 3; ++i) {
      kit.begin_frame(800, 600);
      for (const auto& line : lines) view::fit_one_line(kit.layouter(), line, text_fit_font, text_fit_width);
      kit.end_frame();
    }
  }
};

TextFitSetup& text_fit_setup() {
  static TextFitSetup setup;
  return setup;
}

void BM_CalcTextSize_Floor(benchmark::State& state) {
  auto& s = text_fit_setup();
  ImGui::SetCurrentContext(s.kit.context());
  ImFont* font = s.kit.font(text_fit_font);
  for (auto _ : state) {
    for (const auto& line : s.lines) {
      benchmark::DoNotOptimize(
          font->CalcTextSizeA(text_fit_font.size, FLT_MAX, 0.0F, line.data(), line.data() + line.size()));
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CalcTextSize_Floor);

void BM_FitOneLine_Cold(benchmark::State& state) {
  auto& s = text_fit_setup();
  ImGui::SetCurrentContext(s.kit.context());
  std::size_t cut = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.kit.layouter().clear();
    state.ResumeTiming();
    cut = 0;
    for (const auto& line : s.lines) {
      auto fitted = view::fit_one_line(s.kit.layouter(), line, text_fit_font, text_fit_width);
      cut += fitted.size() != line.size() ? 1 : 0;
      benchmark::DoNotOptimize(fitted);
    }
  }
  state.counters["cut"] = static_cast<double>(cut);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FitOneLine_Cold);

void BM_FitOneLine_Warm(benchmark::State& state) {
  auto& s = text_fit_setup();
  ImGui::SetCurrentContext(s.kit.context());
  for (const auto& line : s.lines) view::fit_one_line(s.kit.layouter(), line, text_fit_font, text_fit_width);
  for (auto _ : state) {
    for (const auto& line : s.lines) {
      benchmark::DoNotOptimize(view::fit_one_line(s.kit.layouter(), line, text_fit_font, text_fit_width));
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FitOneLine_Warm);

}  // namespace
