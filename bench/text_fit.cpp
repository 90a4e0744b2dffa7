// Fitting 1,000 footer-like lines (about a third too wide) to 300 points in
// 12-point Inter, beside ImGui's CalcTextSizeA of the same lines (the floor):
// cold (nothing kept from an earlier frame) and warm (the same frame again).
// Then wrapping 200 chat-like paragraphs to 300 points in 13-point text, laid
// out afresh each time, beside ImGui's own word wrap of the same paragraphs
// (CalcTextSizeA with a wrap width, the floor): English prose, English with
// hyphens, slashes and signs (rows from ICU's line rules), and Japanese; and
// the same through the layouter at a new width each frame (a resize). Last,
// the message field holding 2,000, 20,000 and 100,000 characters in one
// paragraph at its width in the chat window: a keystroke in the middle of
// the text (the text edited and its rows and caret found again) beside the
// bare edit of a std::string of that size and ImGui's word wrap of the same
// text, and at 20,000 and 100,000 characters of Thai; two word moves right
// after an edit; a frame at rest (the kept layout looked up); and the memory
// that 200 words typed there keep for undo, beside the text's own size.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <malloc.h>

#include <cfloat>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "parvel_ui/fonts.hpp"
#include "parvel_ui/gui/kit.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/kit/text_edit.hpp"
#include "parvel_ui/view/text.hpp"
#include "tandel_base/utf8.hpp"
#include "tandel_core/lang/language.hpp"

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

constexpr float text_wrap_width = 300.0F;
constexpr gui::FontId text_wrap_font{gui::Family::Proportional, 13.0F};

std::vector<std::string> text_wrap_paragraphs(std::span<const char* const> words, const char* between, int count) {
  std::vector<std::string> paragraphs;
  unsigned seed = 11;
  for (int i = 0; i < 200; ++i) {
    std::string paragraph;
    for (int w = 0; w < count + i % 7; ++w) {
      seed = seed * 1103515245U + 12345U;
      if (!paragraph.empty()) paragraph += between;
      paragraph += words[(seed >> 16) % words.size()];
    }
    paragraphs.push_back(std::move(paragraph));
  }
  return paragraphs;
}

constexpr const char* text_wrap_prose[] = {"The", "shadows", "are", "lifted", "a", "little,", "and", "the",
                                           "highlights", "eased", "so", "that", "sky", "keeps", "its", "colour.",
                                           "Exposure", "warmer", "than", "before;", "photo", "IMG_2041.CR3"};
constexpr const char* text_wrap_marked[] = {"The", "shadows", "are", "lifted", "+0.35", "and", "the", "well-lit",
                                            "highlights", "eased", "at", "f/2.8", "sky", "keeps", "its", "colour!",
                                            "Exposure", "warmer", "(a", "bit)", "photo", "IMG_2041.CR3"};
constexpr const char* text_wrap_japanese[] = {"写真を明るくしました。", "ハイライトを少し抑え、", "シャドウを持ち上げました。",
                                              "空の色はそのままです。", "露光量を上げ、", "コントラストを弱めました。",
                                              "「IMG_2041.CR3」の", "チャットは送信しません。"};

// One font setup per script: Japanese needs its own faces in the atlas.
struct TextWrapSetup {
  gui::Kit kit;
  std::vector<std::string> paragraphs;
  TextWrapSetup(tandel_core::lang::Language language, std::vector<std::string> texts) : paragraphs(std::move(texts)) {
    kit.set_fonts(parvel_ui::theme::fonts(language));
    for (const auto& paragraph : paragraphs) kit.add_characters(std::string_view(paragraph));
    kit.begin_frame(800, 600);
    kit.end_frame();
  }
};

TextWrapSetup& text_wrap_setup(int which) {
  using tandel_core::lang::Language;
  static TextWrapSetup prose(Language{}, text_wrap_paragraphs(text_wrap_prose, " ", 30));
  static TextWrapSetup marked(Language{}, text_wrap_paragraphs(text_wrap_marked, " ", 30));
  static TextWrapSetup japanese(Language::Ja, text_wrap_paragraphs(text_wrap_japanese, "", 6));
  return which == 0 ? prose : which == 1 ? marked : japanese;
}

void BM_Wrap_Floor(benchmark::State& state) {
  auto& s = text_wrap_setup(static_cast<int>(state.range(0)));
  ImGui::SetCurrentContext(s.kit.context());
  ImFont* font = s.kit.font(text_wrap_font);
  for (auto _ : state) {
    for (const auto& paragraph : s.paragraphs) {
      benchmark::DoNotOptimize(font->CalcTextSizeA(text_wrap_font.size, FLT_MAX, text_wrap_width, paragraph.data(),
                                                   paragraph.data() + paragraph.size()));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.paragraphs.size()));
}
BENCHMARK(BM_Wrap_Floor)->ArgName("prose_marked_japanese")->DenseRange(0, 2);

void BM_Wrap(benchmark::State& state) {
  auto& s = text_wrap_setup(static_cast<int>(state.range(0)));
  ImGui::SetCurrentContext(s.kit.context());
  std::size_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (const auto& paragraph : s.paragraphs) {
      auto job = gui::Job::simple(paragraph, text_wrap_font);
      job.wrap.max_width = text_wrap_width;
      const gui::Galley galley = gui::lay_out(job, s.kit.layouter().fonts());
      rows += galley.rows.size();
      benchmark::DoNotOptimize(galley.rows.data());
    }
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.paragraphs.size()));
}
BENCHMARK(BM_Wrap)->ArgName("prose_marked_japanese")->DenseRange(0, 2);

// The same paragraphs through the layouter at a new width each frame, as
// while the window is resized: every layout is new, the texts are not.
void BM_Wrap_Resized(benchmark::State& state) {
  auto& s = text_wrap_setup(static_cast<int>(state.range(0)));
  ImGui::SetCurrentContext(s.kit.context());
  float width = text_wrap_width;
  for (auto _ : state) {
    width = width <= 200.0F ? text_wrap_width : width - 0.5F;
    for (const auto& paragraph : s.paragraphs) {
      auto job = gui::Job::simple(paragraph, text_wrap_font);
      job.wrap.max_width = width;
      benchmark::DoNotOptimize(s.kit.layouter().layout(job));
    }
    s.kit.layouter().end_frame();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.paragraphs.size()));
}
BENCHMARK(BM_Wrap_Resized)->ArgName("prose_marked_japanese")->DenseRange(0, 2);

}  // namespace

namespace {

// The field's width in a chat window 560 points wide.
constexpr float text_field_width = 352.0F;

std::string text_field_message(std::size_t size) {
  std::string text;
  while (text.size() < size) text += "Make the sky a little less blue and keep the warm light on the faces, please. ";
  text.resize(size);
  return text;
}

// The same in Thai, `size` characters long: words drawn in a fixed order
// that does not repeat soon, no spaces between them, one between clauses.
std::string text_field_thai(std::size_t size) {
  const std::u32string words[] = {
      U"\u0E0A\u0E48\u0E27\u0E22", U"\u0E17\u0E33\u0E43\u0E2B\u0E49", U"\u0E17\u0E49\u0E2D\u0E07\u0E1F\u0E49\u0E32",
      U"\u0E2A\u0E35\u0E1F\u0E49\u0E32", U"\u0E19\u0E49\u0E2D\u0E22\u0E25\u0E07", U"\u0E2B\u0E19\u0E48\u0E2D\u0E22",
      U"\u0E41\u0E25\u0E30", U"\u0E23\u0E31\u0E01\u0E29\u0E32", U"\u0E41\u0E2A\u0E07", U"\u0E2D\u0E38\u0E48\u0E19",
      U"\u0E1A\u0E19", U"\u0E43\u0E1A\u0E2B\u0E19\u0E49\u0E32", U"\u0E44\u0E27\u0E49", U"\u0E14\u0E49\u0E27\u0E22",
      U"\u0E40\u0E07\u0E32", U"\u0E2A\u0E27\u0E48\u0E32\u0E07",
  };
  std::string text;
  std::size_t length = 0;
  std::uint32_t draw = 12345;
  while (length < size) {
    draw = draw * 1103515245U + 12345U;
    for (const char32_t c : words[(draw >> 16) % std::size(words)]) {
      tandel_base::utf8::append(text, c);
      ++length;
    }
    if ((draw >> 8) % 4 == 0) {
      text += ' ';
      ++length;
    }
  }
  return text;
}

// A field holding the message with its caret in the middle of it.
struct TextFieldSetup {
  TextWrapSetup& wrap = text_wrap_setup(0);
  std::string message;
  parvel_ui::view::kit::TextEdit edit;
  explicit TextFieldSetup(std::size_t size, bool thai = false)
      : message(thai ? text_field_thai(size) : text_field_message(size)) {
    ImGui::SetCurrentContext(wrap.kit.context());
    edit.follow(message);
    shape();
    edit.press(text_field_width / 2, edit.galley().height / 2, false, false);
    wrap.kit.layouter().end_frame();
  }
  void shape() { edit.shape(wrap.kit.layouter(), {text_wrap_font, gui::Color::grey(230), text_field_width}); }
};

TextFieldSetup& text_field_setup(std::int64_t size, bool thai = false) {
  static std::map<std::pair<std::int64_t, bool>, std::unique_ptr<TextFieldSetup>> setups;
  auto& setup = setups[{size, thai}];
  if (!setup) setup = std::make_unique<TextFieldSetup>(static_cast<std::size_t>(size), thai);
  return *setup;
}

void text_field_sizes(benchmark::internal::Benchmark* b) { b->ArgName("chars")->Arg(2000)->Arg(20000)->Arg(100000); }

// ImGui's word wrap of the whole text.
void BM_Field_Floor(benchmark::State& state) {
  auto& s = text_field_setup(state.range(0));
  ImGui::SetCurrentContext(s.wrap.kit.context());
  ImFont* font = s.wrap.kit.font(text_wrap_font);
  for (auto _ : state) {
    benchmark::DoNotOptimize(font->CalcTextSizeA(text_wrap_font.size, FLT_MAX, text_field_width, s.message.data(),
                                                 s.message.data() + s.message.size()));
  }
}
BENCHMARK(BM_Field_Floor)->Apply(text_field_sizes);

// A character put into the middle of a string of that size and taken out.
void BM_Field_Edit_Floor(benchmark::State& state) {
  std::string text = text_field_message(static_cast<std::size_t>(state.range(0)));
  const std::size_t middle = text.size() / 2;
  for (auto _ : state) {
    text.insert(middle, 1, 'e');
    benchmark::DoNotOptimize(text.data());
    text.erase(middle, 1);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Field_Edit_Floor)->Apply(text_field_sizes);

// A character typed and taken back: two keystrokes an iteration, each with
// the caret's place (and so the rows) found as the frame paints it.
void BM_Field_Keystroke(benchmark::State& state) {
  auto& s = text_field_setup(state.range(0), state.range(1) != 0);
  ImGui::SetCurrentContext(s.wrap.kit.context());
  for (auto _ : state) {
    s.shape();
    s.edit.type("e");
    benchmark::DoNotOptimize(s.edit.caret_place());
    s.edit.erase_back(false);
    benchmark::DoNotOptimize(s.edit.caret_place());
    s.wrap.kit.layouter().end_frame();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
// In a Thai message too, whose words ICU finds in its dictionary.
BENCHMARK(BM_Field_Keystroke)
    ->ArgNames({"chars", "thai"})
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Args({100000, 0})
    ->Args({20000, 1})
    ->Args({100000, 1});

// A character typed, a word move each way over it and the character taken
// back: the moves right after an edit find their clusters and words anew.
void BM_Field_MovesAfterEdit(benchmark::State& state) {
  auto& s = text_field_setup(state.range(0));
  ImGui::SetCurrentContext(s.wrap.kit.context());
  using parvel_ui::view::kit::Move;
  for (auto _ : state) {
    s.shape();
    s.edit.type("e");
    s.edit.move(Move::WordLeft, false);
    s.edit.move(Move::WordRight, false);
    s.edit.erase_back(false);
    benchmark::DoNotOptimize(s.edit.caret_place());
    s.wrap.kit.layouter().end_frame();
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_Field_MovesAfterEdit)->Apply(text_field_sizes);

void BM_Field_AtRest(benchmark::State& state) {
  auto& s = text_field_setup(state.range(0));
  ImGui::SetCurrentContext(s.wrap.kit.context());
  for (auto _ : state) {
    s.edit.follow(s.edit.text());
    s.shape();
    benchmark::DoNotOptimize(s.edit.galley().rows.size());
    benchmark::DoNotOptimize(s.edit.caret_place());
    s.wrap.kit.layouter().end_frame();
  }
}
BENCHMARK(BM_Field_AtRest)->Apply(text_field_sizes);

// The heap that typing 200 words (200 undo steps) into the middle of the
// text keeps: "kept" in all (the words' own rows too), "history" what
// dropping the history then frees, beside the text's own size.
void BM_Field_UndoMemory(benchmark::State& state) {
  for (auto _ : state) {
    TextFieldSetup s(static_cast<std::size_t>(state.range(0)));
    const auto frame_ends = [&] {
      // What the layouter kept of the frames before goes.
      for (int frame = 0; frame < 2; ++frame) s.wrap.kit.layouter().end_frame();
    };
    s.edit.type("a");
    benchmark::DoNotOptimize(s.edit.caret_place());
    frame_ends();
    const auto before = static_cast<double>(mallinfo2().uordblks);
    for (int word = 0; word < 200; ++word) {
      for (const char* typed : {"w", "a", "r", "m", " "}) {
        s.shape();
        s.edit.type(typed);
        benchmark::DoNotOptimize(s.edit.caret_place());
        s.wrap.kit.layouter().end_frame();
      }
    }
    frame_ends();
    const auto after = static_cast<double>(mallinfo2().uordblks);
    // The same text set from outside drops the history.
    const std::string text = s.edit.text();
    s.edit.follow(text + " ");
    benchmark::DoNotOptimize(s.edit.caret_place());
    s.edit.follow(text);
    benchmark::DoNotOptimize(s.edit.caret_place());
    frame_ends();
    const auto dropped = static_cast<double>(mallinfo2().uordblks);
    const auto size = static_cast<double>(text.size());
    state.counters["kept"] = after - before;
    state.counters["history"] = after - dropped;
    state.counters["text"] = size;
    state.counters["history_per_text"] = (after - dropped) / size;
  }
}
BENCHMARK(BM_Field_UndoMemory)->Apply(text_field_sizes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
