// When the picker's own window opens, closes and comes forward. An opened or
// raised window is focused on each of its next two frames, because the system
// may hand the focus back to the chat window after the first.
#include "parvel_ui/picker_window.hpp"

#include <utility>

namespace parvel_ui::picker_window {

std::vector<Effect> Lifecycle::begin(bool want_open) {
  const bool open = is_open();
  if (want_open && !open) {
    state = Open{};
    raise = false;
    close_sent = false;
    attention_asked = false;
    frames_left = 2;
    return {effect::Open{}};
  }
  if (!want_open && open) {
    auto kept = std::get<Open>(state).kept;
    state = Closed{};
    return {effect::Close{kept}};
  }
  return {};
}

std::vector<Effect> Lifecycle::end(bool close_requested, std::optional<Kept> kept, bool focused) {
  auto* open = std::get_if<Open>(&state);
  if (open == nullptr) return {};
  if (kept) open->kept = kept;
  // The toolkit may report the close on several frames: the viewer closes once.
  if (close_requested && !close_sent) {
    close_sent = true;
    return {effect::CloseViewer{}};
  }
  std::vector<Effect> effects;
  if (frames_left > 0) {
    --frames_left;
    if (raise) {
      raise = false;
      effects.emplace_back(effect::Unminimize{});
    }
    if (focused) {
      effects.emplace_back(effect::Focus{});
    } else if (!attention_asked) {
      attention_asked = true;
      effects.emplace_back(effect::RequestAttention{});
    }
  }
  return effects;
}

void Lifecycle::bring_forward() {
  if (!is_open()) return;
  raise = true;
  attention_asked = false;
  frames_left = 2;
}

std::optional<Kept> Lifecycle::take_kept() {
  auto* open = std::get_if<Open>(&state);
  if (open == nullptr) return std::nullopt;
  return std::exchange(open->kept, std::nullopt);
}

}  // namespace parvel_ui::picker_window
