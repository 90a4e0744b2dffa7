// The second half of every frame: draw, carry out what the photographer
// asked for in order, show the picker's own window, then the timers that wait
// for a quiet moment (a wanted photo switch, the strength slider).
#include <imgui.h>

#include <utility>

#include "parvel_ui/app.hpp"
#include "parvel_ui/dock/deferred.hpp"
#include "parvel_ui/theme.hpp"

namespace parvel_ui::app {

namespace {

bool slider_idle(const state::ChatState& s) { return !s.slider.sending && !s.slider.queued && !s.slider.due; }

}  // namespace

void App::ui(gui::Frame& frame) {
  state.separate_windows = !frame.embeds_viewports();

  // What an action changed shows in the next frame, which nothing else may
  // ask for while the window is at rest.
  for (auto& action : view::draw(frame, state, textures)) {
    frame.request_repaint();
    act(frame, std::move(action));
    if (quitting) return;
  }

  show_picker(frame);
  theme::srgb_windows();

  if (!dock && deferred_dock && deferred_dock->waiting()) frame.request_repaint();

  // A photo switch waits until nothing is under way.
  if (!state.busy && slider_idle(state) && !state.slider.dragging && !state.viewer && !state.points.picker) {
    if (auto id = std::exchange(state.switch_wanted, std::nullopt)) send(state.switch_to(*id, std::nullopt));
  }

  run_slider_timers(frame, now());
}

void App::run_slider_timers(gui::Frame& frame, Instant at) {
  // The drag ended: once nothing waits, the slider shows the row's own value
  // again, or the value it rests on.
  if (!ImGui::IsAnyMouseDown() && state.slider.dragging) {
    state.slider.dragging = false;
    state.slider.applied_in_drag.reset();
    if (slider_idle(state)) {
      state.slider.shown = state.slider.resting;
      if (std::exchange(state.slider.preview_due, false)) send(worker::Command{worker::Command::Preview{}});
    }
  }
  if (!state.slider.due) return;
  if (at < *state.slider.due) {
    frame.request_repaint_after(std::chrono::ceil<std::chrono::milliseconds>(*state.slider.due - at));
    return;
  }
  state.slider.due.reset();
  std::optional<worker::Command> asked;
  if (state.slider.shown) asked = state.ask_strength(*state.slider.shown);
  if (asked) {
    send(std::move(asked));
  } else if (slider_idle(state) && !state.slider.dragging && std::exchange(state.slider.preview_due, false)) {
    send(worker::Command{worker::Command::Preview{}});
  }
}

}  // namespace parvel_ui::app
