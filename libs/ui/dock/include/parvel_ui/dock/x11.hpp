// The Linux stand-ins of docking: Lightroom's window followed over X11 with
// the window manager's EWMH hints, and the chat window moved through SDL2.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "parvel_ui/dock/platform.hpp"
#include "parvel_ui/dock/tracker.hpp"

struct SDL_Window;

namespace parvel_ui::dock::x11 {

// Lightroom Classic's bundle identifier, as the Mac names the application.
inline constexpr std::string_view lightroom_bundle = "com.adobe.LightroomClassicCC7";

// The WM_CLASS class that stands for a bundle identifier here (the bundle
// identifier itself when it is not a known one).
std::string window_class_for(std::string_view bundle);

// The tracker's backend on its own connection to $DISPLAY (none without one).
// `timers` must outlive it: X events are handled in tasks it posts there.
std::unique_ptr<tracker::Backend> make_backend(std::string_view bundle, platform::Timers& timers);

// The tracker for that bundle over `make_backend`; none without a display.
std::unique_ptr<platform::TargetWindowTracker> make_tracker(std::string_view bundle, platform::Timers& timers);

}  // namespace parvel_ui::dock::x11

namespace parvel_ui::dock::sdl {

// The chat window's mover over an SDL2 window on X11; none for another video
// driver or no window. The window must outlive it.
std::unique_ptr<platform::DockWindow> make_dock_window(SDL_Window* window);

// The screens: whole and usable bounds, in SDL's display order.
std::vector<layout::Display> displays_of();

// Makes the point picker's window keep above the chat window while that is
// docked (or lets it go); windows found by their exact titles.
void keep_picker_with_chat(std::string_view picker_title, std::string_view chat_title, bool keep);

}  // namespace parvel_ui::dock::sdl
