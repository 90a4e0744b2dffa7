// The X root window's pixels, for tests that check what reached the screen,
// and the real pointer moved and pressed through XTest, or warped.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// RGBA rows, top first, of the top-left corner of $DISPLAY's root window;
// empty when the display cannot be opened.
std::vector<std::uint8_t> sdl_screen_shot(int width, int height);

// Moves $DISPLAY's pointer to the screen point, then presses (true) or
// releases (false) the primary button there, or only moves (none).
void sdl_x_pointer(int x, int y, std::optional<bool> press);

// Presses (true) or releases (false) the primary button where the pointer is.
void sdl_x_button(bool press);

// Moves $DISPLAY's pointer to the screen point by warping it, as remote
// desktops do: the windows hear the move, but no raw input is generated.
void sdl_x_warp(int x, int y);

// Gives $DISPLAY's keyboard to the root window, away from every window.
void sdl_x_focus_root();
