// Conversions between the Mac's bottom-left screen space and docking's
// top-left space, through the primary screen's height.
#pragma once

#include "parvel_ui/dock/platform.hpp"

namespace parvel_ui::dock::window {

// A rectangle with a bottom-left origin to top-left, and back (the same formula).
platform::Rect flip(const platform::Rect& rect, double primary_height);
platform::Point flip(const platform::Point& point, double primary_height);

}  // namespace parvel_ui::dock::window
