// The point picker's own window, driven by the App every frame: opened where
// `place` says, drawn inside the same frame as the chat window, its actions
// carried out like the chat window's, and brought forward on request.
#include <algorithm>
#include <string>
#include <utility>

#include "parvel_ui/app.hpp"
#include "parvel_ui/dock/controller.hpp"
#include "parvel_ui/dock/x11.hpp"
#include "parvel_ui/environment.hpp"

namespace parvel_ui::app {

namespace {

constexpr const char* picker_window_id = "parvel point picker";

picker_window::Frame picker_frame_of(const dock::settings::Rect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

void App::bring_picker_front(gui::Frame& /*frame*/) { picker_window.bring_forward(); }

void App::show_picker(gui::Frame& frame) {
  const double zoom = std::max(0.01, static_cast<double>(frame.input().pixels_per_point));
  const bool want_open = state.points.picker.has_value() && state.separate_windows;
  for (auto& effect : picker_window.begin(want_open)) {
    if (std::holds_alternative<picker_window::effect::Open>(effect)) {
      picker_window::Placement input;
      if (support_dir) {
        if (auto kept = picker_window::load(*support_dir))
          input.kept = picker_window::Frame{kept->x, kept->y, kept->w, kept->h + picker_window::title_bar};
      }
      if (dock::controller::Controller::Borrow held{dock.get()}) {
        if (held->last_frame) input.chat = picker_frame_of(*held->last_frame);
        if (const auto area = held->lightroom_area())
          input.lightroom =
              picker_window::LightroomArea{picker_frame_of(area->frame), area->left, area->top, area->right, area->bottom};
      }
      if (!input.chat && frame.input().main.outer) {
        const auto& outer = *frame.input().main.outer;
        input.chat = picker_window::Frame{outer.x * zoom, outer.y * zoom, outer.w * zoom, outer.h * zoom};
      }
      input.displays = picker_window::displays();
      const auto placed = picker_window::place(input);
      gui::SecondWindow window;
      window.id = picker_window_id;
      window.options.title = environment::picker_title();
      window.options.position = std::pair{static_cast<float>(placed.x / zoom), static_cast<float>(placed.y / zoom)};
      window.options.width = static_cast<float>(std::max(1.0, placed.w) / zoom);
      window.options.height = static_cast<float>(std::max(1.0, placed.h - picker_window::title_bar) / zoom);
      window.options.min_width = static_cast<float>(picker_window::min_width / zoom);
      window.options.min_height = static_cast<float>(picker_window::min_inner_height / zoom);
      window.options.resizable = true;
      picker_viewport = std::move(window);
    } else if (const auto* close = std::get_if<picker_window::effect::Close>(&effect)) {
      if (close->kept) picker_window::save_or_report(support_dir, *close->kept);
      picker_viewport.reset();
      picker_textures.clear();
    }
  }
  if (!picker_viewport) return;
  // The main window shows the chat while the picker has its own window. Its
  // cache names the image's textures as the picker's does, so the store hands
  // both one handle: let go of it now, before the picker takes it, or the main
  // window's release in the next frame frees the texture the picker draws.
  textures.release_full();

  std::vector<view::Action> actions;
  bool close_requested = false;
  std::optional<picker_window::Kept> kept;
  frame.show_window(*picker_viewport, [&](const gui::ViewportInput& input) {
    close_requested = input.close_requested;
    if (input.outer && input.inner)
      kept = picker_window::Kept{input.outer->x * zoom, input.outer->y * zoom, input.inner->w * zoom,
                                 input.inner->h * zoom};
    actions = view::draw_picker(frame, state, picker_textures, input).actions;
  });
  for (auto& action : actions) act(frame, std::move(action));
  // The picker keeps above a docked chat window, on its desktops.
  if (dock) dock::sdl::keep_picker_with_chat(environment::picker_title(), environment::window_title(),
                                             state.dock.status.is<dock::DockStatus::Docked>());
  for (const auto& effect : picker_window.end(close_requested, kept, true)) {
    if (std::holds_alternative<picker_window::effect::CloseViewer>(effect)) {
      act(frame, view::Action{view::action::CloseViewer{}});
    } else if (std::holds_alternative<picker_window::effect::Unminimize>(effect)) {
      frame.send_to(picker_window_id, gui::ViewportCommand::Unminimize);
    } else if (std::holds_alternative<picker_window::effect::Focus>(effect)) {
      frame.send_to(picker_window_id, gui::ViewportCommand::Focus);
      frame.request_repaint();
    } else if (std::holds_alternative<picker_window::effect::RequestAttention>(effect)) {
      frame.send_to(picker_window_id, gui::ViewportCommand::RequestAttention);
    }
  }
  // Closed by what its actions did: the close is carried out in this frame.
  if (!(state.points.picker && state.separate_windows)) show_picker(frame);
}

}  // namespace parvel_ui::app
