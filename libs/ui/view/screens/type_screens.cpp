// Draws the window's type in each script's language and saves one picture per
// language: build/screens/type-<tag>.png. Each shows the five text styles, a
// tooltip, a label elided at three widths, a settings caption wrapped where
// its last character no longer fits and the four product marks at 1x and 2x,
// in the window's theme.
//
//   type_screens [OUT_DIR]   (default: build/screens); exit 77 when Xvfb is missing
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "parvel_ui/elide.hpp"
#include "parvel_ui/fonts.hpp"
#include "parvel_ui/gui/gl_textures.hpp"
#include "parvel_ui/gui/harness.hpp"
#include "parvel_ui/l10n.hpp"
#include "parvel_ui/mark.hpp"
#include "parvel_ui/theme.hpp"

namespace gui = parvel_ui::gui;
namespace l10n = parvel_ui::l10n;

extern "C" const char* __lsan_default_options() {
  return "suppressions=" TANDEL_SOURCE_DIR "/libs/gui/tests/lsan-graphics.supp:print_suppressions=0";
}

namespace {

constexpr const char* tags[] = {"en", "de", "ja", "zh-Hans", "zh-Hant", "ko", "th"};

void caption(gui::Ui& ui, const std::string& text) {
  ui.label(gui::Job::simple(text, gui::small_font, gui::Color::grey(150)));
}

ImTextureID texture(gui::TextureId id) { return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id.value)); }

// The four marks at one scale: at 2x each texture pixel is one screen pixel,
// so the picture shows the 2x artwork as a 2x display would.
void marks(gui::Ui& ui, parvel_ui::mark::Painter& painter, float scale) {
  namespace mark = parvel_ui::mark;
  caption(ui, scale == 1.0F ? "Marks at 1x" : "Marks at 2x, one texture pixel per screen pixel");
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  float x = origin.x;
  float tallest = 0;
  for (mark::Mark m : mark::ALL) {
    const auto painted = painter.paint(m, {x, origin.y}, scale);
    const float w = (painted.max.x - painted.min.x) * scale;
    const float h = (painted.max.y - painted.min.y) * scale;
    ImGui::GetWindowDrawList()->AddImage(texture(painted.texture), ImVec2(painted.min.x, painted.min.y),
                                         ImVec2(painted.min.x + w, painted.min.y + h));
    x += w + 16;
    tallest = std::max(tallest, h);
  }
  ImGui::Dummy(ImVec2(x - origin.x, tallest + 8));
}

// One painter per scale: a painter remakes a mark's texture when its size
// changes, and a texture must live until the frame is rendered.
parvel_ui::mark::Painter* painter_1x = nullptr;
parvel_ui::mark::Painter* painter_2x = nullptr;

void draw(gui::Ui& ui) {
  const std::string title = l10n::message(l10n::id::header_new_chat);
  const std::string sentence = l10n::message(l10n::id::header_new_chat_tip);
  const std::string connected = l10n::message(l10n::id::header_connected);
  struct Style {
    const char* name;
    gui::FontId font;
  };
  const Style styles[] = {{"Small 11, regular", gui::small_font},
                          {"Body 13, regular", gui::body_font},
                          {"Monospace 12", gui::monospace_font},
                          {"Button 12, medium", gui::button_font},
                          {"Heading 14, semibold", gui::heading_font}};
  ImGui::SetCursorPos(ImVec2(12, 10));
  ImGui::BeginGroup();
  for (const auto& style : styles) {
    caption(ui, style.name);
    auto job = gui::Job::simple(title + " \u00B7 " + connected + " \u00B7 0123456789", style.font, gui::Color::grey(208));
    ui.label(job);
    ImGui::Dummy(ImVec2(1, 4));
  }

  caption(ui, "Body 13 wrapped within 380 points");
  auto wrapped = gui::Job::simple(sentence + " " + sentence, gui::body_font, gui::Color::grey(208));
  wrapped.wrap.max_width = 380;
  ui.label(wrapped);
  ImGui::Dummy(ImVec2(1, 6));

  // The Privacy caption as the settings draw it, in a box too narrow for its
  // last character: that character goes down with the word (or character)
  // before it, never alone. Then in a box about half as wide.
  const std::string privacy = l10n::message(l10n::id::settings_general_send_reports_caption);
  std::size_t last = privacy.size() - 1;
  while (last > 0 && (static_cast<unsigned char>(privacy[last]) & 0xC0) == 0x80) --last;
  auto caption_job = gui::Job::simple(privacy.substr(0, last), gui::small_font, gui::Color::grey(160));
  const float box = gui::lay_out(caption_job, ui.kit().layouter().fonts()).width;
  caption(ui, "Settings caption, small 11, wrapped where its last character no longer fits, then within half");
  caption_job.text = privacy;
  caption_job.sections[0].end = privacy.size();
  for (float width : {box, std::round(box / 2)}) {
    caption_job.wrap.max_width = width;
    ui.label(caption_job);
    const ImVec2 min = ImGui::GetItemRectMin();
    ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - 2, min.y - 2),
                                        ImVec2(min.x + width + 2, ImGui::GetItemRectMax().y + 2),
                                        IM_COL32(90, 90, 90, 255));
    ImGui::Dummy(ImVec2(1, 6));
  }

  // One label elided at three widths, each in an area of its own.
  caption(ui, "Elided at 120, 200 and 320 points");
  for (float width : {120.0F, 200.0F, 320.0F}) {
    ImGui::BeginChild(static_cast<ImGuiID>(width), ImVec2(width, 20), false, ImGuiWindowFlags_NoScrollbar);
    parvel_ui::elide::show(ui, sentence, true);
    ImGui::EndChild();
    ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), IM_COL32(90, 90, 90, 255));
  }
  ImGui::Dummy(ImVec2(1, 6));
  marks(ui, *painter_1x, 1.0F);
  marks(ui, *painter_2x, 2.0F);
  ImGui::EndGroup();

  // The tooltip, as shown when the pointer rests on the elided label.
  ImGui::GetIO().MousePos = ImVec2(430, 14);
  caption(ui, "");
  ui.tooltip(gui::Job::simple(sentence, gui::small_font, gui::Color::grey(208)));
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "build/screens";
  if (!gui::Harness::display_server_available()) {
    std::fputs("type_screens: Xvfb is not installed\n", stderr);
    return 77;
  }
  auto harness = gui::Harness::start(760, 820);
  if (!harness) {
    std::fprintf(stderr, "type_screens: %s\n", harness.error().message.c_str());
    return 1;
  }
  auto& h = **harness;
  ImGui::SetCurrentContext(h.kit().context());
  parvel_ui::theme::fill(ImGui::GetStyle());
  h.kit().tooltip_width = parvel_ui::theme::STYLE.tooltip_width;
  gui::GlTextures textures_2x;
  parvel_ui::mark::Painter marks_1x(h.textures());
  parvel_ui::mark::Painter marks_2x(textures_2x);
  painter_1x = &marks_1x;
  painter_2x = &marks_2x;
  for (const char* tag : tags) {
    l10n::set(tag);
    const auto language = l10n::current()->language();
    h.kit().set_fonts(parvel_ui::theme::fonts(language));
    h.kit().add_characters(parvel_ui::fonts::catalogue_characters(tag));
    if (auto drawn = h.frame(draw); !drawn) {
      std::fprintf(stderr, "type_screens: %s\n", drawn.error().message.c_str());
      return 1;
    }
    const auto path = out / ("type-" + std::string(tag) + ".png");
    if (auto saved = h.save_png(path); !saved) {
      std::fprintf(stderr, "type_screens: %s\n", saved.error().message.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
