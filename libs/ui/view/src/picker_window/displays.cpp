// Linux stand-in for the system's list of displays: SDL's usable bounds of
// each display, once the window's video system is up.
#include <SDL2/SDL.h>

#include <atomic>

#include "parvel_ui/picker_window.hpp"

namespace parvel_ui::picker_window {

namespace {

std::vector<Frame> sdl_displays() {
  std::vector<Frame> out;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return out;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) out.push_back(Frame{double(r.x), double(r.y), double(r.w), double(r.h)});
  }
  return out;
}

std::atomic<DisplaySource> display_source{&sdl_displays};

}  // namespace

std::vector<Frame> displays() { return display_source.load()(); }

DisplaySource set_display_source(DisplaySource source) {
  return display_source.exchange(source != nullptr ? source : &sdl_displays);
}

}  // namespace parvel_ui::picker_window
