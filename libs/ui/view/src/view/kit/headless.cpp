// The headless frame loop for view tests.
#include "parvel_ui/view/kit/headless.hpp"

#include <imgui.h>

#include "parvel_ui/fonts.hpp"
#include "parvel_ui/theme.hpp"
#include "parvel_ui/view/kit.hpp"

namespace parvel_ui::view::kit {

// Runs gui frames of a fixed size on a kit of its own, each with the caller's input events and
// with the caller's widgets drawn into one window that fills the frame. A click looks up a widget
// by name and plays the pointer events at its centre through further frames.
Headless::Headless(float width, float height)
    : kit_(std::make_unique<gui::Kit>()), width_(width), height_(height) {
  kit_->set_fonts(theme::fonts(tandel_core::lang::Language{}));
  theme::apply(kit_->context());
  // Fonts are built by the first frame; later frames start with them in place.
  frame([](gui::Ui&) {});
}

Headless::~Headless() = default;

double Headless::time() const {
  ImGui::SetCurrentContext(kit_->context());
  return ImGui::GetTime();
}

void Headless::frame(FrameInput input, const Draw& draw, float seconds) {
  // The scope makes the kit's context current and writes the events into ImGui's IO, so it has to
  // come before begin_frame.
  InputScope scope(*kit_, input);
  kit_->begin_frame(width_, height_, seconds);
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(width_, height_));
  ImGui::Begin("headless", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
  gui::Ui ui(*kit_);
  draw(ui);
  ImGui::End();
  kit_->end_frame();
}

bool Headless::click(std::string_view name, const Draw& draw) {
  const gui::AccessNode* node = widget(name);
  if (!node) return false;
  const float x = node->x + node->width / 2;
  const float y = node->y + node->height / 2;
  // InputScope keeps one state per button, so a press and a release in the same frame would leave
  // only the release.
  frame(FrameInput({PointerMove{x, y}}), draw);
  frame(FrameInput({PointerButton{0, true, x, y}}), draw);
  frame(FrameInput({PointerButton{0, false, x, y}}), draw);
  return true;
}

}  // namespace parvel_ui::view::kit
