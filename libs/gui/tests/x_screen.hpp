// The X root window's pixels, for tests that check what reached the screen.
#pragma once

#include <cstdint>
#include <vector>

// RGBA rows, top first, of the top-left corner of $DISPLAY's root window;
// empty when the display cannot be opened.
std::vector<std::uint8_t> sdl_screen_shot(int width, int height);
